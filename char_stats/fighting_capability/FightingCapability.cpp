// The combat-power module's tables (peers, Lua functions, hooks, score
// tables, images), its events, its start and stop, and the total.
#include "FightingCapability.h"

#include <cstring>

#include "Events.h"
#include "ItemEvents.h"
#include "ModuleKeys.h"
#include "TableRows.h"
#include "host/Glyphbank2.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IBaseScoreSource.h"
#include "host/IDataTable.h"
#include "host/IDelvehall.h"
#include "host/IEffect.h"
#include "host/IGlintry.h"
#include "host/IImage.h"
#include "host/IInputState.h"
#include "host/ILedgerin.h"
#include "host/IPetData.h"
#include "host/IRenderer.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"
#include "IWareloft.h"

// Keeps the player's combat power current and hands it to the UI. Start binds the peers, then
// registers the Lua functions and hooks and loads the images, tables and effect through them, so
// the binding has to come first. From then on each mapped notice ends in Recalculate, which adds
// five parts, stores total and digits, writes the actor attribute and may fire a script event. The
// tree of the panel is rebuilt after that, from the fresh scores. Stop undoes only the UI
// registration and the images.
EXPORT_MODULE_FACTORY(CreateFightingCapabilitySystem, CFightingCapabilitySystem)

// What the host means by the notices of the character's state is its own;
// on each of them the score is worked out again.
BEGIN_EVENT_MAP(CFightingCapabilitySystem)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_CLIENT, CLIENT_CAPABILITY_CHANGED, OnRecalcRequest)
EVENT_ROW(EVT_SKILL_NOTICE, CAPABILITY_RECALC, OnStatChanged)
EVENT_ROW(EVT_ITEM, ITEM_DRAG_END, OnStatChanged)
EVENT_ROW(EVT_ITEM, ITEM_RECALCULATE, OnStatChanged)
EVENT_ROW(EVT_ITEM, ITEM_PETS_FILLED, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 2, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 3, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 5, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 6, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 28, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 8, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 9, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 10, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 13, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 14, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 15, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 18, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 24, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_ATTRS, 19, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_NOTICE, 2, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_STATE, 4, OnStatChanged)
EVENT_ROW(EVT_CHARACTER_STATE, 5, OnStatChanged)
END_EVENT_MAP()

namespace {

// The score tables by name, in the order of ScoreTable.
const RowName kScoreTableNames[SCORE_TABLE_COUNT] = {
    STORED_NAME("ResBin\\Mfx\\capability_quality.bin"),
    STORED_NAME("ResBin\\Mfx\\capability_level.bin"),
    STORED_NAME("ResBin\\Mfx\\capability_strengthen.bin"),
    STORED_NAME("ResBin\\Mfx\\capability_card.bin"),
    STORED_NAME("ResBin\\Mfx\\capability_category2.bin"),
    STORED_NAME("ResBin\\Mfx\\capability_pet_band.bin"),
    STORED_NAME("ResBin\\Mfx\\capability_pet_growth.bin"),
    STORED_NAME("ResBin\\Mfx\\capability_pet_skills.bin"),
    STORED_NAME("ResBin\\Mfx\\capability_pet_grade.bin"),
    STORED_NAME("ResBin\\Mfx\\capability_category3.bin"),
    STORED_NAME("ResBin\\Mfx\\capability_container30.bin"),
};

// The panel's images, in the order of PanelImage.
const RowName kImagePaths[PANEL_IMAGE_COUNT] = {
    STORED_NAME("Res\\UIRes\\Capability\\digits.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\expanded.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\collapsed.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\header_base.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\header_equipment.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\header_category.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\header_pets.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\header_treasure.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\detail_base.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\detail_equipment.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\detail_category.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\pet_header.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\pet_detail.gsa"),
    STORED_NAME("Res\\UIRes\\Capability\\treasure_detail.gsa"),
};

constexpr int EFFECT_LOOP = 1;
constexpr int EFFECT_LAYER = 100;

}  // namespace

