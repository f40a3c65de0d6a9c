// Item categories, container ids and the byte layouts of the item records:
// the host's ItemInstance block (with EquipData for equipment), its wire form
// ItemWireRecord, the definition records of each category, and the small
// location records of request payloads.
//
// Records are byte buffers read and written through framework/Bytes.h at the
// offsets below (little-endian, unaligned); every namespace names the offsets
// of one record and, where fixed, its size. Widths are given in the comments;
// a text field's SIZE is the room up to the next field.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Item categories (IHostItem::GetCategory, IWareloft::GetItemCategory).
// Categories 4, 12, 15 and 19 are set by the factory or the host; the
// definition tables never derive them.

inline constexpr int ITEM_CATEGORY_REFERENCE = 0;        // a reference to an item in another cell
inline constexpr int ITEM_CATEGORY_GENERAL = 1;          // general item, the default
inline constexpr int ITEM_CATEGORY_EQUIP = 2;
inline constexpr int ITEM_CATEGORY_PET = 3;
inline constexpr int ITEM_CATEGORY_NO_TABLE = 4;          // no table and no record (4)
inline constexpr int ITEM_CATEGORY_GROWTH = 5;           // general item of class '4'
inline constexpr int ITEM_CATEGORY_CLASS_7 = 6;          // general item of class '7'
inline constexpr int ITEM_CATEGORY_CARD = 7;
inline constexpr int ITEM_CATEGORY_SKILL_ITEM = 8;       // general item with a linked skill
inline constexpr int ITEM_CATEGORY_SKILL_9 = 9;          // 9, 10, 11, 13: skill objects of the host
inline constexpr int ITEM_CATEGORY_SKILL_10 = 10;
inline constexpr int ITEM_CATEGORY_SKILL_11 = 11;
inline constexpr int ITEM_CATEGORY_NO_TABLE_OTHER = 12;   // no table and no record either (12)
inline constexpr int ITEM_CATEGORY_SKILL_13 = 13;
inline constexpr int ITEM_CATEGORY_MOUNT = 14;           // general item of class '6'
inline constexpr int ITEM_CATEGORY_GENERAL_UNSIZED = 15; // general records, given to the host with size 0 (15)
inline constexpr int ITEM_CATEGORY_SKILL = 16;
inline constexpr int ITEM_CATEGORY_CLASS_F = 17;         // general item of class 'F'
inline constexpr int ITEM_CATEGORY_TREASURE_SKILL = 18;  // skill of group 27
inline constexpr int ITEM_CATEGORY_NUMBERED_TABLE = 19;  // records of the numbered table 80 (19)
inline constexpr int ITEM_CATEGORY_SPIRIT = 20;          // general item of class 'G', subclass 221
inline constexpr int ITEM_CATEGORY_CLASS_J = 21;         // general item of class 'J'
inline constexpr int ITEM_CATEGORY_BATTLE_MOUNT = 22;
inline constexpr int ITEM_CATEGORY_LAST = 22;            // categories outside 1..22 have no table

// ---------------------------------------------------------------------------
// Container ids of the client (UI) side.

inline constexpr int CONTAINER_BAG = 1;
inline constexpr int CONTAINER_SHORTCUT_BAR = 2;
inline constexpr int CONTAINER_EQUIPPED = 3;           // worn equipment; the cell is the worn position
inline constexpr int CONTAINER_OPERATION = 7;          // cells of the workshop dialogs
inline constexpr int CONTAINER_PETS = 8;
inline constexpr int CONTAINER_PET_ITEMS = 9;          // the pets' items (9), filled with the pets
inline constexpr int CONTAINER_TRADE_BAG = 19;         // bag-like; the NPC trade marks the items it takes (19)
inline constexpr int CONTAINER_21 = 21;                // 16 cells; level-tested like 19, never in the known-item set
inline constexpr int CONTAINER_STORAGE1_FIRST = 24;    // 24 to 27: four pages of one storage
inline constexpr int CONTAINER_STORAGE1_LAST = 27;
inline constexpr int CONTAINER_TREASURE_ITEMS = 30;    // magic-treasure items
inline constexpr int CONTAINER_TREASURES = 31;         // magic treasures, paged (IRelicry::GetValue)
inline constexpr int CONTAINER_STORAGE2_FIRST = 39;    // 39 to 42: four pages of the other storage
inline constexpr int CONTAINER_STORAGE2_LAST = 42;
inline constexpr int CONTAINER_PAGED_STORE = 43;       // a paged store; shortcuts can show its totals
inline constexpr int CONTAINER_SKILL_PANEL = 44;       // drag source of skills, holds no items
inline constexpr int CONTAINER_SUIT_PREVIEW = 67;      // outfit preview
inline constexpr int CONTAINER_NEW_ARRIVAL = 68;       // bar of newly obtained items and skills
inline constexpr int CONTAINER_SUIT_LIST = 69;         // the five saved outfits
inline constexpr int CONTAINER_PLACEHOLDER = 86;       // shows the module's placeholder item when empty
inline constexpr int CONTAINER_SMALL_PANEL = 101;      // small operation panel
inline constexpr int CONTAINER_PAGED_STORE_VIEW = 105; // the server keeps its items in the paged store (105)
inline constexpr int CONTAINER_HPMP = 109;             // the HP/MP reservoir item
inline constexpr int CONTAINER_XIANLI = 121;           // xianli cells
inline constexpr int CONTAINER_SKILL_UPGRADE = 122;    // the equipment-skill upgrade's cells
inline constexpr int CONTAINER_ID_COUNT = 123;         // the item module sets up ids 0 to 122
inline constexpr int CONTAINER_OUTSIDE = 1001;         // a drop outside every window: discarding
inline constexpr int CONTAINER_BAG_BAR = 1033;         // the bag-bar cell (cell 0)
inline constexpr int CONTAINER_HPMP_PANEL = 1810;      // the reservoir panel's cells 0 to 4
inline constexpr int CONTAINER_MOUNT_ITEMS = 1907;

