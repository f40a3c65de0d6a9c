// What a refine costs: money, reduced by two family skills in family mode;
// the family resource; and the automatic mode, which repeats refines towards
// a target level within the budgets the player set.
#include <lua.hpp>

#include <algorithm>
#include <cstdint>

#include "EquipRefine.h"
#include "EquipRefine_CostRules.h"
#include "FamilySkills.h"
#include "IEquipItem.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "host/IFamilyResource.h"
#include "host/ILuaTableHelper.h"
#include "host/INudgery.h"
#include "host/ISkillData.h"
#include "host/ISkillObject.h"
#include "host/IVistapane.h"

namespace {

// Indexes of the skill values.
enum SkillValue : int {
    SV_RESOURCE = 0,
    SV_TIER = 1,
    // Cost, flat and permille must stay next to each other in this order, here and for the second
    // skill: PushSkillDiscountInfo reads each group as three values counted from its cost.
    SV_FIRST_COST = 2,
    SV_FIRST_FLAT = 3,
    SV_FIRST_PERMILLE = 4,
    SV_FIRST_VALUE = 5,
    SV_SECOND_COST = 6,
    SV_SECOND_FLAT = 7,
    SV_SECOND_PERMILLE = 8,
    SV_FAMILY_FIRST = 9,
    SV_FAMILY_SECOND = 10,
};

// The attribute each position's two skills give their bonuses to (0: none).
constexpr int POSITION_COUNT = 14;
// Indexed by the equipment's position. Positions 6 and 11 have no skill and end in tier 0. Where
// there is an attribute, the second table's entry is the first's plus 12, so both tables must be
// changed together.
constexpr int kFirstSkillAttr[POSITION_COUNT] = {5104, 5105, 5101, 5100, 5110, 5111, 0,
                                                 5106, 5108, 5109, 5103, 0,    5102, 5107};
constexpr int kSecondSkillAttr[POSITION_COUNT] = {5116, 5117, 5113, 5112, 5122, 5123, 0,
                                                  5118, 5120, 5121, 5115, 0,    5114, 5119};

// The first skill attribute names the tier: 5100 and 5101 tier 1, ... 5110
// and 5111 tier 6; the tier's skills are 38920 + tier and 38940 + tier.
constexpr int FIRST_TIER_ATTR = 5100;
constexpr int TIER_COUNT = 6;
constexpr int FIRST_SKILL_BASE = 38920;
constexpr int SECOND_SKILL_BASE = 38940;

// Gold a missing stone costs when the automatic mode may buy it.
constexpr int64_t GOLD_PER_STONE = 20;

// Two attributes share a tier: 5107 gives step 7, and 7 / 2 + 1 is tier 4. The entry 0 gives a
// negative step and so tier 0, meaning no skill.
int Tier(int firstAttr) {
    int step = firstAttr - FIRST_TIER_ATTR;
    return step >= 0 && step < 2 * TIER_COUNT ? step / 2 + 1 : 0;
}

// Sums and differences are made in 64 bits and narrowed here, so they stop at the int limits
// instead of wrapping.
int Clamped(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// What is left of a budget, at least 0.
int Remaining(int budget, int used) { return Clamped(std::max<int64_t>(0, int64_t(budget) - used)); }

}  // namespace

// Collects the resource amount and both skills' values for the equipment in cell 0, leaving what
// it cannot find at its initial value. It also sets m_resourceCost, which CycleCheck and
// StartRunAccounting use.
SkillValues CEquipRefine::ComputeSkillValues() {
    SkillValues values;
    // Reset before any early return, so a cost from earlier equipment or from family mode cannot
    // live on.
    m_resourceCost = 0;
    if (!m_familyMode) return values;
    int* v = values.v;
    v[SV_RESOURCE] = m_resource ? m_resource->GetAmount() : 0;
    CellEquipment equipment = Equipment();
    int position = equipment.equip ? equipment.equip->GetPosition() : -1;
    // No equipment gives position -1 and ends here, before the tables are indexed.
    if (position < 0 || position >= POSITION_COUNT) return values;
    int firstAttr = kFirstSkillAttr[position];
    int secondAttr = kSecondSkillAttr[position];
    int tier = Tier(firstAttr);
    if (tier == 0) return values;
    v[SV_TIER] = tier;

    ISkillObject* first = m_skills ? m_skills->GetSkill(FIRST_SKILL_BASE + tier, 1, 0) : nullptr;
    // A skill at level 1 gives nothing; its value and record are read from level 2 on.
    if (first && first->GetLevel() > 1) {
        v[SV_FIRST_VALUE] = first->GetValue(0);
        if (const unsigned char* record = first->GetRecord()) {
            values.firstRecord = true;
            v[SV_FIRST_COST] = SkillFamilyCost(record);
            // Only the first skill's cost is charged to the family resource. The second skill's
            // cost is merely passed on to the script.
            m_resourceCost = v[SV_FIRST_COST];
            SkillBonus bonus = SkillBonusFor(record, firstAttr);
            v[SV_FIRST_FLAT] = bonus.flat;
            v[SV_FIRST_PERMILLE] = bonus.permille;
        }
    }

    // The second skill comes from the family's data and not from m_skills. Its two values are kept
    // even when it has no record; cost and bonuses need the record.
    FamilySkill second = ReadFamilySkill(m_family, m_skillRecords, SECOND_SKILL_BASE + tier);
    v[SV_FAMILY_FIRST] = second.first;
    v[SV_FAMILY_SECOND] = second.second;
    if (second.record) {
        values.secondRecord = true;
        v[SV_SECOND_COST] = SkillFamilyCost(second.record);
        SkillBonus bonus = SkillBonusFor(second.record, secondAttr);
        v[SV_SECOND_FLAT] = bonus.flat;
        v[SV_SECOND_PERMILLE] = bonus.permille;
    }
    return values;
}

// Returns the cost before reduction and stores the reduced one in m_moneyCost, which is what the
// automatic mode checks and adds up. Lost equipment gives -1 and leaves m_moneyCost as it was; an
// empty cell sets it to 0.
int CEquipRefine::BaseMoneyCost() {
    CellEquipment equipment = Equipment();
    if (equipment.lost) return -1;
    if (!equipment.equip || !equipment.record.Data() || !equipment.data) {
        m_moneyCost = 0;
        return 0;
    }
    bytes::View row = FindRow(RefineLevel(equipment) + 1, Grade(equipment));
    // A refine cost of 1250 at 15 percent is 187.5 and rounds up to 188. Without a row for the
    // next level the cost is 0.
    int base = row.Data() ? refine_cost::Base(equipment.record.I32(equip_record::REFINE_COST), row.I16(refine_row::MONEY_PERCENT))
                          : 0;
    SkillValues values = ComputeSkillValues();
    // Only the second skill changes the money. A base of 188 with permille -100 and flat -10 gives
    // 169.2 - 10 = 159.2, so 159. Outside family mode both bonuses are 0 and the base stands.
    m_moneyCost = refine_cost::Reduced(base, values.v[SV_SECOND_FLAT], values.v[SV_SECOND_PERMILLE]);
    return base;
}

int CEquipRefine::PushCost(lua_State* L) {
    lua_pushinteger(L, BaseMoneyCost());
    // This flag is left by the latest ResolveStones call and is not worked out again here.
    lua_pushinteger(L, m_lowGrade ? 1 : 0);
    return 2;
}

// Gives the script a table of the skill values, or nil outside family mode, so the script has to
// test for nil before it reads a field.
int CEquipRefine::PushSkillDiscountInfo(lua_State* L) {
    if (!m_familyMode || !m_luaHelper) {
        lua_pushnil(L);
        return 1;
    }
    SkillValues values = ComputeSkillValues();
    const int* v = values.v;
    ILuaTableHelper* table = m_luaHelper;
    lua_createtable(L, 0, 0);
    table->SetNumberField(L, STORED("FamilyResource"), v[SV_RESOURCE], -1);
    table->SetNumberField(L, STORED("SkillTier"), v[SV_TIER], -1);
    const char* firstKeys[3] = {STORED("FirstResourceCost"), STORED("FirstFlatBonus"), STORED("FirstPermilleBonus")};
    // The three keys are written as 0 first, so the script finds them even when the skill has no
    // record. The second skill's keys are treated the same way.
    for (const char* key : firstKeys) table->SetNumberField(L, key, 0, -1);
    if (values.firstRecord)
        for (int k = 0; k < 3; ++k) table->SetNumberField(L, firstKeys[k], v[SV_FIRST_COST + k], -1);
    table->SetNumberField(L, STORED("FirstSkillValue"), v[SV_FIRST_VALUE], -1);
    const char* secondKeys[3] = {STORED("SecondResourceCost"), STORED("SecondFlatBonus"), STORED("SecondPermilleBonus")};
    for (const char* key : secondKeys) table->SetNumberField(L, key, 0, -1);
    if (values.secondRecord)
        for (int k = 0; k < 3; ++k) table->SetNumberField(L, secondKeys[k], v[SV_SECOND_COST + k], -1);
    table->SetNumberField(L, STORED("FamilyValue1"), v[SV_FAMILY_FIRST], -1);
    table->SetNumberField(L, STORED("FamilyValue2"), v[SV_FAMILY_SECOND], -1);
    return 1;
}

// What is left never goes below 0: a budget of 10 with 12 used is sent as 0. A resource budget of
// -1 is sent as 0 too.
void CEquipRefine::FireRemainingBudgets() {
    if (!m_ui) return;
    m_ui->FireScriptEvent(UI_EVENT_AUTO_REFINE_UPDATE_UI, STORED("%d, %d, %d"), Remaining(m_stoneBudget, m_usedStones),
                                 Remaining(m_moneyBudget, m_usedMoney), Remaining(m_resourceBudget, m_usedResource));
}

void CEquipRefine::ReportBudgets() {
    // Sent before the totals are zeroed, so the dialog shows what the run really left over.
    FireRemainingBudgets();
    m_usedStones = m_usedMoney = m_usedResource = 0;
}

void CEquipRefine::FireStartNext() {
    if (m_automatic && m_ui) m_ui->FireScriptEvent(UI_EVENT_AUTO_REFINE_START_NEXT, "");
}

// Clearing the flag first makes a second call do nothing, so this method sends the stop event once
// per run. The used totals stay as they are.
void CEquipRefine::EndAutomaticRun() {
    if (!m_automatic) return;
    m_automatic = false;
    m_stopRequested = false;
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_AUTO_REFINE_STOP, "");
}

