// Item objects made by the real library's factory in the stand-in: items put
// into cells, instance blocks and cell-draw records written field by field,
// and the item events the objects raise, as the stand-in's typed facts.
#pragma once

#include <string>
#include <vector>

#include "WareloftFixture.h"
#include "Events.h"
#include "IItem.h"
#include "ItemEvents.h"
#include "host/IHostItem.h"

// Demo-world items (data/item_objects.lua and data/items.lua).
inline constexpr int GROWTH_FRUIT = 20400001;   // category 5, ticks, icon 1401
inline constexpr int SMALL_PILL = 20100001;     // category 1, icon 1002, quality 1
inline constexpr int COLOUR_STONE = 20700001;   // category 6, a CBaseItem
inline constexpr int BOUND_GIFT = 20100010;     // category 1, icon 1407, alternative 1408, bind type 1
inline constexpr int DRAGON_RING = 10400001;    // unique ring from level 30, icon 2401
inline constexpr int IRON_HELMET = 10500001;    // actor kind 2, durability 50, worn at cell 1
inline constexpr int DEFAULT_EQUIPMENT = 10101000;
inline constexpr int WHITE_RABBIT = 40200001;   // a pet, icon 3301
inline constexpr uint32_t GREY_COVER = 0x80808080u;

// An EVT_ITEM event a module raised: its code and first parameter.
struct RaisedItemEvent {
    int code;
    intptr_t param1;
    bool operator==(const RaisedItemEvent&) const = default;
};

// A live instance block of an item: id, count and layout byte.
inline Record InstanceOf(int id, int count, uint8_t layout = item_instance::LAYOUT_GENERAL) {
    Record r(item_instance::SIZE);
    r.I32(item_instance::ITEM_ID, id).I8(item_instance::COUNT, count).I8(item_instance::LAYOUT, layout);
    return r;
}

// A cell-draw record (ItemCellArgs).
inline Record CellRecord(int x, int y, int w, int h, int container = CONTAINER_BAG, int index = 0, int state = 0) {
    Record r(hook_draw::SIZE);
    r.I32(hook_draw::X, x).I32(hook_draw::Y, y).I32(hook_draw::W, w).I32(hook_draw::H, h);
    r.I32(hook_draw::CONTAINER, container).I32(hook_draw::INDEX, index).I32(hook_draw::FLAGS, state);
    return r;
}

inline const ItemCellArgs* CellArgs(const Record& cell) { return reinterpret_cast<const ItemCellArgs*>(cell.Data()); }

class ItemObjectsTest : public WareloftTest {
protected:
    // An item made by the library's factory and put into a cell of page 0
    // with a stack count (the container takes it), with an instance when given.
    IHostItem* MakeIn(int container, int cell, int category, int id, int count = 1, const Record* instance = nullptr) {
        IHostItem* item = wareloft()->CreateItem(category, id);
        EXPECT_NE(item, nullptr) << "category " << category << ", id " << id;
        if (!item) return nullptr;
        if (instance) item->SetInstance(instance->Data(), static_cast<int>(instance->Bytes().size()));
        hostsim::ItemContainer* cells = host.items().Container(container, 0);
        EXPECT_NE(cells, nullptr) << container;
        if (cells) cells->Place(cell, item, count);
        return item;
    }

    // The EVT_ITEM events the modules raised since the mark.
    std::vector<RaisedItemEvent> ItemEventsSince(const hostsim::StandIn::Mark& mark) {
        std::vector<RaisedItemEvent> events;
        for (const hostsim::RaisedEvent& e : host.RaisedSince(mark, EVT_ITEM)) events.push_back({e.code, e.params[0]});
        return events;
    }

    // The picture number of a host item's icon of a size, 0 without an icon.
    int PictureOf(IHostItem* item, int size) {
        hostsim::ItemIcon* icon = host.icons().Find(item->GetIcon(size));
        return icon ? icon->PictureId() : 0;
    }

    // The FillRect calls with the grey cover since the log was cleared.
    size_t GreyCovers() {
        size_t n = 0;
        for (const auto& call : host.calls().Of("IRenderer::FillRect"))
            n += !call.values.empty() && static_cast<uint32_t>(call.values.back().Int()) == GREY_COVER;
        return n;
    }

    static intptr_t Param(IItem* object) { return reinterpret_cast<intptr_t>(object); }
};
