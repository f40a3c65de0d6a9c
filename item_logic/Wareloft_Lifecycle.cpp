// The item-logic module's life: construction, the module start (peers, tables,
// indexes, containers, the objects the module keeps), the module stop, and
// the periodic tick that drives the time limits of the item objects.
#include "Wareloft.h"
#include "WareloftNumbers.h"

#include <cstring>

#include "Events.h"
#include "IEquipOther.h"
#include "IEquipSuitSystem.h"
#include "IFightingCapabilitySystem.h"
#include "IHpMpContainer.h"
#include "IItem.h"
#include "ItemEvents.h"
#include "ItemLibraryLinks.h"
#include "ItemTables.h"
#include "TooltipRecords.h"
#include "ModuleKeys.h"
#include "PeerBinding.h"
#include "Saturating.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IBarterhall.h"
#include "host/IBehaviorState.h"
#include "host/IBehaviorStateMgr.h"
#include "host/ICastControl.h"
#include "host/ICharacterPanel.h"
#include "host/ICraftcore.h"
#include "host/IDataTable.h"
#include "host/IEffect.h"
#include "host/IFetchwright.h"
#include "host/IGlintry.h"
#include "host/IGoodsbase.h"
#include "host/IGroundClick.h"
#include "host/IGroundMap.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IInputState.h"
#include "host/IItemContainer.h"
#include "host/ILaurelry.h"
#include "host/ILedgerin.h"
#include "host/ILuaTableHelper.h"
#include "host/IMentorUi.h"
#include "host/IMountry.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/IPanelGate.h"
#include "host/IPetEquipLogic.h"
#include "host/IPetRebirth.h"
#include "host/IPkLogic.h"
#include "host/IRelicry.h"
#include "host/IRenderer.h"
#include "host/IResourceCatalog.h"
#include "host/IServerClock.h"
#include "host/ISkillData.h"
#include "host/ISprite.h"
#include "host/IStoragePanel.h"
#include "host/ISwapline.h"
#include "host/ITerritoryAnimal.h"
#include "host/ITidings.h"
#include "host/ITooltipSource.h"
#include "host/ITownfolk.h"
#include "host/IValueStore.h"
#include "host/IVaultkey.h"
#include "host/IVistapane.h"
#include "host/IWarmountry.h"
#include "host/IWirecore.h"

// Holds the peer table that the module and its helpers share, and runs the module from creation to
// stop. OnModuleStart releases leftovers, binds the peers, opens the tables, builds the indexes
// and containers from them and then announces that the modules have started; later steps use what
// earlier ones stored, so the order matters. OnModuleStop takes the module off the UI, releases
// its objects and empties the containers. Between the two, Update advances the ground-spot clock,
// the ticking item objects and the containers. The pointers in g_wareloftPeers can be null, so the
// code tests them before use.
WareloftPeers g_wareloftPeers;

EXPORT_MODULE_FACTORY(CreateWareloft, CWareloft)

