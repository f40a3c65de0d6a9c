// The item cells' hooks of the UI module: their table, and the hooks that
// answer questions or follow the mouse (the cursor and cell queries, cancel,
// drag begin and end, place requests, the answers of the module's message
// boxes and the floating icon of a pending ground use). Clicks, right clicks
// and drops are in Wareloft_HooksCells.cpp and Wareloft_HooksDrop.cpp, the
// cell drawing in Wareloft_DrawingCells.cpp.
#include "Wareloft.h"
#include "WareloftCells.h"
#include "WareloftNumbers.h"

#include <cmath>
#include <climits>

#include "Events.h"
#include "IEquipItem.h"
#include "IEquipSuitSystem.h"
#include "IHpMpContainer.h"
#include "IItem.h"
#include "IShortCutMgr.h"
#include "ItemData.h"
#include "Saturating.h"
#include "ItemEvents.h"
#include "ItemObjectOf.h"
#include "ItemTables.h"
#include "PackageProtocol.h"
#include "Trampolines.h"
#include "host/HostKeys.h"
#include "host/IBarterhall.h"
#include "host/IGoodsbase.h"
#include "host/IGroundClick.h"
#include "host/IHostItem.h"
#include "host/IInputState.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/IRenderer.h"
#include "host/IScreenOrigin.h"
#include "host/ISprite.h"
#include "host/IVistapane.h"

namespace {

constexpr int FLAG_CONSUMES = 1;
constexpr int FLAG_OBSERVES = 0;

// Message boxes of the item module answered through the dialog-answer hook.
constexpr int BOX_STYLE_PLAIN = 1;
constexpr int MESSAGE_PURCHASE_UNAFFORDABLE = 24695;

constexpr int CONTROL_DRAW_FLOATING_ICON = 8;
constexpr float FLOATING_ICON_WIDTH = 300.0f;
// Half of FLOATING_ICON_WIDTH, kept as an int for the position sum; the two must change together
// or the icon is no longer centred on the cursor.
constexpr int FLOATING_ICON_HALF_WIDTH = 150;

}  // namespace

std::span<const HookRow> CWareloft::HookRows() {
    // The registration order of the item cells' hooks; the flag says whether
    // the hook's answer may consume the input.
    static const HookRow kRows[] = {
        Hook<UIHOOK_QUERY_CURSOR, &CWareloft::OnQueryCursor>(0, FLAG_CONSUMES),
        Hook<UIHOOK_CELL_DRAW, &CWareloft::OnCellDraw>(0, FLAG_CONSUMES),
        Hook<UIHOOK_QUERY_CELL, &CWareloft::OnCellQuery>(0, FLAG_CONSUMES),
        Hook<UIHOOK_CELL_TOOLTIP, &CWareloft::OnCellTooltip>(0, FLAG_CONSUMES),
        Hook<UIHOOK_CELL_CLICK, &CWareloft::OnCellClick>(0, FLAG_CONSUMES),
        Hook<UIHOOK_CELL_RCLICK, &CWareloft::OnCellRightClick>(0, FLAG_CONSUMES),
        Hook<UIHOOK_CANCEL, &CWareloft::OnCancel>(0, FLAG_CONSUMES),
        Hook<UIHOOK_CELL_DROP, &CWareloft::OnCellDrop>(0, FLAG_CONSUMES),
        Hook<UIHOOK_DRAG_BEGIN, &CWareloft::OnDragBegin>(0, FLAG_OBSERVES),
        Hook<UIHOOK_DRAG_END, &CWareloft::OnDragEnd>(0, FLAG_OBSERVES),
        Hook<UIHOOK_PLACE_REQUEST, &CWareloft::OnPlaceRequest>(0, FLAG_CONSUMES),
        Hook<UIHOOK_DIALOG_ANSWER, &CWareloft::OnDialogAnswer>(0, FLAG_OBSERVES),
        Hook<UIHOOK_CONTROL_DRAW, &CWareloft::OnFloatingIconDraw>(0, FLAG_OBSERVES),
    };
    // The span only points at the rows, so the table has to be static: a local array would be gone
    // by the time the caller reads it.
    return kRows;
}

