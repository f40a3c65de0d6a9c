// Placing items: what a drop means by its source and destination container
// (a move between bag-like containers, putting equipment on or taking it
// off, the small panel, discarding), the equipping path, the search for a
// free ground spot, and the plain use of a cell.
#include "Wareloft.h"
#include "WareloftCells.h"
#include "WareloftNumbers.h"

#include <cstdio>

#include "ItemObjectOf.h"
#include "IEquipItem.h"
#include "ItemData.h"
#include "PackageProtocol.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IGoodsbase.h"
#include "host/IGroundMap.h"
#include "host/IHeldItem.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IMountry.h"
#include "host/INudgery.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

namespace {

constexpr int MESSAGE_NOT_EQUIPMENT = 20008;
constexpr int MESSAGE_WORN_EXPIRED = 51026;
// From this quality on, the destroy question names the item; quality 2 still gets the plain text.
constexpr int QUALITY_NAMED_FROM = 3;
// An unbound item with this pending-bind value is not equipped at once; the player is asked first.
constexpr int PENDING_BIND_ASKS = 2;
constexpr int GENERAL_SUBCLASS_USED_WITH_VALUE = 73;
constexpr int GROUND_SPOT_RADIUS = 160;

// Free spots are searched around the player in this order (x + dx, y - dy).
constexpr int kGroundSpots[][2] = {
    {-55, -73}, {0, -73},   {55, -73},   {-55, 0},    {0, 0},     {55, 0},     {-55, 73},  {0, 73},
    {55, 73},   {110, -73}, {110, 0},    {110, 73},   {-55, 146}, {0, 146},    {55, 146},  {110, 146},
    {-110, -73}, {-110, 0}, {-110, 73},  {-110, 146}, {-165, 0},  {165, 0},    {-165, 73}, {165, 73},
    {0, 219},   {0, -146},  {-55, 219},  {55, 219},   {-55, -146}, {55, -146}, {0, 292},   {0, -219},
};
// Taken from the table so that GroundSpot's wrap-around follows its length. The assertion below
// has to be changed along with the table.
constexpr int GROUND_SPOT_COUNT = static_cast<int>(sizeof kGroundSpots / sizeof kGroundSpots[0]);
static_assert(GROUND_SPOT_COUNT == 32);

// The record flags a discard reads: destroy instead of dropping, and droppable.
struct DiscardFlags {
    // Both flags start as false, so an item whose record gives no answer is neither destroyed nor
    // dropped on the strength of its record.
    bool destroy = false;
    bool droppable = false;
};

DiscardFlags FlagsOf(int category, const bytes::View& record) {
    // An item without a definition record has neither flag.
    if (!record.Data()) return {};
    // Each category keeps the two flags at offsets of its own, so a record must be read with the
    // layout of its category.
    switch (category) {
    case ITEM_CATEGORY_EQUIP:
        return {record.U8(equip_record::DESTROY_ON_DISCARD) != 0, record.U8(equip_record::DROPPABLE) != 0};
    case ITEM_CATEGORY_CARD:
        return {record.U8(card_record::DESTROY_ON_DISCARD) != 0, record.U8(card_record::DROPPABLE) != 0};
    case ITEM_CATEGORY_PET:
        return {record.U8(pet_record::DESTROY_ON_DISCARD) != 0, record.U8(pet_record::DROPPABLE) != 0};
    default: break;
    }
    // A category with no known layout gets no flags. PlaceItem then shows the notice that the item
    // is kept, unless the item is bound.
    if (!item_data::IsGeneralCategory(category)) return {};
    // Mounts are never dropped on the ground.
    return {record.U8(general_record::DESTROY_ON_DISCARD) != 0,
            category != ITEM_CATEGORY_MOUNT && record.U8(general_record::DROPPABLE) != 0};
}

}  // namespace

