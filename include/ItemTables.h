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
inline constexpr int TABLE_ITEM_ACTIONS = 85;
inline constexpr int TABLE_TEXTS = 106;            // {uint8 key; text}
inline constexpr int TABLE_RESERVOIR = 108;        // the HP/MP reservoir's rows (108)
inline constexpr int TABLE_BATTLE_MOUNTS = 129;    // BattleMountRecord
