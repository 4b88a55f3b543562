/*
 * Keeps a schedule of local notifications in memory and mirrors it to one JSON file. The
 * constructor loads the file, and changes rewrite it whole through Save. Pump moves entries whose
 * time has come from pending_ to shown_ and hands them to the presenter, so nothing appears unless
 * it is called regularly. A notification that fell due while the program was closed comes up at
 * the first Pump of the next run.
 */
#include "platform/DesktopNotifications.h"

#include "platform/NotifySendPresenter.h"

#include "engine/util/AppPaths.h"
#include "engine/util/AtomicFile.h"
#include "engine/util/DateTime.h"
#include "engine/util/JsonText.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <filesystem>

namespace platform {
namespace {

using nlohmann::ordered_json;

// Fire times are stored in UTC with the "Z" that says so.
std::string TimeText(date::sys_seconds time) {
    return date::format("%Y-%m-%dT%H:%M:%SZ", time);
}

// Accepts only the 20-character form that TimeText writes. The "T" becomes a space and the "Z" is
// dropped to match the pattern given to ParseExact; time is left unchanged on failure.
bool ParseTime(const std::string& text, date::sys_seconds& time) {
    if (text.size() != 20 || text[10] != 'T' || text[19] != 'Z') {
        return false;
    }
    std::string plain = text.substr(0, 19);
    plain[10] = ' ';
    const std::optional<engine::DateTime> parsed = engine::DateTime::ParseExact(plain, "yyyy-MM-dd HH:mm:ss");
    if (!parsed) {
        return false;
    }
    time = date::sys_seconds(std::chrono::seconds(parsed->UnixSeconds()));
    return true;
}

ordered_json ToJson(const LocalNotification& n) {
    return {{"id", n.id},
            {"channelId", n.channelId},
            {"title", n.title},
            {"text", n.text},
            {"fireTime", TimeText(n.fireTime)},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"number", n.number},
            {"color", n.color},
            {"bigText", n.bigText}};
}

// A missing key or a value of the wrong type gives the fallback, so one damaged field does not
// cost the whole entry.
template <typename T> T Field(const ordered_json& object, const char* key, T fallback) {
    auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    try {
        return found->template get<T>();
    } catch (const std::exception&) {
        return fallback;
    }
}

// Only the id and the fire time are required. On false, n may be partly filled and must be thrown
// away, as Load does.
bool FromJson(const ordered_json& json, LocalNotification& n) {
    if (!json.is_object() || !json.contains("id") || !json["id"].is_number_integer()) {
        return false;
    }
    n.id = json["id"].get<int>();
    n.channelId = Field<std::string>(json, "channelId", "");
    n.title = Field<std::string>(json, "title", "");
    n.text = Field<std::string>(json, "text", "");
    n.smallIcon = Field<std::string>(json, "smallIcon", "");
    n.largeIcon = Field<std::string>(json, "largeIcon", "");
    n.number = Field<int>(json, "number", 0);
    n.color = Field<std::string>(json, "color", "");
    n.bigText = Field<bool>(json, "bigText", false);
    // A missing fire time becomes empty text, which ParseTime refuses, so the entry is rejected.
    return ParseTime(Field<std::string>(json, "fireTime", ""), n.fireTime);
}

} // namespace

// The clock is rounded down to whole seconds because fire times carry no fractions.
DesktopNotifications::DesktopNotifications()
    : DesktopNotifications(
          engine::AppPaths::DataDir() + "/notifications.json", std::make_unique<NotifySendPresenter>(),
          [] { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); }) {}

DesktopNotifications::DesktopNotifications(std::string path, std::unique_ptr<NotificationPresenter> presenter,
                                           Clock now)
    : path_(std::move(path)), presenter_(std::move(presenter)), now_(std::move(now)) {
    // Runs in the body because Load needs path_ to be set already.
    Load();
}

void DesktopNotifications::Load() {
    std::error_code ec;
    // No file is the normal first run and gets no warning. The error_code form keeps a failed
    // lookup from throwing.
    if (!std::filesystem::exists(path_, ec)) {
        return;
    }
    auto read = engine::JsonText::ReadOrderedFile(path_);
    if (!read || !read.value.is_object()) {
        engine::Log::Warning("Notification schedule unreadable, starting empty: " + path_ +
                             (read ? std::string() : " (" + read.error + ")"));
        return;
    }
    const ordered_json& root = read.value;
    // Each section is read on its own, so a missing or malformed one leaves its defaults and the
    // others still load.
    granted_ = Field<bool>(root, "permissionGranted", false);
    if (auto channels = root.find("channels"); channels != root.end() && channels->is_array()) {
        for (const ordered_json& c : *channels) {
            if (c.is_object() && c.contains("id")) {
                channels_.push_back({Field<std::string>(c, "id", ""), Field<std::string>(c, "name", ""),
                                     Field<std::string>(c, "description", ""),
                                     Field<int>(c, "importance", 3)});
            }
        }
    }
    if (auto pending = root.find("pending"); pending != root.end() && pending->is_array()) {
        for (const ordered_json& entry : *pending) {
            LocalNotification n;
            if (FromJson(entry, n)) {
                pending_.push_back(n);
            } else {
                engine::Log::Warning("Notification schedule: skipped a bad entry in " + path_);
            }
        }
    }
    if (auto shown = root.find("shown"); shown != root.end() && shown->is_array()) {
        for (const ordered_json& id : *shown) {
            if (id.is_number_integer()) {
                shown_.insert(id.get<int>());
            }
        }
    }
}

