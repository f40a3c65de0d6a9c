// The host modules the tooltips of the item objects ask (and the item cells:
// the selection glow's bag cells, the mentor item's targets): the tooltip
// source (lists of ids and their names), the item countdowns and counters,
// the achievements, the mentor window, the pet rebirth and the territory
// animals. Each answers what a test or scenario set, and records its calls;
// with nothing set they answer as a host with no data would (0, -1, null,
// no text).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CallLog.h"
#include "host/ILaurelry.h"
#include "host/IItemCounters.h"
#include "host/IMentorUi.h"
#include "host/IPetRebirth.h"
#include "host/ITerritoryAnimal.h"
#include "host/ITooltipCountdown.h"
#include "host/ITooltipSource.h"

class IHostItem;

namespace hostsim {

// Writes a text the way the host's line writers do: at most size - 1
// characters and a zero; the characters written.
int WriteHostText(char* out, int size, const std::string& text);

class TooltipSource : public ITooltipSource {
public:
    explicit TooltipSource(CallLog& calls) : m_calls(calls) {}
    int ListIds(int recordId, int* ids, int room) override;
    const char* GetListEntry(int id, int* count) override;
    bool AcceptsItem(int itemId, const char* name) override {
        m_calls.Add("ITooltipSource::AcceptsItem", Args(itemId, name));
        return accepted.count(itemId) != 0;
    }
    std::set<int> accepted;  // the items whose bag cell gets the selection glow

    std::map<int, std::vector<int>> lists;  // record id -> the ids listed (GBK names below)
    struct Entry {
        std::string name;
        int count = 0;  // 0: none
    };
    std::map<int, Entry> entries;

private:
    CallLog& m_calls;
};

class TooltipCountdown : public ITooltipCountdown {
public:
    explicit TooltipCountdown(CallLog& calls) : m_calls(calls) {}
    int GetRemainingSeconds(IHostItem* item, int reserved, int flag) override;
    std::map<int, int> seconds;  // by item id

private:
    CallLog& m_calls;
};

class ItemCounters : public IItemCounters {
public:
    explicit ItemCounters(CallLog& calls) : m_calls(calls) {}
    void GetCounters(int* counters) override;
    int values[4] = {0, 0, 0, 0};

private:
    CallLog& m_calls;
};

class Achievements : public ILaurelry {
public:
    explicit Achievements(CallLog& calls) : m_calls(calls) {}
    bool IsAchieved(int achievementId) override;
    std::set<int> achieved;

private:
    CallLog& m_calls;
};

class MentorUi : public IMentorUi {
public:
    explicit MentorUi(CallLog& calls) : m_calls(calls) {}
    bool CheckTarget(uint32_t guidLow, uint32_t guidHigh) override {
        m_calls.Add("IMentorUi::CheckTarget", Args(static_cast<int64_t>(guidLow), static_cast<int64_t>(guidHigh)));
        return accepted.count((static_cast<uint64_t>(guidHigh) << 32) | guidLow) != 0;
    }
    void FormatTooltip(int* first, int* second, int itemId) override;
    std::set<uint64_t> accepted;  // the players a mentor item may be used on
    std::map<int, std::pair<int, int>> values;  // by item id; 0 and 0 without

private:
    CallLog& m_calls;
};

class PetRebirth : public IPetRebirth {
public:
    explicit PetRebirth(CallLog& calls) : m_calls(calls) {}
    const char* FormatTraining(int training, int reserved1, int reserved2) override;
    std::map<int, std::string> texts;  // by training value (GBK); a plain number without

private:
    CallLog& m_calls;
    std::string m_text;
};

class TerritoryAnimals : public ITerritoryAnimal {
public:
    explicit TerritoryAnimals(CallLog& calls) : m_calls(calls) {}
    int FormatLine(char* out, int size, IHostItem* item) override;
    int FormatLine2(char* out, int size, const unsigned char* record, IHostItem* item) override;
    void GetPattern(IHostItem* item, int* grid, int columns, int* rows) override;

    std::map<int, std::string> lines;   // by item id (GBK)
    std::map<int, std::string> lines2;
    std::map<int, std::vector<int>> patterns;  // by item id: the cells, row by row

private:
    CallLog& m_calls;
};

}  // namespace hostsim
