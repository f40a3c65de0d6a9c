// The host module registry: peers by key, objects by class name, listeners and dispatch.
#pragma once

#include "HostSlots.h"
#include <cstdint>

class IModule;
class IEventListener;

class IModuleRegistry {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    HOST_GAP(5)
    HOST_GAP(6)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    virtual IModule* FindModule(const char* key) = 0;  // 10: the module under the key, or null; some answer a view 4 bytes after the wanted interface
    HOST_GAP(11)
    virtual IModuleRegistry* FindSubRegistry(const char* key) = 0;  // 12: a nested registry, or null
    virtual IModule* CreateObject(const char* className) = 0;  // 13: a new host object (the wanted interface 4 bytes before the view), or null
    HOST_GAP(14)
    virtual int DestroyObject(const char* name, int id) = 0;  // 15
    HOST_GAP(16)
    HOST_GAP(17)
    HOST_GAP(18)
    virtual const char* GetStateName() = 0;  // 19: the host's current state
    HOST_GAP(20)
    HOST_GAP(21)
    HOST_GAP(22)
    HOST_GAP(23)
    HOST_GAP(24)
    virtual int AddListener(int type, int code, int moduleId, IEventListener* listener) = 0;  // 25: 0 in type or code matches all
    HOST_GAP(26)
    HOST_GAP(27)
    virtual int RemoveListener(int type, int code, int moduleId) = 0;  // 28
    HOST_GAP(29)
    virtual int DispatchEvent(int senderId, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4, intptr_t p5) = 0;  // 30: every matching listener runs before the call returns
    virtual int DispatchEvent4(int senderId, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) = 0;  // 31

protected:
    ~IModuleRegistry() = default;
};
