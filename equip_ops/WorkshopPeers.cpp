/*
 * Looks modules up in a sub-registry, where a missing host, registry or key gives null, and turns
 * misses noted since the last report into one assert.
 */
#include "WorkshopPeers.h"

#include "host/IModuleHost.h"
#include "host/IModuleRegistry.h"

void PeerFinder::ReportMissing(const char* file, int line) {
    if (m_missing) SoftAssert(m_host, file, line);
    m_missing = false;
}

IModule* PeerFinder::FindInside(const char* registryKey, const char* key) {
    IModuleRegistry* registry = m_host ? m_host->GetRegistry() : nullptr;
    IModuleRegistry* inner = registry && registryKey ? registry->FindSubRegistry(registryKey) : nullptr;
    return inner && key ? inner->FindModule(key) : nullptr;
}