// Host picture numbers of item icons: the kind of picture in the high half,
// a record's 16-bit icon number in the low one.
inline constexpr int ICON_PICTURE_NORMAL = 0xCA0000;
inline constexpr int ICON_PICTURE_LARGE = 0xCC0000;

// The worn cell (and position code) of head decorations.
inline constexpr int WORN_HEAD_DECORATION = 18;

// Container ids of the server side, as request payloads and package replies
// carry them (IWareloft::ToServerContainer, ToServerLocation, ToServerBag).
inline constexpr int SERVER_CONTAINER_BAG = 1;
inline constexpr int SERVER_CONTAINER_SHORTCUT_BAR = 5;
inline constexpr int SERVER_CONTAINER_EQUIPPED = 30;
inline constexpr int SERVER_CONTAINER_PETS = 33;
inline constexpr int SERVER_CONTAINER_PET_ITEMS = 36;   // client container 9 (36)
inline constexpr int SERVER_CONTAINER_STORAGE2 = 39;   // client 39 to 42, page = container - 39
inline constexpr int SERVER_CONTAINER_STORAGE1 = 42;   // client 24 to 27, page = container - 24
inline constexpr int SERVER_CONTAINER_PAGED_STORE = 43; // client 30, 105 and the mount items (43)

// ---------------------------------------------------------------------------
// Small records of request payloads and cell references.

namespace item_location {  // ItemLocation: one item in a request payload
inline constexpr size_t CONTAINER = 0;  // uint8: a server container id
inline constexpr size_t PAGE = 1;       // uint8: NO_PAGE
inline constexpr size_t CELL = 2;       // uint8
inline constexpr size_t COUNT = 3;      // uint8
inline constexpr size_t SIZE = 4;
inline constexpr uint8_t NO_PAGE = 0xFF;
}

namespace cell_ref {  // CellRef: a cell as the cell hooks give it (same layout as hook_cell)
inline constexpr size_t CONTAINER = 0;  // int32
inline constexpr size_t INDEX = 4;      // int32
inline constexpr size_t VALUE1 = 8;     // int32, handed on
inline constexpr size_t VALUE2 = 12;    // int32, handed on
inline constexpr size_t SIZE = 16;
}

// The 16 bytes of a CellRef (IWareloft::GetTargetUseSource, ITEM_PICK_CANCEL),
// read and written through the cell_ref offsets.
struct CellRef {
    unsigned char bytes[cell_ref::SIZE];
};

// An attribute entry of instances and records: an id, a kind and a value.
namespace attr_entry {
inline constexpr size_t ID = 0;         // int8; negative: empty
inline constexpr size_t KIND = 1;       // uint8
inline constexpr size_t VALUE = 2;      // uint16
inline constexpr size_t SIZE = 4;
inline constexpr uint8_t KIND_PERCENT = 2;
}

// ---------------------------------------------------------------------------
// ItemInstance: the host's per-item block (IHostItem::GetInstance). An item
// made from a definition alone has none. A live instance has a non-zero
// count, layout byte and item id.

