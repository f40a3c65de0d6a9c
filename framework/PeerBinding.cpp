// The lookups and reports of the peer binding.
#include "PeerBinding.h"

namespace peer_binding {

IModule* Walk::Find(const RowFacts& row) const {
    const char* key = row.key.Plain();
    if (row.registry.Empty()) return FindHostModule(m_host, key);
    return FindHostSubModule(m_host, row.registry.Plain(), key);
}

void Walk::Missed(const RowFacts& row) {
    if (row.miss == PeerMiss::Own) SoftAssert(m_host, m_source, row.line);
    // Each group owns one bit, so group 3 sets 0x8; the range test keeps the shift within the 32
    // bits of the mask.
    if (row.miss == PeerMiss::Group && row.group >= 0 && row.group < 32) m_missingGroups |= 1u << row.group;
}

void Walk::Report(const RowFacts& row) {
    if (row.group < 0 || row.group >= 32) return;
    uint32_t bit = 1u << row.group;
    if (m_missingGroups & bit) SoftAssert(m_host, m_source, row.line);
    // Cleared after the report, so a later report row for this group asserts only on new misses.
    m_missingGroups &= ~bit;
}

}  // namespace peer_binding
