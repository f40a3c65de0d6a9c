// The active reservoir: which bag cell holds it, its reference in container
// 109, its pools and their refill price, the tick and the automatic refill.
#include <cmath>
#include <climits>

#include "HpMpContainer.h"
#include "HpMpReservoir.h"
#include "IRefItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemMessages.h"
#include "ItemObjectOf.h"
#include "ItemRecords.h"
#include "ItemTables.h"
#include "SendPaths.h"
#include "TableRows.h"
#include "host/IAssetry.h"
#include "host/IDataTable.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INetSender.h"
#include "host/IVistapane.h"

namespace {
// A drain animation plays the reservoir's heal interval less this much.
constexpr long long DRAIN_SHORTER_MS = 300;
// A pool below this share of its total asks for an automatic refill.
constexpr float LOW_SHARE = 0.01f;
}  // namespace

bool CHpMpContainer::IsReservoirRecord(const bytes::View& record, int category) {
    return item_data::IsGeneralCategory(category) &&
           record.U8(general_record::CLASS) == static_cast<uint8_t>(RESERVOIR_CLASS) &&
           record.I16(general_record::SUBCLASS) == RESERVOIR_SUBCLASS;
}

bool CHpMpContainer::HasContainer() { return m_reservoirPos != -1; }

int CHpMpContainer::GetContainerPos() { return m_reservoirPos; }

bool CHpMpContainer::IsBagCell(int cell) {
    IItemContainer* bag = m_goods ? m_goods->GetContainer(CONTAINER_BAG, 0) : nullptr;
    return bag && cell >= 0 && cell < bag->GetCapacity();
}

IHostItem* CHpMpContainer::ItemAt(int container, int index) {
    IItemContainer* cells = m_items && container >= 0 ? m_items->GetContainer(container) : nullptr;
    if (!cells || index < 0 || index >= cells->GetCapacity()) return nullptr;
    return m_items->GetItem(container, index);
}

IHostItem* CHpMpContainer::ReservoirItem() {
    if (!HasContainer() || !IsBagCell(m_reservoirPos)) return nullptr;
    return m_goods->GetHostItemAt(CONTAINER_BAG, 0, m_reservoirPos);
}

bytes::View CHpMpContainer::ReservoirInstance() { return item_data::Instance(ReservoirItem()); }

CHpMpContainer::PoolValues CHpMpContainer::PoolOf(const bytes::View& instance, int pool) {
    const size_t at = item_instance::general::RESERVOIR_POOLS + static_cast<size_t>(pool) * item_instance::reservoir_pool::SIZE;
    PoolValues values;
    values.current = instance.I32(at + item_instance::reservoir_pool::CURRENT);
    values.total = instance.I32(at + item_instance::reservoir_pool::TOTAL);
    values.healStep = instance.U16(at + item_instance::reservoir_pool::HEAL_STEP);
    return values;
}

int CHpMpContainer::GetReservoir(int kind) {
    if (kind < RESERVOIR_PLAYER_HP || kind > RESERVOIR_PET_MP) return 0;
    return PoolOf(ReservoirInstance(), kind - RESERVOIR_PLAYER_HP).current;
}

// The missing amounts, each divided by its currency's divisor, are summed in
// the order player MP, player HP, pet HP, pet MP; the sum is taken to single
// precision and rounded up. A pool above its total needs nothing: it lowers
// no other pool's price.
int CHpMpContainer::GetRefillCost(int currency) {
    static constexpr double kDivisors[2][POOL_COUNT] = {{100, 100, 200, 200}, {30000, 30000, 60000, 60000}};
    static constexpr int kOrder[POOL_COUNT] = {POOL_PLAYER_MP, POOL_PLAYER_HP, POOL_PET_HP, POOL_PET_MP};
    const bytes::View instance = ReservoirInstance();
    if (!instance.Data() || (currency != CURRENCY_SILVER && currency != CURRENCY_GOLD)) return 0;
    double sum = 0;
    for (int pool : kOrder) {
        const PoolValues values = PoolOf(instance, pool);
        const long long missing = static_cast<long long>(values.total) - values.current;
        if (missing > 0) sum += static_cast<double>(missing) / kDivisors[currency][pool];
    }
    const float price = std::ceil(static_cast<float>(sum));
    return price >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(price);
}

void CHpMpContainer::FillPools() {
    const bytes::Writer instance = item_data::InstanceWriter(ReservoirItem());
    for (int pool = 0; pool < POOL_COUNT; ++pool) {
        const size_t at = item_instance::general::RESERVOIR_POOLS + static_cast<size_t>(pool) * item_instance::reservoir_pool::SIZE;
        instance.I32(at + item_instance::reservoir_pool::CURRENT,
                     bytes::I32(instance.Data(), instance.Size(), at + item_instance::reservoir_pool::TOTAL));
    }
}

void CHpMpContainer::Announce() {
    if (m_ui) m_ui->FireScriptEvent(SCRIPT_RESERVOIR_INFO, "");
}

