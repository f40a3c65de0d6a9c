// The base of every workshop module.
//
// A workshop module is the logic behind one dialog of the UI scripts. What
// they all do the same way is here: the peers of the frame, the start
// (peers bound from the module's table, its Lua functions and hooks
// registered, its images made) and the stop (unregistered, images released;
// a start without a stop between releases first), the dialog-open flag and
// the main player's behaviour state, the operation container's cells, the
// account lock's permission, and results dispatched by opcode.
//
// A module derives from TWorkshopModule<CName, IName> (or with the shared
// member layout, TWorkshopModule<CName, IName, TModuleHelper>) and declares,
// public and static:
//
//   kSource                    the source its soft asserts name
//   kUiOrder                   whether its Lua functions or its hooks go first
//   PeerRows()                 its peers (TPeerTable<CName>), base members too
//                              (OwnCellPeerRows gives the rows of the workshops
//                              whose cells are their own)
//   LuaRows(), HookRows()      its Lua functions and hooks (Trampolines.h)
//   ImageRows()                (if any) its images and the slots they go in
//   ResultRows()               (if any) its MSG_EQUIP opcodes and handlers
//
// and, if it has them, the public members OnStarted() and OnStopped(), the
// steps of its own start and stop that follow the frame's,
// OnPeersBound(), a step of its start between the peers and the UI tables,
// and PeersReady(), which may end the start after the peers (false: no UI
// tables, images or OnStarted).
// Its event map lists the frame's handlers (OnModuleStart, OnModuleStop,
// OnEquipResult, OnLockQuery) among its own, in its order.
#pragma once

#include <cstdint>
#include <iterator>
#include <source_location>
#include <span>

#include "IWareloft.h"
#include "ModuleKeys.h"
#include "PeerBinding.h"
#include "Trampolines.h"
#include "UiRegistration.h"
#include "WorkshopDialog.h"
#include "WorkshopLock.h"
#include "WorkshopResults.h"
#include "WorkshopUi.h"
#include "host/HostKeys.h"
#include "host/IAssetry.h"
#include "host/IGlintry.h"
#include "host/IGoodsbase.h"
#include "host/INudgery.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"
#include "kernel.h"

class IActorMgr;
class IImage;
class INetSender;
class IRenderer;
class IVaultkey;

// One image of a module: the slot it is kept in and the path it is made from.
struct ImageRow {
    int slot;
    RowName path;
    int line;  // the line a soft assert names when the image is missing
    bool quiet = false;

    // A missing image is not reported: the module draws without it.
    constexpr ImageRow Quiet() const {
        ImageRow row = *this;
        row.quiet = true;
        return row;
    }
};
constexpr ImageRow Image(int slot, RowName path, std::source_location where = std::source_location::current()) {
    return ImageRow{slot, path, static_cast<int>(where.line())};
}

// The images a module made, by slot.
class WorkshopImages {
public:
    static constexpr int kRoom = 16;

    // Makes the rows' images in row order (CreateIImageByPath(renderer, path,
    // 0, 0, 0)); each missing one is a soft assert at its row's line.
    void Create(IRenderer* renderer, IModuleHost* host, const char* source, std::span<const ImageRow> rows);
    // Releases every image made; the slots are null afterwards.
    void Release();
    IImage* Get(int slot) const { return slot >= 0 && slot < kRoom ? m_images[slot] : nullptr; }

private:
    IImage* m_images[kRoom] = {};
};

// Notes on the channel log: the item module is missing (the dialog's cells
// cannot be reached), or a dialog cell holds no reference object.
void NoteNoItemModule(IModuleHost* host);
void NoteNoReference(IModuleHost* host);

// Whether the workshop module under `key` (with interface I, whose
// IsDialogOpen it asks) has its dialog open; false when it is not found.
template <class I>
bool DialogOpenUnder(IModuleHost* host, const char* key) {
    IModule* module = FindHostModule(host, key);
    return module && static_cast<I*>(module)->IsDialogOpen();
}

// Which of a module's tables is registered first at start.
enum class UiOrder : uint8_t { LuaFirst, HooksFirst };

// The peers of the workshops whose cells are their own, found under the
// host's plain keys in this order: the UI module, messages, the item module,
// the item system and the record tables (Basic), then the effects and the
// notices (WithEffects). A miss is not reported, or (BasicReported) the
// five are one group with one soft assert.
enum class OwnCellPeers : uint8_t { Basic, WithEffects, BasicReported };

template <class Module, class Interface, template <class> class Helper = TModuleHelperOwnMembers>
class TWorkshopModule : public Helper<Interface>, public CSingleton<Module> {
public:
    using PeerTable = TPeerTable<Module>;

