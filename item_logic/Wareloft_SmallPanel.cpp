// The small operation panel of an NPC's one-item service: the NPC opens it,
// the player puts one bag item into its cell (a reference copy; the bag
// stack is locked meanwhile) and presses its button, and the request goes to
// the server through the NPC in talk. A built-in table says what each
// operation checks, collects and runs; it holds one operation.
#include "Wareloft.h"
#include "WareloftCells.h"

#include <vector>

#include "EquipOps.h"
#include "IRefItem.h"
#include "ItemData.h"
#include "ItemMessages.h"
#include "ItemObjectOf.h"
#include "UIValue.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "Events.h"
#include "Trampolines.h"
#include "host/INudgery.h"
#include "host/ITownfolk.h"
#include "host/IUiControl.h"
#include "host/IVistapane.h"

#include <lua.hpp>

namespace {

// Drives a one-cell service panel from a table of operations, each row holding its check, its run
// step, its messages and its layout. OpenSmallPanel picks the row by NPC function and stores its
// key, and the later steps look the row up again by that key. PutIntoSmallPanel shows a reference
// copy and locks the bag stack; RunSmallPanel sends the request for the bag index remembered
// there. That index is the shared state: -1 means that nothing is locked and nothing can be run.
constexpr int NO_MESSAGE = -1;
constexpr int PANEL_CELL = 0;
constexpr char CLASS_SERVICE_ITEM = 'F';
constexpr int SUBCLASS_SERVICE_ITEM = 196;

struct PanelRect {
    int x, y, w, h;
};

// One operation of the panel.
struct SmallUiOperation {
    int key;         // the operation id the module keeps
    int kind;        // the service-open handler takes rows of kind 0
    int functionId;  // the NPC function that opens the panel for it
    // A row without a check accepts no item, because PutIntoSmallPanel stops there.
    bool (*check)(CWareloft& module, IHostItem* item);
    // May be null, as in the present row; the run step then gets an empty vector.
    void (*collect)(CWareloft& module, std::vector<int*>* out);
    void (*run)(CWareloft& module, int bagIndex, std::vector<int*>* collected);
    int checkFailedMessage;
    int nothingCollectedMessage;
    PanelRect panel;
    PanelRect cell;    // control 3
    PanelRect close;   // control 2
    PanelRect button;  // control 4
    const char* title;   // encoded
    const char* buttonText;  // encoded
};

bool CheckSmallUiItem(CWareloft& module, IHostItem* item) {
    const bytes::View record = item ? module.Define(item->GetId()).record : bytes::View();
    return static_cast<char>(record.I8(general_record::CLASS)) == CLASS_SERVICE_ITEM &&
           record.I16(general_record::SUBCLASS) == SUBCLASS_SERVICE_ITEM;
}

// The vector is not read.
void RunSmallUiRequest(CWareloft& module, int bagIndex, std::vector<int*>*) { module.SendSmallUiRequest(bagIndex); }

const SmallUiOperation kOperations[] = {
    {0, 0, FUNC_SMALLUI, &CheckSmallUiItem, nullptr, &RunSmallUiRequest, 55156, NO_MESSAGE, {50, 250, 188, 180},
     {78, 99, 32, 32}, {169, -4, 28, 28}, {61, 141, 72, 26}, STORED_RAW("物品鉴定"), STORED_RAW("鉴定")},
};

const SmallUiOperation* OperationOf(int key) {
    for (const SmallUiOperation& row : kOperations)
        if (row.key == key) return &row;
    return nullptr;
}

UIValue Value(int kind, int sub, double number, const char* text = "") {
    UIValue value;
    value.kind = kind;
    value.sub = sub;
    value.number = number;
    value.text = text;
    return value;
}

// Places a control by its rectangle, relative to its parent's position.
void LayOutControl(IUiControl* control, const PanelRect& rect) {
    float x = static_cast<float>(rect.x);
    float y = static_cast<float>(rect.y);
    const float w = static_cast<float>(rect.w);
    const float h = static_cast<float>(rect.h);
    if (IUiControl* parent = control->GetParent()) {
        // SetValue serves as a query here: the parent's coordinate is read back from the number
        // after the call. A parent at 50, 250 puts a cell given as 78, 99 at 128, 349.
        UIValue px = Value(UIVALUE_LAYOUT, 0, -1.0);
        parent->SetValue(&px);
        UIValue py = Value(UIVALUE_LAYOUT, 1, -1.0);
        parent->SetValue(&py);
        x += static_cast<float>(px.number);
        y += static_cast<float>(py.number);
    }
    const float values[4] = {x, y, w, h};
    // The index doubles as the layout part: 0 and 1 are the position, 2 and 3 the width and
    // height.
    for (int i = 0; i < 4; ++i) {
        const UIValue value = Value(UIVALUE_LAYOUT, i, values[i]);
        control->SetProperty(&value);
    }
}

}  // namespace

