// The item-use gate: every use of an item from a bag cell (a right click, a
// shortcut into the bag, a shortcut key) passes it. It asks the dialogs that
// may hold the item, hands the item to the small panel, refuses expired,
// locked, cooling-down and out-of-place items, arms use on a target, lets
// listeners veto the use, and then picks what the use means: equip, cast,
// open a dialog, or send the use request. The checks it calls are in
// Wareloft_UseChecks.cpp, the bag-cell and level-item uses in
// Wareloft_UseBag.cpp.
#include "Wareloft.h"
#include "WareloftCells.h"
#include "WareloftNumbers.h"

#include <cstdio>

#include "Events.h"
#include "ICoolDownMgr2.h"
#include "IEquipAttrMerge.h"
#include "IEquipGodBlessCast.h"
#include "IEquipItem.h"
#include "IEquipRaise.h"
#include "IEquipSplit.h"
#include "IHpMpContainer.h"
#include "IItem.h"
#include "ItemData.h"
#include "ItemEvents.h"
#include "ItemMessages.h"
#include "ItemObjectOf.h"
#include "ModuleKeys.h"
#include "PackageProtocol.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IBehaviorState.h"
#include "host/IBehaviorStateMgr.h"
#include "host/IBusyDialogs.h"
#include "host/IDataTable.h"
#include "host/IAssetry.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IModuleHost.h"
#include "host/IModuleRegistry.h"
#include "host/IMountry.h"
#include "host/INudgery.h"
#include "host/IPanelGate.h"
#include "host/IPetEquipLogic.h"
#include "host/IRelicry.h"
#include "host/ITownfolk.h"
#include "host/IVistapane.h"

namespace {

constexpr int MESSAGE_EXPIRED_USE = MESSAGE_FREE_TEXT;
constexpr int MESSAGE_NO_ITEMS = 20737;
constexpr int MESSAGE_NO_CELL_USE = 20319;
constexpr int MESSAGE_NO_CELL_USE_GENERAL = 20389;
constexpr int MESSAGE_CANNOT_USE_KIND = 20701;
constexpr int MESSAGE_COOLING_DOWN = 20764;
constexpr int MESSAGE_USE_WITH_VALUE = 51002;
constexpr int MESSAGE_RESERVOIR_HELD = 55381;
constexpr int MESSAGE_PET_CELLS_FULL = 55187;
constexpr int GATE_NOTE_ITEM = 20378;
constexpr int CHANNEL_GENERAL = 6;

// Subclasses and classes of the uses picked by kind.
constexpr int SUBCLASS_USED_ITEM = 186;
// Shares its number with SUBCLASS_FIRST_DAY. A skill item that carries it is kept out of the skill
// branch of UseByKind and falls to the later branches, which go by class and subclass.
constexpr int SUBCLASS_NOT_A_SKILL = 203;
constexpr int SUBCLASS_WANGQINSHUI = 74;
constexpr int SUBCLASS_CHANGE_GENDER = 201;
constexpr int SUBCLASS_CHANGE_HEAD = 258;
constexpr int SUBCLASS_FIRST_DAY = 203;
constexpr int SUBCLASS_ON_NPC_TARGET = 235;
constexpr int SUBCLASS_WITH_VALUE = 15;
constexpr int SUBCLASS_LEVEL_A = 208;
constexpr int SUBCLASS_LEVEL_B = 209;
constexpr char CLASS_PET = 'C';
constexpr int SUBCLASS_PET_CELL = 220;
// A player with 4 pet cells is asked about a fifth; one with 5 is refused.
constexpr int PET_CELLS_MAX = 5;
constexpr int ACTOR_KIND_NPC = 5;

// UseByKind asks this only for ITEM_CATEGORY_GENERAL and sends a match in MODE_ON_TARGET.
bool IsOnTargetSubclass(int subclass) { return subclass == 187 || subclass == 269 || subclass == 274; }

// Null when there is no main player. IsPlayerFree reads null as "no busy state to test", so a
// caller that needs a state must test for it.
IBehaviorState* PlayerState() {
    IActor* player = g_wareloftPeers.MainPlayer();
    return player ? player->GetBehaviorState() : nullptr;
}

// The dialog modules of the dialog sub-registry, in the order they are asked.
const char* const kDialogKeys[] = {  // encoded
    STORED_RAW(HOSTKEY_DIALOG_FORGE),  STORED_RAW(HOSTKEY_DIALOG_TAILOR), STORED_RAW(HOSTKEY_DIALOG_JEWELLER),
    STORED_RAW(HOSTKEY_DIALOG_ALCHEMY), STORED_RAW(HOSTKEY_DIALOG_CARVER), STORED_RAW(HOSTKEY_DIALOG_SCRIBE),
    STORED_RAW(HOSTKEY_DIALOG_APPRAISER)};

}  // namespace

