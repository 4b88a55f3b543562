/*
 * Drives the presenter in three ways: through real requests that the loopback server is told to
 * fail, through the error dialog creator, and by handing it dialog views directly. Each test then
 * steps time past the animations and reads the dialog or overlay that resulted. The order matters
 * throughout: faults are written before the request is sent, requests are pumped until idle before
 * dialogs are counted, and closed objects are given time to leave the canvas.
 */
#include "ZundDialogBuilderPresenterFixture.h"

#include "game/backend/ConnectingDialog.h"
#include "game/backend/ZundErrorDialogCreator.h"
#include "game/backend/ZundSettings.h"

namespace game::test {
namespace {

const char* const kRequestError = ZundErrorDialogCreator::kRequestErrorName;

TEST_F(ZundDialogBuilderPresenterTest, ConnectionErrorShowsItsCodeAndItsButtonReturnsToTheTitle) {
    struct Case {
        const char* name;
        json fault;
        std::string code;
    };
    // A status in the reply is shown as it came, a reply without one reads as 0, and a dropped
    // connection gives -1.
    const Case cases[] = {
        {"refused", {{"path", "/zund/Point/get_point"}, {"mode", "status"}, {"status", 402}}, "402"},
        {"no status", {{"path", "/zund/Point/get_point"}, {"mode", "omit_status"}}, "0"},
        {"dropped", {{"path", "/zund/Point/get_point"}, {"mode", "drop"}}, "-1"},
    };
    NewUserKey();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round expects exactly one title return, so the count starts again.
        titleBacks = 0;
        // The explicit array keeps a single fault as a list with one entry.
        WriteFaults(json::array({c.fault}));
        client_->LoadPoint([] {}, false);
        ASSERT_TRUE(PumpIdle());
        StepSeconds(0.3); // open animation

        ASSERT_EQ(DialogsNamed(kRequestError), 1);
        CustomDialogManager* dialog = builder->FindDialog(kRequestError);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->DialogName(), Dialog::Name::ZundError);
        EXPECT_EQ(TextOf(dialog->TxtTitle()), "網路連接錯誤");
        EXPECT_EQ(TextOf(dialog->GetText(0)), "返回主畫面\n錯誤代碼：" + c.code);
        EXPECT_FALSE(Shown(dialog->GetText(1))); // the debug line
        EXPECT_FALSE(Shown(dialog->BtnClose()));

        Tap(FirstButton(*dialog));
        EXPECT_EQ(titleBacks, 1);

        builder->CloseDialog(kRequestError);
        // The dialog stops counting as open at once, but its object may still be animating, so the
        // canvas is checked only after the wait. The next case needs it gone, since a request
        // error does not open over another.
        EXPECT_FALSE(builder->IsDialogOpen(kRequestError)); // closing counts as closed
        StepSeconds(0.3);
        EXPECT_EQ(dialogCanvas->ChildCount(), 0u);
    }
}

TEST_F(ZundDialogBuilderPresenterTest, ConnectionErrorsOpenOneDialogAtATime) {
    NewUserKey();
    WriteFaults({{{"path", "/zund/Point/get_point"}, {"mode", "status"}, {"status", 500}}});
    // Two requests in flight fail together.
    client_->LoadPoint([] {}, false);
    client_->LoadPoint([] {}, false);
    ASSERT_TRUE(PumpIdle());
    // A third failure, with a different code, arrives after the first two; the text must keep 500
    // rather than change to -1.
    client_->FailedCallback(-1);
    StepSeconds(0.3);
    EXPECT_EQ(DialogsNamed(kRequestError), 1);
    EXPECT_EQ(TextOf(builder->FindDialog(kRequestError)->GetText(0)), "返回主畫面\n錯誤代碼：500");

    // Once it has gone the next failure shows again.
    builder->CloseDialog(kRequestError);
    StepSeconds(0.3);
    client_->FailedCallback(-1);
    StepSeconds(0.3);
    ASSERT_EQ(DialogsNamed(kRequestError), 1);
    EXPECT_EQ(TextOf(builder->FindDialog(kRequestError)->GetText(0)), "返回主畫面\n錯誤代碼：-1");
}

