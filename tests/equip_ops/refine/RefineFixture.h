// The refine module through the real libraries in the stand-in host: the
// module by its key, the UI scripts' Lua state, paints of the animation's
// controls and what they draw.
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "EquipOps.h"
#include "Events.h"
#include "IEquipRefine.h"
#include "LibrariesTest.h"
#include "ModuleKeys.h"
#include "UIValue.h"

constexpr char kBusyControl[] = "EquipRefineDlg.RefineBusy";

struct DrawCall {
    std::string image;  // the file name of the image's path
    int x = 0, y = 0, frame = 0;
};

class Refine : public LibrariesTest {
protected:
    IEquipRefine* Module() { return static_cast<IEquipRefine*>(host.registry().FindModule(KEY_EQUIP_REFINE)); }
    int ModuleId() { return host.host().FindEntry(std::string("EquipRefine"))->id; }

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

    // The images drawn by `paints` paints of a control, one list per paint.
    std::vector<std::vector<DrawCall>> Paint(int control, int paints) {
        std::vector<std::vector<DrawCall>> all;
        for (int i = 0; i < paints; ++i) {
            size_t mark = host.calls().All().size();
            host.Paint(control);
            std::vector<DrawCall> draws;
            const auto& records = host.calls().All();
            for (size_t r = mark; r < records.size(); ++r) {
                if (records[r].op != "IImage::DrawPart") continue;
                std::istringstream args(records[r].args);
                std::string path, field;
                std::getline(args, path, ',');
                DrawCall call;
                call.image = path.substr(path.find_last_of('\\') + 1);
                std::getline(args, field, ',');
                call.x = std::stoi(field);
                std::getline(args, field, ',');
                call.y = std::stoi(field);
                std::getline(args, field, ',');
                call.frame = std::stoi(field);
                draws.push_back(call);
            }
            all.push_back(draws);
        }
        return all;
    }

    // lua_Refine_Start with the lock granting at once: the animation starts.
    void StartRefine() { Lua("lua_Refine_Start()"); }
    void Result(const std::string& body) { host.Server(MSG_EQUIP, body); }
    double Busy() {
        const auto& properties = host.ui().Control(kBusyControl)->Properties();
        auto it = properties.find(UIVALUE_ENABLE);
        return it == properties.end() ? -1 : it->second.number;
    }
    std::vector<int> ScriptIds() {
        std::vector<int> ids;
        for (const auto& s : host.facts().TakeScripts()) ids.push_back(s.id);
        return ids;
    }
};
