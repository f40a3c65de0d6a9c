// The server messages the item-logic module reads besides the package protocol
// (PackageProtocol.h) and the role data (RoleRecord.h), and the requests it
// writes with them: money, item attributes, the common frame with its kinds,
// the name check and the small panel's reply. Offsets from the body's start.
#pragma once

#include <cstddef>
#include <cstdint>

#include "NpcService.h"

namespace money_msg {  // MSG_MONEY
inline constexpr size_t ROLE_ID = 0;  // int32
inline constexpr size_t MONEY1 = 4;   // int32 each
inline constexpr size_t GOLD = 8;
inline constexpr size_t SILVER1 = 12;
inline constexpr size_t SILVER2 = 16;
}

namespace item_attr_msg {  // MSG_ITEM_ATTR
inline constexpr size_t COUNT = 0;    // uint8: records
inline constexpr size_t RECORDS = 1;
inline constexpr size_t RECORD_SIZE = 30;
}
namespace item_attr_record {
inline constexpr size_t CONTAINER = 0;  // int8
inline constexpr size_t INDEX = 2;      // int8
inline constexpr size_t ENTRY_COUNT = 4;  // uint8
inline constexpr size_t ENTRIES = 5;
inline constexpr size_t ENTRY_SIZE = 5;   // uint8 kind, int32 value
inline constexpr size_t ENTRY_KIND = 0;
inline constexpr size_t ENTRY_VALUE = 1;
inline constexpr size_t ENTRY_ROOM = 5;   // what fits in the record
}
static_assert(item_attr_record::ENTRIES + item_attr_record::ENTRY_ROOM * item_attr_record::ENTRY_SIZE ==
              item_attr_msg::RECORD_SIZE);
inline constexpr int ITEM_ATTR_KIND_BOUND = 1;
inline constexpr int ITEM_ATTR_KIND_RESERVOIR_FIRST = 101;  // 101..104: the HP/MP reservoir's pools
inline constexpr int ITEM_ATTR_KIND_RESERVOIR_LAST = 104;
inline constexpr int RESERVOIR_SUBCLASS = 262;
inline constexpr char RESERVOIR_CLASS = ':';

// MSG_COMMON: a kind byte, its data, and for most kinds an int16 result.
namespace common_msg {
inline constexpr size_t KIND = 0;       // uint8: COMMON_KIND_*
inline constexpr size_t RESULT = 10251; // int16: 0 success
}
inline constexpr int COMMON_KIND_CAST_NOTICE = 1;      // sent with a cast: the low byte of the player's id
inline constexpr int COMMON_KIND_RENAME = 25;
inline constexpr int COMMON_KIND_AVATAR_STYLE = 41;
inline constexpr int COMMON_KIND_PURCHASE_OFFER = 44;  // one more of something bought by level (44)
inline constexpr int COMMON_KIND_PET_ACTIVE = 46;
inline constexpr int COMMON_KIND_ACTOR_VALUE = 54;     // an actor's value set by the server (54)

namespace common_rename {  // COMMON_KIND_RENAME, the reply
inline constexpr size_t RESULT = 1;  // int32: 0 success
inline constexpr size_t NAME = 5;    // text
inline constexpr size_t NAME_SIZE = 32;
inline constexpr size_t GUID_LOW = 37;   // int32
inline constexpr size_t GUID_HIGH = 41;  // int32
}
namespace common_rename_request {  // COMMON_KIND_RENAME, the request
inline constexpr size_t KIND = 0;
inline constexpr size_t ONE = 1;
inline constexpr size_t ZERO = 2;
inline constexpr size_t BAG_INDEX = 3;  // uint8: the rename item's bag cell, NO_BAG_INDEX when none
inline constexpr size_t ZERO2 = 4;
inline constexpr size_t NAME = 5;
inline constexpr size_t NAME_SIZE = 32;
inline constexpr size_t SIZE = 37;
inline constexpr uint8_t NO_BAG_INDEX = 0xFF;
}
namespace common_avatar {  // COMMON_KIND_AVATAR_STYLE
inline constexpr size_t STYLE = 1;     // uint8
inline constexpr size_t VALUE = 2;     // int32
inline constexpr size_t GUID_LOW = 6;  // int32
inline constexpr size_t GUID_HIGH = 10;
}
namespace common_purchase_offer {  // COMMON_KIND_PURCHASE_OFFER
inline constexpr size_t BOUGHT = 1;  // uint8: the count already bought
inline constexpr int TABLE = 73;     // the numbered table of its limits and prices
inline constexpr int LIMIT_ROW = 3110;  // int32 element level + 1: the limit
inline constexpr int PRICE_ROW = 3109;  // int32 element count + 2: the price
inline constexpr int TOP_LEVEL = 150;   // from this level on nothing more is offered
inline constexpr size_t REQUEST_SIZE = 15210;  // the request: the kind, then zero bytes
}
namespace common_pet_active {  // COMMON_KIND_PET_ACTIVE
inline constexpr size_t CELLS = 1;  // int8: 4 or 5
}
namespace common_actor_value {  // COMMON_KIND_ACTOR_VALUE
inline constexpr size_t VALUE = 1;     // int32
inline constexpr size_t GUID_LOW = 5;  // int32
inline constexpr size_t GUID_HIGH = 9;
}

