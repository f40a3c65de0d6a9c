// The operations every module shares over its identity and host links.
#include "kernel.h"

// The id starts at -1, and an event sent before it is set carries -1. Null pointers are accepted
// here because the send methods test the host on each call.
int ModuleMembers::Init(IModuleHost* h, IModuleRegistry* r) {
    host = h;
    registry = r;
    id = -1;
    return 0;
}

// Asks the host for its registry on every call and does not use the registry member set by Init. A
// null host or a null registry gives -1; otherwise the dispatch result is passed through
// unchanged.
int ModuleMembers::SendEvent(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                             intptr_t p5) const {
    IModuleRegistry* hostRegistry = host ? host->GetRegistry() : nullptr;
    if (!hostRegistry) return -1;
    return hostRegistry->DispatchEvent(id, type, code, p1, p2, p3, p4, p5);
}

// Takes the same route as SendEvent, but ends in the registry's separate four-parameter dispatch.
int ModuleMembers::SendEvent4(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) const {
    IModuleRegistry* hostRegistry = host ? host->GetRegistry() : nullptr;
    if (!hostRegistry) return -1;
    return hostRegistry->DispatchEvent4(id, type, code, p1, p2, p3, p4);
}

// Calls the host itself, so no registry is needed here; the module's own id goes before the
// target.
int ModuleMembers::SendEventTo(int target, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                               intptr_t p5) const {
    if (!host) return -1;
    return host->DispatchEventTo(id, target, type, code, p1, p2, p3, p4, p5);
}

int ModuleMembers::SendEventTo4(int target, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3,
                                intptr_t p4) const {
    if (!host) return -1;
    return host->DispatchEventTo4(id, target, type, code, p1, p2, p3, p4);
}

// Works without a ModuleMembers object: the caller supplies the registry and the id.
int SendThroughRegistry(IModuleRegistry* registry, int id, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3,
                        intptr_t p4, intptr_t p5) {
    if (!registry) return -1;
    return registry->DispatchEvent(id, type, code, p1, p2, p3, p4, p5);
}

int SendThroughRegistry4(IModuleRegistry* registry, int id, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3,
                         intptr_t p4) {
    if (!registry) return -1;
    return registry->DispatchEvent4(id, type, code, p1, p2, p3, p4);
}