    // MODULE_START: the peers, the UI tables, the images, then the module's own steps.
    int OnModuleStart(const Event*) {
        Module& module = Self();
        BindPeers(module, this->Host(), Module::kSource, Module::PeerRows());
        if constexpr (requires { module.OnPeersBound(); }) module.OnPeersBound();
        if constexpr (requires { module.PeersReady(); }) {
            if (!module.PeersReady()) return 0;
        }
        if (m_ui) {
            if constexpr (Module::kUiOrder == UiOrder::LuaFirst) {
                RegisterLuaFunctions(m_ui, this->GetId(), Module::LuaRows());
                RegisterHooks(m_ui, this->GetId(), Module::HookRows());
            } else {
                RegisterHooks(m_ui, this->GetId(), Module::HookRows());
                RegisterLuaFunctions(m_ui, this->GetId(), Module::LuaRows());
            }
        }
        m_images.Release();
        if constexpr (requires { Module::ImageRows(); }) {
            if (m_renderer) m_images.Create(m_renderer, this->Host(), Module::kSource, Module::ImageRows());
        }
        if constexpr (requires { module.OnStarted(); }) module.OnStarted();
        return 0;
    }
    // MODULE_STOP: out of the UI module, the images released, then the module's own steps.
    int OnModuleStop(const Event*) {
        UnregisterFromUi(m_ui, this->GetId());
        m_images.Release();
        if constexpr (requires { Self().OnStopped(); }) Self().OnStopped();
        return 0;
    }
    // MSG_EQUIP: the handler of the result's opcode; 0 for other modules' opcodes.
    int OnEquipResult(const Event* e) { return DispatchEquipResult(&Self(), e, Module::ResultRows()); }
    // LOCK_QUERY: 1 when the pending operation is of the module's lock type.
    int OnLockQuery(const Event* e) { return m_permission.OnQuery(e); }

protected:
    explicit TWorkshopModule(int lockType = 0) : m_permission(lockType) {}

    Module& Self() { return static_cast<Module&>(*this); }

    // The dialog: the main player's behaviour state while it is open.
    bool EnterDialog(int state) { return EnterDialogState(m_actors, state); }
    void LeaveDialog(int state) { LeaveDialogState(m_actors, state); }
    // The operation container and its reference cells.
    IItemContainer* Cells() const { return DialogCells(m_items); }
    // The same, noted on the channel log when the item module is missing.
    IItemContainer* CellsNoted() {
        if (!m_items) NoteNoItemModule(this->Host());
        return Cells();
    }
    IHostItem* Reference(IItemContainer* cells, int cell, int container, int index) const {
        return PutReference(m_items, cells, cell, container, index);
    }
    IHostItem* SourceOf(IHostItem* cellItem) const { return RefSource(m_items, cellItem); }

    // The account lock: ask, and whether a grant is the answer to the ask.
    void AskPermission() { m_permission.Ask(m_lock); }
    bool Granted(const Event* e) { return m_permission.OnGranted(e); }

    IImage* ImageAt(int slot) const { return m_images.Get(slot); }

    // Messages to the player: one by number, or a free text (message
    // MESSAGE_FREE_TEXT); nothing without the messages peer.
    void ShowMessage(int number) const {
        if (m_messages) m_messages->ShowMessage(number, 0);
    }
    void ShowFreeText(const char* text) const {
        if (m_messages) m_messages->ShowMessageText(0, MESSAGE_FREE_TEXT, "%s", text);
    }

    static std::span<const typename PeerTable::Row> OwnCellPeerRows(OwnCellPeers set) {
        using P = PeerTable;
        static constexpr typename P::Row kQuiet[] = {
            P::template Peer<&Module::m_ui>(PLAIN_NAME(HOSTKEY_VISTAPANE)),
            P::template Peer<&Module::m_messages>(PLAIN_NAME(HOSTKEY_NUDGERY)),
            P::template Peer<&Module::m_items>(PLAIN_NAME(KEY_WARELOFT)),
            P::template Peer<&Module::m_goods>(PLAIN_NAME(HOSTKEY_GOODSBASE)),
            P::template Peer<&Module::m_tables>(PLAIN_NAME(HOSTKEY_ASSETRY)),
            P::template Peer<&Module::m_glintry>(PLAIN_NAME(HOSTKEY_GLINTRY)).Back4(),
            P::template Peer<&Module::m_tidings>(PLAIN_NAME(HOSTKEY_TIDINGS)),
        };
        static constexpr typename P::Row kReported[] = {
            P::template Peer<&Module::m_ui>(PLAIN_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
            P::template Peer<&Module::m_messages>(PLAIN_NAME(HOSTKEY_NUDGERY)).InGroup(1),
            P::template Peer<&Module::m_items>(PLAIN_NAME(KEY_WARELOFT)).InGroup(1),
            P::template Peer<&Module::m_goods>(PLAIN_NAME(HOSTKEY_GOODSBASE)).InGroup(1),
            P::template Peer<&Module::m_tables>(PLAIN_NAME(HOSTKEY_ASSETRY)).InGroup(1),
            P::GroupReport(1),
        };
        constexpr size_t kBasic = 5;
        if (set == OwnCellPeers::BasicReported) return kReported;
        return std::span<const typename P::Row>(kQuiet, set == OwnCellPeers::WithEffects ? std::size(kQuiet) : kBasic);
    }

    // Peers of the frame; each module binds the ones it uses in its rows.
    IVistapane* m_ui = nullptr;
    IWareloft* m_items = nullptr;
    IActorMgr* m_actors = nullptr;
    ITidings* m_tidings = nullptr;
    INudgery* m_messages = nullptr;
    IAssetry* m_tables = nullptr;
    IRenderer* m_renderer = nullptr;
    INetSender* m_net = nullptr;
    IVaultkey* m_lock = nullptr;
    IGoodsbase* m_goods = nullptr;
    IGlintry* m_glintry = nullptr;

    bool m_dialogOpen = false;

private:
    LockPermission m_permission;
    WorkshopImages m_images;
};
