// The item-package protocol (MSG_PACKAGE): the requests that move, split, use,
// equip and lock items, and the server's PackageReply that answers them and
// pushes container contents. Requests are byte buffers, operation byte first;
// every namespace names the offsets of one layout and its size. Container
// bytes are server ids (IWareloft::ToServerContainer, the storage-page rule).
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Requests: byte 0 is the operation.

inline constexpr uint8_t PKG_OP_NOTIFY = 0;
inline constexpr uint8_t PKG_OP_SPLIT = 1;
inline constexpr uint8_t PKG_OP_USE_ITEM = 2;
inline constexpr uint8_t PKG_OP_PUT_ON = 3;          // put the item of a cell on at a worn position (3)
inline constexpr uint8_t PKG_OP_TAKE_OFF = 4;        // take the item off a worn position into a cell (4)
inline constexpr uint8_t PKG_OP_SET_SHORTCUT = 5;
inline constexpr uint8_t PKG_OP_CLEAR_SHORTCUT = 6;  // empties a shortcut-bar cell (6)
inline constexpr uint8_t PKG_OP_MOVE = 7;
inline constexpr uint8_t PKG_OP_ITEM_EXPIRED = 25;   // an equipment item's time limit ran out (25)
inline constexpr uint8_t PKG_OP_MOVE_SHORTCUT = 32;  // moves a shortcut between two bar cells (32)
inline constexpr uint8_t PKG_OP_SUIT_SAVE = 34;
inline constexpr uint8_t PKG_OP_SUIT_EQUIP = 35;
inline constexpr uint8_t PKG_OP_SUIT_RENAME = 36;
inline constexpr uint8_t PKG_OP_SUIT_CLEAR = 37;
inline constexpr uint8_t PKG_OP_BUY_STORAGE = 38;
inline constexpr uint8_t PKG_OP_OPEN_CELLS = 39;
inline constexpr uint8_t PKG_OP_LOCK_ITEM = 41;
inline constexpr uint8_t PKG_OP_UNLOCK_ITEM = 43;
inline constexpr uint8_t PKG_OP_USE_ON_MOUNT = 58;

namespace pkg_request {
inline constexpr size_t OP = 0;
inline constexpr uint8_t NO_PAGE = 0xFF;  // the page byte of a container without pages
}

namespace pkg_notify {  // PKG_OP_NOTIFY
inline constexpr size_t VALUE = 1;  // int32
inline constexpr size_t SIZE = 5;
}

namespace pkg_split {  // PKG_OP_SPLIT
inline constexpr size_t CONTAINER = 1;
inline constexpr size_t PAGE = 2;
inline constexpr size_t INDEX = 3;
inline constexpr size_t COUNT = 4;
inline constexpr size_t GUID = 5;     // uint64; a drop to the ground puts the spot here:
inline constexpr size_t SPOT_X = 5;   // int32
inline constexpr size_t SPOT_Y = 9;   // int32
inline constexpr size_t SIZE = 13;
}

namespace pkg_use {  // PKG_OP_USE_ITEM
inline constexpr size_t CONTAINER = 1;
inline constexpr size_t INDEX = 2;
inline constexpr size_t PAGE = 3;
inline constexpr size_t ZERO = 4;              // always 0
inline constexpr size_t SHORT_VALUE = 6;       // int16 (use on a target, cast forms)
inline constexpr size_t MODE = 8;
inline constexpr size_t VALUE = 9;             // int32 (plain: 0; with a value: the value)
inline constexpr size_t TARGET_CONTAINER = 9;  // use on a target item
inline constexpr size_t TARGET_PAGE = 10;
inline constexpr size_t TARGET_INDEX = 11;
inline constexpr size_t TARGET_COUNT = 12;     // 1
inline constexpr size_t SIZE = 13;
inline constexpr uint8_t MODE_PLAIN = 0;
inline constexpr uint8_t MODE_ON_TARGET = 5;   // also the use gate's mode for items of subclass 274
inline constexpr uint8_t MODE_WITH_VALUE = 6;  // also the plain use of items of subclass 73
// The cast forms: the source as above, the cast record (cast_request) from
// CAST to CAST_SIZE.
inline constexpr uint8_t MODE_CAST_AT_GROUND = 3;
inline constexpr uint8_t MODE_CAST_AT_TARGET = 7;
inline constexpr size_t CAST = 9;
inline constexpr size_t CAST_SIZE = CAST + 28;
}

namespace pkg_wear {  // PKG_OP_PUT_ON and PKG_OP_TAKE_OFF
inline constexpr size_t CONTAINER = 1;
inline constexpr size_t INDEX = 2;
inline constexpr size_t PAGE = 3;
inline constexpr size_t POSITION = 4;  // the worn position
inline constexpr size_t ZERO = 5;
inline constexpr size_t SIZE = 6;
}

