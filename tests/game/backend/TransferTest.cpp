/*
 * Follows a save from one device to another. An upload issues a password, the second device
 * receives the archive with user id and password and then confirms, and the first device wipes
 * itself once its next check or upload learns that the password was used. UseDevice switches
 * between the two devices within one process while the backend stays the same. Failure cases
 * replace the backend by UseStub, with replies built from Wire and ReceiveReply, and
 * ExpectFlagsCleared then proves that saving works again.
 */
#include "BackendFixture.h"
#include "tests/support/CraftedZip.h"

#include "game/backend/ZundErrorDialogCreator.h"
#include "game/backend/transfer/ZundInheritance.h"
#include "game/framework/AESCryption.h"
#include "game/framework/Base64.h"
#include "game/framework/GZipCompressor.h"
#include "game/framework/SaveFileFormat.h"
#include "game/framework/seams/GameEvents.h"

namespace game::test {
namespace {

using SaveFile = SaveKey::SaveFileName;

// Two devices, each with its own data folder, against one backend.
class TransferTest : public BackendTest {
protected:
    void SetUp() override {
        // The base comes first, because UseDevice needs root_ and the client.
        BackendTest::SetUp();
        UseDevice("a");
    }
    // As a start of the game on the named device.
    void UseDevice(const std::string& name) {
        const std::string dir = root_ + "/" + name;
        std::filesystem::create_directories(dir);
        // Save files follow the data folder, typed ids and passwords the preferences file. Both
        // must switch together, or one device would work with the other's values.
        engine::AppPaths::SetDataDir(dir);
        ResetClient();
        engine::Preferences::Instance().SetPath(dir + "/preferences.json");
        ZundInheritance::Register();
    }
    // The stub gives the same reply to whatever is asked, so load the user before calling it.
    void UseStub(int status, const std::string& body) {
        http_ = std::make_unique<engine::HttpClient>();
        client_->SetHttpClient(http_.get());
        stub_ = std::make_unique<StubServer>(status, body);
        UseBackend("http://127.0.0.1:" + std::to_string(stub_->Port()));
        client_->SetConnectUrlServer(ZundManager::ZundConnectServer::LocalhostServer);
    }
    static void SetProgress(const std::string& text) {
        // Saved at once, so the text is still there after DestroyInstance.
        SaveManager::Instance().SetString(SaveFile::player, "progress", text).Save();
    }
    static std::string Progress() {
        // A wiped save reads as "", the default.
        return SaveManager::Instance().GetString(SaveFile::player, "progress", "");
    }
    // Issues a transfer password on this device; returns it.
    std::string Issue() {
        // The backup type is what makes this upload issue a password. Callers that go on to use
        // the result should check that it isn't empty.
        ZundInheritance::SendSaveData(nullptr, false,
                                      ZundManager::DATA_BACK_UP_TYPE_INHERITANCE_CODE_ISSUANCE);
        EXPECT_TRUE(PumpIdle());
        return ZundInheritance::IssuedPassword();
    }
    // True means that the callback ran, not that a save was installed: a rejected archive returns
    // true as well. Look for "ReceiveInheritanceData" to tell the two apart.
    bool Receive(const std::string& id, const std::string& password) {
        bool done = false;
        ZundInheritance::SendReceiveRequest([&] { done = true; }, false, id, password);
        EXPECT_TRUE(PumpIdle());
        return done;
    }
    void ExpectFlagsCleared() {
        EXPECT_FALSE(client_->_isInheritanceReceiving);
        EXPECT_FALSE(SaveManager::Instance()._isServerBackUping);
        // Goes beyond the flags and makes a real write, which must be accepted. It leaves the key
        // "afterwards" in the player's save.
        EXPECT_TRUE(SaveManager::Instance().SetInt(SaveFile::player, "afterwards", 1).Save());
    }
    static std::string FileName(SaveFile file) { return SaveManager::Instance().GetJsonFileName(file); }
    // Produces a whole save file in the store's own format, so a crafted archive can hold entries
    // that pass as real.
    static std::string SaveText(const std::string& key, const std::string& value) {
        SaveDictionary map;
        map.Set(key, value);
        return SaveFileFormat::Serialize(map);
    }
    static std::string Wire(const std::string& zip) {
        // The zip is compressed with gzip first and then encoded as Base64; the receiver has to
        // undo the two in reverse order.
        return Base64::Encode(GZipCompressor::Compress(std::string_view(zip)));
    }
    // Holds the members of an accepted receive reply; tests vary just the user key and the
    // archive.
    static std::string ReceiveReply(const std::string& userKey, const std::string& jsondata) {
        return json{{"status", 201},           {"user_key", userKey},   {"jsondata", jsondata},
                    {"point", json::object()}, {"is_paid_user", false}, {"game_id", 1}}
            .dump();
    }
};

TEST_F(TransferTest, DataMovesToTheNewDeviceAndTheOldOneIsWipedAtItsNextCheck) {
    const std::string oldKey = LoadedUser();
    // Text outside ASCII also shows that archive and encoding carry the bytes unchanged.
    SetProgress("A的進度");
    const std::string password = Issue();
    ASSERT_FALSE(password.empty());
    EXPECT_EQ(CountPosts("AddInheritance"), 1);
    EXPECT_FALSE(SaveManager::Instance()._isServerBackUping);

    UseDevice("b");
    const std::string newKey = LoadedUser();
    SetProgress("B的進度");
    int replaced = 0;
    GameEvents::SaveDataReplaced().Subscribe(GameServices::ProgramToken(), [&] { ++replaced; });
    // Installing replaces the user as well as the files: afterwards device b plays under a's key,
    // and its own progress is gone.
    ASSERT_TRUE(Receive(oldKey, password));
    // Whoever keeps values read from the old files is told to read them again.
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(CountPosts("ReceiveInheritanceData"), 1);
    EXPECT_EQ(Progress(), "A的進度");
    EXPECT_EQ(client_->GetUserKey(), oldKey);
    EXPECT_FALSE(ZundInheritance::IsIssuedInheritancePassword());
    ExpectFlagsCleared();
    // The typed values are kept only enciphered.
    const std::string prefsText = engine::FileBytes::Read(root_ + "/b/preferences.json").value_or("");
    EXPECT_EQ(prefsText.find(oldKey), std::string::npos);
    EXPECT_EQ(prefsText.find(password), std::string::npos);

    // Receiving is not the end of the move: the old device stays live until this confirmation gets
    // through. The optional tells "not called" from "called with false".
    std::optional<bool> completed;
    ZundInheritance::SendCompleteRequest([&](bool ok) { completed = ok; }, false,
                                         ZundInheritance::ReceivedUserId(),
                                         ZundInheritance::ReceivedPassword());
    ASSERT_TRUE(PumpIdle());
    ASSERT_TRUE(completed.has_value());
    EXPECT_TRUE(*completed);
    // Once confirmed, the typed values have served their purpose and are erased.
    EXPECT_EQ(ZundInheritance::ReceivedUserId(), "");
    EXPECT_EQ(ZundInheritance::ReceivedPassword(), "");

    UseDevice("a");
    bool continued = false;
    ZundInheritance::CheckInheritancedRequest([&] { continued = true; }, false, true, true);
    ASSERT_TRUE(PumpIdle());
    EXPECT_TRUE(continued);
    EXPECT_EQ(client_->GetUserKey(), "");
    EXPECT_EQ(Progress(), "");
    // The mark lies in the same player save that was just emptied, so it has to be written after
    // the wipe.
    EXPECT_EQ(SaveManager::Instance().GetInt(SaveFile::player,
                                             ZundManager::INHERITANCE_COMPLETED_AND_DATA_RESET, 0),
              1);
    (void)newKey;
}

TEST_F(TransferTest, ACheckWithoutAPasswordSendsNothingAndContinuesAtOnce) {
    LoadedUser();
    bool continued = false;
    ZundInheritance::CheckInheritancedRequest([&] { continued = true; }, false, true, true);
    // There is no pumping before this check: without an issued password the callback runs inside
    // the call.
    EXPECT_TRUE(continued);
    EXPECT_FALSE(client_->IsConnecting());
}

struct CraftedCase {
    const char* name;
    // Entries of the archive; "{player}" and "{dammy}" stand for the save files' names.
    std::vector<std::pair<std::string, std::string>> entries;
    // When true, the entries are ignored and a text that isn't Base64 is sent.
    bool corruptWire;
};

TEST_F(TransferTest, AReceivedArchiveThatFailsItsCheckLeavesTheCurrentSaveWhole) {
    const std::string ownKey = LoadedUser();
    SetProgress("B的進度");
    const std::string player = FileName(SaveFile::player);
    const std::string dammy = FileName(SaveFile::_dammy);
    // A readable save with foreign progress. Had one file of a bad archive been installed,
    // Progress would return this text.
    const std::string good = SaveText("progress", "別人的");
    // An archive has to hold both save files, readable, and nothing else; the first four cases
    // break one of these rules.
    const CraftedCase cases[] = {
        {"entry outside the folder", {{player, good}, {dammy, good}, {"../x", "evil"}}, false},
        {"missing file", {{player, good}}, false},
        {"corrupt entry", {{player, "\x01\x02 not a save"}, {dammy, good}}, false},
        {"unknown name", {{player, good}, {dammy, good}, {"x.json", good}}, false},
        {"not base64 of gzip", {{player, good}, {dammy, good}}, true},
    };
    for (const CraftedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<test_support::CraftedZip::Entry> entries;
        for (const auto& [name, data] : c.entries) {
            entries.push_back({name, data, data.size()});
        }
        const std::string wire =
            c.corruptWire ? std::string("!!not base64!!") : Wire(test_support::CraftedZip::Build(entries));
        // The key differs from the device's own, or the reply would be turned down as the same
        // user before its archive mattered.
        UseStub(200, ReceiveReply("someoneelse", wire));
        posts_.clear();
        EXPECT_TRUE(Receive("someoneelse", "pw"));
        EXPECT_EQ(CountPosts("ReceiveInheritanceData"), 0);
        EXPECT_EQ(Progress(), "B的進度");
        EXPECT_EQ(client_->GetUserKey(), ownKey);
        // "../x" could land beside the device folder or beside the save folder, depending on where
        // it is resolved, so both places are checked.
        EXPECT_FALSE(std::filesystem::exists(root_ + "/x"));
        EXPECT_FALSE(std::filesystem::exists(SaveManager::Instance().Folder() + "../x"));
        ExpectFlagsCleared();
        // After a restart the same save is there.
        SaveManager::DestroyInstance();
        EXPECT_EQ(Progress(), "B的進度");
    }
}

TEST_F(TransferTest, EveryReceiveOutcomeClearsTheReceivingAndTheBackupFlags) {
    const std::string ownKey = LoadedUser();
    SetProgress("B");
    const std::string player = FileName(SaveFile::player);
    const std::string dammy = FileName(SaveFile::_dammy);
    // A valid archive, used for two outcomes: with the device's own key it is refused, with
    // "olduser" it is installed.
    const std::string archive = Wire(test_support::CraftedZip::Build(
        {{player, SaveText("progress", "A"), SaveText("progress", "A").size()},
         {dammy, SaveText("k", "v"), SaveText("k", "v").size()}}));
    struct Outcome {
        const char* name;
        int http;
        std::string body;
        const char* notice;
    };
    // The installed case must stay last, since it replaces the user key and progress that the
    // others start from.
    const Outcome outcomes[] = {
        {"same user", 200, ReceiveReply(ownKey, archive), "ReceiveErrorSameUser"},
        {"wrong password", 200, R"({"status": 401})", "ErrorCodeMissing"},
        {"unknown user", 200, R"({"status": 501})", "ErrorUserMissing"},
        {"no status", 200, R"({"x": 1})", nullptr},
        {"network failure", 500, "", "ErrorConnect"},
        {"installed", 200, ReceiveReply("olduser", archive), "ReceiveInheritanceData"},
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.name);
        UseStub(o.http, o.body);
        posts_.clear();
        Receive("olduser", "pw");
        // The reply without a status has no notice listed, so just its flags and clock are
        // checked.
        if (o.notice) {
            EXPECT_EQ(CountPosts(o.notice), 1);
        }
        ExpectFlagsCleared();
        // The clock runs again.
        const std::string before = Clock();
        // Clock() counts in whole seconds, so a step of 2.1 s must change its text if time is
        // running.
        StepSeconds(2.1);
        EXPECT_NE(Clock(), before);
    }
    // The last outcome alone installs, which turns "B" into "A".
    EXPECT_EQ(Progress(), "A");
}

TEST_F(TransferTest, AnUnconfirmedCompletionIsTriedAgainThenReportedAndKeepsTheTypedValues) {
    LoadedUser();
    // The typed values as a receive leaves them.
    engine::Preferences::Instance().SetString(ZundInheritance::kReceiveUserKey,
                                              AESCryption::Encrypt("olduser", kAesIV, kAesKey));
    // This 500 is the status inside an HTTP 200 reply: the backend answers but does not confirm.
    UseStub(200, R"({"status": 500})");
    posts_.clear();
    std::optional<bool> completed;
    ZundInheritance::SendCompleteRequest([&](bool ok) { completed = ok; }, false, "olduser", "pw");
    // Waits for the final callback instead of idleness, because several attempts lie before it.
    ASSERT_TRUE(PumpUntil([&] { return completed.has_value(); }));
    EXPECT_FALSE(*completed);
    // One start notice is posted per attempt, so their number is the number of tries.
    EXPECT_EQ(CountPosts("ZundConnectingStart"), ZundInheritance::kCompleteAttempts);
    EXPECT_EQ(presenter_->CountDialogs(ZundErrorDialogCreator::kZundError), 0);
    // The id must outlast the failure, because a later resend needs it.
    EXPECT_EQ(ZundInheritance::ReceivedUserId(), "olduser");
}

TEST_F(TransferTest, ACompletionUnconfirmedWhenTheGameEndedIsSentAtTheNextStart) {
    const std::string oldKey = LoadedUser();
    SetProgress("A的進度");
    const std::string password = Issue();

    UseDevice("b");
    LoadedUser();
    // A receive cut off before its install leaves nothing to confirm.
    engine::Preferences::Instance().SetString(ZundInheritance::kReceiveUserKey,
                                              AESCryption::Encrypt(oldKey, kAesIV, kAesKey));
    // A typed id alone is not enough: there has to be an installed save before a completion can be
    // owed. The resend then returns false and sends nothing.
    EXPECT_FALSE(ZundInheritance::HasUnconfirmedCompletion());
    EXPECT_FALSE(ZundInheritance::ResendUnconfirmedCompletion(nullptr));

    ASSERT_TRUE(Receive(oldKey, password));
    // The drop keeps the confirmation from the backend, so b already has the save while the
    // password still counts as unused.
    WriteFaults(json::array({{{"path", "/zund/EndPoint/inheritanceComplete"}, {"mode", "drop"}}}));
    std::optional<bool> completed;
    ZundInheritance::SendCompleteRequest([&](bool ok) { completed = ok; }, false,
                                         ZundInheritance::ReceivedUserId(),
                                         ZundInheritance::ReceivedPassword());
    ASSERT_TRUE(PumpUntil([&] { return completed.has_value(); }));
    EXPECT_FALSE(*completed);

    // The player quits; the old device is still live.
    UseDevice("a");
    ZundInheritance::CheckInheritancedRequest(nullptr, false, true, true);
    ASSERT_TRUE(PumpIdle());
    // The backend knows of no completion yet, so the check leaves device a its key and save.
    EXPECT_EQ(client_->GetUserKey(), oldKey);

    ClearFaults();
    // Starts b afresh from its folder, so the owed completion has to be found in what was stored
    // there.
    UseDevice("b");
    ASSERT_TRUE(ZundInheritance::HasUnconfirmedCompletion());
    // Emptied first, or the wait below would end at once on the earlier false.
    completed.reset();
    EXPECT_TRUE(ZundInheritance::ResendUnconfirmedCompletion([&](bool ok) { completed = ok; }));
    ASSERT_TRUE(PumpUntil([&] { return completed.has_value(); }));
    EXPECT_TRUE(*completed);
    EXPECT_FALSE(ZundInheritance::HasUnconfirmedCompletion());
    EXPECT_EQ(ZundInheritance::ReceivedUserId(), "");
    EXPECT_EQ(Progress(), "A的進度");

    UseDevice("a");
    ZundInheritance::CheckInheritancedRequest(nullptr, false, true, true);
    ASSERT_TRUE(PumpIdle());
    // The resent confirmation has reached the backend, so the same check that spared device a
    // before now wipes it.
    EXPECT_EQ(client_->GetUserKey(), "");
}

TEST_F(TransferTest, AFailedUploadLeavesTheStoreSavingAndASecondUploadSends) {
    LoadedUser();
    // The connection fails here, while the second upload gets an answer that refuses it. The
    // notices differ, but the backup flag must come down both times.
    UseStub(500, "");
    ZundInheritance::SendSaveData(nullptr, false, ZundManager::DATA_BACK_UP_TYPE_INHERITANCE_CODE_ISSUANCE);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(CountPosts("ErrorConnect"), 1);
    EXPECT_FALSE(SaveManager::Instance()._isServerBackUping);
    UseStub(200, R"({"status": 400})");
    ZundInheritance::SendSaveData(nullptr, false, ZundManager::DATA_BACK_UP_TYPE_INHERITANCE_CODE_ISSUANCE);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(CountPosts("ErrorInheritance"), 1);
    EXPECT_FALSE(SaveManager::Instance()._isServerBackUping);
}

TEST_F(TransferTest, AnUploadWithAPasswordAlreadyUsedWipesTheDevice) {
    const std::string oldKey = LoadedUser();
    SetProgress("A");
    const std::string password = Issue();
    UseDevice("b");
    LoadedUser();
    ASSERT_TRUE(Receive(oldKey, password));
    // The password becomes used with this confirmation; without it the upload from device a would
    // be an ordinary one.
    ZundInheritance::SendCompleteRequest(nullptr, false, oldKey, password);
    ASSERT_TRUE(PumpIdle());
    UseDevice("a");
    // Device a skips its check and uploads straight away. The backend's answer that the password
    // was used leads to the same wipe as the check.
    ZundInheritance::SendSaveData(nullptr, false, ZundManager::DATA_BACK_UP_TYPE_INHERITANCE_CODE_ISSUANCE);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(CountPosts("ZundErrorIssuedClientPasswordCompleted"), 1);
    EXPECT_EQ(client_->GetUserKey(), "");
    EXPECT_EQ(Progress(), "");
}

} // namespace
} // namespace game::test
