// Overlays drawn over every item cell after the item module has drawn the
// icon: a state frame (usable or not, hovered, dragged, key held), a
// two-digit counter for one item class, and a blinking marker on bag items
// that arrived since the known-item set was last built, whose page tab is
// marked as well. The module keeps each cell's state itself: the drag and
// key hooks write a table that the draw hook reads.
//
// Sources by concern: ItemDrawLastLogic.cpp (factory, event rows, peers,
// hooks, images, the known-item set), ItemDrawLastLogic_State.cpp (the cell
// state written by the drag and key hooks) and ItemDrawLastLogic_Drawing.cpp
// (the cell overlays and the page tabs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <algorithm>
#include <vector>

#include "IItemDrawLastLogic.h"
#include "Trampolines.h"
#include "kernel.h"

class IActorMgr;
class IHostItem;
class IImage;
class IInputState;
class IRelicry;
class IRenderer;
class ISkillData;
class ITidings;
class IUiControl;
class IVistapane;
class IWareloft;

// The control of the bag's page tabs.
inline constexpr int CONTROL_BAG_TABS = 101;

class CItemDrawLastLogic : public TModuleHelper<IItemDrawLastLogic>,
                           public CSingleton<CItemDrawLastLogic>,
                           public CUtility,
                           public CLogHelper {
    DECLARE_EVENT_MAP()

public:
    CItemDrawLastLogic();
    ~CItemDrawLastLogic() override;

    // The cell states the drag and key hooks set and the draw hook reads.
    enum CellState { STATE_NORMAL = 4, STATE_DRAGGED = 5, STATE_KEY_HELD = 7 };
    static constexpr int CONTAINERS = 123;
    static constexpr int CELLS = 120;

    // Hooks (ItemDrawLastLogic_State.cpp, ItemDrawLastLogic_Drawing.cpp).
    int OnCellDraw(HookRecord record);
    int OnTabsDraw(HookRecord record, IUiControl* control);
    int Ignore(HookRecord record);
    int OnDragBegin(HookRecord record);
    int OnDragEnd(HookRecord record);
    int OnKeyDown(HookRecord record);
    int OnKeyUp(HookRecord record);

    // Lua function.
    void LuaRebuildKnown();

private:
    enum ImageSlot {
        IMAGE_HOVER,              // frame type 8
        IMAGE_UNUSED,             // made, never drawn
        IMAGE_SECOND_REQUIREMENT, // frame type 3
        IMAGE_UNUSABLE,           // frame type 2
        IMAGE_KEY_HELD,           // frame types 6 and 7
        IMAGE_FRAME_1,            // frame type 1
        IMAGE_NO_OVERLAY,         // while made, the bag-bar cell and the reservoir cell get no overlay
        IMAGE_NORMAL,             // frame type 4
        IMAGE_NEW_ON,             // the new-item marker, blink on; the page-tab marker
        IMAGE_NEW_OFF,            // the new-item marker, blink off
        IMAGE_COUNTER_BACK,
        IMAGE_COUNTER_TENS,       // frame = digit
        IMAGE_COUNTER_UNITS,      // frame = digit
        IMAGE_COUNTER_FRONT,
        IMAGE_COUNT
    };
    // The images the frame and the marker need; without any of them the
    // draw hook draws nothing.
    static constexpr int FRAME_IMAGES = IMAGE_NEW_OFF + 1;

    int OnModuleStart(const Event* e);
    int OnRoleData(const Event* e);
    int OnModuleStop(const Event* e);

    void RebuildKnown();
    bool IsKnown(uint64_t guid) const { return std::binary_search(m_known.begin(), m_known.end(), guid); }
    void ReleaseImages();

    // The state table's entry of a cell; null outside the table.
    int* StateOf(int container, int cell);
    // The shortcut-bar cell a key lights, if any.
    std::optional<int> KeyToCell(HookRecord record);

    // Drawing (ItemDrawLastLogic_Drawing.cpp).
    int ItemFrameState(IHostItem* item);
    IImage* FrameImage(int type) const;
    // The counter; false when the item's drawing ends with it.
    bool DrawCounter(IHostItem* item, int x, int y);

    IVistapane* m_ui = nullptr;
    IRenderer* m_renderer = nullptr;
    IWareloft* m_items = nullptr;
    IActorMgr* m_actors = nullptr;
    IRelicry* m_treasures = nullptr;
    IInputState* m_input = nullptr;
    ISkillData* m_skills = nullptr;
    ITidings* m_notices = nullptr;

    int m_cellState[CONTAINERS][CELLS];
    std::vector<uint64_t> m_known;  // sorted, each GUID once
    IImage* m_images[IMAGE_COUNT] = {};
    uint32_t m_lastToggle = 0;
    bool m_blink = false;
};
