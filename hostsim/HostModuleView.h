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

namespace hostsim {

// The IModule operations of a stand-in object whose interface is a module
// interface (Base derives from IModule): a name, an id and nothing else.
template <class Base>
class TModuleView : public Base {
public:
    explicit TModuleView(std::string name = std::string(), int id = -1) : m_name(std::move(name)), m_id(id) {}
    virtual ~TModuleView() = default;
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
    int SendEvent(int, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override { return -1; }
    int SendEvent4(int, int, intptr_t, intptr_t, intptr_t, intptr_t) override { return -1; }
    int SendEventTo(int, int, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override { return -1; }
    int SendEventTo4(int, int, int, intptr_t, intptr_t, intptr_t, intptr_t) override { return -1; }
    int DefaultCall(int, int, int, int, int, int) override { return 0; }

    IModule* View() { return this; }

private:
    std::string m_name;
    int m_id;
};

class HostModuleView : public TModuleView<IModule> {
public:
    using TModuleView<IModule>::TModuleView;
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

