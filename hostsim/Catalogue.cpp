/*
 * Holds the constant table that ties each module factory to its library, module name and registry
 * key, along with the table's length. Readers walk it by index from 0 up to kFactoryCount.
 * Including the header matters here: its extern declarations give these const objects external
 * linkage, which they would otherwise lack in C++.
 */
#include "Catalogue.h"

#include "ModuleKeys.h"

namespace hostsim {

// Row order carries meaning, so a new factory belongs within its library's block. The name cannot
// be worked out from the factory's: most rows just drop "Create", but CreateEquipSuit goes with
// "EquipSuitSystem".
const FactoryInfo kFactories[] = {
    {"Wareloft", "CreateWareloft", "Wareloft", KEY_WARELOFT},
    {"Wareloft", "CreateCoolDownMgr2", "CoolDownMgr2", KEY_COOLDOWN_MGR},
    {"Wareloft", "CreateShortcutMgr", "ShortcutMgr", KEY_SHORTCUT_MGR},
    {"Wareloft", "CreateNewArrivalBarLogic", "NewArrivalBarLogic", KEY_NEW_ARRIVAL_BAR},
    {"Wareloft", "CreateItemDrawLastLogic", "ItemDrawLastLogic", KEY_ITEM_DRAW_LAST},
    {"Forgehall", "CreateEquipAttrMerge", "EquipAttrMerge", KEY_EQUIP_ATTR_MERGE},
    {"Forgehall", "CreateEquipAttrRepair", "EquipAttrRepair", KEY_EQUIP_ATTR_REPAIR},
    {"Forgehall", "CreateEquipBeset", "EquipBeset", KEY_EQUIP_BESET},
    {"Forgehall", "CreateEquipCardCompose", "EquipCardCompose", KEY_EQUIP_CARD_COMPOSE},
    {"Forgehall", "CreateEquipCardDecompose", "EquipCardDecompose", KEY_EQUIP_CARD_DECOMPOSE},
    {"Forgehall", "CreateEquipEmbroider", "EquipEmbroider", KEY_EQUIP_EMBROIDER},
    {"Forgehall", "CreateEquipExchange", "EquipExchange", KEY_EQUIP_EXCHANGE},
    {"Forgehall", "CreateEquipGodBlessCast", "EquipGodBlessCast", KEY_EQUIP_GOD_BLESS_CAST},
    {"Forgehall", "CreateEquipLock", "EquipLock", KEY_EQUIP_LOCK},
    {"Forgehall", "CreateEquipOther", "EquipOther", KEY_EQUIP_OTHER},
    {"Forgehall", "CreateEquipRaise", "EquipRaise", KEY_EQUIP_RAISE},
    {"Forgehall", "CreateEquipRefine", "EquipRefine", KEY_EQUIP_REFINE},
    {"Forgehall", "CreateEquipSplit", "EquipSplit", KEY_EQUIP_SPLIT},
    {"Forgehall", "CreateEquipSuit", "EquipSuitSystem", KEY_EQUIP_SUIT_SYSTEM},
    {"Forgehall", "CreateEquipUpdateSkill", "EquipUpdateSkill", KEY_EQUIP_UPDATE_SKILL},
    {"Forgehall", "CreateEquipXianli", "EquipXianli", KEY_EQUIP_XIANLI},
    {"Forgehall", "CreateFightingCapabilitySystem", "FightingCapabilitySystem", KEY_FIGHTING_CAPABILITY},
    {"Forgehall", "CreateHpMpContainer", "HpMpContainer", KEY_HPMP_CONTAINER},
    {"Forgehall", "CreateReputationSystem", "ReputationSystem", KEY_REPUTATION_SYSTEM},
    {"Forgehall", "CreateStoneSplit", "StoneSplit", KEY_STONE_SPLIT},
};
// Computed here because the header declares the array without a bound, so sizeof cannot be applied
// to it elsewhere. It follows the table when rows are added or removed.
const size_t kFactoryCount = sizeof kFactories / sizeof kFactories[0];

}  // namespace hostsim
