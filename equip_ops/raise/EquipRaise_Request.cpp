// The wash and raise costs, the two buttons with their confirmations, the
// requests and their results.
#include "EquipRaise.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "TableRows.h"
#include "host/IHostItem.h"

namespace {
// Where a copy shows that using it up loses something: the cards inlaid in
// it, and the equipment skill it carries.
constexpr size_t COPY_CARDS = item_instance::EQUIP_DATA + equip_data::HOLES_FILLED;  // int8
constexpr size_t COPY_SKILL = item_instance::EQUIP_DATA + equip_data::SKILL_ID;      // int32
}  // namespace

bytes::View CEquipRaise::CostRow() const {
    return table_rows::Find(m_costTable, RAISE_COST_KEY, 2);
}

long long CEquipRaise::Money() const {
    return m_items ? static_cast<long long>(m_items->GetSilver1()) + m_items->GetSilver2() : 0;
}

int CEquipRaise::Stones() const { return m_items ? m_items->CountInBag(WASH_STONE) : 0; }

bool CEquipRaise::CanWash() {
    bytes::View row = CostRow();
    if (!row.Data()) return false;
    if (Money() < row.I32(raise_cost_row::WASH_MONEY)) {
        ShowMessage(TEXT_WASH_NO_MONEY);
        return false;
    }
    if (Stones() < row.I32(raise_cost_row::WASH_ITEM_NUM)) {
        ShowMessage(TEXT_WASH_NO_STONES);
        return false;
    }
    return true;
}

bool CEquipRaise::CanRaise() {
    bytes::View row = CostRow();
    if (!row.Data()) return false;
    if (!Filled(1)) {
        ShowMessage(TEXT_RAISE_NO_COPY);
        return false;
    }
    if (Money() < row.I32(raise_cost_row::RAISE_MONEY)) {
        ShowMessage(TEXT_RAISE_NO_MONEY);
        return false;
    }
    if (Stones() < row.I32(raise_cost_row::RAISE_ITEM_NUM)) {
        ShowMessage(TEXT_RAISE_NO_STONES);
        return false;
    }
    return true;
}

bool CEquipRaise::CopiesNeedConfirmation() const {
    for (int cell = 1; cell < RAISE_CELLS; ++cell) {
        bytes::View instance = item_data::Instance(BagItemOf(cell));
        if (instance.I8(COPY_CARDS) > 0 || instance.I32(COPY_SKILL) > 0) return true;
    }
    return false;
}

// Buttons 66303 and 66304: copies that would lose cards or a skill are
// confirmed in a box first; otherwise the request goes at once.
void CEquipRaise::Press(int button) {
    const bool wash = button == RAISE_BUTTON_WASH;
    if (CopiesNeedConfirmation()) {
        ShowMessage(wash ? RAISE_BOX_WASH : RAISE_BOX_RAISE);
        return;
    }
    if (wash)
        SendWash();
    else
        SendRaise();
}

void CEquipRaise::SendWash() {
    if (!Filled(0) || !CanWash()) return;
    m_request = EquipOpRequest(EQUIP_OP_WASH);
    const uint32_t piece = PackItemLocation(m_cells[0].Item());
    if (piece == 0) return;  // the cell names no item
    bytes::Writer out = m_request.Writer();
    out.U32(raise_request::PIECE, piece);
    size_t copies = 0;
    for (int cell = 1; cell < RAISE_CELLS; ++cell) {
        const uint32_t copy = PackItemLocation(m_cells[cell].Item());
        if (copy == 0) continue;
        out.U32(raise_request::COPIES + 4 * copies, copy);
        ++copies;
    }
    out.U8(raise_request::COPY_COUNT, static_cast<uint8_t>(copies));
    SendFunctionRequest(this, FUNC_EQUIP_WASH, m_request);
}

void CEquipRaise::SendRaise() {
    if (!Filled(0) || !CanRaise()) return;
    m_request = EquipOpRequest(EQUIP_OP_RAISE);
    const uint32_t piece = PackItemLocation(m_cells[0].Item());
    const uint32_t copy = PackItemLocation(m_cells[1].Item());
    if (piece == 0 || copy == 0) return;
    bytes::Writer out = m_request.Writer();
    out.U32(raise_request::PIECE, piece);
    out.U8(raise_request::COPY_COUNT, 1);
    out.U32(raise_request::COPIES, copy);
    SendFunctionRequest(this, FUNC_EQUIP_RAISE, m_request);
}

// A wash uses its copies whether it took or not; a wash that took, like a
// raise, changes the piece, which cell 0 then shows afresh.
int CEquipRaise::OnWashResult(const EquipResult& result) {
    if (result.result != 0) {
        ShowMessage(result.result);
        return 1;
    }
    if (result.body.I8(WASH_RESULT_TOOK) > 0) {
        RebindPiece();
        ShowFreeText("/C34洗练成功！");
    } else {
        ShowFreeText("洗练失败！");
    }
    EmptyCells(1, RAISE_CELLS - 1);
    UpdateButton();
    ShowSuccessRate();
    return 1;
}

int CEquipRaise::OnRaiseResult(const EquipResult& result) {
    if (result.result != 0) {
        ShowMessage(result.result);
        return 1;
    }
    RebindPiece();
    EmptyCells(1, 1);
    UpdateButton();
    ShowFreeText("/C34晋级成功！");
    return 1;
}
