#pragma once

namespace game {

// The backend layer's own parts, registered once at start-up by the
// composition root: the item ledger (IItemLedger) and the game record
// (IGameRecord), the debug gate (IDebugGate) and the transfer check
// (ITransferCheck) go to the service registry, and the client's dialogs and busy
// overlay go through the dialog builder. Call before the common services are
// first used (their item counts are seeded when they are created).
struct BackendModule {
    static void Register();
    // Only the two services, without the dialog builder presenter (tests).
    static void RegisterServices();
    // The template components of the transfer dialog and the gift box.
    static void RegisterComponents();
};

} // namespace game
