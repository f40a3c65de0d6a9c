// The outfit module's tables (peers, Lua functions, hooks, its image, its
// result), its event rows, its start and stop, and the operations of its
// interface.
#include "EquipSuitSystem.h"

#include "EquipOps.h"
#include "Events.h"
#include "IEquipItem.h"
#include "IEquipOther.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "ItemData.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IEntityMgr.h"
#include "host/IGlintry.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IRenderer.h"
#include "host/IScreenOrigin.h"
#include "host/IServerClock.h"
#include "host/ISprite.h"
#include "host/IVistapane.h"
#include "host/IWirecore.h"

// The module keeps two kinds of state: the outfits with the current choice, and a pending
// placement that waits for the server. A placement that needs a bound piece goes out through
// SendEquipRequest, comes back as an equip result and is then run again by OnSuitEquipResult. Bag
// changes and expired items only refresh the preview, while role data and a dropped avatar both
// end in OnSceneChange, which forgets the host's actor.
EXPORT_MODULE_FACTORY(CreateEquipSuit, CEquipSuitSystem)

BEGIN_EVENT_MAP(CEquipSuitSystem)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_PACKAGE, OnPackageMsg)
EVENT_ROW(EVT_SERVER, MSG_ROLE_DATA, OnSceneChange)
EVENT_ROW(EVT_AVATAR, AVATAR_DROP, OnSceneChange)
EVENT_ROW(EVT_IGNORED_NOTICE, IGNORED_NOTICE, IgnoreEvent)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_ITEM, ITEM_BAG_CHANGED, OnBagChanged)
EVENT_ROW(EVT_ITEM, ITEM_TIME_UP, OnItemTimeUp)
END_EVENT_MAP()

namespace {

// The selection sprite: made at (0, 0), at full scale, in its own colours.
constexpr int SPRITE_SCALE = 100;
constexpr uint32_t SPRITE_COLOUR = 0xFFFFFFFFu;
// The image drawn in every cell that shows an outfit, by slot.
constexpr int IMAGE_SLOT = 0;

}  // namespace

std::span<const CEquipSuitSystem::PeerTable::Row> CEquipSuitSystem::PeerRows() {
    using P = PeerTable;
    // Found in this order; the screen origin, the effects, the equipment
    // tools and the entity manager report their absence each on its own.
    static constexpr P::Row kRows[] = {
        P::Peer<&CEquipSuitSystem::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)),
        P::Peer<&CEquipSuitSystem::m_wirecore>(STORED_NAME(HOSTKEY_WIRECORE)),
        P::Peer<&CEquipSuitSystem::m_renderer>(STORED_NAME(HOSTKEY_RENDERER)),
        P::Peer<&CEquipSuitSystem::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR)).Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY)).Back4(),
        P::Peer<&CEquipSuitSystem::m_items>(STORED_NAME(KEY_WARELOFT)),
        P::Peer<&CEquipSuitSystem::m_origin>(STORED_NAME(HOSTKEY_SCREEN_ORIGIN)).Back4().Own(),
        P::Peer<&CEquipSuitSystem::m_effects>(STORED_NAME(HOSTKEY_GLINTRY)).Back4().Own(),
        P::Peer<&CEquipSuitSystem::m_tools>(STORED_NAME(KEY_EQUIP_OTHER)).Own(),
        P::Peer<&CEquipSuitSystem::m_entities>(STORED_NAME(HOSTKEY_ENTITY_MGR)).Back4().Own(),
        P::Peer<&CEquipSuitSystem::m_clock>(STORED_NAME(HOSTKEY_SERVER_CLOCK)).Back4(),
    };
    // The rows have static storage, so the span stays valid after the return; a plain local array
    // would leave it dangling. The other tables below rely on the same.
    return kRows;
}

