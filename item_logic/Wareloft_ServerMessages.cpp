// The server messages of the item module besides the package reply: the role
// data at login, the reset, money, item attributes, the common frame's kinds,
// the name check and the small panel's reply; and the name-check and rename
// requests.
#include "Wareloft.h"
#include "WareloftNumbers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Events.h"
#include "IEquipSuitSystem.h"
#include "IHpMpContainer.h"
#include "ItemData.h"
#include "ItemEvents.h"
#include "ItemMessages.h"
#include "PackageProtocol.h"
#include "RoleRecord.h"
#include "host/HostKeys.h"
#include "host/HostLimits.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IActorModel.h"
#include "host/IAssetry.h"
#include "host/IDataTable.h"
#include "host/IEffect.h"
#include "host/IEffectAnchor.h"
#include "host/IGlintry.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/IRoleRecords.h"
#include "host/IRolePeer.h"
#include "host/IStoragePanel.h"
#include "host/ITidings.h"
#include "host/IUiControl.h"
#include "host/IVistapane.h"

static_assert(role_record::SIZE <= RECEIVE_BUFFER_SIZE);
static_assert(sizeof(RoleBlock) == role_record::ROLE_BLOCK_SIZE);

namespace {

constexpr int UPDATE_VALUE_EVENT = 47;
constexpr int PET_ACTIVE_EVENT = 76;
constexpr int ROLE_LOGIN_EVENT = 606;
constexpr int ACTOR_ATTR_LOGIN_MARK = 118;
constexpr int LOGIN_MARK_VALUE = -100000;
constexpr int MESSAGE_PURCHASE_REFUSED = 24692;
constexpr int MESSAGE_ACTOR_VALUE_SET = 55402;
constexpr int MESSAGE_SMALL_UI_DONE = 55157;
constexpr int SMALL_UI_OPERATION_DONE = 9;
constexpr int BOX_STYLE_QUESTION = 1;
constexpr int ANCHOR_OVER_HEAD = 3;
constexpr int ACTOR_EFFECT_LAYER = 100;
constexpr int MONEY_MESSAGE_CHANNEL = 4;
constexpr int MONEY_TEXT_SIZE = 30;

// The event's param2 holds the address of the received message. The view spans the whole receive
// buffer whatever the message's length, so its bounds do not tell how many bytes arrived.
bytes::View Body(const Event* e) { return bytes::View(reinterpret_cast<const void*>(e->param2), RECEIVE_BUFFER_SIZE); }

// The int32 element `index` of a table row, when the row has it.
bool RowElement(const bytes::View& row, long long index, int* out) {
    // A negative index is refused before the cast, where -1 would become a huge size_t. A row of
    // 40 bytes has elements 0 to 9, so index 10 fails. On false *out keeps its value.
    if (index < 0 || !row.Has(static_cast<size_t>(index) * 4, 4)) return false;
    *out = row.I32(static_cast<size_t>(index) * 4);
    return true;
}

}  // namespace

void CWareloft::FireUpdateValue(int which) {
    if (g_wareloftPeers.ui) g_wareloftPeers.ui->FireScriptEvent(UPDATE_VALUE_EVENT, STORED("%d"), which);
}

void CWareloft::SetControlProperty(const char* path, int kind, double number, const char* text) {
    IVistapane* ui = g_wareloftPeers.ui;
    IUiControl* control = ui ? ui->FindControl(path) : nullptr;
    if (!control) return;
    UIValue value;
    value.kind = kind;
    value.number = number;
    value.text = text ? text : "";
    control->SetProperty(&value);
}

// ---------------------------------------------------------------------------
// Role data.