TEST_F(ZundDialogBuilderPresenterTest, MaintenanceReplyOpensOneTitleBackDialog) {
    LoadedUser();
    StepSeconds(0.5);
    WriteFaults({{{"path", "/zund/Point/add_point"}, {"mode", "status"}, {"status", 301}}});
    int done = 0;
    client_->AddFreePointCount(
        Zund::Point{0}, 1, ZundManager::PointGiveReason::QUEST, [&] { ++done; }, 0, false);
    client_->AddFreePointCount(
        Zund::Point{0}, 2, ZundManager::PointGiveReason::QUEST, [&] { ++done; }, 0, false);
    ASSERT_TRUE(PumpIdle());
    StepSeconds(0.3);
    // Both completion callbacks run although the replies reported maintenance, so callers are not
    // left waiting.
    EXPECT_EQ(done, 2);

    ASSERT_EQ(DialogsNamed("MaintenanceTitleBack"), 1);
    CustomDialogManager* dialog = builder->FindDialog("MaintenanceTitleBack");
    EXPECT_EQ(dialog->DialogName(), Dialog::Name::MaintenanceTitleBack);
    std::string remarks;
    {
        // The server's data is guarded by this mutex, so the remarks are copied under it; the
        // block ends the lock before the dialog is used.
        std::lock_guard lock(server_->Db().Mutex());
        remarks = server_->Service().Game().MaintenanceCommonRemarks();
    }
    // An empty remark would let the next comparison pass against an empty dialog text.
    ASSERT_FALSE(remarks.empty());
    EXPECT_EQ(TextOf(dialog->GetText(0)), remarks);
    EXPECT_FALSE(Shown(dialog->BtnClose())); // the one way out is the title
    Tap(dialog->GetButton("CenterInDialog"));
    EXPECT_EQ(titleBacks, 1);
}

// The backend error dialog by game state, with a game record whose maintenance has ended.
TEST_F(ZundDialogBuilderPresenterTest, MaintenanceAndServiceEndErrorDialogs) {
    const json game = {{"state", 300},
                       {"maintenance_remarks", "維修延長至下午三點"},
                       {"maintenance_datetime", "2000-01-01 00:00:00"}};
    ZundErrorDialogCreator::Context context = client_->ErrorDialogContext();
    // The context keeps a pointer to the record, so the record has to outlive each use of the
    // context.
    context.game = &game;

    ASSERT_TRUE(ZundErrorDialogCreator::CreateDialog(300, context));
    EXPECT_FALSE(ZundErrorDialogCreator::CreateDialog(300, context)); // one per state
    StepSeconds(0.3);
    // The state is part of the object name, so the dialogs for 300 and 400 are told apart.
    const std::string name = std::string(ZundErrorDialogCreator::kObjectName) + "300";
    ASSERT_EQ(DialogsNamed(name), 1);
    CustomDialogManager* dialog = builder->FindDialog(name);
    EXPECT_EQ(TextOf(dialog->TxtTitle()), "確認");
    EXPECT_EQ(TextOf(dialog->GetText(0)), "維修延長至下午三點");
    BaseButton* yes = FirstButton(*dialog);
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(TextOf(yes->GetGameObject()->Find("Wrapper/Text")->GetComponent<engine::Text>()),
              "官方Twitter");
    Tap(yes);
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{ZundSettings::OfficialSnsUrl()});
    // The link button opens the page and leaves the player on the dialog; only the close button
    // leads to the title.
    EXPECT_EQ(titleBacks, 0);

    StepSeconds(0.2); // past the tap span
    Tap(dialog->BtnClose());
    // The end time in the record, the year 2000, has long passed, so closing returns to the title.
    EXPECT_EQ(titleBacks, 1); // the maintenance is over
    StepSeconds(0.3);
    EXPECT_EQ(DialogsNamed(name), 0);

    // Service end: no button leads anywhere.
    ASSERT_TRUE(ZundErrorDialogCreator::CreateDialog(400, context));
    StepSeconds(0.3);
    CustomDialogManager* ended =
        builder->FindDialog(std::string(ZundErrorDialogCreator::kObjectName) + "400");
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(TextOf(ended->TxtTitle()), "服務終止");
    EXPECT_EQ(TextOf(ended->GetText(0)), "本應用程式的服務已經終止");
    // This holds both for a hidden button and for a dialog that has none.
    EXPECT_FALSE(Shown(FirstButton(*ended)));
    EXPECT_FALSE(Shown(ended->BtnClose()));
}

