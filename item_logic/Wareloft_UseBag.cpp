// The uses of the use gate that ask first or buy something: items whose use
// shows a message of the item-action table, level items, and the purchase
// of bag cells with expansion items or gold.
#include "Wareloft.h"
#include "WareloftCells.h"
#include "WareloftNumbers.h"

#include <cstdio>
#include <vector>

#include "Events.h"
#include "ItemData.h"
#include "ItemMessages.h"
#include "ItemTables.h"
#include "PackageProtocol.h"
#include "host/IActor.h"
#include "host/IBehaviorState.h"
#include "host/IDataTable.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

namespace {

constexpr int MESSAGE_LEVEL_ITEM_SPENT = 24693;
constexpr int MESSAGE_LEVEL_ITEM_VALUE = 24691;
constexpr int MESSAGE_LEVEL_ITEM_RANGE = 24694;
constexpr int MESSAGE_BAG_TOO_SMALL = 55210;
constexpr int MESSAGE_BAG_FULL = 55212;
constexpr int MESSAGE_EXPANSION_CONFIRM = 51031;
constexpr int MESSAGE_NOT_ENOUGH_GOLD = 55211;
constexpr int SUBCLASS_LEVEL_PURCHASE = 209;
// The least GetLevelItemValue a player must have. It matches the 200 shown in the question, which
// counts in units of ten thousand: 200 * 10000 = 2000000.
constexpr int64_t LEVEL_ITEM_VALUE = 2000000;
constexpr int LEVEL_ITEM_QUESTION_A = 200;
constexpr int BAG_EXPANSION_FROM = 60;  // the bag must have more cells than 59
constexpr int BAG_EXPANSION_ITEM = 20726011;
constexpr int OPEN_CELLS_BAG = 1;
constexpr size_t OFFER_NAME_SIZE = 255;

// Refuses only when a state exists and won't let the player enter STATE_USING_ITEM. A missing
// player or state passes, so callers still test the player where they need one.
bool PlayerCanUse() {
    IActor* player = g_wareloftPeers.MainPlayer();
    IBehaviorState* state = player ? player->GetBehaviorState() : nullptr;
    return !state || state->CanEnter(STATE_USING_ITEM, 0, 0, 0, 0);
}

}  // namespace

// Walks the entries of the item's row in order and gives the first one of KIND_MESSAGE; its A
// field is the message number. The message pointer may be null when the caller wants only the yes
// or no.
bool CWareloft::FindUseMessage(int itemId, int* message) {
    if (!m_itemActions) return false;
    const int size = m_itemActions->GetRowSize();
    const bytes::View row(item_data::FindRow(m_itemActions, itemId), size > 0 ? static_cast<size_t>(size) : 0);
    using namespace item_action_row;
    for (size_t e = 0; e < ENTRY_COUNT; ++e) {
        const bytes::View entry = row.Sub(ENTRIES + e * ENTRY_SIZE, ENTRY_SIZE);
        // The length is tested before the kind is read, so an entry that doesn't fit in the row is
        // skipped.
        if (!entry.Has(0, ENTRY_SIZE) || entry.U8(KIND) != KIND_MESSAGE) continue;
        if (message) *message = entry.I32(A);
        return true;
    }
    return false;
}

void CWareloft::UseLevelItem(int container, bytes::View record, int index) {
    const WareloftPeers& peers = g_wareloftPeers;
    if (!PlayerCanUse()) {
        if (peers.tidings) peers.tidings->ShowNotice(STORED("当前状态下无法使用物品"));
        return;
    }
    IHostItem* item = GetItem(container, index);
    const bytes::View instance = item_data::Instance(item);
    // The guid is read as two 32-bit halves and counts as absent only when both are zero. Such an
    // item ends the use silently.
    if (instance.U32(item_instance::GUID) == 0 && instance.U32(item_instance::GUID + 4) == 0) return;
    IActor* player = peers.MainPlayer();
    const int level = player ? player->GetAttr(ACTOR_ATTR_LEVEL, 0) : 0;
    if (record.I16(general_record::SUBCLASS) == SUBCLASS_LEVEL_PURCHASE) {
        // The offer is asked for while the player's level is below the item's USES value: with 40,
        // level 39 sends the request and level 40 gets the message. The cell is stored before
        // sending, so it is in place when the offer arrives.
        if (level < instance.I32(item_instance::general::USES)) {
            m_dialogCell = DialogCell{container, 0, index};
            OutgoingRequest request(common_purchase_offer::REQUEST_SIZE, COMMON_KIND_PURCHASE_OFFER);
            SendTimed(MSG_COMMON, request);
        } else if (peers.nudgery) {
            peers.nudgery->ShowMessage(MESSAGE_LEVEL_ITEM_SPENT, 0);
        }
        return;
    }
    const int minLevel = record.I16(general_record::MIN_LEVEL);
    const int maxLevel = record.I16(general_record::MAX_LEVEL);
    // Both bounds are included, and -1 means no upper one. With 30 and 50, levels 30 and 50 pass
    // while 29 and 51 are refused.
    if (level < minLevel || (maxLevel != -1 && level > maxLevel)) {
        if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_LEVEL_ITEM_RANGE, 0);
        return;
    }
    // This is also where a missing player is turned away; until here it merely counted as level 0.
    if (!player || player->GetLevelItemValue() < LEVEL_ITEM_VALUE) {
        if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_LEVEL_ITEM_VALUE, 0);
        return;
    }
    char question[256];
    std::snprintf(question, sizeof question, STORED("使用后将扣除%d万经验（%d），确定使用吗？"), LEVEL_ITEM_QUESTION_A, 0);
    // Nothing is sent yet. The box is given the container and index, by which its answer can find
    // the item again.
    if (peers.ui)
        peers.ui->ShowMessageBox(question, STORED("Message"), 1, BOX_LEVEL_ITEM, BOX_LEVEL_ITEM, container, index, 0,
                                 STORED("Check Message"));
}