// A module that is not found is not busy.
bool CWareloft::AnyDialogBusy() {
    // The dialogs are asked in a fixed order and the first yes ends the search. Each module is
    // looked up afresh on every call, so no module pointer is kept between uses.
    const WareloftPeers& peers = g_wareloftPeers;
    IModuleHost* host = Host();
    IModuleRegistry* registry = host ? host->GetRegistry() : nullptr;
    IModuleRegistry* dialogs = registry ? registry->FindSubRegistry(STORED(HOSTKEY_DIALOG_REGISTRY)) : nullptr;
    // The lookup gives a plain IModule, and the cast trusts the key to name a module of that
    // interface. IDialogHost18 and IDialogHost17 are separate types, so a key given to the wrong
    // one of these two lambdas would be called through the wrong interface.
    auto open18 = [&](const char* key) {
        IModule* module = dialogs ? dialogs->FindModule(key) : nullptr;
        return module && static_cast<IDialogHost18*>(module)->IsDialogOpen();
    };
    auto open17 = [&](const char* key) {
        IModule* module = dialogs ? dialogs->FindModule(key) : nullptr;
        return module && static_cast<IDialogHost17*>(module)->IsDialogOpen();
    };
    // The workshop modules of the other library, found under their keys.
    auto workshop = [&](auto* typed, const char* key) {
        // The first argument is a null pointer passed only for its type: decltype takes the cast's
        // target from it, and it is not dereferenced.
        IModule* module = FindHostModule(host, key);
        return module && static_cast<decltype(typed)>(module)->IsDialogOpen();
    };
    // The table holds its keys encoded, so each one is decoded just before it is looked up.
    for (const char* key : kDialogKeys)
        if (open18(DecodeString(key))) return true;
    if (ISpiritwell* well = FindHostPeer<ISpiritwell>(host, HOSTKEY_SPIRITWELL); well && well->IsBusy()) return true;
    if (workshop(static_cast<IEquipSplit*>(nullptr), STORED(KEY_EQUIP_SPLIT))) return true;
    if (peers.treasures && peers.treasures->IsBusy()) return true;
    if (workshop(static_cast<IEquipGodBlessCast*>(nullptr), STORED(KEY_EQUIP_GOD_BLESS_CAST))) return true;
    if (workshop(static_cast<IEquipAttrMerge*>(nullptr), STORED(KEY_EQUIP_ATTR_MERGE))) return true;
    if (workshop(static_cast<IEquipRaise*>(nullptr), STORED(KEY_EQUIP_RAISE))) return true;
    if (open18(STORED(HOSTKEY_DIALOG_EXCHANGE)) || open17(STORED(HOSTKEY_DIALOG_POSTAL))) return true;
    if (peers.petEquip && peers.petEquip->IsBusy()) return true;
    if (IDelvehallVip* vip = FindHostPeer<IDelvehallVip>(host, HOSTKEY_DELVEHALL_VIP); vip && vip->IsBusy()) return true;
    if (peers.mounts && peers.mounts->IsBusy()) return true;
    return peers.npcs && peers.npcs->IsBusy();
}

