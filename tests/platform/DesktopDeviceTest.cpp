#include "platform/DesktopIntents.h"
#include "platform/DesktopShareSheet.h"
#include "platform/NotifySendPresenter.h"
#include "platform/Services.h"
#include "tests/platform/TestFolder.h"

#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(DesktopShareSheet, WritesTextLinkAndImageToAFolderOfItsOwn) {
    TestFolder folder;
    const std::string image = folder.File("shareimage.png");
    TestFolder::Write(image, "PNG bytes");
    platform::DesktopShareSheet share(folder.File("shares"));
    share.Share("分享文字", "https://example.com/p", image);
    ASSERT_FALSE(share.LastShare().empty());
    // Text and link are joined by a newline; without a link, as in the second share, no newline is
    // left at the end.
    EXPECT_EQ(TestFolder::Read(share.LastShare() + "/share.txt"), "分享文字\nhttps://example.com/p");
    EXPECT_EQ(TestFolder::Read(share.LastShare() + "/shareimage.png"), "PNG bytes");

    const std::string first = share.LastShare();
    share.Share("only text", "", "");
    // A new folder per share keeps the second from overwriting the first.
    EXPECT_NE(share.LastShare(), first);
    EXPECT_EQ(TestFolder::Read(share.LastShare() + "/share.txt"), "only text");
}

TEST(DesktopIntents, MailtoKeepsTheAddressAndEncodesTheRest) {
    // Text is encoded byte by byte as UTF-8, with a space as %20. An unencoded & or = in the body
    // would be read as the start of another field.
    EXPECT_EQ(platform::DesktopIntents::MailtoUrl("support@example.com", "【遊戲 ver1.0】", "a b\n&c=d"),
              "mailto:support@example.com?subject=%E3%80%90%E9%81%8A%E6%88%B2%20ver1.0%E3%80%91"
              "&body=a%20b%0A%26c%3Dd");
    // A raw ? in the address would begin the query too early, so it becomes %3F, while @ stays
    // readable.
    EXPECT_EQ(platform::DesktopIntents::MailtoUrl("a?b@x.com", "", ""), "mailto:a%3Fb@x.com?subject=&body=");
}

TEST(DesktopIntents, RefusesNonWebLinksBeforeOpeningAnything) {
    engine::Log::SetCapture(true);
    platform::DesktopIntents intents;
    EXPECT_FALSE(intents.OpenLink("file:///etc/passwd"));
    EXPECT_FALSE(intents.OpenStorePage("market://details?id=x"));
    engine::Log::SetCapture(false);
}

// A stand-in notify-send on PATH that writes each argument on a line.
TEST(NotifySendPresenter, PassesTitleAndTextAsPlainArguments) {
    TestFolder folder;
    const std::string out = folder.File("args.txt");
    const std::string script = folder.File("notify-send");
    // The script sets its own PATH because the test's PATH holds only the temporary folder, where
    // mv is not found. Writing to a .tmp file and renaming it means the wait loop cannot see half
    // the arguments.
    TestFolder::Write(script,
                      "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                          out + ".tmp\"\nmv \"" + out + ".tmp\" \"" + out + "\"\n");
    ::chmod(script.c_str(), 0755);

    const char* oldPath = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", folder.Path().c_str(), 1);
    // PATH is restored here as well, since the skip returns from the test at once.
    if (platform::NotifySendPresenter::FindOnPath("notify-send") != script) {
        ::setenv("PATH", saved.c_str(), 1);
        GTEST_SKIP() << "the temporary folder cannot hold programs";
    }
    {
        platform::NotifySendPresenter presenter;
        platform::LocalNotification n;
        n.title = "-u critical";
        // A shell would run the touch and create the file, so its absence below proves that the
        // text was passed on as it is.
        n.text = "$(touch " + folder.File("pwned") + "); echo 您有新訊息";
        presenter.Present(n);
        // The program runs on its own, so the test polls for its output for up to 200 x 10 ms,
        // about 2 seconds.
        for (int i = 0; i < 200 && !fs::exists(out); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ::setenv("PATH", saved.c_str(), 1);

    const std::string args = TestFolder::Read(out);
    // The "--" ends option parsing, so a title starting with a dash stays a title.
    EXPECT_NE(args.find("--\n-u critical\n$(touch "), std::string::npos) << args;
    EXPECT_FALSE(fs::exists(folder.File("pwned"))) << "no shell ran the text";
}

TEST(NotifySendPresenter, FindsNothingForNamesWithAPath) {
    // Only bare names are looked up: /bin/sh gives an empty result because of its slashes.
    EXPECT_EQ(platform::NotifySendPresenter::FindOnPath("/bin/sh"), "");
    EXPECT_EQ(platform::NotifySendPresenter::FindOnPath(""), "");
}

TEST(DesktopServices, AnalyticsAndNotificationsLiveInTheDataFolder) {
    TestFolder folder;
    // Set before the install, which places its files in this folder.
    engine::AppPaths::SetDataDir(folder.Path().string());
    {
        const platform::DesktopServices desktop = platform::Services::InstallDesktop();
        platform::Services::Attribution().TrackEvent("ab12cd");
        platform::Services::Notifications().CancelAll();
        EXPECT_EQ(desktop.analytics->Path(), folder.File("analytics.jsonl"));
        // Drops the services before the local goes out of scope, so later tests do not find them.
        platform::Services::Reset();
    }
    engine::AppPaths::Reset();
    EXPECT_NE(TestFolder::Read(folder.File("analytics.jsonl")).find("ab12cd"), std::string::npos);
    // The file is there although nothing was scheduled.
    EXPECT_TRUE(fs::exists(folder.File("notifications.json")));
}
