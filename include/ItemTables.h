// The record tables and data files the item-logic module opens, by the names
// the host serves them under (ILedgerin::OpenTable) or by number
// (IAssetry::GetTable). The module holds the names as stored texts; the demo
// world (data/) and the tests use the same constants.
#pragma once

// Named tables.
inline constexpr char TABLE_GENERAL_ITEMS[] = "item_general";      // GeneralItemRecord
inline constexpr char TABLE_EQUIPMENT[] = "item_equipment";        // EquipRecord
inline constexpr char TABLE_CARDS[] = "item_card";                 // CardRecord
inline constexpr char TABLE_PETS[] = "item_pet";                   // PetRecord
inline constexpr char TABLE_SKILLS[] = "item_skill";               // SkillRecord
inline constexpr char TABLE_AUXILIARY[] = "item_aux";              // rows keyed by item id

// The data file of item effects drawn in cells: rows {int32 item id; int32 effect id}.
inline constexpr char FILE_ITEM_EFFECTS[] = "ResBin\\Mfx\\core_item_effect.bin";

// Numbered tables.
inline constexpr int TABLE_GENERAL_BY_NUMBER = 7;  // the general items again (linked skills)
inline constexpr int TABLE_CATEGORY_19 = 80;       // records of category 19
inline constexpr int TABLE_STATE_BLOCKS = 84;      // behaviour states that refuse item subclasses
inline constexpr int TABLE_ITEM_ACTIONS = 85;
inline constexpr int TABLE_TEXTS = 106;            // {uint8 key; text}
inline constexpr int TABLE_RESERVOIR = 108;        // the HP/MP reservoir's rows (108)
inline constexpr int TABLE_BATTLE_MOUNTS = 129;    // BattleMountRecord
inline constexpr int TABLE_TARGET_USE_RULES = 105; // which items may be applied to which, in row order

#include <cstddef>
#include <cstdint>

// A row of the state-block table: the item subclass is refused, with the
// message, while the player is in the state.
namespace state_block_row {
inline constexpr size_t STATE = 0;     // uint8
inline constexpr size_t SUBCLASS = 1;  // int16
inline constexpr size_t MESSAGE = 3;   // int32
inline constexpr size_t SIZE = 7;
}

// A row of the item-action table: the item id, then two entries.
namespace item_action_row {
inline constexpr size_t ENTRIES = 4;
inline constexpr size_t ENTRY_SIZE = 9;
inline constexpr size_t ENTRY_COUNT = 2;
inline constexpr size_t KIND = 0;  // uint8, in an entry
inline constexpr size_t A = 1;     // int32
inline constexpr size_t B = 5;     // int32
inline constexpr uint8_t KIND_MESSAGE = 1;  // the use shows message A instead of sending
inline constexpr uint8_t KIND_REPORT = 2;   // the use's result is reported (message A, value B)
inline constexpr uint8_t KIND_EFFECT = 3;   // the use's result plays effect A
}

// A rule of use on a target: which source items it takes (the first of
// class, subclass and id that is set decides), which targets (id, else
// subclass, else the instance's layout byte), the confirmation, the cursor,
// six conditions on the target and the texts its result reports.
namespace target_use_rule {
inline constexpr size_t SOURCE_CLASS = 0;      // uint8; 0 not used
inline constexpr size_t SOURCE_SUBCLASS = 1;   // int16
inline constexpr size_t SOURCE_ID = 3;         // int32
inline constexpr size_t TARGET_LAYOUT = 7;     // uint8: the target instance's byte +9
inline constexpr size_t TARGET_SUBCLASS = 8;   // int16
inline constexpr size_t TARGET_ID = 10;        // int32
inline constexpr size_t CONFIRM_MESSAGE = 14;  // int32; 0 no confirmation
inline constexpr size_t CURSOR = 18;           // text
inline constexpr size_t CURSOR_SIZE = 24;
inline constexpr size_t CONDITIONS = 42;
inline constexpr size_t CONDITION_COUNT = 6;
inline constexpr size_t CONDITION_SIZE = 133;
inline constexpr size_t RESULT_TEXTS = 840;    // the pending-action block of the result report
inline constexpr size_t RESULT_TEXTS_SIZE = 387;
inline constexpr size_t SIZE = RESULT_TEXTS + RESULT_TEXTS_SIZE;
}
namespace target_use_condition {
inline constexpr size_t KIND = 0;   // uint8
inline constexpr size_t VALUE = 1;  // int32
inline constexpr size_t TEXT = 5;   // the message shown when the condition fails
inline constexpr size_t TEXT_SIZE = 128;
}
static_assert(target_use_rule::CONDITIONS + target_use_rule::CONDITION_COUNT * target_use_rule::CONDITION_SIZE ==
              target_use_rule::RESULT_TEXTS);
static_assert(target_use_condition::TEXT + target_use_condition::TEXT_SIZE == target_use_rule::CONDITION_SIZE);