namespace item_instance {
inline constexpr size_t GUID = 0;            // uint64, low half first; 0 for an item that is not real
inline constexpr size_t CELL = 8;            // int8 (pets: the pet slot)
inline constexpr size_t LAYOUT = 9;          // uint8: LAYOUT_* of the category part
inline constexpr size_t ITEM_ID = 10;        // int32; 0 for an empty block
inline constexpr size_t COUNT = 14;          // int8: stack count
inline constexpr size_t BOUND = 15;          // uint8: 1 bound
inline constexpr size_t CATEGORY_PART = 16;  // to the end of the block
inline constexpr size_t CATEGORY_PART_SIZE = 283;
inline constexpr size_t EQUIP_DATA = CATEGORY_PART;  // equipment: the EquipData block (equip_data)
inline constexpr size_t SIZE = 299;

inline constexpr uint8_t LAYOUT_GENERAL = 0;
inline constexpr uint8_t LAYOUT_EQUIP = 1;
inline constexpr uint8_t LAYOUT_CARD = 2;
inline constexpr uint8_t LAYOUT_PET = 3;
inline constexpr uint8_t LAYOUT_BATTLE_MOUNT = 4;

namespace general {  // categories 1, 5, 6, 8, 14, 17, 20, 21
inline constexpr size_t ATTR_KEY = 16;         // uint8: attribute or text key of some subclasses
inline constexpr size_t USES = 17;             // int32: uses left, or a value
inline constexpr size_t TIME_LIMIT_KIND = 21;  // uint8; 0 none
inline constexpr size_t SECONDS_LEFT = 22;     // int32
inline constexpr size_t END_TIME = 30;         // int32, seconds since 1970 (time-limit kinds 5 to 8)
inline constexpr size_t SKILL_ID = 34;         // int32: the skill an item of subclass 48 teaches
inline constexpr size_t LOCK_TIME = 38;        // int32 (category 21 keeps it elsewhere)
inline constexpr size_t RESERVOIR_POOLS = 43;  // the HP/MP reservoir item's pools (reservoir_pool)
inline constexpr size_t RESERVOIR_POOL_COUNT = 4;
inline constexpr size_t VALUE_50 = 50;         // int32: a value a use on a target compares
inline constexpr size_t EXPIRY_DATE = 93;      // int32, seconds since 1970
}

namespace reservoir_pool {  // one pool of the HP/MP reservoir item
inline constexpr size_t CURRENT = 0;    // int32
inline constexpr size_t TOTAL = 4;      // int32
inline constexpr size_t HEAL_STEP = 8;  // uint16
inline constexpr size_t SIZE = 10;
}

namespace card {
inline constexpr size_t LOCK_TIME = 35;    // int32
inline constexpr size_t EXPIRY_DATE = 39;  // int32
}

namespace battle_mount {
inline constexpr size_t LEVEL = 31;       // int16
inline constexpr size_t LOCK_TIME = 174;  // int32
}

namespace pet {  // a pet instance is real when its GUID is not 0
inline constexpr size_t RANK = 38;               // int16
inline constexpr size_t LABELLED_VALUE = 44;     // int16, shown with a label
inline constexpr size_t PERSONALITY = 50;        // uint8, 1 to 5
inline constexpr size_t POINTS = 52;             // int32, shown / 100
inline constexpr size_t POINTS_LIMIT = 56;       // int32, shown / 100
inline constexpr size_t EXTRA_COUNT = 60;        // uint8, up to EXTRA_ROOM
inline constexpr size_t EXTRAS = 61;             // uint8 each
inline constexpr size_t EXTRA_ROOM = 3;
inline constexpr size_t GRADE = 64;              // uint8
inline constexpr size_t GRADE_PROGRESS = 65;     // int16
inline constexpr size_t LEVEL = 92;              // int16
// The four aptitudes: current and base values (int32 each), 12 bytes apart.
inline constexpr size_t APTITUDE_CURRENT = 98;
inline constexpr size_t APTITUDE_BASE = 102;
inline constexpr size_t APTITUDE_STRIDE = 12;
inline constexpr size_t APTITUDE_COUNT = 4;
inline constexpr size_t SKILLS = 145;            // SKILL_COUNT entries of SKILL_SIZE bytes
inline constexpr size_t SKILL_COUNT = 6;
inline constexpr size_t SKILL_SIZE = 7;
inline constexpr size_t SKILL_FLAG = 0;          // uint8: 1 present
inline constexpr size_t SKILL_ID = 1;            // int32
inline constexpr size_t STAGE = 185;             // int8
inline constexpr size_t TRAINING = 186;          // int16
inline constexpr size_t EVOLUTION_COUNT = 192;   // uint8
inline constexpr size_t EVOLUTIONS = 193;        // EVOLUTION_SIZE bytes each, int32 skill id first
inline constexpr size_t EVOLUTION_SIZE = 5;
inline constexpr size_t LOCK_TIME = 218;         // int32
inline constexpr size_t EXPIRY_DATE = 222;       // int32
}
}  // namespace item_instance

