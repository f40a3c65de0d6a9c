// What the item module answers about an item's state, for its own cells and
// for the other modules: whether its time limit ran out (with the boxes that
// offer to discard it) and its fashion attributes of the second kind.
#include "Wareloft.h"
#include "WareloftNumbers.h"

#include <string>

#include "ItemData.h"
#include "host/IHostItem.h"
#include "host/IServerClock.h"
#include "host/IVistapane.h"

namespace {

constexpr uint8_t FASHION_STATE_EXPIRED = 2;
constexpr size_t COLOUR_TAG_SIZE = 4;  // "/Cnn"
constexpr size_t BRACKETED_FROM = 8;   // names longer than this get brackets

// The items whose names name a fashion attribute in the expiry box.
struct FashionAttrItem {
    int attr;
    int item;
};
constexpr FashionAttrItem kFashionAttrItems[] = {
    {21, 20721010}, {18, 20721011}, {26, 20721012}, {25, 20721013}, {5, 20721014},
    {6, 20721015},  {14, 20721016}, {62, 20721017}, {63, 20721018},
};

int FashionAttrItemOf(int attr, bool* found) {
    for (const FashionAttrItem& row : kFashionAttrItems)
        if (row.attr == attr) {
            *found = true;
            return row.item;
        }
    *found = false;
    return 0;
}

// The fashion entries of an equipment instance whose state is the second kind.
template <class Each>
void ForEachExpiredFashion(IHostItem* item, Each each) {
    const bytes::View data = item_data::EquipData(item);
    const size_t count = item_data::equip::FashionCount(data);
    for (size_t e = 0; e < count; ++e) {
        const bytes::View entry = data.Sub(equip_data::FASHIONS + e * fashion_entry::SIZE, fashion_entry::SIZE);
        if (entry.U8(fashion_entry::STATE) == FASHION_STATE_EXPIRED) each(entry);
    }
}

}  // namespace

// Only general items, equipment, growth items, skill items and mounts expire.
bool CWareloft::IsItemExpired(IHostItem* item, bool showMessage) {
    if (!item) return false;
    const int category = item->GetCategory();
    switch (category) {
    case ITEM_CATEGORY_GENERAL:
    case ITEM_CATEGORY_EQUIP:
    case ITEM_CATEGORY_GROWTH:
    case ITEM_CATEGORY_SKILL_ITEM:
    case ITEM_CATEGORY_MOUNT: break;
    default: return false;
    }
    if (!item_data::Instance(item).Data() || item_data::IsNotExpired(item, category)) return false;
    IVistapane* ui = g_wareloftPeers.ui;
    if (showMessage && ui) {
        // The box's answer discards this item and no other.
        m_expiredGuid = item->GetGuid();
        if (category == ITEM_CATEGORY_EQUIP && HasFashionAttrKind2(item))
            ShowFashionExpiryBox(item);
        else
            ui->ShowMessageBox(STORED("物品已过期，是否丢弃？"), STORED("Message"), BOX_STYLE_EXPIRED, 0, 0, 0, 0, 0,
                               STORED("Check Message"));
    }
    return true;
}

bool CWareloft::SelectExpiredItem(int container, int index, bool showMessage) {
    if (!IsItemExpired(GetItem(container, index), showMessage)) return false;
    m_dialogCell = DialogCell{container, -1, index};
    return true;
}

bool CWareloft::HasFashionAttrKind2(IHostItem* item) {
    if (!item || item->GetCategory() != ITEM_CATEGORY_EQUIP) return false;
    if (Define(item->GetId()).record.I8(equip_record::CLASS) != FASHION_CLASS) return false;
    const bytes::View instance = item_data::Instance(item);
    if (!instance.Data() || instance.U8(item_instance::LAYOUT) == 0) return false;
    bool any = false;
    ForEachExpiredFashion(item, [&](const bytes::View&) { any = true; });
    return any;
}

// Names the fashion attributes that ran out, each in its colour and, when
// long, in brackets inside the colour tags.
void CWareloft::ShowFashionExpiryBox(IHostItem* item) {
    IVistapane* ui = g_wareloftPeers.ui;
    if (!ui || !item || item->GetCategory() != ITEM_CATEGORY_EQUIP ||
        Define(item->GetId()).record.I8(equip_record::CLASS) != FASHION_CLASS)
        return;
    std::string text = STORED("时装已过期，以下属性将随之消失：");
    ForEachExpiredFashion(item, [&](const bytes::View& entry) {
        bool found = false;
        const int nameItem = FashionAttrItemOf(entry.I8(fashion_entry::ATTR_ID), &found);
        const char* coloured = GetColoredItemName(nameItem);
        std::string name = coloured ? coloured : "";
        if (found && name.size() > BRACKETED_FROM) {
            name.insert(COLOUR_TAG_SIZE, STORED("【"));
            name.insert(name.size() - COLOUR_TAG_SIZE, STORED("】"));
        }
        text += name;
    });
    text += STORED("。是否丢弃该时装？");
    m_expiredGuid = item->GetGuid();
    ui->ShowMessageBox(text.c_str(), STORED("Message"), BOX_STYLE_EXPIRED, 0, 0, 0, 0, 0, STORED("Check Message"));
}