int CWareloft::OnRoleData(const Event* e) {
    IModuleRegistry* registry = GetRegistry();
    const char* state = registry ? registry->GetStateName() : nullptr;
    // Role data is taken up only in the in-game state. In another state, or when the host has no
    // record for param1, nothing is changed here and ITEM_ROLE_READY is not sent.
    if (!state || std::strcmp(state, STORED(HOST_STATE_IN_GAME)) != 0) return 0;
    IRoleRecords* roles = FindHostPeer<IRoleRecords>(Host(), STORED(HOSTKEY_ROLE_RECORDS));
    unsigned char* data = roles && e->param1 ? roles->GetRoleRecord(e->param1) : nullptr;
    if (!data) return 0;
    const WareloftPeers& peers = g_wareloftPeers;
    const bytes::View record(data, role_record::SIZE);
    const bytes::View rolePart = record.Sub(role_record::ROLE_PART, role_part::SIZE);
    // This is a pointer into the host's record, not a copy. The same address is given to the
    // player, and OnPetActive later compares the two to find out whether the player still holds
    // this login's record.
    m_rolePart = data + role_record::ROLE_PART;
    IActor* player = g_wareloftPeers.MainPlayer();
    if (player) player->SetRoleRecord(m_rolePart);

    SetSilver1(record.I32(role_record::SILVER1));
    SetGold(record.I32(role_record::GOLD));
    SetMoney1(record.I32(role_record::MONEY1));
    SetSilver2(record.I32(role_record::SILVER2));

    m_storageRentValue = record.I32(role_record::STORAGE_RENT);
    m_storageTimeValue = record.I32(role_record::STORAGE_TIME);
    if (peers.storage) peers.storage->SetRentValue(m_storageRentValue);

    FillBagFromRole(rolePart);
    FillWornFromRole(rolePart);
    if (peers.tidings) peers.tidings->SetRoleData(data + role_record::TIDINGS_BLOCK, 1);
    RefreshLockedFromRole(rolePart);
    FillPetsFromRole(rolePart);
    FillTreasuresFromRole(rolePart);
    FillBattleMountsFromRole(rolePart);

    // The separate flag is needed because a cell byte of 0 cannot tell the first cell from none.
    // With the flag unset the byte is ignored and -1 is passed instead.
    if (peers.hpmp) peers.hpmp->SetContainer(record.U8(role_record::HPMP_SET) ? record.U8(role_record::HPMP_CELL) : -1, 0);
    if (player && peers.ui) peers.ui->FireScriptEvent(ROLE_LOGIN_EVENT, "%d", player->GetAttr(ACTOR_ATTR_LEVEL, 0));

    FillShortcutsFromRole(rolePart);

    const bytes::View roleBlock = record.Sub(role_record::ROLE_BLOCK, role_record::ROLE_BLOCK_SIZE);
    IRolePeer* blockPeer = FindHostPeer<IRolePeer>(Host(), STORED(HOSTKEY_ROLE_PEER));
    if (blockPeer && roleBlock.Size() == sizeof(RoleBlock::bytes)) {
        RoleBlock block;
        std::memcpy(block.bytes, roleBlock.Data(), sizeof block.bytes);
        blockPeer->SetBlock(block);
    }
    if (record.U8(role_record::FIRST_LOGIN) && player) SetUpSkillShortcuts();

    if (player) player->SetAttr(ACTOR_ATTR_LOGIN_MARK, LOGIN_MARK_VALUE);
    // Sent last, after the money, container and shortcut steps, so that a listener finds the new
    // login's data in place. Moving it up would let listeners run before those steps are done.
    SendEvent(EVT_ITEM, ITEM_ROLE_READY, 0, 0, 0, 0, 0);
    return 0;
}

// Only notes that the reset has come. The message's contents are not read, and no container or
// money is changed here.
int CWareloft::OnResetMsg(const Event*) {
    m_resetSeen = true;
    return 0;
}

// ---------------------------------------------------------------------------
// Money.