// EquipData: the category part of an equipment instance, from instance offset
// 16 (IEquipItem::GetEquipData). Offsets are relative to its start.
namespace equip_data {
inline constexpr size_t DURABILITY = 0;              // int32, x 100
inline constexpr size_t MAX_DURABILITY = 4;          // int32, x 100
inline constexpr size_t QUALITY = 8;                 // int8, 1 to 4; 0: the record's
inline constexpr size_t STRENGTHEN_LEVEL = 9;        // int8
inline constexpr size_t STEP = 10;                   // uint8, 0 to 2; 1 and 2 select a name prefix
inline constexpr size_t BASE_ATTRS = 11;             // 4 attribute entries: two low/high ranges
inline constexpr size_t FURTHER_ATTRS = 27;          // 4 attribute entries
inline constexpr size_t EXTRA_ATTR_COUNT = 43;       // int8
inline constexpr size_t EXTRA_ATTRS = 44;            // attribute entries
inline constexpr size_t REFINE_ATTR_COUNT = 65;      // int8
inline constexpr size_t REFINE_ATTRS = 66;           // attribute entries
inline constexpr size_t PENDING_BIND = 74;           // uint8: 1 or 2; 0 none
inline constexpr size_t FLAG_75 = 75;                // uint8 (IEquipItem::IsFlag75Clear)
inline constexpr size_t SUIT_ID = 76;                // int32
inline constexpr size_t HOLES = 80;                  // int8
inline constexpr size_t HOLES_FILLED = 81;           // int8: also the number of inlay entries
inline constexpr size_t INLAYS = 82;                 // inlay entries (inlay_entry)
inline constexpr size_t HOLE_BLOCKS = 89;            // per hole: int8 entry count, then attribute entries
inline constexpr size_t HOLE_BLOCK_SIZE = 28;
inline constexpr size_t TIME_LIMIT_KIND = 166;       // uint8; 0 none
inline constexpr size_t SECONDS_LEFT = 167;          // int32
inline constexpr size_t RAN_OUT = 171;               // int32: not 0 once the limit has run out
inline constexpr size_t END_TIME = 175;              // int32, seconds since 1970 (kinds 5 to 8)
inline constexpr size_t SKILL_ID = 179;              // int32: the equipment skill, key of the name prefix
inline constexpr size_t LOCK_TIME = 183;             // int32; -1 locked without end
inline constexpr size_t REFINE_PROGRESS_COUNT = 187; // uint8, up to REFINE_PROGRESS_ROOM
inline constexpr size_t REFINE_PROGRESS = 188;       // int32 each
inline constexpr size_t REFINE_PROGRESS_ROOM = 3;
inline constexpr size_t EXPIRY_DATE = 200;           // int32, seconds since 1970
inline constexpr size_t FASHION_COUNT = 204;         // int8, up to FASHION_ROOM
inline constexpr size_t FASHIONS = 205;              // fashion entries (fashion_entry)
inline constexpr size_t FASHION_ROOM = 3;
inline constexpr size_t REFINE_LEVEL = 223;          // int8; 0: the strengthen level stands for it
inline constexpr size_t PROMOTION = 224;             // uint8, percent
inline constexpr size_t XIANLI_LEVEL = 245;          // uint16: the xianli stacking level
inline constexpr size_t XIANLI_PROGRESS = 249;       // uint16
inline constexpr size_t SPECIAL_ATTR_COUNT = 251;    // int16: the list of three special fashion items
inline constexpr size_t SPECIAL_ATTRS = 253;         // special_attr entries
// Items with xianli attributes keep them in the same list: a uint16 count
// and xianli_entry entries.
inline constexpr size_t XIANLI_COUNT = SPECIAL_ATTR_COUNT;
inline constexpr size_t XIANLI_ENTRIES = SPECIAL_ATTRS;
inline constexpr size_t SIZE = 283;

// How many entries fit before the next field.
inline constexpr size_t EXTRA_ATTR_ROOM = 5;
inline constexpr size_t REFINE_ATTR_ROOM = 2;
inline constexpr size_t INLAY_ROOM = 3;         // also the holes that have a block
inline constexpr size_t SPECIAL_ATTR_ROOM = 6;
}

namespace inlay_entry {  // one filled hole of an equipment item
inline constexpr size_t HOLE_INDEX = 0;  // uint8
inline constexpr size_t CARD_ID = 1;     // int32
inline constexpr size_t ATTR_COUNT = 7;  // int8: the hole block's entry count
inline constexpr size_t ATTRS = 8;       // attribute entries
inline constexpr size_t SIZE = 28;
inline constexpr size_t ATTR_ROOM = (SIZE - ATTRS) / attr_entry::SIZE;
}

namespace fashion_entry {
inline constexpr size_t SLOT = 0;     // int8, 0 to 2
inline constexpr size_t STATE = 1;    // int8, 1 or 2
inline constexpr size_t ATTR_ID = 2;  // int8
inline constexpr size_t VALUE = 4;    // uint16
inline constexpr size_t SIZE = 6;
}

namespace special_attr {
inline constexpr size_t ATTR_ID = 0;  // uint8
inline constexpr size_t VALUE = 1;    // uint16
inline constexpr size_t SIZE = 5;
}

namespace xianli_entry {  // one xianli attribute
inline constexpr size_t KIND = 0;    // uint8: the attribute; 0 empty
inline constexpr size_t VALUE1 = 1;  // uint16
inline constexpr size_t VALUE2 = 3;  // uint16
inline constexpr size_t SIZE = 5;
static_assert(SIZE == special_attr::SIZE);
}

// The data of a card instance (ICardItem::GetCardData), from instance offset 16.
namespace card_data {
inline constexpr size_t ATTR_COUNT = 6;  // uint8
inline constexpr size_t ATTRS = 7;       // attribute entries
}

// ---------------------------------------------------------------------------
// ItemWireRecord: the wire form of an instance in server messages
// (IWareloft::InstanceFromWire, InstanceToWire).

