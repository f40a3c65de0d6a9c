// Hook and Lua callbacks generated from member functions.
//
// The host calls UI hooks and Lua functions as plain functions. A trampoline
// is that plain function for one member function of a module class: it finds
// the module's one instance (CSingleton<Module>::m_pSingleton), reads the
// arguments, calls the member and hands back its answer; when the module is
// gone it answers the neutral result (0 for a hook; 0, false, 0.0 or "" for a
// Lua result, nothing for a Lua function that pushes its own results).
//
// Hooks: the member takes the record as a HookRecord, a writer bounded by the
// size the host gives records of that kind (HookRecordSize), and for the
// kinds that come with one, the control:
//
//   int CName::OnCellDrop(HookRecord record);
//   int CName::OnControlDraw(HookRecord record, IUiControl* control);
//   Hook<UIHOOK_CELL_DROP, &CName::OnCellDrop>(filter)   // a HookRow
//
// Lua functions: the member's parameters say how each argument is read, its
// result how it is pushed (one result or none):
//
//   int          a number, truncated toward zero and clamped to the int
//                range; NaN, nil and other values read 0
//   unsigned     the same, clamped to 0 .. 2^32 - 1
//   double       a number; NaN, nil and other values read 0
//   bool         Lua truth (nil and false are false)
//   LuaText<N>   a string (or a number as its text), at most N bytes of it
//   std::optional<T>  absent (none or nil) or a T
//
//   void, int, bool, unsigned, double, const char*  push nothing, an
//                integer, a boolean, the unsigned value as a number, a
//                number, a string ("" for null)
//
// A member `int F(lua_State* L)` reads and pushes by itself and answers how
// many results it pushed. LuaToExactly calls the member only when the
// script passed exactly as many arguments as it takes. A member of a base class names the module class
// as the trampoline's last argument: HookTo<kind, &Base::F, CName>.
#pragma once

#include <lua.hpp>

#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Bytes.h"
#include "UiRegistration.h"
#include "host/UiHooks.h"
#include "kernel.h"

// A hook's record, bounded by the size of the records of its kind; its data
// is null when the host passed none.
using HookRecord = bytes::Writer;

// The same record for reading its fields.
inline bytes::View ReadHook(const HookRecord& record) { return bytes::View(record.Data(), record.Size()); }

// A string argument, at most MaxBytes bytes of it (empty for nil and values
// that are not strings or numbers). Valid during the call.
template <size_t MaxBytes>
struct LuaText {
    const char* data = "";
    size_t size = 0;
    std::string_view View() const { return std::string_view(data, size); }
};

namespace trampoline {

template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...) const> : MemberOf<R (C::*)(A...)> {};

template <auto Member>
using ClassOf = typename MemberOf<decltype(Member)>::Class;

template <class Module>
Module* Target() {
    return CSingleton<Module>::m_pSingleton;
}

// Readers and pushers of the Lua types (LuaArgs.cpp).
int ReadInt(lua_State* L, int index);
unsigned ReadUnsigned(lua_State* L, int index);
double ReadNumber(lua_State* L, int index);
bool ReadBool(lua_State* L, int index);
std::string_view ReadText(lua_State* L, int index, size_t maxBytes);
bool Absent(lua_State* L, int index);
void PushText(lua_State* L, const char* text);

template <class T>
struct Arg;
template <>
struct Arg<int> {
    static int Read(lua_State* L, int index) { return ReadInt(L, index); }
};
template <>
struct Arg<unsigned> {
    static unsigned Read(lua_State* L, int index) { return ReadUnsigned(L, index); }
};
template <>
struct Arg<double> {
    static double Read(lua_State* L, int index) { return ReadNumber(L, index); }
};
template <>
struct Arg<bool> {
    static bool Read(lua_State* L, int index) { return ReadBool(L, index); }
};
template <size_t N>
struct Arg<LuaText<N>> {
    static LuaText<N> Read(lua_State* L, int index) {
        std::string_view text = ReadText(L, index, N);
        return LuaText<N>{text.data(), text.size()};
    }
};
template <class T>
struct Arg<std::optional<T>> {
    static std::optional<T> Read(lua_State* L, int index) {
        if (Absent(L, index)) return std::nullopt;
        return Arg<T>::Read(L, index);
    }
};

