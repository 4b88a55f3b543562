/*
 * Drives the save-transfer endpoints of the fixture's server as two phones would and checks the
 * status codes, the returned data, the stored password and the log. An upload of the issuing type
 * returns a password, and that password with the user key then goes through receive, complete and
 * check. The four request helpers only build the forms, so each test reads as a sequence of calls
 * whose order matters: completing a transfer changes what the same password answers afterwards.
 * Expiry, lock-out and issue times depend on the fixture's clock, which the tests move forward by
 * hand.
 */
#include "ServerFixture.h"

#include "engine/util/Log.h"
#include "server/PasswordHash.h"

#include <regex>

namespace server_test {
namespace {

// The value of client_password that asks for a new password. An empty value makes the upload a
// silent one, and another text is refused with 400.
constexpr const char* kIssue = "DataBackUpTypeInheritanceCodeIssuance";

// The size counts characters, not decoded bytes, and the two padding signs come on top, so 1000
// gives a text of 1002. Different seeds give different texts, which lets a test tell a newer
// upload from an older one.
std::string Base64Blob(size_t bytes, char seed) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve(bytes);
    for (size_t i = 0; i < bytes; ++i) {
        // The step of 7 shares no factor with 64, so the text runs through the whole alphabet
        // before it repeats, including the plus and slash that form encoding has to escape. Seed
        // 'a' is 97, and 97 % 64 = 33 starts the text at 'h'.
        text.push_back(alphabet[(i * 7 + static_cast<size_t>(seed)) % 64]);
    }
    return text + "==";
}

class TransferTest : public ServerFixture {
protected:
    // The type travels in the field client_password, while a password issued earlier travels in
    // issued_client_password. The answer reuses the name client_password for the newly issued
    // password.
    json Upload(const std::string& key, const std::string& type, const std::string& issued,
                const std::string& data) {
        httplib::Params form = {{"client_password", type}, {"user_key", key}};
        // The field is left out altogether when there is no earlier password, so the server sees a
        // missing field here and not an empty one.
        if (!issued.empty()) {
            form.emplace("issued_client_password", issued);
        }
        form.emplace("savedata", data);
        return Post("/zund/EndPoint/inheritanceUserDataSave?unique_id=test&platform_id=2&version_no=1.0",
                    form);
    }
    json Receive(const std::string& key, const std::string& password) {
        return Post("/zund/EndPoint/inheritance", {{"user_key", key}, {"client_password", password}});
    }
    json Complete(const std::string& key, const std::string& password) {
        return Post("/zund/EndPoint/inheritanceComplete", {{"user_key", key},
                                                           {"client_password", password},
                                                           {"device_name", "new"},
                                                           {"device_os", "linux"}});
    }
    json Check(const std::string& key, const std::string& password) {
        return Post("/zund/EndPoint/inheritanceCheckComplete",
                    {{"user_key", key}, {"client_password", password}});
    }
};

// Follows one key from issue to completion and then to a second issue. The steps build on each
// other: the points are granted first so that receive and complete can report them, and the late
// checks need the completed transfer.
TEST_F(TransferTest, WholeLifeCycle) {
    std::string oldKey = NewUser();
    std::string newKey = NewUser();
    Post("/zund/Point/add_point",
         {{"user_key", oldKey},
          {"params",
           json{{"Free",
                 {{"point_key", "diamond"}, {"count", 9}, {"give_date_key", "g1"}, {"give_reason", 0}}}}
               .dump()}});

    EXPECT_EQ(Post("/zund/EndPoint/inheritanceDataSaveInPreparationSwitch",
                   {{"user_key", oldKey}, {"in_preparation", "1"}})["status"],
              211);
    json issued = Upload(oldKey, kIssue, "", Base64Blob(1000, 'a'));
    // Stops the test here on failure, since the password read next comes from this answer and the
    // later steps depend on it.
    ASSERT_EQ(issued["status"], 200);
    std::string password = issued["client_password"];
    EXPECT_TRUE(std::regex_match(password, std::regex("[a-z0-9]{16}")));
    EXPECT_EQ(issued["inheritance_created"], "2024-06-01 12:00:00");
    // 213 is the answer while the transfer is still open. The same call gives 202 once the new
    // phone has completed it.
    EXPECT_EQ(Check(oldKey, password)["status"], 213);

    // A silent re-upload keeps the password and the issue time.
    AdvanceSeconds(3600);
    json silent = Upload(oldKey, "", password, Base64Blob(1200, 'b'));
    ASSERT_EQ(silent["status"], 200);
    // An empty password in the answer means that the old one still holds, as the receive call
    // below proves. The clock stands at 13:00:00 by now, yet the issue time stays at 12:00:00.
    EXPECT_EQ(silent["client_password"], "");
    EXPECT_EQ(silent["inheritance_created"], "2024-06-01 12:00:00");

    // The new phone receives the latest data and the old phone's key.
    json received = Receive(oldKey, password);
    ASSERT_EQ(received["status"], 201);
    EXPECT_EQ(received["user_key"], oldKey);
    EXPECT_EQ(received["jsondata"], Base64Blob(1200, 'b'));
    EXPECT_EQ(received["point"]["diamond"]["free"], 9);
    EXPECT_TRUE(received.contains("is_paid_user"));
    EXPECT_EQ(received["game_id"], 42);
    EXPECT_NE(received["user_key"], newKey);

    json completed = Complete(oldKey, password);
    ASSERT_EQ(completed["status"], 202);
    EXPECT_EQ(completed["Game"]["state"], 200);
    EXPECT_EQ(completed["point"]["diamond"]["free"], 9);

    // The old phone learns it at its next check or upload, and wipes itself.
    EXPECT_EQ(Check(oldKey, password)["status"], 202);
    // Both kinds of upload answer 202 when they carry the used password, so the old phone cannot
    // overwrite the save or obtain a new password after the move.
    EXPECT_EQ(Upload(oldKey, "", password, Base64Blob(10, 'c'))["status"], 202);
    EXPECT_EQ(Upload(oldKey, kIssue, password, Base64Blob(10, 'c'))["status"], 202);
    // The used password opens nothing any more.
    EXPECT_EQ(Receive(oldKey, password)["status"], 401);

    // The new phone (now holding the key) may issue again; the old password stays "completed".
    json again = Upload(oldKey, kIssue, "", Base64Blob(10, 'd'));
    // This upload differs from the refused one above only in its data and in carrying no earlier
    // password, which is what lets the issue go through for the same key.
    ASSERT_EQ(again["status"], 200);
    EXPECT_NE(again["client_password"], password);
    EXPECT_EQ(Check(oldKey, password)["status"], 202);
    EXPECT_EQ(Check(oldKey, again["client_password"].get<std::string>())["status"], 213);
}

// Issuing again while a password is open makes a new one with a new issue time, 12:00:00 plus 60
// seconds, and the first password stops working at once.
TEST_F(TransferTest, ANewIssueReplacesTheOldPassword) {
    std::string key = NewUser();
    std::string first = Upload(key, kIssue, "", "AAAA")["client_password"];
    AdvanceSeconds(60);
    json second = Upload(key, kIssue, first, "BBBB");
    ASSERT_EQ(second["status"], 200);
    EXPECT_EQ(second["inheritance_created"], "2024-06-01 12:01:00");
    EXPECT_EQ(Receive(key, first)["status"], 401);
    EXPECT_EQ(Receive(key, second["client_password"].get<std::string>())["jsondata"], "BBBB");
}

// Each refused upload must also leave the stored state alone. The upload with a wrong password
// sends BBBB, and the receive after it still returns AAAA.
TEST_F(TransferTest, UploadsThatCannotBeStoredAreRefused) {
    std::string key = NewUser();
    EXPECT_EQ(Upload(key, "", "", "AAAA")["status"], 400);              // silent, nothing issued
    EXPECT_EQ(Upload(key, "SomethingElse", "", "AAAA")["status"], 400); // unknown backup type
    EXPECT_EQ(Upload(key, kIssue, "", "")["status"], 400);              // no data
    EXPECT_EQ(Upload(key, kIssue, "", "not base64 <>")["status"], 400);
    std::string password = Upload(key, kIssue, "", "AAAA")["client_password"];
    EXPECT_EQ(Upload(key, "", "wrongpassword000", "BBBB")["status"], 400);
    EXPECT_EQ(Receive(key, password)["jsondata"], "AAAA");
    EXPECT_EQ(Upload("nosuchuser", kIssue, "", "AAAA")["status"], 501);
}

// The text is 4 * 1024 * 1024 + 2 = 4194306 characters long, so a body size limit or a lossy form
// encoding on the way would show up here.
TEST_F(TransferTest, SaveUploadsOfSeveralMegabytesRoundTrip) {
    std::string key = NewUser();
    std::string blob = Base64Blob(4 * 1024 * 1024, 'z');
    json issued = Upload(key, kIssue, "", blob);
    ASSERT_EQ(issued["status"], 200);
    json received = Receive(key, issued["client_password"].get<std::string>());
    ASSERT_EQ(received["status"], 201);
    EXPECT_EQ(received["jsondata"].get<std::string>(), blob);
}

TEST_F(TransferTest, PasswordExpiresAfterTheTransferPeriod) {
    std::string key = NewUser();
    std::string password = Upload(key, kIssue, "", "AAAA")["client_password"];
    // The limit is inclusive: exactly 30 days after the issue the password still works, and one
    // second later it is refused.
    AdvanceDays(30);
    EXPECT_EQ(Receive(key, password)["status"], 201);
    AdvanceSeconds(1);
    EXPECT_EQ(Receive(key, password)["status"], 401);
}

// Five wrong tries lock the key for receive and complete alike. The locked answer is the same 401
// as for a wrong password, so the status alone does not tell the two apart. An unknown key gets
// 501 instead.
TEST_F(TransferTest, TooManyWrongPasswordsLockTheUserKeyForAWhile) {
    std::string key = NewUser();
    std::string password = Upload(key, kIssue, "", "AAAA")["client_password"];
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Receive(key, "wrong" + std::to_string(i))["status"], 401);
    }
    // Even the right password is refused while locked.
    EXPECT_EQ(Receive(key, password)["status"], 401);
    EXPECT_EQ(Complete(key, password)["status"], 401);
    // The lock has to be over after 901 seconds, without any new upload or issue in between.
    AdvanceSeconds(901);
    EXPECT_EQ(Receive(key, password)["status"], 201);
    EXPECT_EQ(Receive("nosuchuser", password)["status"], 501);
}

