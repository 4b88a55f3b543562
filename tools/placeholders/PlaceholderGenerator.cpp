/*
 * Turns the entries of a manifest into PNG, JSON and WAV files, redoing only those whose
 * description or files changed. Generate hashes each entry's description and compares it with the
 * state file of the previous run; stale entries become jobs for a few threads. Workers touch only
 * their own result slots, and the calling thread gathers the report after they are joined. Files
 * of dropped entries are then deleted, and the new state is saved last, so a run cut short does
 * not record outputs it never finished.
 */
#include "tools/placeholders/PlaceholderGenerator.h"

#include "engine/util/JsonText.h"
#include "tools/placeholders/PlaceholderPainter.h"
#include "tools/placeholders/PlaceholderWav.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <thread>

namespace tools {
namespace fs = std::filesystem;

namespace {

// Bumped when the drawing changes, so every output is made again.
constexpr int kGeneratorVersion = 8;
// Empty pixels to the right of each sprite and between shelves; the sheet's top and left edges get
// none.
constexpr int kPadding = 2;
// Limits only the doubling in Pack; a single wider sprite still makes a wider sheet.
constexpr int kMaxSheetWidth = 4096;
constexpr int kMaxSheetHeight = 8192;

// Folds in each byte by xor and multiply, wrapping at 64 bits. The result is 16 hex digits, so the
// buffer needs 17 characters with the terminator. Changing this changes every stored hash and
// makes all outputs stale.
std::string Hash(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h = (h ^ c) * 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// The text that gets hashed for a picture. Optional fields appear only when set. A new field that
// affects the drawing has to be added here too, or editing it would leave the old output in place.
nlohmann::json ImageJson(const PlaceholderImage& image) {
    nlohmann::json j{{"name", image.name},
                     {"w", image.w},
                     {"h", image.h},
                     {"shape", image.shape},
                     {"color", {image.color[0], image.color[1], image.color[2], image.color[3]}},
                     {"label", image.label}};
    if (image.border) {
        j["border"] = *image.border;
    }
    if (!image.style.empty()) {
        j["style"] = image.style;
    }
    if (image.accent) {
        j["accent"] = {(*image.accent)[0], (*image.accent)[1], (*image.accent)[2], (*image.accent)[3]};
    }
    if (image.pivot) {
        j["pivot"] = *image.pivot;
    }
    return j;
}

// Returns a fully transparent surface that the caller frees, or null when SDL cannot create it.
SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * h);
    }
    return s;
}

