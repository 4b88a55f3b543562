/*
 * Turns the save files into one text for an upload, and a received text back into checked file
 * contents. Pack has the store write its zip, reads that into memory, then applies gzip and
 * Base64; Unpack takes these layers off in reverse order and tests what is inside. Both report
 * failure as an empty optional plus a message in error, so a caller looks at the optional before
 * using the result.
 */
#include "game/backend/transfer/InheritanceArchive.h"

#include "game/framework/Base64.h"
#include "game/framework/GZipCompressor.h"
#include "game/framework/SaveFileFormat.h"
#include "game/framework/SaveManager.h"

#include "engine/util/FileBytes.h"

#include <algorithm>
#include <filesystem>

namespace game {

namespace {

std::vector<std::string> SaveFileNames() {
    std::vector<std::string> names;
    for (int i = 0; i < SaveManager::kFileCount; ++i) {
        names.push_back(SaveManager::Instance().GetJsonFileName(static_cast<SaveKey::SaveFileName>(i)));
    }
    return names;
}

bool Holds(const SaveZipArchive::Entries& entries, const std::string& name) {
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
}

} // namespace

std::optional<std::string> InheritanceArchive::Pack(std::string& error) {
    SaveManager& store = SaveManager::Instance();
    if (!store.Zip()) {
        error = "the save files cannot be packed";
        return std::nullopt;
    }
    const std::string path = store.GetZipFileFullPath();
    std::optional<std::string> bytes = engine::FileBytes::Read(path);
    std::error_code ec;
    // The zip is only a step on the way and goes whether or not the read worked, so this has to
    // stay after the read. With ec a failed removal does not throw.
    std::filesystem::remove(path, ec);
    if (!bytes) {
        error = "the packed save files cannot be read back";
        return std::nullopt;
    }
    const GZipCompressor::Bytes packed = GZipCompressor::Compress(std::string_view(*bytes));
    return Base64::Encode(packed);
}

std::optional<SaveZipArchive::Entries> InheritanceArchive::Unpack(const std::string& wireText,
                                                                  std::string& error) {
    std::string zipBytes;
    // Decoding and decompressing report bad data by throwing; here that becomes the error text, so
    // a caller needs no catch for it.
    try {
        const std::vector<std::uint8_t> gzip = Base64::Decode(wireText);
        // Every save file at its largest, and the archive's own headers.
        const std::size_t bound = SaveManager::kFileCount * SaveFileFormat::kMaxBytes + 1024 * 1024;
        zipBytes = GZipCompressor::Decompress(gzip, bound);
    } catch (const std::exception& e) {
        error = std::string("the received data cannot be decoded: ") + e.what();
        return std::nullopt;
    }
    const std::vector<std::string> names = SaveFileNames();
    std::optional<SaveZipArchive::Entries> entries = SaveZipArchive::ReadEntries(zipBytes, names, error);
    if (!entries) {
        return std::nullopt;
    }
    for (SaveKey::SaveFileName required : {SaveKey::SaveFileName::player, SaveKey::SaveFileName::_dammy}) {
        const std::string name = SaveManager::Instance().GetJsonFileName(required);
        if (!Holds(*entries, name)) {
            error = "the received data lacks " + name;
            return std::nullopt;
        }
    }
    // Parsed only to see whether it throws; the raw bytes are what is returned. One unreadable
    // entry refuses the whole set, so an install does not begin with part of it.
    for (const auto& [name, bytes] : *entries) {
        try {
            (void)SaveFileFormat::Parse(bytes);
        } catch (const std::exception& e) {
            error = name + " cannot be read: " + e.what();
            return std::nullopt;
        }
    }
    return entries;
}

} // namespace game
