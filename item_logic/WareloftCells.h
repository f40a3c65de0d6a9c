// What the item module's cell code shares: cell references, the kinds of
// containers a drop or a use tests, and the numbers of its sounds, states and
// script events.
#pragma once

#include <cstdint>

#include "Bytes.h"
#include "ItemRecords.h"

// The bag and the containers that behave as bags: the trade bag and the
// eight storage pages.
inline bool IsBagLike(int container) {
    return container == CONTAINER_BAG || container == CONTAINER_TRADE_BAG ||
           (container >= CONTAINER_STORAGE1_FIRST && container <= CONTAINER_STORAGE1_LAST) ||
           (container >= CONTAINER_STORAGE2_FIRST && container <= CONTAINER_STORAGE2_LAST);
}

// The bag and the storage pages: where items may be locked.
inline bool IsLockableContainer(int container) {
    return container == CONTAINER_BAG ||
           (container >= CONTAINER_STORAGE1_FIRST && container <= CONTAINER_STORAGE1_LAST) ||
           (container >= CONTAINER_STORAGE2_FIRST && container <= CONTAINER_STORAGE2_LAST);
}

inline CellRef MakeCellRef(int container, int index, int value1 = 0, int value2 = 0) {
    CellRef cell{};
    const bytes::Writer w(cell.bytes, sizeof cell.bytes);
    w.I32(cell_ref::CONTAINER, container);
    w.I32(cell_ref::INDEX, index);
    w.I32(cell_ref::VALUE1, value1);
    w.I32(cell_ref::VALUE2, value2);
    return cell;
}

// A cell record's first 16 bytes (the hooks' CellRef head); zero where the
// record is shorter.
inline CellRef CellRefOf(bytes::View record) {
    CellRef cell{};
    const bytes::View head = record.Sub(0, cell_ref::SIZE);
    if (head.Data()) bytes::Copy(cell.bytes, sizeof cell.bytes, 0, head.Data(), head.Size());
    return cell;
}

inline int CellContainer(const CellRef& cell) { return bytes::View(cell.bytes, sizeof cell.bytes).I32(cell_ref::CONTAINER); }
inline int CellIndex(const CellRef& cell) { return bytes::View(cell.bytes, sizeof cell.bytes).I32(cell_ref::INDEX); }

// The bag holds at most this many cells; beyond its capacity they are closed
// and may be bought, at most BAG_CELLS_BUY_MAX at once.
inline constexpr int BAG_CELL_LIMIT = 120;
inline constexpr int BAG_CELLS_BUY_MAX = 60;
inline constexpr int BAG_CELL_PRICE = 1000;  // gold for a cell bought without an expansion item

// Sound cues of the item sound (EVT_SOUND SOUND_ITEM).
inline constexpr int SOUND_CUE_DRAG = 2;
inline constexpr int SOUND_CUE_DROP = 3;
inline constexpr int SOUND_CUE_SKILL_ITEM = 9;
inline constexpr int SOUND_CUE_EQUIP = 10;

// Notices of the item module to the host modules (EVT_HOST_MODULE_NOTICE
// NOTICE_HOST_MODULES, param1).
inline constexpr int HOST_NOTICE_PET_MOVED = 3;
inline constexpr int HOST_NOTICE_ITEM_MOVED = 5;
inline constexpr int HOST_NOTICE_EQUIPPED = 11;
inline constexpr int HOST_NOTICE_FIRST_SKILL = 16;
inline constexpr int HOST_NOTICE_GATHER_SKILL = 2;

// Script events the cells raise.
inline constexpr int SCRIPT_UPDATE_VALUE = 47;
inline constexpr int SCRIPT_NUMBER_INPUT = 56;
inline constexpr int SCRIPT_INSERT_LINK = 106;
inline constexpr int SCRIPT_LINK_TOOLTIP = 129;     // "OnLinkToolTip"
inline constexpr int SCRIPT_BAG_SLOT_COUNT = 192;   // "OnSetBagSlotCount"
inline constexpr int SCRIPT_BUY_STORAGE = 195;      // "OnOpenPortableStorageBuyDlg"
inline constexpr int SCRIPT_TELEPORT_CHOICE = 348;
inline constexpr int SCRIPT_WANGQINSHUI = 356;
inline constexpr int SCRIPT_CHANGE_GENDER = 357;
inline constexpr int SCRIPT_CHANGE_HEAD = 358;
inline constexpr int SCRIPT_TIME_LOCK = 390;
inline constexpr int SCRIPT_FIRST_DAY_LUCKY = 523;

// Item subclasses and classes the cell code tests.
inline constexpr int SUBCLASS_USABLE_IN_STATE_34 = 243;  // general items exempt from the gathering state
inline constexpr int SUBCLASS_ON_PLAYER = 139;  // used on another player
inline constexpr char CLASS_SPECIAL = ':';      // the class character of the special uses

// The actor kind of a player (IActor::GetKind).
inline constexpr int ACTOR_KIND_PLAYER = 2;
