// The package protocol: the requests about items to the server, the three
// paths they travel, the server's container ids, and the package reply that
// answers them and pushes container contents.
#include "Wareloft.h"
#include "WareloftCells.h"
#include "WareloftNumbers.h"

#include <algorithm>
#include <cstring>

#include "Events.h"
#include "ItemEvents.h"
#include "PackageProtocol.h"
#include "host/HostKeys.h"
#include "host/HostLimits.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IBehaviorState.h"
#include "host/IEquipPanel.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/IServerClock.h"
#include "host/ISourceLogger.h"
#include "host/IStateObject.h"
#include "host/IStoragePanel.h"
#include "host/ITidings.h"
#include "host/IVaultkey.h"
#include "host/IVistapane.h"
#include "host/IWirecore.h"

// The largest reply the module reads, four container records, lies inside
// the host's receive buffer.
static_assert(PACKAGE_REPLY_SIZE <= RECEIVE_BUFFER_SIZE);

namespace {

// SendDirect and SendTimed pass this same limit. SendGuarded has no such argument, so changing the
// value leaves the guarded path as it is.
constexpr int SEND_LIMIT = 10000;
constexpr int GUARDED_FLAG = 1;
constexpr int GUARDED_LAST = -1;

// Items whose use asks the actor manager for its mode first.
constexpr int MODE_CHECKED_ITEM_A = 20504500;
constexpr int MODE_CHECKED_ITEM_B = 20504501;
// The first check's answer is compared with the threshold. Only an answer below it leads to the
// second check, so 9571 does and 9572 does not.
constexpr int MODE_CHECK_FIRST = 2;
constexpr int MODE_CHECK_SECOND = 0;
constexpr int MODE_CHECK_THRESHOLD = 9572;
// The behaviour state a use must be able to enter.
// The rent-storage state (the player returns to STATE_READY from it).
constexpr int STATE_RENT_STORAGE = 27;
// The value LeaveRentState reads from the state object before it leaves the rent-storage state.
constexpr int RENT_STATE_VALUE = 1;
// A teleport whose acknowledgement is refused while the player is attacked.
constexpr int TELEPORT_SKILL = 37100303;
constexpr int LOG_LEVEL_BAG_SIZE = 2;
constexpr int NOTICE_PETS_WINDOW = 3;
constexpr int NOTICE_PET_ITEMS_WINDOW = 5;

// A container and its page as the server names them.
struct ServerCell {
    // Both fields are single bytes because they are copied unchanged into one-byte request fields.
    // A page given as -1 therefore becomes 255.
    uint8_t container;
    uint8_t page;
};

// The storage-page rule: the four UI containers of each paged storage are one
// server container with a page; every other container stays, with otherPage.
ServerCell PageRule(int container, int otherPage) {
    // The ranges include both ends, and the page is the distance from the first container: the
    // third UI container of a storage gives page 2. Inside a storage the caller's otherPage is
    // ignored.
    if (container >= CONTAINER_STORAGE1_FIRST && container <= CONTAINER_STORAGE1_LAST)
        return {SERVER_CONTAINER_STORAGE1, static_cast<uint8_t>(container - CONTAINER_STORAGE1_FIRST)};
    if (container >= CONTAINER_STORAGE2_FIRST && container <= CONTAINER_STORAGE2_LAST)
        return {SERVER_CONTAINER_STORAGE2, static_cast<uint8_t>(container - CONTAINER_STORAGE2_FIRST)};
    // Other containers pass through untranslated, so a caller that needs the server's id for one
    // of them must convert it first, as ServerLocationOf does.
    return {static_cast<uint8_t>(container), static_cast<uint8_t>(otherPage)};
}

// Tests the same two ranges as PageRule and must change together with it. Otherwise
// ServerLocationOf would send a storage page down the wrong mapping.
bool IsStoragePage(int container) {
    return (container >= CONTAINER_STORAGE1_FIRST && container <= CONTAINER_STORAGE1_LAST) ||
           (container >= CONTAINER_STORAGE2_FIRST && container <= CONTAINER_STORAGE2_LAST);
}

}  // namespace

// ---------------------------------------------------------------------------
// Server container ids.

int CWareloft::ToServerContainer(int container) {
    // Three UI containers share the server's paged store, so the result alone does not tell which
    // of them was meant. Storage pages have no case here, as their page would be lost; PageRule
    // converts those.
    switch (container) {
    case CONTAINER_SHORTCUT_BAR: return SERVER_CONTAINER_SHORTCUT_BAR;
    case CONTAINER_EQUIPPED: return SERVER_CONTAINER_EQUIPPED;
    case CONTAINER_PETS: return SERVER_CONTAINER_PETS;
    case CONTAINER_PET_ITEMS: return SERVER_CONTAINER_PET_ITEMS;
    case CONTAINER_TREASURE_ITEMS:
    case CONTAINER_PAGED_STORE_VIEW:
    case CONTAINER_MOUNT_ITEMS: return SERVER_CONTAINER_PAGED_STORE;
    default: return container;
    }
}

