// The stand-in's module registry: peers by key, host objects by class name,
// sub-registries, listeners and synchronous dispatch.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CallLog.h"
#include "IEventListener.h"
#include "IModule.h"
#include "host/IModuleRegistry.h"

namespace hostsim {

struct ListenerRow {
    int type;
    int code;
    int moduleId;
    IEventListener* listener;
};

class Registry : public IModuleRegistry {
public:
    explicit Registry(CallLog& calls) : m_calls(calls) {}

    // IModuleRegistry
    IModule* FindModule(const char* key) override;
    IModuleRegistry* FindSubRegistry(const char* key) override;
    IModule* CreateObject(const char* className) override;
    int DestroyObject(const char* name, int id) override;
    const char* GetStateName() override { return m_stateName.c_str(); }
    int AddListener(int type, int code, int moduleId, IEventListener* listener) override;
    int RemoveListener(int type, int code, int moduleId) override;
    int DispatchEvent(int senderId, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                      intptr_t p5) override;
    int DispatchEvent4(int senderId, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3,
                       intptr_t p4) override;

    // The stand-in's side.
    // Puts `answered` under `key` (replacing what was there); null removes it.
    void Put(const std::string& key, IModule* answered);
    void Remove(const std::string& key) { m_modules.erase(key); }
    void PutSubRegistry(const std::string& key, IModuleRegistry* sub);
    void SetStateName(std::string name) { m_stateName = std::move(name); }
    // Makes the objects of CreateObject; DestroyObject of a name that is not a
    // module goes to the destroyer.
    void SetObjectFactory(std::function<IModule*(const char* className)> factory) { m_objectFactory = std::move(factory); }
    void SetObjectDestroyer(std::function<int(const char* name, int id)> destroyer) { m_objectDestroyer = std::move(destroyer); }
    // Destroys the module with the id (what DestroyObject does for modules).
    void SetModuleDestroyer(std::function<int(const char* name, int id)> destroyer) { m_moduleDestroyer = std::move(destroyer); }

    // Sees every event dispatched through the registry before its listeners
    // do (the host's own interest: requests relayed to the server, sound cues).
    void SetEventTap(std::function<void(const Event&)> tap) { m_tap = std::move(tap); }

    const std::vector<ListenerRow>& Listeners() const { return m_listeners; }
    // Removes every row of the module (used when a module is destroyed).
    void DropListeners(int moduleId);

    // Dispatches one event record to the matching listeners: each module whose
    // rows match is called once, in the order of its first matching row's
    // registration; the first answer of 1 or 2 ends the dispatch and is the
    // result, otherwise the result is the last non-zero answer (or 0).
    int Dispatch(const Event& e);

private:
    CallLog& m_calls;
    std::map<std::string, IModule*> m_modules;
    std::map<std::string, IModuleRegistry*> m_subRegistries;
    std::string m_stateName;
    std::vector<ListenerRow> m_listeners;
    std::function<IModule*(const char*)> m_objectFactory;
    std::function<int(const char*, int)> m_objectDestroyer;
    std::function<int(const char*, int)> m_moduleDestroyer;
    std::function<void(const Event&)> m_tap;
    int m_serial = 0;
};

// An event record as the host builds it.
Event MakeEvent(int senderId, int serial, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                intptr_t p5);

}  // namespace hostsim
