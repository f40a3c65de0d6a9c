// A workshop dialog: the main player's behaviour state while it is open, and
// its cells, which hold reference items in the operation container (7).
#pragma once

#include "Bytes.h"

class IActorMgr;
class IEquipItem;
class IHostItem;
class IItemContainer;
class IRefItem;
class IWareloft;

// Enters the main player's behaviour state `state` for an opening dialog
// (CanEnter, then Enter). False when a main player exists whose state cannot
// be entered, also when it has no behaviour state; without a main player the
// dialog opens without one.
bool EnterDialogState(IActorMgr* actors, int state);
// The same for a dialog that asks whether the player may enter `askState`
// and then enters `enterState`.
bool EnterDialogState(IActorMgr* actors, int askState, int enterState);
// Leaves the state when the dialog closes (with a main player that has one).
void LeaveDialogState(IActorMgr* actors, int state);
// Whether the host has a main player (some dialogs open only with one).
bool HasMainPlayer(IActorMgr* actors);
// How a dialog asks the main player's behaviour state whether it may enter.
enum class StateTest { Full, Simple };  // CanEnter or CanEnterSimple
// Enters the main player's behaviour state `state`: false without a main
// player, without its behaviour state, or when the state cannot be entered.
bool EnterPlayerState(IActorMgr* actors, int state, StateTest test);

// The operation container, or null.
IItemContainer* DialogCells(IWareloft* items);
// The cells of a dialog that keeps them in a UI container of its own, or null.
IItemContainer* DialogCells(IWareloft* items, int container);

// How many units of item `id` the bag holds (IWareloft::FindInBag's total).
int BagTotal(IWareloft* items, int id);

// The item in a dialog cell named by a hook record or a Lua argument: null
// for a cell the container does not have.
IHostItem* ItemInCell(IItemContainer* cells, int cell);

// The attached object of a host item of the reference (0) or equipment (2)
// category, or null for any other item.
IRefItem* RefItemOf(IHostItem* item);
IEquipItem* EquipItemOf(IHostItem* item);

// The subclass in a general item's record, by which the tool modules know
// their tools; -1 for an item of another category or without a record.
int GeneralSubclass(IHostItem* item);

// Whether a stack can lend a unit to one more dialog cell: some of its units
// are not yet referenced by dialog cells.
bool HasFreeUnits(IHostItem* item);

// The real item a dialog cell's reference points at, or null.
IHostItem* RefSource(IWareloft* items, IHostItem* cellItem);

// Shows the item at (container, index) in dialog cell `cell`: a new reference
// item of its id goes into the cell in place of what the cell held (given
// back first, so an earlier reference returns its unit) and is bound to the
// source, which holds one more reference from then on. Returns the
// reference's host item, or null when nothing could be placed.
IHostItem* PutReference(IWareloft* items, IItemContainer* cells, int cell, int container, int index);
// Puts a new item (a picture of an item, not a reference) into dialog cell
// `cell` in place of what it held, showing `count`; the item is released
// when it cannot be placed. Returns it, or null.
IHostItem* PutNewItem(IItemContainer* cells, int cell, IHostItem* item, int count = 1);

// The equipment a dialog cell's reference reaches.
struct CellEquipment {
    IHostItem* cell = nullptr;      // the reference in the cell
    IHostItem* item = nullptr;      // the real item it points at
    IEquipItem* equip = nullptr;    // null when that is not equipment
    bytes::View record;             // its EquipRecord
    unsigned char* data = nullptr;  // its EquipData, null without an instance
    bool lost = false;              // the cell holds a reference that reaches no item
};
// The equipment cell `cell` of the operation container reaches.
CellEquipment EquipmentInCell(IWareloft* items, int cell);
// The equipment a cell item's reference reaches, wherever the cell is kept
// (the operation container or a module's own cells).
CellEquipment EquipmentOf(IWareloft* items, IHostItem* cellItem);

// The bag cells a dialog greys while it holds their items: each distinct
// cell, in ascending order, shows its whole stack as in use until released.
class GreyedCells {
public:
    static constexpr int kRoom = 120;

    // Greys the cells (one entry per unit is fine, in any number: the first
    // kRoom distinct cells in ascending order count) in place of the last
    // ones, which are forgotten, not released.
    void Grey(IItemContainer* bag, const int* cells, int count);
    // Shows every greyed cell's stack as free again and forgets them.
    void Release(IItemContainer* bag);

private:
    int m_cells[kRoom] = {};
    int m_count = 0;
};

// A cell waiting for the player's answer to a confirm box.
class PendingCell {
public:
    bool Has() const { return m_container != -1 || m_index != -1; }
    void Set(int container, int index) {
        m_container = container;
        m_index = index;
    }
    void Clear() { Set(-1, -1); }
    int Container() const { return m_container; }
    int Index() const { return m_index; }

private:
    int m_container = -1;
    int m_index = -1;
};
