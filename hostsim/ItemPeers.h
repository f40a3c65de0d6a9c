// The host modules that the item module's package replies, server messages,
// placing and login reach besides the larger services: the storage and
// equipment panels, the ground map, the battle mounts, the skill engine, the
// pets, the pets window, the binding panel, the texts of blocking states, the
// held item, the scene offset and the background download. Each records what
// it is asked and answers what a test sets.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "CallLog.h"
#include "HostModuleView.h"
#include "host/ICraftcore.h"
#include "host/IEquipPanel.h"
#include "host/IGroundClick.h"
#include "host/IGroundMap.h"
#include "host/IHeldItem.h"
#include "host/ILexicon.h"
#include "host/IMenagerie.h"
#include "host/IPanelPeer.h"
#include "host/IStoragePanel.h"
#include "host/ITrickleget.h"
#include "host/IWarmountry.h"

namespace hostsim {

class StoragePanel : public IStoragePanel {
public:
    explicit StoragePanel(CallLog& calls) : m_calls(calls) {}
    bool IsBusy() override;
    void SetRentValue(int value) override;
    void ApplyRentValue(int value) override;
    bool IsCellLocked(int page) override { return lockedPages.count(page) != 0; }
    bool busy = false;
    int rentValue = 0;
    std::set<int> lockedPages;  // storage pages not bought

private:
    CallLog& m_calls;
};

// Spots are free where a test says so; with `allFree` every spot is.
class GroundMap : public IGroundMap {
public:
    explicit GroundMap(CallLog& calls) : m_calls(calls) {}
    bool IsSpotFree(int x, int y, int radius) override;
    std::set<std::pair<int, int>> freeSpots;
    bool allFree = false;

private:
    CallLog& m_calls;
};

class BattleMounts : public IWarmountry {
public:
    explicit BattleMounts(CallLog& calls) : m_calls(calls) {}
    void SetRoleBlock(const unsigned char* block) override;

private:
    CallLog& m_calls;
};

class SkillEngine : public Back4Object<ICraftcore> {
public:
    explicit SkillEngine(CallLog& calls) : Back4Object<ICraftcore>("Craftcore"), m_calls(calls) {}
    void GetSkill(int skillId) override;

private:
    CallLog& m_calls;
};

class Menagerie : public IMenagerie {
public:
    explicit Menagerie(CallLog& calls) : m_calls(calls) {}
    // Records the pet cells and the number of pets the block begins with.
    void SetRolePets(const unsigned char* block) override;

private:
    CallLog& m_calls;
};

class EquipPanel : public IEquipPanel {
public:
    explicit EquipPanel(CallLog& calls) : m_calls(calls) {}
    void Refresh() override;
    void SetDirty(int dirty) override;
    int GetRequirementLevel() override;
    int GetItemValue(IHostItem* item, int reserved, bool own) override;

    int requirementLevel = 0;
    std::map<int, int> itemValues;  // by item id; 0 without

private:
    CallLog& m_calls;
};

class PanelPeer : public IPanelPeer {
public:
    explicit PanelPeer(CallLog& calls) : m_calls(calls) {}
    bool IsOpen() override { return open; }
    void Confirm() override;
    bool open = false;

private:
    CallLog& m_calls;
};

class Lexicon : public ILexicon {
public:
    const char* GetText(int id) override;
    std::map<int, std::string> texts;  // GBK
};

// The scene clicks (back 4): the value of a piece of equipment for the
// player, as a test sets it by `which` (0 for any other).
class GroundClick : public Back4Object<IGroundClick> {
public:
    explicit GroundClick(CallLog& calls) : Back4Object<IGroundClick>("GroundClick"), m_calls(calls) {}
    int GetEquipValue(IActor* player, const unsigned char* equipData, int which) override;
    std::map<int, int> equipValues;

private:
    CallLog& m_calls;
};

class HeldItem : public IHeldItem {
public:
    int GetHoldState() override { return state; }
    uint64_t GetHeldGuid() override { return guid; }
    int state = 0;
    uint64_t guid = 0;
};

// The scene offset is a plain record: two int32, no operations.
struct SceneOffsetRecord {
    int32_t dx = 0;
    int32_t dy = 0;
};

// Maps are ready unless a test lists them as waiting.
class Trickleget : public ITrickleget {
public:
    explicit Trickleget(CallLog& calls) : m_calls(calls) {}
    bool IsMapReady(int mapId) override;
    bool IsActive() override { return active; }
    bool HasResource(int resourceId) override;
    std::set<int> waiting;
    bool active = false;           // the background download runs
    std::set<int> missingResources;  // resources not yet at hand

private:
    CallLog& m_calls;
};

}  // namespace hostsim
