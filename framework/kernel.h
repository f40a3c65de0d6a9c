// The module framework, compiled into both plug-in libraries: the module base
// TModuleHelper, the library-wide singletons, the event map behind
// IEventListener, the exported-factory contract, the stored-text decoder, the
// script-event names, the colour tags and the diagnostics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "Exports.h"
#include "IEventListener.h"
#include "IModule.h"
#include "StoredText.h"
#include "UIValue.h"
#include "host/IChannelLogger.h"
#include "host/IModuleHost.h"
#include "host/IModuleRegistry.h"

// ---------------------------------------------------------------------------
// Diagnostics

// Reports a failed assertion to the assert stream (which is never opened, so
// nothing is shown) and returns; the caller goes on.
void ReportAssert(const char* expression, const char* file, int line);

// Replaces every `from` by `to` in place; null for a null text.
char* ReplaceChar(char* text, char from, char to);

// The channel of soft asserts and fixed-text notes of the modules.
const char* StarfenChannel();

// A soft assert on the host's channel log: "Assert File:%s Line:%d".
void SoftAssert(IModuleHost* host, const char* file, int line);

// A fixed text on the host's channel log.
void ChannelNote(IModuleHost* host, const char* text);

#define SOFT_ASSERT(host) ::SoftAssert((host), __FILE__, __LINE__)

// ---------------------------------------------------------------------------
// Script events, colour tags

struct UIEventName {
    int id;
    std::string name;
};

inline constexpr size_t UI_EVENT_NAME_COUNT = 608;
extern const UIEventName g_uiEventNames[UI_EVENT_NAME_COUNT];

// The name of a script event id, or null when the table has no such id.
const char* UIEventNameOf(int id);

inline constexpr size_t COLOUR_TAG_COUNT = 8;
// Colour codes put in front of text runs: 0 the normal colour, 1 to 3 the
// quality colours, 4 "/C42", 5 refine, 6 an unmet requirement, 7 sets.
extern const char* g_colourTags[COLOUR_TAG_COUNT];
// The colour tag of an item quality: 0 and 1 the normal colour, 2 to 4 the
// quality colours; any other quality counts as 0.
const char* QualityTag(int quality);

// ---------------------------------------------------------------------------
// Peers

// Host objects marked "back 4" answer FindModule or CreateObject with a view
// that lies one pointer after the interface the caller uses.
template <class I>
inline I* FromBack4View(void* view) {
    return view ? reinterpret_cast<I*>(static_cast<char*>(view) - sizeof(void*)) : nullptr;
}
// The other way: the view a back-4 object answered, from the interface the
// caller kept (what IModuleRegistry::DestroyObject needs the object's id from).
inline IModule* Back4ViewOf(void* object) {
    return object ? reinterpret_cast<IModule*>(static_cast<char*>(object) + sizeof(void*)) : nullptr;
}

// The module under `key` in the host's registry, or null.
IModule* FindHostModule(IModuleHost* host, const char* key);
// The module under `key` inside the host registry's sub-registry `subKey`, or null.
IModule* FindHostSubModule(IModuleHost* host, const char* subKey, const char* key);

// A host peer that the registry answers as its interface itself.
template <class I>
inline I* FindHostPeer(IModuleHost* host, const char* key) {
    return reinterpret_cast<I*>(FindHostModule(host, key));
}
// A host peer that the registry answers "back 4".
template <class I>
inline I* FindHostPeerBack4(IModuleHost* host, const char* key) {
    return FromBack4View<I>(FindHostModule(host, key));
}

// What a module made of the host (images, sprites, effects, host items) goes
// back through the object's own Release; the module then forgets it.
template <class I>
inline void ReleaseAndClear(I*& object) {
    if (!object) return;
    object->Release();
    object = nullptr;
}
template <class I, size_t N>
inline void ReleaseAndClear(I* (&objects)[N]) {
    for (I*& object : objects) ReleaseAndClear(object);
}

// ---------------------------------------------------------------------------
// Event map

// A row's handler: calls one member function of the module class (or of one
// of its bases) on the module that owns the listener view.
using EventHandler = int (*)(IEventListener* listener, const Event* e);

template <class C, auto Member>
int CallEventHandler(IEventListener* listener, const Event* e) {
    return (static_cast<C*>(listener)->*Member)(e);
}

