/*
 * Tracks one ask for permission: Ask raises a flag before sending the request, and the first
 * matching grant lowers it again.
 */
#include "WorkshopLock.h"

#include "IEventListener.h"
#include "WorkshopRequests.h"

void LockPermission::Ask(IVaultkey* lock) {
    if (!lock) return;
    m_asked = true;
    AskLockPermission(lock, m_lockType);
}

int LockPermission::OnQuery(const Event* e) const { return e && e->param1 == m_lockType ? 1 : 0; }

bool LockPermission::OnGranted(const Event* e) {
    if (!e || e->param1 != m_lockType || !m_asked) return false;
    m_asked = false;
    return true;
}
