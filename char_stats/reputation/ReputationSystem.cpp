// The reputation module's factory, event rows, peers, start and stop, and the
// operations over its values and the reputation table.
#include "ReputationSystem.h"

#include <cstring>

#include "Events.h"
#include "PeerBinding.h"
#include "TableRows.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IDataTable.h"
#include "host/IEntityMgr.h"
#include "host/IGlintry.h"
#include "host/ILedgerin.h"
#include "host/INudgery.h"
#include "host/IVistapane.h"

// Opens the reputation table at module start, gives it back at stop, and answers lookups over two
// sources. The player's values sit in m_values and are read by reputation index; the table's rows
// are found by key through Row. Every start zeroes the values, SetValues replaces them all at
// once, and OnCommonMsg in the levels source updates them one at a time.
EXPORT_MODULE_FACTORY(CreateReputationSystem, CReputationSystem)

BEGIN_EVENT_MAP(CReputationSystem)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_COMMON, OnCommonMsg)
END_EVENT_MAP()

namespace {
const char* TableName() { return STORED(TABLE_REPUTATION); }
}  // namespace

int CReputationSystem::OnModuleStart(const Event*) {
    std::memset(m_values, 0, sizeof m_values);
    using P = TPeerTable<CReputationSystem>;
    // Each missing peer is reported on its own; the module goes on without it.
    static constexpr P::Row kRows[] = {
        P::Peer<&CReputationSystem::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR)).Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY)).Back4().Own(),
        P::Peer<&CReputationSystem::m_entities>(STORED_NAME(HOSTKEY_ENTITY_MGR)).Back4().Own(),
        P::Peer<&CReputationSystem::m_effects>(STORED_NAME(HOSTKEY_GLINTRY)).Back4().Own(),
        P::Peer<&CReputationSystem::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).Own(),
        P::Peer<&CReputationSystem::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)).Own(),
        P::Peer<&CReputationSystem::m_loader>(STORED_NAME(HOSTKEY_LEDGERIN)).Own(),
    };
    BindPeers(*this, Host(), __FILE__, kRows);
    // The test of m_table keeps a second start without a stop in between from opening the table
    // twice.
    if (m_loader && !m_table) m_table = m_loader->OpenTable(TableName());
    if (!m_table) SOFT_ASSERT(Host());
    return 0;
}

// The table is given back at the stop, so a start after it opens it again.
int CReputationSystem::OnModuleStop(const Event*) {
    if (m_ui) m_ui->UnregisterModule(GetId());
    if (m_loader && m_table) m_loader->CloseTable(TableName());
    m_table = nullptr;
    return 0;
}

// Replaces the whole array without raising the change event or message that OnCommonMsg gives for
// a single value.
void CReputationSystem::SetValues(ReputationValues values) { std::memcpy(m_values, values.values, sizeof m_values); }

// Hands out the live array, not a copy: a write through the pointer changes what GetValue returns,
// and no event tells of it.
int32_t* CReputationSystem::GetValues() { return m_values; }

// An index out of range answers 0, which a caller cannot tell from a real value of 0.
int32_t CReputationSystem::GetValue(int index) { return index >= 0 && index < REPUTATION_COUNT ? m_values[index] : 0; }

bytes::View CReputationSystem::Row(int key) { return table_rows::Find(m_table, key); }

int32_t CReputationSystem::GetRecordField(int key) {
    const bytes::View row = Row(key);
    // The answer is -1 both without a row and when the row is too short to hold the field.
    return row.Has(reputation_row::RECORD_FIELD, sizeof(int32_t)) ? row.I32(reputation_row::RECORD_FIELD) : -1;
}

int CReputationSystem::CollectKeys(std::vector<int>& keys) {
    if (!m_table) return -1;
    int appended = 0;
    for (int i = 0, rows = table_rows::Count(m_table); i < rows; ++i) {
        const bytes::View row = table_rows::At(m_table, i);
        if (!row.Data()) continue;
        keys.push_back(row.I32(reputation_row::KEY));
        ++appended;
    }
    // The result is the count of appended keys less one: three rows with data give 2, and a table
    // without such rows gives -1, the same as no table. Keys already in the vector stay in front
    // and are not counted.
    return appended - 1;
}

const void* CReputationSystem::FindRecord(int key) { return Row(key).Data(); }
