#pragma once

#include "game/framework/SaveZipArchive.h"

namespace game {

// Puts received save files in place of this device's. The current files are
// moved aside first; when any later step fails they come back, so the device
// never ends without a save. The store's transfer flag keeps ordinary saves
// out while the files are being replaced and is cleared again at the end.
class InheritanceInstaller {
public:
    // entries: checked by InheritanceArchive::Unpack. True once the received
    // files are installed, loaded and written by this device.
    static bool Install(const SaveZipArchive::Entries& entries);
};

} // namespace game
