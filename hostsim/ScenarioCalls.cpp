// host.call(moduleKey, operation, ...): an interface operation of a module,
// found under its key, that takes and answers plain values. Integers,
// booleans and texts are read from the arguments after the operation's
// name; each pointer parameter (an int* or float* the operation writes) takes
// its starting value from its own argument (0 when there is none) and is
// answered after the operation's result, in parameter order. Texts pass as
// the modules' GBK bytes.
#include <cfloat>
#include <cmath>
#include <limits>
#include <tuple>
#include <type_traits>

#include "ICoolDownMgr2.h"
#include "IEquipBeset.h"
#include "IEquipCardCompose.h"
#include "IEquipCardDecompose.h"
#include "IEquipRefine.h"
#include "IHpMpContainer.h"
#include "IReputationSystem.h"
#include "IEquipSuitSystem.h"
#include "IFightingCapabilitySystem.h"
#include "IShortCutMgr.h"
#include "IWareloft.h"
#include "ModuleKeys.h"
#include "ScenarioLua.h"
#include "StandIn.h"

namespace hostsim::scenario {

namespace {

// One argument of an operation, read from Lua argument `index`.
template <class T>
struct Arg;

// Messages count the operation's own arguments, so the index is lowered by 2 for the module key
// and the operation name. Lua argument 3 is reported as "argument 1".
template <>
struct Arg<int> {
    int value;
    Arg(lua_State* L, int index) : value(Int(L, index, "host.call: argument " + std::to_string(index - 2))) {}
    int Get() const { return value; }
};

// A mode the interface types as an enumeration: its number.
template <class T>
    requires std::is_enum_v<T>
struct Arg<T> {
    // The number is cast without being compared with the enumerators, so a value that none of them
    // has still reaches the operation.
    T value;
    Arg(lua_State* L, int index)
        : value(static_cast<T>(Int(L, index, "host.call: argument " + std::to_string(index - 2)))) {}
    T Get() const { return value; }
};

// An unsigned number the interface types by its width (GUID halves, a style byte).
template <class T>
    requires(std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
struct Arg<T> {
    // The limits follow the parameter's width: an 8-bit parameter takes 0 to 255, a 32-bit one 0
    // to 4294967295. A negative or larger number is a mistake instead of wrapping around in the
    // cast.
    T value;
    Arg(lua_State* L, int index)
        : value(static_cast<T>(Integer(L, index, 0, static_cast<long long>(std::numeric_limits<T>::max()),
                                       "host.call: argument " + std::to_string(index - 2)))) {}
    T Get() const { return value; }
};

// Lua's own truth rule applies and there is no type check: nil, false and a missing argument give
// false, while 0 and the empty string give true.
template <>
struct Arg<bool> {
    bool value;
    Arg(lua_State* L, int index) : value(lua_toboolean(L, index) != 0) {}
    bool Get() const { return value; }
};

template <>
struct Arg<const char*> {
    // The Arg owns a copy of the bytes because the operation gets only a pointer. That pointer
    // holds as long as the Arg does, and a zero byte inside the text ends it for the operation.
    std::string text;
    Arg(lua_State* L, int index) : text(Bytes(L, index, "host.call: argument " + std::to_string(index - 2))) {}
    const char* Get() const { return text.c_str(); }
};

// An output still takes up its own place among the Lua arguments, so the parameters after it keep
// their numbers whether or not a starting value is given.
template <>
struct Arg<int*> {
    int value;
    Arg(lua_State* L, int index)
        : value(static_cast<int>(OptInteger(L, index, 0, INT_MIN, INT_MAX, "host.call: argument " + std::to_string(index - 2)))) {}
    // Hands out the address of the member itself, so what the operation writes is what Push
    // answers later. The Arg must therefore stay in place between the two calls.
    int* Get() { return &value; }
    void Push(lua_State* L) const { lua_pushinteger(L, value); }
};

template <>
struct Arg<float*> {
    float value;
    Arg(lua_State* L, int index) : value(Given(L, index) ? Real(L, index) : 0.0f) {}
    // lua_tonumber also converts numeric strings, so the type is tested separately and "1.5" in
    // quotes is refused. NaN, infinities and magnitudes above FLT_MAX are refused too, which keeps
    // the narrowing to float in range.
    static float Real(lua_State* L, int index) {
        const double number = lua_tonumber(L, index);
        if (lua_type(L, index) != LUA_TNUMBER || !std::isfinite(number) || std::fabs(number) > FLT_MAX)
            throw LuaMistake("host.call: argument " + std::to_string(index - 2) + " must be a 32-bit real number");
        return static_cast<float>(number);
    }
    float* Get() { return &value; }
    void Push(lua_State* L) const { lua_pushnumber(L, value); }
};

template <class T>
constexpr bool IsOutput = std::is_pointer_v<T> && !std::is_same_v<T, const char*>;

// Answers exactly one value. A null text becomes nil, and other texts are copied into Lua up to
// their first zero byte, without conversion from the modules' encoding. Numbers and enumerations
// take the last branch as Lua numbers.
template <class R>
int PushResult(lua_State* L, R result) {
    if constexpr (std::is_same_v<R, bool>)
        lua_pushboolean(L, result);
    else if constexpr (std::is_same_v<R, const char*>)
        result ? lua_pushstring(L, result) : lua_pushnil(L);
    else
        lua_pushnumber(L, static_cast<lua_Number>(result));
    return 1;
}

// Picks the outputs by asking whether the Arg has a Push, which here means int* and float*. For
// parameters (int, int*, bool, float*) it pushes two values, the second parameter's and then the
// fourth's. The Args arrive as const, so a Push that is not const would not match and its output
// would be left out silently.
template <class Tuple, size_t... N>
int PushOutputs(lua_State* L, const Tuple& args, std::index_sequence<N...>) {
    int pushed = 0;
    auto one = [&](const auto& arg) {
        if constexpr (requires { arg.Push(L); }) {
            arg.Push(L);
            ++pushed;
        }
    };
    (one(std::get<N>(args)), ...);
    (void)one;  // an operation without parameters
    return pushed;
}

// Reads every argument into a tuple before the operation runs, so a wrong argument throws while
// the module is still untouched. The tuple then lives until the results are pushed, since the
// operation may hold pointers into it: texts to read, numbers to write. Get is called only once
// the Args sit in the tuple, because moving a text can change its address.
template <class I, class R, class... A, size_t... N>
int CallWith(lua_State* L, I* module, R (I::*op)(A...), std::index_sequence<N...> order) {
    // Lua arguments 3, 4, ...: one per parameter, in order (braces read them left to right).
    std::tuple<Arg<A>...> args{Arg<A>(L, static_cast<int>(3 + N))...};
    // Stays 0 for a void operation, whose answers are then its outputs alone.
    int results = 0;
    if constexpr (std::is_void_v<R>)
        (module->*op)(std::get<N>(args).Get()...);
    else
        results = PushResult(L, (module->*op)(std::get<N>(args).Get()...));
    // The outputs are read only after the operation has written them. The sum is the number of Lua
    // results: a bool operation with two int* parameters returns 3.
    return results + PushOutputs(L, args, order);
}

// Gives every operation the same plain function signature, so that different interfaces fit in one
// table. The lambda exists to deduce the interface, result and parameter types from the member
// pointer. It matches non-const member functions, and an overloaded name cannot be deduced.
template <auto Op>
int Invoke(lua_State* L, IModule* module) {
    return []<class I, class R, class... A>(lua_State* state, IModule* m, R (I::*op)(A...)) {
        // The cast to the interface is not checked at run time. It is right only if the module
        // registered under a key implements the interface whose operations kModules lists for that
        // key.
        return CallWith(state, static_cast<I*>(m), op, std::index_sequence_for<A...>());
    }(L, module, Op);
}

// Links the name a scenario writes to the Invoke instance that performs it.
struct Operation {
    const char* name;
    int (*invoke)(lua_State*, IModule*);
};

// Builds the text and the member pointer from the same word, so they cannot drift apart. Renaming
// an interface method also changes the name that scenarios must use.
#define OP(Interface, Name) {#Name, &Invoke<&Interface::Name>}

// Listing an operation compiles its whole call, so each parameter type needs an Arg
// specialisation; a type without one fails to build. The order of the rows has no effect, as Call
// searches by name.
const Operation kWareloft[] = {
    OP(IWareloft, PutNewItem), OP(IWareloft, PutReferenceItem), OP(IWareloft, GetItemCategory),
    OP(IWareloft, GetItemIconInfo), OP(IWareloft, GetItemValuePair), OP(IWareloft, GetSubclassName),
    OP(IWareloft, GetAttrName), OP(IWareloft, GetAuxText), OP(IWareloft, GetItemSubclass),
    OP(IWareloft, ReplaceAll), OP(IWareloft, ToServerContainer), OP(IWareloft, ReserveItemCount),
    OP(IWareloft, ReleaseReservation), OP(IWareloft, ClearReferenceCells), OP(IWareloft, GetBagPage),
    OP(IWareloft, IsBagWindowOpen), OP(IWareloft, GetQualityColor), OP(IWareloft, GetItemColor),
    OP(IWareloft, GetItemName), OP(IWareloft, GetColoredItemName), OP(IWareloft, GetItemQuality),
    OP(IWareloft, GetItemQualityName), OP(IWareloft, GetQualityName), OP(IWareloft, GetBracketedItemName),
    OP(IWareloft, ToServerLocation), OP(IWareloft, ToServerBag), OP(IWareloft, UseItemAsSkill),
    OP(IWareloft, UseItem), OP(IWareloft, SendPackageNotify), OP(IWareloft, UseFirstOfGroup),
    OP(IWareloft, GetDragSource), OP(IWareloft, GetItemClass), OP(IWareloft, CanGather),
    OP(IWareloft, SetUseBlocked), OP(IWareloft, SetSkillItemRestricted), OP(IWareloft, FindUsableByKey),
    OP(IWareloft, SendUseItem), OP(IWareloft, InitPutSlots), OP(IWareloft, ClearPutSlots),
    OP(IWareloft, PutItem), OP(IWareloft, GetPutItem), OP(IWareloft, FindItemIndex),
    OP(IWareloft, FindUsableItemIndex), OP(IWareloft, CountItems), OP(IWareloft, FindItemIndexById),
    OP(IWareloft, CountItemsByKey), OP(IWareloft, HasItemAnywhere), OP(IWareloft, FindItemLocation),
    OP(IWareloft, CountInBag), OP(IWareloft, FindItemByName), OP(IWareloft, GetRecordSize),
    OP(IWareloft, IsNotTrading), OP(IWareloft, IsMainBag), OP(IWareloft, GetLinkedSkillId),
    OP(IWareloft, IsProfessionAllowed), OP(IWareloft, GetMoney1), OP(IWareloft, GetGold),
    OP(IWareloft, GetSilver1), OP(IWareloft, GetSilver2), OP(IWareloft, GetSilverTotal),
    OP(IWareloft, SetGold), OP(IWareloft, SetSilver1), OP(IWareloft, SetSilver2),
    OP(IWareloft, SetMoney1), OP(IWareloft, SelectExpiredItem), OP(IWareloft, CancelTargetUse),
    OP(IWareloft, GetTargetUseItemId), OP(IWareloft, SortContainer), OP(IWareloft, BuildItemTitle),
    OP(IWareloft, SetUsedItemQuiet), OP(IWareloft, GetUsedItem), OP(IWareloft, GetFashionAttrMax),
    OP(IWareloft, PrefetchIcon),
};

// Rows of one table must all belong to the interface of its module, since Call hands each of them
// the same module pointer.
const Operation kCoolDowns[] = {
    OP(ICoolDownMgr2, QueryCoolDown), OP(ICoolDownMgr2, QueryPlayerCoolDown), OP(ICoolDownMgr2, QueryItemCoolDown),
    OP(ICoolDownMgr2, QueryPlayerItemCoolDown), OP(ICoolDownMgr2, IsPending), OP(ICoolDownMgr2, GetSkillDuration),
    OP(ICoolDownMgr2, SetEnabled), OP(ICoolDownMgr2, GetCoolDownMs),
};

const Operation kShortcuts[] = {
    OP(IShortCutMgr, AddPreset), OP(IShortCutMgr, RestoreBar), OP(IShortCutMgr, ApplyPreset),
    OP(IShortCutMgr, IsPresetApplied),
};

// The four workshop dialogs offer the same two names but need separate tables, because each row is
// bound to its own interface type.
const Operation kRefine[] = {OP(IEquipRefine, OpenDialog), OP(IEquipRefine, IsDialogOpen)};
const Operation kCardCompose[] = {OP(IEquipCardCompose, OpenDialog), OP(IEquipCardCompose, IsDialogOpen)};
const Operation kCardDecompose[] = {OP(IEquipCardDecompose, OpenDialog), OP(IEquipCardDecompose, IsDialogOpen)};
const Operation kBeset[] = {OP(IEquipBeset, OpenDialog), OP(IEquipBeset, IsDialogOpen)};

const Operation kOutfits[] = {
    OP(IEquipSuitSystem, IsItemCarried),     OP(IEquipSuitSystem, FindItemByGuid),
    OP(IEquipSuitSystem, GetSuitOfShortcut), OP(IEquipSuitSystem, SetSuitShortcut),
    OP(IEquipSuitSystem, GetOptionFlag),     OP(IEquipSuitSystem, GetPendingState),
    OP(IEquipSuitSystem, EquipSuitOfShortcut), OP(IEquipSuitSystem, SendEquipRequest),
    OP(IEquipSuitSystem, SetAvatarStyle),
};

const Operation kReservoir[] = {
    OP(IHpMpContainer, SetContainer), OP(IHpMpContainer, HasContainer), OP(IHpMpContainer, RequestPutOrTakeOut),
    OP(IHpMpContainer, RequestRefill), OP(IHpMpContainer, GetRefillCost), OP(IHpMpContainer, GetReservoir),
    OP(IHpMpContainer, GetContainerPos),
};

const Operation kReputation[] = {
    OP(IReputationSystem, GetLevelText), OP(IReputationSystem, GetValue), OP(IReputationSystem, GetRecordField),
};

const Operation kFightingCapability[] = {
    OP(IFightingCapabilitySystem, Recalculate),      OP(IFightingCapabilitySystem, GetBasePart),
    OP(IFightingCapabilitySystem, GetEquipPart),     OP(IFightingCapabilitySystem, GetCategoryValue),
    OP(IFightingCapabilitySystem, GetCategoryPart),  OP(IFightingCapabilitySystem, GetPetPart),
    OP(IFightingCapabilitySystem, GetPetScoreAt),    OP(IFightingCapabilitySystem, RefreshAll),
};

#undef OP

// Refers to a static operation table without owning it. The count is kept beside the pointer
// because the tables differ in length and have no end marker.
struct Module {
    const char* key;
    const Operation* operations;
    size_t count;
};

// Takes the table by reference so that its length is deduced and cannot go stale when rows are
// added: kRefine gives 2, kShortcuts gives 4.
template <size_t N>
constexpr Module ModuleRow(const char* key, const Operation (&operations)[N]) {
    return {key, operations, N};
}

// Each row pairs a key with the operations of the interface loaded under it, and Invoke's cast
// relies on that pairing. Give a key one row only, as Call never goes on to a second one.
const Module kModules[] = {
    ModuleRow(KEY_WARELOFT, kWareloft),
    ModuleRow(KEY_COOLDOWN_MGR, kCoolDowns),
    ModuleRow(KEY_SHORTCUT_MGR, kShortcuts),
    ModuleRow(KEY_EQUIP_REFINE, kRefine),
    ModuleRow(KEY_EQUIP_CARD_COMPOSE, kCardCompose),
    ModuleRow(KEY_EQUIP_CARD_DECOMPOSE, kCardDecompose),
    ModuleRow(KEY_EQUIP_BESET, kBeset),
    ModuleRow(KEY_EQUIP_SUIT_SYSTEM, kOutfits),
    ModuleRow(KEY_HPMP_CONTAINER, kReservoir),
    ModuleRow(KEY_REPUTATION_SYSTEM, kReputation),
    ModuleRow(KEY_FIGHTING_CAPABILITY, kFightingCapability),
};

// Finds the table row first, then the loaded module, then the operation, and each step that fails
// has its own message. What it returns is the count of Lua results reported by Invoke.
int Call(lua_State* L) {
    const std::string key = Bytes(L, 1, "host.call: the module key");
    const std::string name = Bytes(L, 2, "host.call: the operation");
    for (const Module& module : kModules) {
        if (key != module.key) continue;
        // Looked up anew on every call, so no module pointer is kept between calls.
        IModule* found = HostOf(L).registry().Lookup(key);
        if (!found) throw LuaMistake("host.call: no module is loaded under " + key);
        for (size_t i = 0; i < module.count; ++i)
            if (name == module.operations[i].name) return module.operations[i].invoke(L, found);
        // Reached when the module is loaded but its table lacks the name. The comparison is exact,
        // including case.
        throw LuaMistake("host.call: " + key + " has no operation " + name + " that takes plain values");
    }
    // Reached when the key has no row in kModules, whether or not a module is loaded under it.
    throw LuaMistake("host.call: no operations of " + key + " can be called by name");
}

}  // namespace

const Function kCallFunctions[] = {{"call", Guarded<Call>}, {nullptr, nullptr}};

}  // namespace hostsim::scenario
