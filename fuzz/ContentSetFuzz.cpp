// The content-set archive reader: any bytes as a downloaded set extract into
// the folder or are refused with nothing left behind, never outside it.
#include "game/framework/ContentArchive.h"

#include "engine/util/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    namespace fs = std::filesystem;
    static const fs::path root = fs::temp_directory_path() / ("fuzz-content-" + std::to_string(::getpid()));
    const fs::path folder = root / "inside" / "set";
    fs::create_directories(folder);
    const std::string archive = (root / "set.zip").string();
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    (void)game::ContentArchive::Extract(archive, folder.string(), &error);
    // Nothing may land beside the set's folder.
    for (const auto& entry : fs::directory_iterator(root / "inside")) {
        if (entry.path().filename() != "set") {
            std::abort();
        }
    }
    fs::remove_all(root);
    return 0;
}
