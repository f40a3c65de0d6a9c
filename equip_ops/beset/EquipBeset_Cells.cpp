// The card inlay dialog's cells: cell queries, drawing and tooltips (with
// the composed text of a card already inlaid), refreshing the dialog, and
// the inlay request.
#include <cstdio>

#include "EquipBeset.h"
#include "IEquipItem.h"
#include "IItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "WorkshopRequests.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

namespace {

constexpr size_t ITEM_TOOLTIP_LIMIT = 1280;
constexpr size_t HINT_TOOLTIP_LIMIT = 128;
// One less than the record's text size, which leaves room for the terminating zero.
constexpr size_t TEXT_TOOLTIP_LIMIT = hook_tooltip::TEXT_SIZE - 1;

bytes::View Read(const HookRecord& record) { return bytes::View(record.Data(), record.Size()); }

// Gives null both for an empty cell and for an item without an object, so callers need only one
// test.
IItem* ObjectOf(IHostItem* item) { return item ? item->GetItem() : nullptr; }

// The item's cell index in the bag, as its instance (a reference's copy of
// its item's) names it.
int InstanceCell(IHostItem* item) { return item_data::Instance(item).U8(item_instance::CELL); }

}  // namespace

// Cell 0 always gets the same switches, while cell 1 gets its two only when equipment and card are
// both in place. Another index leaves the record unchanged but still returns 1.
int CEquipBeset::OnQueryCell(HookRecord record) {
    if (!m_dialogOpen || !record.Data()) return 0;
    IItemContainer* cells = Cells();
    const int index = Read(record).I32(hook_query_cell::INDEX);
    if (index == BESET_EQUIP_CELL) {
        SetQuerySwitches(record, true, false, true);
    } else if (index == BESET_CARD_CELL) {
        const bool pair = cells && ObjectOf(cells->GetItem(BESET_EQUIP_CELL)) && cells->GetItem(BESET_CARD_CELL);
        SetQuerySwitches(record, pair, false, pair);
    }
    return 1;
}

int CEquipBeset::OnCellDraw(HookRecord record) {
    // The cells are the dialog's only while it is open: another dialog may
    // draw its own items in them.
    if (!m_dialogOpen || !record.Data()) return 0;
    bytes::View cell = Read(record);
    const int index = cell.I32(hook_draw::INDEX);
    IItemContainer* cells = Cells();
    if (cell.I32(hook_draw::CONTAINER) != CONTAINER_OPERATION || !cells ||
        (index != BESET_EQUIP_CELL && index != BESET_CARD_CELL))
        return 0;
    // The hook record's bytes are passed on as the item's ItemCellArgs, so the two layouts must
    // agree.
    if (IItem* object = ObjectOf(cells->GetItem(index)))
        object->Draw(reinterpret_cast<const ItemCellArgs*>(record.Data()), 0, cell.I32(hook_draw::FLAGS), CONTAINER_OPERATION,
                     0, 0, 0, 0);
    return 0;
}

// Once the record is known to be for the operation container the hook returns 1, even when cell 1
// has no text to show.
int CEquipBeset::OnCellTooltip(HookRecord record) {
    if (!m_dialogOpen || !record.Data() || Read(record).I32(hook_tooltip::CONTAINER) != CONTAINER_OPERATION) return 0;
    IItemContainer* cells = Cells();
    const int index = Read(record).I32(hook_tooltip::INDEX);
    const CellEquipment equipment = EquipmentInCell(m_items, BESET_EQUIP_CELL);
    if (index == BESET_EQUIP_CELL) {
        if (IItem* object = equipment.equip ? ObjectOf(equipment.item) : nullptr)
            PutTooltip(record, object->GetTooltip(record.Data(), false, 0), ITEM_TOOLTIP_LIMIT);
        else
            PutTooltip(record, STORED("请将需要镶嵌宝石的装备放入此处"), HINT_TOOLTIP_LIMIT);
        return 1;
    }
    IHostItem* cardCell = cells ? cells->GetItem(BESET_CARD_CELL) : nullptr;
    if (index != BESET_CARD_CELL || !equipment.equip || !cardCell) return 1;
    const bytes::View data(equipment.data, equip_data::SIZE);
    const Card card = CardInCell(m_items, cells, BESET_CARD_CELL);
    // The composed text is used only when the card's id matches the first inlay entry; a card
    // newly placed from the bag normally shows its own item tooltip. The count is tested first so
    // that entry 0 is not read from equipment without inlays.
    if (InlayCount(data) > 0 && cardCell->GetId() == InlayCardId(data, 0) && card)
        PutInlaidTooltip(record, card);
    else if (IItem* object = ObjectOf(cardCell))
        PutTooltip(record, object->GetTooltip(record.Data(), false, 0), ITEM_TOOLTIP_LIMIT);
    return 1;
}