// ---------------------------------------------------------------------------
// Send paths.

CWareloft::OutgoingRequest::OutgoingRequest(size_t size, uint8_t first) : m_fields(nullptr, 0) {
    // The request is built directly in the sender's own buffer, not in memory of its own. Without
    // a sender or buffer, or with a size of 0 or above SEND_BUFFER_SIZE, the writer keeps its null
    // pointer. The builders below write their fields without testing for this and leave the Ready
    // check to the send paths.
    INetSender* net = g_wareloftPeers.net;
    unsigned char* buffer = net ? net->GetSendBuffer() : nullptr;
    if (!buffer || size == 0 || size > SEND_BUFFER_SIZE) return;
    m_fields = bytes::Writer(buffer, size);
    // Clearing comes first so that fields a builder does not write go out as zero and not as
    // whatever the buffer held before. It also has to precede the operation byte, which it would
    // wipe.
    m_fields.Zero(0, size);
    m_fields.U8(pkg_request::OP, first);
}

// Send gets no data pointer: it sends what the request wrote into the sender's buffer. No other
// OutgoingRequest may therefore be constructed between building this one and sending it, or its
// bytes would be replaced.
bool CWareloft::SendDirect(int messageId, const OutgoingRequest& request) {
    INetSender* net = g_wareloftPeers.net;
    if (!request.Ready() || !net) return false;
    net->Send(messageId, SEND_LIMIT, 0, 0);
    return true;
}

// The lock sends the send buffer once the player's lock allows the request,
// which may be long after the call.
bool CWareloft::SendGuarded(int lockType, int messageId, const OutgoingRequest& request, int fifth) {
    // True means only that the lock has taken the request over. A caller must not read it as proof
    // that the message has left.
    IVaultkey* lock = g_wareloftPeers.lock;
    if (!request.Ready() || !lock) return false;
    lock->SendGuarded(lockType, messageId, request.Data(), GUARDED_FLAG, fifth, GUARDED_LAST);
    return true;
}

// Unlike SendDirect, this path hands over the data pointer and stamps the message with the server
// time.
bool CWareloft::SendTimed(int messageId, const OutgoingRequest& request) {
    IWirecore* wirecore = g_wareloftPeers.wirecore;
    if (!request.Ready() || !wirecore) return false;
    int seconds = 0;
    int microseconds = 0;
    // Without a server clock the message still goes out, stamped with zero seconds and
    // microseconds.
    if (g_wareloftPeers.serverClock) g_wareloftPeers.serverClock->GetTime(&seconds, &microseconds, 0);
    wirecore->SendMessage(0, messageId, request.Data(), SEND_LIMIT, seconds, microseconds);
    return true;
}

// ---------------------------------------------------------------------------
// Requests.

int CWareloft::SendPackageNotify(int value) {
    // The value goes out in full as 32 bits. The int result is 1 when the message was passed to
    // the sender and 0 when there was no buffer or sender.
    OutgoingRequest request(pkg_notify::SIZE, PKG_OP_NOTIFY);
    request.Fields().I32(pkg_notify::VALUE, value);
    return SendDirect(MSG_PACKAGE, request) ? 1 : 0;
}

namespace {

// The head of a split: the cell, by the page rule, and the count.
void WriteSplitCell(const bytes::Writer& w, int container, int page, int index, int count) {
    // Index and count are cut to one byte here, so callers have to keep them within 0 to 255: a
    // count of 300 would go out as 44. SendMoveRequest, by contrast, sends its count as 32 bits.
    const ServerCell cell = PageRule(container, page);
    w.U8(pkg_split::CONTAINER, cell.container);
    w.U8(pkg_split::PAGE, cell.page);
    w.U8(pkg_split::INDEX, static_cast<uint8_t>(index));
    w.U8(pkg_split::COUNT, static_cast<uint8_t>(count));
}

}  // namespace

bool CWareloft::SendSplitRequest(int container, int page, int index, int count, uint64_t guid) {
    OutgoingRequest request(pkg_split::SIZE, PKG_OP_SPLIT);
    bytes::Writer w = request.Fields();
    WriteSplitCell(w, container, page, index, count);
    // The 64-bit guid is split with the low half first: 0x0000000100000002 is written as 2 and
    // then 1.
    w.U32(pkg_split::GUID, static_cast<uint32_t>(guid));
    w.U32(pkg_split::GUID + 4, static_cast<uint32_t>(guid >> 32));
    return SendGuarded(LOCK_TYPE_SPLIT, MSG_PACKAGE, request, LOCK_FIFTH_NONE);
}

