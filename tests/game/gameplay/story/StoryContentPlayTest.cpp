// Plays every date and after story of the built-in content to its end, auto
// cells by themselves and the others by taps, and names the story and cell
// of any sprite, voice, background or pattern that is missing.
#include "StoryTestSupport.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/framework/NuvaNuvaKunManager.h"
#include "game/gameplay/story/CharacterGraphic.h"
#include "game/gameplay/story/PellarisEyeSetting.h"
#include "game/gameplay/story/StoryCharacterEntry.h"

#include <cstdio>
#include <vector>

namespace game::test {
namespace {

using Json = StoryJson::Json;

// Takes the path without its extension and tries the given ones, so callers strip any extension
// from the content's file names first.
bool Exists(const std::string& path, const std::vector<std::string>& extensions) {
    return engine::Resources::FindFile(path, extensions).has_value();
}

class StoryContentPlayTest : public StoryTest {
protected:
    // Prefix for the messages, with the character padded to two digits: 3, 1, 4 gives "chara03
    // chapter 1 cell 4: ".
    std::string Where(int character, int chapter, int cell) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "chara%02d chapter %d cell %d: ", character, chapter, cell);
        return buf;
    }

    // What the cell needs from the content, each missing piece one message.
    void CheckCell(const Json& cell, const std::string& where, std::vector<std::string>& missing) {
        // Gaps are appended to the list instead of failing here, so one run can report many of
        // them and the story keeps playing.
        const auto* store = NuvaNuvaKunManager::Instance();
        const Json& settings = store->GetSettingJson();
        const Json& bgs = StoryJson::Member(settings, NuvaNuvaKunManager::KEY_BACKGROUND_NAME);
        const Json& ids = StoryJson::Member(cell, "bg_id");
        // The position in the list decides the folder: the first id is the background, later ones
        // are filter images. For [1, 31], id 1 is looked for under Background and id 31 under
        // Filter.
        for (std::size_t i = 0; i < StoryJson::Size(ids); ++i) {
            const Json& id = StoryJson::At(ids, i);
            // The background table is keyed by text, so the number 2 is looked up as "2". The
            // extension is trimmed because Exists tries .png and .jpg itself.
            const std::string file = StoryJson::TrimImageExtension(StoryJson::Text(
                StoryJson::Member(bgs, id.is_number() ? std::to_string(id.get<int>()) : ""), "file_name"));
            const std::string folder = i == 0 ? "Sprites/Story/Background/" : "Sprites/Story/Filter/";
            if (file.empty() || !Exists(folder + file, {".png", ".jpg"})) {
                missing.push_back(where + "background '" + folder + file + "'");
            }
        }
        const Json& voices = StoryJson::Member(settings, NuvaNuvaKunManager::KEY_VOICE);
        // A cell without a voice array falls back to an empty array and the loop does not run. The
        // conditional yields a Json value of its own, which the range-for keeps alive until the
        // loop ends.
        for (const auto& v :
             StoryJson::Member(cell, "voice").is_array() ? StoryJson::Member(cell, "voice") : Json::array()) {
            std::string file = StoryJson::Text(voices, std::to_string(StoryJson::Int(v, "voice_id")));
            // Cuts the name at ".ogg", so "a.ogg" becomes "a" and the voice also counts as present
            // when the file exists as .wav or .mp3.
            if (auto at = file.find(".ogg"); at != std::string::npos) {
                file.erase(at);
            }
            if (file.empty() || !Exists("Sounds/Voices/" + file, {".wav", ".ogg", ".mp3"})) {
                missing.push_back(where + "voice " + std::to_string(StoryJson::Int(v, "voice_id")) + " '" +
                                  file + "'");
            }
        }
        const Json& characters = StoryJson::Member(cell, "character");
        // Cells without a character are normal. Their backgrounds and voices have been checked by
        // now, so nothing is left to do.
        if (StoryJson::Size(characters) == 0) {
            return;
        }
        // The check covers the first character entry of the cell.
        const StoryCharacterEntry e = StoryCharacterEntry::Read(StoryJson::At(characters, 0));
        const auto parts = CharacterGraphic::PatternParts(e.characterId, e.patternId);
        // Without parts there are no sprite names to look up, so the unknown pattern is reported
        // once and the sprite checks are skipped.
        if (parts.empty()) {
            missing.push_back(where + "pattern " + std::to_string(e.patternId) + " of " +
                              std::to_string(e.characterId));
            return;
        }
        // May be null. The sprites are then looked for as loose files in the MobCharacter folder
        // instead of in an atlas.
        auto atlas = CharacterGraphic::GetSpriteAtlas(CharacterGraphic::GetSpriteAtlasName(e.characterId));
        const PellarisEyeSetting eyes(e.characterId);
        for (const std::string& part : parts) {
            // A part needs its own sprite, and a part that blinks also needs its half-closed and
            // closed frames: three lookups instead of one. A missing blink frame would otherwise
            // show up just for the moment of a blink.
            std::vector<std::string> needed{part};
            if (eyes.Blinks(part)) {
                needed.push_back(eyes.Frame(part, PellarisEyeSetting::EYEKEY_MIDDLE));
                needed.push_back(eyes.Frame(part, PellarisEyeSetting::EYEKEY_CLOSE));
            }
            for (const std::string& sprite : needed) {
                const bool found = atlas ? atlas->GetSprite(sprite) != nullptr
                                         : Exists("Sprites/Story/MobCharacter/" + sprite, {".png", ".jpg"});
                if (!found) {
                    missing.push_back(where + "sprite '" + sprite + "' of " + std::to_string(e.characterId));
                }
            }
        }
    }
};

