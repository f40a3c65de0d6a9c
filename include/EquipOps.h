// The equipment-operation message MSG_EQUIP: the opcodes, the function ids
// under which workshop requests travel, the request and result records, the
// account-lock types and the workshop sound cues. Shared by every workshop
// module of the equipment library (and by the tests and the stand-in host).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/HostLimits.h"

// Equipment opcodes: byte 0 of a request, byte 2 of its result.
inline constexpr uint8_t EQUIP_OP_REFINE = 1;
inline constexpr uint8_t EQUIP_OP_BESET = 4;
inline constexpr uint8_t EQUIP_OP_CARD_COMPOSE = 5;
inline constexpr uint8_t EQUIP_OP_STONE_SPLIT = 6;
inline constexpr uint8_t EQUIP_OP_CARD_COMPOSE_CHECK = 7;
inline constexpr uint8_t EQUIP_OP_SUIT_EQUIP = 8;
inline constexpr uint8_t EQUIP_OP_SPLIT_MATERIAL = 9;
inline constexpr uint8_t EQUIP_OP_SPLIT_REFINE = 10;
inline constexpr uint8_t EQUIP_OP_EXCHANGE = 11;
inline constexpr uint8_t EQUIP_OP_EXCHANGE_PREVIEW = 12;
inline constexpr uint8_t EQUIP_OP_REFINE_STATE = 13;  // sent by the server on its own
inline constexpr uint8_t EQUIP_OP_ATTR_REPAIR = 14;
inline constexpr uint8_t EQUIP_OP_GODBLESS_CAST = 15;
inline constexpr uint8_t EQUIP_OP_CARD_DECOMPOSE = 16;
inline constexpr uint8_t EQUIP_OP_EMBROID_SPLIT = 17;
inline constexpr uint8_t EQUIP_OP_EMBROID_OPEN = 18;
inline constexpr uint8_t EQUIP_OP_EMBROID = 19;
inline constexpr uint8_t EQUIP_OP_EMBROID_CLEAR = 20;
inline constexpr uint8_t EQUIP_OP_EMBROID_CUT = 21;
inline constexpr uint8_t EQUIP_OP_EMBROID_TOOL = 22;
inline constexpr uint8_t EQUIP_OP_EMBROID_RUB = 23;
inline constexpr uint8_t EQUIP_OP_EMBROID_RUB_APPLY = 24;
inline constexpr uint8_t EQUIP_OP_ATTR_MERGE = 25;
inline constexpr uint8_t EQUIP_OP_ATTR_MERGE_PREVIEW = 26;
inline constexpr uint8_t EQUIP_OP_GODBLESS_APPLY = 27;
inline constexpr uint8_t EQUIP_OP_WASH = 28;
inline constexpr uint8_t EQUIP_OP_RAISE = 29;
inline constexpr uint8_t EQUIP_OP_XIANLI = 30;
inline constexpr uint8_t EQUIP_OP_UPDATE_SKILL = 31;
inline constexpr uint8_t EQUIP_OP_EMBROID_TRANSFER = 32;

// Function ids: the NPC service a request belongs to (param1 of the request
// event) and that opens a dialog (param2 of SERVICE_OPEN).
inline constexpr int FUNC_EQUIP = 5;
inline constexpr int FUNC_SUIT = 6;
inline constexpr int FUNC_BESET = 11;
inline constexpr int FUNC_CARD_COMPOSE = 14;
inline constexpr int FUNC_SPLIT_MATERIAL = 60;
inline constexpr int FUNC_SPLIT_REFINE = 61;
inline constexpr int FUNC_ATTR_REPAIR = 83;
inline constexpr int FUNC_GODBLESS_CAST = 90;
inline constexpr int FUNC_CARD_DECOMPOSE = 102;
inline constexpr int FUNC_SMALLUI = 104;
inline constexpr int FUNC_EMBROID_SPLIT = 105;
inline constexpr int FUNC_EMBROID_OPEN = 106;
inline constexpr int FUNC_EMBROID = 107;
inline constexpr int FUNC_ATTR_MERGE = 121;
inline constexpr int FUNC_EQUIP_WASH = 151;
inline constexpr int FUNC_EQUIP_RAISE = 152;
inline constexpr int FUNC_XIANLI_WASH = 154;
inline constexpr int FUNC_XIANLI_STACK = 155;
inline constexpr int FUNC_UPDATE_SKILL = 156;
inline constexpr int FUNC_EMBROID_TRANSFER = 157;