// ---------------------------------------------------------------------------
// Cursor and cell queries.

int CWareloft::OnQueryCursor(bytes::Writer record) {
    IVistapane* ui = g_wareloftPeers.ui;
    if (m_targetUseItemId != 0) {
        const CellRef& source = m_targetUseSource;
        IHostItem* item = GetItem(CellContainer(source), CellIndex(source));
        if (!item) {
            // The source cell has become empty, so the pending use has nothing left to act with
            // and is dropped here, on the first cursor query that notices it.
            CancelTargetUse();
            return 0;
        }
        if (!Define(item->GetId()).record.Data()) return 0;
        // The rule is looked up from the source item alone, with null and zero for the rest,
        // because no target has been chosen while the cursor is merely moving.
        const bytes::View rule = FindTargetUseRule(nullptr, TargetUseSourceOf(item), 0, nullptr, 0);
        if (!rule.Data() || !ui) return 0;
        // One byte more than the record field, so a name that fills the whole field still has room
        // for its terminator.
        char cursor[target_use_rule::CURSOR_SIZE + 1];
        rule.Text(target_use_rule::CURSOR, target_use_rule::CURSOR_SIZE, cursor, sizeof cursor);
        record.U8(hook_cursor::ANSWERED, 1);
        ui->SetQueryCursor(cursor);
        return 1;
    }
    if (m_lockMode == 0 || !ui) return 0;
    // Both lock modes answer the query, so the host shows their cursor.
    record.U8(hook_cursor::ANSWERED, 1);
    ui->SetQueryCursor(m_lockMode == 1 ? STORED("Lock") : STORED("UnLock"));
    return 1;
}

namespace {

bool InList(int value, std::initializer_list<int> list) {
    for (int v : list)
        if (v == value) return true;
    return false;
}

// The cell switches of the query record (+24 .. +28).
void Switches(const bytes::Writer& record, int s24, int s25, int s26, int s28) {
    record.U8(hook_query_cell::SWITCHES + 0, static_cast<uint8_t>(s24));
    record.U8(hook_query_cell::SWITCHES + 1, static_cast<uint8_t>(s25));
    record.U8(hook_query_cell::SWITCHES + 2, static_cast<uint8_t>(s26));
    record.U8(hook_query_cell::SWITCHES + 4, static_cast<uint8_t>(s28));
}

// Containers whose stacks never show as dividable.
bool NeverDividable(int container) {
    return container == CONTAINER_PETS || (container >= 30 && container <= 32) ||
           (container >= 45 && container <= 47) || container == 80 || (container >= 82 && container <= 84);
}

}  // namespace

