// The client, input, item, dialog and lock events of the item module: dialog
// buttons, the control effect, scene clicks for a ground use, shortcut keys,
// item time limits, teleport targets, the answers of message boxes and
// confirmations, the resent put-on request, service dialogs and the
// time-lock dialog.
#include "Wareloft.h"
#include "WareloftNumbers.h"

#include "Events.h"
#include "ItemObjectOf.h"
#include "IEquipItem.h"
#include "IEquipSuitSystem.h"
#include "IItem.h"
#include "ItemData.h"
#include "ItemEvents.h"
#include "PackageProtocol.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IActorModel.h"
#include "host/IBehaviorState.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/ILexicon.h"
#include "host/INudgery.h"
#include "host/IPanelPeer.h"
#include "host/ITidings.h"
#include "host/ITrickleget.h"
#include "host/IUiControl.h"
#include "host/IVistapane.h"
#include "host/SceneOffset.h"

namespace {

// With no other button set handled, OnDialogButton ignores an event whose param1 is anything but
// 1.
constexpr int DIALOG_BUTTON_ITEMS = 1;
constexpr int CONTROL_EFFECT_VALUE = 3189;
// Windows virtual-key codes. F1 to F10 are consecutive, so key - KEY_F1 runs from 0 to 9 in
// OnKeyDown.
constexpr int KEY_F1 = 0x70;
constexpr int KEY_F10 = 0x79;
// Digit keys take cells 0 to 9 of the shortcut bar, so the function keys start at 10 and end at
// 19.
constexpr int FUNCTION_KEY_FIRST_CELL = 10;
constexpr uint8_t TYPING_FLAG_ACTIVE = 0x80;
constexpr uint8_t TYPING_FLAG_READ_ONLY = 0x08;
constexpr uint32_t TYPING_STYLE_EDIT = 0x200000;
constexpr int MESSAGE_TELEPORT_BLOCKED = 53001;
constexpr int RUNE_KEY = 31;
constexpr int RUNE_SKILL_VALUE = 700;  // int32 of the rune's record: the second value of its use
constexpr int ANSWER_OK = 1;
constexpr int MESSAGE_USE_SUBCLASS_15 = 51002;
constexpr int MESSAGE_USE_RESERVED = 51029;
constexpr int MESSAGE_USE_RESERVED_ON_TARGET = 51031;
constexpr int SUBCLASS_USED_WITH_VALUE = 15;
constexpr int OPEN_CELLS_SUB_OPERATION = 1;
constexpr int OPEN_CELLS_COUNT = 6;
constexpr int TIME_LOCK_EVENT = 390;

// A focused control of a type not listed here leaves the digit keys working as shortcuts, unless
// it is the chat input, which IsTypingKeys tests first.
bool IsTextControlType(int type) { return type == 7 || type == 8 || type == 10 || type == 28 || type == 29; }

}  // namespace

int CWareloft::OnDialogButton(const Event* e) {
    if (e->param1 != DIALOG_BUTTON_ITEMS || !g_wareloftPeers.tidings) return 0;
    const char* const notices[] = {STORED("背包已满"), STORED("仓库已满"), STORED("物品已锁定")};
    // The bound matches the three texts above, so a text added to the table needs the bound raised
    // too. A number outside 0 to 2 shows nothing.
    if (e->param2 >= 0 && e->param2 < 3) g_wareloftPeers.tidings->ShowNotice(notices[e->param2]);
    return 0;
}

int CWareloft::OnUsedItemCleared(const Event*) {
    SetUsedItemQuiet(-1, -1);
    return 0;
}

int CWareloft::OnControlEffect(const Event* e) {
    if (e->param2 == CONTROL_EFFECT_VALUE)
        SetControlProperty(STORED("UI.vistapane.MainBar.BagButton"), UIVALUE_PLAY_EFFECT, 1.0, "");
    return 0;
}

