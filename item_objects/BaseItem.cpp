#include "BaseItem.h"

#include "ItemObject.h"
#include "host/IHostItem.h"

namespace {
// Containers whose cells show no stack count of these items.
constexpr int CONTAINER_NO_COUNT_A = 1218;
constexpr int CONTAINER_NO_COUNT_B = 1219;

constexpr item_object::IconFields kGeneralIcons = {general_record::ICON, general_record::ALT_ICON, true};
constexpr item_object::IconFields kSkillIcons = {skill_record::ICON, 0, false};
}  // namespace

CBaseItem::CBaseItem(int category, int id) : m_home(item_object::Home()) {
    const item_object::NewHost made = item_object::CreateHost(category, id, category);
    if (!made.host) return;
    Bind(made.host, item_data::FindRow(made.table, id), 1);
    if (category == ITEM_CATEGORY_GROWTH && Record().U8(general_record::TIME_LIMIT_KIND) != 0)
        m_home->AddTickItem(this);
}

CBaseItem::~CBaseItem() { item_object::LeaveTickList(this); }

void CBaseItem::Release() {
    item_object::ReleaseIcons(m_host);
    item_object::LeaveTickList(this);
    delete this;
}

int CBaseItem::Category() { return m_host ? m_host->GetCategory() : ITEM_CATEGORY_GENERAL; }

bytes::View CBaseItem::Record() { return item_data::Record(m_host, item_data::RecordSize(Category())); }

void CBaseItem::Bind(IHostItem* host, const void* record, int count) {
    m_host = host;
    if (!host) return;
    const int category = host->GetCategory();
    IItemHome* home = item_object::Home();
    if (!record && home) record = item_data::FindRow(home->CategoryTable(category), item_object::DEFAULT_GENERAL_ITEM);
    item_object::BindHost(this, host, record, home ? home->RecordSize(category) : 0, count);
}

void CBaseItem::Draw(const ItemCellArgs* cell, int flags, int, int, int, uint32_t, int, int) {
    const CellBox box = ReadCellBox(cell);
    item_object::CommonDraw rules;
    rules.count = box.container != CONTAINER_NO_COUNT_A && box.container != CONTAINER_NO_COUNT_B;
    rules.coverAlso = item_object::TimeRanOut(m_host, item_object::GENERAL_TIME_LIMIT);
    item_object::DrawCommon(this, m_host, cell, flags, rules);
}

void CBaseItem::Update(int elapsedMs) { item_object::CountDownGeneral(this, m_host, m_elapsedMs, elapsedMs); }

// The texts of these items are not part of the library yet.
const char* CBaseItem::GetTooltip(unsigned char*, bool, int) { return nullptr; }

IImage* CBaseItem::CreateIcon(int size) {
    if (!m_host) return nullptr;
    IItemHome* home = item_object::Home();
    const bool skillIcon = home && home->ItemCategory(m_host->GetId()) == ITEM_CATEGORY_TREASURE_SKILL;
    const int picture = item_object::PictureOf(Record(), skillIcon ? kSkillIcons : kGeneralIcons, size);
    return item_object::MakeIcon(m_host, size, picture);
}

bool CBaseItem::NeedsBindWarning() {
    return item_object::NeedsBindWarning(m_host, Record(), general_record::BIND_TYPE);
}

void CBaseItem::GetNameAndColour(char* name, int nameSize, char* colour, int colourSize) {
    const bytes::View record = Record();
    if (!record.Data()) return;
    item_object::WriteNameAndColour(item_data::FieldText(record, general_record::NAME, general_record::NAME_SIZE),
                                    item_object::QualityTag(record.I8(general_record::QUALITY)), name, nameSize,
                                    colour, colourSize);
}

bool CBaseItem::IsBound() { return item_data::IsBound(m_host); }
