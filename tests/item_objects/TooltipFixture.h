// The tooltips of item objects through the real library: items put into
// cells, the tooltip hook asked for a cell as the client asks, and the text
// it wrote read back (GBK, as the player's client gets it).
#pragma once

#include <cstring>
#include <string>

#include "ItemObjectsFixture.h"
#include "host/UiHooks.h"

class TooltipTest : public ItemObjectsTest {
protected:
    // What the tooltip hook answers for a cell, and the text it wrote.
    struct Shown {
        int answer = 0;
        std::string text;
    };
    Shown Hover(int container, int index) {
        Record record(hook_tooltip::SIZE);
        record.I32(hook_tooltip::CONTAINER, container).I32(hook_tooltip::INDEX, index);
        const hostsim::HookResult result = host.Hook(UIHOOK_CELL_TOOLTIP, record.Bytes());
        Shown shown;
        shown.answer = result.result;
        const std::string text = result.record.substr(hook_tooltip::TEXT);
        shown.text = text.substr(0, text.find('\0'));
        return shown;
    }

    // A live instance of an item with a GUID.
    static Record RealInstance(int id, int count = 1, uint8_t layout = item_instance::LAYOUT_GENERAL) {
        Record r = InstanceOf(id, count, layout);
        r.U32(item_instance::GUID, 0x5001).U32(item_instance::GUID + 4, 0x100);
        return r;
    }

    // The lines of a text, without their line feeds.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t from = 0;
        while (from <= text.size()) {
            const size_t end = text.find('\n', from);
            lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
            if (end == std::string::npos) break;
            from = end + 1;
        }
        return lines;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};
