/*
 * Checks the chat scripts, the photo list and the character profiles, adding faults with file and
 * place instead of stopping at the first one. CheckChatScript first derives the number of usable
 * photos, then takes each character through step checks, a replay of the route with RunPath and
 * the three ending groups. The limeTypes met on the way collect in one set, which is judged only
 * after the last character. CheckProfiles works alone and ties each profile to its sprites and
 * pictures through the character's number.
 */
#include "tests/content/ChatScriptCheck.h"

#include <cmath>
#include <set>

#include "tests/content/CharacterNames.h"
#include "tests/content/ChatRoute.h"

namespace content_check {

namespace {

const std::string kLimeFile = "infos/CharacterLime.json";
const std::string kImgFile = "infos/LimeImgName.json";
const std::string kProfileFile = "infos/CharacterProfile.json";
const std::string kNickname = "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F"; // "●●●"

// The fault text in CheckChatScript spells these limits out as 12 to 20, so both must change
// together.
constexpr size_t kMinSteps = 12;
constexpr size_t kMaxSteps = 20;

std::string StepPlace(const std::string& name, size_t i) {
    return "lime/" + name + "[" + std::to_string(i) + "]";
}

// Compares with a tolerance because most decimal fractions have no exact binary form: 0.065 scales
// to about 65 and passes, while 0.0625 scales to 62.5, is 0.5 from a whole number and fails.
bool HasThreeDecimalsAtMost(double v) {
    const double scaled = v * 1000.0;
    return std::fabs(scaled - std::round(scaled)) < 1e-6;
}

// Used for route steps and for his lines in the ending groups. A missing type counts as 0, so such
// a message is treated as text.
void CheckMessage(const std::string& place, const Json& msg, size_t photoCount, Faults& faults) {
    if (!msg.is_object()) {
        faults.Add(kLimeFile, place, "a message must be an object");
        return;
    }
    const int type = IntOr(Field(msg, "type"), 0);
    if (type == 0) {
        if (TextOr(Field(msg, "text")).empty()) {
            faults.Add(kLimeFile, place, "text message without text");
        }
    } else if (type == 1 || type == 2) {
        const Json& num = Field(msg, "num");
        // The integer test comes first because get<int>() throws on null or text. Numbers count
        // from 0, so a photoCount of 2 allows 0 and 1, and a photoCount of 0 allows none.
        if (!num.is_number_integer() || num.get<int>() < 0 ||
            static_cast<size_t>(num.get<int>()) >= photoCount) {
            faults.Add(kLimeFile, place, "photo number " + num.dump() + " is not in LimeImgName");
        }
    } else {
        faults.Add(kLimeFile, place, "type must be 0, 1 or 2");
    }
}

void CheckStep(const std::string& name, size_t i, const Json& step, size_t photoCount, Faults& faults) {
    const std::string place = StepPlace(name, i);
    if (!step.is_object()) {
        faults.Add(kLimeFile, place, "a step must be an object");
        return;
    }
    const Json& messages = Field(step, "message");
    if (!messages.is_array() || messages.empty() || messages.size() > 3) {
        faults.Add(kLimeFile, place, "needs one to three messages");
    } else {
        for (size_t m = 0; m < messages.size(); ++m) {
            CheckMessage(place + ".message[" + std::to_string(m) + "]", messages[m], photoCount, faults);
        }
    }
    const Json& answers = Field(step, "answer");
    if (!answers.is_array() || answers.size() != 3) {
        faults.Add(kLimeFile, place, "needs exactly three answers (bad, good, excellent)");
    } else {
        double previous = -1e9;
        for (size_t a = 0; a < 3; ++a) {
            const std::string ap = place + ".answer[" + std::to_string(a) + "]";
            const std::string text = TextOr(Field(answers[a], "text"));
            if (text.empty()) {
                faults.Add(kLimeFile, ap, "answer without text");
            }
            if (text.find(kNickname) != std::string::npos) {
                faults.Add(kLimeFile, ap, "answers are shown unreplaced, so must not hold the nickname mark");
            }
            const Json& point = Field(answers[a], "point");
            if (!point.is_number()) {
                faults.Add(kLimeFile, ap, "point must be a number");
                // Leaves previous as it was, so with points 0.1, text, 0.05 the excellent answer
                // is still compared with 0.1 and reported.
                continue;
            }
            if (!HasThreeDecimalsAtMost(point.get<double>())) {
                faults.Add(kLimeFile, ap, "point has more than three decimals");
            }
            if (point.get<double>() < previous) {
                faults.Add(kLimeFile, ap, "points must not fall from bad to excellent");
            }
            previous = point.get<double>();
        }
    }
    const int wait = IntOr(Field(step, "wait"), 0);
    if (wait < 0) {
        faults.Add(kLimeFile, place, "wait must not be negative");
    }
    const Json& timeType = Field(step, "timeType");
    // timeType counts only when wait is 0 or left out; with a wait set, its value is not looked
    // at. A missing timeType is accepted.
    if (wait == 0 && !timeType.is_null() &&
        (!timeType.is_number_integer() || timeType.get<int>() < 0 || timeType.get<int>() > 2)) {
        faults.Add(kLimeFile, place, "timeType must be 0, 1 or 2 when there is no wait");
    }
    const Json& limeType = Field(step, "limeType");
    if (!limeType.is_null() &&
        (!limeType.is_number_integer() || limeType.get<int>() < 0 || limeType.get<int>() > 6)) {
        faults.Add(kLimeFile, place, "limeType must be 0 to 6");
    }
}

// Walks the blocks of one ending for one character. myFlag decides the rules for a whole block:
// her lines need text without the nickname mark, while his lines go through CheckMessage and may
// be photos. A missing myFlag makes the block his.
void CheckEndingGroup(const std::string& group, const std::string& name, const Json& blocks,
                      size_t photoCount, Faults& faults) {
    const std::string place = group + "/" + name;
    if (!blocks.is_array() || blocks.empty()) {
        faults.Add(kLimeFile, place, "ending group missing or empty");
        return;
    }
    bool his = false;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const std::string bp = place + "[" + std::to_string(b) + "]";
        const Json& block = blocks[b];
        const Json& lines = Field(block, "lime");
        if (!lines.is_array() || lines.empty()) {
            faults.Add(kLimeFile, bp, "a block needs lines");
            continue;
        }
        const Json& my = Field(block, "myFlag");
        if (!my.is_null() && !my.is_boolean()) {
            faults.Add(kLimeFile, bp, "myFlag must be true or false");
        }
        const bool mine = my.is_boolean() && my.get<bool>();
        for (size_t l = 0; l < lines.size(); ++l) {
            const std::string lp = bp + ".lime[" + std::to_string(l) + "]";
            if (mine) {
                const std::string text = TextOr(Field(lines[l], "text"));
                if (text.empty()) {
                    faults.Add(kLimeFile, lp, "her line without text");
                }
                if (text.find(kNickname) != std::string::npos) {
                    faults.Add(kLimeFile, lp,
                               "her lines are shown unreplaced, so must not hold the nickname mark");
                }
            } else {
                his = true;
                CheckMessage(lp, lines[l], photoCount, faults);
            }
        }
    }
    if (!his) {
        faults.Add(kLimeFile, place, "has no line of his");
    }
}

// Judges a route as a whole, first by its limeTypes and then by playing it twice with RunPath.
// Steps that CheckStep has already reported still come here, with a limeType or point that is no
// number counting as 0.
void CheckRouteGauges(const std::string& name, const Json& steps, std::set<int>& typesSeen, Faults& faults) {
    const std::string place = "lime/" + name;
    bool badEnd1 = false;
    bool badEnd2 = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        const int type = IntOr(Field(steps[i], "limeType"), 0);
        typesSeen.insert(type);
        badEnd1 = badEnd1 || type == 1 || type == 2;
        // Types 5 and 6 count too, because EndingFor gives BadEnd2 there for a poor answer or a
        // gauge below 0.8.
        badEnd2 = badEnd2 || type >= 3;
        const bool last = i + 1 == steps.size();
        if (last && type != 5 && type != 6) {
            faults.Add(kLimeFile, StepPlace(name, i),
                       "the last step must end the chat for every answer (limeType 5 or 6)");
        }
        if (!last && (type == 5 || type == 6)) {
            faults.Add(kLimeFile, StepPlace(name, i), "limeType 5 or 6 ends the chat before the last step");
        }
    }
    if (!badEnd1) {
        faults.Add(kLimeFile, place, "BadEnd1 cannot be reached (no step of limeType 1 or 2)");
    }
    if (!badEnd2) {
        faults.Add(kLimeFile, place, "BadEnd2 cannot be reached (no step of limeType 3 to 6)");
    }
    // Excellent answers pass limeTypes 1 to 4, so this path stops only at a 5 or 6. With 12 steps
    // of 0.09 and a 5 or 6 at the end, the gauge is clamped to 1.0 and the result is DateEnd after
    // 12 answers.
    const PathResult best = RunPath(steps, [](int, const Json&) { return kExcellent; });
    if (best.ending != Ending::DateEnd || best.answered != static_cast<int>(steps.size())) {
        faults.Add(kLimeFile, place,
                   std::string("the all-excellent path ends in ") + EndingName(best.ending) + " after " +
                       std::to_string(best.answered) + " steps, not a date end at the last step");
    }
    if (best.gauge < 0.95f) {
        faults.Add(kLimeFile, place,
                   "the all-excellent path reaches only " + std::to_string(best.gauge) + " (< 0.95)");
    }
    const PathResult good = RunPath(steps, GoodPathChoice);
    // Only length and gauge are tested here, not the ending: twelve good answers of 0.065 give
    // 0.78, which is within range though a closing limeType 5 step then yields BadEnd2.
    if (good.answered != static_cast<int>(steps.size())) {
        faults.Add(kLimeFile, place,
                   "the good path ends early after " + std::to_string(good.answered) + " steps");
    }
    if (good.gauge < 0.75f || good.gauge > 0.9f) {
        faults.Add(kLimeFile, place,
                   "the good path lands at " + std::to_string(good.gauge) + ", outside 0.75 to 0.9");
    }
}

} // namespace

