// Reputation values and levels.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"
#include <vector>

// The hundred reputation values, handed over by value.
struct ReputationValues {
    int32_t values[100];
};

class IReputationSystem : public IModule, public IEventListener {
public:
    virtual void SetValues(ReputationValues values) = 0;  // 17: by value
    virtual int32_t* GetValues() = 0;  // 18
    virtual const char* GetLevelText(int index, int value) = 0;  // 19
    virtual int32_t GetValue(int index) = 0;  // 20
    virtual int32_t GetRecordField(int key) = 0;  // 21
    virtual int CollectKeys(std::vector<int>& keys) = 0;  // 22
    virtual const void* FindRecord(int key) = 0;  // 23
};
