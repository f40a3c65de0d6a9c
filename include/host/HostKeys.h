// The keys under which the host registers its own services. Where the host's
// key is fixed, it is written as the host has it; the others are this
// project's choice and only need to agree between the stand-in, which
// registers them, and the modules, which hold them as stored texts.
#pragma once

// Chosen keys.
inline constexpr char HOSTKEY_VISTAPANE[] = "Vistapane";          // IVistapane, the UI module
inline constexpr char HOSTKEY_GOODSBASE[] = "Goodsbase";          // IGoodsbase, the item system
inline constexpr char HOSTKEY_NET_SENDER[] = "Castwork.NetSender"; // INetSender
inline constexpr char HOSTKEY_TIDINGS[] = "Tidings";              // ITidings
inline constexpr char HOSTKEY_RENDERER[] = "Renderer";            // IRenderer
inline constexpr char HOSTKEY_LUA_HELPER[] = "Vistapane.LuaTable"; // ILuaTableHelper
inline constexpr char HOSTKEY_NUDGERY[] = "Nudgery";              // INudgery
inline constexpr char HOSTKEY_ASSETRY[] = "Assetry";              // IAssetry
inline constexpr char HOSTKEY_CHARACTER_PANEL[] = "Vistapane.CharacterPanel";  // ICharacterPanel
inline constexpr char HOSTKEY_PANEL_GATE[] = "Vistapane.PanelGate";            // IPanelGate
inline constexpr char HOSTKEY_INPUT_STATE[] = "Vistapane.InputState";          // IInputState, back 4
inline constexpr char HOSTKEY_STORAGE_PANEL[] = "Vistapane.StoragePanel";      // IStoragePanel
inline constexpr char HOSTKEY_TOOLTIP_SOURCE[] = "Vistapane.TooltipSource";    // ITooltipSource
inline constexpr char HOSTKEY_TOOLTIP_COUNTDOWN[] = "Vistapane.Countdown";    // ITooltipCountdown
inline constexpr char HOSTKEY_ITEM_COUNTERS[] = "Vistapane.Counters";         // IItemCounters
inline constexpr char HOSTKEY_RESOURCE_CATALOG[] = "Fetchwright.Catalog";      // IResourceCatalog
inline constexpr char HOSTKEY_GROUND_MAP[] = "Castwork.GroundMap";             // IGroundMap
inline constexpr char HOSTKEY_GROUND_CLICK[] = "Castwork.GroundClick";         // IGroundClick, back 4
inline constexpr char HOSTKEY_VALUE_STORE[] = "Castwork.ValueStore";           // IValueStore
inline constexpr char HOSTKEY_PET_DATA[] = "Menagerie2.PetData";                // IPetData
inline constexpr char HOSTKEY_BASE_SCORE_1[] = "Castwork.ScoreSource1";        // IBaseScoreSource1
inline constexpr char HOSTKEY_BASE_SCORE_2[] = "Castwork.ScoreSource2";        // IBaseScoreSource2
inline constexpr char HOSTKEY_BASE_SCORE_3[] = "Castwork.ScoreSource3";        // IBaseScoreSource3

// Classes of host objects made by IModuleRegistry::CreateObject (chosen names).
inline constexpr char HOSTCLASS_ITEM_ICON[] = "Glyphbank2.ItemIcon";  // an item icon: IImage, back 4

