/*
 * Drives the cache download code against a real HTTP server on loopback and a temporary cache
 * folder, then checks the files on disk, the status and the log text. A transfer needs real time
 * while the game side moves in engine frames, so a test starts a download and then calls
 * StepUntil, which lets both pass until a status or callback reports the end. Set downloads take
 * their paths from an index written beforehand and report through GetStatus; direct downloads take
 * a full address and report through two callbacks. The second fixture builds on the first and adds
 * a dialog canvas, so that a button tap ends in the same download path.
 */
#include "FileManagerTestSupport.h"

#include "game/framework/CacheFileManager.h"
#include "game/framework/ContentArchive.h"

#include "engine/util/Settings.h"
#include "platform/Services.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace game::test {
namespace {

namespace fs = std::filesystem;
using Status = CacheFile::StatusCode;

// A content server on a free loopback port, serving files from a map; "/slow"
// holds its reply and "/half/<name>" sends half its file, both until released.
class ContentServer {
public:
    // Registers the routes, then binds, then listens, and returns once the loop is running, so a
    // test can send its first request right after construction and stop() in the destructor finds
    // a running server.
    ContentServer() {
        server_.Get(R"(/contents/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            // The capture is the part after "/contents/", slashes included, so
            // "/contents/Android/set1.zip" looks up "Android/set1.zip", the same key that Put
            // takes.
            auto it = files_.find(req.matches[1]);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        server_.Get("/slow/x.zip", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Waiting lets go of the mutex, so Put and Release can still get in. The 3 s bound
            // keeps a test that doesn't release from hanging the server thread.
            released_.wait_for(lock, std::chrono::seconds(3), [this] { return release_; });
            res.set_content("late", "application/octet-stream");
        });
        server_.Get(R"(/half/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::string body;
            {
                // The bytes are copied out under the lock because the provider below runs after
                // this handler has returned; the provider then captures a copy of its own.
                std::lock_guard lock(mutex_);
                body = files_[req.matches[1]];
            }
            // The library calls the provider again with the offset reached so far until
            // body.size() bytes are written. A body of 1001 bytes goes out as 500 at offset 0,
            // then, after the wait, as 501 at offset 500.
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                         const size_t half = body.size() / 2;
                                         if (offset < half) {
                                             sink.write(body.data(), half);
                                             return true;
                                         }
                                         std::unique_lock lock(mutex_);
                                         // The result of the wait isn't looked at: the second half
                                         // goes out after a release or after 3 s, whichever comes
                                         // first.
                                         released_.wait_for(lock, std::chrono::seconds(3),
                                                            [this] { return release_; });
                                         sink.write(body.data() + offset, body.size() - offset);
                                         return true;
                                     });
        });
        // One request per connection, so stop() need not wait for idle keep-alives.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, so test programs running side by side don't collide.
        // Binding here rather than in the thread means port_ is known before Base() is called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind() blocks until stop(), hence a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The order matters: Release() wakes handlers that still hold a reply, stop() ends the listen
    // loop, and join() can then return. The join has to come before the members go, because the
    // handlers use the mutex and the map.
    ~ContentServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    void Put(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(bytes);
    }
    // The flag changes under the lock so that a handler can't test it, miss the notification and
    // then sleep on. It isn't set back, so later requests to the holding routes pass at once.
    void Release() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }
    // Ends without a slash: callers add "/contents/" or use paths that begin with one, such as
    // "/slow/x.zip".
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    // Keys have no leading slash. The map and release_ are shared by the test thread and the
    // server's threads, so both are touched under mutex_.
    std::map<std::string, std::string> files_;
};

