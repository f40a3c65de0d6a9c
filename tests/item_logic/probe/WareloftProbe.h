// A test's way into the item module's own operations. The probe library is
// the whole of Wareloft built once more with this entry added
// (WareloftProbe()); the stand-in loads it in place of Wareloft, and the
// probe calls the module through its singleton.
#pragma once

#include <cstdint>

class IHostItem;

class IWareloftProbe {
public:
    // The search for a free ground spot.
    virtual bool GroundSpot(int* x, int* y) = 0;
    // Requests.
    virtual bool SendSplit(int container, int page, int index, int count, uint64_t guid) = 0;
    virtual bool SendUse(int container, int index, int page, int mode) = 0;
    virtual bool SendUseWithValue(int container, int index, int page, int value) = 0;
    virtual bool SendUseOnTarget(int srcContainer, int srcIndex, int dstContainer, int dstIndex, int dstPage) = 0;
    virtual bool SendUseOnMount(int srcContainer, int srcIndex, int dstContainer, int dstIndex, int dstPage) = 0;
    virtual bool SendPutOn(int container, int index, int position) = 0;
    virtual bool SendTakeOff(int container, int index, int position) = 0;
    virtual bool SendSetShortcut(int page, int container, int cell, int id) = 0;
    virtual bool SendClearShortcut(int cell) = 0;
    virtual bool SendMove(int srcContainer, int dstContainer, int dstIndex, int srcIndex, int count) = 0;
    virtual bool SendItemExpired(int container, int index, int page) = 0;
    virtual bool SendMoveShortcut(int srcCell, int dstCell) = 0;
    virtual bool SendLock(int container, int index) = 0;
    virtual bool SendUnlock(int container, int index) = 0;
    virtual bool SendOpenCells(int subOperation, int value) = 0;
    // Records of item actions.
    virtual void SetPendingItemAction(const unsigned char* block, uint64_t targetGuid) = 0;
    virtual bool ArmItemActionReport(IHostItem* item) = 0;
    virtual void SetUsedItem(int a, int b) = 0;
    virtual int LockStateOfInstance(const unsigned char* instance) = 0;

protected:
    ~IWareloftProbe() = default;
};

// The name of the probe's entry in the probe library.
inline constexpr char WARELOFT_PROBE_ENTRY[] = "WareloftProbe";
using WareloftProbeEntry = IWareloftProbe* (*)();