// Writes the full state each time. A failed write is only logged: memory stays as it is, and the
// next change tries again with everything.
void DesktopNotifications::Save() const {
    ordered_json root;
    root["permissionGranted"] = granted_;
    root["channels"] = ordered_json::array();
    for (const NotificationChannel& c : channels_) {
        root["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    }
    root["pending"] = ordered_json::array();
    for (const LocalNotification& n : pending_) {
        root["pending"].push_back(ToJson(n));
    }
    // Becomes an array of ids, which Load reads back one by one.
    root["shown"] = ordered_json(shown_);
    std::string error;
    if (!engine::AtomicFile::Write(path_, engine::JsonText::Dump(root, 2), &error)) {
        engine::Log::Warning("Cannot save the notification schedule: " + error);
    }
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != channels_.end()) {
        // Registering an unchanged channel again, for example at every start, costs no file write.
        if (*same == channel) {
            return;
        }
        *same = channel;
    } else {
        channels_.push_back(channel);
    }
    Save();
}

// The id is the identity: a second schedule with the same id replaces the first in place. The time
// is not checked, so one already past is presented by the next Pump.
void DesktopNotifications::Schedule(const LocalNotification& notification) {
    auto same = std::find_if(pending_.begin(), pending_.end(),
                             [&](const LocalNotification& n) { return n.id == notification.id; });
    if (same != pending_.end()) {
        *same = notification;
    } else {
        pending_.push_back(notification);
    }
    // An id scheduled again is no longer delivered; dropping it here keeps an id from being in
    // both lists.
    shown_.erase(notification.id);
    Save();
}

NotificationStatus DesktopNotifications::Status(int id) const {
    if (std::any_of(pending_.begin(), pending_.end(),
                    [&](const LocalNotification& n) { return n.id == id; })) {
        return NotificationStatus::Scheduled;
    }
    return shown_.count(id) ? NotificationStatus::Delivered : NotificationStatus::Unknown;
}

// Edits the schedule only: the presenter is not told, so this does not withdraw a notification it
// has already been given. An unknown id changes nothing but still saves.
void DesktopNotifications::Cancel(int id) {
    std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == id; });
    shown_.erase(id);
    Save();
}

void DesktopNotifications::CancelAll() {
    pending_.clear();
    shown_.clear();
    Save();
}

void DesktopNotifications::RequestPermission(std::function<void(PermissionResult)> answer) {
    // The desktop asks no one: the player sees notifications unless his
    // desktop hides them.
    if (!granted_) {
        granted_ = true;
        Save();
    }
    // The answer runs before this method returns, so the caller must be ready for it during the
    // call.
    if (answer) {
        answer(PermissionResult::Granted);
    }
}

void DesktopNotifications::Pump() {
    // With nothing pending the clock is not even read, which keeps the usual call cheap; without a
    // clock nothing can fall due.
    if (pending_.empty() || !now_) {
        return;
    }
    const date::sys_seconds now = now_();
    std::vector<LocalNotification> due;
    // Due entries are copied out before any is presented, so pending_ is already settled when the
    // presenter runs. A time equal to now counts as due: at 10:00:00, entries for 09:59:58 and
    // 10:00:00 go and 10:00:01 stays.
    std::erase_if(pending_, [&](const LocalNotification& n) {
        if (n.fireTime > now) {
            return false;
        }
        due.push_back(n);
        return true;
    });
    if (due.empty()) {
        return;
    }
    // pending_ is in scheduling order, not time order. The stable sort shows the oldest first and
    // keeps scheduling order between equal times.
    std::stable_sort(due.begin(), due.end(), [](const LocalNotification& a, const LocalNotification& b) {
        return a.fireTime < b.fireTime;
    });
    for (const LocalNotification& n : due) {
        // The id is recorded even without a presenter, so Status reports Delivered either way.
        shown_.insert(n.id);
        if (presenter_) {
            presenter_->Present(n);
        }
    }
    // One write covers the whole batch; until it succeeds, the file still lists these entries as
    // pending.
    Save();
}

} // namespace platform
