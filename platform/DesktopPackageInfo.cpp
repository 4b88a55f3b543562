/*
 * Describes the app and the machine from the settings, Linux system files, uname and SDL. The
 * class keeps no state between calls; the one thing it holds is a constant table of language
 * names. Where a system file or uname gives nothing, a plainer text takes its place, so callers
 * get a string to show and no error to handle.
 */
#include "platform/DesktopPackageInfo.h"

#include "engine/util/AppPaths.h"
#include "engine/util/Settings.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>

#include <sys/utsname.h>

namespace platform {
namespace {

std::string Trim(std::string text) {
    // The cast matters because isspace is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.pop_back();
    }
    return text;
}

// A file that cannot be opened gives an empty string, which DeviceModel takes to mean that the
// part is not known.
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string OsReleaseName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of the prefix, so the value may still be in quotes here. The size
            // check below keeps a single quote character from being taken as a pair.
            std::string value = line.substr(12);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return "Linux";
}

} // namespace

std::string DesktopPackageInfo::AppId() const {
    const engine::Settings& settings = engine::Settings::Current();
    const std::string id = settings.GetString("/appId");
    if (!id.empty()) {
        return id;
    }
    // With no id and neither name set, the defaults give "com.company.game".
    return "com." + Lower(settings.GetString("/companyName", "company")) + "." +
           Lower(settings.GetString("/productName", "game"));
}

std::string DesktopPackageInfo::Version() const {
    return engine::AppPaths::Version();
}

std::string DesktopPackageInfo::DeviceModel() const {
    std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    std::string model = vendor.empty() ? product : (product.empty() ? vendor : vendor + " " + product);
    // Reached only when both files gave nothing; the machine type then stands in, for example
    // "x86_64 PC".
    if (model.empty()) {
        utsname name{};
        model = ::uname(&name) == 0 ? std::string(name.machine) + " PC" : "PC";
    }
    return model;
}

std::string DesktopPackageInfo::OsText() const {
    utsname name{};
    const std::string kernel =
        ::uname(&name) == 0 ? std::string(" (") + name.sysname + " " + name.release + ")" : "";
    return OsReleaseName() + kernel;
}

std::string DesktopPackageInfo::SystemLanguage() const {
    static const std::map<std::string, std::string> names = {
        {"zh", "Chinese"}, {"ja", "Japanese"},   {"en", "English"},   {"ko", "Korean"},     {"fr", "French"},
        {"de", "German"},  {"es", "Spanish"},    {"it", "Italian"},   {"pt", "Portuguese"}, {"ru", "Russian"},
        {"th", "Thai"},    {"vi", "Vietnamese"}, {"id", "Indonesian"}};
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            code = locales[0].language;
        }
        // SDL returns the list as one allocation, so a single free releases it, and code already
        // holds its own copy of the language.
        SDL_free(locales);
    }
    auto found = names.find(Lower(code));
    return found != names.end() ? found->second : "Unknown";
}

} // namespace platform
