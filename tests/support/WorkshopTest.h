// What the tests of the workshop modules share: both libraries loaded into
// the stand-in and started, and the ways a test drives a workshop dialog as
// the host and the UI scripts do (items given into the bag, drops and right
// clicks, Lua calls, paints, server results) and reads what it did (the
// dialog's cells, requests, messages, script events, draws).
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Bytes.h"
#include "EquipOps.h"
#include "Events.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "ItemTables.h"
#include "LibrariesTest.h"
#include "ModuleKeys.h"
#include "host/IHostItem.h"
#include "host/UiHooks.h"

// A stack count the item module drew into a cell: its text and colour.
struct CountDrawn {
    std::string text;
    uint32_t colour = 0;
    bool operator==(const CountDrawn&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const CountDrawn& c) {
        return out << "'" << c.text << "' " << std::hex << c.colour << std::dec;
    }
};

struct DrawCall {
    std::string image;  // the file name of the image's path
    int x = 0, y = 0, frame = 0;
};

// An EquipOpResult body: the result, the opcode, then the opcode's own bytes.
inline std::string ResultBody(int result, uint8_t opcode, std::initializer_list<int> data = {}) {
    std::string body(equip_result::DATA + data.size(), '\0');
    bytes::Writer out(body.data(), body.size());
    out.I16(equip_result::RESULT, static_cast<int16_t>(result));
    out.U8(equip_result::OPCODE, opcode);
    size_t at = equip_result::DATA;
    for (int value : data) out.I8(at++, static_cast<int8_t>(value));
    return body;
}

// The ItemInstance block of one piece of equipment of `id`, as a server's
// reply carries it (everything else zero).
inline std::string EquipInstanceBlock(int id) {
    std::string instance(item_instance::SIZE, '\0');
    bytes::Writer out(instance.data(), instance.size());
    out.I32(item_instance::ITEM_ID, id);
    out.I8(item_instance::COUNT, 1);
    out.U8(item_instance::LAYOUT, item_instance::LAYOUT_EQUIP);
    return instance;
}

// A request's bytes with `head` at its start and zeros after it.
inline std::string RequestBytes(std::initializer_list<int> head) {
    std::string bytes(equip_request::SIZE, '\0');
    size_t at = 0;
    for (int value : head) bytes[at++] = static_cast<char>(value);
    return bytes;
}

class WorkshopTest : public LibrariesTest {
protected:
    IWareloft* Items() { return static_cast<IWareloft*>(host.registry().FindModule(KEY_WARELOFT)); }
    int ModuleId(const std::string& name) { return host.host().FindEntry(name)->id; }

    // An item of the item module's factory in bag cell `cell`.
    IHostItem* Give(int cell, int id, int count, const std::map<size_t, std::string>& patches = {}) {
        IHostItem* item = host.Give(CONTAINER_BAG, cell, id, count, patches);
        EXPECT_NE(item, nullptr) << id;
        return item;
    }
    hostsim::HookResult Drop(int container, int index, int target = CONTAINER_OPERATION, int targetIndex = 0) {
        std::string record(hook_drop::SIZE, '\0');
        bytes::Writer out(record.data(), record.size());
        out.I32(hook_drop::SRC_CONTAINER, container);
        out.I32(hook_drop::SRC_INDEX, index);
        out.I32(hook_drop::DST_CONTAINER, target);
        out.I32(hook_drop::DST_INDEX, targetIndex);
        return host.Hook(UIHOOK_CELL_DROP, record);
    }
    hostsim::HookResult RightClick(int container, int index) { return host.Hook(UIHOOK_CELL_RCLICK, CellRecord(container, index)); }
    static std::string CellRecord(int container, int index, size_t size = hook_cell::SIZE) {
        std::string record(size, '\0');
        bytes::Writer out(record.data(), record.size());
        out.I32(hook_cell::CONTAINER, container);
        out.I32(hook_cell::INDEX, index);
        return record;
    }
    // A cell-drawing record of a dialog cell at (100, 50), 36 x 36.
    static std::string DrawRecord(int container, int index) {
        std::string record(hook_draw::SIZE, '\0');
        bytes::Writer out(record.data(), record.size());
        out.I32(hook_draw::X, 100);
        out.I32(hook_draw::Y, 50);
        out.I32(hook_draw::W, 36);
        out.I32(hook_draw::H, 36);
        out.I32(hook_draw::CONTAINER, container);
        out.I32(hook_draw::INDEX, index);
        return record;
    }
    // The ids in the dialog's cells, by cell.
    std::map<int, int> DialogCells() {
        std::map<int, int> ids;
        for (const auto& cell : host.Cells(CONTAINER_OPERATION)) ids[cell.index] = cell.id;
        return ids;
    }
    // The references the item in a bag cell lends to dialog cells.
    int Referenced(int cell) {
        IHostItem* item = host.items().Container(CONTAINER_BAG)->GetItem(cell);
        return item ? item->GetAttr(ITEM_ATTR_REFERENCED) : -1;
    }

