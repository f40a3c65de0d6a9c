// The use mode of the dismantling skill: switching it, the click on a piece
// of equipment, using the skill on it, the dismantling cost and the lowest
// strengthen level of the worn items.
#include <algorithm>
#include <climits>

#include "EquipOther.h"
#include "Events.h"
#include "IEquipItem.h"
#include "IItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "WorkshopCards.h"
#include "WorkshopUi.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/ISkillUse.h"
#include "host/IVistapane.h"

namespace {

// The cell the host answers with the item the player holds on the cursor.
constexpr int HELD_CONTAINER = -1;
constexpr int HELD_INDEX = -1;
constexpr int NO_PAGE = -1;

// The dismantling cost's base by the equipment's quality 0 to 4, x 10.
constexpr long long kQualityBase[] = {0, 1, 2, 5, 9};
// Scaling by ten brings the table to the range of the squared card levels added to it: quality 4
// starts at 9 x 10 = 90, as much as one card of level 9 and a bit adds (81).
constexpr long long QUALITY_BASE_SCALE = 10;
constexpr long long COST_SCALE = 15;
// Together with COST_SCALE this takes 15/1000, or 1.5 percent, of base times factor in whole
// numbers.
constexpr long long COST_DIVISOR = 1000;

constexpr size_t SPLIT_TEXT_LIMIT = 511;  // characters of the dismantling dialog's text
constexpr int WORN_CELLS_COUNTED = 6;     // the worn cells of the strengthen floor

bytes::View Read(const HookRecord& record) { return bytes::View(record.Data(), record.Size()); }

}  // namespace

// A missing item module, goods base or bag counts as empty, so SetMode and OnCellClick refuse with
// the empty-bag message in those cases too.
bool CEquipOther::BagIsEmpty() const {
    IGoodsbase* goods = m_items ? m_items->GetGoodsbase() : nullptr;
    IItemContainer* bag = goods ? goods->GetContainer(CONTAINER_BAG, 0) : nullptr;
    return !bag || bag->GetUsedCount() < 1;
}

IHostItem* CEquipOther::ItemAt(int container, int index) const {
    IGoodsbase* goods = m_items ? m_items->GetGoodsbase() : nullptr;
    IItem* object = goods ? goods->GetItemAt(container, 0, index) : nullptr;
    return object ? object->GetHost() : nullptr;
}

const char* CEquipOther::UseModeCursor() const { return m_skillCursor[0] ? m_skillCursor : STORED("EquipDismantle"); }

bool CEquipOther::IsModeOn() { return m_useMode; }

// True means the mode really changed: asking for the state it already has, or switching on with an
// empty bag, returns false and leaves the mode and cursor alone.
bool CEquipOther::SetMode(bool on) {
    if (on == m_useMode) return false;
    if (!on) {
        m_useMode = false;
        if (m_ui) m_ui->SetCursor(STORED("Normal"));
        return true;
    }
    if (BagIsEmpty()) {
        ShowMessage(TEXT_TOOLS_EMPTY_BAG);
        return false;
    }
    m_useMode = true;
    if (m_ui) {
        m_ui->SetCursor(UseModeCursor());
        m_ui->ResetCursor();
        m_ui->FireScriptEvent(UI_EVENT_OPEN_WARE, STORED("%d"), 1);
    }
    return true;
}

int CEquipOther::SetModeFromLua(double on) { return SetMode(on != 0) ? 1 : 0; }

void CEquipOther::SetCursorHold(double hold) { m_cursorHold = hold != 0; }

// Returns 0 while the mode is off or the cell is negative, and 1 once the click belongs to the
// mode, even when the piece is refused with a message.
int CEquipOther::OnCellClick(HookRecord record) {
    const bytes::View cell = Read(record);
    if (!m_useMode || !cell.Data()) return 0;
    const int container = cell.I32(hook_cell::CONTAINER);
    const int index = cell.I32(hook_cell::INDEX);
    if (container < 0 || index < 0) return 0;
    if (m_ui) m_ui->ResetCursor();
    if (BagIsEmpty()) {
        ShowMessage(TEXT_TOOLS_EMPTY_BAG);
        return 1;
    }
    IHostItem* item = ItemAt(container, index);
    IEquipItem* equip = EquipItemOf(item);
    if (!equip) {
        ShowMessage(TEXT_TOOLS_NOT_EQUIPMENT);
        return 1;
    }
    if (!equip->IsSpecialTarget()) {
        ShowMessage(TEXT_TOOLS_NOT_DISMANTLABLE);
        return 1;
    }
    // Only a piece that passed both checks is remembered. UseOnTarget reads this cell later, when
    // the dialog has been confirmed, so it must be stored before the dialog opens.
    m_useContainer = container;
    m_useIndex = index;
    if (!m_ui) return 1;
    char name[equip_record::NAME_SIZE + 1];
    bytes::View(equip->GetEquipRecord(), equip_record::SIZE).Text(equip_record::NAME, equip_record::NAME_SIZE, name, sizeof name);
    char buffer[SPLIT_TEXT_LIMIT + 1];
    BoundedText text(buffer, sizeof buffer);
    text.Add(QualityTag(equip->GetQuality())).Add(name).Add(STORED("/C00"));
    // Room for two characters per character of text plus the terminator: 2 x 511 + 1 = 1023.
    char quoted[2 * SPLIT_TEXT_LIMIT + 1];
    m_ui->FireScriptEvent(UI_EVENT_OPEN_EQUIP_SPLIT, STORED("%d, '%s'"), 1,
                          QuotedArg(text.Text(), SPLIT_TEXT_LIMIT, quoted, sizeof quoted));
    return 1;
}

