/*
 * Makes the item objects of cards, answers queries about them and builds their tooltip. The
 * constructor creates a host item, looks up its record and binds the two together, or gives the
 * host item back. Later queries go through the bound host item and return neutral values when
 * there is none. The tooltip adds its sections in a fixed order to one text, with attributes and
 * price written by helpers, and keeps the result in a buffer shared by all cards.
 */
#include "CardItem.h"

#include "ItemObject.h"
#include "TooltipLines.h"
#include "kernel.h"
#include "host/IBarterhall.h"
#include "host/IEquipPanel.h"
#include "host/IHostItem.h"

namespace {

constexpr int CARD_CLASS_SECOND = 2;
constexpr size_t POSITION_INDENT = 12;  // the width of the positions' header
constexpr size_t ATTR_NAME_WIDTH = 12;

item_object::ItemLayout CardLayout() {
    return item_object::ItemLayout{.tableCategory = ITEM_CATEGORY_CARD,
                                   .readSize = card_record::SIZE,
                                   .recordSize = static_cast<int>(card_record::SIZE),
                                   .icons = {card_record::ICON, card_record::ALT_ICON, true},
                                   .bindType = card_record::BIND_TYPE,
                                   .name = card_record::NAME,
                                   .nameSize = card_record::NAME_SIZE,
                                   .tag = card_record::QUALITY};
}

TooltipBuffer s_tooltip;

}  // namespace

// A card without a record binds nothing, so the host item made for it goes
// back at once rather than being left to nobody.
CCardItem::CCardItem(int id) : TItemObject(CardLayout()) {
    const item_object::NewHost made = item_object::CreateHost(ITEM_CATEGORY_CARD, id, ITEM_CATEGORY_CARD);
    if (!made.host) return;
    const unsigned char* record = item_object::Home()->FindRecord(made.table, id);
    if (!record) {
        made.host->Release();
        return;
    }
    Bind(made.host, record, 1);
}

// The override narrows the base class's Bind: a call with a null host item or record is ignored,
// and whatever was bound before stays bound.
void CCardItem::Bind(IHostItem* host, const void* record, int count) {
    if (!host || !record) return;
    TItemObject::Bind(host, record, count);
}

int CCardItem::GetCardClass() {
    const int id = m_host ? m_host->GetId() : 0;
    // The class is the fifth digit of the id from the right: 7021234 / 10000 = 702, whose last
    // digit 2 gives class 2. Any other digit gives class 1, as does an object without a host item,
    // whose id reads as 0.
    return (id / 10000) % 10 == CARD_CLASS_SECOND ? CARD_CLASS_SECOND : 1;
}

const unsigned char* CCardItem::GetCardRecord() {
    return m_host ? static_cast<const unsigned char*>(m_host->GetRecord()) : nullptr;
}

unsigned char* CCardItem::GetCardData() {
    unsigned char* instance = m_host ? m_host->GetInstance() : nullptr;
    // Points into the host item's own instance, past the common part, so writes through it change
    // the item itself. The pointer must not outlive the host item.
    return instance ? instance + item_instance::CATEGORY_PART : nullptr;
}

const char* CCardItem::GetTooltip(unsigned char*, bool, int) {
    using namespace tooltip;
    const bytes::View record = Record();
    if (!record.Data()) return nullptr;
    TooltipText out;
    out.Add(TitleTag()).Add(TitleColour(record.I8(card_record::QUALITY)));
    out.Add(item_data::FieldText(record, card_record::NAME, card_record::NAME_SIZE)).Add(Colour(TAG_NORMAL)).Line();
    out.Add(BodyTag()).Add(STORED("宝石卡片   "));
    if (record.U8(card_record::SHOW_BIND_LINE) != 0)
        out.Add(BodyTag()).Add(IsBound() ? STORED("已绑定") : STORED("未绑定")).Line();
    if (record.U8(card_record::VANISHES_ON_REMOVAL) != 0) out.Add(STORED("拆除后消失")).Line();
    WriteAttributes(out, record);
    const char* description = item_data::FieldText(record, card_record::DESCRIPTION, card_record::DESCRIPTION_SIZE);
    if (description[0] != '\0') out.Line().Add(STORED("说明：")).Add(description).Line();
    // The lines after the first start under the first name.
    tooltip::PositionList(out, record, card_record::POSITIONS, card_record::POSITION_COUNT, STORED("可镶嵌部位："),
                          POSITION_INDENT);
    WriteTrade(out, record);
    if (IEquipPanel* panel = item_object::Peer(&IItemHome::EquipPanel)) {
        // The score line appears from 1 upwards; 0 and negative answers are treated as no score.
        const int value = panel->GetItemValue(m_host, 0, true);
        if (value >= 1) out.Line().Add(STORED("/C08")).Add(STORED("评分：")).Int(value);
    }
    out.Line().Add(Colour(TAG_REFINE)).Add(STORED("可镶嵌于装备的孔中"));
    if (IItemHome* home = item_object::Home()) home->WriteLockLines(m_host, out);
    return out.Keep(s_tooltip, false);
}

void CCardItem::WriteAttributes(TooltipText& out, const bytes::View& record) {
    using namespace tooltip;
    // One line break sets the block off before the first attribute that is shown. Entries that are
    // not shown don't use it up, and a card with none adds no gap.
    bool first = true;
    for (size_t i = 0; i < card_record::ATTR_COUNT; ++i) {
        const Attr entry = ReadAttr(record, card_record::ATTRS + i * attr_entry::SIZE);
        if (!IsShown(entry)) continue;
        if (first) out.Line();
        first = false;
        out.Add(Colour(TAG_ATTR));
        AttrLine(out, entry, ATTR_NAME_WIDTH, true);
        out.Add(Colour(TAG_NORMAL)).Line();
    }
}

void CCardItem::WriteTrade(TooltipText& out, const bytes::View& record) {
    IBarterhall* trade = item_object::Peer(&IItemHome::Trade);
    if (!trade || !m_host) return;
    // The trade module's amount goes before the record's: with 300 and 50 the line shows 300, with
    // 0 and 50 it shows 50, and with neither above 0 there is no line. Without the trade module
    // even the record's value is not shown.
    const int count = trade->GetTradeCount(m_host);
    const int value = record.I32(card_record::TRADE_VALUE);
    if (count > 0)
        out.Add(tooltip::Colour(tooltip::TAG_NORMAL)).Add(STORED("出售价格：")).Int(count).Add(STORED("银两")).Line();
    else if (value >= 1)
        out.Add(tooltip::Colour(tooltip::TAG_NORMAL)).Add(STORED("出售价格：")).Int(value).Add(STORED("银两"));
}
