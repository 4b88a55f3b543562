/*
 * Ties one BeginBatch to one EndBatch, even when an exception unwinds.
 */
#include "engine/core/CreationBatch.h"

#include "engine/core/World.h"

namespace engine {

CreationBatch::CreationBatch() {
    World::Get().BeginBatch();
}
CreationBatch::~CreationBatch() {
    World::Get().EndBatch();
}

} // namespace engine
