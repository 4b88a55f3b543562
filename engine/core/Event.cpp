/*
 * Writes the error line for a listener that threw, with its owner's description.
 */
#include "engine/core/Event.h"

#include "engine/util/Log.h"

#include <string>

namespace engine::detail {

void ReportListenerError(const Owner& owner, const char* what) {
    Log::Error("Event listener of " + owner.Describe() + " threw: " + what);
}

} // namespace engine::detail