// Dropping uses the operation, size and lock type of a split. The difference lies after the head,
// where the ground point is written in place of a guid.
bool CWareloft::SendDropRequest(int container, int page, int index, int count, GroundPoint spot) {
    OutgoingRequest request(pkg_split::SIZE, PKG_OP_SPLIT);
    bytes::Writer w = request.Fields();
    WriteSplitCell(w, container, page, index, count);
    w.I32(pkg_split::SPOT_X, spot.x);
    w.I32(pkg_split::SPOT_Y, spot.y);
    return SendGuarded(LOCK_TYPE_SPLIT, MSG_PACKAGE, request, LOCK_FIFTH_NONE);
}

// Only an existing behaviour state that refuses STATE_USING_ITEM stops the request. With no main
// player or no state the gate lets it pass.
bool CWareloft::PassesUseRequestGate(int container, int index) {
    const WareloftPeers& peers = g_wareloftPeers;
    IActor* player = peers.MainPlayer();
    IBehaviorState* state = player ? player->GetBehaviorState() : nullptr;
    if (state && !state->CanEnter(STATE_USING_ITEM, 0, 0, 0, 0)) {
        if (peers.tidings) peers.tidings->ShowNotice(STORED("当前状态下无法使用物品"));
        return false;
    }
    IHostItem* item = GetItem(container, index);
    const int id = item ? item->GetId() : 0;
    // This check never blocks the use. It matters for just two item ids, and the answer to the
    // second CheckMode call is dropped, so that call is made for its effect alone.
    if ((id == MODE_CHECKED_ITEM_A || id == MODE_CHECKED_ITEM_B) && peers.actors &&
        peers.actors->CheckMode(MODE_CHECK_FIRST) < MODE_CHECK_THRESHOLD)
        peers.actors->CheckMode(MODE_CHECK_SECOND);
    return true;
}

// The value field is 0 in this form, even when the mode is MODE_WITH_VALUE, as UseItem may pass.
bool CWareloft::SendUseItemRequest(int container, int index, int page, int mode) {
    return SendCellUse(container, index, page, mode, 0);
}

// Fixes the mode so that the value and the mode announcing it cannot disagree.
bool CWareloft::SendUseItemWithValueRequest(int container, int index, int page, int value) {
    return SendCellUse(container, index, page, pkg_use::MODE_WITH_VALUE, value);
}

namespace {

// The cell of a use request by the page rule, and its mode.
void WriteUseHead(const bytes::Writer& w, int container, int index, int page, uint8_t mode) {
    // Shared by the plain, value and cast forms, so all three name a cell alike. The requests
    // about two items do not use it, because they convert containers through ServerLocationOf.
    const ServerCell cell = PageRule(container, page);
    w.U8(pkg_use::CONTAINER, cell.container);
    w.U8(pkg_use::INDEX, static_cast<uint8_t>(index));
    w.U8(pkg_use::PAGE, cell.page);
    w.U8(pkg_use::MODE, mode);
}

}  // namespace

// The plain and value forms of the use request, after their gate.
bool CWareloft::SendCellUse(int container, int index, int page, int mode, int value) {
    // The gate comes before the request is constructed, so a refused use does not overwrite the
    // send buffer here.
    if (!PassesUseRequestGate(container, index)) return false;
    OutgoingRequest request(pkg_use::SIZE, PKG_OP_USE_ITEM);
    const bytes::Writer w = request.Fields();
    WriteUseHead(w, container, index, page, static_cast<uint8_t>(mode));
    w.I32(pkg_use::VALUE, value);
    return SendDirect(MSG_PACKAGE, request);
}

// This form does not run PassesUseRequestGate, so a caller that needs the behaviour-state check
// has to make it beforehand. The value is narrowed to a signed 16-bit field and must lie within
// -32768 to 32767.
bool CWareloft::SendCastUseRequest(int container, int index, int page, int value, uint8_t mode, bytes::View cast) {
    OutgoingRequest request(pkg_use::CAST_SIZE, PKG_OP_USE_ITEM);
    const bytes::Writer w = request.Fields();
    WriteUseHead(w, container, index, page, mode);
    w.I16(pkg_use::SHORT_VALUE, static_cast<int16_t>(value));
    // The cast data is cut to the room between its offset and the end of the request. A shorter
    // block leaves the rest zero, and a view without data leaves the whole area zero.
    if (cast.Data()) w.Bytes(pkg_use::CAST, cast.Data(), std::min(cast.Size(), pkg_use::CAST_SIZE - pkg_use::CAST));
    return SendDirect(MSG_PACKAGE, request);
}

namespace {

// A cell of the requests about two items: storage pages by the page rule,
// every other container as its server location (mount items with their page).
ServerCell ServerLocationOf(IWareloft& module, int container, int page) {
    // Storage pages are sorted out first because ToServerLocation rewrites the container in place,
    // after which the range test would see a different id. The parameters are copies, so the
    // caller's values stay as they were. The null index means that only container and page are
    // translated.
    if (IsStoragePage(container)) return PageRule(container, page);
    module.ToServerLocation(&container, nullptr, &page);
    return {static_cast<uint8_t>(container), static_cast<uint8_t>(page)};
}

}  // namespace

