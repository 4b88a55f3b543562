/*
 * Opens a zip archive read-only, checks its manifest in full, and then answers lookups and reads
 * from it. Open is the way to get a bundle: it either returns one with an open archive and filled
 * indexes or returns null with a reason, so the other methods need no such checks. Lookups use
 * only the lists built from the manifest, while the bytes are read from the archive on each
 * request and are not cached.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/ResourcesPath.h"
#include "engine/assets/ZipEntryReader.h"
#include "engine/util/JsonText.h"
#include "engine/util/Log.h"

#include <zip.h>

#include <algorithm>

namespace engine {
namespace {

// What one asset can need: the largest kind is an uncompressed sound of a
// few minutes (a three-minute stereo 16-bit WAV is about 32 MB); a larger
// claim is refused before anything is read.
constexpr std::size_t kMaxEntryBytes = 40u * 1024 * 1024;
constexpr std::size_t kMaxManifestBytes = 1024 * 1024;

// Lets Open report and return in one statement. The caller may pass no error string, in which case
// the message is dropped.
std::unique_ptr<AssetBundle> Fail(std::string* error, const std::string& message) {
    if (error) {
        *error = message;
    }
    return nullptr;
}

// The index must not be negative: the cast would turn -1 into a huge entry number. Both callers
// test the result of zip_name_locate first.
std::optional<std::string> ReadIndex(zip_t* archive, zip_int64_t index, std::size_t maxBytes,
                                     std::string* error = nullptr) {
    return ZipEntryReader::Read(archive, static_cast<std::uint64_t>(index), maxBytes, error);
}

} // namespace

// Discarding closes the archive without writing anything back.
AssetBundle::~AssetBundle() {
    if (archive_) {
        zip_discard(archive_);
    }
}

std::unique_ptr<AssetBundle> AssetBundle::Open(const std::string& file, std::string* error) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t zerr;
        zip_error_init_with_code(&zerr, code);
        // The text belongs to zerr, so it is copied into a string before zip_error_fini releases
        // it.
        std::string reason = zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        return Fail(error, "asset bundle " + file + ": cannot open the archive: " + reason);
    }
    // The constructor is private, so make_unique cannot be used. Once archive_ is set the bundle
    // owns the archive, and each early return below closes it through the destructor.
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->archive_ = archive;
    bundle->file_ = file;

    const zip_int64_t manifestIndex = zip_name_locate(archive, "manifest.json", 0);
    if (manifestIndex < 0) {
        return Fail(error, "asset bundle " + file + ": no manifest.json");
    }
    std::string reason;
    auto text = ReadIndex(archive, manifestIndex, kMaxManifestBytes, &reason);
    if (!text) {
        return Fail(error, "asset bundle " + file + ": cannot read manifest.json: " + reason);
    }
    auto parsed = JsonText::Parse(*text);
    if (!parsed) {
        return Fail(error, "asset bundle " + file + ": bad manifest.json: " + parsed.error);
    }
    const auto& manifest = parsed.value;
    // The order matters: indexing a const JSON object with a key it lacks is undefined, so
    // contains has to be tested before the value is looked at.
    if (!manifest.is_object() || !manifest.contains("assets") || !manifest["assets"].is_array()) {
        return Fail(error, "asset bundle " + file + ": manifest.json has no asset list");
    }
    bundle->name_ = manifest.contains("name") && manifest["name"].is_string()
                        ? manifest["name"].get<std::string>()
                        : ResourcesPath::StripExtension(ResourcesPath::FileName(file));
    // One bad entry rejects the whole bundle, so a bundle that opens has had each listed name
    // checked and found in the archive.
    for (const auto& asset : manifest["assets"]) {
        if (!asset.is_string()) {
            return Fail(error, "asset bundle " + file + ": an asset entry is not a file name");
        }
        const std::string entry = asset.get<std::string>();
        if (!ResourcesPath::IsSafe(entry)) {
            return Fail(error, "asset bundle " + file + ": unsafe asset name '" + entry + "'");
        }
        if (zip_name_locate(archive, entry.c_str(), 0) < 0) {
            return Fail(error, "asset bundle " + file + ": listed asset '" + entry + "' is missing");
        }
        bundle->entries_.push_back(entry);
        // "Sprites/Chara01/face.png" is filed under "Sprites/Chara01/face" in byStem_ and under
        // "face" in byName_. Both are multimaps because a picture and a sound may share a stem,
        // and files in different folders may share a name.
        const std::string stem = ResourcesPath::StripExtension(entry);
        bundle->byStem_.emplace(stem, entry);
        bundle->byName_.emplace(ResourcesPath::FileName(stem), entry);
    }
    return bundle;
}

std::string AssetBundle::Key() const {
    return ResourcesPath::FileName(file_);
}

bool AssetBundle::Contains(const std::string& path) const {
    return !EntryFor(path).empty();
}

// An exact entry name wins if its extension is allowed. Otherwise the stem index is used, or the
// name index when the path has no slash and is not itself a stem, so an entry in the archive's
// root is preferred to one of the same name in a folder.
std::string AssetBundle::EntryFor(const std::string& path, const std::vector<std::string>& extensions) const {
    auto allowed = [&](const std::string& entry) {
        return extensions.empty() || std::find(extensions.begin(), extensions.end(),
                                               ResourcesPath::Extension(entry)) != extensions.end();
    };
    if (std::find(entries_.begin(), entries_.end(), path) != entries_.end() && allowed(path)) {
        return path;
    }
    // Preference follows the order of the extensions asked for; a bare name
    // is matched against the entries' file names.
    const auto& index = path.find('/') == std::string::npos && byStem_.count(path) == 0 ? byName_ : byStem_;
    std::string best;
    size_t bestRank = SIZE_MAX;
    auto [first, last] = index.equal_range(path);
    for (auto it = first; it != last; ++it) {
        if (!allowed(it->second)) {
            continue;
        }
        // The rank is the extension's place in the caller's list. Asked for {".ogg", ".wav"}, a
        // .wav has rank 1 and is replaced by a .ogg of rank 0, whichever was listed first. Equal
        // ranks keep the entry listed earlier; with no extensions given all ranks are 0, so the
        // first match stays.
        const auto pos =
            std::find(extensions.begin(), extensions.end(), ResourcesPath::Extension(it->second));
        const size_t rank = static_cast<size_t>(pos - extensions.begin());
        if (best.empty() || rank < bestRank) {
            best = it->second;
            bestRank = rank;
        }
    }
    return best;
}

// Needs the full entry name, such as EntryFor returns. A name not in the archive gives nullopt
// silently, while an entry that is there but cannot be read, or is over the size limit, is also
// logged.
std::optional<std::string> AssetBundle::ReadEntry(const std::string& entry) const {
    const zip_int64_t index = zip_name_locate(archive_, entry.c_str(), 0);
    if (index < 0) {
        return std::nullopt;
    }
    std::string reason;
    std::optional<std::string> bytes = ReadIndex(archive_, index, kMaxEntryBytes, &reason);
    if (!bytes) {
        Log::Error("asset bundle " + file_ + ": " + entry + ": " + reason);
    }
    return bytes;
}

} // namespace engine
