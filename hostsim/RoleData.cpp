/*
 * Builds a login's role record from a character and serves it back by key. BuildRoleRecord lays
 * the fields out at fixed offsets in a zero-filled string. Set copies such a string into storage
 * that RoleRecords owns, and GetRoleRecord hands out a raw pointer into it, so a later Set changes
 * the bytes behind pointers already given out.
 */
#include "RoleData.h"

#include <algorithm>
#include <cstring>

#include "Bytes.h"
#include "PackageProtocol.h"
#include "RoleRecord.h"

namespace hostsim {

unsigned char* RoleRecords::GetRoleRecord(intptr_t key) {
    m_calls.Add("IRoleRecords::GetRoleRecord", Args(key));
    // Until the first Set the key is 0 and the storage is empty, so asking for key 0 gets null
    // then.
    return key == m_key && !m_record.empty() ? m_record.data() : nullptr;
}

void RoleRecords::Set(intptr_t key, const std::string& record) {
    m_key = key;
    // The storage stays where it is: the main player keeps a pointer into it.
    m_record.resize(role_record::SIZE);
    // After the first Set the resize changes nothing, so without this fill a shorter record would
    // keep the tail of the previous one.
    std::fill(m_record.begin(), m_record.end(), 0);
    std::memcpy(m_record.data(), record.data(), std::min(record.size(), m_record.size()));
}

void RolePeer::SetBlock(RoleBlock block) {
    int32_t first = 0;
    std::memcpy(&first, block.bytes, sizeof first);
    m_calls.Add("IRolePeer::SetBlock", Args(first));
}

std::string BuildRoleRecord(const CharacterSpec& character) {
    std::string record(role_record::SIZE, '\0');
    bytes::Writer w(record.data(), record.size());
    const size_t part = role_record::ROLE_PART;
    // Rows beyond a block's room are left out, as the server would; the
    // count byte says the number of rows unless the character names another.
    auto putRows = [&](const std::vector<std::string>& rows, int count, size_t countAt, size_t first, size_t size,
                       size_t room) {
        const size_t n = std::min(rows.size(), room);
        // Two rows with a count of 5 write 5 but copy two rows; with a negative count the byte is
        // 2.
        w.U8(part + countAt, static_cast<uint8_t>(count >= 0 ? count : static_cast<int>(n)));
        // A row longer than its slot is cut so it cannot run into the next; a shorter one leaves
        // zeros after it.
        for (size_t i = 0; i < n; ++i) w.Bytes(part + first + i * size, rows[i].data(), std::min(rows[i].size(), size));
    };
    w.I32(part + role_part::BAG_SIZE, character.bagSize);
    w.I32(part + role_part::BAG_SIZE_VALUE, character.bagSizeValue);
    putRows(character.bag, character.bagCount, role_part::BAG_COUNT, role_part::BAG_ENTRIES, 299, role_part::BAG_ROOM);
    putRows(character.worn, character.wornCount, role_part::WORN_COUNT, role_part::WORN_ENTRIES, 299,
            role_part::WORN_ROOM);
    putRows(character.shortcuts, character.shortcutCount, role_part::SHORTCUT_COUNT, role_part::SHORTCUTS,
            shortcut_entry::SIZE, shortcut_entry::ROOM);
    w.U8(part + role_part::PET_CELLS, static_cast<uint8_t>(character.petCells));
    putRows(character.pets, character.petCount, role_part::PET_COUNT, role_part::PETS, role_part::PET_SIZE,
            role_part::PET_ROOM);
    w.I32(role_record::MONEY1, character.money1);
    w.I32(role_record::GOLD, character.gold);
    w.I32(role_record::SILVER1, character.silver1);
    w.I32(role_record::SILVER2, character.silver2);
    w.U8(role_record::FIRST_LOGIN, character.firstLogin ? 1 : 0);
    return record;
}

}  // namespace hostsim