bool CWareloft::SendUseOnTargetRequest(int srcContainer, int srcIndex, int dstContainer, int dstIndex, int dstPage) {
    // The source has no page argument, so its lookup starts from -1. If ToServerLocation leaves
    // that as it is, the page byte goes out as 255.
    const ServerCell source = ServerLocationOf(*this, srcContainer, -1);
    const ServerCell target = ServerLocationOf(*this, dstContainer, dstPage);
    OutgoingRequest request(pkg_use::SIZE, PKG_OP_USE_ITEM);
    bytes::Writer w = request.Fields();
    w.U8(pkg_use::CONTAINER, source.container);
    w.U8(pkg_use::INDEX, static_cast<uint8_t>(srcIndex));
    w.U8(pkg_use::PAGE, source.page);
    // The mode tells this form apart from the plain use, which has the same operation and size.
    // The target fields count only together with it.
    w.U8(pkg_use::MODE, pkg_use::MODE_ON_TARGET);
    w.U8(pkg_use::TARGET_CONTAINER, target.container);
    w.U8(pkg_use::TARGET_PAGE, target.page);
    w.U8(pkg_use::TARGET_INDEX, static_cast<uint8_t>(dstIndex));
    w.U8(pkg_use::TARGET_COUNT, 1);
    return SendDirect(MSG_PACKAGE, request);
}

// The cells are found as in SendUseOnTargetRequest, but this request has its own operation and
// layout: it names the target first and carries no mode byte. Swapping the two groups would
// exchange the item and the mount.
bool CWareloft::SendUseOnMountRequest(int srcContainer, int srcIndex, int dstContainer, int dstIndex, int dstPage) {
    const ServerCell source = ServerLocationOf(*this, srcContainer, -1);
    const ServerCell target = ServerLocationOf(*this, dstContainer, dstPage);
    OutgoingRequest request(pkg_use_on_mount::SIZE, PKG_OP_USE_ON_MOUNT);
    bytes::Writer w = request.Fields();
    w.U8(pkg_use_on_mount::TARGET_CONTAINER, target.container);
    w.U8(pkg_use_on_mount::TARGET_PAGE, target.page);
    w.U8(pkg_use_on_mount::TARGET_INDEX, static_cast<uint8_t>(dstIndex));
    w.U8(pkg_use_on_mount::TARGET_ONE, 1);
    w.U8(pkg_use_on_mount::SOURCE_CONTAINER, source.container);
    w.U8(pkg_use_on_mount::SOURCE_PAGE, source.page);
    w.U8(pkg_use_on_mount::SOURCE_INDEX, static_cast<uint8_t>(srcIndex));
    w.U8(pkg_use_on_mount::SOURCE_ONE, 1);
    return SendDirect(MSG_PACKAGE, request);
}

namespace {

// Outside the storages the page byte is NO_PAGE. The returned request refers to the shared send
// buffer and holds no copy of the bytes, so it has to be sent before another request is built.
CWareloft::OutgoingRequest WearRequest(uint8_t op, int container, int index, int position) {
    const ServerCell cell = PageRule(container, pkg_request::NO_PAGE);
    CWareloft::OutgoingRequest request(pkg_wear::SIZE, op);
    bytes::Writer w = request.Fields();
    w.U8(pkg_wear::CONTAINER, cell.container);
    w.U8(pkg_wear::INDEX, static_cast<uint8_t>(index));
    w.U8(pkg_wear::PAGE, cell.page);
    w.U8(pkg_wear::POSITION, static_cast<uint8_t>(position));
    return request;
}

// Used for expiry, locking and unlocking, which differ only in operation, page and send path. As
// with WearRequest, the result must be sent at once.
CWareloft::OutgoingRequest CellRequest(uint8_t op, int container, int page, int index) {
    const ServerCell cell = PageRule(container, page);
    CWareloft::OutgoingRequest request(pkg_cell::SIZE, op);
    bytes::Writer w = request.Fields();
    w.U8(pkg_cell::CONTAINER, cell.container);
    w.U8(pkg_cell::PAGE, cell.page);
    w.U8(pkg_cell::INDEX, static_cast<uint8_t>(index));
    w.U8(pkg_cell::ONE, 1);
    return request;
}

}  // namespace

// Container and index name the cell the item comes from, and position is the worn place it goes
// to.
bool CWareloft::SendPutOnRequest(int container, int index, int position) {
    return SendDirect(MSG_PACKAGE, WearRequest(PKG_OP_PUT_ON, container, index, position));
}

// Here container and index name the cell that receives the item, while position is the worn place
// it leaves. PlaceItem therefore passes its destination first and its source index last.
bool CWareloft::SendTakeOffRequest(int container, int index, int position) {
    return SendDirect(MSG_PACKAGE, WearRequest(PKG_OP_TAKE_OFF, container, index, position));
}

