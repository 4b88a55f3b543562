#pragma once

namespace game {

// Points the common services' item-count and game-record hooks at the
// backend client's ledger and game record; the other hooks are kept. Call
// once at start-up, before the common services are first used (their item
// counts are seeded when they are created).
void InstallZundFrameworkWiring();

} // namespace game