namespace {

// Milliseconds of ticks since the ground-spot search was last allowed to
// start over; library-wide, as the search it resets.
int g_groundSpotClock = 0;
// The test in Update is strictly greater, so a clock of exactly 200 keeps counting.
constexpr int GROUND_SPOT_PERIOD_MS = 200;

// Containers 0 to 122 and their cells; ids not listed have none.
struct CapacityRow {
    int first;
    int last;
    int cells;
};
// The bounds are inclusive and the count is for each container: {3, 6, 19} gives containers 3, 4,
// 5 and 6 nineteen cells apiece. The first matching row wins, so ranges must not overlap.
constexpr CapacityRow kCapacities[] = {
    {0, 0, 1},      {1, 1, 24},     {2, 2, 32},     {3, 6, 19},     {7, 7, 64},     {9, 9, 36},
    {12, 13, 16},   {14, 14, 4},    {15, 18, 8},    {19, 20, 50},   {21, 21, 16},   {22, 23, 50},
    {24, 27, 30},   {28, 28, 18},   {29, 29, 12},   {30, 30, 5},    {31, 31, 4},    {32, 32, 3},
    {33, 33, 2},    {35, 35, 5},    {36, 36, 30},   {38, 38, 18},   {39, 42, 30},   {43, 43, 36},
    {45, 45, 6},    {46, 46, 3},    {47, 47, 1},    {50, 50, 3},    {52, 52, 3},    {56, 57, 2},
    {58, 58, 100},  {66, 66, 1320}, {67, 67, 19},   {68, 68, 5},    {70, 70, 14},   {71, 71, 6},
    {72, 72, 14},   {73, 73, 8},    {74, 75, 30},   {76, 76, 12},   {79, 79, 18},   {80, 82, 6},
    {83, 83, 3},    {84, 84, 1},    {85, 85, 8},    {94, 94, 336},  {95, 95, 11},   {99, 99, 50},
    {101, 101, 1},  {102, 102, 10}, {103, 103, 18}, {104, 104, 1},  {105, 105, 19}, {106, 106, 20},
    {107, 107, 5},  {108, 108, 4},  {109, 109, 1},  {110, 110, 4},  {111, 111, 3},  {112, 112, 20},
    {113, 113, 50}, {114, 114, 5},  {115, 116, 1},  {117, 119, 6},  {120, 120, 4},  {121, 121, 2},
    {122, 122, 6},
};
// CONTAINER_TREASURES is only paged: 4 cells on 5 pages.
constexpr int PAGE_COUNT = 5;

int CellsOf(int container) {
    for (const CapacityRow& row : kCapacities)
        if (container >= row.first && container <= row.last) return row.cells;
    // A container without a row gets 0 cells, and SetUpContainers still initialises it with that
    // count.
    return 0;
}

// Containers that are set up paged and then plain as well.
bool IsPagedAndPlain(int container) { return container == 45 || container == 46 || container == 82 || container == 83; }

// Set on the existing containers early in the start. SetUpContainers later initialises the
// containers again from kCapacities, so a changed size has to be changed in both places.
constexpr int BAG_CELLS = 24;
constexpr int STORAGE_EXTRA_CELLS = 30;  // containers 74 and 75

}  // namespace

CWareloft::CWareloft() {
    // Item objects reach the module through this home, so it is installed before anything can
    // create one.
    item_object::SetHome(&m_itemHome);
    // The companion modules of the library reach the module and its shortcut
    // request through the library's links.
    g_itemLinks.itemModule = this;
    // The lambda captures nothing and finds the module through m_pSingleton when it is called.
    // Without a module it answers false instead of sending.
    g_itemLinks.sendSetShortcut = [](int page, int container, int cell, int id) {
        return m_pSingleton && m_pSingleton->SendSetShortcutRequest(page, container, cell, id);
    };
    // One colour tag for each quality, indexed by quality number; qualities 0 and 1 share the same
    // tag.
    const char* const tags[QUALITY_COUNT] = {STORED("/C00"), STORED("/C00"), STORED("/C02"), STORED("/C03"),
                                             STORED("/C05")};
    for (int q = 0; q < QUALITY_COUNT; ++q) {
        std::strncpy(m_qualityColours[q], tags[q], sizeof m_qualityColours[q] - 1);
        // strncpy leaves out the terminator when the source fills the whole count, so the last
        // byte is set by hand.
        m_qualityColours[q][sizeof m_qualityColours[q] - 1] = '\0';
    }
}

// The host's objects were released at the stop; the module keeps nothing of
// its own that needs releasing here.
CWareloft::~CWareloft() {
    item_object::SetHome(nullptr);
    // The links are cleared only if they still point at this object, so destroying one instance
    // doesn't cut off another that has registered since.
    if (g_itemLinks.itemModule == this) {
        g_itemLinks.itemModule = nullptr;
        g_itemLinks.sendSetShortcut = nullptr;
    }
}

