/*
 * Each device action appends a DeviceCall to calls_ with just the details it was given, and those
 * that return a bool then answer with canOpen_. The entry goes in before the answer, so a test
 * also sees attempts that were refused. The web view calls keep webViewOpen_ in step as well,
 * which IsOpen reads.
 */
#include "platform/FakeDevice.h"

namespace platform {

bool FakeDevice::DoOpen(const std::string& url, const ScreenMargins& margins) {
    DeviceCall call;
    call.kind = DeviceCall::Kind::WebViewOpen;
    call.url = url;
    call.margins = margins;
    calls_.push_back(call);
    // The flag takes the answer itself: with canOpen_ false the call is in the log, yet IsOpen
    // reports false.
    webViewOpen_ = canOpen_;
    return canOpen_;
}

// Recorded even when no view is open, so two closes in a row leave two entries.
void FakeDevice::Close() {
    DeviceCall call;
    call.kind = DeviceCall::Kind::WebViewClose;
    calls_.push_back(call);
    webViewOpen_ = false;
}

void FakeDevice::Share(const std::string& text, const std::string& link, const std::string& imagePath) {
    DeviceCall call;
    call.kind = DeviceCall::Kind::Share;
    call.text = text;
    call.link = link;
    call.imagePath = imagePath;
    calls_.push_back(call);
}

bool FakeDevice::OpenMail(const std::string& address, const std::string& subject, const std::string& body) {
    DeviceCall call;
    call.kind = DeviceCall::Kind::Mail;
    call.address = address;
    call.subject = subject;
    call.body = body;
    calls_.push_back(call);
    return canOpen_;
}

bool FakeDevice::OpenAppSettings() {
    DeviceCall call;
    call.kind = DeviceCall::Kind::AppSettings;
    calls_.push_back(call);
    return canOpen_;
}

bool FakeDevice::DoOpenStorePage(const std::string& url) {
    DeviceCall call;
    call.kind = DeviceCall::Kind::StorePage;
    call.url = url;
    calls_.push_back(call);
    return canOpen_;
}

bool FakeDevice::DoOpenLink(const std::string& url) {
    DeviceCall call;
    call.kind = DeviceCall::Kind::Link;
    call.url = url;
    calls_.push_back(call);
    return canOpen_;
}

// Returns copies in call order, so the result outlives a later Clear.
std::vector<DeviceCall> FakeDevice::Calls(DeviceCall::Kind kind) const {
    std::vector<DeviceCall> found;
    for (const DeviceCall& call : calls_) {
        if (call.kind == kind) {
            found.push_back(call);
        }
    }
    return found;
}

} // namespace platform
