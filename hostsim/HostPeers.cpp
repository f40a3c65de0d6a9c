/*
 * Answers the modules' questions to the mount, treasure and trade peers from values a test sets,
 * and makes all the host peers findable by key. Answering methods record the call first and then
 * look in a map or flag, so the log also shows questions that had no prepared answer. Construction
 * hands one shared call log to the peers that record. Register then publishes addresses of this
 * object's own members, so it has to stay in place for as long as the registries hand them out.
 */
#include "HostPeers.h"

#include "host/HostKeys.h"
#include "host/IHostItem.h"

namespace hostsim {

// A cell without an entry answers null, the same as an entry that holds null. The map only points
// at items and never frees them.
IHostItem* Mountry::GetMountItem(int index) {
    m_calls.Add("IMountry::GetMountItem", Args(index));
    auto it = items.find(index);
    return it == items.end() ? nullptr : it->second;
}

bool Mountry::IsBusy() {
    m_calls.Add("IMountry::IsBusy");
    return busy;
}

// A null item is looked up and recorded as id 0, so a test can prepare a line for it under 0.
// Without an entry an empty text still goes through WriteHostText, which keeps one path for
// writing to the caller's buffer and for the return value.
int Relicry::FormatLine(char* out, int size, IHostItem* item) {
    const int id = item ? item->GetId() : 0;
    m_calls.Add("IRelicry::FormatLine", Args(id));
    auto it = lines.find(id);
    return WriteHostText(out, size, it == lines.end() ? std::string() : it->second);
}

// Works as FormatLine does but reads lines2, so an id can have a first line and no second.
int Relicry::FormatLine2(char* out, int size, IHostItem* item) {
    const int id = item ? item->GetId() : 0;
    m_calls.Add("IRelicry::FormatLine2", Args(id));
    auto it = lines2.find(id);
    return WriteHostText(out, size, it == lines2.end() ? std::string() : it->second);
}

// The count belongs to the item id, not to the single item: two items with id 7 get the same
// answer.
int Barterhall::GetTradeCount(IHostItem* item) {
    const int id = item ? item->GetId() : 0;
    m_calls.Add("IBarterhall::GetTradeCount", Args(id));
    auto it = tradeCounts.find(id);
    return it == tradeCounts.end() ? 0 : it->second;
}

// The -1 keeps an item without a rank apart from one whose rank is set to 0.
int Barterhall::GetItemRank(int itemId) {
    m_calls.Add("IBarterhall::GetItemRank", Args(itemId));
    auto it = ranks.find(itemId);
    return it == ranks.end() ? -1 : it->second;
}

// Container and index are only recorded; one flag answers for every cell.
bool Mountry::CanUse(int container, int index) {
    m_calls.Add("IMountry::CanUse", Args(container, index));
    return takesDrops;
}

// Peers left out of this list take no log and start from their default initializers. The recording
// peers shown here keep a reference to the log, so it must outlive this object. Members are built
// in the order the class declares them, whatever the order here.
HostPeers::HostPeers(CallLog& calls)
    : storage(calls),
      npcTrade(calls),
      playerTrade(calls, "ISwapline::IsBusy"),
      treasures(calls),
      mounts(calls),
      gate(calls),
      resourceCatalog(calls),
      groundMap(calls),
      tooltipSource(calls),
      countdown(calls),
      counters(calls),
      valueStore(calls),
      fetchwright(calls),
      achievements(calls),
      petEquip(calls),
      territory(calls),
      petRebirth(calls),
      battleMounts(calls),
      mentor(calls),
      npcs(calls),
      input(calls),
      castControl(calls),
      groundClick(calls),
      skillEngine(calls),
      menagerie(calls),
      equipPanel(calls),
      bindPanel(calls),
      trickleget(calls),
      effectAnchors(calls),
      busyDialogs(calls),
      dialogRegistry(calls) {}

// Callers must find each peer under the pointer form they expect, since a plain peer and a back-4
// peer are both handed over as IModule pointers and nothing checks the difference at run time.
void HostPeers::Register(Registry& registry, Registry& gameRegistry) {
    // PlainView passes the interface's own address relabelled, so the caller must cast it back
    // before use. AnsweredView gives the address one pointer further on, 8 bytes in a 64-bit
    // build, and the caller steps back to reach the interface. Swapping the two forms would make
    // calls go through the wrong table.
    const struct {
        const char* key;
        IModule* view;
    } plain[] = {
        {HOSTKEY_STORAGE_PANEL, PlainView<IStoragePanel>(&storage)},
        {HOSTKEY_BARTERHALL, PlainView<IBarterhall>(&npcTrade)},
        {HOSTKEY_SWAPLINE, PlainView<ISwapline>(&playerTrade)},
        {HOSTKEY_RELICRY, PlainView<IRelicry>(&treasures)},
        {HOSTKEY_MOUNTRY, PlainView<IMountry>(&mounts)},
        {HOSTKEY_CHARACTER_PANEL, PlainView<ICharacterPanel>(&characterPanel)},
        {HOSTKEY_PANEL_GATE, PlainView<IPanelGate>(&gate)},
        {HOSTKEY_RESOURCE_CATALOG, PlainView<IResourceCatalog>(&resourceCatalog)},
        {HOSTKEY_GROUND_MAP, PlainView<IGroundMap>(&groundMap)},
        {HOSTKEY_TOOLTIP_SOURCE, PlainView<ITooltipSource>(&tooltipSource)},
        {HOSTKEY_TOOLTIP_COUNTDOWN, PlainView<ITooltipCountdown>(&countdown)},
        {HOSTKEY_ITEM_COUNTERS, PlainView<IItemCounters>(&counters)},
        {HOSTKEY_VALUE_STORE, PlainView<IValueStore>(&valueStore)},
        {HOSTKEY_FETCHWRIGHT, PlainView<IFetchwright>(&fetchwright)},
        {HOSTKEY_LAURELRY, PlainView<ILaurelry>(&achievements)},
        {HOSTKEY_PET_EQUIP_LOGIC, PlainView<IPetEquipLogic>(&petEquip)},
        {HOSTKEY_TERRITORY_ANIMAL, PlainView<ITerritoryAnimal>(&territory)},
        {HOSTKEY_PET_REBIRTH, PlainView<IPetRebirth>(&petRebirth)},
        {HOSTKEY_WARMOUNTRY, PlainView<IWarmountry>(&battleMounts)},
        {HOSTKEY_PK_LOGIC, PlainView<IPkLogic>(&pk)},
        {HOSTKEY_MENTOR_UI, PlainView<IMentorUi>(&mentor)},
        {HOSTKEY_TOWNFOLK, PlainView<ITownfolk>(&npcs)},
        {HOSTKEY_INPUT_STATE, input.AnsweredView()},
        {HOSTKEY_GROUND_CLICK, groundClick.AnsweredView()},
        {HOSTKEY_CRAFTCORE, skillEngine.AnsweredView()},
        {HOSTKEY_MENAGERIE, PlainView<IMenagerie>(&menagerie)},
        {HOSTKEY_EQUIP_PANEL, PlainView<IEquipPanel>(&equipPanel)},
        {HOSTKEY_PANEL_PEER, PlainView<IPanelPeer>(&bindPanel)},
        {HOSTKEY_LEXICON, PlainView<ILexicon>(&lexicon)},
        {HOSTKEY_HELD_ITEM, PlainView<IHeldItem>(&heldItem)},
        {HOSTKEY_SCENE_OFFSET, reinterpret_cast<IModule*>(&sceneOffset)},
        {HOSTKEY_TRICKLEGET, PlainView<ITrickleget>(&trickleget)},
        {HOSTKEY_PET_WINDOW, petWindow.View()},
        {HOSTKEY_EFFECT_ANCHOR, PlainView<IEffectAnchor>(&effectAnchors)},
        {HOSTKEY_SPIRITWELL, PlainView<ISpiritwell>(&busyDialogs.spiritwell)},
        {HOSTKEY_DELVEHALL_VIP, PlainView<IDelvehallVip>(&busyDialogs.vip)},
        {HOSTKEY_GATHER_POINTS, PlainView<IGatherPoints>(&gatherPoints)},
    };
    for (const auto& peer : plain) registry.Put(peer.key, peer.view);
    // These two go into the game sub-registry, so a lookup in the host's registry does not reach
    // them through these entries.
    gameRegistry.Put(HOSTKEY_CAST_CONTROL, castControl.AnsweredView());
    gameRegistry.Put(HOSTKEY_ACTION_LOCK, actionLock.View());
    // The sub-registry is handed over by address and filled by the lines that follow.
    registry.PutSubRegistry(HOSTKEY_DIALOG_REGISTRY, &dialogRegistry);
    // Each dialog's own name serves as its key, so the names must differ for all of them to be
    // found.
    for (auto& dialog : busyDialogs.first) dialogRegistry.Put(dialog.GetName(), dialog.View());
    dialogRegistry.Put(busyDialogs.ninth.GetName(), busyDialogs.ninth.View());
}

}  // namespace hostsim
