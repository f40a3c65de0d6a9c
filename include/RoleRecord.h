// The role record: what the server sends about the player's character at
// login (MSG_ROLE_DATA), as the host's role-data peer hands it over
// (IRoleRecords) and as the message body carries it. Offsets are from the
// record's start; the role part (the containers) begins at ROLE_PART.
#pragma once

#include <cstddef>

namespace role_record {
inline constexpr size_t ROLE_PART = 842;          // the player's containers (role_part)
inline constexpr size_t TIDINGS_BLOCK = 42413;    // handed to ITidings::SetRoleData
inline constexpr size_t HPMP_SET = 97211;         // uint8: the reservoir sits in the bag
inline constexpr size_t HPMP_CELL = 97212;        // uint8: its bag cell
inline constexpr size_t STORAGE_TIME = 97213;     // int32, kept beside the rent value
inline constexpr size_t STORAGE_RENT = 97217;     // int32: the rental's end in server seconds
inline constexpr size_t MONEY1 = 99173;           // int32
inline constexpr size_t GOLD = 99177;             // int32
inline constexpr size_t SILVER1 = 99181;          // int32
inline constexpr size_t SILVER2 = 99185;          // int32
inline constexpr size_t FIRST_LOGIN = 99415;      // uint8: not 0 on the character's first login
inline constexpr size_t ROLE_BLOCK = 99424;       // ROLE_BLOCK_SIZE bytes for the role-block peer
inline constexpr size_t ROLE_BLOCK_SIZE = 400;
// Every field the item module reads lies inside this many bytes; the
// role-data peer's record holds at least as many.
inline constexpr size_t SIZE = ROLE_BLOCK + ROLE_BLOCK_SIZE;
}

namespace role_part {
inline constexpr size_t BAG_COUNT = 0;          // uint8
inline constexpr size_t BAG_SIZE = 1;           // int32: the bag's cells
inline constexpr size_t BAG_SIZE_VALUE = 5;     // int32
inline constexpr size_t BAG_ENTRIES = 9;        // ItemInstance blocks
inline constexpr size_t BAG_ROOM = 120;
inline constexpr size_t WORN_COUNT = 35889;     // uint8
inline constexpr size_t WORN_ENTRIES = 35890;   // ItemInstance blocks
inline constexpr size_t WORN_ROOM = 19;
inline constexpr size_t SHORTCUT_COUNT = 41575; // uint8
inline constexpr size_t SHORTCUTS = 41576;      // shortcut_entry records
inline constexpr size_t PET_CELLS = 41768;      // uint8: the pets container's cells
inline constexpr size_t PET_COUNT = 41769;      // uint8
inline constexpr size_t PETS = 41770;           // PET_SIZE each, an ItemWireRecord first
inline constexpr size_t PET_SIZE = 1722;
inline constexpr size_t PET_ROOM = 5;
inline constexpr size_t TREASURES = 50384;      // handed to the magic-treasure peer
inline constexpr size_t BATTLE_MOUNTS = 96379;  // handed to the battle-mount peer
inline constexpr size_t SIZE = role_record::SIZE - role_record::ROLE_PART;
// The blocks handed to other modules whole, each up to the next block.
inline constexpr size_t SHORTCUT_BLOCK_SIZE = PET_CELLS - SHORTCUT_COUNT;  // the count and its entries
inline constexpr size_t PET_BLOCK_SIZE = TREASURES - PET_CELLS;             // the cells, the count and the pets
inline constexpr size_t TREASURE_BLOCK_SIZE = BATTLE_MOUNTS - TREASURES;
inline constexpr size_t BATTLE_MOUNT_BLOCK_SIZE = SIZE - BATTLE_MOUNTS;
}

// The room of each block ends where the next begins.
static_assert(role_part::BAG_ENTRIES + role_part::BAG_ROOM * 299 == role_part::WORN_COUNT);
static_assert(role_part::WORN_ENTRIES + role_part::WORN_ROOM * 299 <= role_part::SHORTCUT_COUNT);
static_assert(role_part::SHORTCUTS + 32 * 6 == role_part::PET_CELLS);
static_assert(role_part::PETS + role_part::PET_ROOM * role_part::PET_SIZE <= role_part::TREASURES);
static_assert(role_record::ROLE_PART + role_part::BATTLE_MOUNTS == role_record::STORAGE_RENT + 4);