// The server is a member and gtest builds a new fixture object for each test, so files put by one
// test aren't served in the next, and the port is known before SetUp runs.
class CacheFileManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        fakes_ = platform::Services::InstallFakes();
        // The first argument is the prefix for paths in the index: "Android/set1.zip" becomes
        // ".../contents/Android/set1.zip", which the first route serves.
        CacheFileManager::SetServer(server_.Base() + "/contents/", "");
    }
    void TearDown() override {
        // Settings outlive a test, so the 0.2 s of StalledServerTimesOut must not carry over to
        // the next one.
        engine::Settings::Current().Set("/contentServer/timeoutSeconds", 0);
        platform::Services::Reset();
        ServicesTest::TearDown();
    }

    // Unloading after the write makes the next read take the new file instead of an index loaded
    // before. That matters in the failure test, which writes the index once per case.
    void WriteIndex(const nlohmann::json& index) {
        WriteBytes(contentDir_ + "/infos/CacheFiles.json", index.dump());
        JsonManager::UnLoad("CacheFiles");
    }
    // The zip bytes of archive F.zip: folder F holding the given files.
    std::string SetArchive(const std::string& folder,
                           const std::vector<std::pair<std::string, std::string>>& files) {
        // The folder gets an entry of its own, marked by the trailing slash. For folder "set1" and
        // file "a.png" the archive holds "set1/" and "set1/a.png".
        std::vector<std::pair<std::string, std::string>> entries{{folder + "/", ""}};
        for (const auto& [name, bytes] : files) {
            entries.emplace_back(folder + "/" + name, bytes);
        }
        // The scratch file lies outside the cache folder and is removed before returning;
        // otherwise it would show up in RootEntries().
        const std::string scratch = root_ + "/scratch.zip";
        WriteZip(scratch, entries);
        std::string bytes = ReadFile(scratch);
        fs::remove(scratch);
        return bytes;
    }
    // Steps frames (and real time, for the loopback transfer) until done or 5 s.
    template <class F> static bool StepUntil(F done) {
        // A steady clock isn't moved by changes to the system time. The 5 s limit is longer than
        // the server's 3 s hold, so even a reply that isn't released arrives within it. done() is
        // tested before the time, so a condition that already holds returns true without a step.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            // Engine time runs faster than real time here: at 1 ms or more per round, 5 s allow up
            // to about 5000 steps, or some 83 s of engine time.
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // True for a failure as well, so a test must still check which status it got. It doesn't suit
    // direct downloads, which leave the status at WAIT.
    static bool Finished() {
        const Status s = CacheFileManager::Instance()->GetStatus();
        return s == Status::SUCCESS || s == Status::ERROR;
    }
    // Only the cache folder's own entries: nothing may land beside it.
    std::vector<std::string> RootEntries() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(root_)) {
            names.push_back(item.path().filename().string());
        }
        // Directory iteration has no fixed order, so the names are sorted before they are compared
        // with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    ContentServer server_;
    platform::FakeServices fakes_;
};

// Set 1 lists a.png, present with old bytes, and b.ogg, absent. One absent file is enough for
// Exists(1) to say no and log its name. Afterwards both files lie directly in the cache folder,
// and neither the archive nor its folder "set1" is left.
TEST_F(CacheFileManagerTest, SetDownloadUnpacksLiftsAndReportsProgress) {
    const std::string big(200 * 1024, 'x');
    server_.Put("Android/set1.zip", SetArchive("set1", {{"a.png", "new-a"}, {"b.ogg", big}}));
    WriteIndex({{"1",
                 {{"dlPath_Android", "Android/set1.zip"},
                  {"files_Android", {"a.png", "b.ogg"}},
                  {"fileSize_Android", 0.25}}}});
    WriteBytes(cacheDir_ + "/a.png", "old-a"); // replaced by the set's copy
    CacheFileManager* cache = CacheFileManager::Instance();
    EXPECT_FALSE(cache->Exists(1));
    EXPECT_NE(engine::Log::Captured().find("ファイルがありませんb.ogg"), std::string::npos);
    EXPECT_FLOAT_EQ(cache->GetFileSize(1), 0.25f);

    int actions = 0;
    cache->Download(1, [&] { ++actions; });
    // No frame has run yet: Download itself moves the status on, so a caller can show the
    // connecting state at once.
    EXPECT_EQ(cache->GetStatus(), Status::CONNECTING);
    EXPECT_EQ(cache->GetProgress(), 0);
    ASSERT_TRUE(StepUntil(Finished));
    EXPECT_EQ(cache->GetStatus(), Status::SUCCESS);
    EXPECT_EQ(cache->GetProgress(), 100);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(ReadFile(cacheDir_ + "/a.png"), "new-a");
    EXPECT_EQ(ReadFile(cacheDir_ + "/b.ogg"), big);
    EXPECT_FALSE(InCache("set1.zip"));
    EXPECT_FALSE(InCache("set1"));
    EXPECT_TRUE(cache->Exists(1));
    EXPECT_NE(engine::Log::Captured().find("ダウンロード完了:"), std::string::npos);

    // SUCCESS stays until it is reset; a finished download doesn't fall back to WAIT by itself.
    cache->ResetStatus();
    EXPECT_EQ(cache->GetStatus(), Status::WAIT);
}