// The bag may be extended from BAG_EXPANSION_FROM cells up to one below BAG_CELL_LIMIT. A missing
// bag counts as 0 cells and so gets the too-small message.
void CWareloft::UseBagExpansionItem(int container, int index) {
    const WareloftPeers& peers = g_wareloftPeers;
    if (!PlayerCanUse()) {
        if (peers.tidings) peers.tidings->ShowNotice(STORED("当前状态下无法使用物品"));
        return;
    }
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    const int capacity = bag ? bag->GetCapacity() : 0;
    if (capacity < BAG_EXPANSION_FROM) {
        if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_BAG_TOO_SMALL, 0);
        return;
    }
    if (capacity >= BAG_CELL_LIMIT) {
        if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_BAG_FULL, 0);
        return;
    }
    IHostItem* item = GetItem(container, index);
    // One unit is set aside before the player is asked. If that fails, the use ends without a
    // question or a message.
    if (!item || !ReserveItemCount(container, index, 1)) return;
    char name[OFFER_NAME_SIZE];
    std::snprintf(name, sizeof name, STORED("{#item:%d}"), item->GetId());
    if (peers.nudgery) peers.nudgery->ShowMessageText(0, MESSAGE_EXPANSION_CONFIRM, STORED("%s"), name);
}

// The cells the last offer named: the expansion items in the bag first, one
// use request per unit, then gold for the rest.
void CWareloft::BuyBagCells() {
    // Counted down in a local copy, so the count kept from the offer stays as it was. A count
    // outside 1 to BAG_CELLS_BUY_MAX does nothing.
    int wanted = m_bagPurchaseCount;
    if (wanted < 1 || wanted > BAG_CELLS_BUY_MAX) return;
    const WareloftPeers& peers = g_wareloftPeers;
    std::vector<int> indexes;
    std::vector<int> counts;
    PickStacksForCount(CLASS_SPECIAL, SUBCLASS_BAG_EXPANSION, &indexes, &counts, wanted, BindMode::Both, false);
    long long held = 0;
    for (int count : counts) held += count;
    // Gold is needed only for the cells the items don't cover: with 5 wanted and 2 items held, the
    // price of 3. This is tested before the first request, so a player who is short of gold
    // doesn't lose the items.
    if (held < wanted && static_cast<long long>(GetGold()) < (wanted - held) * BAG_CELL_PRICE) {
        char name[OFFER_NAME_SIZE];
        std::snprintf(name, sizeof name, STORED("{#item:%d}"), BAG_EXPANSION_ITEM);
        if (peers.nudgery) peers.nudgery->ShowMessageText(0, MESSAGE_NOT_ENOUGH_GOLD, "%s %d", name, wanted);
        return;
    }
    for (size_t s = 0; s < indexes.size() && s < counts.size() && wanted > 0; ++s)
        for (int unit = 0; unit < counts[s] && wanted > 0; ++unit)
            // A unit counts only when its request went out.
            if (SendUseItemRequest(CONTAINER_BAG, indexes[s], 0, pkg_use::MODE_ON_TARGET)) --wanted;
    // With 5 wanted and stacks of 2 and 1 whose requests all went out, 2 cells are left for this
    // request. A unit whose request didn't go out is still part of that rest.
    if (wanted > 0) SendOpenCellsRequest(OPEN_CELLS_BAG, wanted);
}
