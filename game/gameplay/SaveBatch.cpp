/*
 * Keeps a nesting depth and a changed mark for each save file in one static table, which the
 * batches and Write share.
 */
#include "game/gameplay/SaveBatch.h"

#include "game/framework/SaveManager.h"

#include <array>

namespace game {

namespace {

struct FileBatch {
    int depth = 0;
    bool changed = false;
};

std::array<FileBatch, SaveManager::kFileCount>& Batches() {
    static std::array<FileBatch, SaveManager::kFileCount> batches{};
    return batches;
}

FileBatch& BatchOf(SaveKey::SaveFileName file) {
    return Batches().at(static_cast<std::size_t>(file));
}

} // namespace

SaveBatch::SaveBatch(SaveKey::SaveFileName file) : file_(file) {
    ++BatchOf(file).depth;
}

SaveBatch::~SaveBatch() {
    FileBatch& batch = BatchOf(file_);
    // Two nested batches count 2, 1, 0, so only the outer one saves, and only if a Write came in
    // between.
    if (--batch.depth == 0 && batch.changed) {
        // Cleared so that the next batch starts unmarked.
        batch.changed = false;
        SaveManager::Instance().Save(file_);
    }
}

void SaveBatch::Write(SaveKey::SaveFileName file) {
    FileBatch& batch = BatchOf(file);
    if (batch.depth > 0) {
        batch.changed = true;
        return;
    }
    SaveManager::Instance().Save(file);
}

bool SaveBatch::IsOpen(SaveKey::SaveFileName file) {
    return BatchOf(file).depth > 0;
}

} // namespace game
