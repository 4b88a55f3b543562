/*
 * Unpacks a zip archive in three stages: check the entry names, write the entries to a staging
 * folder, then move the staged tree into the destination. Extract drives the stages and stops at
 * the first failure; IsSafeEntryName judges the names, WriteEntry copies one file and MergeInto
 * does the move. The order matters, because the destination's own files are not touched until the
 * whole archive has been read and written. Errors travel as a false result plus an optional
 * message set through Fail.
 */
#include "game/framework/ContentArchive.h"

#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace game {
namespace fs = std::filesystem;

namespace {

// Returns false in every case, so a caller can report and leave in one statement, or use it as the
// right side of a condition. A null error drops the message.
bool Fail(std::string* error, const std::string& message) {
    if (error) {
        *error = message;
    }
    return false;
}

// Lets unique_ptr release the archive on each way out of Extract. zip_discard frees it without
// writing anything back, which suits an archive that is only read.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// Copies one entry in pieces of 64 KiB, so a large file is not held in memory. The index is the
// entry's position in the archive.
bool WriteEntry(zip_t* archive, zip_uint64_t index, const fs::path& target, std::string* error) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) {
        return Fail(error, std::string("cannot read entry: ") + zip_strerror(archive));
    }
    std::error_code ec;
    // An archive may list a file without an entry for its folder, so the parent is made here. A
    // failure is not checked on the spot; it shows when the file cannot be opened.
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    std::vector<char> buffer(64 * 1024);
    bool ok = static_cast<bool>(out);
    while (ok) {
        // zip_fread gives the number of bytes read, 0 at the end of the entry and a negative
        // number on an error.
        const zip_int64_t read = zip_fread(file, buffer.data(), buffer.size());
        if (read < 0) {
            ok = false;
        } else if (read == 0) {
            break;
        } else {
            ok = static_cast<bool>(out.write(buffer.data(), read));
        }
    }
    zip_fclose(file);
    // Closed by hand before the check, since the last buffered bytes are written here and the
    // destructor would hide a failure such as a full disk.
    out.close();
    if (!ok || !out) {
        return Fail(error, "cannot unpack " + target.filename().string());
    }
    return true;
}

// Moves the staged tree into folder, replacing files of the same name.
bool MergeInto(const fs::path& from, const fs::path& to, std::string* error) {
    std::error_code ec;
    fs::create_directories(to, ec);
    for (const fs::directory_entry& item : fs::directory_iterator(from, ec)) {
        const fs::path target = to / item.path().filename();
        // Folders are merged item by item, because renaming a folder onto an existing one that is
        // not empty fails.
        if (item.is_directory()) {
            if (!MergeInto(item.path(), target, error)) {
                return false;
            }
            continue;
        }
        if (fs::is_directory(target)) {
            return Fail(error, "a folder stands where " + target.filename().string() + " goes");
        }
        fs::rename(item.path(), target, ec);
        if (ec) {
            return Fail(error, "cannot move " + target.filename().string() + ": " + ec.message());
        }
    }
    // When the folder cannot be opened, the iterator equals the end and the loop body does not
    // run, so the error is seen only here.
    if (ec) {
        return Fail(error, "cannot list the unpacked files: " + ec.message());
    }
    return true;
}

} // namespace

// Splits the name at "/" and checks each part. "img/a.png" and the folder entry "img/" pass;
// "img/../a", "/a" and "a//b" are refused. Backslashes and colons are refused because Windows
// reads them as separators and drive marks.
bool ContentArchive::IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The "<=" gives a name ending in "/" one last empty part. For "ab/" the parts start at 0 and
    // 3; the second is empty with end equal to the size, which is allowed, and start becomes 4 and
    // ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view part = name.substr(start, end - start);
        if (part == "." || part == "..") {
            return false;
        }
        // Only a folder entry may end in "/"; "a//b" is not a name we write.
        if (part.empty() && end != name.size()) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool ContentArchive::Extract(const std::string& archivePath, const std::string& folder, std::string* error) {
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &code));
    if (!archive) {
        zip_error_t zerr;
        zip_error_init_with_code(&zerr, code);
        const std::string reason = zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        return Fail(error, "cannot open the archive: " + reason);
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        // The raw flag returns the name's bytes as stored, without a character set conversion. A
        // bad name ends the whole call and is not skipped, so positions in names stay equal to the
        // entry indices used below.
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name || !IsSafeEntryName(name)) {
            return Fail(error, std::string("refused archive entry: ") + (name ? name : "(unnamed)"));
        }
        names.emplace_back(name);
    }

    std::error_code ec;
    fs::create_directories(folder, ec);
    // Staging lies inside the destination so that the later renames stay on one file system; a
    // rename across file systems fails. mkdtemp replaces the six X characters in place, hence the
    // writable string.
    std::string pattern = (fs::path(folder) / ".unpack-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        return Fail(error, "cannot make a staging folder in " + folder);
    }
    const fs::path staging = pattern;
    bool ok = true;
    for (std::size_t i = 0; i < names.size() && ok; ++i) {
        const fs::path target = staging / names[i];
        if (names[i].back() == '/') {
            fs::create_directories(target, ec);
            ok = !ec || Fail(error, "cannot make folder " + names[i]);
        } else {
            ok = WriteEntry(archive.get(), i, target, error);
        }
    }
    ok = ok && MergeInto(staging, folder, error);
    // Runs after success and failure alike; its own error is ignored so that a leftover staging
    // folder does not change the result.
    fs::remove_all(staging, ec);
    return ok;
}

} // namespace game
