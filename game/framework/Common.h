#pragma once

#include "game/framework/EnumNames.h"
#include "game/framework/SupportMail.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Canvas;
}

namespace game {

// Static helpers: validators, random picks, enum conversions, the app's
// settings page and the support mail.
class Common {
public:
    // Lower-case letters and digits, at least one (transfer id and password).
    static bool IsEiSuuji(std::string_view s);
    // Latin letters and Japanese kana only.
    static bool IsNameValidate(std::string_view name);
    static bool IsHiraganaOrKatakana(std::string_view s);

    // count distinct numbers from start to end inclusive, in drawing order. A
    // count above the pool's size is a caller error: logged, the whole pool drawn.
    static std::vector<int> GetRandNumbers(int start, int end, int count);

    template <class Json> static bool JSONNodeKeyExists(const Json& node, const std::string& key) {
        return node.is_object() && node.contains(key);
    }

    // Member by name ignoring letter case; nothing when no member has it.
    template <class E> static std::optional<E> ConvertNameToEnum(std::string_view name) {
        return EnumFromName<E>(name, true);
    }
    template <class E> static E ConvertIntToEnum(int value) { return static_cast<E>(value); }
    template <class E> static std::string ConvertEnumToName(int value) {
        return EnumToName(static_cast<E>(value));
    }

    // The canvas of the object tagged name; else of the first root object
    // whose name contains "Canvas"; else null.
    static engine::Canvas* GetActiveSceneCanvas(const std::string& name);

    // The app's page in the system settings.
    static bool OpenSettings();

    // The support request: gameName from the backend's game information
    // (empty when there is none), userKey the backend user key (may be empty).
    static SupportMail BuildSupportMail(const std::string& gameName, const std::string& userKey,
                                        const SupportMailDevice& device);
    static SupportMailDevice CurrentDevice();
    // Opens the mail composer; false (logged) when no address is set or no
    // mail app could be opened.
    static bool OpenMailer(const std::string& gameName, const std::string& userKey);
    // The support address (setting "/support/mailAddress").
    static std::string MailAddress();
};

} // namespace game
