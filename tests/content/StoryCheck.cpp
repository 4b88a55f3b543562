/*
 * Cross-checks the story scripts, their settings tables and the placeholder pictures and sounds.
 * Scenario::Load reads the twelve stories and six tables; CheckSettingsTables and
 * CheckPatternTable then test the tables, and CheckStory tests one story against them. Within a
 * story, cells are visited in order, because some rules depend on what earlier cells left on
 * screen; ChapterState carries that from cell to cell. The Manifests must be filled beforehand,
 * since pictures and sounds are looked up there.
 */
#include "tests/content/StoryCheck.h"

#include <set>

#include "tests/content/EyeTable.h"

namespace content_check {

namespace {

const std::string kDir = "infos/nuvanuva/";

bool EndsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A dot counts as the start of an extension only after the last slash: "a/b.ogg" becomes "a/b",
// while "a.x/b" stays whole.
std::string StripExtension(const std::string& s) {
    const auto slash = s.find_last_of('/');
    const auto dot = s.find_last_of('.');
    return (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? s.substr(0, dot) : s;
}

std::string BaseName(const std::string& s) {
    const auto slash = s.find_last_of('/');
    return slash == std::string::npos ? s : s.substr(slash + 1);
}

// Gives the colour filter that goes with a background, named without its extension: "bg_road"
// gives "filter01". An empty result means that CheckCell asks for no filter picture, and this
// covers backgrounds not listed here.
std::string FilterFor(const std::string& bg) {
    static const std::set<std::string> f0 = {"bg_yuenti", "bg_school", "bg_park",   "bg_kitchen",
                                             "bg_mati",   "bg_heya",   "bg_ekimae", "bg_foutain"};
    if (f0.count(bg)) {
        return "filter00";
    }
    if (bg == "bg_road" || bg == "bg_camp") {
        return "filter01";
    }
    if (bg == "bg_bar" || bg == "bg_hotel") {
        return "filter02";
    }
    if (bg == "bg_izakaya") {
        return "filter03";
    }
    return "";
}

// Returns a reference, never a temporary, because callers loop over ObjectOr(...).items(), and
// items() only refers to the object it was called on.
const Json& ObjectOr(const Json& node) {
    static const Json empty = Json::object();
    return node.is_object() ? node : empty;
}

const Json& ArrayOr(const Json& node) {
    static const Json empty = Json::array();
    return node.is_array() ? node : empty;
}

// The tables are objects keyed by decimal text, so id 7 is found under "7" but not under "07".
bool IsKeyOf(const Json& table, int id) {
    return table.is_object() && table.contains(std::to_string(id));
}

// Checks all patterns of one picture id. The id must be decimal digits that fit an int, as
// std::stoi throws otherwise; CheckPatternTable skips ids with other characters before calling.
void CheckCharacterPatterns(const std::string& id, const Json& patterns, const Manifests& manifests,
                            Faults& faults) {
    const std::string file = kDir + "conf_character.json";
    const int n = std::stoi(id);
    const bool character = n >= 1 && n <= 12;
    const bool still = n >= 101 && n <= 112;
    // The id range decides where the parts must exist: 3 gives SpriteAtlas/Character3, and 103
    // gives SpriteAtlas/Still3. Any other id leaves atlas empty, and its parts are looked up as
    // loose textures under MobCharacter.
    const std::string atlas = character ? "SpriteAtlas/Character" + id
                                        : (still ? "SpriteAtlas/Still" + std::to_string(n - 100) : "");
    if (!atlas.empty() && !manifests.HasAtlas(atlas)) {
        faults.Add(file, id, "no placeholder atlas " + atlas);
    }
    if (!patterns.is_object() || patterns.empty()) {
        faults.Add(file, id, "needs at least one pattern");
        return;
    }
    if (still) {
        for (size_t k = 1; k <= patterns.size(); ++k) {
            if (!patterns.contains(std::to_string(k))) {
                faults.Add(file, id, "still patterns must be numbered 1 to N without gaps");
                // One gap would make later numbers look wrong too, so only the first is reported.
                break;
            }
        }
    }
    // Ids that are not characters pass 0 and get the empty table, so no blink frames are asked of
    // them.
    const auto& eyes = EyeTable(character ? n : 0);
    for (const auto& [pid, parts] : patterns.items()) {
        const std::string place = id + "/" + pid;
        if (!parts.is_array() || parts.empty()) {
            faults.Add(file, place, "a pattern needs parts");
            continue;
        }
        int eyeParts = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            const std::string part = WithoutImageExtension(TextOr(parts[i]));
            const std::string pp = place + "[" + std::to_string(i) + "]";
            if (part.find("_base") != std::string::npos && i != 0) {
                faults.Add(file, pp, "the \"_base\" part must come first");
            }
            if (still && i == 0 && part.find("cg") == std::string::npos) {
                faults.Add(file, pp, "a still's first part must contain \"cg\" so it cross-fades");
            }
            // Parts with "_me_" in the name are counted as eyes. If the blink table knows the
            // part, its other frames must be in the atlas too: chara3_me_01 also needs
            // chara3_me_02 and chara3_me_05. An eye that is not in the table is counted but needs
            // no extra frames.
            if (part.find("_me_") != std::string::npos) {
                ++eyeParts;
                auto eye = eyes.find(part);
                if (eye != eyes.end()) {
                    for (const auto& frame : {eye->second.first, eye->second.second}) {
                        if (!manifests.HasSprite(atlas, frame)) {
                            faults.Add(file, pp, "blink frame " + frame + " missing from " + atlas);
                        }
                    }
                }
            }
            if (atlas.empty()) {
                if (!manifests.HasTexture("Sprites/Story/MobCharacter/" + part)) {
                    faults.Add(file, pp, "no placeholder picture Sprites/Story/MobCharacter/" + part);
                }
            } else if (!manifests.HasSprite(atlas, part)) {
                faults.Add(file, pp, "sprite " + part + " missing from " + atlas);
            }
        }
        // Counted over the whole pattern, so it can be judged only after the loop over the parts.
        if (eyeParts > 1) {
            faults.Add(file, place, "at most one \"_me_\" part per pattern");
        }
    }
}

// What earlier cells of a chapter left behind. A shownId of 0 means that no picture is shown.
struct ChapterState {
    int shownId = 0;
    bool eyelidsClosed = false;
    bool previousMulti = false;
};

// Checks one cell and moves the state on to the next. Rules about the cell before must read the
// state ahead of its update here. A cell that is not an object returns at once and leaves the
// state as it was.
void CheckCell(const std::string& file, const std::string& place, const Json& cell, const Scenario& s,
               const Manifests& manifests, ChapterState& state, Faults& faults) {
    if (!cell.is_object()) {
        faults.Add(file, place, "a cell must be an object");
        return;
    }
    const Json& bg = Field(cell, "bg_id");
    if (!bg.is_array() || bg.empty()) {
        faults.Add(file, place, "every cell needs a bg_id (an empty one turns the screen black)");
    } else {
        for (size_t i = 0; i < bg.size(); ++i) {
            const int id = IntOr(bg[i], -1);
            // Must skip the rest for an unknown id: operator[] on a const Json needs an existing
            // key, and the lookup below relies on this test.
            if (!IsKeyOf(s.background, id)) {
                faults.Add(file, place, "background id " + bg[i].dump() + " is not in conf_bg_img");
                continue;
            }
            const std::string name =
                WithoutImageExtension(TextOr(Field(s.background[std::to_string(id)], "file_name")));
            // The first id is the background itself; later ones are layers on top and come from
            // the Filter folder.
            const std::string path = (i == 0 ? "Sprites/Story/Background/" : "Sprites/Story/Filter/") + name;
            if (!manifests.HasTexture(path)) {
                faults.Add(file, place, "no placeholder picture " + path);
            }
            const std::string filter = i == 0 ? FilterFor(name) : "";
            if (!filter.empty() && !manifests.HasTexture("Sprites/Story/Filter/" + filter)) {
                faults.Add(file, place, "no placeholder colour filter " + filter);
            }
        }
        const bool multi = bg.size() > 1;
        // Reported from the second such cell on: three in a row with two layers each give two
        // faults. previousMulti is updated after this test, or a cell would be compared with
        // itself.
        if (multi && state.previousMulti) {
            faults.Add(file, place, "overlays stack up: two cells in a row with extra bg_id layers");
        }
        state.previousMulti = multi;
    }
    if (!Field(cell, "effect_duration").is_number()) {
        faults.Add(file, place, "effect_duration must be given");
    }
    for (const auto& se : ArrayOr(Field(cell, "se"))) {
        if (!IsKeyOf(s.se, IntOr(Field(se, "se_id"), -1))) {
            faults.Add(file, place, "se_id " + Field(se, "se_id").dump() + " is not in conf_se");
        }
        if (Field(se, "repeat_flg") == true) {
            faults.Add(file, place, "a looping sound effect is never stopped");
        }
    }
    // A missing or zero bgm_id names no track and is accepted.
    const int bgm = IntOr(Field(cell, "bgm_id"), 0);
    if (bgm > 0 && !IsKeyOf(s.bgm, bgm)) {
        faults.Add(file, place, "bgm_id " + std::to_string(bgm) + " is not in conf_bgm");
    }
    const Json& picture = Item(Field(cell, "character"), 0);
    if (picture.is_object()) {
        const int id = IntOr(Field(picture, "character_id"), 0);
        const int pattern = IntOr(Field(picture, "pattern_id"), 0);
        // Field gives the default node for an unknown picture id, so one test covers both a
        // missing id and a missing pattern.
        const Json& patterns = Field(s.pattern, std::to_string(id));
        if (!patterns.is_object() || !patterns.contains(std::to_string(pattern))) {
            faults.Add(file, place,
                       "picture " + std::to_string(id) + " pattern " + std::to_string(pattern) +
                           " is not in conf_character");
        }
        const int animation = IntOr(Field(picture, "animation"), 0);
        if (animation < 0 || animation > 7) {
            faults.Add(file, place, "animation must be 0 to 7");
        }
        // An event object marks a cross-fade. It is compared with the picture of the previous
        // cell, so this has to run before shownId is replaced. In a chapter's first cell shownId
        // is 0, and a cross-fade to a real picture is reported.
        if (Field(cell, "event").is_object() && id != state.shownId) {
            faults.Add(file, place, "a cross-fade must keep the picture id of the cell before");
        }
        state.shownId = id;
    } else {
        // A cell without a picture clears the memory, so a cross-fade right after it has nothing
        // to start from and is reported.
        state.shownId = 0;
    }
    const int nameId = IntOr(Field(cell, "name_id"), 0);
    if (nameId > 0 && TextOr(Field(Field(s.displayName, std::to_string(nameId)), "name")).empty()) {
        faults.Add(file, place, "name_id " + std::to_string(nameId) + " is not in conf_display_name");
    }
    // Json is compared with true exactly, so a missing is_box_visible counts as hidden.
    if (!TextOr(Field(cell, "text")).empty() && Field(cell, "is_box_visible") != true) {
        faults.Add(file, place, "a line cell must show its text window (is_box_visible)");
    }
    const int effect = IntOr(Field(cell, "effect_id"), 0);
    if (effect < 0 || effect > 4) {
        faults.Add(file, place, "effect_id must be 0 to 4");
    }
    // Effects apply in list order. An allowed shake or veil value fails its own branch and reaches
    // the last one, which is why that one names 1, 3 and 5 again.
    for (const auto& e : ArrayOr(Field(cell, "multi_effect"))) {
        const int id = IntOr(Field(e, "id"), 0);
        const int value = IntOr(Field(e, "value_id"), 0);
        if (id == 1 && (value < 1 || value > 3)) {
            faults.Add(file, place, "a shake needs value 1 to 3");
        } else if (id == 3) {
            // Value 6 opens the eyelids and any other closes them, including a missing value,
            // which reads as 0. With several such effects in one cell, the last decides.
            state.eyelidsClosed = value != 6;
        } else if (id == 5 && !std::set<int>{10, 11, 12, 31, 48, 49, 50}.count(value)) {
            faults.Add(file, place, "a veil value must be 10, 11, 12, 31, 48, 49 or 50");
        } else if (id != 1 && id != 3 && id != 5) {
            faults.Add(file, place, "multi_effect id must be 1, 3 or 5");
        }
    }
    // Tested after the effects of this cell are applied, so an auto cell may itself open the
    // eyelids, while one that closes them is reported.
    if (state.eyelidsClosed && Field(cell, "auto") == true) {
        faults.Add(file, place, "an auto cell waits for ever while the eyelids are closed");
    }
    for (const auto& v : ArrayOr(Field(cell, "voice"))) {
        const int id = IntOr(Field(v, "voice_id"), 0);
        if (id < 1 || !IsKeyOf(s.voice, id)) {
            faults.Add(file, place, "voice_id " + std::to_string(id) + " is not in conf_voice");
        }
    }
}

} // namespace

// Matches lower-case extensions only, and both are four characters long, hence the fixed cut:
// "bg_road.png" gives "bg_road". Other names come back unchanged.
std::string WithoutImageExtension(const std::string& name) {
    for (const char* ext : {".png", ".jpg"}) {
        if (EndsWith(name, ext)) {
            return name.substr(0, name.size() - 4);
        }
    }
    return name;
}

// Loads everything even if some files fail. A failed file is recorded in faults and leaves a null
// node, which the checks treat as an empty table or report as a wrong shape.
Scenario Scenario::Load(const ContentFiles& files, Faults& faults) {
    Scenario s;
    for (int c = 1; c <= 12; ++c) {
        // File names pad the number to two digits while the array counts from 0: character 3 is
        // "chara03" in slot 2.
        const std::string key = std::string("chara") + (c < 10 ? "0" : "") + std::to_string(c);
        s.stories[static_cast<size_t>(c - 1)] = files.LoadJson(kDir.substr(0, kDir.size()) + key, faults);
    }
    s.displayName = files.LoadJson(kDir + "conf_display_name", faults);
    s.background = files.LoadJson(kDir + "conf_bg_img", faults);
    s.voice = files.LoadJson(kDir + "conf_voice", faults);
    s.bgm = files.LoadJson(kDir + "conf_bgm", faults);
    s.se = files.LoadJson(kDir + "conf_se", faults);
    s.pattern = files.LoadJson(kDir + "conf_character", faults);
    return s;
}

void CheckSettingsTables(const Scenario& s, const Manifests& manifests, Faults& faults) {
    for (const auto& [id, entry] : ObjectOr(s.displayName).items()) {
        if (TextOr(Field(entry, "name")).empty()) {
            faults.Add(kDir + "conf_display_name.json", id, "needs a name");
        }
    }
    for (const auto& [id, entry] : ObjectOr(s.background).items()) {
        const std::string name = TextOr(Field(entry, "file_name"));
        if (!EndsWith(name, ".png") && !EndsWith(name, ".jpg")) {
            faults.Add(kDir + "conf_bg_img.json", id, "file_name must end .png or .jpg");
        }
    }
    const std::string voiceFile = kDir + "conf_voice.json";
    // A table that is not an object counts as 0 voices, which also keeps the loop below from
    // touching it.
    const size_t voices = s.voice.is_object() ? s.voice.size() : 0;
    if (voices < 285) {
        faults.Add(voiceFile, "top level", "needs at least 285 voices (the voice check plays number 285)");
    }
    for (size_t n = 1; n <= voices; ++n) {
        const std::string key = std::to_string(n);
        if (!s.voice.contains(key)) {
            faults.Add(voiceFile, key, "keys must run 1 to N without gaps");
            // Stops at the first gap; the read of s.voice[key] below needs the key to exist.
            break;
        }
        const std::string name = TextOr(s.voice[key]);
        if (!EndsWith(name, ".ogg")) {
            faults.Add(voiceFile, key, "voice names must end .ogg");
        } else if (!manifests.HasSound("Sounds/Voices/" + StripExtension(name))) {
            faults.Add(voiceFile, key, "no placeholder sound Sounds/Voices/" + StripExtension(name));
        }
    }
    for (const auto& [id, name] : ObjectOr(s.bgm).items()) {
        // Folders are dropped from music names but kept for sound effects below: "x/y.ogg" is
        // looked up as Sounds/y here and as Sounds/x/y there.
        const std::string path = "Sounds/" + StripExtension(BaseName(TextOr(name)));
        if (!manifests.HasSound(path)) {
            faults.Add(kDir + "conf_bgm.json", id, "no placeholder sound " + path);
        }
    }
    for (const auto& [id, name] : ObjectOr(s.se).items()) {
        const std::string path = "Sounds/" + StripExtension(TextOr(name));
        if (!manifests.HasSound(path)) {
            faults.Add(kDir + "conf_se.json", id, "no placeholder sound " + path);
        }
    }
}

// First asks for the ids that must be there, then checks the patterns of all ids present, so extra
// ids are allowed but still examined.
void CheckPatternTable(const Json& pattern, const Manifests& manifests, Faults& faults) {
    const std::string file = kDir + "conf_character.json";
    if (!pattern.is_object()) {
        faults.Add(file, "top level", "must be an object");
        return;
    }
    for (int n = 1; n <= 12; ++n) {
        // Character n and its still n + 100 belong together: 5 and 105 must both exist.
        for (int id : {n, n + 100}) {
            if (!pattern.contains(std::to_string(id))) {
                faults.Add(file, std::to_string(id), "missing");
            }
        }
    }
    for (const auto& [id, patterns] : pattern.items()) {
        // Guards the std::stoi call in CheckCharacterPatterns, which would throw on an id such as
        // "abc".
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
            faults.Add(file, id, "ids must be decimal numbers");
            continue;
        }
        CheckCharacterPatterns(id, patterns, manifests, faults);
    }
}

