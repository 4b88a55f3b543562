/*
 * Packs files into a zip with libzip and reads such a zip back from memory or disk. Both readers
 * go through CheckedEntries, which refuses the archive at the first bad entry and otherwise
 * returns all contents in memory. Extract writes to the folder only after that pass has succeeded.
 * Failures come back as a false or empty result with the reason in error.
 */
#include "game/framework/SaveZipArchive.h"

#include "game/framework/SaveFileFormat.h"

#include "engine/assets/ZipEntryReader.h"
#include "engine/util/AtomicFile.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

namespace game {
namespace fs = std::filesystem;

namespace {

// Discarding closes the handle without saving changes, so an early return from Write leaves no
// half-built archive on disk.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text is copied before zip_error_fini, which may free the string that zip_error_strerror
    // returned.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

bool SaveZipArchive::Write(const std::string& archivePath, const std::vector<std::string>& files,
                           std::string& error) {
    int code = 0;
    zip_t* raw = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!raw) {
        error = archivePath + ": " + ZipErrorText(code);
        return false;
    }
    Archive archive(raw);
    for (const std::string& file : files) {
        zip_source_t* source = zip_source_file(raw, file.c_str(), 0, -1);
        if (!source) {
            error = file + ": " + zip_strerror(raw);
            return false;
        }
        // The folder part is dropped, so "saves/a.txt" is stored as "a.txt". With
        // ZIP_FL_OVERWRITE, a later file of the same bare name replaces the earlier one.
        const std::string name = fs::path(file).filename().string();
        if (zip_file_add(raw, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // libzip takes ownership of the source only when the add succeeds, so after a failure
            // it must be freed here.
            zip_source_free(source);
            error = file + ": " + zip_strerror(raw);
            return false;
        }
    }
    // The source files are read and the archive is written during this call, so a file that cannot
    // be read may first fail here. On failure the handle stays open and Archive discards it.
    if (zip_close(raw) != 0) {
        error = archivePath + ": " + zip_strerror(raw);
        return false;
    }
    // A successful zip_close has already freed the handle; without the release, Archive would
    // discard it a second time.
    archive.release();
    return true;
}

namespace {

// Every entry of an open archive: an allowed bare name, at most once, no larger than a save file.
std::optional<SaveZipArchive::Entries>
CheckedEntries(zip_t* raw, const std::vector<std::string>& allowedNames, std::string& error) {
    const zip_int64_t count = zip_get_num_entries(raw, 0);
    std::set<std::string> seen;
    SaveZipArchive::Entries contents;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        // libzip flags which fields of the stat are filled in, so the name may be used only when
        // its bit is set.
        if (zip_stat_index(raw, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            error = "entry " + std::to_string(i) + " cannot be read";
            return std::nullopt;
        }
        const std::string name = st.name;
        // The match is exact and case-sensitive, so an entry with a folder part is refused unless
        // that very text is listed.
        if (std::find(allowedNames.begin(), allowedNames.end(), name) == allowedNames.end()) {
            error = "unexpected entry \"" + name + "\"";
            return std::nullopt;
        }
        if (!seen.insert(name).second) {
            error = "repeated entry \"" + name + "\"";
            return std::nullopt;
        }
        std::optional<std::string> bytes = engine::ZipEntryReader::Read(raw, static_cast<zip_uint64_t>(i),
                                                                        SaveFileFormat::kMaxBytes, &error);
        if (!bytes) {
            error = name + ": " + error;
            return std::nullopt;
        }
        contents.emplace_back(name, std::move(*bytes));
    }
    return contents;
}

} // namespace

std::optional<SaveZipArchive::Entries>
SaveZipArchive::ReadEntries(const std::string& archiveBytes, const std::vector<std::string>& allowedNames,
                            std::string& error) {
    zip_error_t zerror;
    zip_error_init(&zerror);
    // The 0 leaves the buffer owned by the caller. It has to outlive the open archive, which holds
    // here because the archive closes before this method returns and the entries are separate
    // strings.
    zip_source_t* source = zip_source_buffer_create(archiveBytes.data(), archiveBytes.size(), 0, &zerror);
    if (!source) {
        error = zip_error_strerror(&zerror);
        zip_error_fini(&zerror);
        return std::nullopt;
    }
    zip_t* raw = zip_open_from_source(source, ZIP_RDONLY, &zerror);
    if (!raw) {
        error = std::string("not a zip archive: ") + zip_error_strerror(&zerror);
        // A failed open does not take the source over; after a successful one the archive owns it
        // and frees it on closing.
        zip_source_free(source);
        zip_error_fini(&zerror);
        return std::nullopt;
    }
    zip_error_fini(&zerror);
    Archive archive(raw);
    return CheckedEntries(raw, allowedNames, error);
}

bool SaveZipArchive::Extract(const std::string& archivePath, const std::string& folder,
                             const std::vector<std::string>& allowedNames, std::string& error) {
    int code = 0;
    zip_t* raw = zip_open(archivePath.c_str(), ZIP_RDONLY, &code);
    if (!raw) {
        error = archivePath + ": " + ZipErrorText(code);
        return false;
    }
    Archive archive(raw);
    // Check every entry before anything is written.
    std::optional<Entries> contents = CheckedEntries(raw, allowedNames, error);
    if (!contents) {
        return false;
    }
    // An empty folder gets no slash, which would turn the names into paths at the root; they stay
    // relative to the working directory.
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    for (const auto& [name, bytes] : *contents) {
        if (!engine::AtomicFile::Write(dir + name, bytes, &error)) {
            return false;
        }
    }
    return true;
}

} // namespace game
