// The probe's entry, built into the probe library only: every call goes to
// the library's item module through its singleton.
#include "WareloftProbe.h"

#include "ItemRecords.h"
#include "Wareloft.h"

namespace {

// Looks the singleton up on every call and does not test it for null. The probe may therefore be
// used only while the module exists, which WareloftProbe() checks just once, when it hands the
// probe out.
CWareloft& Module() { return *CSingleton<CWareloft>::m_pSingleton; }

// Holds no state, so one object serves all callers. Each method passes its arguments on in the
// order it received them and returns the module's own result.
class Probe final : public IWareloftProbe {
public:
    bool GroundSpot(int* x, int* y) override { return Module().GroundSpot(x, y); }
    // The page comes before the index here, while the use requests take the index first. All are
    // plain ints, so a swapped pair still compiles.
    bool SendSplit(int container, int page, int index, int count, uint64_t guid) override {
        return Module().SendSplitRequest(container, page, index, count, guid);
    }
    bool SendUse(int container, int index, int page, int mode) override {
        return Module().SendUseItemRequest(container, index, page, mode);
    }
    bool SendUseWithValue(int container, int index, int page, int value) override {
        return Module().SendUseItemWithValueRequest(container, index, page, value);
    }
    bool SendUseOnTarget(int srcContainer, int srcIndex, int dstContainer, int dstIndex, int dstPage) override {
        return Module().SendUseOnTargetRequest(srcContainer, srcIndex, dstContainer, dstIndex, dstPage);
    }
    bool SendUseOnMount(int srcContainer, int srcIndex, int dstContainer, int dstIndex, int dstPage) override {
        return Module().SendUseOnMountRequest(srcContainer, srcIndex, dstContainer, dstIndex, dstPage);
    }
    bool SendPutOn(int container, int index, int position) override {
        return Module().SendPutOnRequest(container, index, position);
    }
    bool SendTakeOff(int container, int index, int position) override {
        return Module().SendTakeOffRequest(container, index, position);
    }
    bool SendSetShortcut(int page, int container, int cell, int id) override {
        return Module().SendSetShortcutRequest(page, container, cell, id);
    }
    bool SendClearShortcut(int cell) override { return Module().SendClearShortcutRequest(cell); }
    // The two containers come first, then the destination index before the source index.
    bool SendMove(int srcContainer, int dstContainer, int dstIndex, int srcIndex, int count) override {
        return Module().SendMoveRequest(srcContainer, dstContainer, dstIndex, srcIndex, count);
    }
    bool SendItemExpired(int container, int index, int page) override {
        return Module().SendItemExpiredRequest(container, index, page);
    }
    bool SendMoveShortcut(int srcCell, int dstCell) override { return Module().SendMoveShortcutRequest(srcCell, dstCell); }
    bool SendLock(int container, int index) override { return Module().SendLockItemRequest(container, index); }
    bool SendUnlock(int container, int index) override { return Module().SendUnlockItemRequest(container, index); }
    bool SendOpenCells(int subOperation, int value) override { return Module().SendOpenCellsRequest(subOperation, value); }
    void SetPendingItemAction(const unsigned char* block, uint64_t targetGuid) override {
        Module().SetPendingItemAction(block, targetGuid);
    }
    bool ArmItemActionReport(IHostItem* item) override { return Module().ArmItemActionReport(item); }
    void SetUsedItem(int a, int b) override { Module().SetUsedItem(a, b); }
    // The pointer carries no length, so the caller must supply at least item_instance::SIZE bytes;
    // the view is made with that size.
    int LockStateOfInstance(const unsigned char* instance) override {
        return Module().LockStateOfInstance(bytes::View(instance, item_instance::SIZE));
    }
};

// Callers get a pointer to this object and never own it; the interface's protected destructor
// keeps them from deleting it.
Probe g_probe;

}  // namespace

// C linkage keeps the exported name equal to WARELOFT_PROBE_ENTRY, and default visibility lets a
// lookup by name find it even in a library built with hidden symbols.
extern "C" __attribute__((visibility("default"))) IWareloftProbe* WareloftProbe() {
    // Null until the module has been created, so a test has to ask after the library has started.
    return CSingleton<CWareloft>::m_pSingleton ? &g_probe : nullptr;
}
