// The transfer archive reader: any bytes are read as entries or refused
// whole, within the entry bound.
#include "game/framework/SaveZipArchive.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> allowed = {"a.json", "TestCo.TestGame.player.json", "b"};
    std::string error;
    (void)game::SaveZipArchive::ReadEntries(std::string(reinterpret_cast<const char*>(data), size), allowed,
                                            error);
    return 0;
}
