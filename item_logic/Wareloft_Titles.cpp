// Item titles (a name with its prefixes and the suit mark), the used-item
// pair, and the fashion attributes' colours and maxima.
#include "Wareloft.h"

#include <cstdio>
#include <cstring>

#include "ItemData.h"
#include "ItemObject.h"
#include "TooltipRecords.h"

namespace {

// The fashion attributes by key: the maximum and the two thresholds of the
// colours below it.
struct FashionAttr {
    // The keys in the table are unique, so the first match FashionAttrOf finds is the only one.
    int key;
    int maximum;
    int lower;
    int upper;
};
// Each row keeps lower < upper < maximum, which the chain of tests in GetFashionAttrColor relies
// on. The first row has a second role: GetFashionAttrMax falls back to it, so moving another row
// to the front changes the maximum given for unknown keys.
constexpr FashionAttr kFashionAttrs[] = {
    {21, 120, 68, 100},    {18, 120, 68, 100},     {26, 60, 34, 50},   {25, 60, 34, 50},    {5, 2000, 1140, 1670},
    {6, 3000, 1710, 2505}, {14, 100, 57, 83},      {62, 160, 91, 134}, {63, 240, 137, 200},
};

// Null means the key has no row, and both callers have to deal with that.
const FashionAttr* FashionAttrOf(int key) {
    for (const FashionAttr& row : kFashionAttrs)
        if (row.key == key) return &row;
    return nullptr;
}

}  // namespace

// Only stores the pair that GetUsedItem hands back.
void CWareloft::SetUsedItemQuiet(int a, int b) {
    m_usedItem[0] = a;
    m_usedItem[1] = b;
}

// Either pointer may be null when the caller wants just one half of the pair.
void CWareloft::GetUsedItem(int* a, int* b) {
    if (a) *a = m_usedItem[0];
    if (b) *b = m_usedItem[1];
}

// The parts go in a fixed order: record prefix, kind prefix, item name, suit mark. The result
// lives in m_title, so the next call overwrites it and a caller that needs two titles must copy
// the first.
const char* CWareloft::BuildItemTitle(int id, int prefixKind, int prefixRecordId, bool suffix) {
    std::string title;
    if (prefixRecordId != 0) {
        // An id without a row adds no prefix, and the rest of the title is still built.
        const bytes::View row = NumberedRow(TABLE_NAME_PREFIXES, prefixRecordId);
        if (row.Data()) title += item_data::FieldText(row, prefix_row::TEXT, prefix_row::TEXT_SIZE);
    }
    if (prefixKind == 1 || prefixKind == 2) title += item_object::NamePrefix(prefixKind);
    title += GetItemName(id);
    if (suffix) title += STORED("（套装）");
    item_data::CopyGbkText(m_title, sizeof m_title, title.c_str());
    return m_title;
}

const char* CWareloft::BuildItemTitleFromData(const unsigned char* instance) {
    const bytes::View data(instance, item_instance::SIZE);
    // Null, not an empty title, tells the caller that there is no equipment data here. The layout
    // has to be tested before the equip fields below are read at their offsets.
    if (!data.Data() || data.U8(item_instance::LAYOUT) != item_instance::LAYOUT_EQUIP) return nullptr;
    const size_t equip = item_instance::EQUIP_DATA;
    return BuildItemTitle(data.I32(item_instance::ITEM_ID), data.U8(equip + equip_data::STEP),
                          data.I32(equip + equip_data::SKILL_ID), data.I32(equip + equip_data::SUIT_ID) > 0);
}

// A key outside the table has no colour: the empty text.
const char* CWareloft::GetFashionAttrColor(int key, int value) {
    // With key 21, values below 68 give /C34, 68 to 99 /C37, 100 to 119 /C40 and exactly 120 /C17;
    // anything above 120 drops back to /C34. The pointer returned belongs to m_fashionColour and
    // holds until the next call.
    const FashionAttr* row = FashionAttrOf(key);
    if (!row)
        m_fashionColour.clear();
    else if (value < row->lower)
        m_fashionColour = STORED("/C34");
    else if (value < row->upper)
        m_fashionColour = STORED("/C37");
    else if (value < row->maximum)
        m_fashionColour = STORED("/C40");
    else if (value == row->maximum)
        m_fashionColour = STORED("/C17");
    else
        m_fashionColour = STORED("/C34");
    return m_fashionColour.c_str();
}

int CWareloft::GetFashionAttrMax(int key) {
    const FashionAttr* row = FashionAttrOf(key);
    // An unknown key gets the first row's maximum, 120, rather than 0.
    return (row ? row : &kFashionAttrs[0])->maximum;
}