std::span<const TPeerRow<CFightingCapabilitySystem>> CFightingCapabilitySystem::PeerRows() {
    using C = CFightingCapabilitySystem;
    using P = TPeerTable<C>;
    // A missing peer is not reported: the part that needs it counts 0.
    static constexpr P::Row kRows[] = {
        P::Peer<&C::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)),
        P::Peer<&C::m_renderer>(STORED_NAME(HOSTKEY_RENDERER)),
        P::Peer<&C::m_items>(STORED_NAME(KEY_WARELOFT)),
        P::Peer<&C::m_skills>(STORED_NAME(HOSTKEY_SKILL_DATA)),
        P::Peer<&C::m_pets>(STORED_NAME(HOSTKEY_PET_DATA)),
        P::Peer<&C::m_ledgerin>(STORED_NAME(HOSTKEY_LEDGERIN)),
        P::Peer<&C::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR)).Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY)).Back4(),
        P::Peer<&C::m_input>(STORED_NAME(HOSTKEY_INPUT_STATE)).Back4(),
        P::Peer<&C::m_source1>(STORED_NAME(HOSTKEY_BASE_SCORE_1)),
        P::Peer<&C::m_source2>(STORED_NAME(HOSTKEY_BASE_SCORE_2)),
        P::Peer<&C::m_source3>(STORED_NAME(HOSTKEY_BASE_SCORE_3)),
        P::Peer<&C::m_effects>(PLAIN_NAME(HOSTKEY_GLINTRY)).Back4(),
        P::Peer<&C::m_tidings>(PLAIN_NAME(HOSTKEY_TIDINGS)),
        P::Peer<&C::m_assetry>(PLAIN_NAME(HOSTKEY_ASSETRY)),
        P::Peer<&C::m_delvehall>(PLAIN_NAME(HOSTKEY_DELVEHALL)),
    };
    // The span refers to a static array, so it stays valid after the return. The same holds for
    // the Lua and hook rows below.
    return kRows;
}

// Asking for the value is not a plain read: LuaGetValue runs Recalculate(1), so a script call can
// write the actor attribute and, if the total moved, fire the update event while the script waits
// for its answer.
std::span<const LuaRow> CFightingCapabilitySystem::LuaRows() {
    using C = CFightingCapabilitySystem;
    static constexpr LuaRow kRows[] = {
        {STORED_NAME("lua_FightingCapability_GetValue"), LuaTo<&C::LuaGetValue>},
        {STORED_NAME("lua_FightingCapability_Refresh"), LuaTo<&C::LuaRefresh>},
    };
    return kRows;
}

std::span<const HookRow> CFightingCapabilitySystem::HookRows() {
    using C = CFightingCapabilitySystem;
    // Drawing is the one hook registered per list id, with the same handler for all three lists,
    // so OnRowDraw has to tell them apart from the record it gets.
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_LIST_COUNT, &C::OnListCount>(0),
        Hook<UIHOOK_LIST_ITEM, &C::OnListItem>(0),
        Hook<UIHOOK_CELL_DRAW, &C::OnRowDraw>(LIST_OWN),
        Hook<UIHOOK_CELL_DRAW, &C::OnRowDraw>(LIST_VIEWED),
        Hook<UIHOOK_CELL_DRAW, &C::OnRowDraw>(LIST_QUIET),
        Hook<UIHOOK_CELL_TOOLTIP, &C::OnTooltip>(0),
        Hook<UIHOOK_QUERY_CELL, &C::OnQueryRow>(0),
    };
    return kRows;
}

CFightingCapabilitySystem::CFightingCapabilitySystem() {
    // Reset fills the numbers with -1, so a row that was never scored differs from one that scored
    // 0.
    for (EquipScoreRow& row : m_ownRows) row.Reset();
    for (EquipScoreRow& row : m_indexedRows) row.Reset();
    for (EquipScoreRow& row : m_viewedRows) row.Reset();
    m_scratchRow.Reset();
    // One digit 0 agrees with the initial total of 0, so Digits() is not empty before the first
    // Recalculate.
    m_digits[0] = 0;
    m_digitCount = 1;
}

