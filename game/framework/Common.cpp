/*
 * Implements the stateless helpers of Common: text checks by regular expression, random draws
 * without repeats, the canvas lookup and the support mail. OpenMailer ties the mail steps
 * together: CurrentDevice collects the device facts, BuildSupportMail turns them into address,
 * subject and body, and the platform's intents open the composer.
 */
#include "game/framework/Common.h"

#include "game/framework/GameRandom.h"
#include "game/framework/UnicodeRegex.h"

#include "platform/Services.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include "engine/util/Log.h"
#include "engine/util/Settings.h"

namespace game {
namespace {

// Hiragana and Katakana blocks, Katakana phonetic extensions, the voiced
// marks, half-width forms, the double hyphen and the long vowel mark.
#define GAME_KANA                                                                                            \
    "\\x{3040}-\\x{309F}\\x{30A0}-\\x{30FF}\\x{31F0}-\\x{31FF}\\x{3099}-\\x{309C}\\x{FF65}-\\x{FF9F}\\x{"    \
    "30A0}\\x{30FC}"

// The pattern is compiled on the first call and reused. The "+" demands at least one character:
// "ab3" matches, "aB3" and "" do not.
const UnicodeRegex& EiSuuji() {
    static const UnicodeRegex regex("^[a-z0-9]+$");
    return regex;
}
// Unlike EiSuuji this ends in "*", so an empty string matches; a caller that needs a non-empty
// name must check that itself.
const UnicodeRegex& LatinOrKana() {
    static const UnicodeRegex regex("^[a-zA-Z" GAME_KANA "]*$");
    return regex;
}
const UnicodeRegex& KanaOnly() {
    static const UnicodeRegex regex("^[" GAME_KANA "]*$");
    return regex;
}

#undef GAME_KANA

} // namespace

bool Common::IsEiSuuji(std::string_view s) {
    return EiSuuji().IsMatch(s);
}
bool Common::IsNameValidate(std::string_view name) {
    return LatinOrKana().IsMatch(name);
}
bool Common::IsHiraganaOrKatakana(std::string_view s) {
    return KanaOnly().IsMatch(s);
}

// Draws without replacement by removing each pick from a pool. With 3 to 6 and index 1, the first
// pick is 4 and leaves 3, 5, 6, so index 1 would next give 5. When start is above end the pool and
// the result are empty.
std::vector<int> Common::GetRandNumbers(int start, int end, int count) {
    std::vector<int> pool;
    for (int n = start; n <= end; ++n) {
        pool.push_back(n);
    }
    if (count > static_cast<int>(pool.size())) {
        engine::Log::Error("GetRandNumbers: " + std::to_string(count) + " numbers asked from a pool of " +
                           std::to_string(pool.size()));
        count = static_cast<int>(pool.size());
    }
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) {
        // The upper bound is taken from the pool's size on each turn, because the pool shrinks by
        // one with every draw.
        const int index = GameRandom::Range(0, static_cast<int>(pool.size()) - 1);
        drawn.push_back(pool[static_cast<std::size_t>(index)]);
        pool.erase(pool.begin() + index);
    }
    return drawn;
}

engine::Canvas* Common::GetActiveSceneCanvas(const std::string& name) {
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag(name)) {
        if (engine::Canvas* canvas = tagged->GetComponent<engine::Canvas>()) {
            return canvas;
        }
    }
    // Reached also when the tagged object exists but carries no Canvas. The first root with a
    // matching name ends the search, even if its own lookup gives null.
    for (engine::GameObject* root : engine::GameObject::RootObjects()) {
        if (root->Name().find("Canvas") != std::string::npos) {
            return root->GetComponent<engine::Canvas>();
        }
    }
    return nullptr;
}

bool Common::OpenSettings() {
    return platform::Services::Intents().OpenAppSettings();
}

SupportMail Common::BuildSupportMail(const std::string& gameName, const std::string& userKey,
                                     const SupportMailDevice& device) {
    SupportMail mail;
    mail.address = MailAddress();
    mail.subject = "【" + gameName + " ver" + device.appVersion + "】お問い合わせ";
    mail.body = "\n---------▼お問合わせ内容▼---------\n";
    // Blank lines where the user types, above the block that is to stay unchanged.
    mail.body += std::string(12, '\n');
    mail.body += "---------以下の内容はそのままで---------\n\n";
    mail.body += "Device   : " + device.deviceModel + "\n";
    mail.body += "OS       : " + device.osText + "\n";
    mail.body += "Ver      : " + device.appVersion + "\n";
    mail.body += "Language : " + device.systemLanguage + "\n";
    if (!userKey.empty()) {
        mail.body += "ユーザーID: " + userKey;
    }
    return mail;
}

SupportMailDevice Common::CurrentDevice() {
    const platform::PackageInfo& package = platform::Services::Package();
    // Values are matched by position: model, OS text, app version, language.
    return {package.DeviceModel(), package.OsText(), package.Version(), package.SystemLanguage()};
}

bool Common::OpenMailer(const std::string& gameName, const std::string& userKey) {
    const SupportMail mail = BuildSupportMail(gameName, userKey, CurrentDevice());
    if (mail.address.empty()) {
        engine::Log::Error("no support mail address set (/support/mailAddress)");
        return false;
    }
    if (!platform::Services::Intents().OpenMail(mail.address, mail.subject, mail.body)) {
        engine::Log::Error("the mail composer could not be opened");
        return false;
    }
    return true;
}

std::string Common::MailAddress() {
    return engine::Settings::Current().GetString("/support/mailAddress");
}

} // namespace game
