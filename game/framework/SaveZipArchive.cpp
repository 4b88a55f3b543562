#include "game/framework/SaveZipArchive.h"

#include "game/framework/SaveFileWriter.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

namespace game {
namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

bool ReadEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t size, std::string& bytes,
               std::string& error) {
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(archive, index, 0), &zip_fclose);
    if (!entry) {
        error = zip_strerror(archive);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const zip_int64_t n = zip_fread(entry.get(), bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            error = "entry is truncated";
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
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
        const std::string name = fs::path(file).filename().string();
        if (zip_file_add(raw, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            error = file + ": " + zip_strerror(raw);
            return false;
        }
    }
    if (zip_close(raw) != 0) {
        error = archivePath + ": " + zip_strerror(raw);
        return false;
    }
    archive.release();
    return true;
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
    const zip_int64_t count = zip_get_num_entries(raw, 0);
    // Check every entry before anything is written.
    std::set<std::string> seen;
    std::vector<std::pair<std::string, std::string>> contents;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(raw, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            error = "entry " + std::to_string(i) + " cannot be read";
            return false;
        }
        const std::string name = st.name;
        if (std::find(allowedNames.begin(), allowedNames.end(), name) == allowedNames.end()) {
            error = "unexpected entry \"" + name + "\"";
            return false;
        }
        if (!seen.insert(name).second) {
            error = "repeated entry \"" + name + "\"";
            return false;
        }
        std::string bytes;
        if (!ReadEntry(raw, static_cast<zip_uint64_t>(i), st.size, bytes, error)) {
            error = name + ": " + error;
            return false;
        }
        contents.emplace_back(name, std::move(bytes));
    }
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    for (const auto& [name, bytes] : contents) {
        const std::string temp = dir + name + ".unzip";
        std::error_code ec;
        fs::remove(temp, ec);
        const SaveFileWriter::Result r = SaveFileWriter::Replace(dir + name, bytes, temp, "");
        if (!r.ok) {
            error = r.error;
            return false;
        }
    }
    return true;
}

} // namespace game
