#pragma once

namespace game {

// The item ledger (backend): the stored count of each item. Unregistered: the neutral answers below.
class IItemLedger {
public:
    virtual ~IItemLedger() = default;
    virtual int GetItemCount(int item) {
        (void)item;
        return 0;
    }
    virtual void AddItemCount(int item, int addCount) {
        (void)item;
        (void)addCount;
    }
};

} // namespace game