void CEquipBeset::PutInlaidTooltip(const HookRecord& record, const Card& card) {
    char buffer[hook_tooltip::TEXT_SIZE];
    BoundedText text(buffer, sizeof buffer);
    // Sized for the description and used for the name as well; passing sizeof field keeps both
    // reads within it.
    char field[card_record::DESCRIPTION_SIZE + 1];
    card.record.Text(card_record::NAME, card_record::NAME_SIZE, field, sizeof field);
    text.Add(STORED("/C03已镶嵌：")).Add(field).Add(STORED("/C00\n"));
    text.Add(STORED("宝石属性\n"));
    for (size_t k = 0; k < card_record::ATTR_COUNT; ++k) {
        const size_t entry = card_record::ATTRS + k * attr_entry::SIZE;
        // Read as a signed byte, so a stored 0xFF becomes -1 and the entry is skipped below, as is
        // one with value 0. An entry with value 12 of the percent kind gives a line starting
        // "+12%" followed by the attribute's name.
        const int attr = card.record.I8(entry + attr_entry::ID);
        const unsigned value = card.record.U16(entry + attr_entry::VALUE);
        if (attr < 0 || value == 0) continue;
        text.Add(STORED("  +")).Format("%u", value);
        if (card.record.U8(entry + attr_entry::KIND) == attr_entry::KIND_PERCENT) text.Add(STORED("%"));
        text.Add(" ").Add(m_items ? m_items->GetAttrName(attr) : "").Add("\n");
    }
    card.record.Text(card_record::DESCRIPTION, card_record::DESCRIPTION_SIZE, field, sizeof field);
    text.Add(STORED("/C05")).Add(field).Add(STORED("/C00"));
    PutTooltip(record, text.Text(), TEXT_TOOLTIP_LIMIT);
}

// Works out three flags from the cells as they are now and sends them to the script: the pair can
// be confirmed, a matching charm exists, and a bind warning is due. Without equipment in cell 0 it
// returns before the event, so the script keeps the flags it had.
void CEquipBeset::Refresh() {
    IItemContainer* cells = Cells();
    const CellEquipment equipment = EquipmentInCell(m_items, BESET_EQUIP_CELL);
    if (!m_ui || !cells || !equipment.equip || !equipment.data || !equipment.record.Data()) return;
    const bytes::View data(equipment.data, equip_data::SIZE);
    IHostItem* cardCell = cells->GetItem(BESET_CARD_CELL);
    const int cardId = cardCell ? cardCell->GetId() : -1;
    bool inlaid = false;
    // Compares the exact card id over all inlay entries, unlike the check made on placing, which
    // refuses a whole series.
    for (size_t i = 0, n = InlayCount(data); i < n && !inlaid; ++i) inlaid = InlayCardId(data, i) == cardId;
    const bool ready = cells->GetItem(BESET_EQUIP_CELL) && cardCell && cardId != -1 && !inlaid;
    const Card card = CardInCell(m_items, cells, BESET_CARD_CELL);
    // Set only for a bound card going into equipment that is not yet bound.
    const bool bindWarning = !item_data::IsBound(equipment.item) && card.Bound();
    // A level 5 card gives tier (5 + 2) / 3 = 2; without a card the level is -1 and the tier 0.
    const bool charm = FindCharm(m_items, BESET_CHARM_SUBCLASS, CardTier(card ? card.Level() : -1)) >= 0;
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_EQUIP_BESET, STORED("%d, %d, %d"), ready ? 1 : 0, charm ? 1 : 0, bindWarning ? 1 : 0);
}

// Needs m_cardSource as well as both cells filled, because ResetCell can put a created item in
// cell 1 that has no bag cell behind it. The hole and charm are looked up again here, not taken
// from the last Refresh.
void CEquipBeset::Confirm(bool useCharm, double option) {
    if (!m_cardSource.Has()) {
        if (m_tidings) m_tidings->ShowNotice(STORED("请先选择要镶嵌的宝石"));
        return;
    }
    IItemContainer* cells = Cells();
    IHostItem* equipmentCell = cells ? cells->GetItem(BESET_EQUIP_CELL) : nullptr;
    IHostItem* cardCell = cells ? cells->GetItem(BESET_CARD_CELL) : nullptr;
    if (!equipmentCell || !cardCell) return;
    const int charm = FindCharm(m_items, BESET_CHARM_SUBCLASS, CardTier(CardLevel()));
    EquipOpRequest request(EQUIP_OP_BESET);
    bytes::Writer out = request.Writer();
    // The cells hold references, so the bag index comes from the item's instance and not from its
    // place in the dialog.
    WriteItemLocation(out, beset_request::EQUIPMENT, SERVER_CONTAINER_BAG, InstanceCell(equipmentCell), 1);
    WriteItemLocation(out, beset_request::CARD, SERVER_CONTAINER_BAG, InstanceCell(cardCell), 1);
    const int hole = FirstFreeHole(bytes::View(EquipmentInCell(m_items, BESET_EQUIP_CELL).data, equip_data::SIZE));
    // FirstFreeHole reports no hole as a negative number, which is sent as 0xFF.
    out.U8(beset_request::HOLE, hole < 0 ? beset_request::NO_HOLE : static_cast<uint8_t>(hole));
    // The option counts only when the bag has no matching charm: option 1 with a charm at index 7
    // sends 0, and with charm -1 it sends 1. A charm that was found but not asked for leaves both
    // the option and the charm location unset.
    out.U8(beset_request::OPTION, charm < 0 && option != 0 ? 1 : 0);
    if (useCharm && charm >= 0)
        WriteItemLocation(out, beset_request::CHARM, m_items->ToServerBag(CONTAINER_BAG), charm, 1);
    SendFunctionRequest(this, FUNC_BESET, request);
}