int CWareloft::OnMoneyMsg(const Event* e) {
    const bytes::View body = Body(e);
    IActor* player = g_wareloftPeers.MainPlayer();
    if (!body.Data() || !player || player->GetId() != body.I32(money_msg::ROLE_ID)) return 0;
    struct Value {
        int now;
        int* stored;
        int message;
    } values[] = {
        {body.I32(money_msg::SILVER1), &m_silver1, 20416},
        {body.I32(money_msg::SILVER2), &m_silver2, 20419},
        {body.I32(money_msg::GOLD), &m_gold, 20420},
        {body.I32(money_msg::MONEY1), &m_money1, 20421},
    };
    long long gains[4];
    // The gains are worked out before the setters run, while the stored members still hold the old
    // amounts. Stored 500 and now 800 gives 300; afterwards the difference would be lost. It is
    // kept in 64 bits because the difference of two ints can leave the int range.
    for (size_t i = 0; i < 4; ++i) gains[i] = static_cast<long long>(values[i].now) - *values[i].stored;
    SetGold(body.I32(money_msg::GOLD));
    SetSilver1(body.I32(money_msg::SILVER1));
    SetMoney1(body.I32(money_msg::MONEY1));
    SetSilver2(body.I32(money_msg::SILVER2));
    if (INudgery* nudgery = g_wareloftPeers.nudgery) {
        for (size_t i = 0; i < 4; ++i)
            if (gains[i] > 0)
                nudgery->ShowMessageText(MONEY_MESSAGE_CHANNEL, values[i].message, STORED("%d"),
                                         sat::Clamp(gains[i]));
    }
    FireUpdateValue(0);
    FireUpdateValue(1);
    return 0;
}

// ---------------------------------------------------------------------------
// Item attributes.