void CEquipOther::UseOnTarget() {
    if (m_skillUse && m_items) {
        // The skill and its target cell go to the skill peer before the event is sent, because the
        // event itself carries only the skill number.
        m_skillUse->SetSkill(DISMANTLE_SKILL);
        m_skillUse->SetContainer(m_useContainer);
        m_skillUse->SetIndex(m_useIndex);
        m_skillUse->SetPage(NO_PAGE);
        SendEvent4(EVT_CLIENT, CLIENT_CAST_SKILL, DISMANTLE_SKILL, 0, 0, 0);
    }
    // The mode ends whether or not the skill could be cast.
    SetMode(false);
}

// Base is the quality value plus the square of each inlaid card's level, then multiplied by the
// record's factor and 1.5 percent. Quality 3 with cards of level 4 and 6 gives 50 + 16 + 36 = 102;
// with factor 20 that is 102 x 20 x 15 / 1000 = 30.6, charged as 31.
long long CEquipOther::DismantleCost(IHostItem* item) const {
    IEquipItem* equip = EquipItemOf(item);
    const bytes::View data(equip ? equip->GetEquipData() : nullptr, equip_data::SIZE);
    if (!data.Data() || !m_items) return 0;
    const int quality = data.I8(equip_data::QUALITY);
    // The quality indexes kQualityBase, so anything outside 0 to 4 must leave here; it costs 0.
    if (quality < 0 || quality >= static_cast<int>(std::size(kQualityBase))) return 0;
    long long base = kQualityBase[quality] * QUALITY_BASE_SCALE;
    for (size_t i = 0, n = CardEntryCount(data); i < n; ++i) {
        const int card = InlayCardId(data, i);
        if (card == 0) continue;
        const unsigned char* record = m_items->GetItemRecord(card);
        // One card without a record makes the whole cost 0, not just that card's share; an empty
        // slot above is merely skipped.
        if (!record) return 0;
        const long long level = bytes::View(record, card_record::SIZE).I16(card_record::LEVEL);
        base += level * level;
    }
    const long long factor = bytes::View(equip->GetEquipRecord(), equip_record::SIZE).I32(equip_record::DISMANTLE_COST);
    // Adding the divisor less one rounds a fraction up, so a small positive cost never becomes 0.
    return (base * factor * COST_SCALE + COST_DIVISOR - 1) / COST_DIVISOR;
}

// With -1 the mode just ends. Otherwise the held piece is checked first; if nothing is held, the
// function returns early and the mode stays on. The message is only a notice: the mode ends after
// it as well.
void CEquipOther::CheckCost(int n) {
    if (n != -1) {
        IHostItem* held = ItemAt(HELD_CONTAINER, HELD_INDEX);
        if (!held) return;
        IEquipItem* equip = EquipItemOf(held);
        // m_items needs no check here: ItemAt finds nothing without it, so a held item proves it
        // is there.
        if (equip && equip->IsBound() && DismantleCost(held) > m_items->GetSilver1()) ShowMessage(TEXT_TOOLS_BOUND_COST);
    }
    SetMode(false);
}

int CEquipOther::PushStrengthenFloor(lua_State* L) {
    // INT_MAX gives way to the first cell read; without the item module the loop does not run and
    // the answer is 0.
    int lowest = m_items ? INT_MAX : 0;
    for (int cell = 0; cell < WORN_CELLS_COUNTED && m_items; ++cell) {
        IHostItem* item = m_items->GetItem(CONTAINER_EQUIPPED, cell);
        // An empty cell counts as level 0, so levels 5, 7, 3, 6, 4 and one empty cell give 0, not
        // 3.
        lowest = std::min(lowest, item ? static_cast<int>(item_data::EquipData(item).I8(equip_data::STRENGTHEN_LEVEL)) : 0);
    }
    lua_pushstring(L, "");
    lua_pushinteger(L, lowest);
    // Two results are left on the stack; the level is the second.
    return 2;
}
