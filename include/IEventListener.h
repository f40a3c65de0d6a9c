// Events and ticks as the modules receive them.
#pragma once

#include <cstddef>
#include <cstdint>

class IModuleRegistry;

// The host's event record. Five words of the host's own, then the type, the
// code and the parameters; on the 32-bit target type sits at 20, code at 24
// and param1 to param4 at 28 to 40.
struct Event {
    intptr_t hostWords[5];
    int32_t type;
    int32_t code;
    intptr_t param1;
    intptr_t param2;  // EVT_SERVER: the message body; mouse events: x low, y high 16 bits
    intptr_t param3;
    intptr_t param4;
    intptr_t param5;  // passed on by the five-parameter forwarders, read by nobody
};

#if INTPTR_MAX == INT32_MAX
static_assert(offsetof(Event, type) == 20 && offsetof(Event, code) == 24, "event record layout");
static_assert(offsetof(Event, param1) == 28 && offsetof(Event, param2) == 32, "event record layout");
static_assert(offsetof(Event, param3) == 36 && offsetof(Event, param4) == 40, "event record layout");
#endif

class IEventListener {
public:
    virtual int RegisterEvents(IModuleRegistry* registry) = 0;    // 0
    virtual int UnregisterEvents(IModuleRegistry* registry) = 0;  // 1
    virtual int OnEvent(const Event* e) = 0;                      // 2

protected:
    ~IEventListener() = default;
};

class IUpdateAble {
public:
    virtual int Update(int elapsedMs) = 0;  // 0

protected:
    ~IUpdateAble() = default;
};