// Returns 1 when the drop has been dealt with, including refusals and drops that only led to a
// question. It returns 0 when the small panel is closed or the pair of containers has no meaning
// here. The order of the branches matters, since each one relies on the earlier pairs being gone.
int CWareloft::PlaceItem(int srcContainer, int srcIndex, int dstIndex, const int*, int count, int dstContainer) {
    const WareloftPeers& peers = g_wareloftPeers;
    IHostItem* source = GetItem(srcContainer, srcIndex);
    if (!source) return 1;
    if (peers.mounts && peers.mounts->CanUse(srcContainer, srcIndex)) return 1;

    if (srcContainer == CONTAINER_BAG && dstContainer == CONTAINER_SMALL_PANEL) {
        if (!IsSmallPanelOpen()) return 0;
        PutBagIndexIntoSmallPanel(srcIndex);
        return 1;
    }

    if (IsBagLike(srcContainer) && dstContainer == CONTAINER_EQUIPPED) {
        if (source->GetCategory() != ITEM_CATEGORY_EQUIP) {
            if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_NOT_EQUIPMENT, 0);
            return 1;
        }
        // The request is remembered before the expiry and equip checks, so it is set even when one
        // of them ends the attempt.
        m_putOnRequest = PutOnRequest{srcContainer, srcIndex, dstIndex};
        if (IsItemExpired(source, false)) return 1;
        IEquipItem* object = ItemObjectOf<IEquipItem>(source);
        if (!object || !object->CanEquip(EquipCheck::Full, false)) return 1;
        const bytes::View instance = item_data::Instance(source);
        if (instance.U8(item_instance::BOUND) == 0 &&
            instance.U8(item_instance::EQUIP_DATA + equip_data::PENDING_BIND) == PENDING_BIND_ASKS) {
            // The cell is stored before the question is shown, so that an answer finds it. It
            // holds the UI container and index, and nothing is sent yet.
            m_pendingCell = PendingCell{srcContainer, -1, srcIndex, 0, dstIndex};
            if (peers.nudgery)
                peers.nudgery->ShowMessageText(1, MESSAGE_BIND_QUESTION, STORED("{#item:%d}"), source->GetId());
            return 1;
        }
        EquipFromBag(srcIndex, dstIndex, srcContainer);
        return 1;
    }

    if (srcContainer == CONTAINER_EQUIPPED && IsBagLike(dstContainer)) {
        SendTakeOffRequest(dstContainer, dstIndex, srcIndex);
        return 1;
    }
    if (IsBagLike(srcContainer) && IsBagLike(dstContainer)) {
        SendMoveRequest(srcContainer, dstContainer, dstIndex, srcIndex, count);
        return 1;
    }
    // From here on the source is bag-like and the destination is outside, which is what the
    // discarding steps assume.
    if (dstContainer != CONTAINER_OUTSIDE || !IsBagLike(srcContainer)) return 0;

    // Discarding.
    const int category = source->GetCategory();
    const char* keptNotice = STORED("该物品无法丢弃");
    if (category == ITEM_CATEGORY_MOUNT && source->GetGuid() == HeldItemGuid()) {
        if (peers.tidings) peers.tidings->ShowNotice(keptNotice);
        return 1;
    }
    // An expired item is selected instead of discarded, so neither the destroy question nor a drop
    // request follows.
    if (SelectExpiredItem(srcContainer, srcIndex, true)) {
        if (peers.ui) peers.ui->ResetCursor();
        return 1;
    }
    const DiscardFlags flags = FlagsOf(category, Define(source->GetId()).record);
    IEquipItem* equipment = ItemObjectOf<IEquipItem>(source);
    int container = srcContainer;
    int index = srcIndex;
    int page = -1;
    // Destroying takes precedence over dropping: a bound item goes this way even when its record
    // marks it droppable.
    if (flags.destroy || (equipment && equipment->IsBound()) || item_data::IsBound(source)) {
        if (peers.nudgery) {
            if (GetHostItemQuality(source) < QUALITY_NAMED_FROM) {
                peers.nudgery->ShowMessage(MESSAGE_DESTROY_PLAIN, 0);
            } else {
                char text[255] = {};
                std::snprintf(text, sizeof text, STORED("{#item:%d}"), source->GetId());
                peers.nudgery->ShowMessageText(0, MESSAGE_DESTROY_NAMED, "%s", text);
            }
        }
        // Rewrites the three locals in place, so the pending cell holds the server's location
        // here, unlike the one kept for the bind question. No request is sent in this branch.
        ToServerLocation(&container, &index, &page);
        m_pendingCell = PendingCell{container, page, index, count, -1};
        return 1;
    }
    if (flags.droppable) {
        GroundPoint spot;
        // Without a main player there is no ground to drop on.
        if (!GroundSpot(&spot.x, &spot.y)) return 1;
        // The spot is found first, so without a main player the pending cell is left unchanged.
        ToServerLocation(&container, &index, &page);
        m_pendingCell = PendingCell{container, page, index, count, -1};
        SendDropRequest(container, page, index, count, spot);
        return 1;
    }
    if (peers.tidings) peers.tidings->ShowNotice(keptNotice);
    return 1;
}

