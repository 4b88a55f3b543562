/*
 * Builds, for one character, a map from each open-eye sprite to its three blink frames. The
 * constructor fills it through Add, either from the explicit list for character 1 or from the
 * shared-close tables for 2 to 12. Frame then looks up a sprite name and a frame key. Nothing
 * changes the map after construction.
 */
#include "game/gameplay/story/PellarisEyeSetting.h"

#include <utility>
#include <vector>

namespace game {
namespace {

// One open eye and its half-closed sprite; the closed one comes from the Table that holds it. The
// pointers refer to string literals, so they stay valid for the whole run.
struct Entry {
    const char* open;
    const char* middle;
};

// Characters whose eyes all close to one sprite: that sprite, then each open
// eye with its half-closed one.
struct Table {
    const char* close;
    std::vector<Entry> entries;
};

const std::map<int, Table>& SharedCloseTables() {
    // Built once, on the first call, and shared by later ones. A sprite can be both a middle frame
    // and a key: "chara2_me_02" is the half-closed frame of "chara2_me_01" and also blinks itself,
    // through "chara2_me_02a".
    static const std::map<int, Table> tables{
        {2,
         {"chara2_me_05",
          {{"chara2_me_01", "chara2_me_02"},
           {"chara2_me_02", "chara2_me_02a"},
           {"chara2_me_03", "chara2_me_04"},
           {"chara2_me_04", "chara2_me_04a"},
           {"chara2_me_07", "chara2_me_02"}}}},
        {3, {"chara3_me_05", {{"chara3_me_01", "chara3_me_02"}, {"chara3_me_03", "chara3_me_04"}}}},
        {4,
         {"chara4_me_04",
          {{"chara4_me_01", "chara4_me_02"},
           {"chara4_me_02", "chara4_me_02a"},
           {"chara4_me_03", "chara4_me_03a"}}}},
        {5, {"chara5_me_04", {{"chara5_me_01", "chara5_me_02"}, {"chara5_me_02", "chara5_me_02a"}}}},
        {6, {"chara6_me_05", {{"chara6_me_01", "chara6_me_02"}, {"chara6_me_03", "chara6_me_02"}}}},
        {7, {"chara7_me_05", {{"chara7_me_01", "chara7_me_02"}, {"chara7_me_03", "chara7_me_04"}}}},
        {8,
         {"chara8_me_04",
          {{"chara8_me_01", "chara8_me_02"},
           {"chara8_me_02", "chara8_me_02a"},
           {"chara8_me_03", "chara8_me_03a"},
           {"chara8_me_06", "chara8_me_06a"}}}},
        {9,
         {"chara9_me_05",
          {{"chara9_me_01", "chara9_me_02"},
           {"chara9_me_02", "chara9_me_02a"},
           {"chara9_me_03", "chara9_me_04"},
           {"chara9_me_07", "chara9_me_02"}}}},
        {10,
         {"chara10_me_05",
          {{"chara10_me_01", "chara10_me_02"},
           {"chara10_me_02", "chara10_me_02a"},
           {"chara10_me_04", "chara10_me_04a"},
           {"chara10_me_07", "chara10_me_02"}}}},
        {11,
         {"chara11_me_05",
          {{"chara11_me_01", "chara11_me_02"},
           {"chara11_me_02", "chara11_me_02a"},
           {"chara11_me_03", "chara11_me_04"},
           {"chara11_me_07", "chara11_me_02"}}}},
        {12,
         {"chara12_me_05",
          {{"chara12_me_01", "chara12_me_02"},
           {"chara12_me_02", "chara12_me_02a"},
           {"chara12_me_03", "chara12_me_04"},
           {"chara12_me_04", "chara12_me_04a"},
           {"chara12_me_07", "chara12_me_02"},
           {"chara12_me_08", "chara12_me_02"}}}},
    };
    return tables;
}

} // namespace

PellarisEyeSetting::PellarisEyeSetting(int characterId) {
    if (characterId == 1) {
        // His two poses close to different sprites.
        Add("chara1_me_01", "chara1_me_02", "chara1_me_04");
        Add("chara1_me_02", "chara1_me_02a", "chara1_me_04");
        Add("chara1_me_03", "chara1_me_03a", "chara1_me_04");
        Add("chara1_me_06", "chara1_me_02", "chara1_me_04");
        Add("chara1_2_me_01", "chara1_2_me_02", "chara1_2_me_05");
        Add("chara1_2_me_02", "chara1_2_me_02a", "chara1_2_me_05");
        Add("chara1_2_me_03", "chara1_2_me_04", "chara1_2_me_05");
        return;
    }
    const auto& tables = SharedCloseTables();
    auto it = tables.find(characterId);
    // An id without a table leaves the map empty, so Blinks is false and Frame returns an empty
    // string for every eye.
    if (it == tables.end()) {
        return;
    }
    for (const Entry& e : it->second.entries) {
        // For id 3, the second entry becomes "chara3_me_03", "chara3_me_04", "chara3_me_05".
        Add(e.open, e.middle, it->second.close);
    }
}

// The open sprite is both the map key and a frame, so Frame can serve all three stages alike.
// Adding the same open sprite again replaces its earlier frames.
void PellarisEyeSetting::Add(const std::string& open, const std::string& middle, const std::string& close) {
    dicEyeList_[open] = {{EYEKEY_OPEN, open}, {EYEKEY_MIDDLE, middle}, {EYEKEY_CLOSE, close}};
}

// Uses find at both levels, as operator[] would insert missing keys and cannot be used on a const
// map. An unknown key gives the same empty result as an unknown eye.
std::string PellarisEyeSetting::Frame(const std::string& eye, const char* key) const {
    auto it = dicEyeList_.find(eye);
    if (it == dicEyeList_.end()) {
        return {};
    }
    auto frame = it->second.find(key);
    return frame == it->second.end() ? std::string() : frame->second;
}

} // namespace game