int CWareloft::OnModuleStart(const Event*) {
    // What an earlier start made goes first: a start without a stop between
    // would otherwise leave it unreleased.
    ReleaseStartObjects();

    // Values of an earlier session are dropped here, before any peer or hook can ask for them.
    m_targetUseItemId = 0;
    m_targetUseSource = CellRef{};
    m_storageRentValue = 0;
    m_storageTimeValue = 0;
    m_gold = 0;
    m_silver1 = 0;
    m_money1 = 0;  // silver 2 keeps its value
    m_bagSizeValue = 0;

    // Has to come before the rest of the start: the steps below take the goods, UI, effects, table
    // and asset peers from what this call stores.
    BindPeers();
    WareloftPeers& peers = g_wareloftPeers;
    // The selection maps of the selectable skills start empty, with no glow.
    peers.seenSkills.clear();
    peers.glowSkills.clear();
    // -1 stands for no glowing skill.
    peers.currentGlow = -1;

    CreateCellImages();
    // The cooldown overlay draws its daily mark with this module's mark.
    g_itemLinks.drawCellMarkA = &CWareloft::DrawCellMarkA;

    if (IGoodsbase* goods = GetGoodsbase()) {
        if (IItemContainer* bag = goods->GetContainer(CONTAINER_BAG, 0)) bag->SetCapacity(BAG_CELLS);
        // These two ids also have a row of 30 cells in kCapacities, matching STORAGE_EXTRA_CELLS.
        for (int id : {74, 75})
            if (IItemContainer* c = goods->GetContainer(id, 0)) c->SetCapacity(STORAGE_EXTRA_CELLS);
        goods->SetCallback(nullptr);
    }

    // Without the effects peer both the floating icon and the item effect stay empty, which is why
    // Update tests m_sprite before advancing it.
    if (peers.effects) {
        m_sprite = peers.effects->CreateSprite(STORED("res\\uires\\common\\FloatIcon.spr"), SpritePoint{0, 0}, 100, 0,
                                               0xFFFFFFFFu);
        peers.effect = peers.effects->CreateEffect(STORED("res\\effect\\ItemAction.eff"), 0, 1, 0.0f, 0, 100);
    }

    if (peers.ui) {
        // Hooks and Lua functions are registered under the module's id, and OnModuleStop hands the
        // same id to UnregisterFromUi to remove them.
        RegisterHooks(peers.ui, GetId(), HookRows());
        RegisterLuaFunctions(peers.ui, GetId(), LuaRows());
    }

    // The tables come before the steps that read them. BuildSuitIndex gets its table from the
    // asset peer instead, so it depends on BindPeers.
    OpenTables();
    LoadStateBlockTable();
    FillDerivedEquipment();
    BuildSuitIndex();
    SetUpContainers();
    BuildLinkedSkillIndexes();

    // Ticking starts from an empty list, and with m_tickStarted false the first Update only notes
    // the server time.
    m_tickItems.Clear();
    m_tickStarted = false;
    m_smallPanelOpen = false;
    m_skillHolder = nullptr;
    // With no ground use pending and skill id 0, Update leaves the floating icon still.
    peers.groundUsePending = false;
    peers.groundUseSkillId = 0;

    // Created after the tables are open and the containers set up. The module keeps this item
    // itself and frees it in ReleaseStartObjects.
    peers.placeholderItem = CreateItemById(PLACEHOLDER_ITEM_ID);

    // Sent once tables, containers and indexes are in place, so a listener that calls back into
    // the module finds them ready.
    SendRegistryEvent4(EVT_GAME_STATE, STATE_MODULES_STARTED, 1, 1, 0, 0);

    if (peers.combatPower) peers.combatPower->RefreshAll();

    LoadItemEffects();
    return 0;
}