    // Runs a chunk in the UI scripts' Lua state; its results as texts.
    std::vector<std::string> Lua(const std::string& chunk) {
        lua_State* L = host.ui().Lua();
        int top = lua_gettop(L);
        std::vector<std::string> out;
        if (luaL_dostring(L, chunk.c_str()) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
        } else {
            for (int i = top + 1; i <= lua_gettop(L); ++i)
                out.push_back(lua_isnil(L, i) ? "nil" : lua_istable(L, i) ? "table" : lua_tostring(L, i));
        }
        lua_settop(L, top);
        return out;
    }
    std::string Lua1(const std::string& chunk) {
        std::vector<std::string> out = Lua(chunk);
        return out.empty() ? "" : out[0];
    }

    // The hooks' drawing of a cell of a container (DrawRecord).
    hostsim::HookResult DrawCell(int container, int index) { return host.Hook(UIHOOK_CELL_DRAW, DrawRecord(container, index)); }
    // The stack count among drawings, or none.
    static std::optional<CountDrawn> CountIn(const std::vector<hostsim::CallRecord>& draws) {
        // IRenderer::DrawText(x, y, w, h, text, font size, style, colour, align)
        for (const hostsim::CallRecord& draw : draws)
            if (draw.op == "IRenderer::DrawText")
                return CountDrawn{draw.values[4].Text(), static_cast<uint32_t>(draw.values[7].Int())};
        return std::nullopt;
    }

    // The images drawn by `paints` paints of a control, one list per paint.
    std::vector<std::vector<DrawCall>> Paint(int control, int paints) {
        std::vector<std::vector<DrawCall>> all;
        for (int i = 0; i < paints; ++i) {
            size_t mark = host.calls().Position();
            host.Paint(control);
            std::vector<DrawCall> draws;
            // IImage::DrawPart(path, x, y, frame, mode, colour)
            for (const hostsim::CallRecord& draw : host.calls().Since(mark, "IImage::DrawPart"))
                draws.push_back(DrawCall{FileName(draw.values[0].Text()), static_cast<int>(draw.values[1].Int()),
                                         static_cast<int>(draw.values[2].Int()), static_cast<int>(draw.values[3].Int())});
            all.push_back(draws);
        }
        return all;
    }
    static std::string FileName(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

    int Result(const std::string& body) { return host.Server(MSG_EQUIP, body); }
    std::vector<hostsim::Request> WorkshopRequests() {
        std::vector<hostsim::Request> out;
        for (const auto& r : host.facts().TakeRequests())
            if (r.path == "request") out.push_back(r);
        return out;
    }
    std::vector<int> MessageIds() {
        std::vector<int> ids;
        for (const auto& m : host.facts().TakeMessages()) ids.push_back(m.id);
        return ids;
    }
    // The script events of the given ids since the last call, as "id args".
    std::vector<std::string> ScriptEvents(std::initializer_list<int> ids) {
        std::vector<std::string> out;
        for (const auto& s : host.facts().TakeScripts())
            for (int id : ids)
                if (s.id == id) out.push_back(std::to_string(s.id) + " " + s.args);
        return out;
    }
};
