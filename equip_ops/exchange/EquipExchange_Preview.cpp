// The exchange's source in cell 2, its preview request and the exchange
// request, the preview's reply with the upgraded item and the materials
// still needed, and clearing the cells.
#include "EquipExchange.h"

#include <cstring>

#include "Events.h"
#include "IEquipItem.h"
#include "IRefItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "Saturating.h"
#include "TableRows.h"
#include "WorkshopDialog.h"
#include "WorkshopRequests.h"
#include "WorkshopUi.h"
#include "host/IAssetry.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IVistapane.h"

namespace {

// The texts of the materials the source already brings, and their room.
constexpr size_t MATERIAL_TEXTS = 4;
constexpr size_t MATERIAL_TEXT_SIZE = 260;
constexpr size_t QUOTED_TEXT_SIZE = 2 * MATERIAL_TEXT_SIZE;

// Entry 2, for example, starts at byte 4 + 2 * 12 = 28 of the row. The result is a view into the
// row, not a copy.
bytes::View MaterialEntry(const bytes::View& row, size_t entry) {
    return row.Sub(exchange_materials::ENTRIES + entry * exchange_materials::ENTRY_SIZE, exchange_materials::ENTRY_SIZE);
}

}  // namespace

// Looks the container up anew at each call and keeps no pointer. It is null without the item
// module or its goods base, so callers have to check it.
IItemContainer* CEquipExchange::ExchangeCells() {
    IGoodsbase* goods = m_items ? m_items->GetGoodsbase() : nullptr;
    return goods ? goods->GetContainer(CONTAINER_EXCHANGE, 0) : nullptr;
}

// Every check comes before the first change, so a refused item leaves an earlier source, its
// remembered location and its preview as they were.
void CEquipExchange::PlaceSource(int container, int index) {
    IGoodsbase* goods = m_items ? m_items->GetGoodsbase() : nullptr;
    IItemContainer* cells = ExchangeCells();
    if (!goods || !cells || !m_gate) return;
    IHostItem* source = m_items->GetItem(container, index);
    if (!source || !source->GetItem() || source->GetCategory() != ITEM_CATEGORY_EQUIP) {
        ShowMessage(TEXT_EXCHANGE_NOT_EQUIPMENT);
        return;
    }
    const bytes::View recipe = RecipeOf(source->GetId());
    // With no target in cell 1 yet, having a recipe is enough. The source then goes in, and the
    // request step clears the preview instead of asking for one.
    bool fits = recipe.Data() != nullptr;
    // A target already in the list's cell must be one of the recipe's products.
    if (IHostItem* target = ItemInCell(cells, EXCHANGE_CELL_TARGET); fits && target) {
        // With a target present the answer starts again at no, and only a match with one of the
        // four ids at recipe bytes 4, 36, 68 and 100 turns it back.
        fits = false;
        for (size_t i = 0; i < exchange_recipe::TARGET_COUNT; ++i)
            if (recipe.I32(exchange_recipe::TARGETS + i * exchange_recipe::TARGET_SIZE) == target->GetId()) fits = true;
    }
    if (!fits) {
        ShowMessage(TEXT_EXCHANGE_NO_RECIPE);
        return;
    }
    if (!PutReference(m_items, cells, EXCHANGE_CELL_SOURCE, container, index)) return;
    // The location is stored only after the cell took the reference, and before the request, which
    // tests and sends these two fields.
    m_sourceContainer = container;
    m_sourceCell = index;
    SendPreviewRequest();
}

void CEquipExchange::RemoveSource() {
    if (IItemContainer* cells = ExchangeCells()) cells->RemoveItem(EXCHANGE_CELL_SOURCE);
    // With cell 2 emptied, this call finds no source and takes its clearing branch: the old
    // preview and materials go and nothing is sent.
    SendPreviewRequest();
    m_sourceContainer = -1;
    m_sourceCell = -1;
}

// The preview needs the source (with its instance) and a target with a
// record; otherwise what an earlier preview showed goes.
void CEquipExchange::SendPreviewRequest() {
    IItemContainer* cells = ExchangeCells();
    IHostItem* source = ItemInCell(cells, EXCHANGE_CELL_SOURCE);
    IHostItem* target = ItemInCell(cells, EXCHANGE_CELL_TARGET);
    if (!m_tables || !source || !source->GetInstance() || !target ||
        !m_tables->FindRecord(EXCHANGE_TARGET_TABLE, target->GetId(), 4)) {
        ClearPreview();
        return;
    }
    // -1 in either field means that no source location is remembered. Nothing is sent then, and
    // the cells stay as they are.
    if (m_sourceContainer >= 0 && m_sourceCell >= 0) SendRequest(EQUIP_OP_EXCHANGE_PREVIEW);
}