namespace item_wire {
inline constexpr size_t GUID = 0;           // 8 bytes
inline constexpr size_t ITEM_ID = 8;        // int32; 0 or less: empty
inline constexpr size_t RESERVED = 12;      // 4 zero bytes
inline constexpr size_t LAYOUT = 16;        // uint8: the instance's layout byte
inline constexpr size_t COUNT = 17;         // uint8
inline constexpr size_t CELL = 18;          // uint8
inline constexpr size_t BOUND = 19;         // uint8
inline constexpr size_t CATEGORY_DATA = 20; // the instance's category part
inline constexpr size_t TRAILER = 303;      // 16 zero bytes
inline constexpr size_t TRAILER_SIZE = 16;
inline constexpr size_t SIZE = 319;
}

// ---------------------------------------------------------------------------
// Definition records, one table per category. They stay the host's.

namespace general_record {  // GeneralItemRecord
inline constexpr size_t ITEM_ID = 0;              // int32
inline constexpr size_t ICON = 4;                 // int32, 16 bits used
inline constexpr size_t ALT_ICON = 12;            // uint16
inline constexpr size_t NAME = 28;                // text
inline constexpr size_t NAME_SIZE = 32;
inline constexpr size_t DESCRIPTION = 60;         // text
inline constexpr size_t DESCRIPTION_SIZE = 512;
inline constexpr size_t CLASS = 572;              // char: the class character
inline constexpr size_t SUBCLASS = 573;           // int16
inline constexpr size_t HIDE_SUBCLASS_NAME = 575; // uint8
inline constexpr size_t MAX_STACK = 576;          // int8
inline constexpr size_t SHOWN_VALUE = 577;        // int16, shown with a label; -1 none
inline constexpr size_t HAS_PRICE = 580;          // uint8
inline constexpr size_t BIND_TYPE = 582;          // uint8: 1 asks for a bind warning
inline constexpr size_t ON_SHORTCUT_BAR = 583;    // uint8: not 0: may be put on the shortcut bar
inline constexpr size_t BIND_LINE_KIND = 584;     // uint8: which bind line the tooltip shows
inline constexpr size_t DROPPABLE = 585;          // uint8
inline constexpr size_t DESTROY_ON_DISCARD = 586; // uint8
inline constexpr size_t KEY = 587;                // uint8: use kind (8 teleport, 31 not used from a cell)
inline constexpr size_t VALUE_LOW = 588;          // int32
inline constexpr size_t VALUE_HIGH = 592;         // int32
inline constexpr size_t MAX_LEVEL = 597;          // int16; 0 or less: none
inline constexpr size_t MIN_LEVEL = 599;          // int16; 0 or less: none
inline constexpr size_t GRADE = 601;              // int16
inline constexpr size_t QUALITY = 605;            // int8, 0 to 4
inline constexpr size_t CURRENCY = 606;           // uint8, 0 to 3: one of the four currencies
inline constexpr size_t PRICE = 611;              // int32
inline constexpr size_t LINKED_SKILL = 616;       // int32
inline constexpr size_t TIME_LIMIT_KIND = 625;    // uint8; not 0: the item ticks
inline constexpr size_t PROFESSION = 630;         // uint8
inline constexpr size_t USABLE_IN_STATE_10 = 631; // uint8
inline constexpr size_t NO_MAP_TEST_BELOW_10000 = 632;  // uint8: map ids below 10000 are not tested
inline constexpr size_t NO_MAP_TEST_FROM_10000 = 633;   // uint8: map ids from 10000 on are not tested
inline constexpr size_t MAP_LIST_MODE = 634;      // uint8: 1 allow list, 0 deny list
inline constexpr size_t MAP_IDS = 636;            // int16 x MAP_LIST_SIZE
inline constexpr size_t GROUP_LIST_MODE = 656;    // uint8
inline constexpr size_t MAP_GROUPS = 658;         // int16 x MAP_LIST_SIZE: map id / 10000
inline constexpr size_t MAP_LIST_SIZE = 10;
inline constexpr size_t SOUND = 700;              // int32
inline constexpr size_t LOCKABLE = 704;           // uint8
inline constexpr size_t SHOW_LOCK_LINE = 705;     // uint8
inline constexpr size_t SIZE = 706;
}

