// The overlays of one cell (the state frame, the counter, the new-item
// marker) and the markers of the bag's page tabs. The draw hook runs for
// every visible cell every frame: the state is a fixed table, the known-item
// test a hash lookup.
#include "ItemDrawLastLogic.h"

#include <algorithm>

#include "CellBox.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "Platform.h"
#include "Saturating.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IInputState.h"
#include "host/IItemContainer.h"
#include "host/IRelicry.h"
#include "host/ISkillData.h"
#include "host/ISkillObject.h"
#include "host/IUiControl.h"

namespace {

// The marker blinks on and off every quarter second.
constexpr uint32_t BLINK_MS = 250;

// Frame types: the cell states, and what the item's state replaces them with.
constexpr int FRAME_1 = 1;
constexpr int FRAME_UNUSABLE = 2;
constexpr int FRAME_SECOND_REQUIREMENT = 3;
constexpr int FRAME_KEY = 6;
constexpr int FRAME_HOVER = 8;

// The player's attributes the requirements are compared with.
constexpr int ATTR_REQUIREMENT_A = 106;
constexpr int ATTR_REQUIREMENT_B = 105;

// Items that carry a counter: general items of this class and subclass.
constexpr int COUNTER_CLASS = ':';
constexpr int COUNTER_SUBCLASS = 233;
constexpr int COUNTER_MOST = 99;

// The bag's second page begins at this cell; a bag of fewer cells has no tabs.
constexpr int SECOND_PAGE = 60;

// Treasure skills (category 18) may need a magic-treasure level.
namespace treasure_skill {
constexpr size_t REQUIREMENT_KIND = 153;  // uint8
constexpr size_t REQUIRED_LEVEL = 154;    // int32
constexpr int KIND_TREASURE_LEVEL = 5;
}  // namespace treasure_skill

bool Inside(int px, int py, const CellBox& box) {
    return px >= box.x && px <= sat::Sum(box.x, box.w) && py >= box.y && py <= sat::Sum(box.y, box.h);
}

}  // namespace

IImage* CItemDrawLastLogic::FrameImage(int type) const {
    switch (type) {
    case FRAME_HOVER: return m_images[IMAGE_HOVER];
    case FRAME_SECOND_REQUIREMENT: return m_images[IMAGE_SECOND_REQUIREMENT];
    case FRAME_UNUSABLE: return m_images[IMAGE_UNUSABLE];
    case FRAME_KEY:
    case STATE_KEY_HELD: return m_images[IMAGE_KEY_HELD];
    case FRAME_1: return m_images[IMAGE_FRAME_1];
    case STATE_NORMAL: return m_images[IMAGE_NORMAL];
    default: return nullptr;  // dragged, and types without a frame
    }
}

// What the item says of its own frame: 2 not usable, 3 the second
// requirement not met, 0 nothing.
int CItemDrawLastLogic::ItemFrameState(IHostItem* item) {
    if (!m_skills) return 0;
    const int category = item->GetCategory();
    auto attribute = [this](int attr) {
        IActor* player = m_actors ? m_actors->GetMainPlayer() : nullptr;
        return player ? player->GetAttr(attr, 0) : 0;
    };
    // General items used up (categories 17 and 20 aside).
    if (item_data::IsGeneralCategory(category) && category != ITEM_CATEGORY_CLASS_F && category != ITEM_CATEGORY_SPIRIT) {
        if (!item_data::Record(item, general_record::SIZE).Data()) return 0;
        return item_data::Count(item) == 0 ? FRAME_UNUSABLE : 0;
    }
    switch (category) {
    case ITEM_CATEGORY_SKILL: {
        if (item_data::Count(item) == 0) return FRAME_UNUSABLE;
        ISkillObject* skill = m_skills->GetSkill(item->GetId(), 1, 1);
        if (!skill || !skill->GetRecord()) return 0;
        if (attribute(ATTR_REQUIREMENT_A) < skill->GetRequirementA(0)) return FRAME_UNUSABLE;
        if (attribute(ATTR_REQUIREMENT_B) < skill->GetRequirementB(0)) return FRAME_SECOND_REQUIREMENT;
        return 0;
    }
    case ITEM_CATEGORY_SKILL_9:
    case ITEM_CATEGORY_SKILL_10:
    case ITEM_CATEGORY_SKILL_13: {
        const bytes::View record = item_data::Record(item, skill_record::SIZE);
        if (!record.Data()) return 0;
        if (item_data::Count(item) == 0) return FRAME_UNUSABLE;
        if (attribute(ATTR_REQUIREMENT_A) < record.I16(skill_record::LABELLED_VALUE)) return FRAME_UNUSABLE;
        if (attribute(ATTR_REQUIREMENT_B) < record.I16(skill_record::REQUIRED_VALUE)) return FRAME_SECOND_REQUIREMENT;
        return 0;
    }
    case ITEM_CATEGORY_TREASURE_SKILL: {
        const bytes::View record = item_data::Record(item, skill_record::SIZE);
        const int level = m_treasures ? m_treasures->GetLevel() : 0;
        if (record.U8(treasure_skill::REQUIREMENT_KIND) == treasure_skill::KIND_TREASURE_LEVEL &&
            record.I32(treasure_skill::REQUIRED_LEVEL) > level)
            return FRAME_UNUSABLE;
        return 0;
    }
    default: return 0;
    }
}