std::span<const LuaRow> CEquipSuitSystem::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {STORED_NAME("lua_EquipSuit_SetOption"), LuaTo<&CEquipSuitSystem::LuaSetOption>},
        {STORED_NAME("lua_EquipSuit_Select"), LuaTo<&CEquipSuitSystem::LuaSelect>},
        {STORED_NAME("lua_EquipSuit_SaveAndEquip"), LuaTo<&CEquipSuitSystem::LuaSaveAndEquip>},
        {STORED_NAME("lua_EquipSuit_Save"), LuaTo<&CEquipSuitSystem::LuaSave>},
        {STORED_NAME("lua_EquipSuit_CopyWorn"), LuaTo<&CEquipSuitSystem::LuaCopyWorn>},
        {STORED_NAME("lua_EquipSuit_ClearPreview"), LuaTo<&CEquipSuitSystem::LuaClearPreview>},
        {STORED_NAME("lua_EquipSuit_Rename"), LuaTo<&CEquipSuitSystem::LuaRename>},
        {STORED_NAME("lua_EquipSuit_Rotate"), LuaTo<&CEquipSuitSystem::LuaRotate>},
        {STORED_NAME("lua_EquipSuit_SelectAndEquip"), LuaTo<&CEquipSuitSystem::LuaSelectAndEquip>},
    };
    return kRows;
}

std::span<const HookRow> CEquipSuitSystem::HookRows() {
    // OnCellDraw needs a row for each container it draws in, here the shortcut bar and the suit
    // list.
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_CELL_DROP, &CEquipSuitSystem::OnCellDrop>(0),
        Hook<UIHOOK_CELL_DRAW, &CEquipSuitSystem::OnCellDraw>(CONTAINER_SHORTCUT_BAR),
        Hook<UIHOOK_CELL_DRAW, &CEquipSuitSystem::OnCellDraw>(CONTAINER_SUIT_LIST),
        Hook<UIHOOK_QUERY_CELL, &CEquipSuitSystem::OnCellQuery>(0),
        Hook<UIHOOK_CELL_RCLICK, &CEquipSuitSystem::OnCellRightClick>(0),
        Hook<UIHOOK_CELL_CLICK, &CEquipSuitSystem::OnCellClick>(0),
        Hook<UIHOOK_CELL_TOOLTIP, &CEquipSuitSystem::OnCellTooltip>(0),
        Hook<UIHOOK_CONTROL_DRAW, &CEquipSuitSystem::OnAvatarDraw>(SUIT_AVATAR_CONTROL),
    };
    return kRows;
}

std::span<const ImageRow> CEquipSuitSystem::ImageRows() {
    // Without the image the cells show the names alone.
    static constexpr ImageRow kRows[] = {
        Image(IMAGE_SLOT, STORED_NAME("Res\\UIRes\\EquipSuit\\suitslot.gsa")).Quiet(),
    };
    return kRows;
}

// The operation is the same one SendEquipRequest writes as its opcode, so the answer to that
// request finds its way to OnSuitEquipResult.
std::span<const ResultRow<CEquipSuitSystem>> CEquipSuitSystem::ResultRows() {
    static constexpr ResultRow<CEquipSuitSystem> kRows[] = {
        {EQUIP_OP_SUIT_EQUIP, &CEquipSuitSystem::OnSuitEquipResult},
    };
    return kRows;
}

CEquipSuitSystem::CEquipSuitSystem() {
    SetName(STORED("EquipSuitSystem"));
    // A record's number equals its index, and the methods below index m_suits directly by suit
    // number, so records must not be reordered.
    for (int i = 0; i < SUIT_COUNT; ++i) m_suits[i].number = i;
}

// The sprite is made right after the peers, before the UI tables; what an
// earlier start made goes first.
void CEquipSuitSystem::OnPeersBound() {
    if (m_selection) m_selection->Release();
    // Cleared before the effects are checked: without them no new sprite is made, and the pointer
    // to the released one would otherwise stay behind.
    m_selection = nullptr;
    if (m_effects)
        m_selection = m_effects->CreateSprite(STORED("Res\\UIRes\\EquipSuit\\suitselect.spr"), SpritePoint{0, 0},
                                              SPRITE_SCALE, 0, SPRITE_COLOUR);
}

