// The game state the modules ask about: actors (the main player and pet,
// targets, casts), their behaviour states, the server clock and the skill data.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Appearance.h"
#include "CallLog.h"
#include "HostModuleView.h"
#include "Tables.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IBehaviorState.h"
#include "host/IBehaviorStateMgr.h"
#include "host/IServerClock.h"
#include "host/ISkillHolder.h"
#include "host/ISkillObject.h"
#include "host/IStateObject.h"
#include "host/ISkillData.h"
#include "host/ISkillSelector.h"
#include "host/ISkillState.h"

namespace hostsim {

// The object of a behaviour state: values by number, each change recorded.
class StateObject : public IStateObject {
public:
    explicit StateObject(CallLog& calls) : m_calls(calls) {}
    int GetValue(int which, int* value, int, int, int) override {
        auto it = values.find(which);
        if (value) *value = it == values.end() ? 0 : it->second;
        return 0;
    }
    int SetValue(int which, intptr_t value, int, int, int) override {
        m_calls.Add("IStateObject::SetValue", Args(which, value));
        values[which] = static_cast<int>(value);
        return 0;
    }
    std::map<int, int> values;

private:
    CallLog& m_calls;
};

// The behaviour states of one actor. States in `blocked` cannot be entered
// (GetBlockReason names the blocker); entered states are remembered.
class BehaviorState : public IBehaviorState {
public:
    explicit BehaviorState(CallLog& calls) : m_calls(calls) {}
    bool IsIn(int state) override;
    bool CanEnter(int state, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
    bool CanEnterSimple(int state) override;
    int Enter(int state, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
    int Leave(int state) override;
    int ChangeState(int state, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
    int GetBlockReason(int state) override;
    void* GetStateObject(int state) override;
    bool HasState(int state) override;

    std::set<int> current;            // states the actor is in
    std::map<int, int> blocked;       // state -> the state that blocks it
    std::set<int> flags;              // what HasState answers true for
    std::map<int, IStateObject*> objects;  // GetStateObject answers, the test's

private:
    CallLog& m_calls;
};

class Actor : public IActor {
public:
    Actor(CallLog& calls, int id, uint64_t guid)
        : roleKey("role-" + std::to_string(id)), m_calls(calls), m_id(id), m_guid(guid), m_state(calls),
          m_model(calls, id), m_appearance(calls, id) {}
    int GetId() override { return m_id; }
    uint64_t GetGuid() override { return m_guid; }
    int GetAttr(int attr, int sub) override;
    void SetAttr(int attr, int value) override;
    int GetProfession() override { return profession; }
    void SetProfession(int p) override { profession = p; }
    int GetKindCode() override { return kindCode; }
    void SetKindCode(int code) override { kindCode = code; }
    int GetKind() override { return kind; }
    bool IsPlayer() override { return player; }
    bool IsPet() override { return pet; }
    IBehaviorState* GetBehaviorState() override { return hasState ? &m_state : nullptr; }
    void GetScreenPos(int* x, int* y) override;
    int GetContainerPage(int container) override;
    void SetRoleRecord(unsigned char* rolePart) override;
    unsigned char* GetRoleRecord() override { return roleRecord; }
    void SetName(const char* name) override;
    void SetStyle(uint8_t style) override;
    void SetValue(int value) override;
    int GetStyleValue() override { return styleValue; }
    void SetItemLook(int itemId, int reserved) override;
    IActorModel* GetModel() override { return hasModel ? &m_model : nullptr; }
    // Null when the role has no key.
    const char* GetRoleKey() override { return roleKey.empty() ? nullptr : roleKey.c_str(); }
    IAppearance* GetAppearance() override { return hasModel ? &m_appearance : nullptr; }
    int GetTypeValue() override { return typeValue; }
    int GetMode() override { return mode; }
    bool HasFamilyFlag() override { return familyFlag; }
    const char* GetFamilyName() override { return familyName.c_str(); }
    int64_t GetLevelItemValue() override { return levelItemValue; }
    int CanUseKindSixteen() override { return kindSixteen; }
    int GetCurrentPetCell() override { return currentPetCell; }
    int GetStorageAccess() override { return storageAccess; }

    BehaviorState& state() { return m_state; }
    ActorModel& model() { return m_model; }
    std::string roleKey;  // what GetRoleKey answers; "role-<id>" unless a test sets it
    int mode = 0;
    bool familyFlag = false;
    std::string familyName;  // GBK
    int64_t levelItemValue = 0;
    int kindSixteen = 0;
    std::map<int, int> attrs;
    std::map<int, int> containerPages;
    int profession = 0;
    int kindCode = 0;
    int kind = 1;
    bool player = false;
    bool pet = false;
    bool hasState = true;
    int screenX = 512;
    int screenY = 384;
    int typeValue = 0;
    int currentPetCell = -1;  // the pet out now (a cell of container 8)
    int storageAccess = 0;    // what GetStorageAccess answers
    unsigned char* roleRecord = nullptr;  // the role part the item module handed over
    std::string name;
    int style = 0;
    int value = 0;
    int styleValue = 0;
    bool hasModel = true;  // the model and appearance

private:
    CallLog& m_calls;
    int m_id;
    uint64_t m_guid;
    BehaviorState m_state;
    ActorModel m_model;
    Appearance m_appearance;
};

class ActorMgr : public Back4Object<IActorMgr> {
public:
    explicit ActorMgr(CallLog& calls) : Back4Object<IActorMgr>("ActorMgr"), m_calls(calls) {}
    IActor* GetMainPlayer() override { return mainPlayer; }
    IActor* GetMainPet() override { return mainPet; }
    IActor* GetActor(int id) override;
    int GetTargetId() override { return targetId; }
    void SetTargetId(int id) override { targetId = id; }
    IActor* FindActorByGuid(uint32_t low, uint32_t high) override;
    void GetPlayerCastInfo(int actionKey, void* record16, bool* ok) override;
    void GetPetCastInfo(int actionKey, void* record16, bool* ok) override;
    int CheckMode(int which) override;
    bool IsPlayerUnderAttack() override { return underAttack; }
    int QueryCounter(int which) override;
    int GetCurrentMapId() override { return mapId; }
    int GetActionKey() override { return actionKey; }
    void SetActionKey(int key) override;
    int GetCastSeq() override { return castSeq; }
    void SetCastSeq(int seq) override;
    void RegisterCast(int key, int seq, int flag) override;
    bool CanAct() override { return canAct; }
    int NewActorId() override;
    IActor* CreateActor(int id, int actorType, int modelKind, int kindCode, int profession, int reserved) override;

    // Makes an actor (owned here); the first player made becomes the main player.
    Actor& Add(int id, uint64_t guid, bool isPlayer = false, bool isPet = false);
    void Remove(int id);
    Actor* mainPlayer = nullptr;
    Actor* mainPet = nullptr;
    int targetId = 0;
    int mapId = 1;
    // The start tick cast-info records carry (-1: now), and whether the cast is known.
    int castStartTick = -1;
    bool castOk = true;
    std::map<int, int> counters;
    std::map<int, int> modes;  // CheckMode answers
    bool underAttack = false;
    // The serial numbers of cast requests, which only grow, and the casts registered.
    int actionKey = 0;
    int castSeq = 0;
    std::vector<std::pair<int, int>> casts;  // {action key, cast sequence}
    bool canAct = true;
    // The ids NewActorId gives, counting up; 0 or less: none is free.
    int nextActorId = 90001;
    // Whether CreateActor makes the actor (null otherwise).
    bool createsActors = true;

private:
    CallLog& m_calls;
    std::vector<std::unique_ptr<Actor>> m_actors;
};

class BehaviorStateMgr : public Back4Object<IBehaviorStateMgr> {
public:
    BehaviorStateMgr() : Back4Object<IBehaviorStateMgr>("BehaviorStateMgr") {}
    const char* GetStateName(int state, int flag) override;
    const unsigned char* Query(int key, int value) override;
    std::map<int, std::string> names;  // GBK
    // Talent records by (key, value), each of talent_record::SIZE bytes with
    // the text a test set (GBK).
    void SetTalent(int key, int value, const std::string& text);

private:
    std::string m_fallback;
    std::map<std::pair<int, int>, std::string> m_talents;
};

// Reads the stand-in's server time.
class ServerClock : public Back4Object<IServerClock> {
public:
    explicit ServerClock(std::function<void(int*, int*)> now) : Back4Object<IServerClock>("ServerClock"), m_now(std::move(now)) {}
    void GetTime(int* seconds, int* microseconds, int reserved) override;

private:
    std::function<void(int*, int*)> m_now;
};

// The player's skill selection: remembers what was selected last.
class SkillSelector : public ISkillSelector {
public:
    explicit SkillSelector(CallLog& calls) : m_calls(calls) {}
    int Select(int skillId, int flag) override;
    int selected = 0;

private:
    CallLog& m_calls;
};

// Skill data over the world's skill-level table (SKILL_LEVEL_TABLE) and
// values a test sets.
class SkillData : public ISkillData {
public:
    SkillData(CallLog& calls, TableStore& tables) : selector(calls), m_calls(calls), m_tables(tables) {}
    const unsigned char* GetSkillRecord(int skillId) override;
    bool HasSharedCoolDown(int skillId) override { return shared.count(skillId) != 0; }
    int GetCoolDownValue(int skillId, int castValue1, int castValue2) override;
    int GetFamilyBonusId(int family) override;
    int GetFamilyBonusValue(int bonusId) override;
    uint64_t GetCoolDown(int skillId) override;
    ISkillObject* GetSkill(int skillId, int learned, int reserved) override;
    ISkillHolder* GetSkillHolder(int actorId) override;
    void SetShortcutBlock(const unsigned char* block) override;
    ISkillObject* CreateSkillItem(int baseSkillId) override;
    int GetReplacementSkill(int skillId) override;
    ISkillObject* GetPanelSkill(int container, int index) override;
    int GetSkillPage() override { return skillPage; }
    int GetPanelValue(int index) override;
    int SkillOfPanelValue(int value) override;
    bool CanUseGroup(int kind, int family) override;
    ISkillSelector* GetSkillSelector() override;
    int CollectRecords(int category, unsigned char* first, unsigned char* end) override;

    std::map<int, int> replacements;    // skill -> the skill used instead
    std::map<int, ISkillObject*> panelSkills;  // skill-panel cell -> the skill shown there
    int skillPage = 0;
    std::map<int, int> panelValues;     // skills-window cell -> its value
    std::map<int, int> panelSkillIds;   // value -> skill id
    std::set<int> usableGroupFamilies;  // families CanUseGroup allows
    std::map<int, int> shared;          // skill -> cooldown value (1/100 s) of a shared-cooldown skill
    std::map<int, int> familyBonusIds;  // family -> bonus id
    std::map<int, int> familyBonusValues;
    std::map<int, uint64_t> owners;     // skill -> cooldown owner; the main player's GUID otherwise
    std::function<uint64_t()> defaultOwner;
    // The player's skill objects (GetSkill); null when the player lacks the skill.
    std::function<ISkillObject*(int skillId)> findSkill;
    ISkillHolder* holder = nullptr;  // what GetSkillHolder answers, the test's
    // The skill items made for cells (CreateSkillItem).
    std::function<ISkillObject*(int baseSkillId)> makeSkillItem;
    SkillSelector selector;
    bool hasSelector = true;  // GetSkillSelector answers null without it
    // The values of the player's skill records by category: CollectRecords
    // writes one record each, as many as the buffer takes, and answers how
    // many the category has.
    std::map<int, std::vector<int>> categoryValues;

private:
    CallLog& m_calls;
    TableStore& m_tables;
    NamedTableRef m_levels{m_tables, SKILL_LEVEL_TABLE};
};

// The player's skill holder: the selected, saved and current skills, the
// target and the pending item use, every change recorded.
class SkillHolder : public ISkillHolder {
public:
    explicit SkillHolder(CallLog& calls) : m_calls(calls) {}
    int GetSelectedSkill() override { return selected; }
    int GetSavedSkill() override { return saved; }
    void SelectSkill(int skillId, int flag) override;
    void PrepareSkill(int skillId, int a, int b, int c, int d) override;
    void SetPendingSkill(int skillId) override;
    void SetPendingContainer(int container) override;
    void SetPendingIndex(int index) override;
    void SetPendingPage(int page) override;
    void SetPendingValue(int value) override;
    int GetCurrentSkill() override { return current; }
    int GetTarget() override { return target; }
    void SetTarget(int id) override;
    int selected = 0;
    int saved = 0;
    int current = 0;
    int target = 0;
    int pending[5] = {0, 0, 0, 0, 0};  // skill, container, index, page, value

private:
    CallLog& m_calls;
};

class SkillState : public ISkillState {
public:
    bool HasSkill(int skillId) override { return values.count(skillId) != 0; }
    int GetValue(int kind, int skillId, int reserved) override;
    std::map<int, int> values;  // skill -> value of kind 5000
};

}  // namespace hostsim