// The first test that fails ends the use, so the order of the tests decides which message the
// player sees. The caller gets no answer. Two steps change state before the last test has passed:
// the end of a pending ground use, and leaving a cast for a teleport.
void CWareloft::UseItemAtCell(const CellRef& cell) {
    const WareloftPeers& peers = g_wareloftPeers;
    const int container = CellContainer(cell);
    const int index = CellIndex(cell);
    // A busy dialog ends the use without a message. It is asked before the small panel, so nothing
    // is put into the panel while a dialog is busy.
    if (AnyDialogBusy()) return;
    if (m_smallPanelOpen) {
        PutIntoSmallPanel(cell);
        return;
    }
    // Expiry is tested by cell, before the player's state is read, so an expired item reports its
    // expiry even when the state would refuse it too.
    if (SelectExpiredItem(container, index, false)) {
        if (peers.nudgery) peers.nudgery->ShowMessageText(0, MESSAGE_EXPIRED_USE, "%s", STORED("物品已过期，无法使用"));
        return;
    }
    if (!IsNotTrading()) return;
    IActor* player = peers.MainPlayer();
    IBehaviorState* state = player ? player->GetBehaviorState() : nullptr;
    // Past this line both player and state are set, and the rest of the method uses them without
    // another test.
    if (!state) return;
    if (state->IsIn(STATE_NO_ITEMS)) {
        if (peers.nudgery)
            peers.nudgery->ShowMessageText(0, MESSAGE_NO_ITEMS, STORED("%s"), STORED("当前状态下不能使用物品"));
        return;
    }
    IGoodsbase* goods = GetGoodsbase();
    // The cell is checked through GetItem before the item object is fetched. Both views of the
    // item are needed below: the checks take the IItem, while ids, attributes and events use its
    // host item.
    IItem* object = goods && GetItem(container, index) ? goods->GetItemAt(container, 0, index) : nullptr;
    IHostItem* item = object ? object->GetHost() : nullptr;
    const Definition definition = item ? Define(item->GetId()) : Definition{};
    // An item without a table record stops here, so UseByKind can rely on having a record to read.
    if (!item || !definition.record.Data()) return;
    const int category = item->GetCategory();

    // Every category is refused in this state. The switch chooses only the channel and number of
    // the message, and a category it doesn't list, such as equipment, is refused silently.
    if (state->IsIn(STATE_NO_CELL_USE)) {
        const char* text = STORED("当前状态下不能使用");
        switch (category) {
        case ITEM_CATEGORY_SKILL_ITEM:
        case ITEM_CATEGORY_SKILL_9:
        case ITEM_CATEGORY_SKILL_10:
        case ITEM_CATEGORY_SKILL_11:
        case ITEM_CATEGORY_SKILL_13:
        case ITEM_CATEGORY_SKILL:
        case ITEM_CATEGORY_TREASURE_SKILL:
            if (peers.nudgery) peers.nudgery->ShowMessageText(CHANNEL_STATE, MESSAGE_NO_CELL_USE, STORED("%s"), text);
            break;
        case ITEM_CATEGORY_GENERAL:
            if (peers.nudgery)
                peers.nudgery->ShowMessageText(CHANNEL_GENERAL, MESSAGE_NO_CELL_USE_GENERAL, STORED("%s"), text);
            break;
        default: break;
        }
        return;
    }
    if (!PassesStateBlock(object)) return;
    if (item->GetAttr(ITEM_ATTR_LOCKED) > 0) return;
    // Only the answer 1 ends the use here; any other answer lets it go on as an ordinary use.
    // Arming comes before the category test, so an item armed for a target isn't asked for its
    // category.
    if (ArmTargetUse(&cell, item) == 1) return;
    if (!CanUseCategory(object)) {
        if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_CANNOT_USE_KIND, 0);
        return;
    }
    if (m_useBlocked) return;
    // A pending ground use is ended first and the cast notice follows the state change. This
    // happens before the teleport and cooldown tests, so a use they refuse has still ended the
    // ground use.
    if (state->IsIn(STATE_GROUND_USE)) {
        state->ChangeState(STATE_READY, 0, 0, 0, 0);
        SendCastNotice();
    }
    // The subclass is read from the record only for the general categories; an item of another
    // category counts as subclass 0.
    const bool general = item_data::IsGeneralCategory(category);
    const int subclass = general ? definition.record.I16(general_record::SUBCLASS) : 0;
    if (subclass == SUBCLASS_TELEPORT) {
        // The cast is left before CanEnter is asked, so that the cast itself can't be what blocks
        // the teleport. It stays ended even when the teleport is then refused.
        if (state->IsIn(STATE_CASTING)) state->Leave(STATE_CASTING);
        if (!state->CanEnter(STATE_TELEPORT, 0, 0, 0, 0)) {
            // In the two hold states the refusal is silent. Otherwise the name of the blocking
            // state is put before the text, and a missing name becomes an empty string because %s
            // must not be given null.
            if (state->IsIn(STATE_TELEPORT_HOLD_A) || state->IsIn(STATE_TELEPORT_HOLD_B)) return;
            IBehaviorStateMgr* states = peers.behaviorStates;
            const char* name = states ? states->GetStateName(state->GetBlockReason(STATE_TELEPORT), 0) : nullptr;
            if (peers.nudgery)
                peers.nudgery->ShowMessageText(0, MESSAGE_STATE_BLOCKS, STORED("%s%s"), name ? name : "",
                                               STORED("，无法使用该物品"));
            return;
        }
    }
    ICoolDownMgr2* cooldowns = GetCoolDownMgr();
    // The query takes the 64-bit guid as two 32-bit halves, the low one first: 0x0000000200000001
    // is passed as 1 and 2.
    const uint64_t owner = player->GetGuid();
    // The query answers true when the item is ready. Without a cooldown manager the use is refused
    // with the same message as a running cooldown.
    if (!cooldowns || cooldowns->QueryItemCoolDown(item->GetId(), static_cast<int>(static_cast<uint32_t>(owner)),
                                                   static_cast<int>(static_cast<uint32_t>(owner >> 32)), nullptr,
                                                   nullptr)) {
        if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_COOLING_DOWN, 0);
        return;
    }
    // Asked with messages on, so CanUseItem itself tells the player why it refuses and nothing is
    // added here.
    if (!CanUseItem(object, true)) return;
    // The use is noted once the gate's own tests have passed but before the listeners are asked,
    // so a use they take over is noted as well.
    if (peers.gate) peers.gate->NoteUse(GATE_NOTE_ITEM);
    // Listeners receive the host item and the address of the caller's cell, which they may use
    // only while the event runs. ITEM_ANSWER_TAKEN means UseByKind must not act on the item as
    // well.
    if (SendEvent4(EVT_ITEM, ITEM_BEFORE_USE, reinterpret_cast<intptr_t>(item), reinterpret_cast<intptr_t>(&cell),
                   item->GetId(), 0) == ITEM_ANSWER_TAKEN)
        return;
    UseByKind(cell, object, item, definition.record);
}

