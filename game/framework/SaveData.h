#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

// The older single-file store, kept for the rewarded-video play counters
// ("ad_video_cnt_{n}"). Same file format as the save files, in the data
// folder under company + "." + product + ".savedata.json". Each change that
// alters a value is written at once (a process that is killed never reaches
// a teardown). Setters return false when the value could not be written
// (it is kept in memory and written with the next change).
class SaveData {
public:
    static bool SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue);
    static bool SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static bool SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue);
    static bool SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool Remove(const std::string& key);
    static bool ContainsKey(const std::string& key);
    static std::vector<std::string> Keys();
    static bool Clear();
    static bool Save();

    static std::string FilePath();
    // Drops the loaded copy (tests); the next use loads the file again.
    static void Unload();
};

} // namespace game
