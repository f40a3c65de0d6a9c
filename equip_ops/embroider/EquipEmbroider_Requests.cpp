// The embroidery's requests: the search of the bag for shuttles, materials
// and tools, and the nine requests with their checks. Six go as function
// requests, the clear and the cut through the account lock, the rubbing
// tool directly; the open-hole request that needs the player's yes to
// bound shuttles waits in a member for the answer.
#include "EquipEmbroider.h"

#include <algorithm>
#include <vector>

#include "Events.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "SendPaths.h"
#include "WorkshopDialog.h"
#include "WorkshopUi.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IVistapane.h"

namespace {

int SubclassOf(EmbroidMaterial kind) {
    switch (kind) {
    case EmbroidMaterial::Shuttle: return EMBROID_SUBCLASS_SHUTTLE;
    case EmbroidMaterial::ClearTool: return EMBROID_SUBCLASS_CLEAR_TOOL;
    case EmbroidMaterial::Material: return EMBROID_SUBCLASS_MATERIAL;
    case EmbroidMaterial::CutTool: return EMBROID_SUBCLASS_CUT_TOOL;
    case EmbroidMaterial::RubTool: return EMBROID_SUBCLASS_RUB_TOOL;
    }
    return -1;
}

// A bag item of the embroidery's own, at its bag cell, one taken.
void WriteBagLocation(const bytes::Writer& out, size_t offset, int cell, int count = 1) {
    WriteItemLocation(out, offset, SERVER_CONTAINER_BAG, cell, count);
}

}  // namespace

// Every bag stack of the kind with an instance, bound ones and unbound ones
// apart; unless asked for, stacks whose time ran out are left out.
bool CEquipEmbroider::CollectBagMaterials(EmbroidMaterial kind, bool includeExpired, BagMaterials* out) const {
    *out = BagMaterials();
    const int subclass = SubclassOf(kind);
    IItemContainer* bag = Bag();
    if (!bag || subclass < 0) return false;
    for (int cell = 0, cells = bag->GetCapacity(); cell < cells; ++cell) {
        IHostItem* item = bag->GetItem(cell);
        const bytes::View instance = item_data::Instance(item);
        if (MaterialSubclass(item) != subclass || !instance.Data()) continue;
        if (!includeExpired && instance.U8(item_instance::general::TIME_LIMIT_KIND) != 0 &&
            instance.I32(item_instance::general::SECONDS_LEFT) <= 0)
            continue;
        const int count = std::max<int>(instance.I8(item_instance::COUNT), 0);
        if (item_data::IsBound(item)) {
            out->bound.push_back(item);
            out->boundCount += count;
        } else {
            out->unbound.push_back(item);
            out->unboundCount += count;
        }
    }
    return true;
}

void CEquipEmbroider::WriteHead(const bytes::Writer& out, uint8_t opcode, int hole) const {
    out.U8(embroid_request::OPCODE, opcode);
    WriteBagLocation(out, embroid_request::FASHION, m_fashionCell);
    out.U8(embroid_request::HOLE, static_cast<uint8_t>(hole));
}

void CEquipEmbroider::SendSplitRequest() {
    if (!m_messages || m_tab != EMBROID_TAB_SPLIT) return;
    if (m_fashionCell == -1) {
        ShowMessage(TEXT_EMBROID_NO_FASHION);
        return;
    }
    EquipOpRequest request(EQUIP_OP_EMBROID_SPLIT);
    WriteBagLocation(request.Writer(), embroid_request::FASHION, m_fashionCell);
    SendFunctionRequest(this, FUNC_EMBROID_SPLIT, request);
}