void CheckChatScript(const Json& lime, const Json& imgNames, const Manifests& manifests, Faults& faults) {
    const Json& thumbs = Field(imgNames, "Thumb");
    const Json& imgs = Field(imgNames, "Img");
    if (!thumbs.is_array() || !imgs.is_array() || thumbs.size() != imgs.size()) {
        faults.Add(kImgFile, "Thumb/Img", "both arrays must exist with the same length");
    }
    // The smaller size is used so that each accepted photo number has both a Thumb and an Img
    // entry: 5 thumbs and 4 images allow numbers 0 to 3. If either is no array, the count is 0 and
    // photo messages are reported.
    const size_t photoCount = thumbs.is_array() && imgs.is_array() ? std::min(thumbs.size(), imgs.size()) : 0;
    for (const auto* list : {&thumbs, &imgs}) {
        const std::string key = list == &thumbs ? "Thumb" : "Img";
        for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
            const std::string sprite = TextOr((*list)[i]);
            if (!manifests.HasTexture("Sprites/Davo/Picture/" + sprite)) {
                faults.Add(kImgFile, key + "[" + std::to_string(i) + "]",
                           "no placeholder picture Sprites/Davo/Picture/" + sprite);
            }
        }
    }
    std::set<int> typesSeen;
    for (const auto& name : kCharacterNames) {
        const Json& steps = Field(Field(lime, "lime"), name);
        if (!steps.is_array() || steps.size() < kMinSteps || steps.size() > kMaxSteps) {
            faults.Add(kLimeFile, "lime/" + name, "needs 12 to 20 steps");
            // Skips the ending groups as well, and the route's limeTypes do not reach typesSeen,
            // so the cast check below may report a type that occurs only in this route.
            continue;
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            CheckStep(name, i, steps[i], photoCount, faults);
        }
        CheckRouteGauges(name, steps, typesSeen, faults);
        for (const char* group : {"BadEnd1", "BadEnd2", "DateEnd"}) {
            CheckEndingGroup(group, name, Field(Field(lime, group), name), photoCount, faults);
        }
    }
    // Asks for coverage by the characters together, not by each one. Type 0 is left out because it
    // never ends a chat.
    for (int type = 1; type <= 6; ++type) {
        if (!typesSeen.count(type)) {
            faults.Add(kLimeFile, "lime",
                       "no warning step of limeType " + std::to_string(type) + " in the cast");
        }
    }
}

