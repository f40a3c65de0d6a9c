#include "BaseItem.h"

#include "ItemObject.h"
#include "host/IHostItem.h"

namespace {
// Containers whose cells show no stack count of these items.
constexpr int CONTAINER_NO_COUNT_A = 1218;
constexpr int CONTAINER_NO_COUNT_B = 1219;

constexpr item_object::IconFields kSkillIcons = {skill_record::ICON, 0, false};

// Only growth items count time, and only when their record asks for it; the
// two categories without a table make their host item without a record.
item_object::ItemLayout BaseLayout(int category) {
    item_object::ItemLayout layout = item_object::GeneralLayout(category);
    layout.ticks = category == ITEM_CATEGORY_GROWTH;
    layout.needsTable = category != ITEM_CATEGORY_NO_TABLE && category != ITEM_CATEGORY_NO_TABLE_OTHER;
    return layout;
}
}  // namespace

CBaseItem::CBaseItem(int category, int id) : TItemObject(BaseLayout(category)) { MakeAndBind(category, id); }

int CBaseItem::Category() { return m_host ? m_host->GetCategory() : ITEM_CATEGORY_GENERAL; }

void CBaseItem::Draw(const ItemCellArgs* cell, int flags, int, int, int, uint32_t, int, int) {
    const CellBox box = ReadCellBox(cell);
    item_object::CommonDraw rules;
    rules.count = box.container != CONTAINER_NO_COUNT_A && box.container != CONTAINER_NO_COUNT_B;
    rules.coverAlso = item_object::TimeRanOut(m_host, item_object::GENERAL_TIME_LIMIT);
    item_object::DrawCommon(this, m_host, cell, flags, rules);
}

// Treasure skills (category 18) take the skill record's icon, without an
// alternative; every other category the general record's.
IImage* CBaseItem::CreateIcon(int size) {
    if (!m_host) return nullptr;
    const bool skillIcon = Category() == ITEM_CATEGORY_TREASURE_SKILL;
    const int picture = item_object::PictureOf(Record(), skillIcon ? kSkillIcons : Layout().icons, size);
    return item_object::MakeIcon(m_host, size, picture);
}
