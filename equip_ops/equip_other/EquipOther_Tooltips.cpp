// The extra tooltip lines of the item ids the tools' table lists: a line per
// attribute the item has (or that the builder asks for), appended to the
// builder's list no further than it has room for.
#include "EquipOther.h"
#include "ItemData.h"
#include "TooltipLines.h"
#include "host/IDataTable.h"
#include "host/IItemAttrPeer.h"

namespace {

constexpr int KEY_SIZE = 4;

// The attributes that earn a line, in the order their lines follow, and the
// text each line shows.
struct LineRule {
    int attribute;
    int text;
};
constexpr LineRule kLineRules[] = {{5, 0}, {50, 7}, {51, 8}, {14, 3}, {11, 4}};

constexpr int LINE_TEXT_COUNT = 10;

// The line texts, decoded on first use.
const char* LineText(int index) {
    static const char* const texts[LINE_TEXT_COUNT] = {
        STORED("可使用剪刀剪除装备上的技能"), STORED("可使用拓印为装备附加技能"), STORED("可拆除镶嵌的宝石"),
        STORED("可进行装备锁定"),             STORED("可进行装备分解"),           STORED("可进行技能升级"),
        STORED("可进行仙力洗胚"),             STORED("可进行仙力叠加"),           STORED("可镶嵌宝石"),
        STORED("可进行装备精炼"),
    };
    return index >= 0 && index < LINE_TEXT_COUNT ? texts[index] : "";
}

// Appends one line when the list has room for it.
bool AppendLine(const TooltipLineList& list, int lineId, int textIndex) {
    const size_t size = tooltip_lines::ENTRIES + static_cast<size_t>(list.capacity) * tooltip_line::SIZE;
    const bytes::Writer record(list.record, size);
    const int count = bytes::View(record.Data(), record.Size()).I32(tooltip_lines::COUNT);
    if (count < 0 || count >= list.capacity) return false;
    const size_t at = tooltip_lines::ENTRIES + static_cast<size_t>(count) * tooltip_line::SIZE;
    record.Zero(at, tooltip_line::SIZE);
    record.I32(at + tooltip_line::ZERO, 0);
    record.I32(at + tooltip_line::LINE_ID, lineId);
    item_data::CopyGbkText(reinterpret_cast<char*>(record.Data() + at + tooltip_line::TEXT), tooltip_line::TEXT_ROOM + 1,
                           LineText(textIndex));
    record.U8(at + tooltip_line::TEXT_END, 0);
    record.I32(at + tooltip_line::TEXT_INDEX, textIndex);
    record.I32(at + tooltip_line::COLOUR, tooltip_line::LINE_COLOUR);
    record.I32(at + tooltip_line::RESERVED_A, 0);
    record.I32(at + tooltip_line::RESERVED_B, 0);
    record.I32(at + tooltip_line::STYLE, tooltip_line::LINE_STYLE);
    record.I32(tooltip_lines::COUNT, count + 1);
    return true;
}

}  // namespace

void CEquipOther::AddTooltipLines(TooltipLineList* lines, int itemId, bool flag, int kind) {
    if (!lines || !lines->record || lines->capacity <= 0) return;
    if (!m_tooltipTable || !m_tooltipTable->FindRow(itemId, KEY_SIZE)) return;
    int lineId = TOOLTIP_LINE_FIRST_ID;
    for (const LineRule& rule : kLineRules) {
        const bool asked = !flag && kind == rule.attribute;
        if ((asked || (m_attrs && m_attrs->HasAttr(itemId, rule.attribute))) && AppendLine(*lines, lineId, rule.text))
            ++lineId;
    }
}