// The shuttles of a bound fashion may be bound or not; an unbound fashion
// takes unbound ones, and bound ones only when the player says yes (it
// becomes bound).
void CEquipEmbroider::SendOpenHoleRequest(int hole) {
    BagMaterials shuttles;
    IHostItem* fashion = PlacedFashion();
    if (!m_items || !m_messages || !fashion || !IsEmbroidHole(hole) ||
        !CollectBagMaterials(EmbroidMaterial::Shuttle, false, &shuttles))
        return;
    m_openHole = EquipOpRequest(EQUIP_OP_EMBROID_OPEN);
    m_openHolePending = false;
    const bytes::Writer out = m_openHole.Writer();
    WriteHead(out, EQUIP_OP_EMBROID_OPEN, hole);
    std::vector<int> cells;
    std::vector<int> amounts;
    auto pick = [&](BindMode mode) {
        return m_items->PickStacksForCount(EMBROID_CLASS, EMBROID_SUBCLASS_SHUTTLE, &cells, &amounts,
                                           EMBROID_SHUTTLE_COST[hole], mode, true) == 0;
    };
    auto write = [&]() {
        const size_t n = std::min({cells.size(), amounts.size(), embroid_request::SHUTTLE_ROOM});
        out.U16(embroid_request::SHUTTLE_COUNT, static_cast<uint16_t>(n));
        for (size_t i = 0; i < n; ++i)
            WriteBagLocation(out, embroid_request::SHUTTLES + i * item_location::SIZE, cells[i], amounts[i]);
    };
    const bool bound = item_data::IsBound(fashion);
    if (pick(bound ? BindMode::Both : BindMode::Unbound)) {
        write();
        SendFunctionRequest(this, FUNC_EMBROID_OPEN, m_openHole);
        return;
    }
    if (bound || !pick(BindMode::Both)) {
        ShowMessage(TEXT_EMBROID_NO_SHUTTLES);
        return;
    }
    write();
    m_openHolePending = true;
    m_openHoleCell = m_fashionCell;
    m_openHoleGuid = fashion->GetGuid();
    if (m_ui)
        m_ui->ShowMessageBox(STORED("使用了已绑定的织女梭，使用后时装将会/C27与角色绑定/C00，是否确认使用？"), STORED("提示"),
                             EMBROID_BOX_STYLE, EMBROID_BOX_BOUND_SHUTTLES, EMBROID_BOX_BOUND_SHUTTLES, 0, 0, 0,
                             STORED("Check Message"));
}

bool CEquipEmbroider::SameFashionPlaced() const {
    IHostItem* fashion = PlacedFashion();
    return fashion && m_fashionCell == m_openHoleCell && fashion->GetGuid() == m_openHoleGuid;
}

// Only the answer to the dialog's own box is the dialog's; its OK sends the
// waiting request while the fashion it was built for is still placed.
int CEquipEmbroider::OnConfirmOpenHole(HookRecord record) {
    BoxAnswer answer;
    if (!ReadBoxAnswer(record, &answer) || answer.boxId != EMBROID_BOX_BOUND_SHUTTLES) return 0;
    const int style = ReadHook(record).I32(hook_answer::STYLE);
    if (m_openHolePending && style == EMBROID_BOX_STYLE && answer.answer == 1 && SameFashionPlaced())
        SendFunctionRequest(this, FUNC_EMBROID_OPEN, m_openHole);
    m_openHolePending = false;
    return 1;
}

void CEquipEmbroider::SendEmbroidRequest(int hole) {
    BagMaterials materials;
    if (!m_items || !m_messages || m_fashionCell == -1 || !IsEmbroidHole(hole)) return;
    if (!CollectBagMaterials(EmbroidMaterial::Material, true, &materials) || materials.Empty()) {
        ShowMessage(TEXT_EMBROID_NO_MATERIAL);
        return;
    }
    EquipOpRequest request(EQUIP_OP_EMBROID);
    WriteHead(request.Writer(), EQUIP_OP_EMBROID, hole);
    WriteBagLocation(request.Writer(), embroid_request::TOOL, materials.FirstCell());
    SendFunctionRequest(this, FUNC_EMBROID, request);
}

// The clear and the cut take the placed tool, or the first found (bound
// ones first), and go through the account lock.
void CEquipEmbroider::SendToolThroughLock(uint8_t opcode, int hole, EmbroidMaterial kind, int missingText, int lockType) {
    if (!m_items || !m_messages || !m_net || !m_lock || m_fashionCell == -1 || !IsEmbroidHole(hole)) return;
    int toolCell = m_toolCell;
    if (toolCell == -1) {
        BagMaterials tools;
        if (!CollectBagMaterials(kind, true, &tools) || tools.Empty()) {
            ShowMessage(missingText);
            return;
        }
        toolCell = tools.FirstCell();
    }
    const bytes::Writer out = SendBufferWriter(m_net);
    if (!out.Data()) return;
    out.Zero(0, embroid_request::TOOL_REQUEST_SIZE);
    WriteHead(out, opcode, hole);
    WriteBagLocation(out, embroid_request::TOOL, toolCell);
    SendGuarded(m_lock, m_net, lockType, MSG_EQUIP, -1);
}

