// The keys under which the host registers the plug-ins' modules, and the names
// it gives them. A module looking up a peer uses the same constant (through
// STORED, so the key is held encoded in the binary).
#pragma once

// Library Wareloft.
inline constexpr char KEY_WARELOFT[] = "Wareloft";
inline constexpr char KEY_COOLDOWN_MGR[] = "Wareloft.CoolDownMgr2";
inline constexpr char KEY_SHORTCUT_MGR[] = "Wareloft.ShortcutMgr";
inline constexpr char KEY_NEW_ARRIVAL_BAR[] = "Wareloft.NewArrivalBarLogic";
inline constexpr char KEY_ITEM_DRAW_LAST[] = "Wareloft.ItemDrawLastLogic";

// Library Forgehall.
inline constexpr char KEY_EQUIP_ATTR_MERGE[] = "Forgehall.EquipAttrMerge";
inline constexpr char KEY_EQUIP_ATTR_REPAIR[] = "Forgehall.EquipAttrRepair";
inline constexpr char KEY_EQUIP_BESET[] = "Forgehall.EquipBeset";
inline constexpr char KEY_EQUIP_CARD_COMPOSE[] = "Forgehall.EquipCardCompose";
inline constexpr char KEY_EQUIP_CARD_DECOMPOSE[] = "Forgehall.EquipCardDecompose";
inline constexpr char KEY_EQUIP_EMBROIDER[] = "Forgehall.EquipEmbroider";
inline constexpr char KEY_EQUIP_EXCHANGE[] = "Forgehall.EquipExchange";
inline constexpr char KEY_EQUIP_GOD_BLESS_CAST[] = "Forgehall.EquipGodBlessCast";
inline constexpr char KEY_EQUIP_LOCK[] = "Forgehall.EquipLock";
inline constexpr char KEY_EQUIP_OTHER[] = "Forgehall.EquipOther";
inline constexpr char KEY_EQUIP_RAISE[] = "Forgehall.EquipRaise";
inline constexpr char KEY_EQUIP_REFINE[] = "Forgehall.EquipRefine";
inline constexpr char KEY_EQUIP_SPLIT[] = "Forgehall.EquipSplit";
inline constexpr char KEY_EQUIP_SUIT_SYSTEM[] = "Forgehall.EquipSuitSystem";
inline constexpr char KEY_EQUIP_UPDATE_SKILL[] = "Forgehall.EquipUpdateSkill";
inline constexpr char KEY_EQUIP_XIANLI[] = "Forgehall.EquipXianli";
inline constexpr char KEY_FIGHTING_CAPABILITY[] = "Forgehall.FightingCapabilitySystem";
inline constexpr char KEY_HPMP_CONTAINER[] = "Forgehall.HpMpContainer";
inline constexpr char KEY_REPUTATION_SYSTEM[] = "Forgehall.ReputationSystem";
inline constexpr char KEY_STONE_SPLIT[] = "Forgehall.StoneSplit";
