/*
 * Checks when the busy overlay appears and how long it stays after a request has finished.
 * ConnectingStart shows it, ZundConnectingFinished starts a delay chosen by request type, and
 * ConnectingDialogDestroy closes it at once. The delay runs on engine frames, so the tests step
 * frames and watch the recording presenter's busy flag.
 */
#include "BackendFixture.h"

#include "game/backend/ConnectingDialog.h"

namespace game::test {
namespace {

class ConnectingDialogTest : public BackendTest {
protected:
    ConnectingDialog& Overlay() { return client_->Connecting(); }
    // Seconds of frames until the overlay closed after the finish; -1 when it stayed 3 s.
    double CloseAfterFinish(int requestType) {
        Overlay().ConnectingStart(false);
        EXPECT_TRUE(presenter_->busy);
        Overlay().ZundConnectingFinished(requestType);
        // Looks before stepping, so an overlay closed at once gives 0.0. Frame 180 is the last
        // look, at 180 / 60 = 3 seconds.
        for (int frame = 0; frame <= 180; ++frame) {
            if (!presenter_->busy) {
                return frame / 60.0;
            }
            Frame();
        }
        // Removes the overlay that stayed, so the next case starts with none shown.
        Overlay().ConnectingDialogDestroy();
        return -1.0;
    }
};

TEST_F(ConnectingDialogTest, CloseDelayByRequestType) {
    struct Case {
        Zund::RequestType type;
        bool passwordStored;
        double seconds;
    };
    // AddBuyPoints waits 1.0 s, or 1.3 s when a client password is stored. The -1.0 row is the
    // type that does not close by itself.
    const Case cases[] = {
        {Zund::RequestType::LoadPoints, false, 0.0},
        {Zund::RequestType::AddBuyPoints, false, 1.0},
        {Zund::RequestType::AddBuyPoints, true, 1.3},
        {Zund::RequestType::SendSecretGameData, false, 1.0},
        {Zund::RequestType::UsePoints, false, 0.4},
        {Zund::RequestType::CheckInheritanceNotAutoClose, false, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::Preferences::Instance().SetString(ZundManager::CLIENT_PASSWORD_KEY,
                                                  c.passwordStored ? "x" : "");
        // Allows one and a half frames, 0.025 s, since the delay can end only on a frame.
        EXPECT_NEAR(CloseAfterFinish(static_cast<int>(c.type)), c.seconds, 1.5 / 60.0);
    }
}

TEST_F(ConnectingDialogTest, CheckWithoutAutoCloseStaysUntilTheNextRequestFinishes) {
    EXPECT_LT(CloseAfterFinish(static_cast<int>(Zund::RequestType::CheckInheritanceNotAutoClose)), 0.0);
    Overlay().ConnectingStart(false);
    Overlay().ZundConnectingFinished(static_cast<int>(Zund::RequestType::CheckInheritanceNotAutoClose));
    StepSeconds(2.0);
    EXPECT_TRUE(presenter_->busy);
    // The point use that the check let through: its start keeps the one overlay, its finish closes it.
    Overlay().ConnectingStart(false);
    Overlay().ZundConnectingFinished(static_cast<int>(Zund::RequestType::UsePoints));
    StepSeconds(0.5);
    EXPECT_FALSE(presenter_->busy);
    // One show came from the helper and one from the second start; the third start found the
    // overlay open and added none.
    EXPECT_EQ(presenter_->busyShows, 2);
}

TEST_F(ConnectingDialogTest, OnlyWhereTheUiCanvasExistsAndOneAtATime) {
    presenter_->uiCanvas = false;
    Overlay().ConnectingStart(false);
    EXPECT_EQ(presenter_->busyShows, 0);
    presenter_->uiCanvas = true;
    // The start that was refused above leaves nothing behind: once the canvas exists, the next one
    // shows the overlay and the one after it is ignored.
    Overlay().ConnectingStart(false);
    Overlay().ConnectingStart(false);
    EXPECT_EQ(presenter_->busyShows, 1);
}

TEST_F(ConnectingDialogTest, GiftReceiveAllOverlayIgnoresTheOrdinaryClose) {
    Overlay().ConnectingStart(true);
    Overlay().ZundConnectingFinished(0);
    // Two seconds outlasts the longest automatic delay tested here, 1.3 s, so the overlay is not
    // merely slow to close.
    StepSeconds(2.0);
    EXPECT_TRUE(presenter_->busy);
    Overlay().ConnectingDialogDestroy();
    EXPECT_FALSE(presenter_->busy);
}

TEST_F(ConnectingDialogTest, ClosingClearsTheSavingFlag) {
    engine::Preferences::Instance().SetInt(ConnectingDialog::kDataSaveNowKey, 1);
    Overlay().ConnectingStart(false);
    Overlay().ConnectingDialogDestroy();
    // The fallback of -1 tells a flag written as 0 from a key that is missing.
    EXPECT_EQ(engine::Preferences::Instance().GetInt(ConnectingDialog::kDataSaveNowKey, -1), 0);
}

} // namespace
} // namespace game::test
