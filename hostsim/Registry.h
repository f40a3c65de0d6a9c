// The stand-in's module registry: peers by key, host objects by class name,
// sub-registries, listeners and synchronous dispatch.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CallLog.h"
#include "IEventListener.h"
#include "IModule.h"
#include "host/IModuleRegistry.h"

namespace hostsim {

// Sees the events the modules raise: Raised before the listeners run, with
// the target module (-1 for the bus) and the number of parameters (4 or 5);
// its answer is a token for Answered, which gets the dispatch result.
class RaiseObserver {
public:
    virtual size_t Raised(const Event& e, int target, int count) = 0;
    virtual void Answered(size_t token, int result) = 0;

protected:
    ~RaiseObserver() = default;
};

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
    // Sees the events the modules raise through this registry (DispatchEvent
    // and DispatchEvent4, not the host's own Dispatch); null for none.
    void SetRaiseObserver(RaiseObserver* observer) { m_observer = observer; }

    // The module under a key, without recording a call (the stand-in's own look-ups).
    IModule* Lookup(const std::string& key) const;

    const std::vector<ListenerRow>& Listeners() const { return m_listeners; }
    // Removes every row of the module (used when a module is destroyed).
    void DropListeners(int moduleId);

    // Dispatches one event record to the matching listeners: each module whose
    // rows match is called once, in the order of its first matching row's
    // registration; the first answer of 1 or 2 ends the dispatch and is the
    // result, otherwise the result is the last non-zero answer (or 0).
    int Dispatch(const Event& e);

private:
    int DispatchObserved(const Event& e, int count);
    // The modules an event of a type and code goes to, in dispatch order:
    // the snapshot Dispatch walks, kept until the rows change.
    using Targets = std::vector<std::pair<int, IEventListener*>>;
    std::shared_ptr<const Targets> TargetsOf(int type, int code);
    void ListenersChanged();

    CallLog& m_calls;
    std::map<std::string, IModule*, std::less<>> m_modules;
    std::map<std::string, IModuleRegistry*, std::less<>> m_subRegistries;
    std::string m_stateName;
    std::vector<ListenerRow> m_listeners;
    std::map<std::pair<int, int>, std::shared_ptr<const Targets>> m_targets;
    uint64_t m_listenerChanges = 0;
    std::function<IModule*(const char*)> m_objectFactory;
    std::function<int(const char*, int)> m_objectDestroyer;
    std::function<int(const char*, int)> m_moduleDestroyer;
    std::function<void(const Event&)> m_tap;
    RaiseObserver* m_observer = nullptr;
    int m_serial = 0;
};

// An event record as the host builds it.
Event MakeEvent(int senderId, int serial, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                intptr_t p5);

}  // namespace hostsim
