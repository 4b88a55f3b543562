/*
 * Holds the blink frames of characters 1 to 12 as fixed data and looks them up by character
 * number. The tables are built once, on the first call to EyeTable, and later calls return
 * references into the same static storage, so callers can keep the reference without copying. A
 * number outside 1 to 12 yields a shared empty table, which lets a caller search the result
 * without testing the number first.
 */
#include "tests/content/EyeTable.h"

#include <vector>

namespace content_check {

namespace {

using Table = std::map<std::string, std::pair<std::string, std::string>>;

// Builds the table of a character whose open eyes all end in one closed frame: the pairs give open
// and middle, and close is put into each entry. For character 3, the pair chara3_me_01,
// chara3_me_02 becomes chara3_me_01 -> (chara3_me_02, chara3_me_05). If an open name were given
// twice, the later pair would win.
Table SameClose(const std::string& close,
                const std::vector<std::pair<std::string, std::string>>& openMiddle) {
    Table t;
    for (const auto& [open, middle] : openMiddle) {
        t[open] = {middle, close};
    }
    return t;
}

std::vector<Table> BuildTables() {
    // Thirteen slots let the character number serve as the index; slot 0 stays empty.
    std::vector<Table> t(13);
    // Written out in full because this character has two closed frames: the chara1_me_ eyes close
    // with chara1_me_04 and the chara1_2_me_ eyes with chara1_2_me_05, which one SameClose call
    // cannot express.
    t[1] = {{"chara1_me_01", {"chara1_me_02", "chara1_me_04"}},
            {"chara1_me_02", {"chara1_me_02a", "chara1_me_04"}},
            {"chara1_me_03", {"chara1_me_03a", "chara1_me_04"}},
            {"chara1_me_06", {"chara1_me_02", "chara1_me_04"}},
            {"chara1_2_me_01", {"chara1_2_me_02", "chara1_2_me_05"}},
            {"chara1_2_me_02", {"chara1_2_me_02a", "chara1_2_me_05"}},
            {"chara1_2_me_03", {"chara1_2_me_04", "chara1_2_me_05"}}};
    // A frame can play two parts: chara2_me_02 is the middle of chara2_me_01 and also an open eye
    // with its own middle, chara2_me_02a.
    t[2] = SameClose("chara2_me_05", {{"chara2_me_01", "chara2_me_02"},
                                      {"chara2_me_02", "chara2_me_02a"},
                                      {"chara2_me_03", "chara2_me_04"},
                                      {"chara2_me_04", "chara2_me_04a"},
                                      {"chara2_me_07", "chara2_me_02"}});
    t[3] = SameClose("chara3_me_05", {{"chara3_me_01", "chara3_me_02"}, {"chara3_me_03", "chara3_me_04"}});
    t[4] = SameClose("chara4_me_04", {{"chara4_me_01", "chara4_me_02"},
                                      {"chara4_me_02", "chara4_me_02a"},
                                      {"chara4_me_03", "chara4_me_03a"}});
    t[5] = SameClose("chara5_me_04", {{"chara5_me_01", "chara5_me_02"}, {"chara5_me_02", "chara5_me_02a"}});
    t[6] = SameClose("chara6_me_05", {{"chara6_me_01", "chara6_me_02"}, {"chara6_me_03", "chara6_me_02"}});
    t[7] = SameClose("chara7_me_05", {{"chara7_me_01", "chara7_me_02"}, {"chara7_me_03", "chara7_me_04"}});
    t[8] = SameClose("chara8_me_04", {{"chara8_me_01", "chara8_me_02"},
                                      {"chara8_me_02", "chara8_me_02a"},
                                      {"chara8_me_03", "chara8_me_03a"},
                                      {"chara8_me_06", "chara8_me_06a"}});
    t[9] = SameClose("chara9_me_05", {{"chara9_me_01", "chara9_me_02"},
                                      {"chara9_me_02", "chara9_me_02a"},
                                      {"chara9_me_03", "chara9_me_04"},
                                      {"chara9_me_07", "chara9_me_02"}});
    t[10] = SameClose("chara10_me_05", {{"chara10_me_01", "chara10_me_02"},
                                        {"chara10_me_02", "chara10_me_02a"},
                                        {"chara10_me_04", "chara10_me_04a"},
                                        {"chara10_me_07", "chara10_me_02"}});
    t[11] = SameClose("chara11_me_05", {{"chara11_me_01", "chara11_me_02"},
                                        {"chara11_me_02", "chara11_me_02a"},
                                        {"chara11_me_03", "chara11_me_04"},
                                        {"chara11_me_07", "chara11_me_02"}});
    t[12] = SameClose("chara12_me_05", {{"chara12_me_01", "chara12_me_02"},
                                        {"chara12_me_02", "chara12_me_02a"},
                                        {"chara12_me_03", "chara12_me_04"},
                                        {"chara12_me_04", "chara12_me_04a"},
                                        {"chara12_me_07", "chara12_me_02"},
                                        {"chara12_me_08", "chara12_me_02"}});
    return t;
}

} // namespace

const std::map<std::string, std::pair<std::string, std::string>>& EyeTable(int character) {
    static const std::vector<Table> tables = BuildTables();
    static const Table none;
    // The range test must come before the cast, since a negative number would turn into a huge
    // index.
    return character >= 1 && character <= 12 ? tables[static_cast<size_t>(character)] : none;
}

} // namespace content_check
