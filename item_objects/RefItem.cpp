#include "RefItem.h"

#include "ItemObject.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"

namespace {

// The records of the category the reference was made for: read as far as
// that category's records go, given to the host item with its size.
item_object::ItemLayout ReferenceLayout(int category) {
    item_object::ItemLayout layout = item_object::GeneralLayout(category);
    layout.defaultRecord = 0;
    layout.bindDefaults = false;
    layout.countsDown = false;
    return layout;
}

int CategoryOf(int id) {
    IItemHome* home = item_object::Home();
    return home ? home->ItemCategory(id) : ITEM_CATEGORY_GENERAL;
}

}  // namespace

CRefItem::CRefItem(int id) : CRefItem(id, CategoryOf(id)) {}

CRefItem::CRefItem(int id, int category) : TItemObject(ReferenceLayout(category)), m_category(category) {
    if (item_object::Home()) MakeAndBind(ITEM_CATEGORY_REFERENCE, id);
}

IHostItem* CRefItem::SourceHost() {
    IItemHome* home = item_object::Home();
    IGoodsbase* goods = home ? home->Goods() : nullptr;
    return goods ? goods->GetHostItemAt(m_container, 0, m_index) : nullptr;
}

// With r referenced units and a stack of c: c - 1 when c > 0 and r > c, else
// r - 1; a count of 0 or below stays.
void CRefItem::GiveBackUnit() {
    IHostItem* source = SourceHost();
    if (!source) return;
    const int referenced = source->GetAttr(ITEM_ATTR_REFERENCED);
    if (referenced <= 0) return;
    const int count = source->GetAttr(ITEM_ATTR_COUNT);
    source->SetAttr(ITEM_ATTR_REFERENCED, count > 0 && referenced > count ? count - 1 : referenced - 1);
}

void CRefItem::Release() {
    GiveBackUnit();
    TItemObject::Release();
}

// A reference that already holds a unit of a cell gives it back before it
// takes one of the new cell, so repointing it leaves no unit held for nothing.
void CRefItem::SetRef(int container, int index) {
    if (m_holdsUnit) GiveBackUnit();
    m_holdsUnit = false;
    m_container = container;
    m_index = index;
    IHostItem* source = SourceHost();
    if (source) {
        source->SetAttr(ITEM_ATTR_REFERENCED, source->GetAttr(ITEM_ATTR_REFERENCED) + 1);
        m_holdsUnit = true;
        if (m_host) {
            m_host->SetInstance(source->GetInstance(), static_cast<int>(item_instance::SIZE));
            const uint64_t guid = source->GetGuid();
            m_host->SetGuid(static_cast<uint32_t>(guid), static_cast<uint32_t>(guid >> 32));
        }
    }
    m_cached = source;
}

void CRefItem::SetRefCache(int category, IHostItem* item) {
    m_category = category;
    m_cached = item;
}

IItem* CRefItem::GetRefItem() {
    IHostItem* source = SourceHost();
    if (source && source == m_host) return nullptr;  // a reference pointing at itself
    m_cached = source;
    return source ? source->GetItem() : nullptr;
}

void CRefItem::Draw(const ItemCellArgs* cell, int flags, int, int, int, uint32_t, int, int) {
    item_object::CommonDraw rules;
    rules.coverUsedUp = false;
    item_object::DrawCommon(this, m_host, cell, flags, rules);
}

IImage* CRefItem::CreateIcon(int size) {
    if (!m_host) return nullptr;
    if (size == item_object::ICON_ALTERNATIVE) return item_object::MakeIcon(m_host, size, item_object::NO_PICTURE);
    const size_t field = m_category == ITEM_CATEGORY_EQUIP ? equip_record::ICON
                         : m_category == ITEM_CATEGORY_PET ? pet_record::ICON
                                                           : general_record::ICON;
    return item_object::MakeIcon(m_host, size, item_object::PictureOf(Record(), {field, 0, false}, size));
}

const char* CRefItem::GetTooltip(unsigned char*, bool, int) {
    IItem* referenced = GetRefItem();
    return referenced ? referenced->GetTooltip(nullptr, false, 0) : "";
}

void CRefItem::GetNameAndColour(char* name, int nameSize, char* colour, int colourSize) {
    if (IItem* referenced = GetRefItem()) referenced->GetNameAndColour(name, nameSize, colour, colourSize);
}