struct EventMapEntry {
    int type;  // 0 matches every type
    int code;  // 0 matches every code
    EventHandler handler;  // null ends the map
};

struct EventMap {
    const EventMap* (*base)();  // the base class's map, or null
    const EventMapEntry* entries;
};

// One AddListener per row, the base chain after the class's own rows.
int RegisterEventMap(const EventMap* map, IEventListener* listener, int moduleId, IModuleRegistry* registry);
// One RemoveListener per row, over the same walk.
int UnregisterEventMap(const EventMap* map, IEventListener* listener, int moduleId, IModuleRegistry* registry);
// Calls the matching handlers of the class's own rows until one answers 1 or 2;
// the result is that answer, the last handler's result, or 0 when none matched.
int DispatchEventMap(const EventMap* map, IEventListener* listener, const Event* e);

// In the class: DECLARE_EVENT_MAP(). In its source:
//   BEGIN_EVENT_MAP(CName)
//     EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
//   END_EVENT_MAP()
#define DECLARE_EVENT_MAP()                                                                           \
public:                                                                                               \
    static const EventMap* GetThisEventMap();                                                         \
    int RegisterEvents(IModuleRegistry* registry) override {                                          \
        return RegisterEventMap(GetThisEventMap(), static_cast<IEventListener*>(this), this->GetId(), \
                                registry);                                                            \
    }                                                                                                 \
    int UnregisterEvents(IModuleRegistry* registry) override {                                        \
        return UnregisterEventMap(GetThisEventMap(), static_cast<IEventListener*>(this),              \
                                  this->GetId(), registry);                                           \
    }                                                                                                 \
    int OnEvent(const Event* e) override {                                                            \
        return DispatchEventMap(GetThisEventMap(), static_cast<IEventListener*>(this), e);           \
    }                                                                                                 \
                                                                                                      \
private:

#define BEGIN_EVENT_MAP_WITH_BASE(Class, BaseMapFunction) \
    const EventMap* Class::GetThisEventMap() {            \
        using ThisClass [[maybe_unused]] = Class;         \
        const EventMap* (*const baseMap)() = BaseMapFunction; \
        static const EventMapEntry rows[] = {
#define BEGIN_EVENT_MAP(Class) BEGIN_EVENT_MAP_WITH_BASE(Class, nullptr)
#define EVENT_ROW(type, code, handler) {(type), (code), &CallEventHandler<ThisClass, &ThisClass::handler>},
#define END_EVENT_MAP()                            \
    {0, 0, nullptr}                                \
    }                                              \
    ;                                              \
    static const EventMap map = {baseMap, rows};   \
    return &map;                                   \
    }

// ---------------------------------------------------------------------------
// Module base

// Identity and host links of a module, and the operations over them that every
// module shares.
struct ModuleMembers {
    int id = -1;
    std::string name;
    IModuleRegistry* registry = nullptr;
    IModuleHost* host = nullptr;

    int Init(IModuleHost* h, IModuleRegistry* r);
    int SendEvent(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4, intptr_t p5) const;
    int SendEvent4(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) const;
    int SendEventTo(int target, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                    intptr_t p5) const;
    int SendEventTo4(int target, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) const;
};

// Events through a module's own registry (the forwarders that reach their
// members only through the virtual accessors).
int SendThroughRegistry(IModuleRegistry* registry, int id, int type, int code, intptr_t p1, intptr_t p2,
                        intptr_t p3, intptr_t p4, intptr_t p5);
int SendThroughRegistry4(IModuleRegistry* registry, int id, int type, int code, intptr_t p1, intptr_t p2,
                         intptr_t p3, intptr_t p4);

