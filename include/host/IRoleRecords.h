// The host's role-data peer: the role record of a role, as the server sent it
// at login (MSG_ROLE_DATA). The record holds at least role_record::SIZE bytes
// (RoleRecord.h) and stays the host's; the item module writes the pet cells into it.
#pragma once

#include <cstdint>

#include "HostSlots.h"

class IRoleRecords {
public:
    virtual unsigned char* GetRoleRecord(intptr_t key) = 0;  // 0: the record for the role-data event's first parameter, or null

protected:
    ~IRoleRecords() = default;
};
