// The equipment lock: the player picks a lock item in the bag, which arms
// the module's tool cursor, and applies it to a piece of equipment in the
// bag; the UI script shows its confirmation, and its confirm sends the use
// of the lock item on that equipment through the account lock. The item
// module handles the package reply.
//
// Built on the workshop frame, in one source: its tables, events, the tool
// cursor and the two Lua functions.
#pragma once

#include <span>

#include "EquipOps.h"
#include "IEquipLock.h"
#include "WorkshopModule.h"
#include "WorkshopRequests.h"

// The lock item: a general item of class ':' (58) and subclass 125.
inline constexpr int LOCK_ITEM_CLASS = 58;
inline constexpr int LOCK_ITEM_SUBCLASS = 125;

inline constexpr int UI_EVENT_SHOW_EQUIP_LOCK = 389;

// Numbered messages of applying the lock item.
inline constexpr int TEXT_LOCK_NOT_EQUIPMENT = 51600;
inline constexpr int TEXT_LOCK_WORN = 51601;

class CEquipLock : public TWorkshopModule<CEquipLock, IEquipLock> {
    DECLARE_EVENT_MAP()

public:
    static constexpr const char* kSource = ".\\EquipLock";
    static constexpr UiOrder kUiOrder = UiOrder::HooksFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();

    // IEquipLock: the dialog opens from the tool, never from here.
    void OpenDialog() override {}
    bool IsDialogOpen() override { return m_dialogOpen; }

    // Events.
    int OnMouseMove(const Event* e);
    int OnBagChanged(const Event* e);
    int OnPicked(const Event* e);
    int OnApply(const Event* e);
    int OnPickCancel(const Event* e);

    // UI hooks.
    int OnQueryCursor(HookRecord record);
    int OnCellPress(HookRecord record);
    int OnDragBegin(HookRecord record);

    // Lua functions.
    void Confirm(int value);
    void Cancel();

private:
    void ShowMessage(int number) const;
    // The tool cursor off, the pair unset, the dialog closed.
    void Reset();

    UseOnTargetPair m_pair;  // the lock item and the equipment it was applied to
};
