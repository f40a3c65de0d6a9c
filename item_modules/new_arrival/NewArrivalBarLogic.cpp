// The new-arrival bar's factory, event rows, peers, hooks, start and stop,
// and the tick that animates the highlight.
#include "NewArrivalBarLogic.h"

#include "Events.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemLibraryLinks.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "PeerBinding.h"
#include "host/HostKeys.h"
#include "host/IGlintry.h"
#include "host/IHostItem.h"
#include "host/INudgery.h"
#include "host/IScreenOrigin.h"
#include "host/ISkillData.h"
#include "host/ISprite.h"
#include "host/ITickClock.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

EXPORT_MODULE_FACTORY(CreateNewArrivalBarLogic, CNewArrivalBarLogic)

BEGIN_EVENT_MAP(CNewArrivalBarLogic)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_ITEM, ITEM_OBTAINED, OnItemObtained)
EVENT_ROW(EVT_SERVER, MSG_SKILL_LIST, OnSkillListMsg)
EVENT_ROW(EVT_CLIENT, CLIENT_DIALOG_BUTTON, OnDialogButton)
END_EVENT_MAP()

namespace {
constexpr uint32_t HIGHLIGHT_COLOUR = 0xFFFFFFFF;
constexpr int HIGHLIGHT_SCALE = 100;
}  // namespace

// The item module hands newly learned skills to the bar through the
// library's links for as long as the module exists.
CNewArrivalBarLogic::CNewArrivalBarLogic() { g_itemLinks.addToNewArrivalBar = &CNewArrivalBarLogic::AddToBarOfLibrary; }

CNewArrivalBarLogic::~CNewArrivalBarLogic() {
    if (g_itemLinks.addToNewArrivalBar == &CNewArrivalBarLogic::AddToBarOfLibrary)
        g_itemLinks.addToNewArrivalBar = nullptr;
    ClearQueue();
}

void CNewArrivalBarLogic::AddToBarOfLibrary(IHostItem* item) {
    if (m_pSingleton) m_pSingleton->AddToBar(item);
}

int CNewArrivalBarLogic::OnModuleStart(const Event*) {
    using Peers = TPeerTable<CNewArrivalBarLogic>;
    // Every peer is optional, and a missing one is not reported.
    static constexpr Peers::Row kPeers[] = {
        Peers::Peer<&CNewArrivalBarLogic::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)),
        Peers::Peer<&CNewArrivalBarLogic::m_items>(STORED_NAME(KEY_WARELOFT)),
        Peers::Peer<&CNewArrivalBarLogic::m_skills>(STORED_NAME(HOSTKEY_SKILL_DATA)),
        Peers::Peer<&CNewArrivalBarLogic::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)),
        Peers::Peer<&CNewArrivalBarLogic::m_effects>(PLAIN_NAME(HOSTKEY_GLINTRY)).Back4(),
        Peers::Peer<&CNewArrivalBarLogic::m_origin>(STORED_NAME(HOSTKEY_SCREEN_ORIGIN)).Back4(),
        Peers::Peer<&CNewArrivalBarLogic::m_clock>(STORED_NAME(HOSTKEY_TICK_CLOCK)).Back4(),
        Peers::Peer<&CNewArrivalBarLogic::m_notices>(STORED_NAME(HOSTKEY_TIDINGS)),
    };
    BindPeers(*this, Host(), __FILE__, kPeers);
    m_bar = m_items ? m_items->GetContainer(CONTAINER_NEW_ARRIVAL) : nullptr;

    // A start without a stop between keeps one sprite.
    ReleaseAndClear(m_highlight);
    m_highlight = m_effects ? m_effects->CreateSprite(STORED("res\\uires\\common\\NewArrivalHighlight.gsa"),
                                                      SpritePoint{0, 0}, HIGHLIGHT_SCALE, 0, HIGHLIGHT_COLOUR)
                            : nullptr;

    static constexpr HookRow kHooks[] = {
        Hook<UIHOOK_CELL_DRAW, &CNewArrivalBarLogic::OnCellDraw>(CONTAINER_NEW_ARRIVAL),
        Hook<UIHOOK_QUERY_CELL, &CNewArrivalBarLogic::OnCellQuery>(0),
        Hook<UIHOOK_CELL_DROP, &CNewArrivalBarLogic::OnCellDrop>(0),
        Hook<UIHOOK_DRAG_BEGIN, &CNewArrivalBarLogic::OnDragBegin>(0),
        Hook<UIHOOK_DRAG_END, &CNewArrivalBarLogic::OnDragEnd>(0),
    };
    RegisterHooks(m_ui, GetId(), kHooks);
    return 0;
}

// The copies waiting in the queue are the module's own and go with it.
int CNewArrivalBarLogic::OnModuleStop(const Event*) {
    UnregisterFromUi(m_ui, GetId());
    ReleaseAndClear(m_highlight);
    ClearQueue();
    // The item system may make its containers anew at the next start.
    m_bar = nullptr;
    return 0;
}

int CNewArrivalBarLogic::Update(int elapsedMs) {
    if (m_highlight) m_highlight->Advance(elapsedMs);
    return 1;
}