void CWareloft::EquipFromBag(int srcIndex, int position, int srcContainer) {
    IGoodsbase* goods = GetGoodsbase();
    if (goods && goods->GetItemAt(CONTAINER_EQUIPPED, 0, position)) {
        // An expired worn item stops the exchange before anything is sent, so the new item stays
        // in its cell.
        if (SelectExpiredItem(CONTAINER_EQUIPPED, position, false)) {
            if (g_wareloftPeers.nudgery) g_wareloftPeers.nudgery->ShowMessage(MESSAGE_WORN_EXPIRED, 0);
            return;
        }
        // The worn item goes to the first free bag cell when that lies before
        // the source, so that it does not take the source's cell.
        IItemContainer* bag = goods->GetContainer(CONTAINER_BAG, 0);
        const int free = bag ? bag->FindFree(0, -1) : -1;
        // With the first free cell at 3 and the source at 7, the worn item is sent to 3 before the
        // put-on request. With the free cell at 9, only the put-on is sent.
        if (free != -1 && static_cast<unsigned>(free) < static_cast<unsigned>(srcIndex))
            SendTakeOffRequest(CONTAINER_BAG, free, position);
    }
    SendPutOnRequest(srcContainer, srcIndex, position);
}

bool CWareloft::GroundSpot(int* x, int* y) {
    IActor* player = g_wareloftPeers.MainPlayer();
    if (!player) {
        SOFT_ASSERT(Host());
        return false;
    }
    int px = 0;
    int py = 0;
    player->GetScreenPos(&px, &py);
    IGroundMap* ground = g_wareloftPeers.groundMap;
    for (int tried = 0; tried < GROUND_SPOT_COUNT; ++tried) {
        // The index is kept between calls, so successive drops start at different spots. The
        // double remainder keeps it within 0 to 31 even from a negative start: 31 moves on to 0,
        // and -5 gives 28.
        m_groundSpotIndex = ((m_groundSpotIndex + 1) % GROUND_SPOT_COUNT + GROUND_SPOT_COUNT) % GROUND_SPOT_COUNT;
        const int sx = px + kGroundSpots[m_groundSpotIndex][0];
        // The table's second number is subtracted, so an entry of {0, -73} lies at y + 73.
        const int sy = py - kGroundSpots[m_groundSpotIndex][1];
        // Without a ground map no spot counts as free. After 32 tries the player's own position is
        // used, and the result is still true.
        if (ground && ground->IsSpotFree(sx, sy, GROUND_SPOT_RADIUS)) {
            *x = sx;
            *y = sy;
            return true;
        }
    }
    *x = px;
    *y = py;
    return true;
}

uint64_t CWareloft::HeldItemGuid() {
    IHeldItem* held = FindHostPeer<IHeldItem>(Host(), STORED(HOSTKEY_HELD_ITEM));
    // Returns 0 unless the held item is in the holding state, so 0 means that nothing is held.
    return held && held->GetHoldState() == HOLD_STATE_HOLDING ? held->GetHeldGuid() : 0;
}

void CWareloft::UseItem(int container, int index, int page) {
    IHostItem* item = GetItem(container, index);
    // An expired item is not used, but an empty cell does not stop the request: it goes out in
    // plain mode.
    if (item && IsItemExpired(item, false)) return;
    int mode = pkg_use::MODE_PLAIN;
    if (item && item->GetCategory() == ITEM_CATEGORY_GENERAL &&
        SubclassOf(item->GetId(), false) == GENERAL_SUBCLASS_USED_WITH_VALUE)
        mode = pkg_use::MODE_WITH_VALUE;
    SendUseItemRequest(container, index, page, mode);
}

bool CWareloft::GetDragSource(int* container, int* index) {
    // The stored values are written even when the result is false, so a caller must test the
    // result first. Either pointer may be null, and both parts must differ from -1 for a valid
    // source.
    if (container) *container = m_dragSource[0];
    if (index) *index = m_dragSource[1];
    return m_dragSource[0] != -1 && m_dragSource[1] != -1;
}
