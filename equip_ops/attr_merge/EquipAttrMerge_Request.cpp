// The attribute merge's scrolls (how many a merge takes, which ones), the
// start of a merge, the merge and preview requests and their results.
#include <algorithm>
#include <cstdio>

#include "EquipAttrMerge.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "TableRows.h"
#include "WorkshopUi.h"
#include "host/IAssetry.h"
#include "host/IHostItem.h"
#include "host/INudgery.h"
#include "host/IVistapane.h"

namespace {
// The scroll text: at most this many characters.
constexpr size_t SCROLL_TEXT_CHARS = 259;
}  // namespace

bytes::View CEquipAttrMerge::PairRow(int oldId) const {
    return table_rows::Find(m_tables ? m_tables->GetTable(MERGE_PAIR_TABLE) : nullptr, oldId, 4);
}

// The scrolls of the grade steps from the new piece's grade up to the old
// one's (the pair's default grade when the old piece has none), steps 0 and
// 1 only.
int CEquipAttrMerge::CountNeededScrolls() const {
    if (!BothFilled()) return 0;
    bytes::View row = PairRow(DefinitionIdOf(BagItemOf(MERGE_CELL_OLD)));
    if (!row.Data()) return 0;
    int end = Grade(MERGE_CELL_OLD);
    if (end == 0) end = row.I8(merge_pair_row::DEFAULT_GRADE);
    end = std::min(end, MERGE_TOP_GRADE);
    const int start = std::max(Grade(MERGE_CELL_NEW), 0);
    int count = 0;
    for (int step = start; step < end; ++step) count += row.U8(merge_pair_row::SCROLLS + static_cast<size_t>(step));
    return count;
}

void CEquipAttrMerge::ShowNeededScrolls() {
    if (!m_ui) return;
    char text[SCROLL_TEXT_CHARS + 1] = "";
    const int count = CountNeededScrolls();
    if (count > 0 && m_items) std::snprintf(text, sizeof text, "%s/C00×%d", m_items->GetColoredItemName(MERGE_SCROLL), count);
    char quoted[2 * sizeof text];
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_NEED_CHARM, "'%s'", QuotedArg(text, SCROLL_TEXT_CHARS, quoted, sizeof quoted));
}

// Button 66301: a merge without scrolls is confirmed in a box; one with
// scrolls asks whether bound scrolls may be used.
void CEquipAttrMerge::StartMerge() {
    if (CountNeededScrolls() == 0) {
        ShowMessage(MERGE_BOX_CONFIRM);
        return;
    }
    if (!m_tidings) return;
    m_boundFirst = true;
    AskBoundMaterial(m_tidings,
                     "\\n\\n转移后，旧装备的属性将覆盖到新装备。\\n当新旧装备或转移材料是绑定的，转移后的装备将变成绑定。",
                     "装备品质卷轴", MERGE_CHOICE_TAG);
}

bool CEquipAttrMerge::BuildMergeRequest(bool* shortOfScrolls) {
    *shortOfScrolls = false;
    m_request = EquipOpRequest(EQUIP_OP_ATTR_MERGE);
    if (!BothFilled() || !m_items) return false;
    const uint32_t oldPiece = PackItemLocation(m_cells[MERGE_CELL_OLD].Item());
    const uint32_t newPiece = PackItemLocation(m_cells[MERGE_CELL_NEW].Item());
    if (oldPiece == 0 || newPiece == 0) return false;  // a cell names no item
    bytes::Writer out = m_request.Writer();
    out.U32(merge_request::OLD, oldPiece);
    out.U32(merge_request::NEW, newPiece);
    const int count = CountNeededScrolls();
    if (count == 0) return true;
    int written = merge_request::SCROLL_ROOM;
    if (!m_items->CollectUsableByKey(out.Data() + merge_request::SCROLLS, &written, count, MERGE_SCROLL_SUBCLASS,
                                     m_boundFirst)) {
        *shortOfScrolls = true;
        return false;
    }
    out.U8(merge_request::SCROLL_COUNT, static_cast<uint8_t>(std::clamp(written, 0, merge_request::SCROLL_ROOM)));
    return true;
}

void CEquipAttrMerge::SendMergeRequest() {
    bool shortOfScrolls = false;
    if (BuildMergeRequest(&shortOfScrolls)) {
        SendFunctionRequest(this, FUNC_ATTR_MERGE, m_request);
    } else if (shortOfScrolls) {
        ShowFreeText("装备品质卷轴材料不足，无法转移");
    }
}

// Sent whenever both pieces are in: the server answers how the new piece
// will look.
void CEquipAttrMerge::SendPreviewRequest() {
    if (!BothFilled()) return;
    const uint32_t oldPiece = PackItemLocation(m_cells[MERGE_CELL_OLD].Item());
    const uint32_t newPiece = PackItemLocation(m_cells[MERGE_CELL_NEW].Item());
    if (oldPiece == 0 || newPiece == 0) return;
    EquipOpRequest request(EQUIP_OP_ATTR_MERGE_PREVIEW);
    bytes::Writer out = request.Writer();
    out.U32(merge_request::OLD, oldPiece);
    out.U32(merge_request::NEW, newPiece);
    SendFunctionRequest(this, FUNC_EQUIP, request);
}

// A merge's success plays the effect and empties both pieces' cells.
int CEquipAttrMerge::OnMergeResult(const EquipResult& result) {
    if (result.result != 0) {
        ShowMessage(result.result);
        return 1;
    }
    m_effect.Play(m_glintry);
    ReleaseCell(MERGE_CELL_NEW);
    ReleaseCell(MERGE_CELL_OLD);
    UpdateButtons();
    return 1;
}

// The preview: the new piece with the instance the server sends, shown in
// cell 2 while the new piece is in. A refused preview shows nothing.
int CEquipAttrMerge::OnPreviewResult(const EquipResult& result) {
    bytes::View instance = result.body.Sub(equip_result::DATA, item_instance::SIZE);
    IHostItem* newPiece = m_cells[MERGE_CELL_NEW].Item();
    if (result.result != 0 || !newPiece || !m_items || !instance.Has(0, item_instance::SIZE)) return 0;
    IHostItem* preview = m_items->CreateItem(ITEM_CATEGORY_EQUIP, newPiece->GetId());
    if (!preview) return 0;
    preview->SetInstance(instance.Data(), static_cast<int>(item_instance::SIZE));
    m_cells[MERGE_CELL_PREVIEW].Take(preview);
    return 0;
}