// The server stops after half the body, so progress holds still between 0 and 100 however fast the
// machine is.
TEST_F(CacheFileManagerTest, ProgressMovesWhileTheBodyArrives) {
    server_.Put("set2.zip", SetArchive("set2", {{"c.png", std::string(100 * 1024, 'c')}}));
    // This index has paths with a leading slash, so the prefix goes without one.
    CacheFileManager::SetServer(server_.Base(), "");
    // Both the plain and the suffixed path are present. "/none.zip" matches no route, so success
    // shows that the plain keys win.
    WriteIndex(
        {{"1", {{"dlPath", "/half/set2.zip"}, {"dlPath_Android", "/none.zip"}, {"files", {"c.png"}}}}});
    CacheFileManager* cache = CacheFileManager::Instance();
    cache->Download(1);
    // Finished() is part of the condition so that an early failure ends the wait at once and shows
    // up in the status check, not as a timeout.
    ASSERT_TRUE(StepUntil([&] { return cache->GetProgress() > 0 || Finished(); }));
    EXPECT_EQ(cache->GetStatus(), Status::CONNECTING);
    EXPECT_GT(cache->GetProgress(), 0);
    EXPECT_LT(cache->GetProgress(), 100);
    EXPECT_FALSE(InCache("c.png"));
    server_.Release();
    ASSERT_TRUE(StepUntil(Finished));
    EXPECT_EQ(cache->GetStatus(), Status::SUCCESS); // from "dlPath", not "dlPath_Android"
    EXPECT_TRUE(InCache("c.png"));
}