bool CWareloft::SendSetShortcutRequest(int page, int container, int cell, int id) {
    int source = container;
    // Storage pages are reduced to their storage's server container and the page is dropped.
    // PAGE_UNMAPPED keeps the UI container as it is.
    if (page != pkg_shortcut::PAGE_UNMAPPED && IsStoragePage(container)) source = PageRule(container, 0).container;
    // No separate page field is written, so for the paged store the page is folded into the source
    // byte: page 2 sends the container id plus 2. The test is against the server id, so the
    // container must already be converted by the caller.
    if (container == SERVER_CONTAINER_PAGED_STORE) source = container + page;
    OutgoingRequest request(pkg_shortcut::SIZE, PKG_OP_SET_SHORTCUT);
    bytes::Writer w = request.Fields();
    w.U8(pkg_shortcut::CELL, static_cast<uint8_t>(cell));
    w.U8(pkg_shortcut::SOURCE, static_cast<uint8_t>(source));
    w.I32(pkg_shortcut::ID, id);
    return SendDirect(MSG_PACKAGE, request);
}

// A shortcut is cleared by its cell alone; what the cell refers to is not sent.
bool CWareloft::SendClearShortcutRequest(int cell) {
    OutgoingRequest request(pkg_clear_shortcut::SIZE, PKG_OP_CLEAR_SHORTCUT);
    request.Fields().U8(pkg_clear_shortcut::CELL, static_cast<uint8_t>(cell));
    return SendDirect(MSG_PACKAGE, request);
}

// Outside the storage pages the page bytes of a move are 0.
bool CWareloft::SendMoveRequest(int srcContainer, int dstContainer, int dstIndex, int srcIndex, int count) {
    const ServerCell source = PageRule(srcContainer, 0);
    const ServerCell target = PageRule(dstContainer, 0);
    const uint8_t from = static_cast<uint8_t>(srcIndex);
    const uint8_t to = static_cast<uint8_t>(dstIndex);
    // A move onto its own cell is not sent and returns false. The comparison uses the converted
    // cells, so index 5 on page 0 and index 5 on page 1 of one storage still count as different.
    // It has to include the page, since both pages share a server container.
    if (source.container == target.container && source.page == target.page && from == to) return false;
    OutgoingRequest request(pkg_move::SIZE, PKG_OP_MOVE);
    bytes::Writer w = request.Fields();
    w.U8(pkg_move::SRC_CONTAINER, source.container);
    w.U8(pkg_move::DST_CONTAINER, target.container);
    w.U8(pkg_move::SRC_PAGE, source.page);
    w.U8(pkg_move::SRC_INDEX, from);
    w.U8(pkg_move::DST_PAGE, target.page);
    w.U8(pkg_move::DST_INDEX, to);
    // The count is not checked against the stack here; it goes out as given.
    w.I32(pkg_move::COUNT, count);
    return SendDirect(MSG_PACKAGE, request);
}

// The caller's page is passed on, unlike in the lock and unlock requests, which use page 0 outside
// the storages.
bool CWareloft::SendItemExpiredRequest(int container, int index, int page) {
    return SendDirect(MSG_PACKAGE, CellRequest(PKG_OP_ITEM_EXPIRED, container, page, index));
}

// Both cells belong to the shortcut bar, so no container is sent.
bool CWareloft::SendMoveShortcutRequest(int srcCell, int dstCell) {
    OutgoingRequest request(pkg_move_shortcut::SIZE, PKG_OP_MOVE_SHORTCUT);
    bytes::Writer w = request.Fields();
    w.U8(pkg_move_shortcut::SRC_CELL, static_cast<uint8_t>(srcCell));
    w.U8(pkg_move_shortcut::DST_CELL, static_cast<uint8_t>(dstCell));
    return SendDirect(MSG_PACKAGE, request);
}

// Locking and unlocking go through the player's lock with the same lock type, and only the
// operation byte tells them apart.
bool CWareloft::SendLockItemRequest(int container, int index) {
    return SendGuarded(LOCK_TYPE_ITEM_LOCK, MSG_PACKAGE, CellRequest(PKG_OP_LOCK_ITEM, container, 0, index),
                       LOCK_FIFTH_NONE);
}

bool CWareloft::SendUnlockItemRequest(int container, int index) {
    return SendGuarded(LOCK_TYPE_ITEM_LOCK, MSG_PACKAGE, CellRequest(PKG_OP_UNLOCK_ITEM, container, 0, index),
                       LOCK_FIFTH_NONE);
}

