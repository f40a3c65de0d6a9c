// A pool of the active reservoir healing the player or the main pet: the
// server lowers the pool (the item module's ITEM_ATTR_CHANGED) and the module
// shows the heal as a floating number, a notice and an effect on the actor,
// and plays the drain arc of the panel.
#include "HpMpContainer.h"
#include "HpMpReservoir.h"
#include "ItemData.h"
#include "ItemMessages.h"
#include "ItemRecords.h"
#include "ModelEffect.h"
#include "Saturating.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IActorModel.h"
#include "host/IHostItem.h"
#include "host/INudgery.h"
#include "host/ITidings.h"

namespace {
constexpr int FLOATING_HP = 13;
constexpr int FLOATING_MP = 14;
constexpr int INFO_LINE_KIND = 2;

bool IsPlayerPool(int pool) { return pool == CHpMpContainer::POOL_PLAYER_HP || pool == CHpMpContainer::POOL_PLAYER_MP; }
bool IsHpPool(int pool) { return pool == CHpMpContainer::POOL_PLAYER_HP || pool == CHpMpContainer::POOL_PET_HP; }
}  // namespace

// param1 the item's cell ({+0 container, +2 index}), param2 its definition
// record, param3 the pool's kind, param4 the change.
int CHpMpContainer::OnItemAttrChanged(const Event* e) {
    const bytes::View cell(reinterpret_cast<const void*>(e->param1), item_attr_msg::RECORD_SIZE);
    const int container = cell.Data() ? cell.I8(item_attr_record::CONTAINER) : -1;
    const int index = cell.I8(item_attr_record::INDEX);
    IHostItem* item = ItemAt(container, index);
    if (!item || !item_data::Instance(item).Data()) return 1;

    const int kind = static_cast<int>(e->param3);
    const long long change = static_cast<long long>(static_cast<int32_t>(e->param4));
    const bytes::View record(reinterpret_cast<const void*>(e->param2), item_data::RecordSize(item->GetCategory()));
    // Only a pool of the reservoir in use going down is a heal.
    if (change >= 0 || !HasContainer() || !IsReservoirRecord(record, item->GetCategory()) || container != CONTAINER_BAG ||
        index != m_reservoirPos || kind < RESERVOIR_PLAYER_HP || kind > RESERVOIR_PET_MP)
        return 0;

    const int pool = kind - RESERVOIR_PLAYER_HP;
    const long long amount = -change;
    // A larger fall is a refill taken back, not a heal: nothing is shown.
    if (amount <= PoolOf(item_data::Instance(item), pool).healStep) {
        IActor* actor = !m_actors ? nullptr : IsPlayerPool(pool) ? m_actors->GetMainPlayer() : m_actors->GetMainPet();
        ShowHeal(pool, static_cast<int>(amount), actor);
    }
    Announce();
    CheckRefill();
    return 0;
}

void CHpMpContainer::ShowHeal(int pool, int amount, IActor* actor) {
    // The number rises from the actor's feet, over the player's head.
    if (actor && m_messages) {
        ScreenPoint point{0, 0};
        actor->GetScreenPos(&point.x, &point.y);
        if (IActorModel* model = IsPlayerPool(pool) ? actor->GetModel() : nullptr) {
            ModelBounds bounds{0, 0};
            model->GetBounds(&bounds);
            point.y = sat::Sum(point.y, -int64_t{bounds.height});
        }
        m_messages->ShowFloatingText(IsHpPool(pool) ? FLOATING_HP : FLOATING_MP, 0, amount, &point, actor, 0);
    }
    if (m_notices) {
        const char* const lines[POOL_COUNT] = {STORED("续命珠为你恢复了%d点生命"), STORED("续命珠为你恢复了%d点法力"),
                                               STORED("续命珠为宠物恢复了%d点生命"), STORED("续命珠为宠物恢复了%d点法力")};
        m_notices->AddInfoLine(INFO_LINE_KIND, lines[pool], amount);
    }
    PlayModelEffect(m_effects, m_entities, actor, pool == POOL_PLAYER_MP ? STORED(RESERVOIR_MANA_EFFECT) : STORED(RESERVOIR_HEAL_EFFECT));
    m_animTimers[pool] = m_animDuration;
    if (IsPlayerPool(pool)) AnnouncePool(pool);
}
