// The blessing cast's texts (attribute lines, the material), the charm the
// cast takes, the cast and apply requests, their results and the reveal of
// the rolled values after the effect.
#include <cstdio>

#include "EquipGodBlessCast.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "WorkshopRequests.h"
#include "TableRows.h"
#include "WorkshopUi.h"
#include "host/IAssetry.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IVistapane.h"

namespace {

// The texts of the dialog are at most this long.
constexpr size_t TEXT_SIZE = 1280;
// The colour of the attribute lines (refine colour).
constexpr size_t ATTR_LINE_COLOUR = 5;
// The range an attribute's rolled value may take, in percent of its base value.
constexpr int RANGE_LOW_PERCENT = 60;
constexpr int RANGE_HIGH_PERCENT = 160;

// The charms of each blessing kind: the bound one and the unbound one.
struct CharmIds {
    int kind;
    int bound;
    int unbound;
};
constexpr CharmIds kCharms[] = {
    {197, 20497011, 20497010},
    {246, 20301011, 20301010},
    {283, 20304011, 20304010},
};

// The range of an attribute found in a row of the range table.
struct AttrRange {
    bool found = false;
    int low = 0;
    int high = 0;
};
AttrRange FindRange(IDataTable* table, int key, int attrId) {
    AttrRange range;
    bytes::View row = table_rows::Find(table, key, 4);
    if (!row.Data()) return range;
    for (size_t j = 0; j < godbless_range_row::ENTRY_COUNT; ++j) {
        const size_t entry = godbless_range_row::ENTRIES + j * godbless_range_row::ENTRY_SIZE;
        if (!row.Has(entry, godbless_range_row::ENTRY_SIZE)) break;
        if (row.U8(entry + godbless_range_row::ENTRY_ATTR) != attrId) continue;
        const int base = row.U16(entry + godbless_range_row::ENTRY_BASE);
        range.found = true;
        range.low = base * RANGE_LOW_PERCENT / 100;
        range.high = base * RANGE_HIGH_PERCENT / 100;
        return range;
    }
    return range;
}

}  // namespace

// One line per attribute entry that a range row of the equipment knows:
// the first row whose range for it has an upper bound is taken, else the
// first row that has it at all; an attribute neither row has adds nothing.
const char* CEquipGodBlessCast::BuildAttrText(int count, const bytes::View& entries, const bytes::View& record) {
    static char buffer[TEXT_SIZE];
    BoundedText text(buffer, sizeof buffer);
    IDataTable* table = m_tables ? m_tables->GetTable(GODBLESS_RANGE_TABLE) : nullptr;
    if (!entries.Data() || !m_items || !table || count <= 0) return text.Text();
    const size_t entryCount = item_data::ClampCount(count, equip_data::REFINE_ATTR_ROOM);
    const int keys[] = {record.I32(equip_record::REFINE_RANGE_KEYS), record.I32(equip_record::REFINE_RANGE_KEYS + 4)};
    for (size_t i = 0; i < entryCount; ++i) {
        const size_t entry = i * attr_entry::SIZE;
        const int id = entries.U8(entry + attr_entry::ID);
        AttrRange chosen;
        for (int key : keys) {
            AttrRange range = FindRange(table, key, id);
            if (!range.found) continue;
            if (!chosen.found || chosen.high == 0) chosen = range;
            if (chosen.high != 0) break;
        }
        if (!chosen.found) continue;
        char value[32];
        std::snprintf(value, sizeof value, "%d%c", entries.U16(entry + attr_entry::VALUE),
                      entries.U8(entry + attr_entry::KIND) == attr_entry::KIND_PERCENT ? '%' : ' ');
        text.Format("%s%-12s＋%-5s(%d-%d)\n", g_colourTags[ATTR_LINE_COLOUR], m_items->GetAttrName(id), value, chosen.low,
                    chosen.high);
    }
    return text.Text();
}

void CEquipGodBlessCast::AskCharmChoice() {
    AskBoundMaterial(m_tidings, "\\n\\n使用已绑定的天赐铸造符进行天赐铸造，铸造后的装备将变成绑定。", "天赐铸造符",
                     GODBLESS_CHOICE_TAG);
}

// Which charm the cast will take (483): the charm of the equipment's
// blessing kind that the player's choice names.
void CEquipGodBlessCast::ShowMaterialText() {
    if (!m_items || !m_ui) return;
    int charm = 0;
    for (const CharmIds& ids : kCharms)
        if (ids.kind == m_blessingKind && m_charmChoice != CharmChoice::NotChosen)
            charm = m_charmChoice == CharmChoice::BoundFirst ? ids.bound : ids.unbound;
    char text[TEXT_SIZE];
    if (charm == 0)
        std::snprintf(text, sizeof text, "当前使用材料：未选择铸造材料");
    else
        std::snprintf(text, sizeof text, m_charmChoice == CharmChoice::BoundFirst ? "优先使用材料：%s×1" : "当前使用材料：%s×1",
                      m_items->GetColoredItemName(charm));
    char quoted[2 * TEXT_SIZE];
    m_ui->FireScriptEvent(UI_EVENT_SHOW_CHOOSE_CHARM, "'%s'", QuotedArg(text, TEXT_SIZE - 1, quoted, sizeof quoted));
}