// Keys the host fixes.
inline constexpr char HOSTKEY_GLINTRY[] = "Glintry";    // IGlintry, back 4
inline constexpr char HOSTKEY_VAULTKEY[] = "Vaultkey";  // IVaultkey
inline constexpr char HOSTKEY_LEDGERIN[] = "Ledgerin";  // ILedgerin
inline constexpr char HOSTKEY_WIRECORE[] = "Wirecore";  // IWirecore
inline constexpr char HOSTKEY_FETCHWRIGHT[] = "Fetchwright";                    // IFetchwright
inline constexpr char HOSTKEY_CRAFTCORE[] = "Craftcore";                        // ICraftcore, back 4
inline constexpr char HOSTKEY_MOUNTRY[] = "Mountry";                            // IMountry
inline constexpr char HOSTKEY_LAURELRY[] = "Laurelry";                          // ILaurelry
inline constexpr char HOSTKEY_PET_EQUIP_LOGIC[] = "Menagerie2.PetEquipLogic";   // IPetEquipLogic
inline constexpr char HOSTKEY_TERRITORY_ANIMAL[] = "Fiefhold.TerritoryAnimal";  // ITerritoryAnimal
inline constexpr char HOSTKEY_PET_REBIRTH[] = "Menagerie2.PetRebirth";          // IPetRebirth
inline constexpr char HOSTKEY_WARMOUNTRY[] = "Warmountry";                      // IWarmountry
inline constexpr char HOSTKEY_BARTERHALL[] = "Barterhall";                      // IBarterhall
inline constexpr char HOSTKEY_SWAPLINE[] = "Swapline";                          // ISwapline
inline constexpr char HOSTKEY_PK_LOGIC[] = "Castwork.PKLogic";                  // IPkLogic
inline constexpr char HOSTKEY_MENTOR_UI[] = "Kinweb.MentorUILogic";             // IMentorUi
inline constexpr char HOSTKEY_RELICRY[] = "Relicry";                            // IRelicry
inline constexpr char HOSTKEY_TOWNFOLK[] = "Townfolk";                          // ITownfolk
inline constexpr char HOSTKEY_DELVEHALL[] = "Delvehall.Delvehall";              // IDelvehall

// Game state. The actor manager lives inside a sub-registry.
inline constexpr char HOSTKEY_GAME_REGISTRY[] = "Castwork";         // sub-registry (FindSubRegistry)
inline constexpr char HOSTKEY_ACTOR_MGR[] = "ActorMgr";             // IActorMgr inside it, back 4
inline constexpr char HOSTKEY_CAST_CONTROL[] = "CastControl";       // ICastControl inside it, back 4
inline constexpr char HOSTKEY_BEHAVIOR_STATE_MGR[] = "Castwork.BehaviorStateMgr";  // IBehaviorStateMgr, back 4 (the host's key)
inline constexpr char HOSTKEY_SERVER_CLOCK[] = "Chronoscope";       // IServerClock, back 4
inline constexpr char HOSTKEY_SKILL_DATA[] = "Castwork.SkillData";  // ISkillData
inline constexpr char HOSTKEY_SKILL_STATE[] = "Castwork.SkillState";  // ISkillState

// Role data, looks and panels the item module's server messages reach.
inline constexpr char HOSTKEY_ROLE_RECORDS[] = "Castwork.RoleData";       // IRoleRecords
inline constexpr char HOSTKEY_ROLE_PEER[] = "Castwork.RoleBlock";         // IRolePeer
inline constexpr char HOSTKEY_MENAGERIE[] = "Menagerie2.PetHouse";        // IMenagerie
inline constexpr char HOSTKEY_PET_WINDOW[] = "Vistapane.PetWindow";       // a host module told of pet replies (EVT_HOST_MODULE_NOTICE)
inline constexpr char HOSTKEY_EQUIP_PANEL[] = "Vistapane.EquipPanel";     // IEquipPanel
inline constexpr char HOSTKEY_PANEL_PEER[] = "Vistapane.BindPanel";       // IPanelPeer
inline constexpr char HOSTKEY_LEXICON[] = "Vistapane.Lexicon";            // ILexicon
inline constexpr char HOSTKEY_EFFECT_ANCHOR[] = "Glintry.Anchor";         // IEffectAnchor
inline constexpr char HOSTKEY_HELD_ITEM[] = "Castwork.HeldItem";          // IHeldItem
inline constexpr char HOSTKEY_SCENE_OFFSET[] = "Castwork.SceneOffset";    // a scene_offset record (SceneOffset.h)
inline constexpr char HOSTKEY_TRICKLEGET[] = "Trickleget";                // ITrickleget (the host's key)

// The host's state while a character is in the game world
// (IModuleRegistry::GetStateName); role data counts only then.
inline constexpr char HOST_STATE_IN_GAME[] = "InGame";
// The host's state on the login screen: the game's cursors are not kept there.
inline constexpr char HOST_STATE_LOGIN[] = "Login";

