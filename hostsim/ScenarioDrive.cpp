// The scenario functions that drive the modules: host events (with records
// for pointer parameters), server messages, ticks, UI hooks, paints, the
// lock, message boxes, workshop dialogs and items given.
#include <cstring>
#include <memory>

#include "ItemRecords.h"
#include "ScenarioLua.h"
#include "StandIn.h"

namespace hostsim::scenario {

namespace {

// host.event(type, code, p1, p2, p3, p4): a parameter is a number (a 32-bit
// word) or a string, which the host hands over as a record of exactly its
// bytes. Returns the dispatch result, then each record's bytes after the
// call, in parameter order.
int Event(lua_State* L) {
    StandIn& host = HostOf(L);
    const int type = Int(L, 1, "host.event: the type");
    const int code = Int(L, 2, "host.event: the code");
    intptr_t params[4] = {0, 0, 0, 0};
    std::vector<std::unique_ptr<unsigned char[]>> records;
    std::vector<size_t> sizes;
    for (int i = 0; i < 4; ++i) {
        const int index = 3 + i;
        const std::string what = "host.event: parameter " + std::to_string(i + 1);
        if (lua_type(L, index) == LUA_TSTRING) {
            const std::string bytes = Bytes(L, index, what);
            // Exactly the record's size on the heap, so a read past it is caught.
            records.emplace_back(new unsigned char[bytes.size() ? bytes.size() : 1]());
            std::memcpy(records.back().get(), bytes.data(), bytes.size());
            sizes.push_back(bytes.size());
            params[i] = reinterpret_cast<intptr_t>(records.back().get());
        } else {
            params[i] = Word(L, index, what);
        }
    }
    const int result = host.Event(type, code, params[0], params[1], params[2], params[3]);
    lua_pushinteger(L, result);
    for (size_t r = 0; r < records.size(); ++r)
        lua_pushlstring(L, reinterpret_cast<const char*>(records[r].get()), sizes[r]);
    return 1 + static_cast<int>(records.size());
}

int ServerMessage(lua_State* L) {
    const int message = Int(L, 1, "host.server: the message id");
    const std::string body = Bytes(L, 2, "host.server: the body");
    lua_pushinteger(L, HostOf(L).Server(message, body));
    return 1;
}

int Tick(lua_State* L) {
    HostOf(L).Tick(static_cast<int>(Integer(L, 1, 0, INT_MAX, "host.tick: the milliseconds")));
    return 0;
}

// host.hook(kind, record [, control]): a nil record calls the hooks with no
// record, a missing control with none.
int Hook(lua_State* L) {
    const int kind = Int(L, 1, "host.hook: the kind");
    const std::string control = Given(L, 3) ? Bytes(L, 3, "host.hook: the control path") : std::string();
    HookResult r;
    if (Given(L, 2)) {
        r = HostOf(L).Hook(kind, Bytes(L, 2, "host.hook: the record"), control);
        lua_pushinteger(L, r.result);
        PushBytes(L, r.record);
        return 2;
    }
    r = HostOf(L).HookWithoutRecord(kind, control);
    lua_pushinteger(L, r.result);
    return 1;
}

// Paints a dialog control `times` times (default once); the images drawn, in
// order, as "path, x, y, frame, mode, colour".
int Paint(lua_State* L) {
    StandIn& host = HostOf(L);
    const int control = Int(L, 1, "host.paint: the control");
    const long long times = OptInteger(L, 2, 1, 0, 100000, "host.paint: the number of paints");
    lua_newtable(L);
    int drawn = 0;
    for (long long i = 0; i < times; ++i) {
        const size_t mark = host.calls().Position();
        host.Paint(control);
        for (const CallRecord& record : host.calls().Since(mark, "IImage::DrawPart")) {
            PushBytes(L, record.args);
            lua_rawseti(L, -2, ++drawn);
        }
    }
    return 1;
}

int Lock(lua_State* L) {
    const std::string mode = Given(L, 1) ? Bytes(L, 1, "host.lock: the mode") : "grant";
    LockMode m;
    if (mode == "grant")
        m = LockMode::Grant;
    else if (mode == "refuse")
        m = LockMode::Refuse;
    else if (mode == "hold")
        m = LockMode::Hold;
    else
        throw LuaMistake("host.lock: grant, refuse or hold");
    HostOf(L).lock().SetMode(m);
    return 0;
}

int Grant(lua_State* L) {
    lua_pushinteger(L, HostOf(L).lock().GrantPending());
    return 1;
}

int Answer(lua_State* L) {
    StandIn& host = HostOf(L);
    const size_t boxes = host.ui().Boxes().size();
    if (boxes == 0) throw LuaMistake("host.answer: no message box was shown");
    const int answer = Int(L, 1, "host.answer: the answer");
    const size_t index = static_cast<size_t>(
        OptInteger(L, 2, static_cast<long long>(boxes), 1, static_cast<long long>(boxes), "host.answer: the box") - 1);
    lua_pushinteger(L, host.AnswerBox(index, answer).result);
    return 1;
}

// host.open(key [, mode]): the UI opens a workshop dialog.
int Open(lua_State* L) {
    const std::string key = Bytes(L, 1, "host.open: the module key");
    const int mode = static_cast<int>(OptInteger(L, 2, 0, INT_MIN, INT_MAX, "host.open: the mode"));
    lua_pushboolean(L, HostOf(L).OpenDialog(key, mode));
    return 1;
}

// host.give(container, cell, id, count [, patches]): patches maps instance
// offsets to byte strings. True when the item was put.
int Give(lua_State* L) {
    const int container = Int(L, 1, "host.give: the container");
    const int cell = Int(L, 2, "host.give: the cell");
    const int id = Int(L, 3, "host.give: the item id");
    const int count = static_cast<int>(Integer(L, 4, 0, 255, "host.give: the count"));
    std::map<size_t, std::string> patches;
    if (Given(L, 5)) {
        const int table = Table(L, 5, "host.give: the patches");
        lua_pushnil(L);
        while (lua_next(L, table)) {
            const long long offset =
                Integer(L, -2, 0, static_cast<long long>(item_instance::SIZE) - 1, "host.give: a patch's offset");
            const std::string bytes = Bytes(L, -1, "host.give: a patch");
            if (bytes.size() > item_instance::SIZE - static_cast<size_t>(offset))
                throw LuaMistake("host.give: a patch reaches past the instance");
            patches[static_cast<size_t>(offset)] = bytes;
            lua_pop(L, 1);
        }
    }
    lua_pushboolean(L, HostOf(L).Give(container, cell, id, count, patches) != nullptr);
    return 1;
}

// host.pick(container, index): the item of the cell is picked for use on a
// target; host.apply(container, index, targetContainer, targetIndex): it is
// applied to the item of the target cell. Each returns the dispatch result.
int Pick(lua_State* L) {
    const int container = Int(L, 1, "host.pick: the container");
    const int index = Int(L, 2, "host.pick: the cell");
    lua_pushinteger(L, HostOf(L).PickForTarget(container, index));
    return 1;
}

int Apply(lua_State* L) {
    const int container = Int(L, 1, "host.apply: the container");
    const int index = Int(L, 2, "host.apply: the cell");
    const int targetContainer = Int(L, 3, "host.apply: the target container");
    const int targetIndex = Int(L, 4, "host.apply: the target cell");
    lua_pushinteger(L, HostOf(L).ApplyToTarget(container, index, targetContainer, targetIndex));
    return 1;
}

}  // namespace

const Function kDriveFunctions[] = {
    {"event", Guarded<Event>}, {"server", Guarded<ServerMessage>}, {"tick", Guarded<Tick>},
    {"hook", Guarded<Hook>},   {"paint", Guarded<Paint>},          {"lock", Guarded<Lock>},
    {"grant", Guarded<Grant>}, {"answer", Guarded<Answer>},        {"open", Guarded<Open>},
    {"give", Guarded<Give>},   {"pick", Guarded<Pick>},            {"apply", Guarded<Apply>},
    {nullptr, nullptr},
};

}  // namespace hostsim::scenario