// Builds the same body for the preview and for the exchange itself; only the opcode differs. The
// target comes from m_chosenTarget, the source from the location PlaceSource remembered.
void CEquipExchange::SendRequest(uint8_t opcode) {
    EquipOpRequest request(opcode);
    const bytes::Writer out = request.Writer();
    // The translation works on a local copy, so m_sourceContainer keeps the host's container
    // number. Only the container is taken from the translation; the cell goes out as it was
    // stored.
    int container = m_sourceContainer;
    int unused = 0;
    int extra = 0;
    if (m_items) m_items->ToServerLocation(&container, &unused, &extra);
    out.I32(exchange_request::TARGET_ID, m_chosenTarget);
    out.U8(exchange_request::ONE, 1);
    out.U8(exchange_request::SOURCE_CONTAINER, static_cast<uint8_t>(container));
    out.U8(exchange_request::SOURCE_CELL, static_cast<uint8_t>(m_sourceCell));
    out.U8(exchange_request::COUNT, 1);
    SendFunctionRequest(this, FUNC_EQUIP, request);
}

void CEquipExchange::ClearPreview() {
    ClearPreviewCells();
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_EXCHANGE_MATERIALS, STORED("'%s', '%s'"), "", "");
}

// Cells 4 to 7 are left alone. The capacity bounds the work: in a container of 10 cells, cells 3,
// 8 and 9 are emptied and 10 to 12 are skipped.
void CEquipExchange::ClearPreviewCells() {
    if (IItemContainer* cells = ExchangeCells()) {
        const int last = cells->GetCapacity() - 1;
        if (EXCHANGE_CELL_PREVIEW <= last) cells->RemoveItem(EXCHANGE_CELL_PREVIEW);
        for (int cell = EXCHANGE_CELL_MATERIALS; cell <= EXCHANGE_CELL_MATERIALS_LAST && cell <= last; ++cell)
            cells->RemoveItem(cell);
    }
}

// Resets the source without going through SendPreviewRequest, so it can't cause a request. The
// target in cell 1 and m_chosenTarget stay.
void CEquipExchange::ClearExchange() {
    if (IItemContainer* cells = ExchangeCells()) cells->RemoveItem(EXCHANGE_CELL_SOURCE);
    m_sourceContainer = -1;
    m_sourceCell = -1;
    ClearPreview();
}

// Handles the reply against what the cells hold when it arrives. If the source or the target has
// been taken out since the request, a successful reply is dropped with 0. A result other than 0 is
// itself the message number, and returns 1 with the cells untouched.
int CEquipExchange::OnPreviewResult(const EquipResult& result) {
    if (result.result != 0) {
        ShowMessage(result.result);
        return 1;
    }
    IItemContainer* cells = ExchangeCells();
    IHostItem* source = ItemInCell(cells, EXCHANGE_CELL_SOURCE);
    IHostItem* target = ItemInCell(cells, EXCHANGE_CELL_TARGET);
    if (!m_items || !source || !target) return 0;
    // A new preview replaces what the last one showed.
    ClearPreviewCells();
    // Zero-filled first, so a body without a full instance block gives the preview item a blank
    // instance and not leftover stack bytes.
    unsigned char instance[item_instance::SIZE] = {};
    const bytes::View upgraded = result.body.Sub(exchange_result::INSTANCE, item_instance::SIZE);
    if (upgraded.Data()) std::memcpy(instance, upgraded.Data(), upgraded.Size());
    const int targetId = target->GetId();
    if (IHostItem* preview = m_items->CreateItem(m_items->GetItemCategory(targetId), targetId)) {
        preview->SetInstance(instance, item_instance::SIZE);
        PutNewItem(cells, EXCHANGE_CELL_PREVIEW, preview);
    }
    // The source's step, or the recipe's when the source has none.
    int step = item_data::EquipData(source).U8(equip_data::STEP);
    if (step == 0) step = RecipeOf(source->GetId()).U8(exchange_recipe::DEFAULT_STEP);
    ShowMaterials(source->GetId(), targetId, step);
    return 0;
}

