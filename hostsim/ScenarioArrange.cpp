// The scenario functions that arrange the host's state, as the C++ tests do
// through the stand-in's objects: the login with overrides, the main player,
// actors and the target, money and the family resource, skills, the clocks,
// table rows, the panel peer's open flag, the input and typing state, the
// per-role value store, the cell under the mouse and what the host modules
// of the tooltips answer.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "IWareloft.h"
#include "ModuleKeys.h"
#include "ScenarioLua.h"
#include "StandIn.h"
#include "host/IActor.h"

namespace hostsim::scenario {

namespace {

// A table of named settings: each key must be one of `known`.
int Settings(lua_State* L, int index, const char* function, std::initializer_list<const char*> known) {
    const int table = Table(L, index, std::string(function) + ": the settings");
    lua_pushnil(L);
    while (lua_next(L, table)) {
        const char* key = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : nullptr;
        const bool ok = key && std::any_of(known.begin(), known.end(), [key](const char* k) { return std::strcmp(k, key) == 0; });
        if (!ok) throw LuaMistake(std::string(function) + ": no setting " + (key ? key : "(not a name)"));
        lua_pop(L, 1);
    }
    return table;
}

// The integer setting `key`, when the table has it.
bool IntSetting(lua_State* L, int table, const char* key, long long min, long long max, const char* function,
                long long* out) {
    if (!Field(L, table, key)) return false;
    *out = Integer(L, -1, min, max, std::string(function) + ": " + key);
    lua_pop(L, 1);
    return true;
}

bool FlagSetting(lua_State* L, int table, const char* key, bool* out) {
    if (!Field(L, table, key)) return false;
    *out = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return true;
}

// The list setting `key` of whole numbers, when the table has it.
bool ListSetting(lua_State* L, int table, const char* key, const char* function, std::vector<int>* out) {
    if (!Field(L, table, key)) return false;
    const int list = Table(L, -1, std::string(function) + ": " + key);
    out->clear();
    for (size_t i = 1, n = lua_objlen(L, list); i <= n; ++i) {
        lua_rawgeti(L, list, static_cast<int>(i));
        out->push_back(Int(L, -1, std::string(function) + ": an entry of " + key));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return true;
}

// host.login([overrides]): the world's character, with what the table names
// instead (the numbers and lists of a character{...} of the data files).
int Login(lua_State* L) {
    StandIn& host = HostOf(L);
    if (!Given(L, 1)) {
        lua_pushinteger(L, host.Login());
        return 1;
    }
    Table(L, 1, "host.login: the overrides");
    CharacterSpec character;
    const std::string error = host.world().ReadCharacter(L, 1, host.world().Character(), "host.login", &character);
    if (!error.empty()) throw LuaMistake(error);
    lua_pushinteger(L, host.Login(character));
    return 1;
}

// host.player{level, profession, states, blocked, flags, under_attack, mounted}
int Player(lua_State* L) {
    StandIn& host = HostOf(L);
    const char* f = "host.player";
    const int t = Settings(L, 1, f, {"level", "profession", "states", "blocked", "flags", "under_attack", "mounted",
                                     "attrs", "role_key", "treasure_level"});
    Actor& player = host.MainPlayer();
    long long v = 0;
    if (IntSetting(L, t, "level", INT_MIN, INT_MAX, f, &v)) player.attrs[ACTOR_ATTR_LEVEL] = static_cast<int>(v);
    if (IntSetting(L, t, "profession", INT_MIN, INT_MAX, f, &v)) player.profession = static_cast<int>(v);
    std::vector<int> states;
    if (ListSetting(L, t, "states", f, &states)) player.state().current = std::set<int>(states.begin(), states.end());
    if (ListSetting(L, t, "flags", f, &states)) player.state().flags = std::set<int>(states.begin(), states.end());
    if (Field(L, t, "blocked")) {
        const int blocked = Table(L, -1, "host.player: blocked");
        std::map<int, int> map;
        lua_pushnil(L);
        while (lua_next(L, blocked)) {
            const int state = Int(L, -2, "host.player: a blocked state");
            map[state] = Int(L, -1, "host.player: the state that blocks it");
            lua_pop(L, 1);
        }
        player.state().blocked = map;
        lua_pop(L, 1);
    }
    FlagSetting(L, t, "under_attack", &host.actors().underAttack);
    FlagSetting(L, t, "mounted", &host.peers().mounts.takesDrops);
    if (Field(L, t, "attrs")) {
        const int attrs = Table(L, -1, "host.player: attrs");
        lua_pushnil(L);
        while (lua_next(L, attrs)) {
            const int attr = Int(L, -2, "host.player: an attribute");
            player.attrs[attr] = Int(L, -1, "host.player: the attribute's value");
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    if (Field(L, t, "role_key")) {
        player.roleKey = Bytes(L, -1, "host.player: role_key");
        lua_pop(L, 1);
    }
    if (IntSetting(L, t, "treasure_level", INT_MIN, INT_MAX, f, &v)) host.peers().treasures.level = static_cast<int>(v);
    return 0;
}

// host.actor{id, guid_low, guid_high, player, pet, level, profession, kind,
// type_value, remove}: makes or changes an actor (remove = true takes it away).
int ActorSetting(lua_State* L) {
    StandIn& host = HostOf(L);
    const char* f = "host.actor";
    const int t = Settings(L, 1, f, {"id", "guid_low", "guid_high", "player", "pet", "level", "profession", "kind",
                                     "type_value", "remove"});
    long long id = 0, low = 0, high = 0, v = 0;
    if (!IntSetting(L, t, "id", INT_MIN, INT_MAX, f, &id)) throw LuaMistake("host.actor: the id is needed");
    bool remove = false;
    if (FlagSetting(L, t, "remove", &remove) && remove) {
        host.actors().Remove(static_cast<int>(id));
        return 0;
    }
    auto* actor = static_cast<Actor*>(host.actors().GetActor(static_cast<int>(id)));
    if (!actor) {
        IntSetting(L, t, "guid_low", 0, UINT32_MAX, f, &low);
        IntSetting(L, t, "guid_high", 0, UINT32_MAX, f, &high);
        bool player = false, pet = false;
        FlagSetting(L, t, "player", &player);
        FlagSetting(L, t, "pet", &pet);
        actor = &host.actors().Add(static_cast<int>(id), (static_cast<uint64_t>(high) << 32) | static_cast<uint64_t>(low),
                                   player, pet);
    }
    if (IntSetting(L, t, "level", INT_MIN, INT_MAX, f, &v)) actor->attrs[ACTOR_ATTR_LEVEL] = static_cast<int>(v);
    if (IntSetting(L, t, "profession", INT_MIN, INT_MAX, f, &v)) actor->profession = static_cast<int>(v);
    if (IntSetting(L, t, "kind", INT_MIN, INT_MAX, f, &v)) actor->kind = static_cast<int>(v);
    if (IntSetting(L, t, "type_value", INT_MIN, INT_MAX, f, &v)) actor->typeValue = static_cast<int>(v);
    return 0;
}

// host.target(id): the actor manager's target (0 none).
int Target(lua_State* L) {
    HostOf(L).actors().targetId = Int(L, 1, "host.target: the actor id");
    return 0;
}

// host.money([values]): the item module's money values and the player's
// family resource; a table sets those it names first.
int Money(lua_State* L) {
    StandIn& host = HostOf(L);
    IWareloft* items = static_cast<IWareloft*>(host.registry().Lookup(KEY_WARELOFT));
    if (Given(L, 1)) {
        const char* f = "host.money";
        const int t = Settings(L, 1, f, {"money1", "gold", "silver1", "silver2", "family"});
        long long v = 0;
        if (IntSetting(L, t, "family", INT_MIN, INT_MAX, f, &v)) host.familyResource().amount = static_cast<int>(v);
        const struct {
            const char* key;
            void (IWareloft::*set)(int);
        } setters[] = {{"money1", &IWareloft::SetMoney1},
                       {"gold", &IWareloft::SetGold},
                       {"silver1", &IWareloft::SetSilver1},
                       {"silver2", &IWareloft::SetSilver2}};
        for (const auto& setter : setters) {
            if (!IntSetting(L, t, setter.key, INT_MIN, INT_MAX, f, &v)) continue;
            if (!items) throw LuaMistake("host.money: there is no item module");
            (items->*setter.set)(static_cast<int>(v));
        }
    }
    if (!items) return 0;
    lua_createtable(L, 0, 5);
    SetField(L, "money1", items->GetMoney1());
    SetField(L, "gold", items->GetGold());
    SetField(L, "silver1", items->GetSilver1());
    SetField(L, "silver2", items->GetSilver2());
    SetField(L, "family", host.familyResource().amount);
    return 1;
}

// host.skill(id, {level, state, value, item, record, learned, shared, state_value,
//             requirement_a, requirement_b})
int Skill(lua_State* L) {
    StandIn& host = HostOf(L);
    const char* f = "host.skill";
    const int id = Int(L, 1, "host.skill: the skill id");
    const int t = Settings(L, 2, f, {"level", "state", "value", "item", "record", "learned", "shared", "state_value",
                                     "requirement_a", "requirement_b"});
    long long v = 0;
    if (IntSetting(L, t, "shared", INT_MIN, INT_MAX, f, &v)) host.skills().shared[id] = static_cast<int>(v);
    if (IntSetting(L, t, "state_value", INT_MIN, INT_MAX, f, &v)) host.skillState().values[id] = static_cast<int>(v);
    bool learned = true;
    if (FlagSetting(L, t, "learned", &learned) && !learned) {
        host.skillItems().Forget(id);
        return 0;
    }
    const bool learns = Field(L, t, "level") || Field(L, t, "state") || Field(L, t, "value") || Field(L, t, "item") ||
                        Field(L, t, "record") || Field(L, t, "learned") || Field(L, t, "requirement_a") ||
                        Field(L, t, "requirement_b");
    if (learns) lua_pop(L, 1);  // the field that said so
    if (!learns) return 0;
    auto* skill = static_cast<HostSkill*>(host.skillItems().Learned(id));
    int level = skill ? skill->level : 0, state = skill ? skill->state : 0;
    if (IntSetting(L, t, "level", INT_MIN, INT_MAX, f, &v)) level = static_cast<int>(v);
    if (IntSetting(L, t, "state", INT_MIN, INT_MAX, f, &v)) state = static_cast<int>(v);
    std::string record = skill ? skill->ownRecord : std::string();
    // A record a test handed over (not a copy of the skill's own) stays.
    const unsigned char* kept = skill && skill->ownRecord.empty() ? skill->record : nullptr;
    if (Field(L, t, "record")) {
        record = Bytes(L, -1, "host.skill: the record");
        kept = nullptr;
        lua_pop(L, 1);
    }
    const int value = skill ? skill->value : 0, item = skill ? skill->itemId : 0;
    const int requirementA = skill ? skill->requirementA : 0, requirementB = skill ? skill->requirementB : 0;
    HostSkill& now = host.LearnSkill(id, level, state, record);
    if (kept) now.record = kept;
    now.value = IntSetting(L, t, "value", INT_MIN, INT_MAX, f, &v) ? static_cast<int>(v) : value;
    now.itemId = IntSetting(L, t, "item", INT_MIN, INT_MAX, f, &v) ? static_cast<int>(v) : item;
    now.requirementA = IntSetting(L, t, "requirement_a", INT_MIN, INT_MAX, f, &v) ? static_cast<int>(v) : requirementA;
    now.requirementB = IntSetting(L, t, "requirement_b", INT_MIN, INT_MAX, f, &v) ? static_cast<int>(v) : requirementB;
    return 0;
}

// host.clock([{tick, seconds, micros}]): sets what the table names, then
// answers the tick count and the server time.
int Clock(lua_State* L) {
    StandIn& host = HostOf(L);
    if (Given(L, 1)) {
        const char* f = "host.clock";
        const int t = Settings(L, 1, f, {"tick", "seconds", "micros"});
        long long v = 0;
        if (IntSetting(L, t, "tick", 0, UINT32_MAX, f, &v)) host.SetTickCount(static_cast<uint32_t>(v));
        long long seconds = host.ServerSeconds(), micros = host.ServerMicros();
        const bool s = IntSetting(L, t, "seconds", 0, INT32_MAX, f, &seconds);
        const bool m = IntSetting(L, t, "micros", 0, 999999, f, &micros);
        if (s || m) host.SetServerTime(seconds, static_cast<int>(micros));
    }
    lua_createtable(L, 0, 3);
    SetField(L, "tick", static_cast<lua_Number>(host.TickCount()));
    SetField(L, "seconds", static_cast<lua_Number>(host.ServerSeconds()));
    SetField(L, "micros", host.ServerMicros());
    return 1;
}

// host.patch(table, key, offset, bytes): writes into the row of a record
// table (by name or number) whose 4-byte key is `key`.
int Patch(lua_State* L) {
    StandIn& host = HostOf(L);
    DataTable* table = lua_type(L, 1) == LUA_TNUMBER ? host.tables().FindNumbered(Int(L, 1, "host.patch: the table"))
                                                     : host.tables().FindNamed(Bytes(L, 1, "host.patch: the table"));
    if (!table) throw LuaMistake("host.patch: no such table");
    const int key = Int(L, 2, "host.patch: the key");
    const long long offset = Integer(L, 3, 0, static_cast<long long>(table->RowSize()), "host.patch: the offset");
    const std::string bytes = Bytes(L, 4, "host.patch: the bytes");
    if (!table->Row(key)) throw LuaMistake("host.patch: the table has no row " + std::to_string(key));
    if (!table->Patch(key, static_cast<size_t>(offset), bytes)) throw LuaMistake("host.patch: the bytes reach past the row");
    return 0;
}

// host.input{keys, buttons, cursor_x, cursor_y, typing}: the keys held (a list
// of virtual keys), the mouse buttons, the cursor position and the typing state.
int Input(lua_State* L) {
    StandIn& host = HostOf(L);
    const char* f = "host.input";
    const int t = Settings(L, 1, f, {"keys", "buttons", "cursor_x", "cursor_y", "typing"});
    InputState& input = host.peers().input;
    std::vector<int> keys;
    if (ListSetting(L, t, "keys", f, &keys)) input.keys = std::set<int>(keys.begin(), keys.end());
    long long v = 0;
    if (IntSetting(L, t, "buttons", INT_MIN, INT_MAX, f, &v)) input.buttons = static_cast<int>(v);
    if (IntSetting(L, t, "cursor_x", INT_MIN, INT_MAX, f, &v)) input.cursorX = static_cast<int>(v);
    if (IntSetting(L, t, "cursor_y", INT_MIN, INT_MAX, f, &v)) input.cursorY = static_cast<int>(v);
    if (IntSetting(L, t, "typing", INT_MIN, INT_MAX, f, &v)) host.tidings().typing = static_cast<int>(v);
    return 0;
}

// host.mouse(container, index): the item cell under the mouse; with no
// arguments the mouse is over none.
int Mouse(lua_State* L) {
    StandIn& host = HostOf(L);
    if (!Given(L, 1)) {
        host.ui().SetCellUnderMouse(false);
        return 0;
    }
    host.ui().SetCellUnderMouse(true, Int(L, 1, "host.mouse: the container"), Int(L, 2, "host.mouse: the index"));
    return 0;
}

// The settings {[item id] = value} of `key`, when the table has them.
bool ValuesById(lua_State* L, int table, const char* key, const char* function, std::map<int, int>* out) {
    if (!Field(L, table, key)) return false;
    const int values = Table(L, -1, std::string(function) + ": " + key);
    lua_pushnil(L);
    while (lua_next(L, values)) {
        const int id = Int(L, -2, std::string(function) + ": an item id of " + key);
        (*out)[id] = Int(L, -1, std::string(function) + ": a value of " + key);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return true;
}

// host.peer_values{pet_maxima, pet_data, counters, trade, equip_value,
// countdown}: what the host modules the tooltips ask answer: the four
// aptitude maxima of pets and the four attributes of a pet's data (the
// character panel), the player's four counters, and by item id the trade
// price, the equipment panel's value and the seconds of a countdown.
int PeerValues(lua_State* L) {
    StandIn& host = HostOf(L);
    const char* f = "host.peer_values";
    const int t = Settings(L, 1, f, {"pet_maxima", "pet_data", "counters", "trade", "equip_value", "countdown"});
    std::vector<int> list;
    auto four = [&](const char* key, int* out[4]) {
        if (!ListSetting(L, t, key, f, &list)) return;
        if (list.size() != 4) throw LuaMistake(std::string(f) + ": " + key + " holds four numbers");
        for (size_t i = 0; i < 4; ++i) *out[i] = list[i];
    };
    CharacterPanel& panel = host.peers().characterPanel;
    int* maxima[4] = {&panel.petMaxima[0], &panel.petMaxima[1], &panel.petMaxima[2], &panel.petMaxima[3]};
    int* data[4] = {&panel.petHealth, &panel.petSpirit, &panel.petStrength, &panel.petWisdom};
    ItemCounters& counters = host.peers().counters;
    int* values[4] = {&counters.values[0], &counters.values[1], &counters.values[2], &counters.values[3]};
    four("pet_maxima", maxima);
    four("pet_data", data);
    four("counters", values);
    ValuesById(L, t, "trade", f, &host.peers().npcTrade.tradeCounts);
    ValuesById(L, t, "equip_value", f, &host.peers().equipPanel.itemValues);
    ValuesById(L, t, "countdown", f, &host.peers().countdown.seconds);
    return 0;
}

// host.panel(open): the open flag of the panel peer.
int Panel(lua_State* L) {
    HostOf(L).peers().bindPanel.open = lua_toboolean(L, 1) != 0;
    return 0;
}

// host.npc(id): the NPC the player talks to (0 none).
int Npc(lua_State* L) {
    HostOf(L).peers().npcs.npcId = Int(L, 1, "host.npc: the NPC id");
    return 0;
}

// host.input{cursor_x, cursor_y, typing}: the mouse cursor's position and
// what the typing state answers (above 0 while text input has the keyboard).

// host.store(key, value): a value of the host's per-role value store (the
// key's bytes as the modules format it).
int Store(lua_State* L) {
    const std::string key = Bytes(L, 1, "host.store: the key");
    HostOf(L).peers().valueStore.values[key] = Int(L, 2, "host.store: the value");
    return 0;
}

// host.scores{source1, source2, source3, delvehall, categories}: the values
// of the base-score sources and the instanced world, and the player's skill
// records by category ({[category] = {value, ...}}, replacing the
// categories it names).
int Scores(lua_State* L) {
    StandIn& host = HostOf(L);
    const char* f = "host.scores";
    const int t = Settings(L, 1, f, {"source1", "source2", "source3", "delvehall", "categories"});
    ScoreSources& sources = host.scoreSources();
    long long v = 0;
    if (IntSetting(L, t, "source1", INT_MIN, INT_MAX, f, &v)) sources.source1.value = static_cast<int>(v);
    if (IntSetting(L, t, "source2", INT_MIN, INT_MAX, f, &v)) sources.source2.value = static_cast<int>(v);
    if (IntSetting(L, t, "source3", INT_MIN, INT_MAX, f, &v)) sources.source3.value = static_cast<int>(v);
    if (IntSetting(L, t, "delvehall", INT_MIN, INT_MAX, f, &v)) sources.delvehall.score = static_cast<int>(v);
    if (Field(L, t, "categories")) {
        const int categories = Table(L, -1, std::string(f) + ": categories");
        lua_pushnil(L);
        while (lua_next(L, categories)) {
            const int category = Int(L, -2, std::string(f) + ": a category");
            std::vector<int> values;
            const int list = Table(L, -1, std::string(f) + ": the values of a category");
            for (size_t i = 1, n = lua_objlen(L, list); i <= n; ++i) {
                lua_rawgeti(L, list, static_cast<int>(i));
                values.push_back(Int(L, -1, std::string(f) + ": a value"));
                lua_pop(L, 1);
            }
            host.skills().categoryValues[category] = std::move(values);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    return 0;
}

// host.pet(slot, {guid_low, guid_high, name}): the pet the pet data holds in
// a slot (the name GBK); nil as the settings empties the slot.
int Pet(lua_State* L) {
    StandIn& host = HostOf(L);
    const char* f = "host.pet";
    const int slot = Int(L, 1, "host.pet: the slot");
    if (!Given(L, 2)) {
        host.scoreSources().pets.Remove(slot);
        return 0;
    }
    const int t = Settings(L, 2, f, {"guid_low", "guid_high", "name"});
    long long low = 0, high = 0;
    IntSetting(L, t, "guid_low", 0, UINT32_MAX, f, &low);
    IntSetting(L, t, "guid_high", 0, UINT32_MAX, f, &high);
    std::string name;
    if (Field(L, t, "name")) {
        name = Bytes(L, -1, "host.pet: the name");
        lua_pop(L, 1);
    }
    host.scoreSources().pets.Put(slot, static_cast<uint64_t>(high) << 32 | static_cast<uint64_t>(low), name);
    return 0;
}

// host.dialog_shown(dialog, shown): whether one of the host's own dialogs is shown
// (4: the exchange at an NPC, the equipment exchange's gate).
int DialogShown(lua_State* L) {
    ShownDialogs& dialogs = HostOf(L).shownDialogs();
    const int dialog = Int(L, 1, "host.dialog_shown: the dialog");
    if (lua_toboolean(L, 2))
        dialogs.shown.insert(dialog);
    else
        dialogs.shown.erase(dialog);
    return 0;
}

}  // namespace

const Function kArrangeFunctions[] = {
    {"login", Guarded<Login>}, {"player", Guarded<Player>}, {"actor", Guarded<ActorSetting>},
    {"target", Guarded<Target>}, {"money", Guarded<Money>}, {"skill", Guarded<Skill>},
    {"clock", Guarded<Clock>}, {"patch", Guarded<Patch>}, {"panel", Guarded<Panel>},
    {"mouse", Guarded<Mouse>}, {"peer_values", Guarded<PeerValues>},
    {"npc", Guarded<Npc>}, {"input", Guarded<Input>}, {"store", Guarded<Store>}, {"scores", Guarded<Scores>},
    {"pet", Guarded<Pet>}, {"dialog_shown", Guarded<DialogShown>},
    {nullptr, nullptr},
};

}  // namespace hostsim::scenario