// The request is wrapped in an NPC service message, with the panel's own message and operation
// inside. The cell travels as one byte and the count is fixed at 1, whatever the size of the
// stack. Without an NPC manager the NPC id is 0.
bool CWareloft::SendSmallUiRequest(int bagIndex) {
    ITownfolk* npcs = g_wareloftPeers.npcs;
    OutgoingRequest request(small_ui_request::SIZE, NPC_OP_RELAY);
    const bytes::Writer w = request.Fields();
    w.I32(npc_service_request::NPC_ID, npcs ? npcs->GetCurrentNpcId() : 0);
    w.U8(npc_service_request::INNER_MESSAGE, MSG_SMALLUI);
    w.U8(npc_service_request::INNER_OP, small_ui_request::OP_RUN);
    w.U8(small_ui_request::LOCATION + item_location::CONTAINER, SERVER_CONTAINER_BAG);
    w.U8(small_ui_request::LOCATION + item_location::PAGE, item_location::NO_PAGE);
    w.U8(small_ui_request::LOCATION + item_location::CELL, static_cast<uint8_t>(bagIndex));
    w.U8(small_ui_request::LOCATION + item_location::COUNT, 1);
    return SendDirect(MSG_NPC_SERVICE, request);
}

void CWareloft::OpenSmallPanel(int functionId) {
    for (const SmallUiOperation& row : kOperations) {
        if (row.kind != 0 || row.functionId != functionId) continue;
        // The key must be stored before the panel is shown, since ShowSmallPanel finds its texts
        // and rectangles through it. A function without a row changes nothing.
        m_smallPanelOperation = row.key;
        m_smallPanelOpen = true;
        ShowSmallPanel(true);
        return;
    }
}

void CWareloft::ShowSmallPanel(bool show) {
    const SmallUiOperation* row = OperationOf(m_smallPanelOperation);
    IVistapane* ui = g_wareloftPeers.ui;
    if (!row || !ui) return;
    IUiControl* panel = ui->FindControl(STORED("UI.SmallPanel"));
    IUiControl* close = ui->FindControl(STORED("UI.SmallPanel.Close"));
    IUiControl* cell = ui->FindControl(STORED("UI.SmallPanel.Cell"));
    IUiControl* button = ui->FindControl(STORED("UI.SmallPanel.Button"));
    // All four controls must exist before the first property is set, so a missing one does not
    // leave the panel half laid out.
    if (!panel || !close || !cell || !button) return;
    const UIValue title = Value(UIVALUE_TITLE, 0, -1.0, DecodeString(row->title));
    panel->SetProperty(&title);
    const UIValue label = Value(UIVALUE_TITLE, 0, -1.0, DecodeString(row->buttonText));
    button->SetProperty(&label);
    // The panel is placed first because its children read their parent's position when they are
    // laid out.
    LayOutControl(panel, row->panel);
    LayOutControl(cell, row->cell);
    LayOutControl(close, row->close);
    LayOutControl(button, row->button);
    const UIValue shown = Value(UIVALUE_PLAY_EFFECT, 0, show ? 1.0 : 0.0);
    panel->SetProperty(&shown);
}