// Finishes a ground use that is waiting for its spot. Without a pending use and a positive skill
// id the click is ignored. param2 packs the position, x in the low 16 bits and y in the high 16:
// 0x00C80064 gives x = 100 and y = 200, to which the scene offset is then added.
int CWareloft::OnSceneClick(const Event* e) {
    WareloftPeers& peers = g_wareloftPeers;
    if (!peers.groundUsePending || peers.groundUseSkillId <= 0) return 0;
    const uint32_t position = static_cast<uint32_t>(e->param2);
    int x = static_cast<int>(position & 0xFFFF);
    int y = static_cast<int>(position >> 16 & 0xFFFF);
    const bytes::View offset(FindHostModule(Host(), STORED(HOSTKEY_SCENE_OFFSET)), scene_offset::SIZE);
    x = sat::Sum(x, offset.I32(scene_offset::DX));
    y = sat::Sum(y, offset.I32(scene_offset::DY));
    IActor* player = g_wareloftPeers.MainPlayer();
    if (IBehaviorState* state = player ? player->GetBehaviorState() : nullptr)
        state->ChangeState(STATE_GROUND_USE, peers.groundUseSkillId, 0, x, y);
    // Cleared even when there was no player or behaviour state to change, so one click always ends
    // the wait. The skill id is reset only after ChangeState has received it.
    peers.groundUsePending = false;
    peers.groundUseSkillId = 0;
    return 0;
}

bool CWareloft::IsTypingKeys() {
    const WareloftPeers& peers = g_wareloftPeers;
    if (peers.tidings && peers.tidings->IsTyping() > 0) return true;
    if (!peers.ui) return false;
    IUiControl* focus = peers.ui->GetFocusControl();
    IUiControl* chat = peers.ui->FindControl(STORED("UI.vistapane.Chat.Input"));
    // The chat input counts by focus and its active flag alone; its type and style are not asked,
    // unlike those of the other controls below.
    if (chat && (chat->GetStateFlags() & TYPING_FLAG_ACTIVE) && focus == chat) return true;
    if (!focus || !IsTextControlType(focus->GetType())) return false;
    const uint8_t flags = focus->GetStateFlags();
    return (focus->GetStyle() & TYPING_STYLE_EDIT) && !(flags & TYPING_FLAG_READ_ONLY) && (flags & TYPING_FLAG_ACTIVE);
}

// Turns a key into a shortcut cell. Digits are dropped while the player is typing, since they
// would also be text; function keys skip that test and work during typing.
int CWareloft::OnKeyDown(const Event* e) {
    if (e->param2 != 0) return 0;
    const intptr_t key = e->param1;
    int cell = -1;
    if (key >= KEY_F1 && key <= KEY_F10) {
        cell = static_cast<int>(key - KEY_F1) + FUNCTION_KEY_FIRST_CELL;
    } else if (key >= '0' && key <= '9') {
        if (IsTypingKeys()) return 0;
        // Follows the order of the keyboard row: '1' gives cell 0, '9' gives cell 8, and '0' comes
        // last as cell 9.
        cell = key == '0' ? 9 : static_cast<int>(key - '1');
    } else {
        return 0;
    }
    UseCellAsRightClick(CONTAINER_SHORTCUT_BAR, cell);
    // The same cell number also goes to the outfits, whatever became of the use above.
    if (g_wareloftPeers.outfits) g_wareloftPeers.outfits->EquipSuitOfShortcut(cell);
    return 0;
}

// Handles an item whose time ran out. A mount only raises a notice. Equipment with a nonzero time
// limit kind is reported to the server by its cell and, if worn, taken off the player's model.
// Other items are ignored.
int CWareloft::OnItemTimeUp(const Event* e) {
    IItem* object = reinterpret_cast<IItem*>(e->param1);
    IHostItem* item = object ? object->GetHost() : nullptr;
    if (!item) return 0;
    const int category = item->GetCategory();
    if (category == ITEM_CATEGORY_MOUNT) {
        SendEvent4(EVT_ITEM_NOTICE, RIDE_TIME_UP, reinterpret_cast<intptr_t>(item), 0, 0, 0);
        return 0;
    }
    if (category != ITEM_CATEGORY_EQUIP ||
        item_data::Instance(item).U8(item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND) == 0)
        return 0;
    // The cell of the item that ran out, not the first of its id: another
    // copy or a shortcut of the same id may come before it.
    int container = -1;
    int index = -1;
    int page = -1;
    // An item found in no cell sends no request, but the model is still updated below. The
    // location is converted in place first, because the request takes the server's numbering.
    if (CellOfItem(item, &container, &index)) {
        ToServerLocation(&container, &index, &page);
        SendItemExpiredRequest(container, index, page);
    }
    IEquipItem* equipment = ItemObjectOf<IEquipItem>(item);
    IActor* player = g_wareloftPeers.MainPlayer();
    IActorModel* model = player ? player->GetModel() : nullptr;
    if (equipment && model) {
        const int position = equipment->GetPosition();
        // Compares the item itself: when the expired piece lies in the bag, another one worn at
        // that position must stay visible.
        if (GetItem(CONTAINER_EQUIPPED, position) == item) model->ClearPart(position, player->GetProfession());
    }
    return 0;
}

