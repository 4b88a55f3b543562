#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine {

// The settings file: company and product names, hosts, keys and ids. Nothing
// of that kind is written in code; it is read from here by a JSON pointer
// such as "/backend/baseUrl".
class Settings {
public:
    // The process-wide settings; loaded from the default file on first use.
    static Settings& Current();

    // Replaces the settings with the file's content. False (and the old
    // settings kept) when the file cannot be read or is not a JSON object.
    bool LoadFile(const std::string& path);
    void LoadJson(const nlohmann::json& json);
    static std::string DefaultFile();

    std::string GetString(const std::string& pointer, const std::string& fallback = "") const;
    int GetInt(const std::string& pointer, int fallback = 0) const;
    double GetDouble(const std::string& pointer, double fallback = 0.0) const;
    bool GetBool(const std::string& pointer, bool fallback = false) const;
    bool Has(const std::string& pointer) const;
    // Sets one value (creating its parents), e.g. the backend address of ./run.
    void Set(const std::string& pointer, const nlohmann::json& value);

    const nlohmann::json& Json() const { return json_; }
    // Grows with every change, so readers that keep values know when to read again.
    std::uint64_t Revision() const { return revision_; }

private:
    const nlohmann::json* Find(const std::string& pointer) const;

    nlohmann::json json_ = nlohmann::json::object();
    std::uint64_t revision_ = 0;
};

} // namespace engine
