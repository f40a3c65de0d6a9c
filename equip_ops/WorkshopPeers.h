// Finding a workshop module's peers at module start.
//
// Peers are looked up by key in the host's registry and kept for the module's
// lifetime. Host objects marked "back 4" answer with a view one pointer after
// the interface the module uses; the finder converts them. A group of peers
// that the module needs is reported with one soft assert when any of them is
// missing; the module goes on with what it found.
#pragma once

#include <type_traits>

#include "IModule.h"
#include "kernel.h"

class IModuleHost;

class PeerFinder {
public:
    explicit PeerFinder(IModuleHost* host) : m_host(host) {}

    // A peer answered as its interface (host services and plug-in modules).
    template <class I>
    I* Plain(const char* key) {
        return Note(AsInterface<I>(FindHostModule(m_host, key)));
    }
    // A peer answered back 4.
    template <class I>
    I* Back4(const char* key) {
        return Note(FromBack4View<I>(FindHostModule(m_host, key)));
    }
    // A peer inside a sub-registry of the host's registry, answered back 4.
    template <class I>
    I* Back4Inside(const char* registryKey, const char* key) {
        return Note(FromBack4View<I>(FindInside(registryKey, key)));
    }

    // True when a peer looked up since the last report was missing.
    bool Missing() const { return m_missing; }
    // One soft assert at (file, line) when a peer of the group was missing;
    // the next group starts afresh.
    void ReportMissing(const char* file, int line);

private:
    template <class I>
    static I* AsInterface(IModule* answered) {
        if constexpr (std::is_base_of_v<IModule, I>)
            return static_cast<I*>(answered);
        else
            return reinterpret_cast<I*>(answered);
    }
    template <class I>
    I* Note(I* peer) {
        if (!peer) m_missing = true;
        return peer;
    }
    IModule* FindInside(const char* registryKey, const char* key);

    IModuleHost* m_host;
    bool m_missing = false;
};