void CheckProfiles(const Json& profiles, const Manifests& manifests, Faults& faults) {
    static const char* kFields[] = {"name",  "reading", "age",      "birthday", "height",
                                    "hobby", "cv",      "personal", "release"};
    std::set<std::string> names;
    for (size_t i = 0; i < kCharacterNames.size(); ++i) {
        const std::string& member = kCharacterNames[i];
        const Json& profile = Field(profiles, member);
        if (!profile.is_object()) {
            faults.Add(kProfileFile, member, "profile missing");
            continue;
        }
        for (const char* field : kFields) {
            // Field returns null for a missing key, so this also catches absent fields. Empty text
            // passes here; name and release are tested for it further down.
            if (!Field(profile, field).is_string()) {
                faults.Add(kProfileFile, member + "." + field, "must be text");
            }
        }
        for (const auto& [field, value] : profile.items()) {
            if (TextOr(value).find(kNickname) != std::string::npos) {
                faults.Add(kProfileFile, member + "." + field,
                           "profile texts are shown unreplaced, so must not hold the nickname mark");
            }
        }
        const std::string name = TextOr(Field(profile, "name"));
        // insert reports false for a name already in the set, so the second holder is the one
        // reported. Empty names are caught first and never enter the set.
        if (name.empty() || !names.insert(name).second) {
            faults.Add(kProfileFile, member + ".name", "display names must be given and distinct");
        }
        // i counts from 0, so the first three characters may have an empty release and the rule
        // starts with Chara4Quellin.
        if (i >= 3 && TextOr(Field(profile, "release")).empty()) {
            faults.Add(kProfileFile, member + ".release",
                       "a character that starts locked needs its unlock hint");
        }
        // Asset names carry the character's number, which is the index plus 1, so the order of
        // kCharacterNames decides which pictures each member is tied to.
        const int n = static_cast<int>(i) + 1;
        const std::string ns = std::to_string(n);
        const std::pair<std::string, std::string> sprites[] = {
            {"SpriteAtlas/Home", "chara_on_" + ns},
            {"SpriteAtlas/Home", "chara_lock_" + ns},
            {"SpriteAtlas/Friend", "birthsam_chara_" + ns},
            {"SpriteAtlas/Common", "icon_chara" + ns},
            {"SpriteAtlas/Davo", "chara_dialog_still" + ns}};
        for (const auto& [atlas, sprite] : sprites) {
            if (!manifests.HasSprite(atlas, sprite)) {
                faults.Add(kProfileFile, member, "no placeholder sprite " + sprite + " in " + atlas);
            }
        }
        // Only the Share pictures pad the number to two digits: character 3 needs profile03 but
        // lime_bg_3, and character 12 needs profile12.
        const std::string two = (n < 10 ? "0" : "") + ns;
        for (const std::string& tex :
             {"Sprites/Davo/Character/chara_dialog_" + ns, "Sprites/VoiceCheck/voice_chara" + ns,
              "Sprites/Share/profile" + two, "Sprites/Share/still" + two,
              "Sprites/Davo/Background/lime_bg_" + ns}) {
            if (!manifests.HasTexture(tex)) {
                faults.Add(kProfileFile, member, "no placeholder picture " + tex);
            }
        }
    }
}

} // namespace content_check
