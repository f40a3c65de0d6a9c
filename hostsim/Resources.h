// The host's resources as the item objects ask about them: the resource
// catalogue (which icon resources exist) and the background download peer
// (whether it runs; what it was asked to fetch ahead).
#pragma once

#include <set>

#include "CallLog.h"
#include "host/IFetchwright.h"
#include "host/IResourceCatalog.h"

namespace hostsim {

class ResourceCatalog : public IResourceCatalog {
public:
    explicit ResourceCatalog(CallLog& calls) : m_calls(calls) {}
    bool HasResource(int resourceId) override;
    std::set<int> resources;  // what HasResource answers true for

private:
    CallLog& m_calls;
};

class Fetchwright : public IFetchwright {
public:
    explicit Fetchwright(CallLog& calls) : m_calls(calls) {}
    bool IsActive() override { return active; }
    void RequestResource(int resourceId, int priority) override;
    bool active = false;

private:
    CallLog& m_calls;
};

}  // namespace hostsim
