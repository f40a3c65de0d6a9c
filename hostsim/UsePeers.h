// The host modules the item cells and the item-use paths ask: the input state
// (keys, mouse buttons, cursor), the cast control (skill entries, use modes,
// the pending item use), the UI gate, the value store, the NPCs, the
// player-combat rules, the pet equipment, the dialog modules the use
// gate asks whether they are busy, the module that holds the player in an
// action of its own, and the owned gathering points. Each records what it is
// asked and answers what a test sets; the defaults are what a host without
// anything open answers.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CallLog.h"
#include "HostModuleView.h"
#include "host/IBarterhall.h"
#include "host/IBusyDialogs.h"
#include "host/ICastControl.h"
#include "host/IGatherPoints.h"
#include "host/IInputState.h"
#include "host/IMentorUi.h"
#include "host/IPanelGate.h"
#include "host/IPetEquipLogic.h"
#include "host/IPkLogic.h"
#include "host/ITooltipSource.h"
#include "host/ITownfolk.h"
#include "host/IValueStore.h"

namespace hostsim {

class InputState : public Back4Object<IInputState> {
public:
    explicit InputState(CallLog& calls) : Back4Object<IInputState>("InputState"), m_calls(calls) {}
    bool IsKeyDown(int virtualKey) override { return keys.count(virtualKey) != 0; }
    int GetButtons() override { return buttons; }
    void GetCursorPos(int* x, int* y) override {
        m_calls.Add("IInputState::GetCursorPos");
        if (x) *x = cursorX;
        if (y) *y = cursorY;
    }
    std::set<int> keys;  // keys held
    int buttons = 0;
    int cursorX = -1000;  // off every cell
    int cursorY = -1000;

private:
    CallLog& m_calls;
};

// The pending item use the cast control was handed (operations 18 to 22).
struct PendingUse {
    int skillId = 0;
    int container = 0;
    int index = 0;
    int page = 0;
    int value = 0;
};

class CastControl : public Back4Object<ICastControl> {
public:
    explicit CastControl(CallLog& calls) : Back4Object<ICastControl>("CastControl"), m_calls(calls) {}
    const unsigned char* FindSkillEntry(int skillId) override;
    int GetUseMode(const unsigned char* skillRecord) override;
    void SetPendingSkill(int skillId) override;
    void SetPendingContainer(int container) override;
    void SetPendingIndex(int index) override;
    void SetPendingPage(int page) override;
    void SetPendingValue(int value) override;

    // Gathering entries by skill id (their bytes, a skill record's layout).
    std::map<int, std::string> entries;
    // Use modes by the skill id at +0 of the record asked about; 1 (an actor
    // use) for the others.
    std::map<int, int> useModes;
    PendingUse pending;

private:
    CallLog& m_calls;
};

class PanelGate : public IPanelGate {
public:
    explicit PanelGate(CallLog& calls) : m_calls(calls) {}
    void NoteUse(int code) override { m_calls.Add("IPanelGate::NoteUse", Args(code)); }

private:
    CallLog& m_calls;
};

class ValueStore : public IValueStore {
public:
    explicit ValueStore(CallLog& calls) : m_calls(calls) {}
    int GetValue(const char* key) override;
    std::map<std::string, int> values;

private:
    CallLog& m_calls;
};

class Townfolk : public ITownfolk {
public:
    explicit Townfolk(CallLog& calls) : m_calls(calls) {}
    int GetCurrentNpcId() override {
        m_calls.Add("ITownfolk::GetCurrentNpcId");
        return npcId;
    }
    bool IsBusy() override {
        m_calls.Add("ITownfolk::IsBusy");
        return busy;
    }
    int npcId = 0;  // no NPC in talk
    bool busy = false;

private:
    CallLog& m_calls;
};

class PkLogic : public IPkLogic {
public:
    bool IsRestricted() override { return restricted; }
    bool restricted = false;
};

class PetEquip : public IPetEquipLogic {
public:
    explicit PetEquip(CallLog& calls) : m_calls(calls) {}
    bool IsBusy() override {
        m_calls.Add("IPetEquipLogic::IsBusy");
        return busy;
    }
    int CanApply() override { return page; }
    bool busy = false;
    int page = 0;

private:
    CallLog& m_calls;
};

// A dialog module of a module interface: its IModule view and the busy flag.
template <class I>
class DialogModule : public THostModule<I> {
public:
    DialogModule(CallLog& calls, std::string key) : THostModule<I>(key), m_calls(calls), m_key(std::move(key)) {}
    bool IsDialogOpen() override {
        m_calls.Add("IsDialogOpen", Args(m_key));
        return open;
    }
    bool open = false;

private:
    CallLog& m_calls;
    std::string m_key;
};

// A host module that only answers whether it is busy.
template <class I>
class BusyFlag : public I {
public:
    BusyFlag(CallLog& calls, const char* op) : m_calls(calls), m_op(op) {}
    bool IsBusy() override {
        m_calls.Add(m_op);
        return busy;
    }
    bool busy = false;

private:
    CallLog& m_calls;
    const char* m_op;
};

class ActionLock : public THostModule<IActionLock> {
public:
    ActionLock() : THostModule<IActionLock>("ActionLock") {}
    int IsHolding() override { return holding; }
    int holding = 0;
};

class GatherPoints : public IGatherPoints {
public:
    int GetOwnerState() override { return ownerState; }
    bool IsOwned(int targetValue) override { return owned.count(targetValue) != 0; }
    int ownerState = 1;
    std::set<int> owned;
};

// The nine dialog modules of the dialog sub-registry (in the use gate's
// order) and the two found under the host's keys.
struct BusyDialogs {
    explicit BusyDialogs(CallLog& calls);
    DialogModule<IDialogHost18> first[8];  // the first seven and the eighth
    DialogModule<IDialogHost17> ninth;
    BusyFlag<ISpiritwell> spiritwell;
    BusyFlag<IDelvehallVip> vip;
    // Every dialog module open or closed at once.
    void SetAllOpen(bool open);
};

}  // namespace hostsim