// What a use means, by the item's kind; the first that fits.
void CWareloft::UseByKind(const CellRef& cell, IItem* object, IHostItem* item, bytes::View record) {
    const WareloftPeers& peers = g_wareloftPeers;
    const int container = CellContainer(cell);
    const int index = CellIndex(cell);
    const int category = item->GetCategory();
    const int id = item->GetId();
    const bool general = item_data::IsGeneralCategory(category);
    const int subclass = general ? record.I16(general_record::SUBCLASS) : 0;
    // The class, like the subclass, is read only from records of the general categories; other
    // items get a zero character in its place.
    const char classChar = general ? static_cast<char>(record.I8(general_record::CLASS)) : '\0';
    IVistapane* ui = peers.ui;
    INudgery* nudgery = peers.nudgery;
    // Looked up only by the branches that need a target. It can be null, so they test the actor
    // before reading its kind.
    auto target = [&]() -> IActor* { return peers.actors ? peers.actors->GetActor(peers.actors->GetTargetId()) : nullptr; };

    // This branch goes by subclass alone and stands first, so it wins over the skill branch for a
    // skill item of this subclass.
    if (subclass == SUBCLASS_USED_ITEM) {
        SetUsedItem(container, index);
    } else if (category == ITEM_CATEGORY_SKILL_ITEM && subclass != SUBCLASS_NOT_A_SKILL) {
        UseSkillItem(item, index, container);
    } else if (category == ITEM_CATEGORY_EQUIP) {
        IEquipItem* equipment = ItemObjectOf<IEquipItem>(item);
        // The target position comes from the equipment object, or is -1 without one. The sound
        // number is read through equip_record, a layout that fits only records of this category.
        const int extras[4] = {0, 0, 0, 0};
        PlaceItem(container, index, equipment ? equipment->GetPosition() : -1, extras, 1, CONTAINER_EQUIPPED);
        SendEvent(EVT_SOUND, SOUND_ITEM, record.I32(equip_record::SOUND), SOUND_CUE_EQUIP, 0, 0, 0);
        SendEvent(EVT_HOST_MODULE_NOTICE, NOTICE_HOST_MODULES, HOST_NOTICE_EQUIPPED, 0, 0, 0, 0);
    } else if (classChar == CLASS_SPECIAL && subclass == SUBCLASS_WANGQINSHUI) {
        // The script is told 1 for a free player and 2 for a busy one. The index is remembered
        // only in the first case, so a refused try leaves the earlier one untouched.
        const bool free = IsPlayerFree();
        if (free) m_rememberedUseIndex = index;
        if (ui) ui->FireScriptEvent(SCRIPT_WANGQINSHUI, STORED("%d"), free ? 1 : 2);
    } else if (classChar == CLASS_SPECIAL && subclass == SUBCLASS_CHANGE_GENDER) {
        if (ui) ui->FireScriptEvent(SCRIPT_CHANGE_GENDER, STORED("%d"), 1);
    } else if (classChar == CLASS_SPECIAL && subclass == SUBCLASS_CHANGE_HEAD) {
        if (ui) ui->FireScriptEvent(SCRIPT_CHANGE_HEAD, STORED("%d"), 1);
    } else if (classChar == CLASS_SPECIAL && subclass == SUBCLASS_FIRST_DAY) {
        // The notice carries the bag index and goes out before the script event, so its listeners
        // know the cell by the time the script runs. Without the interface neither is sent.
        if (ui) {
            SendEvent4(EVT_USE_GATE, USE_GATE_NOTICE, index, 0, 0, 0);
            ui->FireScriptEvent(SCRIPT_FIRST_DAY_LUCKY, STORED("%d"), 1);
        }
    } else if (classChar == RESERVOIR_CLASS && subclass == RESERVOIR_SUBCLASS) {
        // No request is sent from this branch. A container already held gives a message; otherwise
        // a box asks, and it is given the container and index so that the answer can find the
        // item.
        if (!peers.hpmp) return;
        if (peers.hpmp->HasContainer()) {
            if (nudgery) nudgery->ShowMessage(MESSAGE_RESERVOIR_HELD, 0);
        } else if (ui) {
            ui->ShowMessageBox(STORED("确定要将该物品放入储元池吗？"), STORED("Message"), 1, BOX_RESERVOIR, BOX_RESERVOIR,
                               container, index, 0, STORED("Check Message"));
        }
    } else if (category == ITEM_CATEGORY_GENERAL && subclass == SUBCLASS_WITH_VALUE) {
        // The cell is kept before the message is shown, and no request goes out from here.
        m_lastRightClicked = cell;
        if (nudgery) nudgery->ShowMessageText(0, MESSAGE_USE_WITH_VALUE, STORED("%s"), GetItemName(id));
    } else if (category == ITEM_CATEGORY_GENERAL && subclass == SUBCLASS_ON_PLAYER) {
        // A target that is missing or not a player ends the use silently. The NPC branch below
        // differs: without a fitting target it still sends a plain request.
        IActor* actor = target();
        if (actor && actor->GetKind() == ACTOR_KIND_PLAYER)
            SendGateUse(item, container, index, pkg_use::MODE_WITH_VALUE, actor->GetId());
    } else if (classChar == CLASS_SPECIAL && subclass == SUBCLASS_ON_NPC_TARGET) {
        IActor* actor = target();
        if (actor && actor->GetKind() == ACTOR_KIND_NPC)
            SendGateUse(item, container, index, pkg_use::MODE_WITH_VALUE, actor->GetId());
        else
            SendGateUse(item, container, index, pkg_use::MODE_PLAIN, 0);
    } else if (classChar == CLASS_SPECIAL && subclass == SUBCLASS_BAG_EXPANSION) {
        UseBagExpansionItem(container, index);
    } else if (category == ITEM_CATEGORY_GENERAL && IsOnTargetSubclass(subclass)) {
        SendGateUse(item, container, index, pkg_use::MODE_ON_TARGET, 0);
    } else if (classChar == CLASS_LEVEL && (subclass == SUBCLASS_LEVEL_A || subclass == SUBCLASS_LEVEL_B)) {
        UseLevelItem(container, record, index);
    } else if (classChar == CLASS_PET && subclass == SUBCLASS_PET_CELL) {
        IItemContainer* pets = GetContainer(CONTAINER_PETS);
        const int cells = pets ? pets->GetCapacity() : 0;
        if (cells >= PET_CELLS_MAX) {
            if (nudgery) nudgery->ShowMessage(MESSAGE_PET_CELLS_FULL, 0);
            return;
        }
        // The cell is locked before the question is put, so it is already marked while the answer
        // is open.
        if (IItemContainer* bag = GetContainer(CONTAINER_BAG)) bag->SetLock(index, 1);
        // A name longer than 31 bytes is cut by snprintf, which still ends the string.
        char name[32];
        std::snprintf(name, sizeof name, STORED("%s"), GetItemName(id));
        char question[256];
        std::snprintf(question, sizeof question, STORED("宠物栏将扩充到%d格，确定使用%s吗？"), cells + 1, name);
        if (ui)
            ui->ShowMessageBox(question, STORED("Message"), 1, BOX_PET_CELL, BOX_PET_CELL, container, index, 0,
                               STORED("Check Message"));
    } else if (int message = 0; FindUseMessage(id, &message)) {
        // The item asks first: its stack is shown locked until the answer.
        IItemContainer* bag = GetContainer(CONTAINER_BAG);
        // The lock of an earlier unanswered question is released first; -1 means there is none.
        // The order matters when the same cell is used twice: released and then locked, it ends up
        // locked, while the other way round it would be left open.
        if (bag && m_pendingConfirmIndex != -1) bag->SetLock(m_pendingConfirmIndex, 0);
        if (bag) bag->SetLock(index, item->GetAttr(ITEM_ATTR_COUNT));
        // Index and message number are kept together, so one question is pending at a time and a
        // new one replaces the old.
        m_pendingConfirmIndex = index;
        m_pendingConfirmId = message;
        if (nudgery) nudgery->ShowMessage(message, 0);
    } else {
        SendGateUse(item, container, index, pkg_use::MODE_PLAIN, 0);
    }
    (void)object;
}

