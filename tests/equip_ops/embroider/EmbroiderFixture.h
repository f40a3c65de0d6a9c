// What the embroidery's tests share: the demo world's fashions, materials
// and tools, fashions given with holes, a time limit or bound, the dialog's
// tabs opened as the NPC services open them, and what the dialog shows.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "EquipEmbroider.h"
#include "IEquipEmbroider.h"
#include "IRefItem.h"
#include "ItemEvents.h"
#include "ItemObjectOf.h"
#include "WorkshopTest.h"
#include "host/IItemContainer.h"

inline constexpr int FASHION = 10900101;        // no time limit, grade 4
inline constexpr int TIMED_FASHION = 10900102;  // with a time limit, grade 2
inline constexpr int ROBE = 10900103;           // equipment that is no fashion
inline constexpr int SHUTTLE = 20718010;
inline constexpr int MATERIAL = 20720010;
inline constexpr int RUB_TOOL = 20723010;
inline constexpr int CLEAR_TOOL = 20722010;
inline constexpr int CUT_TOOL = 20724010;
inline constexpr int POTION = 20100001;

// A hole entry of a fashion's instance.
struct HoleEntry {
    int hole, state, attr, value;
};

class EmbroiderTest : public WorkshopTest {
protected:
    IEquipEmbroider* Module() { return static_cast<IEquipEmbroider*>(host.registry().FindModule(KEY_EQUIP_EMBROIDER)); }
    int OpenService(int functionId) { return host.Event(EVT_SERVICE, SERVICE_OPEN, 0, functionId); }

    static std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }
    static std::string Int32(int value) {
        std::string bytes(4, '\0');
        bytes::Writer(bytes.data(), 4).I32(0, value);
        return bytes;
    }
    // The instance patches of a fashion: its hole entries, bound or not,
    // and (for a timed one) the seconds left.
    static std::map<size_t, std::string> FashionBytes(const std::vector<HoleEntry>& holes, bool bound = false,
                                                      int secondsLeft = 0) {
        std::map<size_t, std::string> patches;
        const size_t data = item_instance::EQUIP_DATA;
        patches[data + equip_data::FASHION_COUNT] = Byte(static_cast<int>(holes.size()));
        for (size_t i = 0; i < holes.size(); ++i) {
            std::string entry(fashion_entry::SIZE, '\0');
            bytes::Writer out(entry.data(), entry.size());
            out.I8(fashion_entry::SLOT, static_cast<int8_t>(holes[i].hole));
            out.I8(fashion_entry::STATE, static_cast<int8_t>(holes[i].state));
            out.I8(fashion_entry::ATTR_ID, static_cast<int8_t>(holes[i].attr));
            out.U16(fashion_entry::VALUE, static_cast<uint16_t>(holes[i].value));
            patches[data + equip_data::FASHIONS + i * fashion_entry::SIZE] = entry;
        }
        patches[item_instance::BOUND] = Byte(bound ? 1 : 0);
        if (secondsLeft != 0) {
            patches[data + equip_data::TIME_LIMIT_KIND] = Byte(2);
            patches[data + equip_data::SECONDS_LEFT] = Int32(secondsLeft);
        }
        return patches;
    }
    static std::map<size_t, std::string> Bound(bool bound) { return {{item_instance::BOUND, Byte(bound ? 1 : 0)}}; }

    // A fashion with holes 0 and 2 embroidered (attributes 21 and 5) and
    // hole 1 open, in bag cell 4.
    void GiveEmbroideredFashion(int cell = 4, bool bound = false) {
        Give(cell, FASHION, 1, FashionBytes({{0, 2, 21, 30}, {1, 1, 0, 0}, {2, 2, 5, 12}}, bound));
    }
    int Pick(int cell) { return host.PickForTarget(CONTAINER_BAG, cell); }
    int Apply(int cell, int target) { return host.ApplyToTarget(CONTAINER_BAG, cell, CONTAINER_BAG, target); }

    // The bag cell that dialog cell 0's reference points at, -1 for none.
    int FashionSource() {
        IItemContainer* cells = host.items().Container(CONTAINER_OPERATION);
        IRefItem* ref = ItemObjectOf<IRefItem>(cells ? cells->GetItem(EMBROID_CELL_FASHION) : nullptr);
        return ref && ref->GetRefContainer() == CONTAINER_BAG ? ref->GetRefIndex() : -1;
    }
    // The ids and counts of the dialog's cells.
    std::map<int, std::pair<int, int>> Shown(int container = CONTAINER_OPERATION) {
        std::map<int, std::pair<int, int>> cells;
        for (const auto& cell : host.Cells(container)) cells[cell.index] = {cell.id, cell.count};
        return cells;
    }
    // The units a bag cell shows as locked.
    int Locked(int cell) {
        IHostItem* item = host.items().Container(CONTAINER_BAG)->GetItem(cell);
        return item ? item->GetAttr(ITEM_ATTR_LOCKED) : -1;
    }
    std::vector<hostsim::Request> Sent() { return host.facts().TakeRequests(); }
    // Answers the last message box asked.
    hostsim::HookResult AnswerLastBox(int answer) {
        const size_t boxes = host.ui().Boxes().size();
        return boxes ? host.AnswerBox(boxes - 1, answer) : hostsim::HookResult{};
    }
};