TEST_F(TransferTest, PasswordIsStoredOnlyAsASaltedHash) {
    std::string key = NewUser();
    std::string password = Upload(key, kIssue, "", "AAAA")["client_password"];
    // The read lock stays held to the end of the test because the statement reads the database
    // directly, next to the running server. One upload was made, so the first row is the one
    // wanted.
    auto lock = server_->Db().ReadLock();
    auto st = server_->Db().Prepare("SELECT password_hash FROM transfers");
    ASSERT_TRUE(st.Step());
    std::string stored = st.Text(0);
    EXPECT_EQ(stored.find(password), std::string::npos);
    // A result of 0 from rfind with start position 0 means that the text begins with this prefix.
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_TRUE(server::PasswordHash::Verify(password, stored));
    EXPECT_FALSE(server::PasswordHash::Verify(password + "x", stored));
    EXPECT_NE(server::PasswordHash::Make(password), server::PasswordHash::Make(password)); // salted
    // A stored value in no known form has to give false, not an exception.
    EXPECT_FALSE(server::PasswordHash::Verify(password, "garbage"));
}

TEST_F(TransferTest, LogHoldsNoKeysPasswordsOrSaveData) {
    engine::Log::SetCapture(true);
    // Capturing starts before the user is made, so that log lines about the new key are searched
    // too. Clearing drops what earlier tests may have left.
    engine::Log::ClearCapture();
    std::string key = NewUser();
    std::string data = Base64Blob(64, 'q');
    std::string password = Upload(key, kIssue, "", data)["client_password"];
    Receive(key, "wrongpassword1");
    Receive(key, password);
    Complete(key, password);
    Check(key, password);
    std::string log = engine::Log::Captured();
    engine::Log::SetCapture(false);
    // Proves that the requests were logged at all. With an empty log the searches below would pass
    // without testing anything.
    EXPECT_NE(log.find("/zund/EndPoint/inheritance"), std::string::npos);
    for (const std::string& secret : {key, password, data, std::string("wrongpassword1")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}

// Both allowed values answer 211, a value outside them 400, and an unknown key 501 even though its
// value is valid.
TEST_F(TransferTest, InPreparationSwitchNeedsZeroOrOne) {
    std::string key = NewUser();
    EXPECT_EQ(Post("/zund/EndPoint/inheritanceDataSaveInPreparationSwitch",
                   {{"user_key", key}, {"in_preparation", "0"}})["status"],
              211);
    EXPECT_EQ(Post("/zund/EndPoint/inheritanceDataSaveInPreparationSwitch",
                   {{"user_key", key}, {"in_preparation", "2"}})["status"],
              400);
    EXPECT_EQ(Post("/zund/EndPoint/inheritanceDataSaveInPreparationSwitch",
                   {{"user_key", "nobody"}, {"in_preparation", "1"}})["status"],
              501);
}

} // namespace
} // namespace server_test
