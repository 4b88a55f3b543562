/*
 * Stands in for the device in tests: the setters script what the queries answer, and the actions
 * leave entries in a log that the test reads back. Queries leave no entry. The members are shared
 * without a lock, so setters, actions and reads must not overlap on different threads.
 */
#pragma once

#include "platform/DeviceCall.h"
#include "platform/PackageInfo.h"
#include "platform/Reachability.h"
#include "platform/ShareSheet.h"
#include "platform/SystemIntents.h"
#include "platform/WebView.h"

#include <set>
#include <vector>

namespace platform {

// The recording device of tests: web view, share sheet, intents, package
// information and reachability in one object with one call log. Links that
// the shared filter refuses never reach it.
class FakeDevice : public WebView,
                   public ShareSheet,
                   public SystemIntents,
                   public PackageInfo,
                   public Reachability {
public:
    void Close() override;
    bool IsOpen() const override { return webViewOpen_; }
    void Share(const std::string& text, const std::string& link, const std::string& imagePath) override;
    bool OpenMail(const std::string& address, const std::string& subject, const std::string& body) override;
    bool OpenAppSettings() override;
    // An exact, case-sensitive match; no app counts as installed until SetInstalledApp names it.
    bool IsInstalledApp(const std::string& packageName) const override {
        return installed_.count(packageName) != 0;
    }
    std::string AppId() const override { return appId_; }
    std::string Version() const override { return version_; }
    std::string DeviceModel() const override { return deviceModel_; }
    std::string OsText() const override { return osText_; }
    std::string SystemLanguage() const override { return language_; }
    bool IsInternetReachable() const override { return reachable_; }

    // Changes the answer of IsInternetReachable alone; links and pages still open or fail by
    // canOpen_.
    void SetReachable(bool reachable) { reachable_ = reachable; }
    // Whether the mail composer, the settings page and links can be opened.
    void SetCanOpen(bool canOpen) { canOpen_ = canOpen; }
    // Names gather in a set, so adding one twice changes nothing, and an added name stays for the
    // life of the object.
    void SetInstalledApp(const std::string& packageName) { installed_.insert(packageName); }
    void SetAppId(std::string id) { appId_ = std::move(id); }
    void SetVersion(std::string version) { version_ = std::move(version); }
    void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }
    void SetOsText(std::string text) { osText_ = std::move(text); }
    void SetSystemLanguage(std::string language) { language_ = std::move(language); }

    // This is the live log, not a copy: later actions append to it and may move its elements, so
    // don't keep a reference to an entry across calls.
    const std::vector<DeviceCall>& Calls() const { return calls_; }
    std::vector<DeviceCall> Calls(DeviceCall::Kind kind) const;
    // Empties the log only; the scripted answers and the web view's open state stay as they are.
    void Clear() { calls_.clear(); }

protected:
    // Protected, so code holding a FakeDevice can't call these three directly and put an entry in
    // the log past the base classes.
    bool DoOpen(const std::string& url, const ScreenMargins& margins) override;
    bool DoOpenStorePage(const std::string& url) override;
    bool DoOpenLink(const std::string& url) override;

private:
    std::vector<DeviceCall> calls_;
    std::set<std::string> installed_;
    std::string appId_ = "com.example.game";
    std::string version_ = "1.0.0";
    std::string deviceModel_ = "Test Device";
    std::string osText_ = "Test OS 1";
    std::string language_ = "Chinese";
    bool webViewOpen_ = false;
    bool reachable_ = true;
    // One switch for the web view, mail, settings, store page and links together; Share and Close
    // don't look at it.
    bool canOpen_ = true;
};

} // namespace platform