// The first bag stack of a charm for the equipment's blessing kind: bound
// stacks first when the player allowed them, then unbound ones. Its location
// carries the cell item's count; 0 when there is none.
uint32_t CEquipGodBlessCast::FindCharm() {
    IHostItem* cellItem = m_cell.Item();
    if (!m_items || !m_goods || !cellItem) return 0;
    const int wanted = item_data::Record(cellItem, equip_record::SIZE).I16(equip_record::BLESSING_KIND);
    IItemContainer* bag = m_goods->GetContainer(CONTAINER_BAG, 0);
    if (wanted == 0 || !bag) return 0;
    const int cells = bag->GetCapacity();
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && m_charmChoice != CharmChoice::BoundFirst) continue;
        const uint8_t bound = pass == 0 ? 1 : 0;
        for (int cell = 0; cell < cells; ++cell) {
            IHostItem* item = bag->GetItem(cell);
            if (!item || item->GetCategory() != ITEM_CATEGORY_GENERAL) continue;
            bytes::View record = item_data::Record(item, general_record::SIZE);
            bytes::View instance = item_data::Instance(item);
            if (!record.Data() || !instance.Data() || record.I16(general_record::SUBCLASS) != wanted) continue;
            if (instance.U8(item_instance::BOUND) != bound) continue;
            return PackLocation(CONTAINER_BAG, cell, cellItem->GetAttr(ITEM_ATTR_COUNT));
        }
    }
    return 0;
}

void CEquipGodBlessCast::SendCast() {
    if (m_charmChoice == CharmChoice::NotChosen) {
        AskCharmChoice();
        return;
    }
    if (!m_cell || !m_items) return;
    const uint32_t equipment = PackItemLocation(m_cell.Item());
    if (equipment == 0) return;  // the cell names no item the server could cast on
    EquipOpRequest request(EQUIP_OP_GODBLESS_CAST);
    bytes::Writer out = request.Writer();
    out.U32(1, FindCharm());
    out.U32(5, equipment);
    if (bytes::View(request.Data(), request.Size()).U8(1 + item_location::PAGE) != item_location::NO_PAGE) {
        ShowMessage(TEXT_GODBLESS_NO_CHARM);
        return;
    }
    if (static_cast<long long>(m_items->GetSilver1()) + m_items->GetSilver2() < GODBLESS_SILVER) {
        ShowMessage(TEXT_GODBLESS_NO_MONEY);
        return;
    }
    SendFunctionRequest(this, FUNC_GODBLESS_CAST, request);
}

void CEquipGodBlessCast::SendApply() {
    const uint32_t equipment = PackItemLocation(m_cell.Item());
    if (equipment == 0) return;
    EquipOpRequest request(EQUIP_OP_GODBLESS_APPLY);
    bytes::Writer out = request.Writer();
    out.U32(1, equipment);
    out.U8(5, GODBLESS_APPLY_MODE);
    SendFunctionRequest(this, FUNC_GODBLESS_CAST, request);
}

// A cast's success: the rolled values are kept and the effect plays; they
// show at the first draw of the cell a second later. When no effect can
// play, they show at once.
int CEquipGodBlessCast::OnCastResult(const EquipResult& result) {
    if (result.result != 0) {
        ShowMessage(result.result);
        return 1;
    }
    for (size_t i = 0; i < sizeof m_rolled; ++i) m_rolled[i] = result.body.U8(godbless_result::ATTRS + i);
    if (!m_effect.Play(m_glintry) && m_cell) ShowRolledAttrs();
    return 1;
}

int CEquipGodBlessCast::OnApplyResult(const EquipResult& result) {
    if (result.result != 0) {
        ShowMessage(result.result);
        return 1;
    }
    ShowCurrentAttrs();
    if (m_ui) {
        m_ui->FireScriptEvent(UI_EVENT_SHOW_LATEST_GODBLESS, STORED("'%s'"), "");
        m_ui->FireScriptEvent(UI_EVENT_SHOW_GODBLESS_BUTTON, "%d", GODBLESS_BUTTON_STATE_CAST);
    }
    return 1;
}

// The rolled values beside the current ones, and the button ready to apply them.
void CEquipGodBlessCast::ShowRolledAttrs() {
    if (!m_ui) return;
    bytes::View rolled(m_rolled, sizeof m_rolled);
    const char* text = BuildAttrText(rolled.U8(godbless_result::ATTR_COUNT),
                                     rolled.Sub(godbless_result::ATTR_ENTRIES, sizeof m_rolled),
                                     item_data::Record(m_cell.Item(), equip_record::SIZE));
    char quoted[2 * TEXT_SIZE];
    m_ui->FireScriptEvent(UI_EVENT_ENABLE_GODBLESS_BUTTON, STORED("%d"), 1);
    m_ui->FireScriptEvent(UI_EVENT_SHOW_LATEST_GODBLESS, STORED("'%s'"), QuotedArg(text, TEXT_SIZE - 1, quoted, sizeof quoted));
    m_ui->FireScriptEvent(UI_EVENT_SHOW_GODBLESS_BUTTON, "%d", GODBLESS_BUTTON_STATE_APPLY);
    ShowCurrentAttrs();
}
