// The content host of a local run: the content sets of the built-in index
// and the debug scenario archive, as the build makes them and the server
// serves them.

#include "engine/util/FileBytes.h"
#include "server/ZundServer.h"
#include "tests/server/ServerFixture.h"

#include <zip.h>

#include <cstdlib>
#include <set>

namespace server_test {
namespace {

// Falls back to the current directory when the variable is unset, so paths built from it become
// relative.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : ".";
}

// The names of the files (not folders) in a zip archive held in memory.
std::set<std::string> EntryNames(const std::string& bytes) {
    std::set<std::string> names;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads straight from bytes, which must
    // therefore outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        // A failed open leaves the source with the caller, while a successful one hands it to the
        // archive, so it is freed only here. The call accepts null, which covers a source that was
        // never created.
        zip_source_free(source);
        zip_error_fini(&error);
        return names;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        // Folder entries in a zip end in a slash.
        if (!name.empty() && name.back() != '/') {
            names.insert(name);
        }
    }
    zip_close(archive);
    zip_error_fini(&error);
    return names;
}

class ContentSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        server::ServerConfig config;
        // Port 0 lets the system pick a free port, which Port() then reports to the client.
        config.port = 0;
        config.seed = LoadSeed();
        config.contentDir = Env("GAME_BINARY_DIR") + "/content/server";
        server_ = std::make_unique<server::ZundServer>(config);
        // Start runs only if Open succeeded, and the client is created only after both.
        ASSERT_TRUE(server_->Open() && server_->Start()) << server_->Error();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    }

    std::unique_ptr<server::ZundServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(ContentSetsTest, EverySetOfTheIndexIsServedWithExactlyItsFiles) {
    // Parsing without exceptions turns a missing or broken index into a discarded value, which the
    // object check below reports as a failure.
    json index = json::parse(
        engine::FileBytes::Read(Env("GAME_SOURCE_DIR") + "/content/infos/CacheFiles.json").value_or(""),
        nullptr, false);
    ASSERT_TRUE(index.is_object());
    // Without this an empty index would pass, as the loop would check nothing.
    ASSERT_GE(index.size(), 1u);
    for (const auto& [number, set] : index.items()) {
        for (const char* platform : {"Android", "iOS"}) {
            const std::string path = set["dlPath_" + std::string(platform)].get<std::string>();
            auto res = client_->Get(path.c_str());
            ASSERT_TRUE(res) << path;
            ASSERT_EQ(res->status, 200) << path;
            EXPECT_EQ(res->get_header_value("Content-Type"), "application/zip");
            // An archive F.zip holds the folder F with the set's files.
            std::string folder = path.substr(path.rfind('/') + 1);
            // Cuts the four characters of ".zip": a path ending in "/F.zip" gives the folder "F".
            folder = folder.substr(0, folder.size() - 4);
            std::set<std::string> expected;
            for (const json& file : set["files_" + std::string(platform)]) {
                expected.insert(folder + "/" + file.get<std::string>());
            }
            // Comparing whole sets catches extra files as well as missing ones.
            EXPECT_EQ(EntryNames(res->body), expected) << path;
            // The index gives sizes in units of 1,000,000 bytes. With the 0.02 tolerance, a listed
            // 1.50 accepts about 1,480,000 to 1,520,000 bytes.
            double megabytes = static_cast<double>(res->body.size()) / 1e6;
            EXPECT_NEAR(set["fileSize_" + std::string(platform)].get<double>(), megabytes, 0.02) << path;
        }
    }
}

TEST_F(ContentSetsTest, TheDebugScenarioArchiveHoldsTheSoundConfiguration) {
    auto res = client_->Get("/app_json/AppJSON42.zip");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(EntryNames(res->body), (std::set<std::string>{"AppJSON/conf_bgm.json", "AppJSON/conf_se.json",
                                                            "AppJSON/conf_voice.json"}));
}

} // namespace
} // namespace server_test