bool CWareloft::SendOpenCellsRequest(int subOperation, int value, bool direct) {
    OutgoingRequest request(pkg_open_cells::SIZE, PKG_OP_OPEN_CELLS);
    bytes::Writer w = request.Fields();
    w.U8(pkg_open_cells::SUB_OPERATION, static_cast<uint8_t>(subOperation));
    w.U8(pkg_open_cells::VALUE, static_cast<uint8_t>(value));
    // The caller chooses the path. The guarded one passes its own fifth argument, where the other
    // guarded requests in use here pass LOCK_FIFTH_NONE.
    if (direct) return SendDirect(MSG_PACKAGE, request);
    return SendGuarded(LOCK_TYPE_STORAGE, MSG_PACKAGE, request, LOCK_FIFTH_OPEN_CELLS);
}

// ---------------------------------------------------------------------------
// The package reply.

void CWareloft::SetBagCells(int cells, int cellsAboveTop, int logLine) {
    // A size below the minimum is ignored, so the bag keeps its present capacity and no script
    // event is raised.
    if (cells < pkg_bag_size::MIN_CELLS) return;
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    if (!bag) return;
    int set = cells;
    // Too large a size is replaced by the caller's fallback, with or without a logger.
    // OnPackageMsg passes MAX_CELLS as that fallback, so its sizes are capped at the maximum.
    if (cells > pkg_bag_size::MAX_CELLS) {
        if (ISourceLogger* log = Host() ? Host()->GetSourceLogger() : nullptr)
            log->Log(LOG_LEVEL_BAG_SIZE, __FILE__, logLine, "%s", STORED("bag size out of range"));
        set = cellsAboveTop;
    }
    // The capacity is set before the event so that a script reading the bag during it finds the
    // new size. The event also reports m_bagSizeValue, which the caller must have stored by then.
    bag->SetCapacity(set);
    if (g_wareloftPeers.ui)
        g_wareloftPeers.ui->FireScriptEvent(SCRIPT_BAG_SLOT_COUNT, "%d,%d,%d", set, m_bagSizeValue, pkg_bag_size::MAX_CELLS);
}

void CWareloft::LeaveRentState() {
    IActor* player = g_wareloftPeers.MainPlayer();
    IBehaviorState* state = player ? player->GetBehaviorState() : nullptr;
    // Outside the rent-storage state nothing happens, so OnPackageMsg can call this without
    // testing the state first.
    if (!state || !state->IsIn(STATE_RENT_STORAGE)) return;
    int value = 0;
    // The value has to be read while the state is still active. Without a state object it stays 0,
    // and then no event is raised.
    if (auto* object = static_cast<IStateObject*>(state->GetStateObject(STATE_RENT_STORAGE)))
        object->GetValue(RENT_STATE_VALUE, &value, 0, 0, 0);
    if (value != 0) SendRegistryEvent4(EVT_CLIENT, CLIENT_PACKAGE_APPLIED, value, 1, 0, 0);
    // The old state is left explicitly before STATE_READY is requested, and after the event, so
    // listeners are told while the player is still in the rent state.
    state->Leave(STATE_RENT_STORAGE);
    state->ChangeState(STATE_READY, 0, 0, 0, 0);
}