// Build outputs: a plain write (no fsync) keeps thousands of files quick.
bool WriteFile(const std::string& file, const std::string& data) {
    std::error_code ec;
    // The error is not looked at: without the folder the stream fails to open, and the result is
    // false.
    fs::create_directories(fs::path(file).parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

// Saves to a temporary name and renames it over the target, so a failed or interrupted PNG save
// leaves the earlier picture whole.
bool SaveSurface(SDL_Surface* surface, const std::string& file, std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    const std::string temp = file + ".tmp";
    if (IMG_SavePNG(surface, temp.c_str()) != 0) {
        error = file + ": " + IMG_GetError();
        return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        error = file + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace

// Appends the extension instead of replacing one, so a dot in the path survives: "a.b" with ".png"
// gives "a.b.png".
std::string PlaceholderGenerator::OutPath(const std::string& path, const std::string& extension) const {
    return (fs::path(outDir_) / (path + extension)).string();
}

// Chooses a width from the total area, then fills shelves from left to right, tallest sprites
// first. Positions are in the order of the input, not of the sorting.
PlaceholderGenerator::Packed PlaceholderGenerator::Pack(const std::vector<PlaceholderImage>& sprites) {
    Packed packed;
    packed.positions.resize(sprites.size());
    if (sprites.empty()) {
        // An atlas without sprites still gets a sheet of one pixel.
        packed.width = packed.height = 1;
        return packed;
    }
    double area = 0;
    int widest = 1;
    for (const auto& s : sprites) {
        area += static_cast<double>(s.w + kPadding) * (s.h + kPadding);
        widest = std::max(widest, s.w + kPadding);
    }
    // Doubles until a square of this width holds the area plus a fifth. Ten sprites of 100 x 100
    // count as 104040 padded pixels, 124848 with the margin; 256 squared is too small, so the
    // width becomes 512.
    int width = 64;
    while (width < kMaxSheetWidth && width * width < area * 1.2) {
        width *= 2;
    }
    width = std::max(width, widest);

    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting by height makes the first sprite of a shelf its tallest. Being stable, it keeps
    // equal heights in input order, so the same list packs the same way.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sprites[a].h > sprites[b].h; });
    int x = 0, y = 0, shelf = 0;
    for (size_t index : order) {
        const auto& s = sprites[index];
        // With ten 100 x 100 sprites and width 512, the fifth starts at 408 and ends at 508; the
        // sixth would start at 510, so it moves to x 0, y 102. The sheet ends 202 high.
        if (x + s.w > width) {
            x = 0;
            y += shelf + kPadding;
            shelf = 0;
        }
        packed.positions[index] = {x, y};
        x += s.w + kPadding;
        shelf = std::max(shelf, s.h);
    }
    packed.width = width;
    packed.height = y + shelf;
    return packed;
}

bool PlaceholderGenerator::WriteAtlas(const PlaceholderAtlas& atlas, std::string& error) {
    const Packed packed = Pack(atlas.sprites);
    if (packed.height > kMaxSheetHeight) {
        // Still written, but many GPUs cannot hold a texture this tall.
        std::fprintf(stderr, "placeholders: warning: atlas %s is %d pixels tall; consider splitting it\n",
                     atlas.path.c_str(), packed.height);
    }
    SDL_Surface* sheet = NewSurface(packed.width, packed.height);
    if (!sheet) {
        error = atlas.path + ": " + SDL_GetError();
        return false;
    }
    nlohmann::json sprites = nlohmann::json::array();
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
        const auto& s = atlas.sprites[i];
        const auto [x, y] = packed.positions[i];
        PlaceholderPainter::Paint(s, sheet, x, y);
        nlohmann::json entry{{"name", s.name}, {"x", x}, {"y", y}, {"w", s.w}, {"h", s.h}};
        if (s.border) {
            entry["border"] = *s.border;
        }
        if (s.pivot) {
            entry["pivot"] = *s.pivot;
        }
        sprites.push_back(entry);
    }
    // The JSON names the sheet without its folder, as both files lie side by side.
    const std::string sheetName = fs::path(atlas.path).filename().string() + ".png";
    const bool saved = SaveSurface(sheet, OutPath(atlas.path, ".png"), error);
    // Freed before the result is checked, so both outcomes release it.
    SDL_FreeSurface(sheet);
    if (!saved) {
        return false;
    }
    const nlohmann::json json{
        {"sheet", sheetName}, {"width", packed.width}, {"height", packed.height}, {"sprites", sprites}};
    if (!WriteFile(OutPath(atlas.path, ".json"), engine::JsonText::Dump(json, 1))) {
        error = OutPath(atlas.path, ".json") + ": cannot write";
        return false;
    }
    return true;
}

bool PlaceholderGenerator::WriteTexture(const PlaceholderTexture& texture, std::string& error) {
    SDL_Surface* surface = NewSurface(texture.image.w, texture.image.h);
    if (!surface) {
        error = texture.path + ": " + SDL_GetError();
        return false;
    }
    PlaceholderImage image = texture.image;
    PlaceholderPainter::Paint(image, surface, 0, 0);
    const bool saved = SaveSurface(surface, OutPath(texture.path, ".png"), error);
    SDL_FreeSurface(surface);
    return saved;
}

bool PlaceholderGenerator::WriteSound(const PlaceholderSound& sound, std::string& error) {
    if (!WriteFile(OutPath(sound.path, ".wav"), PlaceholderWav::Make(sound))) {
        error = OutPath(sound.path, ".wav") + ": cannot write";
        return false;
    }
    return true;
}

PlaceholderGenerator::Report PlaceholderGenerator::Generate(const PlaceholderManifest& manifest) {
    Report report;
    const std::string stateFile = (fs::path(outDir_) / ".placeholders-state.json").string();
    nlohmann::json previous = nlohmann::json::object();
    // A missing or unreadable state, or one from another generator version, leaves previous empty,
    // and every entry becomes a job.
    if (auto state = engine::JsonText::ReadFile(stateFile);
        state && state.value.is_object() && state.value.value("version", 0) == kGeneratorVersion &&
        state.value.contains("outputs") && state.value["outputs"].is_object()) {
        previous = state.value["outputs"];
    }
    nlohmann::json current = nlohmann::json::object();

    // Stale entries become jobs; up to four run at once (painting and PNG
    // compression dominate, and each job writes its own files).
    struct Job {
        // Starts with the kind, so an atlas and a texture with the same path stay separate
        // entries.
        std::string key;
        std::string hash;
        std::vector<std::string> files;
        std::function<bool(std::string&)> write;
    };
    std::vector<Job> jobs;
    auto plan = [&](const std::string& key, const std::string& description, std::vector<std::string> files,
                    std::function<bool(std::string&)> write) {
        const std::string hash = Hash(description);
        bool fresh =
            previous.contains(key) && previous[key].is_object() && previous[key].value("hash", "") == hash;
        for (const auto& f : files) {
            std::error_code ec;
            // A matching hash is not enough: one missing file makes the whole entry stale.
            fresh = fresh && fs::exists(f, ec);
        }
        if (fresh) {
            ++report.unchanged;
            current[key] = previous[key];
        } else {
            jobs.push_back({key, hash, std::move(files), std::move(write)});
        }
    };

    for (const auto& atlas : manifest.Atlases()) {
        nlohmann::json description = nlohmann::json::array();
        for (const auto& s : atlas.sprites) {
            description.push_back(ImageJson(s));
        }
        // The job holds a reference to the entry, which must stay valid until the workers are
        // joined.
        plan("atlas:" + atlas.path, description.dump(),
             {OutPath(atlas.path, ".png"), OutPath(atlas.path, ".json")},
             [this, &atlas](std::string& e) { return WriteAtlas(atlas, e); });
    }
    for (const auto& texture : manifest.Textures()) {
        plan("texture:" + texture.path, ImageJson(texture.image).dump(), {OutPath(texture.path, ".png")},
             [this, &texture](std::string& e) { return WriteTexture(texture, e); });
    }
    for (const auto& sound : manifest.Sounds()) {
        const nlohmann::json description{
            {"kind", sound.kind}, {"freq", sound.freq}, {"seconds", sound.seconds}};
        plan("sound:" + sound.path, description.dump(), {OutPath(sound.path, ".wav")},
             [this, &sound](std::string& e) { return WriteSound(sound, e); });
    }

    std::vector<std::string> errors(jobs.size());
    // Chars rather than bools: vector<bool> packs its elements into shared bits, so threads
    // writing neighbouring slots would race.
    std::vector<char> done(jobs.size(), 0);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker, which is why the slots need
        // no lock.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            done[i] = jobs[i].write(errors[i]) ? 1 : 0;
        }
    };
    // hardware_concurrency may return 0, hence the floor of 1. Eight cores and three jobs give
    // three threads: two started here, plus the calling one.
    const size_t threads =
        std::min<size_t>({4, std::max(1u, std::thread::hardware_concurrency()), jobs.size()});
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (auto& thread : pool) {
        thread.join();
    }
    // Runs after the joins, so report and current need no lock, and errors come out in job order.
    // A failed job is not recorded in current, so the next run tries it again.
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (done[i]) {
            ++report.written;
            current[jobs[i].key] = {{"hash", jobs[i].hash}, {"files", jobs[i].files}};
        } else {
            report.errors.push_back(errors[i]);
        }
    }

    // Outputs of entries no longer listed go away.
    for (const auto& [key, value] : previous.items()) {
        if (current.contains(key) || !value.is_object() || !value.contains("files")) {
            continue;
        }
        for (const auto& f : value["files"]) {
            std::error_code ec;
            // remove returns false for a file already gone, so only real deletions are counted.
            if (f.is_string() && fs::remove(f.get<std::string>(), ec)) {
                ++report.removed;
            }
        }
    }
    const nlohmann::json state{{"version", kGeneratorVersion}, {"outputs", current}};
    if (!WriteFile(stateFile, engine::JsonText::Dump(state, 1))) {
        report.errors.push_back(stateFile + ": cannot write");
    }
    return report;
}

} // namespace tools