TEST_F(ZundDialogBuilderPresenterTest, ResendAndForceUpdateDialogsUseTheirDefinitions) {
    ZundDialogView resend;
    resend.dialogNo = ZundManager::kReRequestCompleteDialog;
    resend.objectName = "ZundReRequestComplete";
    // These fill the placeholders of the dialog's message, which is checked below by looking for
    // each value.
    resend.messageArgs = {"鑽石", "1,200", "1,500"};
    builder->OpenDialog(resend);

    int closed = 0;
    int store = 0;
    ZundDialogView update;
    update.dialogNo = ZundManager::kForceUpdateDialog;
    update.objectName = "ForceUpdate";
    // The dialog is closed from within the handler of its own button, so the presenter has to cope
    // with that while the tap is still running.
    update.onLeft = [&] {
        ++closed;
        builder->CloseDialog("ForceUpdate");
    };
    update.onRight = [&] { ++store; };
    builder->OpenDialog(update);
    StepSeconds(0.3);

    CustomDialogManager* done = builder->FindDialog("ZundReRequestComplete");
    ASSERT_NE(done, nullptr);
    const std::string text = TextOf(done->GetText(0));
    EXPECT_NE(text.find("鑽石"), std::string::npos) << text;
    EXPECT_NE(text.find("1,200"), std::string::npos) << text;
    EXPECT_NE(text.find("1,500"), std::string::npos) << text;
    // A brace left in the text would mean a placeholder that was not filled.
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    EXPECT_TRUE(Shown(done->BtnClose())); // it binds no button of its own

    CustomDialogManager* order = builder->FindDialog("ForceUpdate");
    ASSERT_NE(order, nullptr);
    // Right goes first because the left handler closes the dialog, and Tap needs a button that is
    // still active.
    Tap(order->GetButton("RightInDialog"));
    Tap(order->GetButton("LeftInDialog"));
    EXPECT_EQ(store, 1);
    EXPECT_EQ(closed, 1);
    StepSeconds(0.3);
    EXPECT_FALSE(builder->IsDialogOpen("ForceUpdate"));
    EXPECT_EQ(DialogsNamed("ForceUpdate"), 0);
}

TEST_F(ZundDialogBuilderPresenterTest, NothingOpensWithoutACanvasOrADefinition) {
    ZundDialogView reserved;
    reserved.dialogNo = 25; // a number no dialog uses
    reserved.objectName = "Reserved";
    // The canvases still exist here, so it is the unknown number alone that keeps the dialog from
    // opening.
    builder->OpenDialog(reserved);
    EXPECT_EQ(dialogCanvas->ChildCount(), 0u);

    // Removed at once rather than at a later step, so the canvas lookups below already miss them.
    engine::DestroyImmediate(dialogCanvas);
    engine::DestroyImmediate(uiCanvas);
    EXPECT_FALSE(builder->HasCanvas("DialogCanvas"));
    EXPECT_FALSE(builder->HasCanvas("UICanvas"));
    EXPECT_FALSE(ZundErrorDialogCreator::CreateRequestErrorDialog(-1, client_->ErrorDialogContext()));
    ZundDialogView view;
    view.dialogNo = ZundErrorDialogCreator::kZundError;
    view.objectName = "Orphan";
    builder->OpenDialog(view); // logged, not made
    builder->ShowBusyOverlay(false);
    EXPECT_EQ(builder->BusyOverlay(), nullptr);
    // Searches by name beyond the canvases, which would also catch a dialog object created without
    // a parent.
    EXPECT_EQ(engine::GameObject::FindByName("Orphan"), nullptr);
}