namespace equip_record {  // EquipRecord
inline constexpr size_t ITEM_ID = 0;              // int32
inline constexpr size_t NAME = 4;                 // text
inline constexpr size_t NAME_SIZE = 32;
inline constexpr size_t CLASS = 36;               // int8: the equipment class (6: fashion)
inline constexpr size_t SUBCLASS = 37;            // int16: the equipment type 81..107 (107: head decoration)
inline constexpr size_t PROFESSION = 39;          // uint8
inline constexpr size_t ACTOR_KIND = 40;          // int8; 0 any
inline constexpr size_t SECOND_REQUIREMENT = 42;  // int8
inline constexpr size_t UNIQUE = 45;              // uint8: only one may be worn
inline constexpr size_t LEVEL_KEY = 46;           // int16
inline constexpr size_t BIND_LINE_KIND = 48;      // uint8: which bind line the tooltip shows
inline constexpr size_t POSITION = 49;            // int8: the position code
inline constexpr size_t DURABILITY = 50;          // int32, x 100; -1 none
inline constexpr size_t HOLES = 54;               // uint8: holes of the definition
inline constexpr size_t ICON = 247;               // int32, 16 bits used
inline constexpr size_t DESCRIPTION = 251;        // text
inline constexpr size_t DESCRIPTION_SIZE = 512;
inline constexpr size_t DROPPABLE = 763;          // uint8
inline constexpr size_t DESTROY_ON_DISCARD = 764; // uint8
inline constexpr size_t DISMANTLABLE = 765;       // uint8: also marks targets of the equipment tools
inline constexpr size_t TRADABLE = 767;           // uint8
inline constexpr size_t BIND_TYPE = 769;          // uint8: 1 asks for a bind warning
inline constexpr size_t NEW_ARRIVAL = 770;        // uint8: not 0: shown on the new-arrival bar when obtained
inline constexpr size_t REFINABLE = 771;          // uint8
inline constexpr size_t TAKES_GEMS = 772;         // uint8: may take gems (cards) in holes
inline constexpr size_t SUIT_MEMBER_SHOWN = 773;  // uint8: listed in its suit even when not worn
inline constexpr size_t REPAIRABLE = 774;         // uint8
inline constexpr size_t TIME_LIMIT_KIND = 775;    // uint8; not 0: the item ticks
inline constexpr size_t DISMANTLE_COST = 780;     // int32: factor of the dismantling cost (base x it x 15 / 1000)
inline constexpr size_t SOUND = 788;              // int32
inline constexpr size_t MAX_LEVEL = 792;          // int16; -1 none
inline constexpr size_t MIN_LEVEL = 794;          // int16; -1 none
inline constexpr size_t QUALITY = 796;            // int8: when the instance gives none
inline constexpr size_t SUIT_ID = 797;            // int32
inline constexpr size_t STRENGTHEN_LEVEL = 801;   // uint8: when the instance gives none
inline constexpr size_t BASE_VALUES = 802;        // int16 x BASE_VALUE_COUNT
inline constexpr size_t BASE_VALUE_COUNT = 8;
inline constexpr size_t EXTRA_ATTRS = 822;        // attribute entries x EXTRA_ATTR_COUNT
inline constexpr size_t EXTRA_ATTR_COUNT = 3;
inline constexpr size_t REFINE_COST = 854;        // int32: the base of a refine's money cost
inline constexpr size_t ALT_ICON = 862;           // uint16
inline constexpr size_t SPLIT_KEY = 866;          // uint8: the row of the equipment split's table
inline constexpr size_t LOCKABLE = 1919;          // uint8
inline constexpr size_t SHOW_LOCK_LINE = 1920;    // uint8
inline constexpr size_t BLESSING_KIND = 1922;     // int16; 0: cannot be cast
inline constexpr size_t REFINE_RANGE_KEYS = 1924; // int32 each: rows of the attribute range table
inline constexpr size_t HEAD_DECORATION_MULTIPLIER = 1937;  // uint8, / 100
inline constexpr size_t SIZE = 1938;
}

namespace card_record {  // CardRecord
inline constexpr size_t ITEM_ID = 0;              // int32; id / 100 is the card's series
inline constexpr size_t ICON = 4;                 // uint16
inline constexpr size_t ALT_ICON = 8;             // uint16
inline constexpr size_t NAME = 12;                // text
inline constexpr size_t NAME_SIZE = 32;
inline constexpr size_t DESCRIPTION = 44;         // text
inline constexpr size_t DESCRIPTION_SIZE = 512;
inline constexpr size_t SUBCLASS = 556;           // int16
inline constexpr size_t LEVEL = 558;              // int16
inline constexpr size_t QUALITY = 560;            // int8, 0 to 4
inline constexpr size_t MAX_STACK = 561;          // int8
inline constexpr size_t BIND_TYPE = 567;          // uint8: 1 asks for a bind warning
inline constexpr size_t NEW_ARRIVAL = 568;        // uint8: not 0: shown on the new-arrival bar when obtained
inline constexpr size_t SHOW_BIND_LINE = 569;     // uint8
inline constexpr size_t DROPPABLE = 570;          // uint8
inline constexpr size_t DESTROY_ON_DISCARD = 571; // uint8
inline constexpr size_t VANISHES_ON_REMOVAL = 572;// uint8: also keeps it out of card compose
inline constexpr size_t TRADE_VALUE = 577;        // int32
inline constexpr size_t DECOMPOSABLE = 583;       // uint8: the card decomposes into cards of the level below
inline constexpr size_t NEXT_CARD_BASE = 584;     // int32: base of the next card's id
inline constexpr size_t ATTRS = 592;              // attribute entries x ATTR_COUNT
inline constexpr size_t ATTR_COUNT = 3;
inline constexpr size_t POSITIONS = 604;          // uint8 x POSITION_COUNT: positions the card fits
inline constexpr size_t POSITION_COUNT = 19;
inline constexpr size_t LOCKABLE = 623;           // uint8
inline constexpr size_t SHOW_LOCK_LINE = 624;     // uint8
inline constexpr size_t SIZE = 625;
}