// Covers a module destroyed without a stop. After a stop the slots are already null and this does
// nothing.
CFightingCapabilitySystem::~CFightingCapabilitySystem() { ReleaseImages(); }

int CFightingCapabilitySystem::OnModuleStart(const Event*) {
    BindPeers(*this, Host(), __FILE__, PeerRows());
    // Without the UI there is no panel to serve, but the score is still wanted by other callers,
    // so the tables below are opened either way.
    if (m_ui) {
        RegisterLuaFunctions(m_ui, GetId(), LuaRows());
        RegisterHooks(m_ui, GetId(), HookRows());
        MakeImages();
    }
    // Needs m_ledgerin from BindPeers; run earlier, it would leave every table null.
    OpenScoreTables();
    MakeEffect();
    return 0;
}

int CFightingCapabilitySystem::OnModuleStop(const Event*) {
    // The hooks go before the images, since the row drawing uses them.
    UnregisterFromUi(m_ui, GetId());
    ReleaseImages();
    return 0;
}

void CFightingCapabilitySystem::MakeImages() {
    // A start without a stop between gives back what the last one made.
    ReleaseImages();
    // Tested after the release, so a start without a renderer leaves every slot null rather than
    // holding images of an earlier start.
    if (!m_renderer) return;
    for (int slot = 0; slot < PANEL_IMAGE_COUNT; ++slot)
        m_images[slot] = CreateIImageByPath(m_renderer, kImagePaths[slot].Plain(), 0, 0, 0);
}

void CFightingCapabilitySystem::ReleaseImages() {
    for (IImage*& image : m_images) {
        if (image) image->Release();
        // Nulling the slot makes a second call harmless; start, stop and the destructor all come
        // through here.
        image = nullptr;
    }
}

void CFightingCapabilitySystem::OpenScoreTables() {
    for (int table = 0; table < SCORE_TABLE_COUNT; ++table)
        m_tables[table] = m_ledgerin ? m_ledgerin->OpenTable(kScoreTableNames[table].Plain()) : nullptr;
}

void CFightingCapabilitySystem::MakeEffect() {
    // The effect row's effect is made once and plays for the module's
    // lifetime; the host keeps what it plays, so the effect object goes back.
    if (m_effectMade || !m_effects) return;
    IEffect* effect = m_effects->CreateEffect(STORED("VZ60_31168.eff"), 0, EFFECT_LOOP, 0.0f, 0, EFFECT_LAYER);
    // The flag is still false here, so a later start tries again.
    if (!effect) return;
    m_effect = m_effects->PlayEffect(effect, 0, 0, 0);
    // A flag of its own rather than a test of m_effect: a handle of 0 also counts as made, and a
    // second start does not play the effect twice.
    m_effectMade = true;
    effect->Release();
}

bytes::View CFightingCapabilitySystem::ScoreRow(ScoreTable table, int index) const {
    return table_rows::At(m_tables[table], index);
}

// Searches for a key of keySize bytes, where ScoreRow takes the row's place in the table. The two
// numbers are not interchangeable.
bytes::View CFightingCapabilitySystem::ScoreRowByKey(ScoreTable table, int key, int keySize) const {
    return table_rows::Find(m_tables[table], key, keySize);
}

int CFightingCapabilitySystem::ScoreOf(const bytes::View& row) { return row.I32(1); }

IDataTable* CFightingCapabilitySystem::Numbered(int table) const {
    return m_assetry ? m_assetry->GetTable(table) : nullptr;
}

// The key is fixed at 4 bytes here. Without m_assetry the lookup gets a null table.
bytes::View CFightingCapabilitySystem::NumberedRow(int table, int key) const {
    return table_rows::Find(Numbered(table), key, 4);
}

