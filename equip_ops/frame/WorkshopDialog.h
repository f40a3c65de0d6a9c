// A workshop dialog: the main player's behaviour state while it is open, and
// its cells, which hold reference items in the operation container (7).
#pragma once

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
// Leaves the state when the dialog closes (with a main player that has one).
void LeaveDialogState(IActorMgr* actors, int state);

// The operation container, or null.
IItemContainer* DialogCells(IWareloft* items);

// The attached object of a host item of the reference (0) or equipment (2)
// category, or null for any other item.
IRefItem* RefItemOf(IHostItem* item);
IEquipItem* EquipItemOf(IHostItem* item);

// The real item a dialog cell's reference points at, or null.
IHostItem* RefSource(IWareloft* items, IHostItem* cellItem);

// Shows the item at (container, index) in dialog cell `cell`: a new reference
// item of its id goes into the cell and is bound to the source, which holds
// one more reference from then on. Returns the reference's host item, or null
// when nothing could be placed.
IHostItem* PutReference(IWareloft* items, IItemContainer* cells, int cell, int container, int index);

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
