// The small tooltips over the panel's numbers (kind 31). The zone under the
// cursor is found from its offset to the row's origin, which the panel's
// list control gives for each node; the texts of the equipment, category
// and pet details are kept while the cursor stays in their zone.
#include "FightingCapability.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "ItemData.h"
#include "Saturating.h"
#include "UIValue.h"
#include "host/IInputState.h"
#include "host/IUiControl.h"
#include "host/IVistapane.h"

namespace {


// The details of pets and container-30 items with tooltips.
constexpr int NODE_FIRST_PET_DETAIL = NODE_FIRST_PET + 1;
// The range covers headers and details alike; the test for a remainder of 1 by NODE_STEP then
// picks the details, which works as long as header ids are multiples of NODE_STEP.
constexpr int NODE_LAST_PET_DETAIL = NODE_FIRST_PET_DETAIL + NODE_STEP * (PET_SLOTS - 1);
constexpr int NODE_FIRST_TREASURE_DETAIL = NODE_FIRST_TREASURE + 1;
constexpr int NODE_LAST_TREASURE_DETAIL = NODE_FIRST_TREASURE_DETAIL + NODE_STEP * (CONTAINER30_CELLS - 1);

// The properties of the list control that give a node's row origin.
constexpr int PROPERTY_ROW_X = 224;
constexpr int PROPERTY_ROW_Y = 225;

// The worn position of each equipment zone, by column + 2 row - 3.
constexpr int kZonePositions[INDEXED_POSITIONS] = {2, 7, 3, 8, 0, 13, 1, 12, 4, 9, 5, 10, 11, 6};

// An offset between two bands belongs to no zone, which keeps the space between the lines of text
// free of tooltips.
struct Band {
    int low;
    int high;  // both included
};
// The zone of a band list: 0, 1, ... or -1.
template <size_t N>
int BandOf(const Band (&bands)[N], int value) {
    // The first match wins. With kBaseBands, 55 gives 2, 56 gives 3, and 20 lies in a gap and
    // gives -1.
    for (size_t i = 0; i < N; ++i)
        if (value >= bands[i].low && value <= bands[i].high) return static_cast<int>(i);
    return -1;
}

// BandText takes bands and texts of the same length N, so adding a band without its text does not
// compile.
constexpr Band kBaseBands[] = {{5, 15}, {25, 35}, {45, 55}, {56, 75}, {85, 97}};
constexpr Band kTreasureBands[] = {{5, 15}, {25, 35}, {45, 55}, {65, 75}};
constexpr Band kCategoryBands[] = {{5, 22}, {25, 42}, {45, 62}};

// Converting a double that does not fit the integer type is undefined, so infinities and NaN
// become 0 and the rest is held within 4.0e18, inside the int64 range, before the cast. Clamp then
// brings it down to an int.
int ToInt(double number) {
    if (!std::isfinite(number)) return 0;
    return sat::Clamp(static_cast<int64_t>(std::fmax(std::fmin(number, 4.0e18), -4.0e18)));
}

int Shown(int value) { return value < 0 ? 0 : value; }

// The text is passed as an argument and not as the format, so a percent sign in an item name is
// copied as it is. A text too long for the room is cut and still terminated.
void Put(char* out, size_t outSize, const char* text) {
    std::snprintf(out, outSize, "%s", text);
}

// The fixed text of the band `value` falls in, if any.
template <size_t N>
void BandText(const Band (&bands)[N], const RowName (&texts)[N], int value, char* out, size_t outSize) {
    // Outside the bands nothing is written, and the caller's empty text stands.
    const int zone = BandOf(bands, value);
    if (zone >= 0) Put(out, outSize, texts[zone].Plain());
}

}  // namespace

// On false, x and y are left as they were. Any control other than LIST_OWN is taken for the viewed
// list, so callers must first make sure it is one of the two.
bool CFightingCapabilitySystem::RowOrigin(int control, int node, int* x, int* y) {
    if (!m_ui) return false;
    IUiControl* list = m_ui->FindControl(control == LIST_OWN ? STORED("CapabilityDlg.CapabilityList")
                                                              : STORED("ViewCapabilityDlg.CapabilityList"));
    if (!list) return false;
    // One UIValue carries the question and the answer: kind names the property and sub the node,
    // it goes through SetValue and then GetValue, and the answer is read from number.
    auto property = [&](int kind) {
        UIValue value;
        value.kind = kind;
        value.sub = node;
        list->SetValue(&value);
        list->GetValue(&value);
        return ToInt(value.number);
    };
    *x = property(PROPERTY_ROW_X);
    *y = property(PROPERTY_ROW_Y);
    return true;
}

