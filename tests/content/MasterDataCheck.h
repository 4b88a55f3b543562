/*
 * Checks of parsed master data; each adds to the Faults it is given and leaves earlier entries in
 * place.
 */
#pragma once

#include "tests/content/ContentFiles.h"
#include "tests/content/Manifests.h"

namespace content_check {

void CheckQuests(const Json& quests, Faults& faults);
void CheckShop(const Json& shop, const Manifests& manifests, Faults& faults);
void CheckTips(const Json& tips, Faults& faults);
void CheckIndexes(const Json& fileInfos, const Json& cacheFiles, Faults& faults);

} // namespace content_check