namespace name_check {  // MSG_NAME_CHECK
inline constexpr size_t NAME = 0;        // the request: the candidate name
inline constexpr size_t NAME_SIZE = 32;  // at most 31 characters and a NUL
inline constexpr size_t RESULT = 0;      // the reply: int16
inline constexpr size_t RENAME_SIZE = 12;  // the stored rename text: at most 11 characters
}
inline constexpr int NAME_CHECK_TAKEN_A = 1033;
inline constexpr int NAME_CHECK_TAKEN_B = 21223;
inline constexpr int NAME_CHECK_INVALID = 21228;

namespace small_ui_msg {  // MSG_SMALLUI
inline constexpr size_t RESULT = 0;     // int16
inline constexpr size_t OPERATION = 2;  // uint8
}

// Cast requests: MSG_CAST_AT, MSG_CAST and the cast forms of the package use
// request carry this record. Each takes the next action key of the actor
// manager; casts toward a target also the next cast sequence.
namespace cast_request {
inline constexpr size_t ACTION_KEY = 0;  // int32
inline constexpr size_t SKILL_ID = 4;    // int32
inline constexpr size_t ZERO = 8;        // int32 0
inline constexpr size_t ZERO_BYTE = 12;  // uint8 0
inline constexpr size_t ONE = 13;        // uint8 1
inline constexpr size_t FACING = 14;     // uint8: the player's angle x 0.5, low 8 bits
inline constexpr size_t ONE_AGAIN = 15;  // uint8 1
inline constexpr size_t POS_X = 16;      // int32: the player's position pair
inline constexpr size_t POS_Y = 20;      // int32
inline constexpr size_t PLAYER_ID = 24;  // int32
inline constexpr size_t SIZE = 28;
}

// PendingCastInfo, the record of EVT_CLIENT CLIENT_USE_AT_TARGET: raised by
// the item module before a cast toward a target, read by the cooldown
// module; zero past the fields.
namespace pending_cast {
inline constexpr size_t ACTION_KEY = 0;    // int32
inline constexpr size_t ACTOR_ID = 4;      // int32: the player's id
inline constexpr size_t SKILL_ID = 12;     // int32
inline constexpr size_t CAST_VALUE1 = 20;  // int32 (the item module sends 0)
inline constexpr size_t CAST_VALUE2 = 24;  // int8 (the item module sends 0)
inline constexpr size_t SIZE = 95;
}

// MSG_COMMON COMMON_KIND_CAST_NOTICE, sent when a use ends the ground-use
// state: the kind and the low byte of the player's id.
namespace common_cast_notice {
inline constexpr size_t PLAYER = 1;  // uint8
inline constexpr size_t SIZE = 2;
}

// The reply of MSG_NPC_SERVICE (31), the relay through the NPC in talk
// (its request: NpcService.h).
namespace npc_service_reply {
inline constexpr size_t STATE = 2;  // uint8: 1 ends use on a target
inline constexpr uint8_t ENDS_TARGET_USE = 1;
}
// MSG_SMALLUI inside the relay: operation 9 runs the panel's service on one
// bag item (an ItemLocation of the bag); the whole request is SIZE bytes.
namespace small_ui_request {
inline constexpr uint8_t OP_RUN = 9;
inline constexpr size_t LOCATION = npc_service_request::INNER_DATA;
inline constexpr size_t SIZE = LOCATION + 4;
}