// Checks the chapters of one story, where file serves only as the label in faults. Two chapters
// are the minimum; any further ones are held to the same rules.
void CheckStory(const std::string& file, const Json& story, const Scenario& s, const Manifests& manifests,
                Faults& faults) {
    if (!story.is_array() || story.size() < 2) {
        faults.Add(file, "top level", "needs the date story and the after story");
        return;
    }
    for (size_t ch = 0; ch < story.size(); ++ch) {
        const Json& cells = story[ch];
        const std::string chapter = "chapter " + std::to_string(ch);
        // Both limits are allowed: 15 and 40 cells pass, 14 and 41 do not. The cells of a chapter
        // outside them are not checked one by one.
        if (!cells.is_array() || cells.size() < 15 || cells.size() > 40) {
            faults.Add(file, chapter, "needs 15 to 40 cells");
            continue;
        }
        // A new state for each chapter, so a picture or closed eyelids at the end of one do not
        // affect the first cell of the next.
        ChapterState state;
        for (size_t i = 0; i < cells.size(); ++i) {
            CheckCell(file, chapter + " cell " + std::to_string(i), cells[i], s, manifests, state, faults);
        }
        // Only the final state counts here; eyelids that close and open again within the chapter
        // are accepted.
        if (state.eyelidsClosed) {
            faults.Add(file, chapter, "eyelids closed without a later open (auto-advance would hang)");
        }
    }
}

} // namespace content_check