bool CItemDrawLastLogic::DrawCounter(IHostItem* item, int x, int y) {
    const int category = item->GetCategory();
    if (!item_data::IsGeneralCategory(category)) return true;
    const bytes::View record = item_data::Record(item, general_record::SIZE);
    if (record.U8(general_record::CLASS) != COUNTER_CLASS || record.I16(general_record::SUBCLASS) != COUNTER_SUBCLASS)
        return true;
    for (int image = IMAGE_COUNTER_BACK; image <= IMAGE_COUNTER_FRONT; ++image)
        if (!m_images[image]) return true;
    // The counter belongs to a real item: without one, nothing more is drawn.
    const bytes::View instance = item_data::Instance(item);
    if (!instance.Data() || (instance.U32(item_instance::GUID) == 0 && instance.U32(item_instance::GUID + 4) == 0))
        return false;
    // Two digits show 0 to 99; a value outside them is shown at the nearer end.
    const int value = std::clamp(instance.I32(item_instance::general::USES), 0, COUNTER_MOST);
    m_images[IMAGE_COUNTER_BACK]->Draw(sat::Sum(x, 1), sat::Sum(y, 1), 0);
    m_images[IMAGE_COUNTER_TENS]->Draw(x, sat::Sum(y, 8), value / 10);
    m_images[IMAGE_COUNTER_UNITS]->Draw(sat::Sum(x, 7), sat::Sum(y, 1), value % 10);
    m_images[IMAGE_COUNTER_FRONT]->Draw(sat::Sum(x, 10), sat::Sum(y, 10), 0);
    return true;
}

int CItemDrawLastLogic::OnCellDraw(HookRecord record) {
    // The blink runs on the system tick, whatever cell is drawn.
    const uint32_t now = GetTickCount();
    if (now - m_lastToggle > BLINK_MS) {
        m_blink = !m_blink;
        m_lastToggle = now;
    }
    if (!record.Data()) return 0;
    const ItemCellArgs* cell = reinterpret_cast<const ItemCellArgs*>(record.Data());
    const CellBox box = ReadCellBox(cell);
    if ((box.container == CONTAINER_BAG_BAR || box.container == CONTAINER_HPMP) && m_images[IMAGE_NO_OVERLAY]) return 0;
    if (!m_items || !m_input) return 0;
    for (int image = 0; image < FRAME_IMAGES; ++image)
        if (!m_images[image]) return 0;
    const int* state = StateOf(box.container, box.index);
    if (!state) return 0;
    IHostItem* item = m_items->GetItem(box.container, box.index);
    if (!item) return 0;

    int type = *state;
    if (type == STATE_NORMAL) {
        int cursorX = 0, cursorY = 0;
        m_input->GetCursorPos(&cursorX, &cursorY);
        if (Inside(cursorX, cursorY, box)) type = FRAME_HOVER;
    }
    if (const int own = ItemFrameState(item)) type = own;
    if (box.StateBit0()) type = STATE_DRAGGED;
    if (IImage* frame = FrameImage(type)) frame->Draw(box.x, box.y, 0);

    if (!DrawCounter(item, box.x, box.y)) return 0;

    if (box.container == CONTAINER_BAG && !IsKnown(item->GetGuid()))
        m_images[m_blink ? IMAGE_NEW_ON : IMAGE_NEW_OFF]->Draw(box.x, sat::Sum(box.y, 17), 0);
    return 0;
}

// The bag's page tabs: a marker beside each page that holds an item not in
// the known set. The control's position is its rectangle's corner.
int CItemDrawLastLogic::OnTabsDraw(HookRecord record, IUiControl* control) {
    if (!record.Data() || !control) return 0;
    if (ReadHook(record).I32(hook_control_draw::WHAT) != CONTROL_BAG_TABS) return 1;
    IItemContainer* bag = m_items ? m_items->GetContainer(CONTAINER_BAG) : nullptr;
    bool firstPage = false;
    bool secondPage = false;
    const int cells = bag ? bag->GetCapacity() : 0;
    for (int cell = 0; cell < cells && cells >= SECOND_PAGE; ++cell) {
        IHostItem* item = bag->GetItem(cell);
        if (!item || IsKnown(item->GetGuid())) continue;
        if (cell < SECOND_PAGE) {
            firstPage = true;
        } else {
            secondPage = true;
            break;
        }
    }
    IImage* marker = m_images[IMAGE_NEW_ON];
    if (marker && (firstPage || secondPage)) {
        UiRect rect{};
        control->GetRect(&rect);
        if (firstPage) marker->Draw(rect.x, sat::Sum(rect.y, 20), 0);
        if (secondPage) marker->Draw(rect.x, sat::Sum(rect.y, 57), 0);
    }
    return 1;
}