// Success changes nothing in the cells here; a failure shows its message and returns 1.
int CEquipExchange::OnExchangeResult(const EquipResult& result) {
    if (result.result != 0) {
        ShowMessage(result.result);
        return 1;
    }
    return 0;
}

// The target's materials, less what the source brings: a material that is
// the source itself needs one fewer, one the source's row lists needs that
// many fewer and is named in a text; what is still needed goes into the
// cells from 8, then the material of the source's step.
void CEquipExchange::ShowMaterials(int sourceId, int targetId, int step) {
    IItemContainer* cells = ExchangeCells();
    const bytes::View own = table_rows::Record(m_tables, EXCHANGE_MATERIAL_TABLE, sourceId, 4);
    const bytes::View needed = table_rows::Record(m_tables, EXCHANGE_MATERIAL_TABLE, targetId, 4);
    // Zeroed so that a text nothing was written to reaches the script as an empty string.
    char texts[MATERIAL_TEXTS][MATERIAL_TEXT_SIZE] = {};
    size_t textCount = 0;
    int next = EXCHANGE_CELL_MATERIALS;
    // Puts one material into the next cell, which moves on only after a successful put, so skipped
    // materials leave no gaps. Id 0, a count of 0 or less, and a full container are passed over.
    auto show = [&](int id, int count) {
        if (id == 0 || count <= 0 || next > EXCHANGE_CELL_MATERIALS_LAST || !cells || next >= cells->GetCapacity()) return;
        IHostItem* item = m_items->CreateItem(m_items->GetItemCategory(id), id);
        if (!item) return;
        if (cells->GetItem(next)) cells->RemoveItem(next);
        if (cells->PutItemWithCount(next, item, count, 1) < 0) {
            // The cell did not take the item, so it still belongs to this code and has to be
            // released here.
            item->Release();
            return;
        }
        ++next;
    };
    for (size_t i = 0; i < exchange_materials::ENTRY_COUNT; ++i) {
        const bytes::View entry = MaterialEntry(needed, i);
        const int material = entry.I32(exchange_materials::ENTRY_ITEM);
        // Held in 64 bits so that the subtractions below can't overflow; the value is clamped to
        // int only when it is shown.
        long long count = entry.I32(exchange_materials::ENTRY_AMOUNT);
        if (material == 0) continue;
        if (material == sourceId) {
            --count;
        } else {
            for (size_t j = 0; j < exchange_materials::ENTRY_COUNT; ++j) {
                if (MaterialEntry(own, j).I32(exchange_materials::ENTRY_ITEM) != material) continue;
                // If the target needs 10 and the source's row lists 4, then 6 are shown. If the
                // row lists 12, the count becomes -2 and show leaves the material out.
                count -= MaterialEntry(own, j).I32(exchange_materials::ENTRY_AMOUNT);
                // The line names the count the source lists at the same place.
                if (textCount < MATERIAL_TEXTS)
                    BoundedText(texts[textCount++], MATERIAL_TEXT_SIZE)
                        .Format(STORED("%s/C00×%d"), m_items->GetColoredItemName(material),
                                MaterialEntry(own, i).I32(exchange_materials::ENTRY_AMOUNT));
                // Only the first entry of the source's row with this material counts.
                break;
            }
        }
        show(material, sat::Clamp(count));
    }
    const bytes::View recipe = RecipeOf(sourceId);
    // The step material comes last and isn't reduced by what the source brings. With two materials
    // still needed in cells 8 and 9 it lands in cell 10. A step other than 1 or 2 adds none.
    if (step == 1) show(recipe.I32(exchange_recipe::STEP1_ITEM), recipe.I16(exchange_recipe::STEP1_COUNT));
    if (step == 2) show(recipe.I32(exchange_recipe::STEP2_ITEM), recipe.I16(exchange_recipe::STEP2_COUNT));
    char first[QUOTED_TEXT_SIZE];
    char second[QUOTED_TEXT_SIZE];
    if (m_ui)
        m_ui->FireScriptEvent(UI_EVENT_EXCHANGE_MATERIALS, STORED("'%s', '%s'"),
                              QuotedArg(texts[0], MATERIAL_TEXT_SIZE, first, sizeof first),
                              QuotedArg(texts[1], MATERIAL_TEXT_SIZE, second, sizeof second));
}