// Re-packs the result of a use or cast into a block of its own and raises it;
// true when the block carries its own result, so the reply's result is not
// shown again. The block has the receive buffer's size: its listeners read it
// as they read any server body.
bool CWareloft::RefirePackageResult(bytes::View body, int result) {
    using namespace pkg_use_result;
    // Values outside the range, and 5 and 6 inside it, raise no block. The false return lets
    // OnPackageMsg show the reply's result as usual.
    const int sub = body.I8(SUB_OPERATION);
    if (sub < SUB_FIRST || sub > SUB_LAST || sub == 5 || sub == 6) return false;
    // The block lives only for this call, so a listener must copy what it wants to keep. It starts
    // as zeros, and parts not written below read as zero.
    std::vector<unsigned char> block(RECEIVE_BUFFER_SIZE, 0);
    bytes::Writer w(block.data(), block.size());
    // Values 1, 3 and 7 acknowledge a request and report the reply's own result. The other
    // accepted values carry a separate inner result in the body.
    const bool acknowledgement = sub == 1 || sub == 3 || sub == 7;
    int inner = 0;
    if (acknowledgement) {
        w.I16(BLOCK_RESULT, static_cast<int16_t>(result));
        w.U8(BLOCK_BYTE, body.U8(ACK_BYTE));
        // Values 3 and 4 place their data later in the block than the others do, so listeners of
        // PACKAGE_BLOCK_B have to read from the late offset.
        const size_t to = sub == 3 ? BLOCK_DATA_LATE : BLOCK_DATA;
        for (size_t k = 0; k < ACK_VALUE_COUNT; ++k) w.I32(to + 4 * k, body.I32(ACK_VALUES + 4 * k));
    } else {
        inner = body.I16(INNER_RESULT);
        w.I16(BLOCK_RESULT, static_cast<int16_t>(inner));
        w.U8(BLOCK_BYTE, body.U8(INNER_BYTE));
        const size_t from = sub == 4 ? DATA_4 : DATA;
        const size_t to = sub == 4 ? BLOCK_DATA_LATE : BLOCK_DATA;
        // A successful inner result copies the whole data area. A failed one copies a few 32-bit
        // values, plus one tail byte for 4 and 8, and leaves the rest of the block zero.
        if (inner == 0) {
            bytes::View data = body.Sub(from, sub == 4 ? DATA_4_SIZE : DATA_SIZE);
            w.Bytes(to, data.Data(), data.Size());
        } else {
            for (size_t k = 0; k < FAILED_VALUE_COUNT; ++k) w.I32(to + 4 * k, body.I32(from + 4 * k));
            if (sub == 4 || sub == 8) w.U8(to + FAILED_TAIL, body.U8(from + FAILED_TAIL));
        }
    }
    // Each code covers an acknowledgement and its matching result: 1 and 2 raise A, 3 and 4 raise
    // B, and what remains raises C. A sub-operation of 4, for example, fails the first test and
    // passes the second.
    const int code = sub <= 2 ? PACKAGE_BLOCK_A : sub <= 4 ? PACKAGE_BLOCK_B : PACKAGE_BLOCK_C;
    SendEvent4(EVT_SERVER, code, reinterpret_cast<intptr_t>(block.data()), reinterpret_cast<intptr_t>(block.data()),
               0, 0);
    const WareloftPeers& peers = g_wareloftPeers;
    // The skill id is looked at only for an acknowledgement. The text is shown after the block
    // event, so the listeners have already handled the block.
    if (acknowledgement && body.I32(SKILL_ID) == TELEPORT_SKILL && peers.actors &&
        peers.actors->IsPlayerUnderAttack() && peers.nudgery)
        peers.nudgery->ShowMessageText(0, MESSAGE_FREE_TEXT, "%s", STORED("正在被攻击，无法传送"));
    // For example, sub-operation 2 with an inner result of 0 returns false, and a non-zero reply
    // result is then still shown by OnPackageMsg. With an inner result of 7 it returns true and
    // that message is left out.
    return acknowledgement || inner != 0;
}

// The event's second parameter is the address of the body. The view is given the full receive
// buffer size, so whoever raises the event must pass a buffer of at least that size.
int CWareloft::OnPackageMsg(const Event* e) {
    const bytes::View body(reinterpret_cast<const void*>(e->param2), RECEIVE_BUFFER_SIZE);
    if (!body.Data()) return 0;
    const WareloftPeers& peers = g_wareloftPeers;
    const int result = body.I16(package_reply::RESULT);
    const uint8_t subtype = body.U8(package_reply::SUBTYPE);

    // This notice is raised whatever the result is, and the reply then continues through the steps
    // below. Its listeners get a pointer into the receive buffer, not a copy.
    if (subtype == PKG_REPLY_ROLE_BLOCK)
        SendEvent4(EVT_ITEM_NOTICE, ROLE_BLOCK_NOTICE, reinterpret_cast<intptr_t>(body.Data()), 0, 0, 0);

    // These three refusals have their own texts and end here. Neither the numbered message nor the
    // bag-changed event follows, and m_packageReplySeen stays as it was.
    if (result != 0 && (subtype == PKG_REPLY_STORAGE_RENT || subtype == PKG_REPLY_BAG_SIZE ||
                        subtype == PKG_REPLY_RENT_REFUSED)) {
        if (peers.tidings) {
            const char* notice = subtype == PKG_REPLY_STORAGE_RENT ? STORED("仓库租赁失败")
                                 : subtype == PKG_REPLY_BAG_SIZE   ? STORED("背包扩充失败")
                                                                   : STORED("金钱不足，无法租赁该仓库！");
            peers.tidings->ShowNotice(notice);
        }
        return 0;
    }

    // Either a failed leave-rent reply or the special result code under another subtype ends the
    // rent state. The reply goes on afterwards, so its result can still be shown as a message.
    if ((result != 0 && subtype == PKG_REPLY_LEAVE_RENT) || result == PKG_RESULT_LEAVE_RENT) LeaveRentState();

    if (result == 0) {
        switch (subtype) {
        case PKG_REPLY_BAG_SIZE:
            // Stored before SetBagCells, which puts this value into its script event; the other
            // order would report the previous one.
            m_bagSizeValue = body.I32(pkg_bag_size::VALUE);
            SetBagCells(body.I32(pkg_bag_size::CELLS), pkg_bag_size::MAX_CELLS, __LINE__);
            break;
        case PKG_REPLY_STORAGE_RENT: {
            m_storageRentValue = body.I32(pkg_storage_rent::VALUE);
            int seconds = 0;
            int microseconds = 0;
            if (peers.serverClock) peers.serverClock->GetTime(&seconds, &microseconds, 0);
            // Keeps the server time at which the rent value arrived, or 0 when there is no server
            // clock.
            m_storageTimeValue = seconds;
            if (peers.storage) {
                peers.storage->SetRentValue(m_storageRentValue);
                peers.storage->ApplyRentValue(m_storageRentValue);
            }
            break;
        }
        case PKG_REPLY_CONTAINERS: UpdateContainersFromPackage(body); break;
        case PKG_REPLY_HEAD_DECORATION: {
            // The two equip-check events bracket the change of role data: the same item is sent
            // with 0 before and 1 after. The role data is set even when nothing is worn there, but
            // the events and the look need an item.
            IHostItem* item = GetItem(CONTAINER_EQUIPPED, WORN_HEAD_DECORATION);
            const intptr_t worn = reinterpret_cast<intptr_t>(item);
            if (item) SendEvent4(EVT_ITEM, ITEM_EQUIP_CHECK, worn, 0, 0, 1);
            if (peers.tidings) peers.tidings->SetRoleData(body.Data() + pkg_head_decoration::VALUE, 1);
            if (item) {
                SendEvent4(EVT_ITEM, ITEM_EQUIP_CHECK, worn, 1, 0, 1);
                IActor* player = peers.MainPlayer();
                // Only a value of LOOK_FROM or more changes the player's look. It is read from the
                // same place that SetRoleData was given.
                if (body.I16(pkg_head_decoration::VALUE) >= pkg_head_decoration::LOOK_FROM && player)
                    player->SetItemLook(item->GetId(), 0);
            }
            break;
        }
        default: break;
        }
    }

    bool ownResult = false;
    if (subtype == PKG_REPLY_USE_RESULT) ownResult = RefirePackageResult(body, result);
    // A non-zero result is shown once: here, unless RefirePackageResult reported that its block
    // already carried one.
    if (result != 0 && !ownResult && peers.nudgery) peers.nudgery->ShowMessage(result, 0);

    // Failed replies that reach this point also count as seen and raise the bag-changed event, so
    // listeners must not take the event as proof of success.
    m_packageReplySeen = true;
    SendEvent(EVT_ITEM, ITEM_BAG_CHANGED, 0, 0, 0, 0, 0);
    return 0;
}