int CWareloft::OnUseAsSkill(const Event* e) {
    UseItemAsSkill(static_cast<int>(e->param1), 0, 0, 0, 0, 0, 0);
    return 0;
}

int CWareloft::OnDragEndNotice(const Event*) {
    FireUpdateValue(0);
    return 0;
}

// Completes the teleport use kept in m_teleportUse once a target map (param1) is chosen. A nonzero
// param2 asks for a rune from the bag to be used instead of the stored item. Every path returns 1.
// The early returns leave the stored flag set, so a later event can try again.
int CWareloft::OnTeleportTarget(const Event* e) {
    const WareloftPeers& peers = g_wareloftPeers;
    IActor* player = g_wareloftPeers.MainPlayer();
    IBehaviorState* state = player ? player->GetBehaviorState() : nullptr;
    if (!state || !GetRegistry()) return 1;
    const bool teleportBlocked = !state->CanEnter(STATE_TELEPORT, 0, 0, 0, 0);
    if (teleportBlocked || !state->CanEnter(STATE_USING_ITEM, 0, 0, 0, 0)) {
        // When the teleport state refuses, its reason is the one shown; the item-use state is
        // asked only if teleporting is possible.
        const int reason = state->GetBlockReason(teleportBlocked ? STATE_TELEPORT : STATE_USING_ITEM);
        ILexicon* texts = FindHostPeer<ILexicon>(Host(), STORED(HOSTKEY_LEXICON));
        const char* text = texts ? texts->GetText(reason) : nullptr;
        if (peers.nudgery)
            peers.nudgery->ShowMessageText(0, MESSAGE_TELEPORT_BLOCKED, STORED("%s%s"), text ? text : "",
                                           STORED("，无法传送"));
        return 1;
    }
    if (m_teleportUse.flag <= 0) return 1;
    // A copy, so that the rune's values do not overwrite the stored use. If the map is not ready,
    // the next event starts from the original and looks for a rune again.
    TeleportUse use = m_teleportUse;
    if (e->param2 != 0) {
        const int rune = FindUsableByKey(CONTAINER_BAG, UsableKey::KeyByte, RUNE_KEY, true);
        if (rune == -1) {
            if (peers.nudgery) peers.nudgery->ShowMessageText(0, MESSAGE_FREE_TEXT, "%s", STORED("没有有效符文，无法传送"));
            return 1;
        }
        IHostItem* item = GetItem(CONTAINER_BAG, rune);
        const bytes::View record = item ? Define(item->GetId()).record : bytes::View();
        use.skillId = record.I32(general_record::LINKED_SKILL);
        use.value = record.I32(RUNE_SKILL_VALUE);
        use.container = CONTAINER_BAG;
        use.index = rune;
        use.fifth = 0;
    }
    const int map = static_cast<int>(e->param1);
    // The use waits for the next event until the target map is at hand.
    ITrickleget* downloads = FindHostPeer<ITrickleget>(Host(), HOSTKEY_TRICKLEGET);
    // Without a download peer the map is taken as ready.
    if (downloads && !downloads->IsMapReady(map)) return 1;
    UseItemAsSkill(use.skillId, use.value, use.container, use.index, use.fifth, map, 0);
    // Only a use that was passed on clears the flag; until then it stays available.
    m_teleportUse.flag = 0;
    return 1;
}