void CEquipEmbroider::SendClearRequest(int hole) {
    SendToolThroughLock(EQUIP_OP_EMBROID_CLEAR, hole, EmbroidMaterial::ClearTool, TEXT_EMBROID_NO_CLEAR_TOOL,
                        LOCK_TYPE_EMBROID_CLEAR);
}

void CEquipEmbroider::SendCutRequest(int hole) {
    SendToolThroughLock(EQUIP_OP_EMBROID_CUT, hole, EmbroidMaterial::CutTool, TEXT_EMBROID_NO_CUT_TOOL,
                        LOCK_TYPE_EMBROID_CUT);
}

// The rubbing tool placed with the fashion gives its attribute to a hole.
void CEquipEmbroider::SendToolRequest(int hole) {
    if (!m_items || !m_messages || !m_net || !m_lock || m_fashionCell == -1 || m_toolCell == -1 || !IsEmbroidHole(hole))
        return;
    const bytes::Writer out = SendBufferWriter(m_net);
    if (!out.Data()) return;
    out.Zero(0, embroid_request::TOOL_REQUEST_SIZE);
    WriteHead(out, EQUIP_OP_EMBROID_TOOL, hole);
    WriteBagLocation(out, embroid_request::TOOL, m_toolCell);
    SendDirect(m_net, MSG_EQUIP);
}

void CEquipEmbroider::SendRubRequest(int hole) {
    BagMaterials materials;
    BagMaterials clearTools;
    if (!m_items || !m_messages || m_fashionCell == -1 || !IsEmbroidHole(hole)) return;
    if (!CollectBagMaterials(EmbroidMaterial::Material, true, &materials) || materials.Empty()) {
        ShowMessage(TEXT_EMBROID_NO_MATERIAL);
        return;
    }
    if (!CollectBagMaterials(EmbroidMaterial::ClearTool, true, &clearTools) || clearTools.Empty()) {
        ShowMessage(TEXT_EMBROID_NO_CLEAR_TOOL);
        return;
    }
    m_rolledHole = hole;
    EquipOpRequest request(EQUIP_OP_EMBROID_RUB);
    const bytes::Writer out = request.Writer();
    WriteHead(out, EQUIP_OP_EMBROID_RUB, hole);
    WriteBagLocation(out, embroid_request::TOOL, materials.FirstCell());
    WriteBagLocation(out, embroid_request::CLEAR_TOOL, clearTools.FirstCell());
    SendFunctionRequest(this, FUNC_EMBROID, request);
}

void CEquipEmbroider::SendRubApplyRequest(int choice) {
    if (m_fashionCell == -1 || !IsEmbroidHole(m_rolledHole)) return;
    EquipOpRequest request(EQUIP_OP_EMBROID_RUB_APPLY);
    const bytes::Writer out = request.Writer();
    WriteHead(out, EQUIP_OP_EMBROID_RUB_APPLY, m_rolledHole);
    out.U8(embroid_request::KEEP, choice == 1 ? embroid_request::KEEP_NEW : embroid_request::DROP_NEW);
    SendFunctionRequest(this, FUNC_EMBROID, request);
}

// The transfer names the fashion giving the attributes first; it goes only
// with both fashions staged.
void CEquipEmbroider::SendTransferRequest() {
    if (!m_items) return;
    const int giver = m_items->GetPutItem(EMBROID_TRANSFER_GIVER);
    const int receiver = m_items->GetPutItem(EMBROID_TRANSFER_RECEIVER);
    if (giver == -1 || receiver == -1) return;
    EquipOpRequest request(EQUIP_OP_EMBROID_TRANSFER);
    WriteBagLocation(request.Writer(), embroid_request::TRANSFER_GIVER, giver);
    WriteBagLocation(request.Writer(), embroid_request::TRANSFER_RECEIVER, receiver);
    SendFunctionRequest(this, FUNC_EMBROID_TRANSFER, request);
}
