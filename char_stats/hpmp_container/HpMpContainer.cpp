// The reservoir module's factory, event rows, peers, UI tables, start and stop.
#include "HpMpContainer.h"

#include "Events.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "PeerBinding.h"
#include "host/Glyphbank2.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IEffect.h"
#include "host/IEntityMgr.h"
#include "host/IGlintry.h"
#include "host/IGoodsbase.h"
#include "host/IImage.h"
#include "host/ILuaTableHelper.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/IRenderer.h"
#include "host/ITidings.h"
#include "host/ITownfolk.h"
#include "host/IVaultkey.h"
#include "host/IVistapane.h"
#include "host/UiHooks.h"

// Carries the module from creation through start and stop, and connects it to the events and UI
// calls it answers. The event map routes module, server and item events to their handlers, while
// two static tables list the UI hooks and the script function. Start binds the peers first,
// because the arc effect, the UI registration and the bar images are all made through those
// pointers. Start, stop and the destructor share one release routine, which can run repeatedly
// because it clears what it releases.
EXPORT_MODULE_FACTORY(CreateHpMpContainer, CHpMpContainer)

BEGIN_EVENT_MAP(CHpMpContainer)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_HPMP, OnHpMpMsg)
EVENT_ROW(EVT_SERVER, MSG_COMMON, OnCommonMsg)
EVENT_ROW(EVT_ITEM, ITEM_ATTR_CHANGED, OnItemAttrChanged)
END_EVENT_MAP()

namespace {
constexpr int ARC_PLAYS_LOOPED = 1;
constexpr int ARC_LAYER = 100;
}  // namespace

// Covers destruction without a preceding stop; after a stop the pointers are null and this does
// nothing. If the arc is still held, m_effects is called here, so that peer must outlive the
// module.
CHpMpContainer::~CHpMpContainer() { ReleaseStartObjects(); }

// The one-cell container 109 only has its cell queries answered, while the panel also gets drawing
// and tooltips. The table is static, so the returned span stays valid after the call.
std::span<const HookRow> CHpMpContainer::HookRows() {
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_CELL_DRAW, &CHpMpContainer::OnPanelDraw>(CONTAINER_HPMP_PANEL),
        Hook<UIHOOK_QUERY_CELL, &CHpMpContainer::OnCellQuery>(CONTAINER_HPMP),
        Hook<UIHOOK_QUERY_CELL, &CHpMpContainer::OnCellQuery>(CONTAINER_HPMP_PANEL),
        Hook<UIHOOK_CELL_TOOLTIP, &CHpMpContainer::OnPanelTooltip>(CONTAINER_HPMP_PANEL),
    };
    return kRows;
}

std::span<const LuaRow> CHpMpContainer::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {PLAIN_NAME("lua_UpdateHpMpContainerInfo"), LuaTo<&CHpMpContainer::UpdateInfo>},
    };
    return kRows;
}

int CHpMpContainer::OnModuleStart(const Event*) {
    using P = TPeerTable<CHpMpContainer>;
    // Every peer is looked up in this order; one soft assert follows when
    // any of them, the item system included, is missing.
    static constexpr P::Row kRows[] = {
        P::Peer<&CHpMpContainer::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)),
        P::Peer<&CHpMpContainer::m_items>(STORED_NAME(KEY_WARELOFT)),
        P::Peer<&CHpMpContainer::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR)).Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY)).Back4(),
        P::Peer<&CHpMpContainer::m_renderer>(STORED_NAME(HOSTKEY_RENDERER)),
        P::Peer<&CHpMpContainer::m_effects>(PLAIN_NAME(HOSTKEY_GLINTRY)).Back4(),
        P::Peer<&CHpMpContainer::m_luaHelper>(STORED_NAME(HOSTKEY_LUA_HELPER)),
        P::Peer<&CHpMpContainer::m_panelPeer>(STORED_NAME(HOSTKEY_CHARACTER_PANEL)),
        P::Peer<&CHpMpContainer::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)),
        P::Peer<&CHpMpContainer::m_net>(STORED_NAME(HOSTKEY_NET_SENDER)),
        P::Peer<&CHpMpContainer::m_npcs>(PLAIN_NAME(HOSTKEY_TOWNFOLK)),
        P::Peer<&CHpMpContainer::m_notices>(PLAIN_NAME(HOSTKEY_TIDINGS)),
        P::Peer<&CHpMpContainer::m_entities>(PLAIN_NAME(HOSTKEY_ENTITY_MGR)).Back4(),
        P::Peer<&CHpMpContainer::m_tables>(STORED_NAME(HOSTKEY_ASSETRY)),
        P::Peer<&CHpMpContainer::m_lock>(PLAIN_NAME(HOSTKEY_VAULTKEY)),
    };
    BindPeers(*this, Host(), __FILE__, kRows);
    // Comes from the item module instead of a table row, so it can only be read once the peers are
    // bound.
    m_goods = m_items ? m_items->GetGoodsbase() : nullptr;
    const void* const peers[] = {m_ui,      m_items,   m_actors,  m_renderer, m_effects, m_luaHelper,
                                 m_panelPeer, m_messages, m_net,   m_npcs,     m_notices, m_goods,
                                 m_entities, m_tables,  m_lock};
    // A missing peer is reported but does not end the start, so the arc and UI steps below test
    // their own peer again.
    for (const void* peer : peers)
        if (!peer) {
            SOFT_ASSERT(Host());
            break;
        }

    // A second start without a stop would otherwise overwrite these pointers and leak the previous
    // arc and bars.
    ReleaseStartObjects();
    if (m_effects) {
        m_arcEffect = m_effects->CreateEffect(STORED(RESERVOIR_ARC_EFFECT), 0, ARC_PLAYS_LOOPED, 0.0f, 0, ARC_LAYER);
        // The handle names the playing instance: MoveArc moves the arc by it and does nothing
        // while it is 0.
        if (m_arcEffect) m_arcHandle = m_effects->PlayEffect(m_arcEffect, 0, 0, 0);
    }
    if (m_ui) {
        // Hooks and script functions are registered under the module's id, and the stop must pass
        // the same id to remove them.
        RegisterHooks(m_ui, GetId(), HookRows());
        RegisterLuaFunctions(m_ui, GetId(), LuaRows());
    }
    // OnPanelDraw needs both bars; if either is null, the arc is not moved either.
    m_hpBar = CreateIImageByPath(m_renderer, STORED(RESERVOIR_HP_BAR), 0, 0, 0);
    m_mpBar = CreateIImageByPath(m_renderer, STORED(RESERVOIR_MP_BAR), 0, 0, 0);
    return 0;
}

// The reservoir cell, refill option and timers are not reset here or at start, so they carry over
// into a restart.
int CHpMpContainer::OnModuleStop(const Event*) {
    ReleaseStartObjects();
    UnregisterFromUi(m_ui, GetId());
    return 0;
}

// The arc plays from the start on; it is stopped before it is released, so
// the host never plays an effect that is gone.
void CHpMpContainer::ReleaseStartObjects() {
    if (m_arcEffect) {
        if (m_effects && m_arcHandle) m_effects->StopEffect(m_arcHandle);
        m_arcEffect->Release();
    }
    m_arcEffect = nullptr;
    m_arcHandle = 0;
    // Iterates over the fields' addresses, so that the members themselves are nulled and not
    // copies.
    for (IImage** bar : {&m_hpBar, &m_mpBar}) {
        if (*bar) (*bar)->Release();
        *bar = nullptr;
    }
}