// Answers in stages: defaults first, then the shortcut bar, then containers with a fixed answer
// whatever they hold, then the item in the cell, and last the empty cells. The order matters,
// since a container listed in an earlier stage never reaches the later ones.
int CWareloft::OnCellQuery(bytes::Writer record) {
    if (!record.Data()) return 0;
    // The defaults are written before any early return, so a query that ends with 0 still leaves
    // count 1, category -1 and cleared switches instead of old contents.
    record.I32(hook_query_cell::COUNT, 1);
    record.I32(hook_query_cell::CATEGORY, -1);
    record.Zero(hook_query_cell::SWITCHES, hook_query_cell::SWITCH_COUNT);
    // A reading view over the same bytes as the record; container and index are inputs that the
    // defaults above do not replace.
    const bytes::View in(record.Data(), record.Size());
    const int container = in.I32(hook_query_cell::CONTAINER);
    const int index = in.I32(hook_query_cell::INDEX);
    if (container < 0 || index < 0) return 0;

    // The default: an item shows its free count and category.
    auto itemCell = [&](IHostItem* item, bool dividable) {
        const int count = item->GetAttr(ITEM_ATTR_COUNT);
        const int locked = item->GetAttr(ITEM_ATTR_LOCKED);
        const int referenced = item->GetAttr(ITEM_ATTR_REFERENCED);
        // The shown count leaves out only the locked part, while dividing also needs something
        // beyond the referenced part. With count 10, locked 3 and referenced 2 the cell shows 7
        // and can be divided, as 10 > 5. With count 5 it shows 2 but cannot be divided, as 5 > 5
        // fails.
        record.I32(hook_query_cell::COUNT, count - locked);
        record.I32(hook_query_cell::CATEGORY, item->GetCategory());
        const bool tradeOpen = g_wareloftPeers.npcTrade && g_wareloftPeers.npcTrade->IsOpen();
        // An open NPC trade turns dividing off for every item, whatever its count.
        const bool free = dividable && count > locked + referenced && !tradeOpen && !NeverDividable(container);
        Switches(record, 1, 1, free ? 1 : 0, 1);
        return 1;
    };

    if (container == CONTAINER_SHORTCUT_BAR) {
        IHostItem* item = GetItem(container, index);
        IEquipSuitSystem* outfits = g_wareloftPeers.outfits;
        // A shortcut cell can stand for an outfit without holding an item, so an empty cell is
        // asked about separately. Such a cell gets the second switch but not the third.
        const bool outfit = outfits && outfits->GetSuitOfShortcut(index) >= 0;
        IShortCutMgr* presets = GetShortcutMgr();
        const bool movable = item && !(presets && presets->IsPresetApplied());
        // While a preset is applied, an item on the bar gets the ordinary item answer with
        // dividing off. Without a preset the code goes on, and the count stays at its default 1
        // and the category at -1 even for a filled cell.
        if (!movable && item) return itemCell(item, false);
        Switches(record, 1, item || outfit ? 1 : 0, movable ? 1 : 0, 1);
        return 1;
    }
    // Answered before any item lookup, so filled and empty cells of these containers look the
    // same: count 1, category -1.
    if (InList(container, {12, 13, 51, 52, 55, 116, 84, 1204})) {
        Switches(record, 1, 1, 0, 0);
        return 1;
    }
    if (InList(container, {23, CONTAINER_PLACEHOLDER, 1680, 1681, 1682})) {
        Switches(record, 0, 1, 0, 0);
        return 1;
    }
    if (container == 66) {
        Switches(record, 1, 1, 1, 1);
        return 1;
    }
    if (container == CONTAINER_BAG_BAR) {
        Switches(record, 0, 0, 1, 1);
        return 1;
    }

    if (IHostItem* item = GetItem(container, index)) return itemCell(item, true);
    IItemContainer* cells = GetContainer(container);
    // A container that does not exist counts as capacity 0, so each index then lies beyond its
    // capacity.
    const int capacity = cells ? cells->GetCapacity() : 0;
    switch (container) {
    case CONTAINER_BAG:
        // Marks bag cells past the current capacity but below the limit. With capacity 30, an
        // empty cell 29 keeps all switches cleared and cell 30 gets the second one. The result is
        // 0 either way, though the switches may have been written.
        if (index >= capacity && index < BAG_CELL_LIMIT) Switches(record, 0, 1, 0, 0);
        return 0;
    case CONTAINER_PETS:
        // Only cells 3 and 4 are treated specially, and only while the capacity does not reach
        // them: with capacity 4, cell 3 falls to the other branch and cell 4 stays in this one.
        if ((index == 3 || index == 4) && index >= capacity) Switches(record, 1, 1, 0, 1);
        else Switches(record, 0, 1, 0, 0);
        return 1;
    case CONTAINER_PET_ITEMS:
    case 81: Switches(record, 1, 0, 0, 1); return 1;
    case 10: Switches(record, 1, 1, 0, 0); return 1;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Cancel, drags and place requests.

int CWareloft::OnCancel(bytes::Writer) {
    if (m_lockMode != 0)
        m_lockMode = 0;
    else if (m_targetUseItemId != 0)
        CancelTargetUse();
    return 0;
}

namespace {

// The sound of an item's record: equipment keeps it elsewhere.
int ItemSound(int category, const bytes::View& record) {
    return category == ITEM_CATEGORY_EQUIP ? record.I32(equip_record::SOUND) : record.I32(general_record::SOUND);
}

}  // namespace

int CWareloft::OnDragBegin(bytes::Writer record) {
    const bytes::View in(record.Data(), record.Size());
    const int container = in.I32(hook_cell::CONTAINER);
    const int index = in.I32(hook_cell::INDEX);
    IVistapane* ui = g_wareloftPeers.ui;
    if (m_targetUseItemId != 0) {
        // Dragging the very item whose target use is pending keeps that use alive: only the cursor
        // is reset, and no sound or drag state follows. A drag from any other cell cancels the use
        // and goes on as a normal drag.
        if (container == CellContainer(m_targetUseSource) && index == CellIndex(m_targetUseSource)) {
            if (ui) ui->ResetCursor();
            return 0;
        }
        CancelTargetUse();
    }
    IHostItem* item = GetItem(container, index);
    if (!item) return 0;
    const int category = item->GetCategory();
    SendEvent(EVT_SOUND, SOUND_ITEM, ItemSound(category, Define(item->GetId()).record), SOUND_CUE_DRAG, 0, 0, 0);
    if (ui) ui->SetCursor(STORED("Drag"));
    IEquipItem* equipment = category == ITEM_CATEGORY_EQUIP ? ItemObjectOf<IEquipItem>(item) : nullptr;
    const int position = equipment ? equipment->GetPosition() : -1;
    // Items that are not equipment, or have no position, stop here with only the sound and cursor
    // done. m_dragPosition and m_dragSource are set for equipment alone, and OnDragEnd relies on
    // that to decide whether to repeat the equip check.
    if (position == -1) return 0;
    m_dragPosition = position;
    m_dragSource[0] = container;
    m_dragSource[1] = index;
    // A piece dragged off the equipped container is itself the worn one, so there is nothing to
    // compare it with and null is sent.
    IHostItem* worn = container == CONTAINER_EQUIPPED ? nullptr : GetItem(CONTAINER_EQUIPPED, position);
    if (IGroundClick* ground = g_wareloftPeers.groundClick)
        if (IModule* view = Back4ViewOf(ground)) SendEventTo4(view->GetId(), EVT_CLIENT, CLIENT_DRAG_BEGIN, 0, 0, 0, 0);
    // The second value is 1 for a piece from elsewhere and 0 for a worn one. OnDragEnd sends the
    // opposite value for the same source, so the two checks form a pair.
    SendEvent4(EVT_ITEM, ITEM_EQUIP_CHECK, reinterpret_cast<intptr_t>(item), container != CONTAINER_EQUIPPED,
               reinterpret_cast<intptr_t>(worn), 0);
    FireUpdateValue(0);
    return 0;
}

int CWareloft::OnDragEnd(bytes::Writer record) {
    const bytes::View in(record.Data(), record.Size());
    const int container = in.I32(hook_cell::CONTAINER);
    const int index = in.I32(hook_cell::INDEX);
    // Cleared before the item check, so the position is reset even when the cell named in the
    // record is empty.
    m_dragPosition = -1;
    IHostItem* item = GetItem(container, index);
    if (!item) return 0;
    m_dragWords[0] = -1;
    m_dragWords[1] = -1;
    SendEvent(EVT_SOUND, SOUND_ITEM, ItemSound(item->GetCategory(), Define(item->GetId()).record), SOUND_CUE_DROP, 0,
              0, 0);
    if (container == CONTAINER_BAG_BAR && index == 0) {
        // The flag works once: if set, it is used up here and m_replacedShortcutId survives this
        // drag end; if not, the id is forgotten.
        if (m_bagBarFlags[0])
            m_bagBarFlags[0] = false;
        else
            m_replacedShortcutId = 0;
    }
    if (m_dragSource[0] != -1) {
        // The source cell is looked up afresh, because its content may have changed since the drag
        // began. If it is empty or holds no equipment now, the closing check is left out.
        IHostItem* source = GetItem(m_dragSource[0], m_dragSource[1]);
        IEquipItem* equipment =
            source && source->GetCategory() == ITEM_CATEGORY_EQUIP ? ItemObjectOf<IEquipItem>(source) : nullptr;
        if (equipment) {
            const bool fromWorn = m_dragSource[0] == CONTAINER_EQUIPPED;
            IHostItem* worn = fromWorn ? nullptr : GetItem(CONTAINER_EQUIPPED, equipment->GetPosition());
            SendEvent4(EVT_ITEM, ITEM_EQUIP_CHECK, reinterpret_cast<intptr_t>(source), fromWorn,
                       reinterpret_cast<intptr_t>(worn), 0);
        }
    }
    // -1 in the first slot means that no equipment drag is running; without this reset the next
    // drag end would check the old cell again.
    m_dragSource[0] = -1;
    m_dragSource[1] = -1;
    SendEvent(EVT_ITEM, ITEM_DRAG_END, 0, 0, 0, 0, 0);
    m_bagBarFlags[1] = false;
    return 0;
}

// The request is reported as handled in every case, even without a record, and the result of
// PlaceItem plays no part. Only the first two extras come from the record; the destination
// container goes last, apart from its index.
int CWareloft::OnPlaceRequest(bytes::Writer record) {
    if (!record.Data()) return 1;
    const bytes::View in(record.Data(), record.Size());
    const int extras[4] = {in.I32(hook_place::EXTRA1), in.I32(hook_place::EXTRA2), 0, 0};
    PlaceItem(in.I32(hook_place::SRC_CONTAINER), in.I32(hook_place::SRC_INDEX), in.I32(hook_place::DST_INDEX), extras,
              in.I32(hook_place::COUNT), in.I32(hook_place::DST_CONTAINER));
    return 1;
}

// ---------------------------------------------------------------------------
// The answers of the module's message boxes.

int CWareloft::OnDialogAnswer(bytes::Writer record) {
    const bytes::View in(record.Data(), record.Size());
    const int style = in.I32(hook_answer::STYLE);
    const int answer = in.I32(hook_answer::ANSWER);
    const int box = in.I32(hook_answer::BOX_ID);
    const int container = in.I32(hook_answer::USER1);
    const int index = in.I32(hook_answer::USER2);
    const int third = in.I32(hook_answer::USER3);
    const bool ok = answer == 1;
    const WareloftPeers& peers = g_wareloftPeers;

    if (style == BOX_STYLE_EXPIRED) {
        if (answer == 0) return 0;
        // The box asked about one item: the discard goes only to that item,
        // while it is still there and still expired.
        DialogCell cell = m_dialogCell;
        IHostItem* item = GetItem(cell.container, cell.index);
        if (!item || item->GetGuid() != m_expiredGuid || !IsItemExpired(item, false)) return 0;
        IGoodsbase* goods = GetGoodsbase();
        // This lookup needs the client's container and index, so it has to come before
        // ToServerLocation.
        IItem* object = goods ? goods->GetItemAt(cell.container, 0, cell.index) : nullptr;
        SendEvent4(EVT_ITEM, ITEM_STOP_TICK, reinterpret_cast<intptr_t>(object), 0, 0, 0);
        const int count = item->GetAttr(ITEM_ATTR_COUNT);
        const uint64_t guid = item->GetGuid();
        ToServerLocation(&cell.container, &cell.index, &cell.page);
        // The discard goes out as a split request for the full count, so the whole stack is
        // covered; an item without instance data sends nothing.
        if (item_data::Instance(item).Data()) SendSplitRequest(cell.container, cell.page, cell.index, count, guid);
        return 0;
    }
    if (style != BOX_STYLE_PLAIN) return 0;
    switch (box) {
    case BOX_PURCHASE:
        if (ok) {
            // The third user value decides here between sending the use request and showing the
            // message; it is not passed on, and the request carries 0 in its place.
            if (third != 0)
                SendUseItemRequest(container, index, 0, pkg_use::MODE_PLAIN);
            else if (peers.nudgery)
                peers.nudgery->ShowMessage(MESSAGE_PURCHASE_UNAFFORDABLE, 0);
        }
        return 1;
    case BOX_LEVEL_ITEM:
        if (ok) SendUseItemRequest(container, index, third, pkg_use::MODE_PLAIN);
        return 1;
    case BOX_PET_CELL:
        // The bag cell is unlocked for either answer and before the request goes out; done only on
        // OK, a declined box would leave the cell locked.
        if (GetItem(CONTAINER_BAG, index)) GetContainer(CONTAINER_BAG)->SetLock(index, 0);
        if (ok) SendUseItemRequest(container, index, third, pkg_use::MODE_PLAIN);
        return 1;
    case BOX_RESERVOIR:
        // The second user value, read as index above, is handed over as the argument of the
        // request rather than used to look up a cell.
        if (ok && peers.hpmp) peers.hpmp->RequestPutOrTakeOut(index);
        return 1;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// The floating icon of a pending ground use.

int CWareloft::OnFloatingIconDraw(bytes::Writer record) {
    const bytes::View in(record.Data(), record.Size());
    const WareloftPeers& peers = g_wareloftPeers;
    // All three conditions must hold: the draw call is for the icon's control, a ground use is
    // pending, and its skill id is positive. The result stays 0 whether or not the icon was drawn.
    if (in.I32(hook_control_draw::WHAT) == CONTROL_DRAW_FLOATING_ICON && peers.groundUsePending &&
        peers.groundUseSkillId > 0)
        PlaceFloatingSprite();
    return 0;
}

// The sprite is 300 pixels wide, centred on the cursor, its foot a little
// below it.
void CWareloft::PlaceFloatingSprite() {
    const WareloftPeers& peers = g_wareloftPeers;
    IScreenOrigin* origin = FindHostPeerBack4<IScreenOrigin>(Host(), STORED(HOSTKEY_SCREEN_ORIGIN));
    if (!m_sprite || !peers.input || !peers.renderer || !origin) return;
    const int width = m_sprite->GetWidth();
    // The width is the divisor of the scale below, so a sprite reporting no width is not drawn.
    if (width <= 0) return;
    const ScreenPoint o = origin->GetOrigin();
    const int ox = o.x;
    const int oy = o.y;
    int x = 0;
    int y = 0;
    peers.input->GetCursorPos(&x, &y);
    const float scale = FLOATING_ICON_WIDTH / static_cast<float>(width);
    // The lift is 45 percent of the scaled height. A sprite reporting 150 by 200 gets scale 300 /
    // 150 = 2 and a lift of 200 * 0.9 * 2 * 0.5 = 180 pixels.
    const long double lift = static_cast<long double>(m_sprite->GetHeight()) * 0.9L * scale * 0.5L;
    m_sprite->SetScale(scale);
    // The lift is widened to 64 bits before its sign is changed, since the smallest int has no
    // positive counterpart. With the cursor at 500, 400 and the origin at 0, 0, the example above
    // lands at 350, 220.
    m_sprite->SetPosition(sat::Sum(x, -FLOATING_ICON_HALF_WIDTH, ox), sat::Sum(y, -int64_t{sat::Truncate(lift)}, oy));
    m_sprite->Draw();
}