// Routes the answer by message number. Only ANSWER_OK is a yes; any other param2 is a refusal,
// which still has to free what the question held. Numbers without a case of their own are compared
// with the pending confirmation at the end.
int CWareloft::OnMessageBoxAnswer(const Event* e) {
    const int message = static_cast<int>(e->param1);
    const bool ok = e->param2 == ANSWER_OK;
    switch (message) {
    case MESSAGE_OPEN_CELLS:
        if (ok) SendOpenCellsRequest(OPEN_CELLS_SUB_OPERATION, OPEN_CELLS_COUNT);
        return 1;
    case MESSAGE_BIND_QUESTION:
        // An open panel asked the question itself (the equipment tools ask
        // it too); otherwise the answer puts on what this module asked about,
        // when it asked.
        if (ok) {
            IPanelPeer* panel = FindHostPeer<IPanelPeer>(Host(), STORED(HOSTKEY_PANEL_PEER));
            if (panel && panel->IsOpen())
                panel->Confirm();
            else if (m_pendingCell.container != -1)
                EquipFromBag(m_pendingCell.index, m_pendingCell.position, m_pendingCell.container);
        }
        return 0;
    case MESSAGE_USE_SUBCLASS_15: {
        // The cell was recorded at the right click and may have changed while the box was open, so
        // its item is looked up again and must still be of the asked subclass.
        const bytes::View cell(m_lastRightClicked.bytes, cell_ref::SIZE);
        const int container = cell.I32(cell_ref::CONTAINER);
        const int index = cell.I32(cell_ref::INDEX);
        IHostItem* item = GetItem(container, index);
        if (ok && item && SubclassOf(item->GetId(), false) == SUBCLASS_USED_WITH_VALUE)
            SendUseItemRequest(container, index, 0, pkg_use::MODE_WITH_VALUE);
        return 1;
    }
    case MESSAGE_USE_RESERVED:
    case MESSAGE_USE_RESERVED_ON_TARGET: {
        const Reservation reserved = m_reservation;
        if (ok && reserved.container != -1 && GetItem(reserved.container, reserved.index))
            SendUseItemRequest(reserved.container, reserved.index, 0,
                               message == MESSAGE_USE_RESERVED ? pkg_use::MODE_PLAIN : pkg_use::MODE_ON_TARGET);
        // Done for either answer: ReserveItemCount refuses a new reservation while one is held, so
        // one left behind would block the next.
        ReleaseReservation();
        return 1;
    }
    case MESSAGE_BAG_CELLS:
        if (ok) BuyBagCells();
        return 1;
    default: break;
    }
    // An id of 0 means nothing is pending. Without that test a message numbered 0 would match the
    // cleared id.
    if (m_pendingConfirmId == 0 || message != m_pendingConfirmId) return 0;
    if (ok) SendUseItemRequest(CONTAINER_BAG, m_pendingConfirmIndex, 0, pkg_use::MODE_PLAIN);
    // Either answer unlocks the bag cell. This must come before the index is reset to -1.
    if (IItemContainer* bag = GetContainer(CONTAINER_BAG)) bag->SetLock(m_pendingConfirmIndex, 0);
    m_pendingConfirmIndex = -1;
    m_pendingConfirmId = 0;
    return 1;
}

// Answers for locking and destroying. Here any nonzero param2 is a yes, unlike in
// OnMessageBoxAnswer.
int CWareloft::OnItemConfirmAnswer(const Event* e) {
    const int message = static_cast<int>(e->param1);
    const bool yes = e->param2 != 0;
    if (message == MESSAGE_LOCK_CONFIRM) {
        if (yes) SendLockItemRequest(static_cast<uint8_t>(e->param3), static_cast<uint8_t>(e->param4));
        return 1;
    }
    if (message != MESSAGE_DESTROY_PLAIN && message != MESSAGE_DESTROY_NAMED) return 0;
    const PendingCell pending = m_pendingCell;
    IHostItem* item = yes ? GetItem(pending.container, pending.index) : nullptr;
    // Destroying goes out as a split request for the pending cell and count, with the item's GUID.
    // A refusal or an emptied cell leaves item null and sends nothing, yet the answer still
    // returns 1.
    if (item) SendSplitRequest(pending.container, pending.page, pending.index, pending.count, item->GetGuid());
    return 1;
}

// Sends the last put-on request again; a container of -1 means there is none. The record is not
// cleared here, so a further event repeats it. The result tells whether the request went out.
int CWareloft::OnResendPutOn(const Event* e) {
    if (e->param1 != 0 || m_putOnRequest.container == -1) return 0;
    return SendPutOnRequest(m_putOnRequest.container, m_putOnRequest.index, m_putOnRequest.position) ? 1 : 0;
}

int CWareloft::OnServiceOpen(const Event* e) {
    OpenSmallPanel(static_cast<int>(e->param2));
    return 0;
}

// Returns 1 for an item lock even when there is no UI to open the dialog; other lock types return
// 0.
int CWareloft::OnLockDialog(const Event* e) {
    if (e->param1 != LOCK_TYPE_ITEM_LOCK) return 0;
    if (g_wareloftPeers.ui) g_wareloftPeers.ui->FireScriptEvent(TIME_LOCK_EVENT, "%d", 0);
    return 1;
}
