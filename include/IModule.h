// The common module interface. Every module of both plug-in libraries is an
// IModule first; the host creates it through an exported factory and drives it
// through this interface, IEventListener and, for some, IUpdateAble.
#pragma once

#include <cstdint>

class IModuleHost;
class IModuleRegistry;

class IModule {
public:
    virtual int Init(IModuleHost* host, IModuleRegistry* registry) = 0;  // 0
    virtual int Unload() = 0;                                           // 1
    virtual void Release() = 0;                                         // 2
    virtual IModuleRegistry* GetRegistry() = 0;                         // 3
    virtual void SetName(const char* name) = 0;                         // 4
    virtual const char* GetName() = 0;                                  // 5
    virtual void SetId(int id) = 0;                                     // 6
    virtual int GetId() = 0;                                            // 7
    virtual int GetConstOne() = 0;                                      // 8
    virtual int GetConst256() = 0;                                      // 9
    // Event forwarders: through the module's own registry, through the host's
    // registry, and to one module by id; each in a five- and a four-parameter form.
    virtual int SendRegistryEvent(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                                  intptr_t p5) = 0;                                                  // 10
    virtual int SendRegistryEvent4(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) = 0;  // 11
    virtual int SendEvent(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                          intptr_t p5) = 0;                                                          // 12
    virtual int SendEvent4(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) = 0;  // 13
    virtual int SendEventTo(int targetId, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                            intptr_t p5) = 0;                                                        // 14
    virtual int SendEventTo4(int targetId, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3,
                             intptr_t p4) = 0;                                                       // 15
    virtual int DefaultCall(int, int, int, int, int, int) = 0;                                       // 16

protected:
    ~IModule() = default;  // modules are deleted through their own virtual destructor
};

// The contract of every exported Create<Module>: host, registry and module name
// in, the initialised and named module (or null) out.
typedef IModule* (*ModuleFactory)(IModuleHost* host, IModuleRegistry* registry, const char* name);
