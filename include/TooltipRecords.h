// The rows of the host's tables and data files that the tooltips and item
// descriptions read, by byte offset, and the tables they come from. Records
// the host answers without a size (IAssetry::FindRecord, the character
// records) are read no further than the SIZE given here; rows of a table
// (IDataTable) no further than the table's row size.
#pragma once

#include <cstddef>

// Numbered tables (IAssetry).
inline constexpr int TABLE_SKILL_RECORDS = 3;   // SkillRecord by skill id
inline constexpr int TABLE_PET_KINDS = 8;       // pet_kind_row by item id
inline constexpr int TABLE_ITEM_NAMES = 9;      // EquipRecord rows: names and suits of equipment
inline constexpr int TABLE_SUITS = 24;          // suit_record
inline constexpr int TABLE_STRENGTHEN = 25;     // strengthen_row by level
inline constexpr int TABLE_NAME_PREFIXES = 39;  // prefix_row by equipment skill id
inline constexpr int TABLE_SPIRIT_KINDS = 48;   // spirit_kind_row by kind; also pet_talent_row by item id
inline constexpr int TABLE_SKILL_POSITIONS = 63;  // skill_positions_row by skill id
inline constexpr int TABLE_SPIRIT_EXPERIENCE = 73;  // spirit_experience_row by grade + SPIRIT_EXPERIENCE_BASE
inline constexpr int TABLE_REFINE_LIMITS = 77;  // refine_limit_row
inline constexpr int TABLE_SPIRIT_GRADES = 102; // spirit_grade_row by grade
inline constexpr int SPIRIT_EXPERIENCE_BASE = 3131;

// Tables and data files opened by name (ILedgerin).
inline constexpr char TABLE_ENERGY_ATTRS[] = "item_energy_attr";      // energy_attr_row by attribute
inline constexpr char TABLE_ENERGY_SOURCES[] = "item_energy_source";  // energy_source_row by item id
inline constexpr char TABLE_PET_GROWTH[] = "pet_growth";              // pet_growth_row
inline constexpr char TABLE_SKILL_NAMES[] = "skill_names";            // skill_name_row by skill id
inline constexpr char FILE_HEAD_DECORATION[] = "ResBin\\Mfx\\core_head_decorate_upgrade.bin";  // head_decoration_row

namespace prefix_row {  // table 39
inline constexpr size_t TEXT = 4;
inline constexpr size_t TEXT_SIZE = 32;
inline constexpr size_t SIZE = 36;
}

namespace strengthen_row {  // table 25, one row per level
inline constexpr size_t LEVEL = 0;  // int32
inline constexpr size_t BONUS = 4;  // int16
inline constexpr size_t SIZE = 6;
}

namespace suit_record {  // table 24
inline constexpr size_t SUIT_ID = 0;       // int32
inline constexpr size_t NAME = 4;          // text
inline constexpr size_t NAME_SIZE = 32;
inline constexpr size_t BONUSES = 36;      // int32 x TIERS: attribute entries
inline constexpr size_t SKILLS = 60;       // int32 x TIERS
inline constexpr size_t SECOND_SKILLS = 84;  // int32 x TIERS
inline constexpr size_t TIERS = 6;
inline constexpr size_t SIZE = 108;
}

namespace refine_limit_row {  // table 77
inline constexpr size_t ENTRIES = 46;      // ENTRY_COUNT entries of ENTRY_SIZE bytes
inline constexpr size_t ENTRY_COUNT = 40;
inline constexpr size_t ENTRY_SIZE = 8;
inline constexpr size_t ENTRY_ATTR = 0;    // int8
inline constexpr size_t ENTRY_VALUE = 2;   // uint16
}

namespace head_decoration_row {  // the head-decoration file, found by a 2-byte key
inline constexpr size_t KEY = 0;  // int16: the character value
inline constexpr size_t CAP = 2;  // int16
}

namespace character_record {  // ITidings::SelectCharacter
inline constexpr size_t VALUE = 0;    // int16: the head-decoration value
inline constexpr size_t CURRENT = 2;  // int16
inline constexpr size_t SIZE = 4;
}

namespace viewed_player {  // ITidings::GetViewedPlayer
inline constexpr size_t WORN = 6346;       // WORN_COUNT entries of WORN_SIZE bytes, the item id first
inline constexpr size_t WORN_COUNT = 19;
inline constexpr size_t WORN_SIZE = 288;
inline constexpr size_t SIZE = WORN + WORN_COUNT * WORN_SIZE;
}

namespace pet_kind_row {  // table 8
inline constexpr size_t COLOUR = 17;        // int8, 1 to 8
inline constexpr size_t INNATE_LOW = 591;   // int32: innate skill below rank 40
inline constexpr size_t INNATE_MID = 595;   // int32: below rank 70
inline constexpr size_t INNATE_HIGH = 599;  // int32
inline constexpr size_t GROWTH_KEY = 603;   // int32: the row of the pet growth table
}

namespace pet_talent_row {  // table 48 by a pet's item id
inline constexpr size_t TALENT_VALUE = 599;  // int16
}

namespace pet_growth_row {  // the pet growth table: a header byte, then LEVELS entries
inline constexpr size_t KEY = 0;         // int32
inline constexpr size_t ENTRIES = 1;
inline constexpr size_t ENTRY_SIZE = 52;
inline constexpr size_t LEVELS = 150;    // levels 1 to 150
inline constexpr size_t ENTRY_VALUE = 4; // int32
}

namespace skill_name_row {
inline constexpr size_t ID = 0;
inline constexpr size_t NAME = 4;
inline constexpr size_t NAME_SIZE = 128;
inline constexpr size_t LONGEST_SHOWN = 99;  // names of 100 characters or more are not shown
}

namespace skill_positions_row {  // table 63
inline constexpr size_t POSITIONS = 4;  // uint8 x COUNT
inline constexpr size_t COUNT = 19;
}

namespace spirit_kind_row {  // table 48 by a spirit's kind
inline constexpr size_t NAME = 4;
inline constexpr size_t NAME_SIZE = 32;
}

namespace spirit_grade_row {  // table 102
inline constexpr size_t GRADE = 8;       // uint8
inline constexpr size_t ATTR_A = 14;     // uint8: the first attribute, 0 none
inline constexpr size_t ATTR_A_BASE = 16;  // uint16
inline constexpr size_t ATTR_A_STEP = 18;  // uint16
inline constexpr size_t ATTR_B = 20;
inline constexpr size_t ATTR_B_BASE = 22;
inline constexpr size_t ATTR_B_STEP = 24;
}

namespace spirit_experience_row {  // table 73: experience per level from 8
inline constexpr size_t LEVELS = 8;  // int32 each
}

namespace energy_attr_row {  // the energy attribute table
inline constexpr size_t ATTR = 0;      // uint8
inline constexpr size_t PREFIX = 2;    // text: a name prefix
inline constexpr size_t PREFIX_SIZE = 32;
inline constexpr size_t MAXIMUM = 51;  // int16
inline constexpr size_t BASE = 53;     // int16
}

namespace energy_source_row {  // the energy-source table
inline constexpr size_t ITEM_ID = 0;
inline constexpr size_t ENTRIES = 4;   // four attribute entries
inline constexpr size_t ENTRY_COUNT = 4;
}

