/*
 * Answers look-ups from maps keyed by name and delivers events to listeners before the raising
 * call returns. A raised event is logged, takes the next serial, passes the observer if one is
 * set, and reaches Dispatch, which walks a cached list of targets. Changes to the listener rows
 * clear that cache and advance a counter, which tells a running dispatch that its list may be
 * stale. Maps and rows hold raw pointers that are not deleted here, so an object must be taken out
 * before it dies.
 */
#include "Registry.h"

#include <algorithm>

namespace hostsim {

Event MakeEvent(int senderId, int serial, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                intptr_t p5) {
    Event e{};
    e.hostWords[0] = senderId;
    e.hostWords[1] = serial;
    e.type = type;
    e.code = code;
    e.param1 = p1;
    e.param2 = p2;
    e.param3 = p3;
    e.param4 = p4;
    e.param5 = p5;
    return e;
}

IModule* Registry::FindModule(const char* key) {
    m_calls.Add("IModuleRegistry::FindModule", Args(key));
    // Null is turned away before the search, since comparing a string with a null C string is
    // undefined.
    if (!key) return nullptr;
    auto it = m_modules.find(key);
    return it == m_modules.end() ? nullptr : it->second;
}

IModule* Registry::Lookup(const std::string& key) const {
    auto it = m_modules.find(key);
    return it == m_modules.end() ? nullptr : it->second;
}

IModuleRegistry* Registry::FindSubRegistry(const char* key) {
    m_calls.Add("IModuleRegistry::FindSubRegistry", Args(key));
    if (!key) return nullptr;
    auto it = m_subRegistries.find(key);
    return it == m_subRegistries.end() ? nullptr : it->second;
}

IModule* Registry::CreateObject(const char* className) {
    m_calls.Add("IModuleRegistry::CreateObject", Args(className));
    return m_objectFactory && className ? m_objectFactory(className) : nullptr;
}

int Registry::DestroyObject(const char* name, int id) {
    m_calls.Add("IModuleRegistry::DestroyObject", Args(name, id));
    // An answer of -1 passes the request on to the object destroyer; any other, 0 included, is
    // final.
    if (m_moduleDestroyer) {
        int result = m_moduleDestroyer(name, id);
        if (result != -1) return result;
    }
    return m_objectDestroyer ? m_objectDestroyer(name, id) : -1;
}

int Registry::AddListener(int type, int code, int moduleId, IEventListener* listener) {
    m_calls.Add("IModuleRegistry::AddListener", Args(type, code, moduleId, static_cast<const void*>(listener)));
    if (!listener) return -1;
    // Duplicates are kept: a row added twice needs two removals.
    m_listeners.push_back({type, code, moduleId, listener});
    ListenersChanged();
    return 0;
}

int Registry::RemoveListener(int type, int code, int moduleId) {
    m_calls.Add("IModuleRegistry::RemoveListener", Args(type, code, moduleId));
    // The match is exact, so a 0 here finds only a row registered with 0 and is no wildcard.
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(), [&](const ListenerRow& row) {
        return row.type == type && row.code == code && row.moduleId == moduleId;
    });
    if (it == m_listeners.end()) return -1;
    m_listeners.erase(it);
    ListenersChanged();
    return 0;
}

void Registry::DropListeners(int moduleId) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [&](const ListenerRow& row) { return row.moduleId == moduleId; }),
                      m_listeners.end());
    ListenersChanged();
}

// Must follow every change to m_listeners. Clearing drops only the map's references; a running
// Dispatch holds its own and can finish its walk.
void Registry::ListenersChanged() {
    ++m_listenerChanges;
    m_targets.clear();
}

std::shared_ptr<const Registry::Targets> Registry::TargetsOf(int type, int code) {
    // Events of every code reach here (a fuzzer's too): the snapshots kept stay few.
    constexpr size_t MOST_KEPT = 1024;
    // Clearing comes before the reference below is taken, which it would otherwise leave dangling.
    if (m_targets.size() >= MOST_KEPT) m_targets.clear();
    std::shared_ptr<const Targets>& known = m_targets[{type, code}];
    // Null means the entry was just created; an empty list is cached too, so unheard events cost
    // one scan.
    if (!known) {
        auto targets = std::make_shared<Targets>();
        for (const ListenerRow& row : m_listeners) {
            // A 0 in a row matches anything. Rows (0,0,A), (5,7,B), (5,0,A) give A, B for event
            // (5,7).
            bool matches = (row.type == 0 || row.type == type) && (row.code == 0 || row.code == code);
            if (!matches) continue;
            bool seen =
                std::any_of(targets->begin(), targets->end(), [&](const auto& t) { return t.second == row.listener; });
            if (!seen) targets->emplace_back(row.moduleId, row.listener);
        }
        known = std::move(targets);
    }
    return known;
}

int Registry::Dispatch(const Event& e) {
    // The tap runs before the targets are taken, so listener changes it makes count for this
    // event.
    if (m_tap) m_tap(e);
    // The listeners that match now, one call per module; a module that leaves
    // during the dispatch (nested destruction) is not called afterwards.
    const std::shared_ptr<const Targets> targets = TargetsOf(e.type, e.code);
    const uint64_t changes = m_listenerChanges;
    int result = 0;
    for (const auto& [moduleId, listener] : *targets) {
        // An unchanged counter spares the scan of the rows. Listeners added during the walk wait
        // for the next event.
        bool stillThere = m_listenerChanges == changes ||
                          std::any_of(m_listeners.begin(), m_listeners.end(),
                                      [&](const ListenerRow& row) { return row.listener == listener; });
        if (!stillThere) continue;
        int answer = listener->OnEvent(&e);
        // Answers 0, 5, -1 give -1; with 0, 5, 2 the result is 2 and later listeners are not
        // called.
        if (answer == 1 || answer == 2) return answer;
        if (answer != 0) result = answer;
    }
    return result;
}

int Registry::DispatchObserved(const Event& e, int count) {
    if (!m_observer) return Dispatch(e);
    // The token stays local, so events raised by listeners during this dispatch pair with their
    // own.
    size_t token = m_observer->Raised(e, -1, count);
    int result = Dispatch(e);
    m_observer->Answered(token, result);
    return result;
}

int Registry::DispatchEvent(int senderId, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                            intptr_t p5) {
    m_calls.Add("IModuleRegistry::DispatchEvent", Args(senderId, type, code, p1, p2, p3, p4, p5));
    return DispatchObserved(MakeEvent(senderId, ++m_serial, type, code, p1, p2, p3, p4, p5), 5);
}

int Registry::DispatchEvent4(int senderId, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
    m_calls.Add("IModuleRegistry::DispatchEvent4", Args(senderId, type, code, p1, p2, p3, p4));
    // The count of 4 tells the observer that the fifth value, 0, is only filler.
    return DispatchObserved(MakeEvent(senderId, ++m_serial, type, code, p1, p2, p3, p4, 0), 4);
}

void Registry::Put(const std::string& key, IModule* answered) {
    if (answered)
        m_modules[key] = answered;
    else
        m_modules.erase(key);
}

void Registry::PutSubRegistry(const std::string& key, IModuleRegistry* sub) {
    if (sub)
        m_subRegistries[key] = sub;
    else
        m_subRegistries.erase(key);
}

}  // namespace hostsim