// Plays 12 characters with 2 chapters each, 24 stories in a row. Each step of the loop checks a
// newly reached cell first, then its picture, and taps last.
TEST_F(StoryContentPlayTest, EveryDateAndAfterStoryPlaysToItsEnd) {
    // Long frames keep the run short: at 0.2 s a frame, the limit of 600 s per story comes to
    // about 3000 frames.
    constexpr float kFastDt = 0.2f;
    std::vector<std::string> missing;
    for (int character = 1; character <= 12; ++character) {
        for (int chapter = 0; chapter <= 1; ++chapter) {
            // Counts the callbacks of this one story. It is captured by reference, so the stepping
            // that may still call it has to stay inside this loop body.
            int finished = 0;
            // As a replay, so character 8's date story ends like the others.
            StoryScreen* story = Open(character, chapter, true, [&finished] { ++finished; });
            ASSERT_NE(story, nullptr);
            const Json& cells = StoryJson::At(
                StoryJson::Member(NuvaNuvaKunManager::Instance()->GetStoryJson(), story->StoryCharacter()),
                chapter);
            ASSERT_GT(StoryJson::Size(cells), 0u) << Where(character, chapter, 0) << "no cells";
            // No cell has the index -1, so the first cell seen always counts as new and gets
            // checked.
            int checked = -1;
            bool layersChecked = true;
            const bool ended = StepUntil(
                [&] {
                    // Once the screen is gone the handle can't be used any more. The story counts
                    // as ended if its callback has run; otherwise the stepping goes on until the
                    // limit and the test fails.
                    if (!handle) {
                        return finished > 0;
                    }
                    // Read once per step. The content check, the messages and the auto lookup
                    // below then refer to the same cell, even though the tap may move the story
                    // on.
                    const int cell = handle->StoryProgress();
                    // A cell stays up for many frames, so its content is checked just when the
                    // number changes. Otherwise each gap would be listed once per frame.
                    if (cell != checked) {
                        checked = cell;
                        layersChecked = false;
                        CheckCell(StoryJson::At(cells, cell), Where(character, chapter, cell), missing);
                    }
                    // Once a cross-fade has ended, every layer shows a part.
                    if (!layersChecked && !handle->Picture()->IsEffecting()) {
                        layersChecked = true;
                        for (auto* layer : handle->Picture()->Layers()) {
                            if (!layer->GetSprite()) {
                                missing.push_back(Where(character, chapter, cell) +
                                                  "a picture layer has no sprite");
                            }
                        }
                    }
                    // Auto cells go on by themselves; the player taps through the others.
                    if (!StoryJson::Bool(StoryJson::At(cells, cell), "auto")) {
                        // Comes last because it may start the next cell. While a line is being
                        // typed, the tap completes the line, and a later step's tap goes on.
                        handle->OnClickProgressButton();
                    }
                    return false;
                },
                600.0f, kFastDt);
            EXPECT_TRUE(ended) << Where(character, chapter, checked) << "the story did not end";
            EXPECT_EQ(finished, 1) << Where(character, chapter, checked);
            // The last index seen has to be the final cell: with 5 cells, checked ends at 4. A
            // story that closes early fails here even though its callback ran.
            EXPECT_EQ(checked + 1, static_cast<int>(StoryJson::Size(cells)))
                << Where(character, chapter, checked);
            // Runs two more frames before the next story opens, while the counter that the
            // callback refers to still exists.
            Step(2, kFastDt);
        }
    }
    // Turns the collected gaps into one failure each, after the stories have been played.
    for (const auto& m : missing) {
        ADD_FAILURE() << m;
    }
}

} // namespace
} // namespace game::test
