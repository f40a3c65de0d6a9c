// A host source of tooltip lines: the ids listed for an item (a suit of
// growth items, say) and their names. The item-logic module keeps it in its
// peer table.
#pragma once

#include "HostSlots.h"

class ITooltipSource {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    HOST_GAP(5)
    HOST_GAP(6)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    HOST_GAP(10)
    HOST_GAP(11)
    HOST_GAP(12)
    HOST_GAP(13)
    HOST_GAP(14)
    HOST_GAP(15)
    HOST_GAP(16)
    HOST_GAP(17)
    HOST_GAP(18)
    HOST_GAP(19)
    HOST_GAP(20)
    HOST_GAP(21)
    HOST_GAP(22)
    HOST_GAP(23)
    HOST_GAP(24)
    HOST_GAP(25)
    HOST_GAP(26)
    HOST_GAP(27)
    HOST_GAP(28)
    HOST_GAP(29)
    HOST_GAP(30)
    HOST_GAP(31)
    HOST_GAP(32)
    HOST_GAP(33)
    HOST_GAP(34)
    HOST_GAP(35)
    HOST_GAP(36)
    HOST_GAP(37)
    HOST_GAP(38)
    HOST_GAP(39)
    HOST_GAP(40)
    HOST_GAP(41)
    HOST_GAP(42)
    HOST_GAP(43)
    HOST_GAP(44)
    // The ids listed for a record id, at most `room` of them; their number.
    virtual int ListIds(int recordId, int* ids, int room) = 0;  // 45
    // The name of a listed id, and its count when it has one (else *count stays 0).
    virtual const char* GetListEntry(int id, int* count) = 0;  // 46
    HOST_GAP(47)
    HOST_GAP(48)
    HOST_GAP(49)
    HOST_GAP(50)
    HOST_GAP(51)
    HOST_GAP(52)
    HOST_GAP(53)
    HOST_GAP(54)
    HOST_GAP(55)
    HOST_GAP(56)
    HOST_GAP(57)
    virtual bool AcceptsItem(int itemId, const char* name) = 0;  // 58: the bag cell of the item gets the selection glow

protected:
    ~ITooltipSource() = default;
};
