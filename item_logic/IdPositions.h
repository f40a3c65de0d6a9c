// A set of item ids, each once and ascending, that says where an id lies in
// it in a step or two: the counts of a package reply look every item of the
// bag up among the ids the reply names, several times a record.
//
//   IdPositions ids;
//   ids.Add(id); ...            // in any order, repeats allowed
//   ids.Seal();                 // sorts, drops repeats, indexes
//   ids.Of(id)                  // its position, or ids.Size() when not there
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class IdPositions {
public:
    void Add(int id) {
        m_ids.push_back(id);
        m_sealed = false;
    }
    void Seal() {
        std::sort(m_ids.begin(), m_ids.end());
        m_ids.erase(std::unique(m_ids.begin(), m_ids.end()), m_ids.end());
        size_t slots = 8;
        m_shift = 29;
        while (slots < 2 * m_ids.size()) {
            slots *= 2;
            --m_shift;
        }
        m_slots.assign(slots, EMPTY);
        for (size_t at = 0; at < m_ids.size(); ++at) {
            size_t slot = Home(m_ids[at]);
            while (m_slots[slot] != EMPTY) slot = (slot + 1) & (m_slots.size() - 1);
            m_slots[slot] = static_cast<int32_t>(at);
        }
        m_sealed = true;
    }
    bool Empty() const { return m_ids.empty(); }
    size_t Size() const { return m_ids.size(); }
    const std::vector<int>& Ids() const { return m_ids; }
    // The id's position among the ids; Size() when it is not one of them or
    // the set is not sealed.
    size_t Of(int id) const {
        if (!m_sealed) return m_ids.size();
        for (size_t slot = Home(id);; slot = (slot + 1) & (m_slots.size() - 1)) {
            const int32_t at = m_slots[slot];
            if (at == EMPTY) return m_ids.size();
            if (m_ids[static_cast<size_t>(at)] == id) return static_cast<size_t>(at);
        }
    }

private:
    static constexpr int32_t EMPTY = -1;
    // The id's first slot: the top bits of a multiplicative hash.
    size_t Home(int id) const { return static_cast<uint32_t>(id) * 0x9E3779B1u >> m_shift; }
    std::vector<int> m_ids;
    std::vector<int32_t> m_slots;  // positions in m_ids, EMPTY for a free slot; at most half full
    unsigned m_shift = 29;         // 32 less the bits of the slots' count
    bool m_sealed = false;
};
