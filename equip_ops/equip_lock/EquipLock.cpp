// The equipment lock's tables, events, tool cursor and Lua functions.
#include "EquipLock.h"

#include "Events.h"
#include "IEquipItem.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "WorkshopTargeting.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IHostItem.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/ITidings.h"
#include "host/IVaultkey.h"
#include "host/IVistapane.h"

// Carries one lock request from a picked tool to the send. OnPicked stores the tool's cell in
// m_pair, OnApply adds the equipment's cell and has the script ask, and Confirm sends the pair.
// The state lies in three places: m_pair, m_dialogOpen and the static tool cursor. Confirm and
// Cancel both end in Reset, which clears all three, so the next lock starts from a fresh pick.
EXPORT_MODULE_FACTORY(CreateEquipLock, CEquipLock)

BEGIN_EVENT_MAP(CEquipLock)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_INPUT, INPUT_MOUSE_MOVE, OnMouseMove)
EVENT_ROW(EVT_ITEM, ITEM_BAG_CHANGED, OnBagChanged)
EVENT_ROW(EVT_ITEM, ITEM_PICKED, OnPicked)
EVENT_ROW(EVT_ITEM, ITEM_APPLY, OnApply)
EVENT_ROW(EVT_ITEM, ITEM_PICK_CANCEL, OnPickCancel)
END_EVENT_MAP()

namespace {

const char* ToolCursor() { return STORED("EquipLockTool"); }

// The tool cursor lives as long as the library, with its mouse origin.
ToolTargeting& Targeting() {
    // Built at the first call and not a member, so clearing the module's own fields does not touch
    // it; Reset and OnPickCancel disarm it explicitly.
    static ToolTargeting targeting(&ToolCursor);
    return targeting;
}

// Accepts null, so the handlers can pass an event's item pointer without testing it first.
bool IsGeneral(IHostItem* item) { return item && item->GetCategory() == ITEM_CATEGORY_GENERAL; }

}  // namespace

std::span<const CEquipLock::PeerTable::Row> CEquipLock::PeerRows() {
    using P = PeerTable;
    // One report for the seven peers.
    static constexpr P::Row kRows[] = {
        P::Peer<&CEquipLock::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
        P::Peer<&CEquipLock::m_net>(STORED_NAME(HOSTKEY_NET_SENDER)).InGroup(1),
        P::Peer<&CEquipLock::m_items>(STORED_NAME(KEY_WARELOFT)).InGroup(1),
        P::Peer<&CEquipLock::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)).InGroup(1),
        P::Peer<&CEquipLock::m_lock>(STORED_NAME(HOSTKEY_VAULTKEY)).InGroup(1),
        P::Peer<&CEquipLock::m_tidings>(STORED_NAME(HOSTKEY_TIDINGS)).InGroup(1),
        P::Peer<&CEquipLock::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4()
            .InGroup(1),
        P::GroupReport(1),
    };
    // The rows are static, so the span stays valid after the return.
    return kRows;
}

std::span<const LuaRow> CEquipLock::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {STORED_NAME("lua_EquipLock_Confirm"), LuaTo<&CEquipLock::Confirm>},
        {STORED_NAME("lua_EquipLock_Cancel"), LuaTo<&CEquipLock::Cancel>},
    };
    return kRows;
}

std::span<const HookRow> CEquipLock::HookRows() {
    static constexpr HookRow kRows[] = {
        NoOpHook(UIHOOK_QUERY_CELL, CONTAINER_OPERATION),
        NoOpHook(UIHOOK_CELL_TOOLTIP, 0),
        Hook<UIHOOK_QUERY_CURSOR, &CEquipLock::OnQueryCursor>(0),
        Hook<UIHOOK_CELL_PRESS, &CEquipLock::OnCellPress>(0),
        Hook<UIHOOK_DRAG_BEGIN, &CEquipLock::OnDragBegin>(0),
    };
    return kRows;
}

// Without the message peer the text is dropped silently, and the callers carry on as usual.
void CEquipLock::ShowMessage(int number) const {
    if (m_messages) m_messages->ShowMessage(number, 0);
}

