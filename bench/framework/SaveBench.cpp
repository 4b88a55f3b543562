// One write-through save of the player file with 300 keys, beside a bare
// write, fsync and rename of the same bytes.
#include "game/framework/SaveFileFormat.h"
#include "game/framework/SaveManager.h"

#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "engine/util/Preferences.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using File = game::SaveKey::SaveFileName;

// mkdtemp replaces the X's in place, so the returned string is the real folder name. A failure
// aborts the program, because the callers have no path for a missing folder; they remove the
// folder themselves at the end.
std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fwbench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::abort();
    }
    return pattern;
}

// Key_2 gets the number 2 * 7919 = 15838. The bare benchmark below builds its map with the same
// expressions; change both together or the two results stop being comparable.
void FillPlayer(game::SaveManager& store) {
    for (int i = 0; i < 300; ++i) {
        store.SetString(File::player, "Key_" + std::to_string(i), "値" + std::to_string(i * 7919));
    }
}

void BM_WriteThroughSave(benchmark::State& state) {
    const std::string folder = MakeFolder();
    engine::AppPaths::SetDataDir(folder);
    engine::Log::SetEnabled(false);
    engine::Preferences::Instance().SetPath(folder + "/preferences.json");
    // The paths are set before this, and an instance left from an earlier run is dropped, so the
    // store made next starts out with the new folder in place.
    game::SaveManager::DestroyInstance();
    game::SaveManager& store = game::SaveManager::Instance();
    FillPlayer(store);
    int n = 0;
    for (auto _ : state) {
        // The counter gives a new value in every iteration, so each Save() has a real change to
        // write.
        store.SetInt(File::player, "HeartCount", ++n);
        benchmark::DoNotOptimize(store.Save());
    }
    game::SaveManager::DestroyInstance();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteThroughSave)->Unit(benchmark::kMicrosecond);

void BM_BareWriteFsyncRename(benchmark::State& state) {
    const std::string folder = MakeFolder();
    game::SaveDictionary map;
    for (int i = 0; i < 300; ++i) {
        map.Set("Key_" + std::to_string(i), "値" + std::to_string(i * 7919));
    }
    // Serialized once outside the loop, so the timing holds file work and no formatting.
    const std::string bytes = game::SaveFileFormat::Serialize(map);
    const std::string path = folder + "/player.json";
    const std::string temp = folder + "/player.tmp";
    for (auto _ : state) {
        // The rename takes the temporary name away, so each iteration creates the file anew and
        // then replaces player.json in one step.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), path.c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BareWriteFsyncRename)->Unit(benchmark::kMicrosecond);

} // namespace
