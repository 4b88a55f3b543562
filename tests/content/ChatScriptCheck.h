#pragma once

#include "tests/content/ContentFiles.h"
#include "tests/content/Manifests.h"

namespace content_check {

// "infos/CharacterLime" and "infos/LimeImgName": the twelve routes, their ending groups,
// the photo numbers and the route gauges.
void CheckChatScript(const Json& lime, const Json& imgNames, const Manifests& manifests, Faults& faults);

// "infos/CharacterProfile": twelve profiles of text fields.
void CheckProfiles(const Json& profiles, const Manifests& manifests, Faults& faults);

} // namespace content_check
