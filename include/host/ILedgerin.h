// The host's data-file loader.
#pragma once

#include "HostSlots.h"

// Opens data tables by name or path and answers an IDataTable to read rows from. CloseTable takes
// a name or path too, not the table pointer.
class IDataTable;

class ILedgerin {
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
    virtual IDataTable* OpenTable(const char* nameOrPath) = 0;  // 17
    virtual void CloseTable(const char* nameOrPath) = 0;  // 18

protected:
    ~ILedgerin() = default;
};