// Drops the cached avatar and the pending state of an earlier run, but leaves the outfits and the
// current choice as they are.
void CEquipSuitSystem::OnStarted() {
    m_avatar = nullptr;
    m_avatarModel = nullptr;
    m_avatarId = 0;
    m_optionFlag = 0;
    m_pendingState = 0;
}

// The sprite goes with the image: a stopped module keeps nothing of the host's.
void CEquipSuitSystem::OnStopped() {
    if (m_selection) m_selection->Release();
    // Null keeps AdvanceSelectionSprite from touching the released sprite and a later OnPeersBound
    // from releasing it a second time.
    m_selection = nullptr;
}

// Returns 1 whether or not there is a sprite to advance.
int CEquipSuitSystem::AdvanceSelectionSprite(int elapsedMs) {
    if (m_selection) m_selection->Advance(elapsedMs);
    return 1;
}

IGoodsbase* CEquipSuitSystem::Goods() const { return m_items ? m_items->GetGoodsbase() : nullptr; }

// Looked up afresh at each call and null when the item module or its goods are absent, so callers
// have to check the result.
IItemContainer* CEquipSuitSystem::Preview() const {
    IGoodsbase* goods = Goods();
    return goods ? goods->GetContainer(CONTAINER_SUIT_PREVIEW, 0) : nullptr;
}

// The choice is stored before the refreshes, which take no suit number and can learn of it only
// from the module's state. The number is not checked here; EquipSuitOfShortcut tests it with
// IsSuit first.
void CEquipSuitSystem::ShowSuit(int suit) {
    m_currentSuit = suit;
    FillPreview(suit);
    RefreshPreview();
    RefreshAvatar();
}

// ---------------------------------------------------------------------------
// IEquipSuitSystem

bool CEquipSuitSystem::IsItemCarried(uint32_t guidLo, uint32_t guidHi) {
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // For example guidHi 0x51000000 and guidLo 0x2A give 0x510000000000002A.
    const uint64_t guid = static_cast<uint64_t>(guidHi) << 32 | guidLo;
    int index = 0;
    return FindIn(CONTAINER_EQUIPPED, guid, &index) || FindIn(CONTAINER_BAG, guid, &index);
}

// Worn equipment is searched before the bag, and only if includeWorn is set. Each output pointer
// may be null, and on false none of them is written.
bool CEquipSuitSystem::FindItemByGuid(uint32_t guidLo, uint32_t guidHi, int* container, int* page, int* index,
                                      bool includeWorn) {
    const uint64_t guid = static_cast<uint64_t>(guidHi) << 32 | guidLo;
    int cell = 0;
    int found = 0;
    if (includeWorn && FindIn(CONTAINER_EQUIPPED, guid, &cell))
        found = CONTAINER_EQUIPPED;
    else if (FindIn(CONTAINER_BAG, guid, &cell))
        found = CONTAINER_BAG;
    else
        return false;
    if (container) *container = found;
    if (page) *page = 0;
    if (index) *index = cell;
    return true;
}

int CEquipSuitSystem::GetSuitOfShortcut(int cell) {
    // The unsigned comparison rejects both ends at once: a cell of -1 becomes 4294967295 and fails
    // like one past the last shortcut cell.
    if (static_cast<unsigned>(cell) >= static_cast<unsigned>(SUIT_SHORTCUT_CELLS)) return NO_SUIT;
    for (int suit = 0; suit < SUIT_COUNT; ++suit)
        if (m_suits[suit].shortcut == cell) return suit;
    return NO_SUIT;
}