// Clocks and family data of the workshop.
inline constexpr char HOSTKEY_TICK_CLOCK[] = "Chronoscope.Tick";         // ITickClock, back 4
inline constexpr char HOSTKEY_SKILL_RECORDS[] = "Castwork.SkillRecords"; // ISkillRecords, back 4
inline constexpr char HOSTKEY_FAMILY_SKILL[] = "Clanhall.FamilySkill";   // IFamilySkill
inline constexpr char HOSTKEY_FAMILY_RESOURCE[] = "Clanhall.Resource";   // IFamilyResource

// The modules the item-use gate asks whether a dialog is open: nine inside
// one sub-registry (the first seven and the eighth answer at position 18,
// the ninth at 17), and two under keys the host fixes.
inline constexpr char HOSTKEY_DIALOG_REGISTRY[] = "Pavilion";        // sub-registry (FindSubRegistry)
inline constexpr char HOSTKEY_DIALOG_FORGE[] = "Pavilion.Forge";     // IDialogHost18
inline constexpr char HOSTKEY_DIALOG_TAILOR[] = "Pavilion.Tailor";   // IDialogHost18
inline constexpr char HOSTKEY_DIALOG_JEWELLER[] = "Pavilion.Jeweller";  // IDialogHost18
inline constexpr char HOSTKEY_DIALOG_ALCHEMY[] = "Pavilion.Alchemy";    // IDialogHost18
inline constexpr char HOSTKEY_DIALOG_CARVER[] = "Pavilion.Carver";      // IDialogHost18
inline constexpr char HOSTKEY_DIALOG_SCRIBE[] = "Pavilion.Scribe";      // IDialogHost18
inline constexpr char HOSTKEY_DIALOG_APPRAISER[] = "Pavilion.Appraiser";  // IDialogHost18
inline constexpr char HOSTKEY_DIALOG_EXCHANGE[] = "Pavilion.Exchange";    // IDialogHost18
inline constexpr char HOSTKEY_DIALOG_POSTAL[] = "Pavilion.Postal";        // IDialogHost17
inline constexpr char HOSTKEY_SPIRITWELL[] = "Spiritwell";            // ISpiritwell (the host's key)
inline constexpr char HOSTKEY_DELVEHALL_VIP[] = "Delvehall.CoreVIP";  // IDelvehallVip (the host's key)

// The module that holds the player in an action of its own (IActionLock),
// inside the game sub-registry; the owned gathering points (IGatherPoints).
inline constexpr char HOSTKEY_ACTION_LOCK[] = "ActionLock";
inline constexpr char HOSTKEY_GATHER_POINTS[] = "Fiefhold.GatherPoints";

// The screen origin of the UI (the outfit preview's avatar and the floating
// icon of a pending ground use are placed from it) and the entity manager
// whose view the avatar stands on.
inline constexpr char HOSTKEY_SCREEN_ORIGIN[] = "Vistapane.ScreenOrigin";  // IScreenOrigin, back 4
inline constexpr char HOSTKEY_ENTITY_MGR[] = "Castwork.EntityMgr";         // IEntityMgr, back 4

// The equipment tools: the use of a skill on a cell, the attributes of item
// ids (extra tooltip lines) and the highlight of a dialog cell.
inline constexpr char HOSTKEY_SKILL_USE[] = "Castwork.SkillUse";           // ISkillUse
inline constexpr char HOSTKEY_ITEM_ATTRS[] = "Vistapane.ItemAttrs";        // IItemAttrPeer
inline constexpr char HOSTKEY_CELL_HIGHLIGHT[] = "Vistapane.CellHighlight"; // ICellHighlight
// Which of the host's dialogs are shown (the equipment exchange's gate).
inline constexpr char HOSTKEY_SHOWN_DIALOGS[] = "Vistapane.ShownDialogs";  // IShownDialogs
// The skill data under the key the host fixes for the equipment-skill upgrade.
inline constexpr char HOSTKEY_CRAFTMIND[] = "Craftmind";                   // ISkillData
