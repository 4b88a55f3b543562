// The save-file reader: plain, Base64, enciphered or gzip text of any shape
// must parse or throw SaveFileError, never crash.
#include "game/framework/SaveFileFormat.h"

#include "engine/util/Log.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    try {
        const game::SaveDictionary map =
            game::SaveFileFormat::Parse(std::string(reinterpret_cast<const char*>(data), size));
        (void)game::SaveFileFormat::Serialize(map);
    } catch (const game::SaveFileError&) {
    }
    return 0;
}