namespace pet_record {  // PetRecord
inline constexpr size_t NAME = 4;                 // text
inline constexpr size_t NAME_SIZE = 13;
inline constexpr size_t COLOUR = 17;              // int8, 1 to 8: also its quality
inline constexpr size_t SUBCLASS = 19;            // int16
inline constexpr size_t ICON_PATH_VALUE = 21;     // int32: forms the paths of icon kinds 2 to 4
inline constexpr size_t ICON = 25;                // uint16
inline constexpr size_t ALT_ICON = 29;            // uint16
inline constexpr size_t DESCRIPTION = 33;         // text
inline constexpr size_t RESTRICTIONS = 560;       // uint8 x 4: 0 shows a restriction text
inline constexpr size_t BIND_TYPE = 563;          // uint8 (the fourth restriction flag)
inline constexpr size_t DROPPABLE = 564;          // uint8
inline constexpr size_t DESTROY_ON_DISCARD = 565; // uint8
inline constexpr size_t NEW_ARRIVAL = 566;        // uint8: not 0: shown on the new-arrival bar when obtained
inline constexpr size_t LEVEL_REQUIRED = 569;     // int16
inline constexpr size_t TALENT_KEY = 571;         // int16
inline constexpr size_t LABELLED_VALUE_A = 583;   // int32
inline constexpr size_t LABELLED_VALUE_B = 587;   // int32
inline constexpr size_t LOCKABLE = 618;           // uint8
inline constexpr size_t SHOW_LOCK_LINE = 619;     // uint8
inline constexpr size_t DIVINE = 620;             // uint8: "神·" before the name
inline constexpr size_t LEVEL = 621;              // int16: when the instance gives none
inline constexpr size_t SIZE = 637;
}

namespace skill_record {  // SkillRecord
inline constexpr size_t SKILL_ID = 0;             // int32
inline constexpr size_t NAME = 4;                 // text
inline constexpr size_t NAME_SIZE = 32;
inline constexpr size_t ICON = 36;                // int32
inline constexpr size_t GROUP = 44;               // uint8: 27 treasure skills; the cooldown clear class
inline constexpr size_t MAX_LEVEL = 45;           // uint8; 0: no level shown
inline constexpr size_t NEW_ARRIVAL = 46;         // uint8: 1 offered on the new-arrival bar when learned
inline constexpr size_t PROFESSION = 47;          // uint8
inline constexpr size_t USE_CURSOR = 63;          // text: the cursor while the skill waits for a cell to use it on
inline constexpr size_t USE_CURSOR_SIZE = 32;
inline constexpr size_t VALUE_KIND = 149;         // uint8
inline constexpr size_t VALUE = 150;              // int32
inline constexpr size_t FLAGS = 178;              // int16; not 0: the skill lasts and may go on the shortcut bar
inline constexpr size_t TARGET_VALUE = 180;       // int32: the gathering target it fits
inline constexpr size_t DURATION = 184;           // int16, seconds
inline constexpr size_t LABELLED_VALUE = 197;     // int16
inline constexpr size_t REQUIRED_VALUE = 199;     // int16
inline constexpr size_t REQUIRED_ITEM = 206;      // int32
inline constexpr size_t KIND = 214;               // int16
inline constexpr size_t TYPE = 216;               // int8, 1 to 3: also the shortcut kind (1 cast, 2 selectable)
inline constexpr int TYPE_CAST = 1;
inline constexpr int TYPE_SELECTABLE = 2;
inline constexpr size_t COOLDOWN_MESSAGE = 217;   // uint8: 9 shows the cooldown message
inline constexpr size_t TENTHS_VALUE = 220;       // int16, shown / 10
inline constexpr size_t COOLDOWN = 225;           // int32, 1/10 s
inline constexpr size_t COOLDOWN_GROUP = 229;     // int8; 0 none
inline constexpr size_t EXTRA_COOLDOWN = 230;     // int32
inline constexpr size_t EXTRA_COOLDOWN_MODE = 234;// uint8
inline constexpr size_t REQUIRED_STATE = 235;     // int16; -1 any, 0 none
inline constexpr size_t FAMILY_COST = 154;        // int32: family resource a family skill costs
inline constexpr size_t DESCRIPTION = 247;        // text
inline constexpr size_t EFFECT_KINDS = 760;       // int16 each, EFFECT_STRIDE apart
inline constexpr size_t EFFECT_STRIDE = 15;
inline constexpr size_t EFFECT_COUNT = 6;
inline constexpr size_t SIZE = 951;
}

// One effect entry of a skill record (EFFECT_COUNT of them from EFFECT_KINDS,
// EFFECT_STRIDE apart) as the family skills use it: a bonus to one attribute.
namespace skill_effect {
inline constexpr size_t ATTR = 0;   // int16: the attribute the bonus is for
inline constexpr size_t KIND = 3;   // uint8: KIND_FLAT or KIND_PERMILLE
inline constexpr size_t VALUE = 4;  // int32
inline constexpr uint8_t KIND_FLAT = 1;
inline constexpr uint8_t KIND_PERMILLE = 2;
}