void CWareloft::BindPeers() {
    using Peers = TPeerTable<CWareloft>;
// SHARED binds an entry of g_wareloftPeers and OWN a member of the module. Both macros are
// undefined again after the row list.
#define SHARED(entry) Peers::Shared<&g_wareloftPeers, &WareloftPeers::entry>
#define OWN(member) Peers::Peer<&CWareloft::member>
    // Passed to Inside for the cast control and the actor manager, whose rows name this registry
    // as well as their own key.
    static constexpr RowName game = STORED_NAME(HOSTKEY_GAME_REGISTRY);
    // In the order of binding. A new peer is one row here and one entry in
    // WareloftPeers (or a member, for the peers the module keeps itself).
    static constexpr Peers::Row kRows[] = {
        SHARED(ui)(STORED_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
        SHARED(goods)(STORED_NAME(HOSTKEY_GOODSBASE)).InGroup(1),
        SHARED(net)(STORED_NAME(HOSTKEY_NET_SENDER)).InGroup(1),
        SHARED(tidings)(STORED_NAME(HOSTKEY_TIDINGS)).InGroup(1),
        SHARED(renderer)(STORED_NAME(HOSTKEY_RENDERER)).InGroup(1),
        SHARED(equipTools)(STORED_NAME(KEY_EQUIP_OTHER)).InGroup(1),
        SHARED(luaHelper)(STORED_NAME(HOSTKEY_LUA_HELPER)),
        SHARED(characterPanel)(STORED_NAME(HOSTKEY_CHARACTER_PANEL)),
        SHARED(skillData)(STORED_NAME(HOSTKEY_SKILL_DATA)),
        SHARED(nudgery)(STORED_NAME(HOSTKEY_NUDGERY)).InGroup(1),
        SHARED(gate)(STORED_NAME(HOSTKEY_PANEL_GATE)).InGroup(1),
        SHARED(input)(STORED_NAME(HOSTKEY_INPUT_STATE)).Back4().InGroup(1),
        OWN(m_castControl)(STORED_NAME(HOSTKEY_CAST_CONTROL)).Inside(game).Back4().InGroup(1),
        SHARED(actors)(STORED_NAME(HOSTKEY_ACTOR_MGR)).Inside(game).Back4().InGroup(1),
        SHARED(assetry)(STORED_NAME(HOSTKEY_ASSETRY)).InGroup(1),
        SHARED(storage)(STORED_NAME(HOSTKEY_STORAGE_PANEL)),
        OWN(m_resourceCatalog)(STORED_NAME(HOSTKEY_RESOURCE_CATALOG)).InGroup(1),
        SHARED(groundMap)(STORED_NAME(HOSTKEY_GROUND_MAP)).Own(),
        SHARED(tooltipSource)(STORED_NAME(HOSTKEY_TOOLTIP_SOURCE)).Own(),
        SHARED(groundClick)(STORED_NAME(HOSTKEY_GROUND_CLICK)).Back4().Own(),
        SHARED(serverClock)(STORED_NAME(HOSTKEY_SERVER_CLOCK)).Back4().Own(),
        SHARED(valueStore)(STORED_NAME(HOSTKEY_VALUE_STORE)).Own(),
        SHARED(outfits)(STORED_NAME(KEY_EQUIP_SUIT_SYSTEM)).Own(),
        SHARED(combatPower)(STORED_NAME(KEY_FIGHTING_CAPABILITY)).Own(),
        OWN(m_fetchwright)(PLAIN_NAME(HOSTKEY_FETCHWRIGHT)).Own(),
        SHARED(skillEngine)(PLAIN_NAME(HOSTKEY_CRAFTCORE)).Back4().InGroup(2),
        SHARED(effects)(PLAIN_NAME(HOSTKEY_GLINTRY)).Back4(),
        SHARED(lock)(PLAIN_NAME(HOSTKEY_VAULTKEY)).InGroup(2),
        SHARED(mounts)(PLAIN_NAME(HOSTKEY_MOUNTRY)),
        SHARED(achievements)(PLAIN_NAME(HOSTKEY_LAURELRY)).InGroup(2),
        SHARED(petEquip)(PLAIN_NAME(HOSTKEY_PET_EQUIP_LOGIC)).InGroup(2),
        SHARED(hpmp)(PLAIN_NAME(KEY_HPMP_CONTAINER)).InGroup(2),
        SHARED(territory)(PLAIN_NAME(HOSTKEY_TERRITORY_ANIMAL)).InGroup(2),
        SHARED(petRebirth)(PLAIN_NAME(HOSTKEY_PET_REBIRTH)),
        SHARED(battleMounts)(PLAIN_NAME(HOSTKEY_WARMOUNTRY)),
        Peers::GroupReport(2),
        SHARED(npcTrade)(PLAIN_NAME(HOSTKEY_BARTERHALL)).InGroup(1),
        SHARED(playerTrade)(PLAIN_NAME(HOSTKEY_SWAPLINE)).InGroup(1),
        OWN(m_ledgerin)(PLAIN_NAME(HOSTKEY_LEDGERIN)).InGroup(1),
        SHARED(pk)(PLAIN_NAME(HOSTKEY_PK_LOGIC)).InGroup(1),
        SHARED(behaviorStates)(PLAIN_NAME(HOSTKEY_BEHAVIOR_STATE_MGR)).Back4().InGroup(1),
        SHARED(mentor)(PLAIN_NAME(HOSTKEY_MENTOR_UI)).InGroup(1),
        SHARED(treasures)(PLAIN_NAME(HOSTKEY_RELICRY)),
        SHARED(wirecore)(PLAIN_NAME(HOSTKEY_WIRECORE)).InGroup(1),
        SHARED(npcs)(PLAIN_NAME(HOSTKEY_TOWNFOLK)).InGroup(1),
        Peers::GroupReport(1),
    };
#undef SHARED
#undef OWN
    ::BindPeers(*this, Host(), __FILE__, kRows);
}

void CWareloft::OpenTables() {
    // Every slot is emptied first, so an early return below leaves null and not a pointer from an
    // earlier start.
    for (IDataTable*& table : m_tables) table = nullptr;
    m_itemActions = nullptr;
    if (!m_ledgerin) return;
    static const struct {
        TableSlot slot;
        const char* name;  // encoded
    } kNamed[] = {
        {TABLE_SLOT_GENERAL, STORED_RAW(TABLE_GENERAL_ITEMS)}, {TABLE_SLOT_EQUIPMENT, STORED_RAW(TABLE_EQUIPMENT)},
        {TABLE_SLOT_CARDS, STORED_RAW(TABLE_CARDS)},           {TABLE_SLOT_PETS, STORED_RAW(TABLE_PETS)},
        {TABLE_SLOT_SKILLS, STORED_RAW(TABLE_SKILLS)},         {TABLE_SLOT_AUXILIARY, STORED_RAW(TABLE_AUXILIARY)},
        {TABLE_SLOT_ENERGY_ATTRS, STORED_RAW(TABLE_ENERGY_ATTRS)},
        {TABLE_SLOT_ENERGY_SOURCES, STORED_RAW(TABLE_ENERGY_SOURCES)},
        {TABLE_SLOT_PET_GROWTH, STORED_RAW(TABLE_PET_GROWTH)},
    };
    // Names are kept encoded in the list and decoded as each table is opened. The slot in the row,
    // not its position, decides where the table goes, so rows can be reordered freely.
    for (const auto& table : kNamed) m_tables[table.slot] = m_ledgerin->OpenTable(DecodeString(table.name));

    IAssetry* assetry = g_wareloftPeers.assetry;
    // Without the asset peer the tables opened by name above stay usable; only the five fetched
    // below remain null.
    if (!assetry) return;
    m_tables[TABLE_SLOT_CATEGORY_19] = assetry->GetTable(TABLE_CATEGORY_19);
    m_tables[TABLE_SLOT_BATTLE_MOUNTS] = assetry->GetTable(TABLE_BATTLE_MOUNTS);
    m_itemActions = assetry->GetTable(TABLE_ITEM_ACTIONS);
    m_tables[TABLE_SLOT_TEXTS] = assetry->GetTable(TABLE_TEXTS);
    m_tables[TABLE_SLOT_RESERVOIR] = assetry->GetTable(TABLE_RESERVOIR);
}

void CWareloft::SetUpContainers() {
    IGoodsbase* goods = GetGoodsbase();
    if (!goods) return;
    for (int id = 0; id < CONTAINER_ID_COUNT; ++id) {
        int cells = CellsOf(id);
        // This container is set up paged only, so the loop moves on before the plain set-up.
        if (id == CONTAINER_TREASURES) {
            goods->InitPagedContainer(id, cells, PAGE_COUNT);
            continue;
        }
        // Both calls get the same cell count. Container 45, for example, is set up with 6 cells on
        // each of 5 pages and then as a plain container of 6 cells.
        if (IsPagedAndPlain(id)) goods->InitPagedContainer(id, cells, PAGE_COUNT);
        goods->InitContainer(id, cells);
    }
}

void CWareloft::LoadItemEffects() {
    if (!m_ledgerin) return;
    // The same name opens and closes the table. As the table is closed right after loading, Load
    // has to take all it needs from it.
    const char* name = STORED(FILE_ITEM_EFFECTS);
    IDataTable* file = m_ledgerin->OpenTable(name);
    if (!file) return;
    g_wareloftPeers.itemEffects.Load(file);
    m_ledgerin->CloseTable(name);
}

// Called at the start as well as at the stop, so it has to cope with pointers that are already
// empty. An object made in OnModuleStart that the module must release belongs in this list.
void CWareloft::ReleaseStartObjects() {
    ReleaseAndClear(m_frameImages);
    ReleaseAndClear(m_imageSet);
    ReleaseAndClear(m_sprite);
    ReleaseAndClear(g_wareloftPeers.effect);
    ReleaseAndClear(g_wareloftPeers.placeholderItem);
}

int CWareloft::OnModuleStop(const Event*) {
    WareloftPeers& peers = g_wareloftPeers;
    // Hooks and Lua functions go first, so the UI can't call into the module while its objects are
    // being released.
    if (peers.ui) UnregisterFromUi(peers.ui, GetId());
    ReleaseStartObjects();
    g_itemLinks.drawCellMarkA = nullptr;
    // The staging panel's result item is the module's own, in no container.
    ClearPutResult();

    // Asks the host again by key and doesn't rely on the pointer bound at the start; if the host
    // no longer has the container module, the container clean-up is skipped.
    IGoodsbase* goods = FindHostPeer<IGoodsbase>(Host(), STORED(HOSTKEY_GOODSBASE));
    if (goods) {
        // Must run before ClearAll, because afterwards the host items that lead to the skill
        // objects are gone.
        ReleaseSkillObjects(goods);
        goods->ClearAll();
    }
    ReleaseIconCache();

    peers.seenSkills.clear();
    peers.glowSkills.clear();
    m_skillHolder = nullptr;
    // Every effect a cell started: each host item of an item plays its own.
    peers.itemEffects.StopAll(peers.effects);
    return 0;
}

// Skill entries carry objects of the host's skill data, which the containers
// must not release with the host items.
void CWareloft::ReleaseSkillObjects(IGoodsbase* goods) {
    for (int id = 0; id < CONTAINER_ID_COUNT; ++id) {
        // All pages are visited, unlike the cell searches elsewhere in the module that look at
        // page 0 alone.
        for (int page = 0, pages = goods->GetPageCount(id); page < pages; ++page) {
            IItemContainer* container = goods->GetContainer(id, page);
            if (!container) continue;
            for (int cell = 0, cells = container->GetCapacity(); cell < cells; ++cell) {
                IHostItem* item = container->GetItem(cell);
                if (!item || item->GetCategory() != ITEM_CATEGORY_SKILL) continue;
                IItem* object = item->GetItem();
                if (!object) continue;
                // Release first, then detach, so that clearing the containers finds no object on
                // the host item and can't release it a second time.
                object->Release();
                item->AttachItem(nullptr);
            }
        }
    }
}

int CWareloft::OnStopTick(const Event* e) {
    // The event carries the item object's address in param1. It is only removed from the tick list
    // here, not released.
    RemoveTickItem(reinterpret_cast<IItem*>(e->param1));
    return 0;
}

int CWareloft::OnIgnoredNotice(const Event*) { return 0; }

int CWareloft::Update(int elapsedMs) {
    const WareloftPeers& peers = g_wareloftPeers;

    // The sum saturates, so a very long elapsed time can't overflow into a negative clock and hold
    // up the reset.
    const int clock = sat::Sum(g_groundSpotClock, elapsedMs);
    if (clock > GROUND_SPOT_PERIOD_MS) {
        // The time beyond the period is dropped, not carried over: 190 ms plus a 20 ms tick gives
        // 210, and the clock restarts at 0, not 10.
        g_groundSpotClock = 0;
        IActor* player = peers.MainPlayer();
        IBehaviorState* state = player ? player->GetBehaviorState() : nullptr;
        // -1 lets the ground-spot search start over, and only while the main player is in the
        // placing state. The clock restarts in either case.
        if (state && state->IsIn(STATE_PLACING_ON_GROUND)) m_groundSpotIndex = -1;
    } else {
        g_groundSpotClock = clock;
    }

    // The server time in microseconds, kept in 32 bits as it wraps.
    int seconds = 0;
    int microseconds = 0;
    if (peers.serverClock) peers.serverClock->GetTime(&seconds, &microseconds, 0);
    // The casts make the arithmetic unsigned, where wrapping is well defined: 5000 seconds would
    // be 5,000,000,000 and are kept as 705,032,704. Differences between two such values must be
    // taken unsigned too.
    const uint32_t now = static_cast<uint32_t>(seconds) * 1000000u + static_cast<uint32_t>(microseconds);
    // The first tick after a start only records a reference time. Neither the item objects nor the
    // containers receive its elapsed time.
    if (!m_tickStarted) {
        m_tickStarted = true;
        m_lastServerTime = now;
        return 0;
    }

    if (peers.groundUsePending && peers.groundUseSkillId > 0 && m_sprite) m_sprite->Advance(elapsedMs);
    // Runs before m_lastServerTime is updated, so during the walk that member still holds the
    // previous tick's time.
    m_tickItems.Walk(elapsedMs);
    m_lastServerTime = now;
    // The containers tick after the item objects, with the same elapsed time.
    if (IGoodsbase* goods = GetGoodsbase()) goods->Tick(elapsedMs);
    return 0;
}
