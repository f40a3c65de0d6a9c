/*
 * Answers which resources exist from a plain set and logs every call; a resource request is only
 * logged, nothing is fetched.
 */
#include "Resources.h"

namespace hostsim {

bool ResourceCatalog::HasResource(int resourceId) {
    m_calls.Add("IResourceCatalog::HasResource", Args(resourceId));
    return resources.count(resourceId) != 0;
}

void Fetchwright::RequestResource(int resourceId, int priority) {
    m_calls.Add("IFetchwright::RequestResource", Args(resourceId, priority));
}

}  // namespace hostsim
