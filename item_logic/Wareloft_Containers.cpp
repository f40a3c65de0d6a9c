// Containers and cells: the container behind a container id, the item at a
// cell, new and reference items put into cells, the reservation of part of a
// bag stack, the removal of reference items, and the trade test.
#include "Wareloft.h"

#include <algorithm>

#include "ItemObjectOf.h"
#include "IItem.h"
#include "IRefItem.h"
#include "ItemData.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IBarterhall.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IMountry.h"
#include "host/IRelicry.h"
#include "host/IStoragePanel.h"
#include "host/ISwapline.h"

namespace {

// Containers whose page is the one the main player shows.
constexpr int CONTAINER_PLAYER_PAGED_A = 45;
constexpr int CONTAINER_PLAYER_PAGED_B = 46;
// Containers that show the pets' container.
constexpr int CONTAINER_PETS_VIEW_A = 51;
constexpr int CONTAINER_PETS_VIEW_B = 55;

// The item referenced by a reference item's host item, or null.
IHostItem* ReferencedHost(IHostItem* item) {
    IRefItem* reference = ItemObjectOf<IRefItem>(item);
    IItem* referenced = reference ? reference->GetRefItem() : nullptr;
    return referenced ? referenced->GetHost() : nullptr;
}

}  // namespace

IItemContainer* CWareloft::GetContainer(int container) {
    IGoodsbase* goods = GetGoodsbase();
    if (!goods) return nullptr;
    const WareloftPeers& peers = g_wareloftPeers;
    int page = 0;
    switch (container) {
    case CONTAINER_TREASURES: page = peers.treasures ? peers.treasures->GetValue() : 0; break;
    case CONTAINER_PLAYER_PAGED_A:
    case CONTAINER_PLAYER_PAGED_B: {
        IActor* player = peers.MainPlayer();
        page = player ? player->GetContainerPage(container) : 0;
        break;
    }
    case CONTAINER_PETS_VIEW_A:
    case CONTAINER_PETS_VIEW_B: container = CONTAINER_PETS; break;
    default: break;
    }
    return goods->GetContainer(container, page);
}

// A cell outside the container's cells holds nothing: the container is not
// asked about it (hook records and scripts name any number).
IHostItem* CWareloft::GetItem(int container, int index) {
    IItemContainer* cells = GetContainer(container);
    IHostItem* item = cells && index >= 0 && index < cells->GetCapacity() ? cells->GetItem(index) : nullptr;
    if (!item && container == CONTAINER_MOUNT_ITEMS && g_wareloftPeers.mounts)
        item = g_wareloftPeers.mounts->GetMountItem(index);
    return item;
}

const char* CWareloft::ReplaceAll(const char* text, const char* find, const char* replacement) {
    if (!text || !find || !replacement || !*text || !*find || !*replacement) return text;
    const std::string pattern(find);
    const std::string with(replacement);
    m_replaced = text;
    for (size_t at = m_replaced.find(pattern); at != std::string::npos; at = m_replaced.find(pattern, at + with.size()))
        m_replaced.replace(at, pattern.size(), with);
    return m_replaced.c_str();
}

bool CWareloft::PutNewItem(int id, int count, int container, int index) {
    IGoodsbase* goods = GetGoodsbase();
    IItemContainer* cells = goods ? goods->GetContainer(container, 0) : nullptr;
    if (!cells || static_cast<unsigned>(index) >= static_cast<unsigned>(cells->GetCapacity()) || count <= 0)
        return false;
    IHostItem* item = CreateItemById(id);
    if (!item) return false;
    // A new item of that count: the container takes the count it is given
    // with the item.
    item->SetAttr(ITEM_ATTR_COUNT, count);
    cells->RemoveItem(index);
    cells->PutItem(index, item, count);
    return true;
}

