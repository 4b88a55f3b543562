#pragma once

#include "game/framework/SaveZipArchive.h"

#include <optional>
#include <string>

namespace game {

// The save data as the transfer requests carry it: the zip archive of the
// save files, compressed with gzip, as standard Base64 text.
class InheritanceArchive {
public:
    // The current save files packed for an upload; none (and error) when they cannot be.
    static std::optional<std::string> Pack(std::string& error);
    // A received text checked whole, in memory: it decodes, unpacks to a zip
    // whose entries are only the save files' bare names (each once), holds the
    // player and the _dammy file, and every entry reads as a save file. None
    // (and error) otherwise; nothing is written either way.
    static std::optional<SaveZipArchive::Entries> Unpack(const std::string& wireText, std::string& error);
};

} // namespace game
