#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The transfer archive: a standard zip whose entries are bare file names.
class SaveZipArchive {
public:
    // Writes a new archive (replacing one of the same name) with each file
    // stored under its bare name.
    static bool Write(const std::string& archivePath, const std::vector<std::string>& files,
                      std::string& error);
    // Installs the entries into folder. Every entry must be one of the allowed
    // bare names, each at most once; otherwise nothing is installed.
    // The entries of an archive held in memory, each checked as Extract checks
    // them; none (and error) when one is refused. Nothing is written.
    using Entries = std::vector<std::pair<std::string, std::string>>;
    static std::optional<Entries> ReadEntries(const std::string& archiveBytes,
                                              const std::vector<std::string>& allowedNames,
                                              std::string& error);
    static bool Extract(const std::string& archivePath, const std::string& folder,
                        const std::vector<std::string>& allowedNames, std::string& error);
};

} // namespace game