int CFightingCapabilitySystem::Recalculate(int notify) {
    // Cleared before the parts run, so a position that no longer holds a piece does not keep its
    // last score.
    for (int& score : m_ownPositionScores) score = 0;
    for (PetScoreRow& row : m_ownPets) row.ClearLeading();

    const int previous = m_total;
    int total = GetBasePart();
    total = Add32(total, GetEquipPart());
    total = Add32(total, GetCategoryPart());
    total = Add32(total, GetPetPart());
    total = Add32(total, ContainerPart());
    // Stored only once all five parts are in. A part that read m_total while running would see the
    // previous total, which is also what the change test below compares with.
    m_total = total;

    // The digits, most significant first, without leading zeros; the units
    // digit always stays. A negative total has no digits to draw.
    m_digitCount = 0;
    if (total >= 0) {
        // Ten places are enough, as the largest int, 2147483647, has ten digits. The division
        // after the last place makes it 0, but the loop ends before that is used.
        int place = 1000000000;
        for (int i = 0; i < MAX_DIGITS; ++i, place /= 10) {
            const int digit = (total / place) % 10;
            // For 5040 the places down to 10000 give 0 and are skipped, 1000 stores 5, 100 stores
            // 0 because a digit is already there, then 4 and 0 follow: four digits. For 0 only the
            // units place stores anything, giving one digit.
            if (digit != 0 || m_digitCount > 0 || place == 1) m_digits[m_digitCount++] = digit;
        }
    }

    if (m_actors) {
        IActor* actor = notify ? m_actors->GetMainPlayer() : m_actors->GetActor(m_actors->GetTargetId());
        if (actor) actor->SetAttr(ACTOR_ATTR_COMBAT_POWER, total);
    }
    // The attribute above is written on every call, but scripts hear only of a changed total, and
    // only for a notify of exactly 1.
    if (m_ui && total != previous && notify == 1) m_ui->FireScriptEvent(UI_EVENT_UPDATE_CAPABILITY_VALUE, "");
    return total;
}

int CFightingCapabilitySystem::RefreshAll() {
    // Comes first so that the trees are built from the new scores. The return value is 0, not the
    // total.
    Recalculate(1);
    BuildCapabilityTree(1);
    BuildCapabilityTree(0);
    return 0;
}

int CFightingCapabilitySystem::OnRecalcRequest(const Event*) {
    Recalculate(1);
    // Only the player's own tree is rebuilt on a notice. The viewed player's tree waits for
    // RefreshAll or for LuaRefresh with 2 or 200.
    BuildCapabilityTree(1);
    return 0;
}

int CFightingCapabilitySystem::OnStatChanged(const Event*) {
    Recalculate(1);
    BuildCapabilityTree(1);
    return 0;
}

void CFightingCapabilitySystem::LuaRefresh(int what) {
    // 200 rebuilds the viewed tree without touching the score, 1 does what a notice does, and 2
    // recalculates without firing the script event before rebuilding the viewed tree. Other values
    // are ignored.
    switch (what) {
    case 200: BuildCapabilityTree(0); break;
    case 1:
        Recalculate(1);
        BuildCapabilityTree(1);
        break;
    case 2:
        Recalculate(0);
        BuildCapabilityTree(0);
        break;
    default: break;
    }
}

void EquipScoreRow::Reset() {
    // Writes over the whole object byte by byte, so the row must stay a plain struct: a member
    // such as std::string would be destroyed by it. Four bytes of 0xFF read as -1 in an int.
    std::memset(this, 0xFF, sizeof *this);  // every int -1
    // Has to follow the fill, which also covers the two names and would leave them without a
    // terminating zero.
    std::memset(name, 0, sizeof name);
    std::memset(cardName, 0, sizeof cardName);
}

// Clears only these fields. Of the terms summed in the two groups below, stageTerm is the only one
// among them; the others keep their values until a pet is scored into the row again.
void PetScoreRow::ClearLeading() {
    for (int& value : reserved) value = 0;
    countedSkills = rank = rankAgain = attributeSum = stageTerm = 0;
}

int PetScoreRow::OwnTermsGroup() const {
    return Sum32(stageTerm, growthScore, gradeScore, bandScore, kindScore, weightedBytes, trainingTerm, equipmentScore);
}

int PetScoreRow::SkillGroup() const { return Sum32(skillLevelSum, lowSkills, skillCountScore); }

// Added up on each call, so there is no stored sum to keep in step when one of the four terms
// changes.
int Container30Row::Sum() const { return Sum32(qualityWeight, bonus, levelDigits, gradeSum); }
