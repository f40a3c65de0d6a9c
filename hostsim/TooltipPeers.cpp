/*
 * Answers tooltip questions from maps, sets and arrays that the caller fills beforehand, adding
 * little beyond size limits and default answers. Each method logs its call before it checks an
 * argument, so a call that is turned down is still on record. Look-ups by item go through IdOf,
 * which makes a null item id 0, and the two line formatters pass their text to WriteHostText.
 */
#include "TooltipPeers.h"

#include <cstring>

#include "host/IHostItem.h"

namespace hostsim {

namespace {
int IdOf(IHostItem* item) { return item ? item->GetId() : 0; }
}  // namespace

int WriteHostText(char* out, int size, const std::string& text) {
    if (!out || size <= 0) return 0;
    // The size check above keeps size - 1 from going negative before the cast. With size 5,
    // "tooltip" becomes "tool" and 4 is returned; with size 1 only the zero is written.
    const size_t length = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
    return static_cast<int>(length);
}

int TooltipSource::ListIds(int recordId, int* ids, int room) {
    m_calls.Add("ITooltipSource::ListIds", Args(recordId, room));
    auto it = lists.find(recordId);
    if (it == lists.end() || !ids || room <= 0) return 0;
    int n = 0;
    for (int id : it->second) {
        if (n >= room) break;
        ids[n++] = id;
    }
    return n;
}

const char* TooltipSource::GetListEntry(int id, int* count) {
    m_calls.Add("ITooltipSource::GetListEntry", Args(id));
    auto it = entries.find(id);
    if (it == entries.end()) return nullptr;
    // A count of 0 leaves the caller's variable as it was, so a default set there beforehand
    // survives.
    if (count && it->second.count != 0) *count = it->second.count;
    return it->second.name.c_str();
}

int TooltipCountdown::GetRemainingSeconds(IHostItem* item, int reserved, int flag) {
    m_calls.Add("ITooltipCountdown::GetRemainingSeconds", Args(IdOf(item), reserved, flag));
    auto it = seconds.find(IdOf(item));
    return it == seconds.end() ? 0 : it->second;
}

void ItemCounters::GetCounters(int* counters) {
    m_calls.Add("IItemCounters::GetCounters");
    if (counters) std::memcpy(counters, values, sizeof values);
}

bool Achievements::IsAchieved(int achievementId) {
    m_calls.Add("ILaurelry::IsAchieved", Args(achievementId));
    return achieved.count(achievementId) != 0;
}

void MentorUi::FormatTooltip(int* first, int* second, int itemId) {
    m_calls.Add("IMentorUi::FormatTooltip", Args(itemId));
    auto it = values.find(itemId);
    if (first) *first = it == values.end() ? 0 : it->second.first;
    if (second) *second = it == values.end() ? 0 : it->second.second;
}

const char* PetRebirth::FormatTraining(int training, int reserved1, int reserved2) {
    m_calls.Add("IPetRebirth::FormatTraining", Args(training, reserved1, reserved2));
    auto it = texts.find(training);
    // Kept in a member so that the returned pointer outlives the call; the next call overwrites
    // it, so a caller must copy the text to keep it.
    m_text = it == texts.end() ? std::to_string(training) : it->second;
    return m_text.c_str();
}

int TerritoryAnimals::FormatLine(char* out, int size, IHostItem* item) {
    m_calls.Add("ITerritoryAnimal::FormatLine", Args(IdOf(item)));
    auto it = lines.find(IdOf(item));
    return WriteHostText(out, size, it == lines.end() ? std::string() : it->second);
}

int TerritoryAnimals::FormatLine2(char* out, int size, const unsigned char*, IHostItem* item) {
    m_calls.Add("ITerritoryAnimal::FormatLine2", Args(IdOf(item)));
    auto it = lines2.find(IdOf(item));
    return WriteHostText(out, size, it == lines2.end() ? std::string() : it->second);
}

void TerritoryAnimals::GetPattern(IHostItem* item, int* grid, int columns, int* rows) {
    m_calls.Add("ITerritoryAnimal::GetPattern", Args(IdOf(item), columns, rows ? *rows : -1));
    if (!rows) return;
    auto it = patterns.find(IdOf(item));
    if (it == patterns.end() || !grid || columns <= 0 || *rows <= 0) {
        *rows = 0;
        return;
    }
    // *rows is the room on entry and the rows filled on return, rounded up. With 3 columns, 4 rows
    // and a pattern of 7 cells, room is 12, 7 cells are copied and *rows becomes (7 + 2) / 3 = 3;
    // the last two cells of that third row keep what the caller had there.
    const size_t room = static_cast<size_t>(columns) * static_cast<size_t>(*rows);
    const size_t cells = it->second.size() < room ? it->second.size() : room;
    for (size_t i = 0; i < cells; ++i) grid[i] = it->second[i];
    *rows = static_cast<int>((cells + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
}

}  // namespace hostsim