namespace battle_mount_record {  // BattleMountRecord
inline constexpr size_t NAME = 4;                 // text
inline constexpr size_t NAME_SIZE = 13;
inline constexpr size_t COLOUR = 17;              // int8, 1 to 8
inline constexpr size_t ICON = 26;                // uint16
inline constexpr size_t ALT_ICON = 30;            // uint16
inline constexpr size_t RESTRICTIONS = 556;       // uint8 x 4: 0 shows a restriction text
inline constexpr size_t BIND_TYPE = 559;          // uint8 (the fourth restriction flag)
inline constexpr size_t TOOLTIP_NOTE_A = 560;     // uint8: 0 shows one note
inline constexpr size_t TOOLTIP_NOTE_B = 561;     // uint8: 1 shows another when TOOLTIP_NOTE_A is set
inline constexpr size_t DIVINE = 641;             // uint8: "神·" before the name
inline constexpr size_t SIZE = 651;
}

// A row of numbered table 106 (IWareloft::GetAuxText), found by a one-byte key.
namespace text_record {
inline constexpr size_t KEY = 0;        // uint8
inline constexpr size_t TEXT = 1;       // text
inline constexpr size_t TEXT_SIZE = 255;
inline constexpr size_t SIZE = 256;
}

// A row of the item-effect data file.
namespace item_effect_row {
inline constexpr size_t ITEM_ID = 0;    // int32
inline constexpr size_t EFFECT_ID = 4;  // int32
inline constexpr size_t SIZE = 8;
}

// ---------------------------------------------------------------------------
// The layouts hold together.

static_assert(item_instance::CATEGORY_PART + item_instance::CATEGORY_PART_SIZE == item_instance::SIZE);
static_assert(equip_data::SIZE == item_instance::CATEGORY_PART_SIZE);
static_assert(item_wire::CATEGORY_DATA + item_instance::CATEGORY_PART_SIZE == item_wire::TRAILER);
static_assert(item_wire::TRAILER + item_wire::TRAILER_SIZE == item_wire::SIZE);
static_assert(item_instance::general::EXPIRY_DATE + 4 <= item_instance::SIZE);
static_assert(item_instance::pet::EXPIRY_DATE + 4 <= item_instance::SIZE);
// A filled hole's block lies inside its inlay entry; the entries end where the
// time limit begins.
static_assert(equip_data::HOLE_BLOCKS == equip_data::INLAYS + inlay_entry::ATTR_COUNT);
static_assert(equip_data::HOLE_BLOCK_SIZE == inlay_entry::SIZE);
static_assert(equip_data::INLAYS + equip_data::INLAY_ROOM * inlay_entry::SIZE == equip_data::TIME_LIMIT_KIND);
static_assert(equip_data::EXTRA_ATTRS + equip_data::EXTRA_ATTR_ROOM * attr_entry::SIZE <= equip_data::REFINE_ATTR_COUNT);
static_assert(equip_data::REFINE_ATTRS + equip_data::REFINE_ATTR_ROOM * attr_entry::SIZE == equip_data::PENDING_BIND);
static_assert(equip_data::REFINE_PROGRESS + equip_data::REFINE_PROGRESS_ROOM * 4 <= equip_data::EXPIRY_DATE);
static_assert(equip_data::FASHIONS + equip_data::FASHION_ROOM * fashion_entry::SIZE <= equip_data::REFINE_LEVEL);
static_assert(equip_data::SPECIAL_ATTRS + equip_data::SPECIAL_ATTR_ROOM * special_attr::SIZE <= equip_data::SIZE);
static_assert(card_record::ATTRS + card_record::ATTR_COUNT * attr_entry::SIZE == card_record::POSITIONS);
static_assert(card_record::POSITIONS + card_record::POSITION_COUNT == card_record::LOCKABLE);
static_assert(general_record::NAME + general_record::NAME_SIZE == general_record::DESCRIPTION);
static_assert(general_record::DESCRIPTION + general_record::DESCRIPTION_SIZE == general_record::CLASS);
static_assert(general_record::MAP_IDS + 2 * general_record::MAP_LIST_SIZE <= general_record::GROUP_LIST_MODE);
static_assert(equip_record::DESCRIPTION + equip_record::DESCRIPTION_SIZE == equip_record::DROPPABLE);
static_assert(equip_record::BASE_VALUES + 2 * equip_record::BASE_VALUE_COUNT <= equip_record::EXTRA_ATTRS);
static_assert(card_record::DESCRIPTION + card_record::DESCRIPTION_SIZE == card_record::SUBCLASS);
static_assert(pet_record::NAME + pet_record::NAME_SIZE == pet_record::COLOUR);
static_assert(battle_mount_record::NAME + battle_mount_record::NAME_SIZE == battle_mount_record::COLOUR);
static_assert(text_record::TEXT + text_record::TEXT_SIZE == text_record::SIZE);
static_assert(sizeof(CellRef) == cell_ref::SIZE);
static_assert(skill_record::EFFECT_KINDS + (skill_record::EFFECT_COUNT - 1) * skill_record::EFFECT_STRIDE + 2 <=
              skill_record::SIZE);
