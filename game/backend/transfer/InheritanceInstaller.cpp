/*
 * Replaces the save files on disk as one step that either completes or is undone. Install notes
 * which files are new, moves the current ones aside, writes the received ones, then has the store
 * load and save them. A failure after the move goes through RollBack, which relies on that note.
 */
#include "game/backend/transfer/InheritanceInstaller.h"

#include "game/framework/SaveManager.h"

#include "engine/util/AtomicFile.h"
#include "engine/util/Log.h"

#include <filesystem>
#include <set>

namespace game {

namespace fs = std::filesystem;

namespace {

// The installed files that had no counterpart before go, then the moved-aside ones come back.
void RollBack(const std::set<std::string>& hadNoFile) {
    SaveManager& store = SaveManager::Instance();
    // These go first: they have no moved-aside counterpart, so restoring would not overwrite them
    // and they would remain mixed with the old save.
    for (const std::string& path : hadNoFile) {
        std::error_code ec;
        fs::remove(path, ec);
    }
    if (!store.RestoreBackUpAll()) {
        engine::Log::Error("transfer install: a moved-aside save file could not be put back");
    }
}

} // namespace

bool InheritanceInstaller::Install(const SaveZipArchive::Entries& entries) {
    SaveManager& store = SaveManager::Instance();
    const std::string folder = store.Folder();
    // Has to be filled before BackUpAll; once the files are moved aside, each entry would look
    // new.
    std::set<std::string> hadNoFile;
    for (const auto& entry : entries) {
        std::error_code ec;
        if (!fs::exists(folder + entry.first, ec)) {
            hadNoFile.insert(folder + entry.first);
        }
    }
    store._isServerBackUping = true;
    // Lowers the flag on each way out, including early returns and exceptions.
    struct ClearFlag {
        SaveManager& store;
        ~ClearFlag() { store._isServerBackUping = false; }
    } clearFlag{store};

    if (!store.BackUpAll(true)) {
        engine::Log::Error("transfer install: the current save files cannot be moved aside; nothing changed");
        return false;
    }
    store.ClearAll();
    for (const auto& [name, bytes] : entries) {
        std::string error;
        if (!engine::AtomicFile::Write(folder + name, bytes, &error)) {
            engine::Log::Error("transfer install: " + name + " cannot be written: " + error);
            RollBack(hadNoFile);
            return false;
        }
    }
    if (!store.ReloadInstalled() || !store.SaveAllSync()) {
        engine::Log::Error("transfer install: the received files cannot be loaded or written; this device's "
                           "files are back");
        RollBack(hadNoFile);
        return false;
    }
    return true;
}

} // namespace game