// Implements IModule over a module interface I. The interface's own operations
// stay pure; the virtual destructor follows them.
template <class I>
class TModuleHelper : public I {
public:
    int Init(IModuleHost* host, IModuleRegistry* registry) override { return m_module.Init(host, registry); }
    int Unload() override {
        IModuleRegistry* registry = this->GetRegistry();
        int id = this->GetId();
        if (registry && id != -1) return registry->DestroyObject(this->GetName(), id);
        this->Release();
        return 0;
    }
    void Release() override { delete this; }
    IModuleRegistry* GetRegistry() override { return m_module.registry; }
    void SetName(const char* name) override { m_module.name = name ? name : ""; }
    const char* GetName() override { return m_module.name.c_str(); }
    void SetId(int id) override { m_module.id = id; }
    int GetId() override { return m_module.id; }
    int GetConstOne() override { return 1; }
    int GetConst256() override { return 256; }
    int SendRegistryEvent(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                          intptr_t p5) override {
        return SendThroughRegistry(this->GetRegistry(), this->GetId(), type, code, p1, p2, p3, p4, p5);
    }
    int SendRegistryEvent4(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
        return SendThroughRegistry4(this->GetRegistry(), this->GetId(), type, code, p1, p2, p3, p4);
    }
    int SendEvent(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4, intptr_t p5) override {
        return m_module.SendEvent(type, code, p1, p2, p3, p4, p5);
    }
    int SendEvent4(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
        return m_module.SendEvent4(type, code, p1, p2, p3, p4);
    }
    int SendEventTo(int target, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                    intptr_t p5) override {
        return m_module.SendEventTo(target, type, code, p1, p2, p3, p4, p5);
    }
    int SendEventTo4(int target, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
        return m_module.SendEventTo4(target, type, code, p1, p2, p3, p4);
    }
    int DefaultCall(int, int, int, int, int, int) override { return 0; }

    virtual ~TModuleHelper() {}

protected:
    // The host given at Init, for the module's own use.
    IModuleHost* Host() { return m_module.host; }

    ModuleMembers m_module;
};

// The second member layout: a class that keeps its own id, name, registry and
// host after TModuleHelper's, which then stay at their initial values. The
// accessors and the forwarders that touch the members work on the own copies.
template <class I>
class TModuleHelperOwnMembers : public TModuleHelper<I> {
public:
    int Init(IModuleHost* host, IModuleRegistry* registry) override { return m_own.Init(host, registry); }
    IModuleRegistry* GetRegistry() override { return m_own.registry; }
    void SetName(const char* name) override { m_own.name = name ? name : ""; }
    const char* GetName() override { return m_own.name.c_str(); }
    void SetId(int id) override { m_own.id = id; }
    int GetId() override { return m_own.id; }
    int SendEvent(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4, intptr_t p5) override {
        return m_own.SendEvent(type, code, p1, p2, p3, p4, p5);
    }
    int SendEvent4(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
        return m_own.SendEvent4(type, code, p1, p2, p3, p4);
    }
    int SendEventTo(int target, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4,
                    intptr_t p5) override {
        return m_own.SendEventTo(target, type, code, p1, p2, p3, p4, p5);
    }
    int SendEventTo4(int target, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
        return m_own.SendEventTo4(target, type, code, p1, p2, p3, p4);
    }

protected:
    IModuleHost* Host() { return m_own.host; }

    ModuleMembers m_own;
};

// Makes a module's one instance reachable library-wide through m_pSingleton.
template <class T>
class CSingleton {
public:
    static T* m_pSingleton;

protected:
    // The pointer to the module is taken while its bases are being built, so
    // the cast runs before the object is a T; only its address is kept.
#if defined(__GNUC__) && !defined(__clang__)
    __attribute__((no_sanitize("vptr")))
#endif
    CSingleton() {
        m_pSingleton = static_cast<T*>(this);
    }
    ~CSingleton() {
        if (!m_pSingleton) ReportAssert("m_pSingleton", "kernel", 1208);
        m_pSingleton = nullptr;
    }
};

template <class T>
T* CSingleton<T>::m_pSingleton = nullptr;

// Empty further bases of three module classes.
class CUtility {};
class CLogHelper {};

// ---------------------------------------------------------------------------
// Exported factories

// The ModuleFactory contract: allocate, construct, Init with host and registry
// (a negative result deletes the object and answers null), then SetName.
template <class C>
IModule* CreateModule(IModuleHost* host, IModuleRegistry* registry, const char* name) {
    C* module = new (std::nothrow) C;
    if (!module) return nullptr;
    IModule* base = module;
    if (base->Init(host, registry) < 0) {
        base->Release();
        return nullptr;
    }
    base->SetName(name);
    return base;
}

// Defines the exported factory FactoryName for the module class Class.
#define EXPORT_MODULE_FACTORY(FactoryName, Class)                                                        \
    MODULE_EXPORT IModule* FactoryName(IModuleHost* host, IModuleRegistry* registry, const char* name) { \
        return CreateModule<Class>(host, registry, name);                                               \
    }
