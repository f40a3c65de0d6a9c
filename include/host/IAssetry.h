// The host's numbered record tables.
#pragma once

#include "HostSlots.h"

class IDataTable;

class IAssetry {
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
    virtual const unsigned char* FindRecord(int tableId, int key, int keySize) = 0;  // 17
    virtual IDataTable* GetTable(int tableId) = 0;  // 18
    HOST_GAP(19)
    HOST_GAP(20)
    virtual const unsigned char* GetTableIndex(int id) = 0;  // 21: a row of the icon tables
    virtual const unsigned char* GetTableEntry(int id) = 0;  // 22: a row of the icon tables
    HOST_GAP(23)
    HOST_GAP(24)
    virtual const unsigned char* GetSkillRecord(int id) = 0;  // 25: the record of a skill level, or null

protected:
    ~IAssetry() = default;
};
