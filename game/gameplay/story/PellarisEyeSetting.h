#pragma once

#include <map>
#include <string>

namespace game {

// A character's blink table: each open-eye sprite that blinks, with its
// half-closed and closed sprites. Eye sprites that are not keys do not
// blink; ids other than 1..12 (stills, minor characters) have no entries.
class PellarisEyeSetting {
public:
    static constexpr const char* EYEKEY_OPEN = "eye_open";
    static constexpr const char* EYEKEY_MIDDLE = "eye_middle";
    static constexpr const char* EYEKEY_CLOSE = "eye_close";

    using EyeFrames = std::map<std::string, std::string>;

    explicit PellarisEyeSetting(int characterId);

    const std::map<std::string, EyeFrames>& DicEyeList() const { return dicEyeList_; }
    bool Blinks(const std::string& eye) const { return dicEyeList_.count(eye) > 0; }
    // The eye's frame under key; empty when the eye does not blink.
    std::string Frame(const std::string& eye, const char* key) const;

private:
    void Add(const std::string& open, const std::string& middle, const std::string& close);

    std::map<std::string, EyeFrames> dicEyeList_;
};

} // namespace game