// The position in the record is the fallback, used when there is no input state to ask for the
// cursor.
void CFightingCapabilitySystem::CursorOf(const HookRecord& record, int* x, int* y) {
    *x = bytes::I32(record.Data(), record.Size(), hook_tooltip::CURSOR_X);
    *y = bytes::I32(record.Data(), record.Size(), hook_tooltip::CURSOR_Y);
    if (m_input) m_input->GetCursorPos(x, y);
}

// Turns the cursor into an offset from the row's origin, lets TooltipText choose the text and
// writes it to the record. For either list the result is 1 even if no zone was hit.
int CFightingCapabilitySystem::OnTooltip(HookRecord record) {
    const int control = bytes::I32(record.Data(), record.Size(), hook_tooltip::CONTAINER);
    const int node = bytes::I32(record.Data(), record.Size(), hook_tooltip::INDEX);
    if (!TreeOf(control)) return 0;  // another control's tooltip is not touched
    // The text is emptied first, so a gap, or a row whose origin is not found, shows nothing
    // instead of what the record held before.
    record.Zero(hook_tooltip::TEXT, hook_tooltip::TEXT_SIZE);
    int cursorX = 0, cursorY = 0;
    CursorOf(record, &cursorX, &cursorY);
    int originX = 0, originY = 0;
    if (RowOrigin(control, node, &originX, &originY)) {
        char text[TooltipCache::kSize] = {};
        // The origin is widened before it is negated, since the negative of the lowest int does
        // not fit an int. A cursor at 500 over a row starting at 420 gives dx 80, the first column
        // of the equipment zones.
        TooltipText(control, node, sat::Sum(cursorX, -int64_t{originX}), sat::Sum(cursorY, -int64_t{originY}), text,
                    sizeof text);
        record.Text(hook_tooltip::TEXT, text);
    }
    // CursorOf may have replaced the position, so the one the text was chosen by goes back into
    // the record.
    record.I32(hook_tooltip::CURSOR_X, cursorX);
    record.I32(hook_tooltip::CURSOR_Y, cursorY);
    return 1;
}