// Runs one set download per broken archive and expects the same end each time: ERROR, a log line,
// no action and nothing written outside the cache folder.
TEST_F(CacheFileManagerTest, FailuresEndInErrorWithoutFilesOrAction) {
    struct Case {
        const char* name;
        std::string archive; // served at Android/bad.zip; empty: not served (404)
        std::vector<std::string> files;
    };
    // The loop goes by position: the archives at indexes 2, 3 and 4 are built there because they
    // need root_ or SetArchive, so their empty strings here don't mean 404. Inserting a case
    // before them shifts those numbers.
    const std::vector<Case> cases = {
        {"404", "", {"a.png"}},
        {"not a zip", "garbage", {"a.png"}},
        {"parent entry", "", {"a.png"}},
        {"absolute entry", "", {"a.png"}},
        {"file missing from archive", "", {"a.png", "never.png"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // An empty folder at the start makes the is_empty check speak for this case alone.
        fs::remove_all(cacheDir_);
        fs::create_directories(cacheDir_);
        std::string archive = c.archive;
        if (i == 2) {
            const std::string scratch = root_ + "/scratch.zip";
            // Seen from the cache folder both bad names lead to its parent, "../x" to root_/x and
            // "bad/../../y" to root_/y, the paths checked below. A good entry comes first, to show
            // that it isn't left behind when a later one is refused.
            WriteZip(scratch, {{"bad/a.png", "a"}, {"../x", "escaped"}, {"bad/../../y", "escaped"}});
            archive = ReadFile(scratch);
            fs::remove(scratch);
        } else if (i == 3) {
            const std::string scratch = root_ + "/scratch.zip";
            // The absolute name points into the test's own folder, where a stray file can be
            // looked for.
            WriteZip(scratch, {{"bad/a.png", "a"}, {root_ + "/abs.txt", "escaped"}});
            archive = ReadFile(scratch);
            fs::remove(scratch);
        } else if (i == 4) {
            // A readable archive that lacks one listed file: "never.png" is in the index but not
            // in the zip.
            archive = SetArchive("bad", {{"a.png", "a"}});
        }
        // The server keeps what earlier cases put, so each case needs a path of its own. Nothing
        // is put at "Android/bad0.zip", which gives the 404.
        const std::string path = "Android/bad" + std::to_string(i) + ".zip";
        if (!archive.empty()) {
            server_.Put(path, archive);
        }
        WriteIndex({{"1", {{"dlPath_Android", path}, {"files_Android", c.files}}}});
        // The engine starts afresh for each case, and the manager is looked up after that instead
        // of being kept from the case before.
        engine::Engine::Reset();
        CacheFileManager* cache = CacheFileManager::Instance();
        bool ran = false;
        cache->Download(1, [&] { ran = true; });
        ASSERT_TRUE(StepUntil(Finished));
        EXPECT_EQ(cache->GetStatus(), Status::ERROR);
        EXPECT_FALSE(ran);
        EXPECT_NE(engine::Log::Captured().find("ダウンロード失敗:"), std::string::npos);
        // In case 4 the archive itself can be unpacked, so a.png may be in place when "never.png"
        // turns out to be absent; emptiness isn't asked of it.
        if (i != 4) {
            EXPECT_TRUE(fs::is_empty(cacheDir_)) << "left in the cache folder";
        }
        EXPECT_FALSE(fs::exists(root_ + "/x"));
        EXPECT_FALSE(fs::exists(root_ + "/y"));
        EXPECT_FALSE(fs::exists(root_ + "/abs.txt"));
        // Compares the whole listing, so a stray file under a name nobody thought of is caught
        // too.
        EXPECT_EQ(RootEntries(), (std::vector<std::string>{"cache", "content", "data"}));
    }
}

// The client waits 0.2 s and the server holds its reply for up to 3 s, so the client gives up
// first. The fixture's destructor then releases the handler.
TEST_F(CacheFileManagerTest, StalledServerTimesOut) {
    engine::Settings::Current().Set("/contentServer/timeoutSeconds", 0.2);
    CacheFileManager::SetServer(server_.Base(), "");
    WriteIndex({{"1", {{"dlPath_Android", "/slow/x.zip"}, {"files_Android", {"x.png"}}}}});
    CacheFileManager* cache = CacheFileManager::Instance();
    cache->Download(1);
    ASSERT_TRUE(StepUntil(Finished));
    EXPECT_EQ(cache->GetStatus(), Status::ERROR);
    EXPECT_FALSE(InCache("x.zip"));
}

TEST_F(CacheFileManagerTest, UnknownSetIsAnError) {
    WriteIndex(nlohmann::json::object());
    CacheFileManager* cache = CacheFileManager::Instance();
    // With an empty list no file can be absent, so the answer is yes even for a set the index
    // doesn't know.
    EXPECT_TRUE(cache->Exists(7)); // lists no files
    cache->Download(7);
    // No step is needed: an unknown set fails inside Download.
    EXPECT_EQ(cache->GetStatus(), Status::ERROR);
}

// Starts six downloads in one frame. Four succeed (a picture, a zip kept as a file, an archive
// kept in its folder, an archive lifted out of it) and two fail (an absent file, a picture treated
// as an archive).
TEST_F(CacheFileManagerTest, DirectDownloadKeepsNamesAndFolders) {
    server_.Put("house_ad_image/ad1.png", "png-bytes");
    // The archive's name and its inner folder differ, AppJSON42 against AppJSON; the folder that
    // ends up in the cache has the inner name.
    server_.Put("app_json/AppJSON42.zip", [&] {
        const std::string scratch = root_ + "/scratch.zip";
        WriteZip(scratch, {{"AppJSON/", ""}, {"AppJSON/conf_bgm.json", R"({"1":"x.ogg"})"}});
        std::string bytes = ReadFile(scratch);
        fs::remove(scratch);
        return bytes;
    }());
    server_.Put("lift/pack.zip", SetArchive("pack", {{"p1.png", "p1"}}));
    // A house-ad picture that happens to be named like an archive stays a file.
    const std::string adArchive = SetArchive("ad2", {{"evil.png", "x"}});
    server_.Put("house_ad_image/ad2.zip", adArchive);
    CacheFileManager* cache = CacheFileManager::Instance();
    int done = 0;
    int errors = 0;
    const std::string base = server_.Base() + "/contents/";
    using Content = CacheFileManager::DirectContent;
    cache->DownloadDirectUrl(
        base + "house_ad_image/ad1.png", false, [&] { ++done; }, [&] { ++errors; });
    // The content kind decides, not the ".zip" ending: without Content::Archive the bytes are
    // stored as they came.
    cache->DownloadDirectUrl(
        base + "house_ad_image/ad2.zip", false, [&] { ++done; }, [&] { ++errors; });
    // With false the inner folder stays, so the file lands at AppJSON/conf_bgm.json.
    cache->DownloadDirectUrl(
        base + "app_json/AppJSON42.zip", false, [&] { ++done; }, [&] { ++errors; }, Content::Archive);
    // With true the files are lifted out, so p1.png lands in the cache folder itself and "pack" is
    // gone.
    cache->DownloadDirectUrl(
        base + "lift/pack.zip", true, [&] { ++done; }, [&] { ++errors; }, Content::Archive);
    cache->DownloadDirectUrl(
        base + "absent.png", false, [&] { ++done; }, [&] { ++errors; });
    // Uses the same file name as the first download, but its bytes aren't a zip. The error must
    // not harm the stored ad1.png, which is compared below.
    cache->DownloadDirectUrl(
        base + "house_ad_image/ad1.png", false, [&] { ++done; }, [&] { ++errors; }, Content::Archive);
    ASSERT_TRUE(StepUntil([&] { return done + errors == 6; }));
    EXPECT_EQ(done, 4);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(ReadFile(cacheDir_ + "/ad1.png"), "png-bytes");
    EXPECT_EQ(ReadFile(cacheDir_ + "/ad2.zip"), adArchive);
    EXPECT_FALSE(InCache("ad2"));
    EXPECT_FALSE(InCache("evil.png"));
    EXPECT_EQ(ReadFile(cacheDir_ + "/AppJSON/conf_bgm.json"), R"({"1":"x.ogg"})");
    EXPECT_FALSE(InCache("AppJSON42.zip"));
    EXPECT_TRUE(InCache("p1.png"));
    EXPECT_FALSE(InCache("pack"));
    // Direct downloads report through their actions only.
    EXPECT_EQ(cache->GetStatus(), Status::WAIT);
}

// The four addresses end in "..", in a name containing "..", in a slash and in no path at all. All
// are refused inside the call, as no frame runs before the count is checked. An empty success
// action is allowed.
TEST_F(CacheFileManagerTest, DirectDownloadRefusesUnsafeNames) {
    CacheFileManager* cache = CacheFileManager::Instance();
    int errors = 0;
    for (const char* url :
         {"http://127.0.0.1/a/..", "http://127.0.0.1/a/x..png", "http://127.0.0.1/a/", "http://127.0.0.1"}) {
        cache->DownloadDirectUrl(url, false, {}, [&] { ++errors; });
    }
    EXPECT_EQ(errors, 4);
    // The query and fragment are cut off and the text after the last slash is taken; "%20" isn't
    // decoded.
    EXPECT_EQ(CacheFileManager::FileNameOfUrl("http://h/p/ad%201.png?v=2#top"), "ad%201.png");
    // The last part here is "p\..\x.png". An empty result stands for a name that can't be used.
    EXPECT_EQ(CacheFileManager::FileNameOfUrl("http://h/p\\..\\x.png"), "");
}

TEST_F(CacheFileManagerTest, DirectDownloadWaitsForTheNetwork) {
    server_.Put("late.png", "late");
    // Must be set before the download starts, since the first check falls at 0 s.
    fakes_.device->SetReachable(false);
    CacheFileManager* cache = CacheFileManager::Instance();
    bool done = false;
    cache->DownloadDirectUrl(server_.Base() + "/contents/late.png", false, [&] { done = true; });
    Frames(12, 1.0f); // 12 s offline: checks at 0, 5 and 10 s
    const std::string log = engine::Log::Captured();
    size_t count = 0;
    // Counts the log lines; searching on from pos + 1 steps past the hit just found.
    for (auto pos = log.find("ネットワークに接続されていない"); pos != std::string::npos;
         pos = log.find("ネットワークに接続されていない", pos + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 3u);
    EXPECT_FALSE(done);
    fakes_.device->SetReachable(true);
    // After 12 s the next check is due at 15 s, about 180 steps of 1/60 s away.
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(ReadFile(cacheDir_ + "/late.png"), "late");
}

TEST_F(CacheFileManagerTest, DirectDownloadGivesUpWhenTheNetworkNeverReturns) {
    fakes_.device->SetReachable(false);
    CacheFileManager* cache = CacheFileManager::Instance();
    bool done = false;
    int errors = 0;
    cache->DownloadDirectUrl(
        server_.Base() + "/contents/late.png", false, [&] { done = true; }, [&] { ++errors; });
    // The time after which waiting ends, worked out from the manager's constants so the test
    // follows them. The error count is read 2 s before it, still 0, and 2 s after it, then 1.
    const int limit =
        static_cast<int>(CacheFileManager::kOfflineChecks * CacheFileManager::kOfflineRetrySeconds);
    Frames(limit - 2, 1.0f);
    EXPECT_EQ(errors, 0);
    Frames(4, 1.0f);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(done);
    fakes_.device->SetReachable(true);
    // Six seconds are more than one 5 s interval, so a check still scheduled would have run by
    // then.
    Frames(6, 1.0f);
    EXPECT_FALSE(done) << "a download that gave up stays given up";
}

TEST_F(CacheFileManagerTest, LastWriteTimeOfCacheFiles) {
    EXPECT_EQ(CacheFileManager::GetFileLastWriteTime("none.png"), engine::DateTime());
    EXPECT_NE(engine::Log::Captured().find("File is not exists!!"), std::string::npos);
    WriteBytes(cacheDir_ + "/ad.png", "x");
    // The file was written just now, so a fixed early date is bound enough and the exact time
    // needn't be known.
    EXPECT_GT(CacheFileManager::GetFileLastWriteTime("ad.png"), *engine::DateTime::Make(2020, 1, 1));
}

// An accepted name is relative, uses forward slashes and has no ".", ".." or empty part, apart
// from one trailing slash that marks a folder: "set/" passes, "set//x" doesn't. Drive letters and
// backslashes are refused on every platform.
TEST(ContentArchiveNames, OnlyRelativeNamesBelowTheFolder) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {{"set/a.png", true},    {"set/", true},    {"a.png", true}, {"../x", false},
                          {"set/../../x", false}, {"/abs", false},   {"C:/x", false}, {"set\\..\\x", false},
                          {"./x", false},         {"set//x", false}, {"", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ContentArchive::IsSafeEntryName(c.name), c.safe) << c.name;
    }
}

} // namespace
} // namespace game::test

