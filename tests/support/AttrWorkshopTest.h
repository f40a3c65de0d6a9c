// What the tests of the workshops with cells of their own share (blessing
// cast, attribute merge, wash and raise, split): the events the host and the
// item module raise for them (drops between cells, dialog buttons, choice
// and confirm answers), their cells' hooks, pieces of equipment of the tests'
// own and the order in which script events and dialogs came.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Bytes.h"
#include "Events.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "WorkshopTest.h"
#include "host/UiHooks.h"

// A piece of equipment of a test: its record fields by offset.
struct TestPiece {
    int id;
    std::map<size_t, int> i16 = {};  // int16 fields
    std::map<size_t, int> i32 = {};  // int32 fields
    std::map<size_t, int> u8 = {};   // byte fields
    std::string name = "test piece";
};

class AttrWorkshopTest : public WorkshopTest {
protected:
    // Adds a row to the equipment table (before the modules start).
    void PutPiece(const TestPiece& piece) {
        hostsim::DataTable* table = host.tables().FindNamed(TABLE_EQUIPMENT);
        ASSERT_NE(table, nullptr);
        bytes::Writer row(table->AddRow(std::string()), table->RowSize());
        row.I32(equip_record::ITEM_ID, piece.id);
        row.Text(equip_record::NAME, piece.name.c_str());
        row.I16(equip_record::MAX_LEVEL, -1);
        for (const auto& [offset, value] : piece.i16) row.I16(offset, static_cast<int16_t>(value));
        for (const auto& [offset, value] : piece.i32) row.I32(offset, value);
        for (const auto& [offset, value] : piece.u8) row.U8(offset, static_cast<uint8_t>(value));
    }

    // The item module's question before it moves an item between cells.
    int BeforeDrop(int sourceContainer, int sourceIndex, int targetContainer, int targetIndex) {
        return host.Event(EVT_ITEM, ITEM_BEFORE_DROP, sourceContainer, sourceIndex, targetContainer, targetIndex);
    }
    int Button(int command) { return host.Event(EVT_CLIENT, CLIENT_DIALOG_BUTTON, command); }
    int Choice(int code, int tag, int option = 0) { return host.Event(EVT_SERVICE, code, tag, option); }
    int BoxAnswer(int box, int answer) { return host.Event(EVT_MSGBOX, MSGBOX_ANSWER, box, answer); }
    int OpenService(int functionId) { return host.Event(EVT_SERVICE, SERVICE_OPEN, 0, functionId); }

    // A cell record (tooltip, query, click) of `size` bytes.
    static std::string CellOf(int container, int index, size_t size) { return CellRecord(container, index, size); }
    hostsim::HookResult Tooltip(int container, int index) {
        return host.Hook(UIHOOK_CELL_TOOLTIP, CellOf(container, index, hook_tooltip::SIZE));
    }
    hostsim::HookResult Query(int container, int index) {
        return host.Hook(UIHOOK_QUERY_CELL, CellOf(container, index, hook_query_cell::SIZE));
    }
    // Draws a cell at (100, 50), 36 x 36.
    hostsim::HookResult DrawCell(int container, int index) {
        return host.Hook(UIHOOK_CELL_DRAW, DrawRecord(container, index));
    }

    // Script events (as "id args"), messages ("message id", "text id text")
    // and dialogs ("choice tag") from the mark on, in the order they came.
    std::vector<std::string> Shown(const hostsim::StandIn::Mark& mark) {
        std::vector<std::string> out;
        const hostsim::Facts& facts = host.facts();
        for (const hostsim::Facts::Entry& entry : facts.Order()) {
            if (entry.kind == hostsim::Facts::Kind::Script && entry.index >= mark.scripts) {
                const hostsim::ScriptEvent& s = facts.Scripts()[entry.index];
                out.push_back(std::to_string(s.id) + " " + s.args);
            } else if (entry.kind == hostsim::Facts::Kind::Message && entry.index >= m_messagesSeen) {
                const hostsim::Message& m = facts.Messages()[entry.index];
                out.push_back(m.kind + " " + std::to_string(m.id) + (m.kind == "text" ? " " + m.text : ""));
            }
        }
        return out;
    }
    // The numbers of the messages shown by number since the last call.
    std::vector<int> Numbers() {
        std::vector<int> ids;
        for (const hostsim::Message& m : host.facts().TakeMessages())
            if (m.kind == "message") ids.push_back(m.id);
        return ids;
    }
    // The free texts (message 53000) shown since the last call.
    std::vector<std::string> FreeTexts() {
        std::vector<std::string> texts;
        for (const hostsim::Message& m : host.facts().TakeMessages())
            if (m.kind == "text") texts.push_back(m.text);
        return texts;
    }
    // Marks where Shown starts (messages too).
    hostsim::StandIn::Mark MarkNow() {
        m_messagesSeen = host.facts().Messages().size();
        return host.Now();
    }
    // The ids of the script events from the mark on.
    std::vector<int> ScriptIdsSince(const hostsim::StandIn::Mark& mark) {
        std::vector<int> ids;
        for (const hostsim::ScriptEvent& s : host.ScriptsSince(mark)) ids.push_back(s.id);
        return ids;
    }
    // The workshop requests from the mark on.
    std::vector<hostsim::Request> RequestsSince(const hostsim::StandIn::Mark& mark) {
        std::vector<hostsim::Request> out;
        for (const hostsim::Request& r : host.SentSince(mark))
            if (r.path == "request") out.push_back(r);
        return out;
    }
    // The host operations of one name from the mark on.
    size_t CallsOf(const hostsim::StandIn::Mark& mark, const std::string& op) { return host.CallsSince(mark, op).size(); }

    // The hooks a module registered at start, as "kind/filter", in order.
    std::vector<std::string> RegisteredHooks(const std::string& module) {
        std::vector<std::string> hooks;
        const int id = ModuleId(module);
        for (const hostsim::CallRecord& call : host.calls().Of("IVistapane::RegisterHook"))  // kind, module, filter, ...
            if (call.values[1] == hostsim::Value(id))
                hooks.push_back(std::to_string(call.values[0].Int()) + "/" + std::to_string(call.values[2].Int()));
        return hooks;
    }

    // EquipData bytes of an instance, by EquipData offset.
    static std::map<size_t, std::string> EquipBytes(std::initializer_list<std::pair<size_t, std::string>> values) {
        std::map<size_t, std::string> patches;
        for (const auto& [offset, bytes] : values) patches[item_instance::EQUIP_DATA + offset] = bytes;
        return patches;
    }
    static std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }
    static std::string Hex(const std::string& bytes) { return hostsim::Hex(bytes); }

private:
    size_t m_messagesSeen = 0;
};
