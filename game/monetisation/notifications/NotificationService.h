#pragma once

#include "game/framework/seams/INotifications.h"

namespace game {

// The schedule of local notifications made on going to the background: the
// sale reminder (the common services work out its time), the regular
// reminders and the due replies, each under an identifier of its own.
class NotificationService : public INotifications {
public:
    void RegisterChannel() override;
    void ScheduleSaleReminder(const std::string& title, const std::string& body,
                              const engine::DateTime& at) override;
    void CancelAll() override;
    // Both under the first reminder's id, so a test replaces the one before it.
    void ScheduleTest(const std::string& title, const std::string& text, const engine::DateTime& at) override;
    void ScheduleRegularTest(const engine::DateTime& at) override;
    // At 20:00 one and five days from now, a line of an unlocked character
    // with the nickname put in; nothing while no character is unlocked.
    void SendRegular() override;
    // One per unlocked character whose reply falls due, at its due time;
    // none due sooner than shortestDelaySeconds (30 while a rewarded video is
    // on screen).
    void SendNewMessage(int shortestDelaySeconds) override;

    static constexpr int kShortestDelayDuringVideo = 30;
};

} // namespace game
