// The xianli description of a piece of equipment, as the UI scripts show
// it: a colour by its quality, a title, a line per xianli attribute with its
// value converted by the attribute table, and the bonus lines of a piece
// whose six attributes are stacked to the top.
#include <cstring>

#include "EquipXianli.h"
#include "IEquipItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "TableRows.h"
#include "host/IHostItem.h"

namespace {

constexpr size_t NAME_COLUMN = 12;  // bytes an attribute name is padded to
constexpr size_t FULL_LIST = 6;     // the entries of a piece whose bonus lines show

const char* const kBonusLines[] = {
    "/C01物理攻击     ＋100\n",
    "/C01法术攻击     ＋120\n",
    "/C01生命         ＋1000\n",
    "/C01战斗力       ＋60\n",
};

// a / b rounded half away from zero; b is not 0.
long long DivideRounded(long long a, long long b) {
    const bool negative = (a < 0) != (b < 0);
    const long long ua = a < 0 ? -a : a;
    const long long ub = b < 0 ? -b : b;
    const long long q = (2 * ua + ub) / (2 * ub);
    return negative ? -q : q;
}

}  // namespace

long long CEquipXianli::Converted(int kind, int value1) const {
    const bytes::View row = table_rows::FirstKeyedInBlock(m_attrTable, kind);
    long long divisor = row.Data() ? row.I32(xianli_attr_row::DIVISOR) : 1;
    const long long multiplier = row.Data() ? row.I32(xianli_attr_row::MULTIPLIER) : 1;
    // A row that divides by nothing divides by one.
    if (divisor == 0) divisor = 1;
    return DivideRounded(static_cast<long long>(value1) * multiplier, divisor);
}

void CEquipXianli::WriteDescription(IHostItem* item, char* out, size_t size) const {
    BoundedText text(out, size);
    IEquipItem* equip = item && !IsXianliEmbryo(item->GetId()) && item->GetCategory() == ITEM_CATEGORY_EQUIP
                            ? EquipItemOf(item)
                            : nullptr;
    const bytes::View data(equip ? equip->GetEquipData() : nullptr, equip_data::SIZE);
    const size_t entries = item_data::equip::XianliCount(data);
    if (entries == 0) return;
    text.Add(QualityTag(equip->GetQuality())).Add(STORED("仙力属性\n"));
    for (size_t i = 0; i < entries; ++i) {
        const size_t at = equip_data::XIANLI_ENTRIES + i * xianli_entry::SIZE;
        const int kind = data.U8(at + xianli_entry::KIND);
        if (kind == 0) continue;
        const int value1 = data.U16(at + xianli_entry::VALUE1);
        const char* name = m_items ? m_items->GetAttrName(kind) : nullptr;
        name = name ? name : "";
        text.Add("/C00").Add(name);
        for (size_t pad = std::strlen(name); pad < NAME_COLUMN; ++pad) text.Add(" ");
        text.Add("/C42").Add(STORED("＋")).Format("%d", value1).Add("/C34(＋").Format("%lld", Converted(kind, value1)).Add(")\n");
    }
    if (data.U16(equip_data::XIANLI_COUNT) == FULL_LIST && data.U16(equip_data::XIANLI_LEVEL) == XIANLI_TOP_LEVEL) {
        text.Add("\n");
        for (const char* line : kBonusLines) text.Add(line);
    }
}

int CEquipXianli::PushDescription(lua_State* L) {
    static char description[XIANLI_TEXT_SIZE];
    description[0] = '\0';
    const int container = trampoline::ReadInt(L, 1);
    const int index = trampoline::ReadInt(L, 2);
    WriteDescription(m_items ? m_items->GetItem(container, index) : nullptr, description, sizeof description);
    lua_pushstring(L, description);
    return 1;
}