#include "game/framework/BaseButton.h"
#include "game/framework/DebugNuvanuvaJsonUpdate.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogManager.h"

#include "engine/assets/Templates.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IDebugGate.h"

namespace game::test {
namespace {

// Reuses the server and cache folder of the base fixture; deriving from it doesn't run the base's
// tests again.
class DebugNuvanuvaJsonUpdateTest : public CacheFileManagerTest {
protected:
    void SetUp() override {
        CacheFileManagerTest::SetUp();
        const char* source = std::getenv("GAME_SOURCE_DIR");
        const char* binary = std::getenv("GAME_BINARY_DIR");
        // The test's own content folder comes first, followed by the source and build trees.
        // Without the environment variables both fall back to the working directory.
        engine::AppPaths::SetContentDirs({contentDir_, std::string(source ? source : ".") + "/content",
                                          std::string(binary ? binary : ".") + "/content"});
        // Cleared once the folders are set, so that nothing loaded from earlier folders is handed
        // out.
        engine::Templates::ClearCache();
        engine::Resources::ClearCache();
        engine::UISystem::Install();
        engine::UISystem::SetScreenSize(540, 960);
        DialogComponents::RegisterAll();
        engine::GameObject* canvas = engine::GameObject::Create("DialogCanvas");
        canvas->SetTag(DialogManager::DialogCanvasTag);
        canvas->AddComponent<engine::RectTransform>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // 540 of 1080 and 960 of 1920 both come to one half, so the dialog keeps its proportions
        // on the test screen.
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(0.0f);
        engine::UISystem::FitRootCanvas(*canvas->AddComponent<engine::Canvas>());
        server_.Put("app_json/AppJSON42.zip",
                    SetArchive("AppJSON", {{"conf_bgm.json", R"({"1":"new.ogg"})"}}));
    }
    // Undoes this fixture's part first and leaves the base for last, the reverse of SetUp.
    void TearDown() override {
        GameServices::Reset();
        engine::Templates::ClearCache();
        engine::Resources::ClearCache();
        CacheFileManagerTest::TearDown();
    }
    // Call it before Open(): whether the dialog gets its component depends on the gate, as the
    // first test below shows.
    static void SetDebugGate(bool open) {
        struct Gate : IDebugGate {
            bool open = false;
            bool IsDebugBuild() override { return open; }
        };
        auto gate = std::make_shared<Gate>();
        gate->open = open;
        GameServices::Register<IDebugGate>(gate);
    }
    CustomDialogManager* Open() {
        CustomDialogManager* dialog =
            DialogManager::Instance()->CreateDialog(Dialog::Name::DebugNuvanuvaJsonUpdate);
        // A third of a second of frames, so the dialog has settled before a test reads or taps it.
        Frames(20, 1.0f / 60.0f);
        return dialog;
    }
    // A picture of the dialog as the tester sees it, into the build tree.
    static void Shoot(const std::string& name) {
        // The same size as the screen set in SetUp, so the picture matches the layout. A failed
        // ASSERT leaves this helper but not the calling test.
        auto renderer = engine::HeadlessRenderer::Create(540, 960);
        ASSERT_NE(renderer, nullptr);
        // Text may have changed since the last frame, so the layout is brought up to date before
        // drawing.
        engine::UISystem::UpdateLayout();
        engine::UISystem::Draw(*renderer, engine::Color::FromBytes(0xf6, 0xd8, 0xe4));
        const char* binary = std::getenv("GAME_BINARY_DIR");
        const fs::path folder = fs::path(binary ? binary : ".") / "screenshots";
        fs::create_directories(folder);
        EXPECT_TRUE(renderer->SavePng((folder / name).string()));
    }
    static std::string Message(CustomDialogManager* dialog) {
        // An absent dialog or text gives "", so a comparison fails with a readable message instead
        // of a crash.
        engine::Text* text = dialog ? dialog->GetText(0) : nullptr;
        return text ? text->GetText() : "";
    }
};

// The dialog still opens when the gate is closed, but without the component that would answer the
// tap. Half a second of frames gives a download the chance to show itself.
TEST_F(DebugNuvanuvaJsonUpdateTest, ClosedDebugGateLeavesTheDialogInert) {
    SetDebugGate(false);
    CustomDialogManager* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetGameObject()->GetComponent<DebugNuvanuvaJsonUpdate>(), nullptr);
    dialog->GetButton("CenterInDialog")->Tap();
    Frames(30, 1.0f / 60.0f);
    EXPECT_FALSE(InCache("AppJSON/conf_bgm.json"));
}

TEST_F(DebugNuvanuvaJsonUpdateTest, CentreButtonFetchesTheScenarioArchive) {
    SetDebugGate(true);
    engine::Settings::Current().Set(DebugNuvanuvaJsonUpdate::kUrlSetting, "");
    CustomDialogManager* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetGameObject()->GetComponent<DebugNuvanuvaJsonUpdate>(), nullptr);
    // rfind with position 0 tests for a prefix, since the rest of the text varies.
    EXPECT_EQ(Message(dialog).rfind("ダウンロードしますか？\n\nRes内", 0), 0u) << Message(dialog);
    EXPECT_NE(Message(dialog).find("\nTmp内-"), std::string::npos) << "nothing downloaded yet";
    Shoot("debug_nuvanuva_update_ask.png");

