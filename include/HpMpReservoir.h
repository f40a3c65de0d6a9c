// The HP/MP reservoir's records: its four pools, the requests and the reply
// of MSG_HPMP, the common frame's option kind and the rows of the reservoir
// table. Offsets from the record's start.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ItemMessages.h"

// The pools, by the kind the item attribute message and GetReservoir name
// them with, in the order of the instance's pool blocks.
inline constexpr int RESERVOIR_PLAYER_HP = ITEM_ATTR_KIND_RESERVOIR_FIRST;  // 101
inline constexpr int RESERVOIR_PLAYER_MP = 102;
inline constexpr int RESERVOIR_PET_HP = 103;
inline constexpr int RESERVOIR_PET_MP = ITEM_ATTR_KIND_RESERVOIR_LAST;  // 104
inline constexpr int RESERVOIR_POOLS = 4;

// The requests of MSG_HPMP. Ops 1 and 2 are sent to the server directly; the
// take-out (3) and the refill (4) travel as the inner message of the NPC
// relay (NpcService.h), the refill through the account lock.
inline constexpr int HPMP_OP_AUTO_REFILL = 1;
inline constexpr int HPMP_OP_PUT = 2;
inline constexpr int HPMP_OP_TAKE_OUT = 3;
inline constexpr int HPMP_OP_REFILL = 4;
namespace hpmp_request {
inline constexpr size_t OP = 0;        // uint8
inline constexpr size_t BAG_CELL = 1;  // uint8: HPMP_OP_PUT, the bag cell of the reservoir
inline constexpr size_t AUTO_REFILL_SIZE = 1;
inline constexpr size_t PUT_SIZE = 2;
}  // namespace hpmp_request
// The account lock's type of the refill.
inline constexpr int LOCK_TYPE_HPMP_REFILL = 6;

// The reply (EVT_SERVER MSG_HPMP).
namespace hpmp_result {
inline constexpr size_t RESULT = 0;    // 16 bits: 0 success, else a message number (read unsigned)
inline constexpr size_t OP = 2;        // uint8: the op it answers
inline constexpr size_t BAG_CELL = 3;  // uint8: HPMP_OP_PUT, the bag cell put in
inline constexpr size_t SIZE = 4;
}  // namespace hpmp_result

// MSG_COMMON of kind 55: the server's automatic-refill option.
inline constexpr int COMMON_KIND_HPMP_OPTION = 55;
namespace common_hpmp_option {
inline constexpr size_t KIND = 0;          // uint8: 55
inline constexpr size_t SUB_KIND = 1;      // uint8: 1 or 2
inline constexpr size_t ZERO = 2;          // uint8: 0
inline constexpr size_t AUTO_RECOVER = 3;  // uint8: 0 or 1
inline constexpr size_t SIZE = 4;
}  // namespace common_hpmp_option

// A row of the reservoir table (numbered table TABLE_RESERVOIR), keyed by the
// reservoir's item id: the pools of a fresh reservoir (maximum and heal step
// each) and the interval of its heals.
namespace reservoir_row {
inline constexpr size_t ITEM_ID = 0;         // int32
inline constexpr size_t POOLS = 4;           // POOL_SIZE each, in pool order
inline constexpr size_t POOL_SIZE = 6;
inline constexpr size_t POOL_MAXIMUM = 0;    // int32
inline constexpr size_t POOL_HEAL_STEP = 4;  // int16
inline constexpr size_t INTERVAL = 28;       // uint8: seconds between two heals
inline constexpr size_t SIZE = 29;
}  // namespace reservoir_row
static_assert(reservoir_row::POOLS + RESERVOIR_POOLS * reservoir_row::POOL_SIZE == reservoir_row::INTERVAL);