void CWareloft::PutIntoSmallPanel(const CellRef& cell) {
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    IItemContainer* panel = GetContainer(CONTAINER_SMALL_PANEL);
    const int index = CellIndex(cell);
    if (!g_wareloftPeers.nudgery || !bag || !panel) return;
    IHostItem* item = GetItem(CONTAINER_BAG, index);
    const SmallUiOperation* row = OperationOf(m_smallPanelOperation);
    if (!item || !row || !row->check) return;
    if (!row->check(*this, item)) {
        if (row->checkFailedMessage != NO_MESSAGE) g_wareloftPeers.nudgery->ShowMessage(row->checkFailedMessage, 0);
        return;
    }
    // The copy is made before the cell is emptied, so a failed creation leaves the earlier item
    // and its lock as they were.
    IHostItem* copy = CreateItem(ITEM_CATEGORY_REFERENCE, item->GetId());
    if (!copy) return;
    panel->RemoveItem(PANEL_CELL);
    panel->PutItem(PANEL_CELL, copy, 1);
    if (IRefItem* reference = ItemObjectOf<IRefItem>(copy)) reference->SetRef(CONTAINER_BAG, index);
    // The old lock has to go before the new one is set. If bag cell 5 is put in twice, it is
    // unlocked and locked again; in the other order it would end unlocked with the index at -1.
    UnlockSmallPanelItem();
    // The whole count of the stack is locked, although the request names a single item.
    bag->SetLock(index, item->GetAttr(ITEM_ATTR_COUNT));
    m_smallPanelBagIndex = index;
}

void CWareloft::PutBagIndexIntoSmallPanel(int bagIndex) { PutIntoSmallPanel(MakeCellRef(CONTAINER_BAG, bagIndex)); }

void CWareloft::UnlockSmallPanelItem() {
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    // Without a bag the index is kept, so a later call can still release the lock.
    if (m_smallPanelBagIndex == -1 || !bag) return;
    bag->SetLock(m_smallPanelBagIndex, 0);
    m_smallPanelBagIndex = -1;
}

void CWareloft::ClearSmallPanel() {
    UnlockSmallPanelItem();
    if (IItemContainer* panel = GetContainer(CONTAINER_SMALL_PANEL)) panel->RemoveItem(PANEL_CELL);
}

void CWareloft::RunSmallPanel() {
    const SmallUiOperation* row = OperationOf(m_smallPanelOperation);
    // Both an item in the cell and the open flag are needed. Nothing is released afterwards: the
    // stack stays locked until UnlockSmallPanelItem runs.
    if (!g_wareloftPeers.nudgery || m_smallPanelBagIndex == -1 || !m_smallPanelOpen || !row) return;
    std::vector<int*> collected;
    if (row->collect) {
        row->collect(*this, &collected);
        // An empty collection is reported but does not stop the run step.
        if (collected.empty() && row->nothingCollectedMessage != NO_MESSAGE)
            g_wareloftPeers.nudgery->ShowMessage(row->nothingCollectedMessage, 0);
    }
    if (row->run) row->run(*this, m_smallPanelBagIndex, &collected);
}

// The panel's script: exactly one integer argument, else nothing changes.
int CWareloft::SmallPanelSetDoing(lua_State* L) {
    // Sets only the flag that RunSmallPanel asks for, not what is on screen. An integer other than
    // 1 clears it.
    if (lua_gettop(L) == 1) m_smallPanelOpen = trampoline::ReadInt(L, 1) == 1;
    return 0;
}

int CWareloft::SmallPanelShow(lua_State* L) {
    // Changes only what is on screen; the open flag keeps its value.
    if (lua_gettop(L) == 1) ShowSmallPanel(trampoline::ReadInt(L, 1) == 1);
    return 0;
}
