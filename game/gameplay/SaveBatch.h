#pragma once

#include "game/framework/SaveKey.h"

namespace game {

// Groups several changes of one save file into one write: while a batch of
// that file is open, Write only marks it changed, and the outermost batch
// writes it once when it closes. A kill can then keep all of the changes or
// none of them, never a part. Main thread only.
//
//   SaveBatch batch(SaveKey::SaveFileName::talk);
//   store.SetInt(...); SaveBatch::Write(talk);
//   store.SetString(...); SaveBatch::Write(talk);
//   // one write here
class SaveBatch {
public:
    explicit SaveBatch(SaveKey::SaveFileName file);
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // Writes the file now, or at the end of the open batch of that file.
    static void Write(SaveKey::SaveFileName file);
    static bool IsOpen(SaveKey::SaveFileName file);

private:
    SaveKey::SaveFileName file_;
};

} // namespace game
