// A container of the host item system.
#pragma once

#include "HostSlots.h"

class IHostItem;

class IItemContainer {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    virtual void SetCapacity(int cells) = 0;  // 2
    virtual int GetCapacity() = 0;  // 3
    virtual int GetUsedCount() = 0;  // 4: 0 means empty
    HOST_GAP(5)
    virtual int CountById(int kind, int id) = 0;  // 6: cells holding the id (kind 2)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    virtual int PutItemWithCount(int index, IHostItem* item, int count, int flag) = 0;  // 10
    virtual int PutItem(int index, IHostItem* item, int count) = 0;  // 11: the container takes the item
    virtual int SetItem(int index, IHostItem* item, int count) = 0;  // 12
    virtual IHostItem* GetItem(int index) = 0;  // 13
    virtual int GetIdAt(int index) = 0;  // 14: 0 for an empty cell
    HOST_GAP(15)
    HOST_GAP(16)
    virtual int FindFree(int from, int to) = 0;  // 17: a free cell or a negative value
    virtual int FindIndex(int kind, int id, int from) = 0;  // 18: a cell holding the id, or -1
    HOST_GAP(19)
    HOST_GAP(20)
    HOST_GAP(21)
    virtual int RemoveItem(int index) = 0;  // 22
    virtual int EmptyCell(int index) = 0;  // 23: the cell emptied (its item released)
    virtual void Clear() = 0;  // 24
    HOST_GAP(25)
    HOST_GAP(26)
    virtual int CollectById(int kind, int id, int* indexes, int max) = 0;  // 27: count found
    virtual void SetLock(int index, int count) = 0;  // 28: units shown as locked; 0 unlocks
    virtual void NoteItem(IHostItem* item, int reserved) = 0;  // 29: a package reply put the item into the container
    virtual void SetValue(int value) = 0;  // 30: a value the UI scripts keep with the container (its meaning is the host's)

protected:
    ~IItemContainer() = default;
};
