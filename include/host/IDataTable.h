// One record table: rows by key or index.
#pragma once

#include "HostSlots.h"

class IDataTable {
public:
    HOST_GAP(0)
    virtual const unsigned char* FindRow(int key, int keySize) = 0;  // 1: key sizes 4, 2 or 1
    virtual unsigned char* GetRow(int index) = 0;  // 2: null out of range; rows are writable
    virtual int GetRowCount() = 0;  // 3
    virtual int GetRowSize() = 0;  // 4: the bytes of each row
    virtual const unsigned char* GetRows() = 0;  // 5: every row, one after another (GetRowCount of GetRowSize bytes); null without rows

protected:
    ~IDataTable() = default;
};