template <class R>
struct Result;
template <>
struct Result<int> {
    static void Push(lua_State* L, int value) { lua_pushinteger(L, value); }
};
template <>
struct Result<bool> {
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }
};
template <>
struct Result<unsigned> {
    static void Push(lua_State* L, unsigned value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
};
template <>
struct Result<double> {
    static void Push(lua_State* L, double value) { lua_pushnumber(L, value); }
};
template <>
struct Result<const char*> {
    static void Push(lua_State* L, const char* value) { PushText(L, value); }
};

template <auto Member, class Module, class R, class... A, size_t... I>
int CallLua(Module* module, lua_State* L, std::tuple<A...>*, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        (module->*Member)(Arg<std::decay_t<A>>::Read(L, static_cast<int>(I) + 1)...);
        return 0;
    } else {
        Result<R>::Push(L, (module->*Member)(Arg<std::decay_t<A>>::Read(L, static_cast<int>(I) + 1)...));
        return 1;
    }
}

}  // namespace trampoline

// The plain hook callback of a member function.
template <int Kind, auto Member, class Module = trampoline::ClassOf<Member>>
int HookTo(unsigned char* record, IUiControl* control) {
    Module* module = trampoline::Target<Module>();
    if (!module) return 0;
    HookRecord view(record, HookRecordSize(Kind));
    if constexpr (std::is_invocable_v<decltype(Member), Module*, HookRecord, IUiControl*>)
        return (module->*Member)(view, control);
    else
        return (module->*Member)(view);
}

// A hook row of a member function.
template <int Kind, auto Member, class Module = trampoline::ClassOf<Member>>
constexpr HookRow Hook(int filter, int flag = 0) {
    return HookRow{Kind, &HookTo<Kind, Member, Module>, filter, flag};
}

// The plain Lua function of a member function.
template <auto Member, class Module = trampoline::ClassOf<Member>>
int LuaTo(lua_State* L) {
    using Traits = trampoline::MemberOf<decltype(Member)>;
    using R = typename Traits::Result;
    using Args = typename Traits::Args;
    Module* module = trampoline::Target<Module>();
    if constexpr (std::is_same_v<Args, std::tuple<lua_State*>>) {
        static_assert(std::is_same_v<R, int>, "a member that pushes its own results answers their number");
        return module ? (module->*Member)(L) : 0;
    } else {
        if (!module) {
            if constexpr (std::is_void_v<R>) {
                return 0;
            } else {
                trampoline::Result<R>::Push(L, R{});
                return 1;
            }
        }
        return trampoline::CallLua<Member, Module, R>(module, L, static_cast<Args*>(nullptr),
                                                     std::make_index_sequence<std::tuple_size_v<Args>>());
    }
}

// The same for a script that must pass exactly as many arguments as the
// member takes: with any other number the member is not called and the
// neutral result (or nothing) is the answer.
template <auto Member, class Module = trampoline::ClassOf<Member>>
int LuaToExactly(lua_State* L) {
    using Traits = trampoline::MemberOf<decltype(Member)>;
    using R = typename Traits::Result;
    if (lua_gettop(L) != static_cast<int>(std::tuple_size_v<typename Traits::Args>)) {
        if constexpr (std::is_void_v<R>) {
            return 0;
        } else {
            trampoline::Result<R>::Push(L, R{});
            return 1;
        }
    }
    return LuaTo<Member, Module>(L);
}

// A hook that is registered and does nothing: it answers 0, so the host goes on.
int NoOpHookCallback(unsigned char* record, IUiControl* control);
constexpr HookRow NoOpHook(int kind, int filter, int flag = 0) { return HookRow{kind, &NoOpHookCallback, filter, flag}; }
// A Lua function that is registered and does nothing: it pushes no result.
int NoOpLua(lua_State* L);
