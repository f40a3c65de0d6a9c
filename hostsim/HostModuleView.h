// The IModule view of the stand-in's own objects (host peers, icon objects).
//
// Peers that the registry answers "back 4" are laid out as the real host's
// are: the interface the caller uses first, this view one pointer after it
// (Back4Object).
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "IModule.h"
#include "host/IModuleRegistry.h"

namespace hostsim {

// IModule's operations over a host interface I that begins with them (a host
// module, like the messages module), or over IModule itself. Events raised
// through it go to the bus it is given (SetBus), with its id as the sender;
// without a bus they go nowhere (-1).
template <class I>
class THostModule : public I {
public:
    explicit THostModule(std::string name = std::string(), int id = -1) : m_name(std::move(name)), m_id(id) {}
    virtual ~THostModule() = default;

    int Init(IModuleHost*, IModuleRegistry*) override { return 0; }
    int Unload() override { return 0; }
    void Release() override {}
    IModuleRegistry* GetRegistry() override { return nullptr; }
    void SetName(const char* name) override { m_name = name ? name : ""; }
    const char* GetName() override { return m_name.c_str(); }
    void SetId(int id) override { m_id = id; }
    int GetId() override { return m_id; }
    int GetConstOne() override { return 1; }
    int GetConst256() override { return 256; }
    int SendRegistryEvent(int, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override { return -1; }
    int SendRegistryEvent4(int, int, intptr_t, intptr_t, intptr_t, intptr_t) override { return -1; }
    int SendEvent(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4, intptr_t p5) override {
        return m_bus ? m_bus->DispatchEvent(m_id, type, code, p1, p2, p3, p4, p5) : -1;
    }
    int SendEvent4(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
        return m_bus ? m_bus->DispatchEvent4(m_id, type, code, p1, p2, p3, p4) : -1;
    }
    int SendEventTo(int, int, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override { return -1; }
    int SendEventTo4(int, int, int, intptr_t, intptr_t, intptr_t, intptr_t) override { return -1; }
    int DefaultCall(int, int, int, int, int, int) override { return 0; }

    IModule* View() { return this; }
    void SetBus(IModuleRegistry* bus) { m_bus = bus; }

private:
    std::string m_name;
    int m_id;
    IModuleRegistry* m_bus = nullptr;
};

class HostModuleView : public THostModule<IModule> {
public:
    using THostModule<IModule>::THostModule;
};

// The answer for a peer that is not back 4: the interface itself, handed over
// as the registry's IModule pointer.
template <class I>
inline IModule* PlainView(I* peer) {
    return reinterpret_cast<IModule*>(peer);
}

// A host object answered "back 4": the interface I first, the IModule view
// one pointer after it. I holds nothing but its table pointer, so under the
// ABI the second base follows at exactly sizeof(void*).
template <class I>
class Back4Object : public I, public HostModuleView {
    static_assert(sizeof(I) == sizeof(void*), "a back-4 interface holds only its table pointer");
    static_assert(std::is_polymorphic_v<I>, "a back-4 interface has a table of operations");

public:
    explicit Back4Object(std::string name = std::string(), int id = -1) : HostModuleView(std::move(name), id) {}
    // What the registry answers for this object.
    IModule* AnsweredView() { return static_cast<HostModuleView*>(this); }
    I* Interface() { return static_cast<I*>(this); }
};

}  // namespace hostsim