    dialog->GetButton("CenterInDialog")->Tap();
    // The text and both buttons change inside the tap, before any frame runs. With the buttons
    // hidden, a second download can't be started and the dialog can't be closed halfway.
    EXPECT_EQ(Message(dialog), "ダウンロード中");
    EXPECT_FALSE(dialog->GetButton("CenterInDialog")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(dialog->BtnClose()->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return Message(dialog) != "ダウンロード中"; }));
    EXPECT_EQ(Message(dialog), "ダウンロード完了");
    EXPECT_TRUE(dialog->BtnClose()->GetGameObject()->ActiveSelf());
    Shoot("debug_nuvanuva_update_done.png");
    EXPECT_EQ(ReadFile(cacheDir_ + "/AppJSON/conf_bgm.json"), R"({"1":"new.ogg"})");
}

TEST_F(DebugNuvanuvaJsonUpdateTest, FailedFetchNamesTheAddress) {
    SetDebugGate(true);
    // Nothing is put at this path, so the server answers 404, and the dialog must show the very
    // address it tried.
    const std::string url = server_.Base() + "/contents/app_json/missing.zip";
    engine::Settings::Current().Set(DebugNuvanuvaJsonUpdate::kUrlSetting, url);
    CustomDialogManager* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->GetButton("CenterInDialog")->Tap();
    ASSERT_TRUE(StepUntil([&] { return Message(dialog) != "ダウンロード中"; }));
    EXPECT_EQ(Message(dialog), "ダウンロードエラー\n" + url);
    // Put back because the setting outlives this test.
    engine::Settings::Current().Set(DebugNuvanuvaJsonUpdate::kUrlSetting, "");
}

} // namespace
} // namespace game::test