void CWareloft::UpdateContainersFromPackage(bytes::View body) {
    // The count is a signed byte, so a negative one reads no records. A count above RECORDS_READ
    // is cut to it.
    const int count = body.I8(pkg_containers::RECORD_COUNT);
    for (int i = 0; i < count && i < static_cast<int>(pkg_containers::RECORDS_READ); ++i) {
        // Records have a fixed size, so the third one begins two record sizes after RECORDS.
        const bytes::View record =
            body.Sub(pkg_containers::RECORDS + static_cast<size_t>(i) * container_record::SIZE, container_record::SIZE);
        // The update methods get a view that begins after the record's head, so their offsets
        // count from BODY and not from the start of the record.
        const bytes::View data = record.Sub(container_record::BODY, container_record::SIZE - container_record::BODY);
        // The kind is a server container id. An unknown kind is skipped, and the records after it
        // are still applied.
        switch (record.U8(container_record::KIND)) {
        case SERVER_CONTAINER_BAG: UpdateBagFromPackage(data); break;
        case SERVER_CONTAINER_SHORTCUT_BAR: UpdateShortcutsFromPackage(data); break;
        case SERVER_CONTAINER_EQUIPPED:
            UpdateWornFromPackage(data);
            // The panel is refreshed after the worn items are updated; the other way round it
            // would draw the old ones.
            if (IEquipPanel* panel = FindHostPeer<IEquipPanel>(Host(), STORED(HOSTKEY_EQUIP_PANEL))) panel->Refresh();
            break;
        case SERVER_CONTAINER_PETS:
            // A pets record changes no container here. It only notifies the pet window, and only
            // when both its count and its tested value are positive.
            if (data.I8(pets_record::COUNT) > 0 && data.I32(pets_record::TESTED) > 0) NotifyPetWindow(NOTICE_PETS_WINDOW);
            break;
        case SERVER_CONTAINER_PET_ITEMS:
            if (data.I8(pet_items_record::COUNT) > 0 && data.I32(pet_items_record::TESTED) > 0) {
                NotifyPetWindow(NOTICE_PET_ITEMS_WINDOW);
                if (IEquipPanel* panel = FindHostPeer<IEquipPanel>(Host(), STORED(HOSTKEY_EQUIP_PANEL)))
                    panel->SetDirty(1);
            }
            break;
        default: break;
        }
    }
}

// The window is looked up on each call and addressed by its module id, so nothing is sent when it
// is not present.
void CWareloft::NotifyPetWindow(int which) {
    if (IModule* window = FindHostModule(Host(), STORED(HOSTKEY_PET_WINDOW)))
        SendEventTo4(window->GetId(), EVT_HOST_MODULE_NOTICE, NOTICE_ONE_MODULE, which, 0, 0, 0);
}
