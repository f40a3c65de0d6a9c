// The host modules the item-logic module binds besides the stand-in's larger
// services: the storage window and the two trades (busy flags a test sets),
// the mount module (mount items by cell), the magic treasures (the page
// shown), the character panel and the resource peers of the item icons
// (CharacterPanel.h, Resources.h), the further peers of ItemPeers.h, and the
// host modules whose operations no module calls yet, which are registered so
// that a lookup finds them (a test removes a key to make one missing).
#pragma once

#include <map>
#include <set>
#include <string>

#include "Appearance.h"
#include "CallLog.h"
#include "CharacterPanel.h"
#include "HostModuleView.h"
#include "ItemPeers.h"
#include "Registry.h"
#include "Resources.h"
#include "UsePeers.h"
#include "TooltipPeers.h"
#include "host/IBarterhall.h"
#include "host/ICastControl.h"
#include "host/ICharacterPanel.h"
#include "host/ICraftcore.h"
#include "host/IFetchwright.h"
#include "host/IGroundClick.h"
#include "host/IGroundMap.h"
#include "host/IInputState.h"
#include "host/ILaurelry.h"
#include "host/IMentorUi.h"
#include "host/IMountry.h"
#include "host/IPanelGate.h"
#include "host/IPetEquipLogic.h"
#include "host/IPetRebirth.h"
#include "host/IPkLogic.h"
#include "host/IRelicry.h"
#include "host/IResourceCatalog.h"
#include "host/IStoragePanel.h"
#include "host/ISwapline.h"
#include "host/ITerritoryAnimal.h"
#include "host/ITooltipSource.h"
#include "host/ITownfolk.h"
#include "host/IValueStore.h"
#include "host/IWarmountry.h"

namespace hostsim {

class Relicry : public IRelicry {
public:
    explicit Relicry(CallLog& calls) : m_calls(calls) {}
    int GetValue() override {
        m_calls.Add("IRelicry::GetValue");
        return page;
    }
    int GetLevel() override {
        m_calls.Add("IRelicry::GetLevel");
        return level;
    }
    bool IsBusy() override {
        m_calls.Add("IRelicry::IsBusy");
        return busy;
    }
    void SetRoleBlock(const unsigned char* block) override {
        m_calls.Add("IRelicry::SetRoleBlock", Args(static_cast<const void*>(block)));
    }
    int FormatLine(char* out, int size, IHostItem* item) override;
    int FormatLine2(char* out, int size, IHostItem* item) override;
    int page = 0;
    std::map<int, std::string> lines;   // the tooltip lines by item id (GBK)
    std::map<int, std::string> lines2;
    int level = 0;      // the player's magic-treasure level
    bool busy = false;  // a magic-treasure dialog is open

private:
    CallLog& m_calls;
};

// The NPC trade: its busy flag, the trade prices of items and the ranks of
// item ids, which a test sets.
class Barterhall : public BusyFlag<IBarterhall> {
public:
    explicit Barterhall(CallLog& calls) : BusyFlag<IBarterhall>(calls, "IBarterhall::IsBusy"), m_calls(calls) {}
    bool IsOpen() override { return open; }
    bool IsMarked(IHostItem* item, int) override { return marked.count(item) != 0; }
    int GetTradeCount(IHostItem* item) override;
    int GetItemRank(int itemId) override;
    bool open = false;               // the trade window is open
    std::set<IHostItem*> marked;     // the items the trade takes
    std::map<int, int> tradeCounts;  // by item id; 0 without
    std::map<int, int> ranks;        // by item id; -1 without

private:
    CallLog& m_calls;
};

class Mountry : public IMountry {
public:
    explicit Mountry(CallLog& calls) : m_calls(calls) {}
    IHostItem* GetMountItem(int index) override;
    bool CanUse(int container, int index) override;
    bool IsBusy() override;
    std::map<int, IHostItem*> items;  // by cell; the test keeps them
    bool takesDrops = false;          // what CanUse answers
    bool busy = false;                // a mount dialog is open

private:
    CallLog& m_calls;
};

// A host module the modules find but do not call yet.
template <class I>
class QuietPeer : public I {};

class HostPeers {
public:
    explicit HostPeers(CallLog& calls);
    // Puts every module under its key: the cast control and the action lock
    // into the game sub-registry, the dialog modules into their own
    // sub-registry, the others into the host's registry.
    void Register(Registry& registry, Registry& gameRegistry);

    StoragePanel storage;
    Barterhall npcTrade;
    BusyFlag<ISwapline> playerTrade;
    Relicry treasures;
    Mountry mounts;
    CharacterPanel characterPanel;
    PanelGate gate;
    ResourceCatalog resourceCatalog;
    GroundMap groundMap;
    TooltipSource tooltipSource;
    TooltipCountdown countdown;
    ItemCounters counters;
    ValueStore valueStore;
    Fetchwright fetchwright;
    Achievements achievements;
    PetEquip petEquip;
    TerritoryAnimals territory;
    PetRebirth petRebirth;
    BattleMounts battleMounts;
    PkLogic pk;
    MentorUi mentor;
    Townfolk npcs;
    InputState input;
    CastControl castControl;
    GroundClick groundClick;
    SkillEngine skillEngine;
    Menagerie menagerie;
    EquipPanel equipPanel;
    PanelPeer bindPanel;
    Lexicon lexicon;
    HeldItem heldItem;
    SceneOffsetRecord sceneOffset;
    Trickleget trickleget;
    EffectAnchors effectAnchors;
    HostModuleView petWindow{"PetWindow", PET_WINDOW_ID};
    BusyDialogs busyDialogs;
    Registry dialogRegistry;  // the sub-registry of the dialog modules
    ActionLock actionLock;
    GatherPoints gatherPoints;
    static constexpr int PET_WINDOW_ID = 901;  // the module id EVT_HOST_MODULE_NOTICE is sent to
};

}  // namespace hostsim
