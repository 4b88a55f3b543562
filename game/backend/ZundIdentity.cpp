/*
 * Keeps the user key in the preferences, enciphered with the AES key and IV from the settings.
 * Saving and reading must use the same pair, and an empty stored value stands for no key.
 */
#include "game/backend/ZundIdentity.h"

#include "game/backend/ZundSettings.h"
#include "game/framework/AESCryption.h"

#include "engine/util/Log.h"
#include "engine/util/Preferences.h"

namespace game {

std::string ZundIdentity::UserKey() {
    const std::string stored = engine::Preferences::Instance().GetString(kClientUserKey);
    if (stored.empty()) {
        return {};
    }
    try {
        return AESCryption::Decrypt(stored, ZundSettings::AesIV(), ZundSettings::AesKey());
    } catch (const std::exception&) {
        // A damaged preference must not stop every start; the player keeps the transfer road.
        engine::Log::Error("stored user key cannot be read; treated as none");
        return {};
    }
}

// The enciphering runs before SetString is entered, so when it throws, the key stored earlier
// stays as it was. The caller gets no result and learns of the failure through the log alone.
void ZundIdentity::SaveUserKey(const std::string& userKey) {
    engine::Preferences& prefs = engine::Preferences::Instance();
    try {
        prefs.SetString(kClientUserKey,
                        AESCryption::Encrypt(userKey, ZundSettings::AesIV(), ZundSettings::AesKey()));
    } catch (const std::exception&) {
        engine::Log::Error("user key cannot be enciphered: check /zund/aesKey and /zund/aesIV");
        return;
    }
    prefs.Save();
}

// Stores an empty text, which UserKey answers with "" before any deciphering.
void ZundIdentity::ResetUserKey() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.SetString(kClientUserKey, "");
    prefs.Save();
}

} // namespace game
