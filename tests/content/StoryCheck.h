#pragma once

#include <array>

#include "tests/content/ContentFiles.h"
#include "tests/content/Manifests.h"

namespace content_check {

// The scenario files under "infos/nuvanuva/".
struct Scenario {
    std::array<Json, 12> stories; // chara01 .. chara12
    Json displayName, background, voice, bgm, se, pattern;

    static Scenario Load(const ContentFiles& files, Faults& faults);
};

void CheckSettingsTables(const Scenario& s, const Manifests& manifests, Faults& faults);
void CheckPatternTable(const Json& pattern, const Manifests& manifests, Faults& faults);
// One story file; file is its name for the fault messages.
void CheckStory(const std::string& file, const Json& story, const Scenario& s, const Manifests& manifests,
                Faults& faults);

// A part or background file name without its ".png" / ".jpg" ending.
std::string WithoutImageExtension(const std::string& name);

} // namespace content_check