int CEquipLock::OnMouseMove(const Event* e) { return Targeting().OnMouseMove(m_ui, e); }

int CEquipLock::OnBagChanged(const Event*) {
    IsDialogOpen();
    return 0;
}

// The event brings the item in param1, its cell in param2 and its class and subclass in param3 and
// param4. Comparing the pointer with what the wareloft holds in that cell rejects an item that has
// since moved.
int CEquipLock::OnPicked(const Event* e) {
    if (!e) return 0;
    int container = -1;
    int index = -1;
    ReadEventCell(e->param2, &container, &index);
    IHostItem* item = reinterpret_cast<IHostItem*>(e->param1);
    // The lock item, still where it was picked.
    const bool tool = IsGeneral(item) && e->param3 == LOCK_ITEM_CLASS && e->param4 == LOCK_ITEM_SUBCLASS &&
                      m_items && m_items->GetItem(container, index) == item;
    // An open confirmation disallows the pick. The targeting is still called for a pick that is
    // not allowed, so it decides the answer for other items too.
    const int answer = Targeting().OnPicked(m_ui, e, !m_dialogOpen && tool);
    // The tool's cell is stored only for a pick the targeting took; otherwise m_pair stays as it
    // was.
    if (answer) {
        m_pair.toolContainer = container;
        m_pair.toolIndex = index;
    }
    return answer;
}

int CEquipLock::OnApply(const Event* e) {
    ApplyTarget target;
    IHostItem* tool = e ? reinterpret_cast<IHostItem*>(e->param1) : nullptr;
    // Only the general category is tested here; class and subclass were tested when the tool was
    // picked.
    if (!e || !Targeting().BeginApply(m_ui, e, IsGeneral(tool), &target)) return 0;
    if (target.container == CONTAINER_BAG) {
        IEquipItem* equip = EquipItemOf(target.item);
        if (!equip) {
            ShowMessage(TEXT_LOCK_NOT_EQUIPMENT);
        } else if (equip->QueryTrue()) {
            m_pair.targetContainer = target.container;
            m_pair.targetIndex = target.index;
            // The cursor is no longer needed once both cells are in m_pair, since Confirm works
            // from the pair alone.
            Targeting().Disarm();
            if (m_ui) {
                m_ui->FireScriptEvent(UI_EVENT_SHOW_EQUIP_LOCK, STORED("%d"), 1);
                // Set only when the script was told to show the question. Without the UI there is
                // no dialog to answer, and a set flag would block later picks.
                m_dialogOpen = true;
            }
        }
    } else if (target.container == CONTAINER_EQUIPPED) {
        ShowMessage(TEXT_LOCK_WORN);
    }
    // Once the targeting has accepted the apply the answer is 1, even if the target was refused
    // with a message.
    return 1;
}

int CEquipLock::OnPickCancel(const Event*) {
    Targeting().Disarm();
    return 0;
}

int CEquipLock::OnQueryCursor(HookRecord record) { return Targeting().OnQueryCursor(m_ui, record); }

int CEquipLock::OnCellPress(HookRecord record) { return Targeting().OnPress(m_ui, m_items, record); }

int CEquipLock::OnDragBegin(HookRecord record) { return Targeting().OnDragBegin(m_ui, m_items, record); }

// The request is written first and goes out through the account lock only if the writing
// succeeded. The value is cut to 16 bits, so -32768 to 32767 pass unchanged, while 70000 would
// become 4464. Reset follows whether or not anything was sent, so one pair serves one confirm.
void CEquipLock::Confirm(int value) {
    // Only a lock item applied to equipment is sent: a confirm without one
    // would name no item at all.
    if (m_pair.Has() && WriteUseOnTarget(m_net, m_pair, static_cast<int16_t>(value)))
        SendGuarded(m_lock, m_net, LOCK_TYPE_EQUIP_LOCK, MSG_PACKAGE, -1);
    Reset();
}

void CEquipLock::Cancel() { Reset(); }

// The open flag must be cleared along with the rest, as OnPicked allows no new tool while it is
// set.
void CEquipLock::Reset() {
    Targeting().Disarm();
    m_pair.Clear();
    m_dialogOpen = false;
}