void CHpMpContainer::AnnouncePool(int pool) {
    if (m_ui) m_ui->FireScriptEvent(SCRIPT_RESERVOIR_INFO, "%d", pool);
}

// ---------------------------------------------------------------------------
// Putting in and taking out

bool CHpMpContainer::SetContainer(int bagPos, bool silent) {
    IItemContainer* slot = m_goods ? m_goods->GetContainer(CONTAINER_HPMP, 0) : nullptr;
    if (!slot) return false;
    if (bagPos == -1) {
        ClearContainer();
        return true;
    }
    if (slot->GetUsedCount() != 0) ClearContainer();
    // The cell comes from the server or the role data: one the bag does not
    // have names nothing.
    IHostItem* source = m_items && IsBagCell(bagPos) ? m_items->GetItem(CONTAINER_BAG, bagPos) : nullptr;
    if (!source) return false;
    if (source->GetAttr(ITEM_ATTR_REFERENCED) > 0 || source->GetAttr(ITEM_ATTR_LOCKED) > 0) return false;
    const int category = source->GetCategory();
    if (!IsReservoirRecord(item_data::Record(source, item_data::RecordSize(category)), category)) return true;

    IHostItem* reference = m_items->CreateItem(ITEM_CATEGORY_REFERENCE, source->GetId());
    if (!reference) return true;
    if (slot->PutItem(0, reference, 1) < 0) {
        reference->Release();
        return false;
    }
    if (IRefItem* ref = ItemObjectOf<IRefItem>(reference)) ref->SetRef(CONTAINER_BAG, bagPos);
    source->SetAttr(ITEM_ATTR_REFERENCED, 1);

    // Without its row of the reservoir table the reservoir cannot be used:
    // the placing is taken back, so no reference stays behind.
    IDataTable* table = m_tables ? m_tables->GetTable(TABLE_RESERVOIR) : nullptr;
    const bytes::View row = table_rows::Find(table, source->GetId());
    if (!row.Data()) {
        DropReference();
        return false;
    }
    const long long duration = static_cast<long long>(row.U8(reservoir_row::INTERVAL)) * 1000 - DRAIN_SHORTER_MS;
    m_animDuration = duration > 0 ? static_cast<uint32_t>(duration) : 0;
    m_autoRecover = false;
    m_reservoirPos = bagPos;
    for (uint32_t& timer : m_animTimers) timer = silent ? 0 : m_animDuration;
    if (m_net) m_net->Notify(0);
    Announce();
    return true;
}

void CHpMpContainer::ClearContainer() {
    if (!m_items || !m_ui) return;
    DropReference();
    m_autoRecover = false;
    m_animDuration = 0;
    m_reservoirPos = -1;
    for (uint32_t& timer : m_animTimers) timer = 0;
    Announce();
}

void CHpMpContainer::DropReference() {
    IItemContainer* slot = m_goods ? m_goods->GetContainer(CONTAINER_HPMP, 0) : nullptr;
    IHostItem* cell = slot ? slot->GetItem(0) : nullptr;
    if (!cell) return;
    if (IRefItem* ref = ItemObjectOf<IRefItem>(cell))
        if (IItem* source = ref->GetRefItem())
            if (IHostItem* host = source->GetHost()) host->SetAttr(ITEM_ATTR_REFERENCED, 0);
    slot->RemoveItem(0);
}

// ---------------------------------------------------------------------------
// The tick and the automatic refill

int CHpMpContainer::Update(int elapsedMs) {
    if (!HasContainer()) return 0;
    const uint32_t ms = elapsedMs > 0 ? static_cast<uint32_t>(elapsedMs) : 0;
    for (uint32_t& timer : m_animTimers) timer = timer > ms ? timer - ms : 0;
    if (!m_autoRecover) return 0;
    if (m_refillTimer > ms) {
        m_refillTimer -= ms;
    } else {
        // The period is over however long the tick was, so a tick longer than
        // the period still leads to a check.
        m_refillTimer = 0;
        CheckRefill();
    }
    return 0;
}

// Runs from the tick and after the events that may have emptied a pool; an
// event-triggered check counts only when at least 1000 ms of the period have
// passed.
void CHpMpContainer::CheckRefill() {
    if (!m_autoRecover || m_refillTimer >= REFILL_CHECK_BELOW_MS) return;
    const bytes::View instance = ReservoirInstance();
    if (!instance.Data()) return;
    bool low = false;
    for (int pool = 0; pool < POOL_COUNT && !low; ++pool) {
        const PoolValues values = PoolOf(instance, pool);
        low = static_cast<float>(values.current) < static_cast<float>(values.total) * LOW_SHARE;
    }
    if (low && m_items && GetRefillCost(CURRENCY_GOLD) <= m_items->GetGold()) SendAutoRefill();
    m_refillTimer = REFILL_PERIOD_MS;
}
