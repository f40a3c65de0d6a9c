// Clicks and right clicks on item cells: the lock modes and their toggles,
// applying an armed item to a target, chat links, the shortcut bar, the
// offer of closed bag cells, using an item and taking equipment off.
#include "Wareloft.h"
#include "WareloftCells.h"
#include "WareloftNumbers.h"

#include <cstdio>

#include "Events.h"
#include "IEquipSuitSystem.h"
#include "IHpMpContainer.h"
#include "ItemData.h"
#include "ItemEvents.h"
#include "host/IActor.h"
#include "host/IBehaviorState.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IInputState.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/ISkillData.h"
#include "host/IVistapane.h"

namespace {

constexpr int MESSAGE_LOCK_OUTSIDE_BAG = 20772;
constexpr int MESSAGE_NOT_LOCKABLE = 20773;
constexpr int MESSAGE_ALREADY_LOCKED = 20158;
constexpr int MESSAGE_NOTHING_TO_LOCK = 54158;
constexpr int MESSAGE_NOT_LOCKED = 54154;
constexpr int MESSAGE_NO_FREE_BAG_CELL = 20801;
// The items whose names the offer of bag cells shows: the expansion item and
// what a cell costs without one.
constexpr int BAG_OFFER_ITEM_A = 20726011;
constexpr int BAG_OFFER_ITEM_B = 20726012;
// Both sizes are the whole buffers handed to snprintf, which cuts longer text off and still ends
// it with a zero, so a long item name or number cannot run past the array.
constexpr size_t OFFER_TEXT_SIZE = 255;
constexpr size_t LINK_TEXT_SIZE = 1024;

// A click on any other container gives the cursor back.
bool KeepsCursor(int container) {
    // OnCellClick asks this only after its lock, target-use and link branches have returned, so
    // the answer matters for ordinary clicks alone. The ranges include both ends: 1800, 1801 and
    // 1802 all keep the cursor.
    return container == CONTAINER_BAG || container == CONTAINER_EQUIPPED || container == CONTAINER_OPERATION ||
           (container >= CONTAINER_STORAGE1_FIRST && container <= CONTAINER_STORAGE1_LAST) ||
           (container >= CONTAINER_STORAGE2_FIRST && container <= 44) || container == 66 ||
           container == CONTAINER_NEW_ARRIVAL || container == CONTAINER_PAGED_STORE_VIEW ||
           (container >= 1800 && container <= 1802) || container == 1870;
}

// Categories that a chat link may name.
bool Linkable(int category) {
    // A category that is not listed makes InsertItemLink return without a message. The link taken
    // from CONTAINER_HPMP skips this test.
    switch (category) {
    case ITEM_CATEGORY_GENERAL:
    case ITEM_CATEGORY_EQUIP:
    case ITEM_CATEGORY_PET:
    case ITEM_CATEGORY_GROWTH:
    case ITEM_CATEGORY_CLASS_7:
    case ITEM_CATEGORY_CARD:
    case ITEM_CATEGORY_SKILL_ITEM:
    case ITEM_CATEGORY_MOUNT:
    case ITEM_CATEGORY_GENERAL_UNSIZED:
    case ITEM_CATEGORY_CLASS_F:
    case ITEM_CATEGORY_SPIRIT: return true;
    default: return false;
    }
}

// Categories of the shortcut bar that stand for a stack in another container.
bool StandsForStack(int category) {
    // For these categories InsertItemLink names the cell of the stack behind the shortcut instead
    // of the cell on the bar.
    return category == ITEM_CATEGORY_GENERAL || category == ITEM_CATEGORY_SKILL_ITEM || category == ITEM_CATEGORY_MOUNT;
}

// The lockable flag of a definition by category.
bool Lockable(int category, const bytes::View& record) {
    // The record layout differs by category, so the flag has to be read at the offset that belongs
    // to the category. A category without a case is read with the general layout; one with a
    // layout of its own needs a case here.
    switch (category) {
    case ITEM_CATEGORY_EQUIP: return record.U8(equip_record::LOCKABLE) != 0;
    case ITEM_CATEGORY_PET: return record.U8(pet_record::LOCKABLE) != 0;
    case ITEM_CATEGORY_CARD: return record.U8(card_record::LOCKABLE) != 0;
    default: return record.U8(general_record::LOCKABLE) != 0;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Lock modes.

void CWareloft::ToggleLockMode() {
    IVistapane* ui = g_wareloftPeers.ui;
    // m_lockMode is 0 for no mode, 1 for locking and 2 for unlocking. Only 1 switches back to 0,
    // so calling this during unlocking goes straight from 2 to 1.
    if (m_lockMode == 1) {
        m_lockMode = 0;
    } else {
        m_lockMode = 1;
        if (ui) ui->SetCursor(STORED("Lock"));
    }
    // Sent on entering and on leaving the mode with the same argument, so a script cannot tell the
    // two apart from the event alone.
    if (ui) ui->FireScriptEvent(SCRIPT_TIME_LOCK, "%d", 0);
}

// Mirrors ToggleLockMode with 2 as its own value: from 1 it changes directly to 2. It fires no
// script event in either direction.
void CWareloft::ToggleUnlockMode() {
    if (m_lockMode == 2) {
        m_lockMode = 0;
        return;
    }
    m_lockMode = 2;
    if (g_wareloftPeers.ui) g_wareloftPeers.ui->SetCursor(STORED("UnLock"));
}

void CWareloft::LeaveLockMode() { m_lockMode = 0; }

// Returns 0 when the change may go ahead, otherwise the number of the message to show. The item
// must not be null. Unlocking depends on the lock state alone, while locking runs through several
// tests whose order decides which message is shown when more than one applies.
int CWareloft::CheckLockChange(bool lock, IHostItem* item) {
    const int state = GetLockState(item);
    if (!lock) return state == LOCK_STATE_LOCKED ? 0 : MESSAGE_NOT_LOCKED;
    const int count = item->GetAttr(ITEM_ATTR_COUNT);
    // This test comes first, so a stack of 2 or more is reported as not lockable even when it is
    // already locked.
    if (!Lockable(item->GetCategory(), Define(item->GetId()).record) || count > 1) return MESSAGE_NOT_LOCKABLE;
    if (state == LOCK_STATE_LOCKED) return MESSAGE_ALREADY_LOCKED;
    // Locked and referenced units are both taken. With a count of 1, nothing locked and 1
    // referenced, 1 <= 0 + 1 holds and nothing is left to lock.
    if (count <= item->GetAttr(ITEM_ATTR_LOCKED) + item->GetAttr(ITEM_ATTR_REFERENCED)) return MESSAGE_NOTHING_TO_LOCK;
    return 0;
}

void CWareloft::LockOrUnlockAtCell(bool lock, int container, int index) {
    const WareloftPeers& peers = g_wareloftPeers;
    IHostItem* item = GetItem(container, index);
    if (!item) return;
    if (!IsLockableContainer(container)) {
        if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_LOCK_OUTSIDE_BAG, 0);
        return;
    }
    // nudgery is called without a further check below, both for refusals and for the confirm box,
    // so it has to be present from here on.
    if (!item->GetItem() || !peers.ui || !peers.nudgery) return;
    // The value is condition and message number in one. A refusal leaves m_lockMode as it is, so
    // the next click can try another item.
    if (const int message = CheckLockChange(lock, item)) {
        peers.nudgery->ShowMessage(message, 0);
        return;
    }
    if (lock) {
        // The mode ends when the confirm box opens, not when it is answered, so a click made
        // meanwhile is an ordinary one. No lock request is sent here.
        m_lockMode = 0;
        // The answer comes back as the box's answer with the cell.
        peers.nudgery->ShowConfirmText(0, MESSAGE_LOCK_CONFIRM, 0, nullptr, container, index, 0, 0,
                                       STORED("{#item:%d}"), item->GetId());
        return;
    }
    // Unlocks go at once, and the mode stays for the next item.
    SendUnlockItemRequest(container, index);
}

// ---------------------------------------------------------------------------
// Clicks.

int CWareloft::OnCellClick(bytes::Writer record) {
    const bytes::View in(record.Data(), record.Size());
    const int container = in.I32(hook_cell::CONTAINER);
    const int index = in.I32(hook_cell::INDEX);
    const WareloftPeers& peers = g_wareloftPeers;
    IVistapane* ui = peers.ui;
    // The tests in this method are ordered by priority: a lock mode wins over an armed item, which
    // wins over the control key, which wins over what the cell itself does. Moving a block changes
    // what a click means while two of these apply.
    if (m_lockMode == 1 || m_lockMode == 2) {
        const bool lock = m_lockMode == 1;
        if (ui) ui->ResetCursor();
        LockOrUnlockAtCell(lock, container, index);
        return 1;
    }
    if (m_targetUseItemId != 0) {
        // The source cell may have changed since the item was armed, so its id is compared again
        // with the remembered one. If the cell is empty or holds something else, the armed use is
        // cancelled and the clicked cell is left alone.
        IHostItem* source = GetItem(CellContainer(m_targetUseSource), CellIndex(m_targetUseSource));
        if (source && source->GetId() == m_targetUseItemId) {
            ApplyTargetUse(CellRefOf(in));
            if (ui) ui->ResetCursor();
        } else {
            CancelTargetUse();
        }
        return 0;
    }
    if (peers.input && peers.input->IsKeyDown(INPUT_KEY_CONTROL)) {
        InsertItemLink(container, index);
        if (ui) ui->ResetCursor();
        return 1;
    }
    if (!KeepsCursor(container) && ui) ui->ResetCursor();
    if (container == CONTAINER_SHORTCUT_BAR) {
        UseShortcutCell(container, index);
        return 0;
    }
    if (container == CONTAINER_BAG) {
        IItemContainer* bag = GetContainer(CONTAINER_BAG);
        const int capacity = bag ? bag->GetCapacity() : 0;
        // Open cells run from 0 to capacity - 1, so index equal to capacity is the first closed
        // one. A missing bag gives no offer, and cells from BAG_CELL_LIMIT on are never offered.
        if (bag && index >= capacity && index < BAG_CELL_LIMIT) {
            OfferClosedBagCells(index, capacity);
            return 1;
        }
    }
    return 0;
}

// Offers the closed cells up to the one clicked, as many as one purchase can
// buy.
void CWareloft::OfferClosedBagCells(int index, int capacity) {
    // Counts the clicked cell too: with a capacity of 30, a click on index 34 gives 34 - 30 + 1 =
    // 5 cells, numbers 30 to 34, unless BAG_CELLS_BUY_MAX is lower.
    int cells = index - capacity + 1;
    if (cells > BAG_CELLS_BUY_MAX) cells = BAG_CELLS_BUY_MAX;
    // Stored before the check of nudgery, so the member holds the capped count even when no box
    // can be shown.
    m_bagPurchaseCount = cells;
    INudgery* nudgery = g_wareloftPeers.nudgery;
    if (!nudgery) return;
    char first[OFFER_TEXT_SIZE] = {};
    char second[OFFER_TEXT_SIZE] = {};
    std::snprintf(first, sizeof first, STORED("{#item:%d}"), BAG_OFFER_ITEM_A);
    std::snprintf(second, sizeof second, STORED("{#item:%d}"), BAG_OFFER_ITEM_B);
    // The arguments must follow the format in order and type: total price, cells, the two item
    // names, then cells again. For 5 cells the first number is 5 times BAG_CELL_PRICE.
    nudgery->ShowMessageText(0, MESSAGE_BAG_CELLS, "%d %d %s %s %d", cells * BAG_CELL_PRICE, cells, first, second,
                             cells);
}

void CWareloft::InsertItemLink(int container, int index) {
    IHostItem* item = GetItem(container, index);
    if (!item) return;
    const int category = item->GetCategory();
    int a = container;
    int b = index;
    bool anyCategory = false;
    if (container == CONTAINER_SHORTCUT_BAR && StandsForStack(category)) {
        // A shortcut knows its item by id and not by cell, so the stack is searched for in the
        // container it was taken from. An extra of 0 stands for the bag, as in UseShortcutCell.
        int source = item->GetAttr(ITEM_ATTR_SHORTCUT_EXTRA);
        if (source == 0) source = CONTAINER_BAG;
        int found = -1;
        // Without a match the container becomes -1 and the link is still inserted; if found was
        // left at -1, the text is /[WPI=-1&-1].
        a = FindFirstInContainer(item->GetId(), source, nullptr, &found) && found >= 0 ? source : -1;
        b = found;
    } else if (container == CONTAINER_HPMP && g_wareloftPeers.hpmp) {
        a = CONTAINER_BAG;
        b = g_wareloftPeers.hpmp->GetContainerPos();
        anyCategory = true;
    }
    if (!anyCategory && !Linkable(category)) return;
    char link[LINK_TEXT_SIZE];
    std::snprintf(link, sizeof link, "/[WPI=%d&%d]", a, b);
    if (g_wareloftPeers.ui) g_wareloftPeers.ui->FireScriptEvent(SCRIPT_INSERT_LINK, STORED("%s"), link);
}

// ---------------------------------------------------------------------------
// Right clicks.

int CWareloft::OnCellRightClick(bytes::Writer record) {
    // The result of RightClickCell is not used because it returns 0 on all its paths.
    if (!record.Data()) return 0;
    RightClickCell(CellRefOf(bytes::View(record.Data(), record.Size())));
    return 0;
}

void CWareloft::UseCellAsRightClick(int container, int index) { RightClickCell(MakeCellRef(container, index)); }

int CWareloft::RightClickCell(const CellRef& cell) {
    const int container = CellContainer(cell);
    const int index = CellIndex(cell);
    if (container != CONTAINER_BAG && container != CONTAINER_SHORTCUT_BAR && container != CONTAINER_EQUIPPED &&
        container != CONTAINER_NEW_ARRIVAL)
        return 0;
    const WareloftPeers& peers = g_wareloftPeers;
    // Remembered before the item is looked up, so a right click on an empty cell of these
    // containers replaces the earlier value as well.
    m_lastRightClicked = cell;
    IHostItem* item = GetItem(container, index);
    if (!item) return 0;
    const int category = item->GetCategory();
    const Definition definition = Define(item->GetId());
    // The category is tested first because SUBCLASS lies at an offset of the general layout; for
    // another category that offset would hold a different field.
    const bool exempt = (category == ITEM_CATEGORY_GENERAL || category == ITEM_CATEGORY_SKILL_ITEM ||
                         category == ITEM_CATEGORY_CLASS_F) &&
                        definition.record.I16(general_record::SUBCLASS) == SUBCLASS_USABLE_IN_STATE_34;
    IActor* player = peers.MainPlayer();
    IBehaviorState* state = player ? player->GetBehaviorState() : nullptr;
    // Without a main player or a behaviour state this check is skipped and the click goes on.
    // Exempt items pass during gathering.
    if (state && state->IsIn(STATE_GATHERING) && !exempt) {
        if (peers.nudgery)
            peers.nudgery->ShowMessageText(CHANNEL_STATE, MESSAGE_GATHERING, STORED("%s"), STORED("当前状态下无法使用物品"));
        return 0;
    }
    if (category == ITEM_CATEGORY_EQUIP && peers.outfits && peers.outfits->GetOptionFlag() != 0) return 0;
    switch (container) {
    case CONTAINER_SHORTCUT_BAR:
    case CONTAINER_NEW_ARRIVAL: UseShortcutCell(container, index); break;
    case CONTAINER_BAG:
        // Right clicks in the bag do nothing while a lock mode is on. The other containers do not
        // look at m_lockMode.
        if (m_lockMode == 0) UseItemAtCell(cell);
        break;
    case CONTAINER_EQUIPPED: {
        IGoodsbase* goods = GetGoodsbase();
        if (!goods || !goods->GetItemAt(CONTAINER_EQUIPPED, 0, index)) break;
        IItemContainer* bag = GetContainer(CONTAINER_BAG);
        // A missing bag and a full bag both end as a negative value and show the same message. The
        // cell must be known beforehand because the take-off request names its destination.
        const int free = bag ? bag->FindFree(0, -1) : -1;
        if (free < 0) {
            if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_NO_FREE_BAG_CELL, 0);
            break;
        }
        SendEvent(EVT_SOUND, SOUND_ITEM, definition.record.I32(equip_record::SOUND), SOUND_CUE_EQUIP, 0, 0, 0);
        SendTakeOffRequest(CONTAINER_BAG, free, index);
        break;
    }
    default: break;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The shortcut bar and the new-arrival bar.

void CWareloft::UseShortcutCell(int container, int index) {
    IHostItem* item = GetItem(container, index);
    if (!item) return;
    IActor* player = g_wareloftPeers.MainPlayer();
    IBehaviorState* state = player ? player->GetBehaviorState() : nullptr;
    if (state && state->IsIn(STATE_NO_CELL_USE)) return;
    // Without a skill holder a skill entry is not dropped but handled below like an item, by
    // searching for its id.
    if (item->GetCategory() == ITEM_CATEGORY_SKILL && m_skillHolder) {
        UseShortcutSkillEntry(item);
        return;
    }
    int source = item->GetAttr(ITEM_ATTR_SHORTCUT_EXTRA);
    if (source == 0) source = CONTAINER_BAG;
    IHostItem* stack = nullptr;
    int found = -1;
    // The container may no longer hold the item although the shortcut still shows it; then nothing
    // is used and no message appears.
    if (!FindFirstInContainer(item->GetId(), source, &stack, &found) || !stack || found < 0) return;
    if (source == CONTAINER_BAG) {
        RefreshSkillHolder();
        UseItemAtCell(MakeCellRef(CONTAINER_BAG, found));
    } else if (source == CONTAINER_PAGED_STORE) {
        // The event carries the addresses of this local cell and of the stack as integers, so a
        // handler must read the cell during the call and not keep its pointer. A source other than
        // the bag or the paged store does nothing.
        CellRef cell = MakeCellRef(CONTAINER_PAGED_STORE, found);
        SendEvent4(EVT_ITEM, ITEM_BEFORE_USE, reinterpret_cast<intptr_t>(stack), reinterpret_cast<intptr_t>(&cell),
                   stack->GetId(), 0);
    }
}