namespace pkg_shortcut {  // PKG_OP_SET_SHORTCUT
inline constexpr size_t CELL = 1;
inline constexpr size_t SOURCE = 2;  // the container the shortcut comes from, or a kind
inline constexpr size_t ID = 3;      // int32
inline constexpr size_t SIZE = 7;
inline constexpr int PAGE_UNMAPPED = 100;  // a page argument that turns the storage-page mapping off
}

namespace pkg_clear_shortcut {  // PKG_OP_CLEAR_SHORTCUT
inline constexpr size_t CELL = 1;
inline constexpr size_t SIZE = 2;
}

namespace pkg_move {  // PKG_OP_MOVE
inline constexpr size_t SRC_CONTAINER = 1;
inline constexpr size_t DST_CONTAINER = 2;
inline constexpr size_t SRC_PAGE = 3;
inline constexpr size_t SRC_INDEX = 4;
inline constexpr size_t DST_PAGE = 5;
inline constexpr size_t DST_INDEX = 6;
inline constexpr size_t COUNT = 7;  // int32
inline constexpr size_t SIZE = 11;
}

namespace pkg_cell {  // PKG_OP_ITEM_EXPIRED, PKG_OP_LOCK_ITEM, PKG_OP_UNLOCK_ITEM
inline constexpr size_t CONTAINER = 1;
inline constexpr size_t PAGE = 2;
inline constexpr size_t INDEX = 3;
inline constexpr size_t ONE = 4;  // 1
inline constexpr size_t SIZE = 5;
}

namespace pkg_move_shortcut {  // PKG_OP_MOVE_SHORTCUT
inline constexpr size_t SRC_CELL = 1;
inline constexpr size_t DST_CELL = 2;
inline constexpr size_t SIZE = 3;
}

namespace pkg_open_cells {  // PKG_OP_OPEN_CELLS
inline constexpr size_t SUB_OPERATION = 1;  // 1 or 2
inline constexpr size_t VALUE = 2;
inline constexpr size_t SIZE = 3;
}

namespace pkg_buy_storage {  // PKG_OP_BUY_STORAGE
inline constexpr size_t AMOUNT = 1;  // int32
inline constexpr size_t SIZE = 5;
}

namespace pkg_use_on_mount {  // PKG_OP_USE_ON_MOUNT
inline constexpr size_t TARGET_CONTAINER = 1;
inline constexpr size_t TARGET_PAGE = 2;
inline constexpr size_t TARGET_INDEX = 3;
inline constexpr size_t TARGET_ONE = 4;
inline constexpr size_t SOURCE_CONTAINER = 5;
inline constexpr size_t SOURCE_PAGE = 6;
inline constexpr size_t SOURCE_INDEX = 7;
inline constexpr size_t SOURCE_ONE = 8;
inline constexpr size_t SIZE = 9;
}

// Lock types of the guarded requests, and their fifth values.
inline constexpr int LOCK_TYPE_STORAGE = 6;    // PKG_OP_BUY_STORAGE (fifth 3), PKG_OP_OPEN_CELLS (fifth 4)
inline constexpr int LOCK_TYPE_SPLIT = 16;     // PKG_OP_SPLIT
inline constexpr int LOCK_TYPE_RENAME = 22;    // MSG_COMMON COMMON_KIND_RENAME
inline constexpr int LOCK_TYPE_ITEM_LOCK = 30; // PKG_OP_LOCK_ITEM, PKG_OP_UNLOCK_ITEM; also the time-lock dialog
inline constexpr int LOCK_FIFTH_NONE = -1;
inline constexpr int LOCK_FIFTH_BUY_STORAGE = 3;
inline constexpr int LOCK_FIFTH_OPEN_CELLS = 4;

// ---------------------------------------------------------------------------
// PackageReply: server -> client, EVT_SERVER MSG_PACKAGE.

namespace package_reply {
inline constexpr size_t RESULT = 0;   // int16: 0 success, else a message number
inline constexpr size_t SUBTYPE = 2;  // uint8
inline constexpr size_t DATA = 3;
}

inline constexpr uint8_t PKG_REPLY_CONTAINERS = 0;
inline constexpr uint8_t PKG_REPLY_USE_RESULT = 1;
inline constexpr uint8_t PKG_REPLY_ROLE_BLOCK = 3;
inline constexpr uint8_t PKG_REPLY_OUTFITS = 8;
inline constexpr uint8_t PKG_REPLY_STORAGE_RENT = 10;
inline constexpr uint8_t PKG_REPLY_BAG_SIZE = 11;
inline constexpr uint8_t PKG_REPLY_LEAVE_RENT = 12;
inline constexpr uint8_t PKG_REPLY_RENT_REFUSED = 13;
inline constexpr uint8_t PKG_REPLY_HEAD_DECORATION = 17;  // a value of the worn head decoration (17)

// A result that also leaves the rent-storage state.
inline constexpr int PKG_RESULT_LEAVE_RENT = 20703;

