// The host modules whose values the combat-power score reads besides the
// item system: the three base-score sources, the instanced world's score,
// and the pet data, which holds one pet object per pet slot and the items
// each pet wears. Each records what it is asked and answers what a test or
// scenario sets.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "CallLog.h"
#include "Registry.h"
#include "host/IBaseScoreSource.h"
#include "host/IDelvehall.h"
#include "host/IPetData.h"

namespace hostsim {

template <class I>
class ScoreSource : public I {
public:
    ScoreSource(CallLog& calls, const char* op) : m_calls(calls), m_op(op) {}
    int GetValue() override {
        m_calls.Add(m_op);
        return value;
    }
    int value = 0;

private:
    CallLog& m_calls;
    const char* m_op;
};

class Delvehall : public IDelvehall {
public:
    explicit Delvehall(CallLog& calls) : m_calls(calls) {}
    int GetScore() override;
    int score = 0;

private:
    CallLog& m_calls;
};

class PetObject : public IPetObject {
public:
    PetObject(uint64_t guid, const std::string& name);
    uint64_t GetGuid() override { return guid; }
    const unsigned char* GetInfo() override { return hasInfo ? info : nullptr; }

    uint64_t guid;
    unsigned char info[pet_info::SIZE] = {};
    bool hasInfo = true;
};

class PetData : public IPetData {
public:
    explicit PetData(CallLog& calls) : m_calls(calls) {}
    IPetObject* GetPet(int slot, int reserved) override;
    IHostItem* GetPetEquip(int slot, int index) override;

    // The pet of a slot (replacing what was there), its name GBK.
    PetObject& Put(int slot, uint64_t guid, const std::string& name);
    void Remove(int slot) { m_pets.erase(slot); }
    // The items the pets wear, by (slot, index); the test keeps them.
    std::map<std::pair<int, int>, IHostItem*> equipment;

private:
    CallLog& m_calls;
    std::map<int, std::unique_ptr<PetObject>> m_pets;
};

struct ScoreSources {
    explicit ScoreSources(CallLog& calls);
    // Puts each under its key.
    void Register(Registry& registry);

    ScoreSource<IBaseScoreSource1> source1;
    ScoreSource<IBaseScoreSource2> source2;
    ScoreSource<IBaseScoreSource3> source3;
    Delvehall delvehall;
    PetData pets;
};

}  // namespace hostsim