// Decides whether another refine may start. The need is resolved afresh, but m_moneyCost and
// m_resourceCost come from the latest cost calculation, so BaseMoneyCost must have run for this
// equipment. Missing equipment returns false without the stop event.
bool CEquipRefine::CycleCheck() {
    IWareloft* items = m_items;
    CellEquipment equipment = Equipment();
    if (!items || !Cells() || !equipment.equip || !equipment.data) return false;
    int level = RefineLevel(equipment);
    // The stones the equipment's grade refines with (the high stone counts once).
    StonePlan plan = ResolveStones(level + 1, Grade(equipment), true);
    int stones = plan.stoneId ? items->CountInBag(plan.stoneId) : 0;
    int bound = plan.boundId && plan.boundId != plan.stoneId ? items->CountInBag(plan.boundId) : 0;
    int gold = items->GetGold();
    // Added in 64 bits, as two large silver amounts could exceed an int.
    int64_t silver = int64_t(items->GetSilver1()) + items->GetSilver2();
    int resource = m_resource ? m_resource->GetAmount() : 0;
    FireRemainingBudgets();

    bool levelOk = level < m_targetLevel;
    // Bound stones count unless the player has refused them; a question not yet asked counts as
    // consent.
    int64_t available = int64_t(stones) + (m_boundChoice != BoundChoice::No ? bound : 0);
    // The gold test takes the whole need: 3 stones ask for 60 gold, whatever the bag holds. In
    // either case the budget must cover them too: 8 used and 3 needed fail a budget of 10.
    bool stonesOk = (available >= m_neededStones || (m_buyWithGold && m_neededStones * GOLD_PER_STONE <= gold)) &&
                    int64_t(m_usedStones) + m_neededStones <= m_stoneBudget;
    bool moneyOk = int64_t(m_usedMoney) + m_moneyCost <= m_moneyBudget && silver >= m_moneyCost;
    // A budget of -1 means no limit and skips the other tests, the amount on hand included. Any
    // other negative budget fails.
    bool resourceOk = m_resourceBudget == -1 ||
                      (m_resourceBudget >= 0 && m_resourceCost >= 0 && m_usedResource <= m_resourceBudget &&
                       int64_t(m_usedResource) + m_resourceCost <= m_resourceBudget && m_resourceCost <= resource);
    if (levelOk && stonesOk && moneyOk && resourceOk) return true;
    // The dialog is told to stop, but m_automatic keeps its value here.
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_AUTO_REFINE_STOP, "");
    return false;
}