void CEquipSuitSystem::SetSuitShortcut(int cell, int suit) {
    if (static_cast<unsigned>(cell) >= static_cast<unsigned>(SUIT_SHORTCUT_CELLS)) return;
    // A negative suit empties the cell by unbinding every outfit that points to it. A valid suit
    // takes the cell in place of its former one, as a record holds a single shortcut; a number
    // past the last suit changes nothing.
    if (suit < 0) {
        for (SuitRecord& record : m_suits)
            if (record.shortcut == cell) record.shortcut = NO_SUIT;
    } else if (IsSuit(suit)) {
        m_suits[suit].shortcut = cell;
    }
}

// A cell without an outfit sends nothing, yet the result is 1 in either case.
int CEquipSuitSystem::EquipSuitOfShortcut(int cell) {
    int suit = GetSuitOfShortcut(cell);
    if (IsSuit(suit)) {
        ShowSuit(suit);
        SendEquip(suit);
    }
    return 1;
}

// The binding request of the pending placement: the piece's bag cell.
void CEquipSuitSystem::SendEquipRequest() {
    // The location comes from the pending members, so they must be set before this call. They also
    // have to stay unchanged until the answer arrives, because OnSuitEquipResult places the piece
    // from them.
    bytes::Writer out = m_request.Writer();
    out.U8(equip_request::OPCODE, EQUIP_OP_SUIT_EQUIP);
    WriteItemLocation(out, equip_request::FIELDS, m_pendingContainer, m_pendingIndex, 1);
    SendFunctionRequest(this, FUNC_SUIT, m_request);
}

void CEquipSuitSystem::SetAvatarStyle(uint8_t style) {
    IActor* avatar = AvatarActor();
    if (!avatar) return;
    // The style is reinterpreted as signed, so values from 128 up turn negative: 200 arrives as
    // -56.
    avatar->SetKindCode(static_cast<int8_t>(style));
    RefreshAvatar();
}

// ---------------------------------------------------------------------------
// Events

// A new scene or character: the avatar actor is the host's, and gone.
int CEquipSuitSystem::OnSceneChange(const Event*) {
    m_avatar = nullptr;
    m_avatarModel = nullptr;
    m_avatarId = 0;
    return 0;
}

int CEquipSuitSystem::OnBagChanged(const Event*) {
    // The event is not read; the whole preview is refreshed whichever bag cell changed.
    RefreshPreview();
    return 0;
}

// The preview's copy of a piece whose time ran out takes its instance again.
int CEquipSuitSystem::OnItemTimeUp(const Event* e) {
    // The event's param1 carries the expired item as a pointer. A null event or item leads to a
    // null host instead of a dereference.
    IItem* expired = e ? reinterpret_cast<IItem*>(e->param1) : nullptr;
    IHostItem* host = expired ? expired->GetHost() : nullptr;
    const bytes::View instance = item_data::Instance(host);
    IItemContainer* preview = Preview();
    // All eight GUID bytes must be present before the two 32-bit reads below, the low half at GUID
    // and the high half four bytes on.
    if (!instance.Has(item_instance::GUID, 8) || !preview) return 0;
    const uint64_t guid = static_cast<uint64_t>(instance.U32(item_instance::GUID + 4)) << 32 | instance.U32(item_instance::GUID);
    for (int cell = 0; cell < preview->GetCapacity(); ++cell) {
        IHostItem* item = preview->GetItem(cell);
        // Empty cells are skipped, and the search ends at the first match. If the preview does not
        // show the expired piece, neither the cell nor the avatar is refreshed.
        if (!item || item->GetGuid() != guid) continue;
        RefreshPreviewCell(cell);
        RefreshAvatar();
        break;
    }
    return 0;
}

// The server bound the piece the last placement waited for: the placement
// runs again with the values it kept.
int CEquipSuitSystem::OnSuitEquipResult(const EquipResult& result) {
    // Zero means success; with another result the preview stays as it was. PutIntoPreview takes
    // the index before the container, the reverse of WriteItemLocation in SendEquipRequest, and a
    // swap of the two integers would still compile.
    if (result.result == 0) PutIntoPreview(m_pendingIndex, m_pendingContainer, m_pendingTarget, m_pendingPosition);
    return 0;
}
