// Skill records by record number (found under its key, back 4).
#pragma once

#include "HostSlots.h"

class ISkillRecords {
public:
    virtual const unsigned char* GetRecord(int recordId) = 0;  // 0: a SkillRecord, or null

protected:
    ~ISkillRecords() = default;
};
