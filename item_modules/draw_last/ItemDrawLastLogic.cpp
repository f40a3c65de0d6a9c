// The overlay module's factory, event rows, peers, hooks and images, and the
// set of the items the player had when it was last built.
#include "ItemDrawLastLogic.h"

#include "Events.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "PeerBinding.h"
#include "host/Glyphbank2.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IInputState.h"
#include "host/IItemContainer.h"
#include "host/IRelicry.h"
#include "host/IRenderer.h"
#include "host/ISkillData.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

EXPORT_MODULE_FACTORY(CreateItemDrawLastLogic, CItemDrawLastLogic)

BEGIN_EVENT_MAP(CItemDrawLastLogic)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_SERVER, MSG_ROLE_DATA, OnRoleData)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
END_EVENT_MAP()

namespace {

// Containers whose items never count as known: the storage pages and
// container 21.
bool OutsideKnownSet(int container) {
    return container == CONTAINER_21 || (container >= CONTAINER_STORAGE1_FIRST && container <= CONTAINER_STORAGE1_LAST) ||
           (container >= CONTAINER_STORAGE2_FIRST && container <= CONTAINER_STORAGE2_LAST);
}

}  // namespace

CItemDrawLastLogic::CItemDrawLastLogic() {
    for (auto& cells : m_cellState)
        for (int& state : cells) state = STATE_NORMAL;
}

CItemDrawLastLogic::~CItemDrawLastLogic() { ReleaseImages(); }

int CItemDrawLastLogic::OnModuleStart(const Event*) {
    using Peers = TPeerTable<CItemDrawLastLogic>;
    // Every peer is optional, and a missing one is not reported.
    static constexpr Peers::Row kPeers[] = {
        Peers::Peer<&CItemDrawLastLogic::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)),
        Peers::Peer<&CItemDrawLastLogic::m_renderer>(STORED_NAME(HOSTKEY_RENDERER)),
        Peers::Peer<&CItemDrawLastLogic::m_items>(STORED_NAME(KEY_WARELOFT)),
        Peers::Peer<&CItemDrawLastLogic::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4(),
        Peers::Peer<&CItemDrawLastLogic::m_input>(STORED_NAME(HOSTKEY_INPUT_STATE)).Back4(),
        Peers::Peer<&CItemDrawLastLogic::m_skills>(STORED_NAME(HOSTKEY_SKILL_DATA)),
        Peers::Peer<&CItemDrawLastLogic::m_notices>(STORED_NAME(HOSTKEY_TIDINGS)),
        Peers::Peer<&CItemDrawLastLogic::m_treasures>(PLAIN_NAME(HOSTKEY_RELICRY)),
    };
    BindPeers(*this, Host(), __FILE__, kPeers);

    // The cell hooks ask to be called after the others (flag 1); the Lua
    // function is registered between the key hooks and the page tabs' hook.
    constexpr int AFTER = 1;
    static constexpr HookRow kCellHooks[] = {
        Hook<UIHOOK_CELL_DRAW, &CItemDrawLastLogic::OnCellDraw>(0, AFTER),
        Hook<UIHOOK_41, &CItemDrawLastLogic::Ignore>(0, AFTER),
        Hook<UIHOOK_CELL_CLICK, &CItemDrawLastLogic::Ignore>(0, AFTER),
        Hook<UIHOOK_QUERY_CELL, &CItemDrawLastLogic::Ignore>(0, AFTER),
        Hook<UIHOOK_CELL_DROP, &CItemDrawLastLogic::Ignore>(0, AFTER),
        Hook<UIHOOK_DRAG_BEGIN, &CItemDrawLastLogic::OnDragBegin>(0, AFTER),
        Hook<UIHOOK_DRAG_END, &CItemDrawLastLogic::OnDragEnd>(0, AFTER),
        Hook<UIHOOK_CELL_TOOLTIP, &CItemDrawLastLogic::Ignore>(0, AFTER),
        Hook<UIHOOK_KEY_DOWN, &CItemDrawLastLogic::OnKeyDown>(0, AFTER),
        Hook<UIHOOK_KEY_UP, &CItemDrawLastLogic::OnKeyUp>(0, AFTER),
    };
    static constexpr LuaRow kLua[] = {
        {STORED_NAME("lua_ItemDrawLast_RebuildKnown"), LuaTo<&CItemDrawLastLogic::LuaRebuildKnown>},
    };
    static constexpr HookRow kTabHooks[] = {
        Hook<UIHOOK_CONTROL_DRAW, &CItemDrawLastLogic::OnTabsDraw>(CONTROL_BAG_TABS),
    };
    if (m_ui) {
        RegisterHooks(m_ui, GetId(), kCellHooks);
        RegisterLuaFunctions(m_ui, GetId(), kLua);
        RegisterHooks(m_ui, GetId(), kTabHooks);
    }

    const char* const paths[IMAGE_COUNT] = {
        STORED("res\\uires\\common\\CellHover.gsa"),        STORED("res\\uires\\common\\CellSpare.gsa"),
        STORED("res\\uires\\common\\CellRequirement.gsa"),  STORED("res\\uires\\common\\CellUnusable.gsa"),
        STORED("res\\uires\\common\\CellKeyHeld.gsa"),      STORED("res\\uires\\common\\CellFrame1.gsa"),
        STORED("res\\uires\\common\\CellNoOverlay.gsa"),    STORED("res\\uires\\common\\CellNormal.gsa"),
        STORED("res\\uires\\common\\CellNewOn.gsa"),        STORED("res\\uires\\common\\CellNewOff.gsa"),
        STORED("res\\uires\\common\\CounterBack.gsa"),      STORED("res\\uires\\common\\CounterTens.gsa"),
        STORED("res\\uires\\common\\CounterUnits.gsa"),     STORED("res\\uires\\common\\CounterFront.gsa"),
    };
    // A start without a stop between makes only what is missing.
    if (m_renderer)
        for (int i = 0; i < IMAGE_COUNT; ++i)
            if (!m_images[i]) m_images[i] = CreateIImageByPath(m_renderer, paths[i], 0, 0, 0);
    return 0;
}

void CItemDrawLastLogic::ReleaseImages() { ReleaseAndClear(m_images); }

int CItemDrawLastLogic::OnModuleStop(const Event*) {
    UnregisterFromUi(m_ui, GetId());
    ReleaseImages();
    return 0;
}

int CItemDrawLastLogic::OnRoleData(const Event*) {
    RebuildKnown();
    return 0;
}

void CItemDrawLastLogic::LuaRebuildKnown() {
    if (m_items) RebuildKnown();
}

// The item module's item of a cell (IWareloft::GetItem) is its container's
// item there, none beyond its cells, for every container of this range (only
// container 1907 has more to it), so each container is asked for once, not
// once a cell: the containers cannot change while the set is made.
void CItemDrawLastLogic::RebuildKnown() {
    static_assert(CONTAINER_MOUNT_ITEMS >= CONTAINERS, "the mount items lie outside the containers looked at");
    m_known.clear();
    if (!m_items) return;
    for (int container = 0; container < CONTAINERS; ++container) {
        if (OutsideKnownSet(container)) continue;
        IItemContainer* cells = m_items->GetContainer(container);
        if (!cells) continue;
        const int capacity = cells->GetCapacity();
        for (int cell = 0; cell < CELLS && cell < capacity; ++cell)
            if (IHostItem* item = cells->GetItem(cell)) m_known.push_back(item->GetGuid());
    }
    std::sort(m_known.begin(), m_known.end());
    m_known.erase(std::unique(m_known.begin(), m_known.end()), m_known.end());
}
