// The plain accessors of IWareloft: peers, money values, flags, the bag
// window's state, the use-on-target state and the overlay images, and the
// class's cooldown switch.
#include "Wareloft.h"

#include "ItemLibraryLinks.h"
#include "host/IActorMgr.h"
#include "host/IServerClock.h"

IActor* WareloftPeers::MainPlayer() const { return actors ? actors->GetMainPlayer() : nullptr; }

int WareloftPeers::ServerSeconds() const {
    int seconds = 0;
    int micros = 0;
    if (serverClock) serverClock->GetTime(&seconds, &micros, 0);
    return seconds;
}

IGoodsbase* CWareloft::GetGoodsbase() { return g_wareloftPeers.goods; }

// The companion modules of the library answer through their singletons (null
// when the module was not created).
ICoolDownMgr2* CWareloft::GetCoolDownMgr() { return g_itemLinks.coolDowns; }
IShortCutMgr* CWareloft::GetShortcutMgr() { return g_itemLinks.shortcuts; }

int CWareloft::GetBagPage() { return g_wareloftPeers.bagPage; }
bool CWareloft::IsBagWindowOpen() { return g_wareloftPeers.bagWindowOpen; }
bool CWareloft::IsMainBag(int container) { return container == CONTAINER_BAG; }

int CWareloft::GetMoney1() { return m_money1; }
int CWareloft::GetGold() { return m_gold; }
int CWareloft::GetSilver1() { return m_silver1; }
int CWareloft::GetSilver2() { return m_silver2; }
// Wraps like a 32-bit addition.
int CWareloft::GetSilverTotal() {
    return static_cast<int>(static_cast<uint32_t>(m_silver2) + static_cast<uint32_t>(m_silver1));
}
void CWareloft::SetGold(int value) { m_gold = value; }
void CWareloft::SetSilver1(int value) { m_silver1 = value; }
void CWareloft::SetSilver2(int value) { m_silver2 = value; }
void CWareloft::SetMoney1(int value) { m_money1 = value; }

void CWareloft::SetUseBlocked(bool blocked) { m_useBlocked = blocked ? 1 : 0; }
void CWareloft::SetSkillItemRestricted(bool restricted) { m_skillItemsRestricted = restricted ? 1 : 0; }

int CWareloft::GetTargetUseItemId() { return m_targetUseItemId; }
CellRef* CWareloft::GetTargetUseSource() { return &m_targetUseSource; }

IImage* CWareloft::GetOverlayImage(int index) {
    if (index == 0) return m_imageSet[IMAGE_OVERLAY_SMALL];
    if (index == 1) return m_imageSet[IMAGE_OVERLAY_LARGE];
    return nullptr;
}

void CWareloft::SetCoolDownEnabled(bool enabled) {
    if (ICoolDownMgr2* cooldowns = GetCoolDownMgr()) cooldowns->SetEnabled(enabled);
}
