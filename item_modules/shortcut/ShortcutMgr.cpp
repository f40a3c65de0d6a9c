// The shortcut-preset module's factory, event row, peers and Lua functions.
// The module has no stop handler: its Lua functions stay registered, and
// answer nothing once the module is gone.
#include "ShortcutMgr.h"

#include "Events.h"
#include "ItemLibraryLinks.h"
#include "PeerBinding.h"
#include "Trampolines.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/ISkillData.h"
#include "host/IValueStore.h"
#include "host/IVistapane.h"

EXPORT_MODULE_FACTORY(CreateShortcutMgr, CShortcutMgr)

BEGIN_EVENT_MAP(CShortcutMgr)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
END_EVENT_MAP()

// The item module and the other modules of the library ask for the module
// through the library's links for as long as it exists.
CShortcutMgr::CShortcutMgr() { g_itemLinks.shortcuts = this; }

CShortcutMgr::~CShortcutMgr() {
    if (g_itemLinks.shortcuts == this) g_itemLinks.shortcuts = nullptr;
}

int CShortcutMgr::OnModuleStart(const Event*) {
    using Peers = TPeerTable<CShortcutMgr>;
    // Every peer is optional, and a missing one is not reported.
    static constexpr Peers::Row kPeers[] = {
        Peers::Peer<&CShortcutMgr::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)),
        Peers::Peer<&CShortcutMgr::m_tables>(STORED_NAME(HOSTKEY_ASSETRY)),
        Peers::Peer<&CShortcutMgr::m_skills>(STORED_NAME(HOSTKEY_SKILL_DATA)),
        Peers::Peer<&CShortcutMgr::m_store>(STORED_NAME(HOSTKEY_VALUE_STORE)),
        Peers::Peer<&CShortcutMgr::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4(),
    };
    BindPeers(*this, Host(), __FILE__, kPeers);

    static constexpr LuaRow kLua[] = {
        {STORED_NAME("lua_ShortcutPreset_Add"), LuaTo<&CShortcutMgr::LuaAdd>},
        {STORED_NAME("lua_ShortcutPreset_Apply"), LuaTo<&CShortcutMgr::LuaApply>},
    };
    RegisterLuaFunctions(m_ui, GetId(), kLua);
    return 0;
}

void CShortcutMgr::LuaApply(int index) {
    if (index < 0)
        RestoreBar();
    else
        ApplyPreset(index);
}