// Values are stored unchecked and an unknown type is ignored. Buying with gold is switched on by
// exactly 1.
void CEquipRefine::SetAutoParam(int type, int value) {
    switch (static_cast<AutoParam>(type)) {
    case AutoParam::StoneBudget: m_stoneBudget = value; break;
    case AutoParam::MoneyBudget: m_moneyBudget = value; break;
    case AutoParam::ResourceBudget: m_resourceBudget = value; break;
    case AutoParam::BuyWithGold: m_buyWithGold = value == 1; break;
    case AutoParam::TargetLevel: m_targetLevel = value; break;
    default: break;
    }
}

void CEquipRefine::ClearAutoParams() {
    m_stoneBudget = m_moneyBudget = m_resourceBudget = 0;
    m_buyWithGold = false;
    m_automatic = false;
    m_lowGrade = false;
    m_usedStones = m_usedMoney = m_usedResource = 0;
}

// Only exactly 1 switches the mode on. A first switch-off during a refine is put off until the
// result; a second one finds m_stopRequested set and takes effect at once.
void CEquipRefine::SetAutoSwitch(double number) {
    if (number == 1) {
        m_automatic = true;
        m_stopRequested = false;
    } else if (!m_stopRequested && m_phase >= RefinePhase::Start && m_phase <= RefinePhase::Wait) {
        // A refine is running: the mode goes off when its result has arrived.
        m_stopRequested = true;
    } else {
        m_automatic = false;
        ReportBudgets();
    }
}

void CEquipRefine::OpenOneCycle() {
    if (!CycleCheck()) {
        ShowMessage(TEXT_AUTO_REFINE_CANNOT_GO_ON);
        return;
    }
    // When a refine is still running the check has refreshed the dialog, but no new permission is
    // asked for.
    if (IsIdle()) AskPermission();
}

// Keeps the costs this run starts with. The members they come from are overwritten whenever stones
// or costs are worked out again, so AddRunToTotals must add these copies.
void CEquipRefine::StartRunAccounting() {
    m_runStones = m_neededStones;
    m_runMoney = m_moneyCost;
    m_runResource = m_resourceCost;
}

void CEquipRefine::AddRunToTotals() {
    m_usedStones = Clamped(int64_t(m_usedStones) + m_runStones);
    m_usedMoney = Clamped(int64_t(m_usedMoney) + m_runMoney);
    m_usedResource = Clamped(int64_t(m_usedResource) + m_runResource);
}