// Offsets are relative to the row. The control must be one of the two lists, because the pet
// branch uses the result of TreeOf without a test. A node that is no detail leaves the output
// untouched.
void CFightingCapabilitySystem::TooltipText(int control, int node, int dx, int dy, char* out, size_t outSize) {
    const bool own = control == LIST_OWN;
    // A cached zone hit again shows its kept text; the text is made when the
    // cursor enters the zone, and forgotten once it leaves every zone.
    auto cached = [&](TooltipCache& cache, int column, int row, auto make) {
        if (column < 0) {
            cache.Forget();
            return;
        }
        // The key is the control, node, column and row, not the numbers shown: a score that
        // changes while the cursor rests in a zone appears only after the cursor has entered the
        // zone anew.
        if (!cache.Holds(control, node, column, row)) {
            cache.text[0] = '\0';
            make(cache.text, sizeof cache.text);
            cache.control = control, cache.node = node, cache.column = column, cache.row = row;
        }
        Put(out, outSize, cache.text);
    };

    if (node == NODE_BASE_DETAIL) {
        static const RowName kTexts[] = {
            STORED_NAME("角色等级：等级越高，战斗力越高"),
            STORED_NAME("修炼：修炼值每二十点计一点战斗力"),
            STORED_NAME("成就：成就点数计入战斗力"),
            STORED_NAME("秘境：秘境评分计入战斗力"),
            STORED_NAME("荣誉：荣誉值计入战斗力"),
        };
        BandText(kBaseBands, kTexts, dy, out, outSize);
    } else if (node == NODE_EQUIPMENT_DETAIL) {
        // The limits are excluded: column 1 is 41 to 119 and column 2 is 151 to 229.
        const int column = dx > 40 && dx < 120 ? 1 : dx > 150 && dx < 230 ? 2 : -1;
        int row = -1;
        // Rows repeat every 22 pixels with a gap between them: row 1 takes -7 to 11 and row 2
        // takes 15 to 33, so at most one row matches.
        for (int r = 1; r <= 7; ++r)
            if (dy > 22 * r - 30 && dy < 22 * r - 10) row = r;
        // Column 2 in row 3 gives index 2 + 6 - 3 = 5, which is position 13. The index runs from 0
        // for the first zone to 13 for the last.
        const int position = column > 0 && row > 0 ? kZonePositions[column + 2 * row - 3] : -1;
        const EquipScoreRow* detail = position < 0 ? nullptr : own ? &m_ownRows[position] : &m_viewedRows[position];
        // A position without a filled row counts as outside every zone, so the kept text is
        // dropped and the lambda below never meets a null detail.
        const bool shown = detail && detail->used == 1;
        cached(m_equipmentTip, shown ? column : -1, row, [&](char* text, size_t size) {
            int cards = 0;
            for (int c = 0; c < detail->cardCount && c < EQUIP_ROW_CARDS; ++c) cards = Add32(cards, detail->cardScore[c]);
            std::snprintf(text, size, STORED("%s\n品质：%d\n等级：%d\n强化：%d\n宝石：%d\n时装属性：%d\n卡片：%d"),
                          detail->name, Shown(detail->qualityScore), Shown(detail->levelScore),
                          Shown(detail->strengthenScore), Shown(detail->gemScore), Shown(detail->fashionScore), cards);
        });
    } else if (node == NODE_CATEGORY_DETAIL) {
        const int column = dx >= 40 && dx <= 122 ? 1 : dx >= 132 && dx <= 214 ? 2 : -1;
        // BandOf counts from 0 and gives -1 for none; adding 1 makes the rows 1 to 3, with 0 for
        // no row.
        int row = BandOf(kCategoryBands, dy) + 1;
        // The second column has just two zones, so its third row is treated as a miss.
        if (column == 2 && row == 3) row = 0;
        cached(m_categoryTip, column > 0 && row > 0 ? column : -1, row, [&](char* text, size_t size) {
            const int flag = own ? 1 : 0;
            const char* label = "";
            int value = 0;
            // GetCategoryValue collects or adds up the category again, which the cache limits to
            // the moment the cursor enters the zone.
            if (column == 1 && row == 1) label = STORED("技能：%d"), value = GetCategoryValue(0, flag);
            if (column == 1 && row == 2) label = STORED("天赋：%d"), value = GetCategoryValue(3, flag);
            if (column == 1 && row == 3)
                label = STORED("心法：%d"),
                value = Sum32(GetCategoryValue(12, flag), GetCategoryValue(11, flag), GetCategoryValue(10, flag));
            if (column == 2 && row == 1) label = STORED("秘籍：%d"), value = GetCategoryValue(2, flag);
            if (column == 2 && row == 2) label = STORED("经脉：%d"), value = GetCategoryValue(6, flag);
            // The label serves as the format. Each zone that gets here has set one with a single
            // number in it, and a new zone must do the same.
            std::snprintf(text, size, label, value);
        });
    } else if (node >= NODE_FIRST_PET_DETAIL && node <= NODE_LAST_PET_DETAIL && node % NODE_STEP == 1) {
        const int column = dx > 30 && dx < 96 ? 1 : dx > 100 && dx < 170 ? 2 : -1;
        int row = -1;
        for (int r = 1; r <= 6; ++r)
            if (dy > 22 * r - 20 && dy < 22 * r) row = r;
        const std::vector<CapabilityNode>& tree = *TreeOf(control);
        const CapabilityNode* detail = FindNode(tree, node);
        // The node's index is the pet's slot, which can differ from its place in the list because
        // empty slots get no node.
        const int index = detail ? detail->index : -1;
        int groups[PET_GROUPS];
        // The order of the tests matters: PetGroups is asked only for a valid row, and groups,
        // which starts without values, is read only when it returned true.
        const bool shown = column == 1 && row >= 1 && row <= PET_GROUPS && PetGroups(own, index, groups);
        cached(m_petTip, shown ? column : -1, row, [&](char* text, size_t size) {
            static const RowName kLabels[] = {STORED_NAME("等级评分：%d"), STORED_NAME("成长评分：%d"),
                                              STORED_NAME("技能评分：%d")};
            std::snprintf(text, size, kLabels[row - 1].Plain(), groups[row - 1]);
        });
    } else if (node >= NODE_FIRST_TREASURE_DETAIL && node <= NODE_LAST_TREASURE_DETAIL && node % NODE_STEP == 1) {
        static const RowName kTexts[] = {
            STORED_NAME("品质加成：品质越高，加成越多"),
            STORED_NAME("强化加成：每级强化计一点"),
            STORED_NAME("等级加成：按等级计入"),
            STORED_NAME("品阶加成：按镶嵌的品阶计入"),
        };
        BandText(kTreasureBands, kTexts, dy, out, outSize);
    }
}