bool CWareloft::PutReferenceItem(int srcContainer, int srcPage, int srcIndex, int dstContainer, int dstPage,
                                 int dstIndex) {
    IGoodsbase* goods = GetGoodsbase();
    if (!goods) return false;
    IItemContainer* target = goods->GetContainer(dstContainer, dstPage);
    if (!target || static_cast<unsigned>(dstIndex) >= static_cast<unsigned>(target->GetCapacity())) return false;
    IItemContainer* source = goods->GetContainer(srcContainer, srcPage);
    IHostItem* item = source ? source->GetItem(srcIndex) : nullptr;
    if (!item || item->GetId() == 0) return false;
    IHostItem* reference = CreateItem(ITEM_CATEGORY_REFERENCE, item->GetId());
    if (!reference) return false;
    IRefItem* object = ItemObjectOf<IRefItem>(reference);
    if (!object) {
        reference->Release();
        return false;
    }
    object->SetRef(srcContainer, srcIndex);  // the source page is not kept
    target->RemoveItem(dstIndex);
    target->PutItem(dstIndex, reference, 1);
    return true;
}

// Only bag stacks are reserved: the lock is set on the bag cell of the
// index, so a reservation of any other container would lock a cell it does
// not name.
bool CWareloft::ReserveItemCount(int container, int index, int count) {
    if (container != CONTAINER_BAG || index < 0 || count < -1) return false;
    if (m_reservation.container != -1) return false;
    IGoodsbase* goods = GetGoodsbase();
    if (!goods || !goods->GetItemAt(container, 0, index)) return false;
    if (count != 0) {
        IItemContainer* bag = GetContainer(CONTAINER_BAG);
        IHostItem* item = bag ? bag->GetItem(index) : nullptr;
        if (!item) return false;
        const int locked = item->GetAttr(ITEM_ATTR_LOCKED);
        const long long free = static_cast<long long>(item_data::Count(item)) - locked;
        if (count == -1 || count > free) count = sat::Clamp(free);
        bag->SetLock(index, sat::Sum(locked, count));
    }
    m_reservation = Reservation{container, index, count, -1};
    return true;
}

void CWareloft::ReleaseReservation() {
    const Reservation reservation = m_reservation;
    m_reservation = Reservation{};
    if (reservation.container == -1 || reservation.count == 0 || reservation.count == -1) return;
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    IHostItem* item = bag ? bag->GetItem(reservation.index) : nullptr;
    if (!item) return;  // used up meanwhile: only the record is freed
    const long long locked = static_cast<long long>(item->GetAttr(ITEM_ATTR_LOCKED)) - reservation.count;
    bag->SetLock(reservation.index, sat::Clamp(std::max(0LL, locked)));
}

// Every cell is checked before any is changed, so a refusal leaves every
// reference count as it was.
bool CWareloft::ClearReferenceCells(int container, int index) {
    IItemContainer* cells = GetContainer(container);
    if (!cells) return false;
    std::vector<IHostItem*> referenced;
    auto check = [&](IHostItem* item) {
        if (!item) return true;
        if (item->GetCategory() != ITEM_CATEGORY_REFERENCE) return false;
        IHostItem* source = ReferencedHost(item);
        if (!source) return false;
        referenced.push_back(source);
        return true;
    };
    if (index == -1) {
        for (int cell = 0, count = cells->GetCapacity(); cell < count; ++cell)
            if (!check(cells->GetItem(cell))) return false;
    } else if (!check(cells->GetItem(index))) {
        return false;
    }
    for (IHostItem* source : referenced) source->SetAttr(ITEM_ATTR_REFERENCED, 0);
    if (index == -1)
        cells->Clear();
    else
        cells->RemoveItem(index);
    return true;
}

bool CWareloft::IsNotTrading() {
    const WareloftPeers& peers = g_wareloftPeers;
    if (peers.storage && peers.storage->IsBusy()) return false;
    if (peers.npcTrade && peers.npcTrade->IsBusy()) return false;
    if (peers.playerTrade && peers.playerTrade->IsBusy()) return false;
    return true;
}
