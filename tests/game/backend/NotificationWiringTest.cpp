/*
 * Tests that the client and the notification centre are connected in both directions: the client's
 * finished posts reach an observer with their request type, and a post from elsewhere closes the
 * connecting overlay.
 */
#include "BackendFixture.h"

#include "game/framework/NotificationCenter.h"

#include "engine/core/GameObject.h"

namespace game::test {
namespace {

class FinishRecorder : public engine::Component {
public:
    std::vector<int> types;

protected:
    void Awake() override {
        RegisterMessage("ZundConnectingFinished", [this](const std::any& arg) {
            const auto& n = std::any_cast<const NotificationCenter::Notification&>(arg);
            // Records -1 for a notification without data, so a missing request type shows up as a
            // wrong value in the list.
            types.push_back(n.data ? std::any_cast<int>(n.data->at("requestType")) : -1);
        });
    }
};

class NotificationWiringTest : public BackendTest {};

TEST_F(NotificationWiringTest, BusyNotificationsReachTheBusWithTheRequestType) {
    client_->SetNotificationPoster({});
    // The reset comes before Instance() so that the client is fetched anew with its default
    // wiring. The HTTP client and the server choice then have to be set again.
    engine::Engine::Reset();
    http_ = std::make_unique<engine::HttpClient>();
    client_ = ZundManager::Instance(); // default wiring: the notification centre
    client_->SetHttpClient(http_.get());
    client_->SetConnectUrlServer(ZundManager::ZundConnectServer::LocalhostServer);
    auto* recorder = engine::GameObject::Create("recorder")->AddComponent<FinishRecorder>();
    NotificationCenter::DefaultCenter()->AddObserver(recorder, "ZundConnectingFinished");

    client_->LoadGameInfo(nullptr, false);
    ASSERT_TRUE(PumpIdle());
    // One load yields two finished posts, and both must carry the same request type.
    EXPECT_EQ(recorder->types, (std::vector<int>{14, 14}));
}

TEST_F(NotificationWiringTest, ConnectingDialogDestroyFromOthersClosesTheOverlay) {
    client_->NotificationAdd();
    client_->Connecting().ConnectingStart(false);
    ASSERT_TRUE(presenter_->busy);
    // The sender is null, so the client must react to the name alone. No frame is stepped before
    // the check, which means the overlay closes during the post.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "ConnectingDialogDestroy");
    EXPECT_FALSE(presenter_->busy);
}

} // namespace
} // namespace game::test