// Account-lock types of the guarded operations of the workshop.
inline constexpr int LOCK_TYPE_STONE_SPLIT = 7;
inline constexpr int LOCK_TYPE_EQUIP_LOCK = 13;
inline constexpr int LOCK_TYPE_EQUIP_SKILL = 21;
inline constexpr int LOCK_TYPE_REFINE = 24;
inline constexpr int LOCK_TYPE_EMBROID_CUT = 39;
inline constexpr int LOCK_TYPE_EMBROID_CLEAR = 40;

// Sound cues (EVT_SOUND SOUND_NAMED, the hash of a sound name in param1).
inline constexpr uint32_t SOUND_WORKSHOP_START = 0xE7AD700Bu;
inline constexpr uint32_t SOUND_WORKSHOP_SUCCESS = 0x7A9981F0u;
inline constexpr uint32_t SOUND_WORKSHOP_FAIL = 0x88187C4Cu;

// EquipOpRequest: the payload of a function request. A request built afresh
// is all zero after its opcode, so every field it leaves out reads 0.
namespace equip_request {
inline constexpr size_t OPCODE = 0;  // uint8: EQUIP_OP_*
inline constexpr size_t FIELDS = 1;  // the operation's fields
inline constexpr size_t SIZE = EQUIP_REQUEST_SIZE;
static_assert(SIZE == 138, "an equipment request carries 138 bytes");
}  // namespace equip_request

// EquipOpResult: the body of MSG_EQUIP from the server.
namespace equip_result {
inline constexpr size_t RESULT = 0;  // int16: 0 success, otherwise a message number
inline constexpr size_t OPCODE = 2;  // uint8: the EQUIP_OP_* it answers
inline constexpr size_t DATA = 3;    // the opcode's own bytes
}  // namespace equip_result

// The refine request (EQUIP_OP_REFINE under FUNC_EQUIP).
namespace refine_request {
inline constexpr size_t OPCODE = 0;          // uint8: EQUIP_OP_REFINE
inline constexpr size_t TARGET_LEVEL = 1;    // uint8: automatic mode's target level, else 0
inline constexpr size_t BUY_WITH_GOLD = 2;   // uint8: automatic mode: missing stones bought with gold
inline constexpr size_t EQUIPMENT = 3;       // ItemLocation of the equipment
inline constexpr size_t STONE_COUNT = 7;     // int16: stone locations that follow
inline constexpr size_t STONES = 9;          // ItemLocation each
inline constexpr size_t STONE_ROOM = 6;      // locations that fit before the family byte
inline constexpr size_t FAMILY = 33;         // uint8: FAMILY_REFINE in family mode, else 0
inline constexpr uint8_t FAMILY_REFINE = 3;
static_assert(STONES + STONE_ROOM * 4 == FAMILY, "the stone locations end where the family byte begins");
}  // namespace refine_request

// The result of EQUIP_OP_REFINE.
namespace refine_result {
inline constexpr size_t EQUIPMENT_CELL = 3;  // int8: the bag cell of the refined equipment
}

// The attribute repair request (EQUIP_OP_ATTR_REPAIR, sent directly).
namespace repair_request {
inline constexpr size_t OPCODE = 0;  // uint8: EQUIP_OP_ATTR_REPAIR
inline constexpr size_t PIECE = 1;   // ItemLocation of the piece in the bag
inline constexpr size_t SIZE = 5;
}  // namespace repair_request
