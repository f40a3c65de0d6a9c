// The saved outfits on the wire: the four package operations of the outfit
// module (sent time-stamped, MSG_PACKAGE), the SuitItem that names one piece,
// and the outfit data of a PackageReply (subtype PKG_REPLY_OUTFITS). Shared
// by the outfit module, its tests and the stand-in host.
#pragma once

#include <cstddef>
#include <cstdint>

#include "PackageProtocol.h"

// How many outfits a player keeps, and the pieces of one: the cells of the
// preview and of worn equipment.
inline constexpr int SUIT_COUNT = 5;
inline constexpr int SUIT_POSITIONS = 19;
inline constexpr size_t SUIT_NAME_SIZE = 32;  // a zero-ended GBK name, at most 31 bytes

// SuitItem: one piece of an outfit.
namespace suit_item {
inline constexpr size_t POSITION = 0;  // uint8: the preview (and worn) cell, 0..18
inline constexpr size_t ITEM_ID = 1;   // int32
inline constexpr size_t GUID = 5;      // uint64, low half first
inline constexpr size_t SIZE = 13;
}

// The request buffer of every outfit operation: the operation byte and the
// bytes after it, all zero before the fields are written.
inline constexpr size_t SUIT_REQUEST_BUFFER = 1 + 15209;

namespace pkg_suit_save {  // PKG_OP_SUIT_SAVE: the current outfit as the preview holds it
inline constexpr size_t INDEX = 1;     // uint8: the outfit's index
inline constexpr size_t NAME = 2;      // char[32], at most 31 bytes
inline constexpr size_t COUNT = 34;    // uint8: the pieces that follow
inline constexpr size_t ENTRIES = 35;  // suit_item each
inline constexpr size_t SIZE = ENTRIES + SUIT_POSITIONS * suit_item::SIZE;  // the most an outfit has
}

namespace pkg_suit_equip {  // PKG_OP_SUIT_EQUIP: one piece from the bag put on
inline constexpr size_t CONTAINER = 1;  // uint8: 1, the bag
inline constexpr size_t CELL = 2;       // uint8
inline constexpr size_t PAGE = 3;       // uint8: 0
inline constexpr size_t POSITION = 4;   // uint8: the piece's position in the outfit
inline constexpr size_t NUMBER = 5;     // uint8: the outfit's number
inline constexpr size_t SIZE = 6;
}

namespace pkg_suit_rename {  // PKG_OP_SUIT_RENAME
inline constexpr size_t NUMBER = 1;  // uint8: the outfit's number
inline constexpr size_t NAME = 2;    // the new name's bytes and its zero
inline constexpr size_t SIZE = NAME + SUIT_NAME_SIZE;
}

namespace pkg_suit_clear {  // PKG_OP_SUIT_CLEAR
inline constexpr size_t NUMBER = 1;  // uint8: the outfit's number
inline constexpr size_t SIZE = 2;
}

static_assert(pkg_suit_save::SIZE <= SUIT_REQUEST_BUFFER, "a whole outfit fits the request buffer");

// The outfit data of a PackageReply (result 0, subtype PKG_REPLY_OUTFITS).
namespace outfit_reply {
inline constexpr size_t KIND = 3;          // int32
inline constexpr int KIND_RENAMED = 36;    // the last rename was taken
inline constexpr int KIND_LIST = 37;       // outfits as the server keeps them
inline constexpr size_t RECORD_COUNT = 7;  // int8 (kind 37)
inline constexpr size_t RECORDS = 8;       // suit_record each (kind 37)
}

// SuitRecord: one outfit of the list.
namespace suit_record {
inline constexpr size_t INDEX = 0;    // int8: 0..4
inline constexpr size_t NAME = 1;     // char[32]
inline constexpr size_t COUNT = 33;   // int8: the pieces used of ENTRIES
inline constexpr size_t ENTRIES = 34; // SUIT_POSITIONS suit_items
inline constexpr size_t SIZE = 281;
static_assert(ENTRIES + SUIT_POSITIONS * suit_item::SIZE == SIZE, "a record has room for 19 pieces");
}
