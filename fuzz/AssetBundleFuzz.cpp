// The asset-bundle reader: any bytes as a bundle file open or are refused,
// and every listed entry of one that opens reads within its bound.
#include "engine/assets/AssetBundle.h"

#include "engine/util/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    static const std::string file =
        (std::filesystem::temp_directory_path() / ("fuzz-bundle-" + std::to_string(::getpid()) + ".zip"))
            .string();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    if (auto bundle = engine::AssetBundle::Open(file, &error)) {
        for (const std::string& entry : bundle->Entries()) {
            (void)bundle->ReadEntry(entry);
            (void)bundle->EntryFor(entry, {".png"});
        }
    }
    std::filesystem::remove(file);
    return 0;
}
