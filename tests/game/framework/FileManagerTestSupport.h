/*
 * Prepares the ground for tests that read and write asset files. Set-up makes a content root and a
 * cache folder inside the temporary folder, points the engine at them, and clears the engine, the
 * resource cache and the loaded JSON, so each test starts with nothing remembered. The static
 * helpers produce pictures, sounds and archives, creating parent folders as needed, and step the
 * engine frame by frame.
 */
#pragma once

#include "TempFolder.h"

#include "game/framework/JsonManager.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/util/AppPaths.h"
#include "tests/support/Wav.h"

#include <zip.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace game::test {

// A temporary content root and cache folder, a fresh engine, and small file
// makers (PNG, WAV, zip) for the asset, download and sound tests.
class ServicesTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        contentDir_ = root_ + "/content";
        cacheDir_ = root_ + "/cache";
        std::filesystem::create_directories(contentDir_ + "/infos/nuvanuva");
        std::filesystem::create_directories(cacheDir_);
        engine::AppPaths::SetContentDirs({contentDir_});
        engine::AppPaths::SetCacheDir(cacheDir_);
        engine::Engine::Reset();
        engine::Resources::ClearCache();
        ForgetMasterData();
        // Audio takes its time from the engine's unscaled clock instead of its default one.
        // TearDown passes null to remove the replacement.
        engine::AudioSystem::SetClock([] { return engine::Time::UnscaledNow(); });
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::AudioSystem::SetClock(nullptr);
        engine::Resources::ClearCache();
        ForgetMasterData();
        TempFolderTest::TearDown();
    }

    // JSON documents are kept by name, not by folder, so a document from one test's content root
    // would still answer in the next. A new document that tests load has to be added here.
    static void ForgetMasterData() {
        for (const char* name :
             {"FileInfos", "CacheFiles", "nuvanuva/conf_display_name", "nuvanuva/conf_bg_img",
              "nuvanuva/conf_voice", "nuvanuva/conf_bgm", "nuvanuva/conf_se", "nuvanuva/conf_character"}) {
            JsonManager::UnLoad(name);
        }
        for (int i = 1; i <= 12; ++i) {
            // Pads to two digits: 9 gives chara09 and 10 gives chara10.
            JsonManager::UnLoad("nuvanuva/chara" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        }
    }

    // At the default step, 60 frames make about one second.
    static void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Step(dt);
        }
    }

    static void MakeParent(const std::string& file) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    }

    // A plain PNG of w x h pixels; the size tells which copy was found.
    static void WritePng(const std::string& file, int w, int h) {
        MakeParent(file);
        // Four bytes per pixel, all with the same value: a 10 x 10 picture takes 400 bytes.
        std::vector<std::uint8_t> rgba(static_cast<size_t>(w * h * 4), 200);
        ASSERT_TRUE(engine::Texture::FromRgba(w, h, rgba)->SavePng(file));
    }
    // Pictures are saved to a path, so the bytes are obtained by writing the scratch file, reading
    // it back and deleting it. The scratch path must not name a file that is still needed.
    static std::string PngBytes(int w, int h, const std::string& scratch) {
        WritePng(scratch, w, h);
        std::string bytes = ReadFile(scratch);
        std::filesystem::remove(scratch);
        return bytes;
    }

    // A mono 16-bit WAV of silence.
    static std::string Wav(double seconds, int rate = 22050) { return test_support::Wav(seconds, rate); }
    static void WriteBytes(const std::string& file, const std::string& bytes) {
        MakeParent(file);
        WriteFile(file, bytes);
    }

    // A zip archive with these entries (names are written as given).
    static void WriteZip(const std::string& file,
                         const std::vector<std::pair<std::string, std::string>>& entries) {
        MakeParent(file);
        int code = 0;
        // Truncating drops whatever an existing archive held, so the result contains these entries
        // alone.
        zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(archive, nullptr);
        for (const auto& [name, bytes] : entries) {
            // The final 0 leaves the buffer with the caller: libzip neither copies nor frees it.
            // The entries must therefore stay alive and unchanged until zip_close has read them.
            zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
            ASSERT_NE(source, nullptr);
            if (!name.empty() && name.back() == '/') {
                // A name ending in a slash becomes a folder entry, which takes no data. The source
                // must be freed here, because only a successful zip_file_add hands it to the
                // archive.
                zip_source_free(source);
                ASSERT_GE(zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8), 0) << name;
            } else {
                // With the overwrite flag, a repeated name replaces the earlier entry instead of
                // failing.
                ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8), 0)
                    << name;
            }
        }
        // The file is written only now; until this call the entries are just queued.
        ASSERT_EQ(zip_close(archive), 0);
    }

    bool InCache(const std::string& name) const { return std::filesystem::exists(cacheDir_ + "/" + name); }

    std::string contentDir_;
    std::string cacheDir_;
};

} // namespace game::test