TEST_F(ZundDialogBuilderPresenterTest, BusyOverlayTemplateBuildsWithoutProblems) {
    // Comparing with an empty list makes a failure print the problems that were found.
    EXPECT_EQ(engine::Templates::Validate(ZundDialogBuilderPresenter::kOverlayTemplate),
              std::vector<std::string>{});
}

TEST_F(ZundDialogBuilderPresenterTest, BusyOverlayShownAndHiddenWithItsDelay) {
    // Set before the overlay opens; with this flag on, the data saving line is expected to show.
    engine::Preferences::Instance().SetInt(ConnectingDialog::kDataSaveNowKey, 1);
    client_->Connecting().ConnectingStart(false);
    // A handle turns false once its object is destroyed, which lets the end of the fade be checked
    // without touching a dead pointer.
    engine::Handle<engine::GameObject> overlay(builder->BusyOverlay());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->Parent(), safeArea);
    EXPECT_TRUE(overlay->Find("TxtDataSaving")->ActiveSelf());
    auto* bg = overlay->Find("ImgBg")->GetComponent<engine::Image>();
    StepSeconds(0.5);
    EXPECT_NEAR(bg->GetColor().a, 0.66f, 0.01f);
    EXPECT_NEAR(bg->GetColor().r, 0.47f, 0.01f);

    // A point use closes it 0.4 s after its finish, then it fades for 0.25 s.
    client_->Connecting().ZundConnectingFinished(static_cast<int>(Zund::RequestType::UsePoints));
    // Counted from the finish: at 0.3 s the 0.4 s delay still holds, at 0.45 s the presenter has
    // let go of the overlay while it fades, and at 0.8 s the fade, due to end at 0.65 s, has
    // destroyed it.
    StepSeconds(0.3);
    EXPECT_NE(builder->BusyOverlay(), nullptr);
    StepSeconds(0.15);
    EXPECT_EQ(builder->BusyOverlay(), nullptr);
    EXPECT_TRUE(overlay); // still fading
    StepSeconds(0.35);
    EXPECT_FALSE(overlay);
    EXPECT_EQ(safeArea->ChildCount(), 0u);
}

TEST_F(ZundDialogBuilderPresenterTest, BusyOverlayAroundARequest) {
    NewUserKey();
    bool seen = false;
    // Starts as true, so the final check can pass only if the overlay was really looked at.
    bool savingLine = true;
    bool done = false;
    client_->LoadPoint([&] { done = true; }, false);
    // The overlay lives only around the request, so it is sampled on each check of the condition;
    // looking after the request has ended could miss it.
    ASSERT_TRUE(PumpUntil([&] {
        if (engine::GameObject* overlay = builder->BusyOverlay()) {
            seen = true;
            savingLine = overlay->Find("TxtDataSaving")->ActiveSelf();
        }
        return !client_->IsConnecting();
    }));
    EXPECT_TRUE(done);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(savingLine); // no silent backup is running
    // Leaves time for the overlay to close and fade after the request is done.
    StepSeconds(0.3);
    EXPECT_EQ(builder->BusyOverlay(), nullptr);
    EXPECT_EQ(safeArea->ChildCount(), 0u);
    EXPECT_EQ(dialogCanvas->ChildCount(), 0u);
}

} // namespace
} // namespace game::test