// The use request without any of the gate's tests; the request's own gate
// still applies.
void CWareloft::SendUseItem(int container, int index, int page, int mode) {
    SendUseItemRequest(container, index, page, mode);
}

// Answers whether the request went out, and arms the action report only then, so a request that
// was held back leaves no report waiting. The value travels only in MODE_WITH_VALUE; in the other
// modes it is dropped.
bool CWareloft::SendGateUse(IHostItem* item, int container, int index, int mode, int value) {
    const bool sent = mode == pkg_use::MODE_WITH_VALUE ? SendUseItemWithValueRequest(container, index, 0, value)
                                                        : SendUseItemRequest(container, index, 0, mode);
    if (sent) ArmItemActionReport(item);
    return sent;
}

bool CWareloft::SendCastNotice() {
    IActor* player = g_wareloftPeers.MainPlayer();
    if (!player) return false;
    OutgoingRequest request(common_cast_notice::SIZE, COMMON_KIND_CAST_NOTICE);
    request.Fields().U8(common_cast_notice::PLAYER, static_cast<uint8_t>(player->GetId()));
    return SendDirect(MSG_COMMON, request);
}

// Free unless something says otherwise: a missing lock module, actor manager or behaviour state
// doesn't make the player busy. The action lock is asked first, then the four busy states, and
// CanAct has the last word.
bool CWareloft::IsPlayerFree() {
    const WareloftPeers& peers = g_wareloftPeers;
    IModule* lock = FindHostSubModule(Host(), STORED(HOSTKEY_GAME_REGISTRY), STORED(HOSTKEY_ACTION_LOCK));
    if (lock && static_cast<IActionLock*>(lock)->IsHolding() != 0) return false;
    if (!peers.actors) return true;
    if (IBehaviorState* state = PlayerState())
        for (int busy : {STATE_NO_ITEMS, STATE_BUSY_A, STATE_BUSY_B, STATE_RESTRICTED})
            if (state->IsIn(busy)) return false;
    return peers.actors->CanAct();
}

bytes::View CWareloft::NumberedRow(int table, int key) {
    IAssetry* assetry = g_wareloftPeers.assetry;
    IDataTable* rows = assetry ? assetry->GetTable(table) : nullptr;
    if (!rows) return bytes::View();
    // A row size below zero is taken as 0, because a negative int turned into size_t would give
    // the view a huge length. Callers test Data() before they trust the row.
    const int size = rows->GetRowSize();
    return bytes::View(item_data::FindRow(rows, key), size > 0 ? static_cast<size_t>(size) : 0);
}