int CWareloft::OnItemAttrMsg(const Event* e) {
    const bytes::View body = Body(e);
    const int records = body.U8(item_attr_msg::COUNT);
    for (int r = 0; r < records; ++r) {
        const bytes::View record =
            body.Sub(item_attr_msg::RECORDS + static_cast<size_t>(r) * item_attr_msg::RECORD_SIZE, item_attr_msg::RECORD_SIZE);
        // The record count comes from the message and may promise more than the view holds, so the
        // loop ends at the first record that does not fit completely.
        if (!record.Has(0, item_attr_msg::RECORD_SIZE)) break;
        const int container = record.I8(item_attr_record::CONTAINER);
        const int index = record.I8(item_attr_record::INDEX);
        // A negative cell names nothing; the message ends as at a missing item.
        if (container < 0 || index < 0) break;
        IHostItem* item = GetItem(container, index);
        const Definition definition = item ? Define(item->GetId()) : Definition{};
        const bytes::View current = item_data::Instance(item);
        // An item that is missing, undefined or without instance data ends the whole message, not
        // just this record: if the second of three records fails, the first stays applied and the
        // third is not read. The return value is 1 all the same.
        if (!item || !definition.record.Data() || !current.Data()) break;
        const bytes::Writer writable = item_data::InstanceWriter(item);
        // The reservoir writes below use offsets of the general instance layout, so they need
        // class, subclass and category to agree. On another item a reservoir kind changes no data.
        const bool reservoir = definition.record.U8(general_record::CLASS) == static_cast<uint8_t>(RESERVOIR_CLASS) &&
                               definition.record.I16(general_record::SUBCLASS) == RESERVOIR_SUBCLASS &&
                               item_data::IsGeneralCategory(definition.category);
        const size_t entries = item_data::ClampCount(record.U8(item_attr_record::ENTRY_COUNT), item_attr_record::ENTRY_ROOM);
        for (size_t n = 0; n < entries; ++n) {
            const bytes::View entry =
                record.Sub(item_attr_record::ENTRIES + n * item_attr_record::ENTRY_SIZE, item_attr_record::ENTRY_SIZE);
            const int kind = entry.U8(item_attr_record::ENTRY_KIND);
            const int value = entry.I32(item_attr_record::ENTRY_VALUE);
            // A kind that neither branch handles leaves the delta at 0 and the item unchanged, yet
            // the event below still goes out for it.
            long long delta = 0;
            if (kind == ITEM_ATTR_KIND_BOUND) {
                // The old value must be read before the write, since current and writable cover
                // the same instance data; the other way round the delta would come out as 0. Going
                // from 0 to 1 gives a delta of 1.
                delta = static_cast<long long>(value) - current.U8(item_instance::BOUND);
                writable.U8(item_instance::BOUND, static_cast<uint8_t>(value));
            } else if (kind >= ITEM_ATTR_KIND_RESERVOIR_FIRST && kind <= ITEM_ATTR_KIND_RESERVOIR_LAST && reservoir) {
                // Each kind selects its own pool. The kind two after
                // ITEM_ATTR_KIND_RESERVOIR_FIRST gives RESERVOIR_POOLS + 2 * SIZE + CURRENT, so
                // the current amount of the third pool is overwritten and its other fields stay.
                const size_t pool = item_instance::general::RESERVOIR_POOLS +
                                    static_cast<size_t>(kind - ITEM_ATTR_KIND_RESERVOIR_FIRST) * item_instance::reservoir_pool::SIZE +
                                    item_instance::reservoir_pool::CURRENT;
                delta = static_cast<long long>(value) - current.I32(pool);
                writable.I32(pool, value);
            }
            // The event carries addresses, not copies, and the first one lies inside the receive
            // buffer. A listener that needs the data after the message has been handled must copy
            // it.
            SendEvent4(EVT_ITEM, ITEM_ATTR_CHANGED, reinterpret_cast<intptr_t>(record.Data()),
                       reinterpret_cast<intptr_t>(definition.record.Data()), kind, sat::Clamp(delta));
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The common frame.

int CWareloft::OnCommonMsg(const Event* e) {
    const bytes::View body = Body(e);
    // The actors test here covers the handlers below, three of which use g_wareloftPeers.actors
    // without testing it. Calling them from elsewhere would need the same test first.
    if (!body.Data() || !g_wareloftPeers.actors) return 0;
    switch (body.U8(common_msg::KIND)) {
    case COMMON_KIND_RENAME: OnRenamed(body); return 0;
    case COMMON_KIND_AVATAR_STYLE: OnAvatarStyle(body); return 0;
    case COMMON_KIND_PURCHASE_OFFER: return OnPurchaseOffer(body);
    case COMMON_KIND_PET_ACTIVE: return OnPetActive(body);
    case COMMON_KIND_ACTOR_VALUE: OnActorValue(body); return 0;
    default: return 0;
    }
}

// An effect over an actor's head, when the actor has a model and the anchors
// can take it.
void CWareloft::PlayActorEffect(IActor* actor, const char* file) {
    IGlintry* effects = g_wareloftPeers.effects;
    IActorModel* model = actor ? actor->GetModel() : nullptr;
    IEffectAnchor* anchors = FindHostPeer<IEffectAnchor>(Host(), STORED(HOSTKEY_EFFECT_ANCHOR));
    if (!effects || !model || !anchors) return;
    if (IEffect* effect = effects->CreateEffect(file, 0, -1, 0.0f, 0, ACTOR_EFFECT_LAYER))
        anchors->Attach(effect, model->GetAnchor(ANCHOR_OVER_HEAD, 0, 1, 0));
}

void CWareloft::OnRenamed(bytes::View body) {
    // One byte longer than the field, since a name that fills all of NAME_SIZE leaves no room
    // there for a terminator.
    char name[common_rename::NAME_SIZE + 1];
    body.Text(common_rename::NAME, common_rename::NAME_SIZE, name, sizeof name);
    if (body.I32(common_rename::RESULT) != 0 || name[0] == '\0') return;
    IActor* actor = g_wareloftPeers.actors->FindActorByGuid(body.U32(common_rename::GUID_LOW), body.U32(common_rename::GUID_HIGH));
    if (!actor) return;
    actor->SetName(name);
    FireUpdateValue(0);
    if (actor->IsPlayer()) PlayActorEffect(actor, STORED("res\\effect\\Rename.eff"));
}

void CWareloft::OnAvatarStyle(bytes::View body) {
    if (body.I16(common_msg::RESULT) != 0) return;
    IActor* actor = g_wareloftPeers.actors->FindActorByGuid(body.U32(common_avatar::GUID_LOW), body.U32(common_avatar::GUID_HIGH));
    if (!actor) return;
    const uint8_t style = body.U8(common_avatar::STYLE);
    actor->SetStyle(style);
    actor->SetValue(body.I32(common_avatar::VALUE));
    // The style value is read after SetStyle and SetValue, so the event reports the actor's new
    // state. The address it carries points at the style byte inside the message.
    SendEvent4(EVT_ITEM, ITEM_AVATAR_STYLE, reinterpret_cast<intptr_t>(body.Data() + common_avatar::STYLE), actor->GetStyleValue(), 0,
               0);
    FireUpdateValue(0);
    PlayActorEffect(actor, STORED("res\\effect\\AvatarStyle.eff"));
    if (g_wareloftPeers.outfits) g_wareloftPeers.outfits->SetAvatarStyle(style);
}

// The offer of one more of something the player buys by level: the limit by
// the player's level and the price by the count bought come from a table.
int CWareloft::OnPurchaseOffer(bytes::View body) {
    const WareloftPeers& peers = g_wareloftPeers;
    const int bought = body.U8(common_purchase_offer::BOUGHT);
    IActor* player = g_wareloftPeers.MainPlayer();
    const int level = player ? player->GetAttr(ACTOR_ATTR_LEVEL, 0) : 0;
    int limit = 0;
    int price = 0;
    if (IDataTable* table = peers.assetry ? peers.assetry->GetTable(common_purchase_offer::TABLE) : nullptr) {
        // A negative row size is raised to 0 before it becomes a size_t. Such a row has no
        // elements, so RowElement fails and the offer is refused.
        const size_t rowSize = static_cast<size_t>(std::max(0, table->GetRowSize()));
        // The level is tested before it picks an element of the row.
        const bool refused = level >= common_purchase_offer::TOP_LEVEL ||
                             !RowElement(bytes::View(item_data::FindRow(table, common_purchase_offer::LIMIT_ROW), rowSize),
                                         static_cast<long long>(level) + 1, &limit) ||
                             bought >= limit;
        // At level 30, if that is below TOP_LEVEL, the limit is element 31 of the limit row. With
        // a limit of 3, an offer after 2 bought goes on and one after 3 is refused. A refusal
        // returns 1, a question put to the player returns 0.
        if (refused) {
            if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_PURCHASE_REFUSED, 0);
            return 1;
        }
        // The price of the next purchase is element bought + 2, so the first one, with bought at
        // 0, reads element 2 of the price row.
        RowElement(bytes::View(item_data::FindRow(table, common_purchase_offer::PRICE_ROW), rowSize), static_cast<long long>(bought) + 2,
                   &price);
    }
    // Too little silver does not stop the question; the outcome travels with the message box as 1
    // or 0.
    const bool affordable = GetSilver2() >= price;
    char money[MONEY_TEXT_SIZE];
    FormatMoneyText(static_cast<uint32_t>(price), money, sizeof money);
    char question[255] = {};
    std::snprintf(question, sizeof question, STORED("购买第%d个需要%s，最多可购买%d个，是否购买？"), bought + 1, money, limit);
    if (peers.ui)
        peers.ui->ShowMessageBox(question, STORED("Message"), BOX_STYLE_QUESTION, BOX_PURCHASE, BOX_PURCHASE, m_dialogCell.container,
                                 m_dialogCell.index, affordable ? 1 : 0, STORED("Check Message"));
    return 0;
}

int CWareloft::OnPetActive(bytes::View body) {
    const int cells = body.I8(common_pet_active::CELLS);
    // Only 4 and 5 are accepted as capacities. Another value, or a result other than 0, leaves the
    // container and the role record as they were.
    if (body.I16(common_msg::RESULT) != 0 || (cells != 4 && cells != 5)) return 0;
    if (IItemContainer* pets = GetContainer(CONTAINER_PETS)) pets->SetCapacity(cells);
    // Only into the role record of the latest login, whose size is known: a
    // player still holding the record of an earlier login holds one that
    // may be gone.
    IActor* player = g_wareloftPeers.MainPlayer();
    if (player && m_rolePart && player->GetRoleRecord() == m_rolePart)
        bytes::Writer(m_rolePart, role_part::SIZE).U8(role_part::PET_CELLS, static_cast<uint8_t>(cells));
    if (g_wareloftPeers.ui) g_wareloftPeers.ui->FireScriptEvent(PET_ACTIVE_EVENT, "");
    return 1;
}

void CWareloft::OnActorValue(bytes::View body) {
    if (body.I16(common_msg::RESULT) != 0) return;
    IActor* actor = g_wareloftPeers.actors->FindActorByGuid(body.U32(common_actor_value::GUID_LOW), body.U32(common_actor_value::GUID_HIGH));
    if (!actor) return;
    actor->SetValue(body.I32(common_actor_value::VALUE));
    if (g_wareloftPeers.nudgery) g_wareloftPeers.nudgery->ShowMessage(MESSAGE_ACTOR_VALUE_SET, 0);
}

// ---------------------------------------------------------------------------
// Name check and rename.

bool CWareloft::SendNameCheck(const char* name) {
    if (!name) return false;
    OutgoingRequest request(name_check::NAME_SIZE, 0);
    item_data::CopyGbkText(reinterpret_cast<char*>(request.Fields().Data()) + name_check::NAME, name_check::NAME_SIZE,
                           name);
    static_assert(sizeof m_renameText == name_check::RENAME_SIZE);
    // The name is kept so that SendRenameRequest can send the same text that was checked. It is
    // stored before the send, so the earlier name is replaced even when SendDirect returns false.
    item_data::CopyGbkText(m_renameText, sizeof m_renameText, name);
    return SendDirect(MSG_NAME_CHECK, request);
}

// Sends the name that SendNameCheck stored last, so that call has to come first; this method takes
// no name and does not test whether one is there.
bool CWareloft::SendRenameRequest() {
    OutgoingRequest request(common_rename_request::SIZE, COMMON_KIND_RENAME);
    bytes::Writer w = request.Fields();
    w.U8(common_rename_request::ONE, 1);
    w.U8(common_rename_request::BAG_INDEX, m_renameBagIndex < 0 ? common_rename_request::NO_BAG_INDEX
                                                                 : static_cast<uint8_t>(m_renameBagIndex));
    w.Bytes(common_rename_request::NAME, m_renameText, sizeof m_renameText);
    return SendGuarded(LOCK_TYPE_RENAME, MSG_COMMON, request, LOCK_FIFTH_NONE);
}

int CWareloft::OnNameCheckMsg(const Event* e) {
    const bytes::View body = Body(e);
    const int result = body.I16(name_check::RESULT);
    const char* busy = STORED("UI.vistapane.RenameDlg.Busy");
    const char* hint = STORED("UI.vistapane.RenameDlg.Hint");
    // Result 0 clears the hint and sets the effect on Confirm, the latter only when m_renameText
    // holds a name. The two codes for a taken name share one text, and a code not listed here
    // leaves the dialog as it is.
    if (result == 0) {
        SetControlProperty(busy, UIVALUE_PLAY_EFFECT, 0.0, "");
        SetControlProperty(hint, UIVALUE_TEXT, -1.0, "");
        if (m_renameText[0] != '\0') SetControlProperty(STORED("UI.vistapane.RenameDlg.Confirm"), UIVALUE_PLAY_EFFECT, 1.0, "");
    } else if (result == NAME_CHECK_TAKEN_A || result == NAME_CHECK_TAKEN_B) {
        SetControlProperty(hint, UIVALUE_TEXT, -1.0, STORED("该名字已被使用"));
    } else if (result == NAME_CHECK_INVALID) {
        SetControlProperty(hint, UIVALUE_TEXT, -1.0, STORED("名字中含有不能使用的字符"));
    }
    return 0;
}

int CWareloft::OnSmallUiMsg(const Event* e) {
    // The notice needs both a result of 0 and operation 9; other replies pass without a message,
    // and the return value is 0 in each case.
    const bytes::View body = Body(e);
    if (body.I16(small_ui_msg::RESULT) == 0 && body.U8(small_ui_msg::OPERATION) == SMALL_UI_OPERATION_DONE &&
        g_wareloftPeers.nudgery)
        g_wareloftPeers.nudgery->ShowMessage(MESSAGE_SMALL_UI_DONE, 0);
    return 0;
}