namespace pkg_containers {  // subtype 0
inline constexpr size_t RECORD_COUNT = 3;  // int8
inline constexpr size_t RECORDS = 4;
inline constexpr size_t RECORDS_READ = 4;  // at most this many records are read, whatever the count says
}

// One container record of subtype 0: the server container id, then a body
// with room for INSTANCE_ROOM item instances.
namespace container_record {
inline constexpr size_t KIND = 0;  // uint8: SERVER_CONTAINER_*
inline constexpr size_t BODY = 1;
inline constexpr size_t INSTANCE_ROOM = 120;
inline constexpr size_t SIZE = 35890;
}

// Bodies of container records, by kind (offsets from the body).
namespace bag_record {  // kind 1
inline constexpr size_t COUNT = 0;  // int8
inline constexpr size_t INSTANCES = 9;
}
namespace worn_record {  // kind 30
inline constexpr size_t COUNT = 0;  // int8
inline constexpr size_t INSTANCES = 1;
}
namespace shortcut_record {  // kind 5
inline constexpr size_t COUNT = 0;  // uint8
inline constexpr size_t ENTRIES = 1;
}
namespace pets_record {  // kind 33
inline constexpr size_t COUNT = 0;   // int8
inline constexpr size_t TESTED = 19; // int32
}
namespace pet_items_record {  // kind 36
inline constexpr size_t COUNT = 0;   // int8
inline constexpr size_t TESTED = 11; // int32
}

// A shortcut entry of the shortcut bar (role data and package replies).
namespace shortcut_entry {
inline constexpr size_t CELL = 0;   // uint8
inline constexpr size_t KIND = 1;   // int8
inline constexpr size_t VALUE = 2;  // int32: an item id, skill id or outfit index
inline constexpr size_t SIZE = 6;
inline constexpr int KIND_BAG = 1;       // an item of the bag
inline constexpr int KIND_SKILL = 10;    // a skill
inline constexpr int KIND_OUTFIT = 41;   // an outfit kept by the outfit module
inline constexpr int KIND_PAGED_STORE = 46; // an item of the paged store (container 43)
inline constexpr size_t ROOM = 32;       // the shortcut bar's cells
}

namespace pkg_use_result {  // subtype 1
inline constexpr size_t SUB_OPERATION = 10;  // int8, SUB_FIRST..SUB_LAST
inline constexpr int SUB_FIRST = 1;
inline constexpr int SUB_LAST = 8;
// Odd sub-operations 1, 3 and 7 acknowledge a use or cast: three int32 and a
// byte; 5 and 6 are not re-raised.
inline constexpr size_t ACK_VALUES = 11;     // ACK_VALUE_COUNT int32
inline constexpr size_t ACK_VALUE_COUNT = 3;
inline constexpr size_t SKILL_ID = 15;       // int32, the second of the values
inline constexpr size_t ACK_BYTE = 24;       // uint8
// Sub-operations 2, 4 and 8 carry an inner result, a byte and their data.
inline constexpr size_t INNER_RESULT = 11;   // int16
inline constexpr size_t INNER_BYTE = 13;     // uint8
inline constexpr size_t DATA = 14;           // sub-operations 2 and 8
inline constexpr size_t DATA_4 = 18;         // sub-operation 4
inline constexpr size_t DATA_SIZE = 95;      // sub-operations 2 and 8 with inner result 0
inline constexpr size_t DATA_4_SIZE = 348;   // sub-operation 4 with inner result 0
// With a non-zero inner result only five int32 of the data travel, and for
// sub-operations 4 and 8 the byte after them.
inline constexpr size_t FAILED_VALUE_COUNT = 5;
inline constexpr size_t FAILED_TAIL = FAILED_VALUE_COUNT * 4;  // the byte after the values
// The zero-filled block the reply is re-packed into and raised with: the
// size of the receive buffer, so a listener may read it as any server body.
inline constexpr size_t BLOCK_RESULT = 0;    // int16
inline constexpr size_t BLOCK_BYTE = 2;      // uint8
inline constexpr size_t BLOCK_DATA = 3;      // sub-operations 1, 2, 7 and 8
inline constexpr size_t BLOCK_DATA_LATE = 7; // sub-operations 3 and 4
}

namespace pkg_storage_rent {  // subtype 10
inline constexpr size_t VALUE = 7;  // int32
}
namespace pkg_bag_size {  // subtype 11
inline constexpr size_t CELLS = 3;  // int32
inline constexpr size_t VALUE = 7;  // int32
inline constexpr int MIN_CELLS = 24;
inline constexpr int MAX_CELLS = 120;
}
namespace pkg_head_decoration {  // subtype 17
inline constexpr size_t VALUE = 3;  // int16
inline constexpr int LOOK_FROM = 600;
}

// The largest reply the item module reads: four container records.
inline constexpr size_t PACKAGE_REPLY_SIZE = pkg_containers::RECORDS + pkg_containers::RECORDS_READ * container_record::SIZE;
static_assert(PACKAGE_REPLY_SIZE == 143564);
