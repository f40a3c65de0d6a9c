// The role data of a login: the role-data peer that hands the role record to
// the item module, the peer that takes the record's last block, and the role
// record built from the world's character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CallLog.h"
#include "World.h"
#include "host/IRolePeer.h"
#include "host/IRoleRecords.h"

namespace hostsim {

// Holds the record of the last login; answers it for that role's key.
class RoleRecords : public IRoleRecords {
public:
    explicit RoleRecords(CallLog& calls) : m_calls(calls) {}
    unsigned char* GetRoleRecord(intptr_t key) override;
    // Keeps a record (zero-padded to role_record::SIZE, cut to it) for a key.
    void Set(intptr_t key, const std::string& record);
    const std::vector<unsigned char>& Record() const { return m_record; }

private:
    CallLog& m_calls;
    intptr_t m_key = 0;
    std::vector<unsigned char> m_record;
};

class RolePeer : public IRolePeer {
public:
    explicit RolePeer(CallLog& calls) : m_calls(calls) {}
    void SetBlock(RoleBlock block) override;

private:
    CallLog& m_calls;
};

// The role record of a character, role_record::SIZE bytes (RoleRecord.h).
std::string BuildRoleRecord(const CharacterSpec& character);

}  // namespace hostsim
