// The overlays drawn over item cells: the state frames of hovered, dragged,
// key-held and unusable cells, the counter, the blinking marker of new bag
// items with the bag's page tabs, and the Lua rebuild of the known items.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CompanionTest.h"
#include "ExtremeBoxes.h"
#include "ItemRecords.h"

namespace {

const std::string HOVER = "res\\uires\\common\\CellHover.gsa";
const std::string REQUIREMENT = "res\\uires\\common\\CellRequirement.gsa";
const std::string UNUSABLE = "res\\uires\\common\\CellUnusable.gsa";
const std::string KEY_HELD = "res\\uires\\common\\CellKeyHeld.gsa";
const std::string NORMAL = "res\\uires\\common\\CellNormal.gsa";
const std::string NEW_ON = "res\\uires\\common\\CellNewOn.gsa";
const std::string NEW_OFF = "res\\uires\\common\\CellNewOff.gsa";
const std::string NO_OVERLAY = "res\\uires\\common\\CellNoOverlay.gsa";

constexpr int POTION = 20100001;
constexpr int COUNTER_TOKEN = 20233001;  // a general item of class ':', subclass 233
constexpr int X = 200;
constexpr int Y = 300;

std::string Int32(int32_t v) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &v, 4);
    return bytes;
}

class DrawLast : public CompanionTest {
protected:
    // The overlay's images of one cell draw; the item module's own drawing of
    // the cell, whose hook runs after the overlay's, is left out.
    std::vector<ImageDraw> Draw(int container, int index, int flags = 0) {
        static const std::set<std::string> kOverlay = {
            HOVER, "res\\uires\\common\\CellSpare.gsa", REQUIREMENT, UNUSABLE, KEY_HELD,
            "res\\uires\\common\\CellFrame1.gsa", NO_OVERLAY, NORMAL, NEW_ON, NEW_OFF,
            "res\\uires\\common\\CounterBack.gsa", "res\\uires\\common\\CounterTens.gsa",
            "res\\uires\\common\\CounterUnits.gsa", "res\\uires\\common\\CounterFront.gsa"};
        hostsim::StandIn::Mark mark = host.Now();
        host.Hook(UIHOOK_CELL_DRAW, CellDraw(container, index, X, Y, flags));
        std::vector<ImageDraw> overlay;
        for (const ImageDraw& image : ImagesSince(mark))
            if (kOverlay.count(std::get<0>(image))) overlay.push_back(image);
        return overlay;
    }
    std::vector<ImageDraw> PaintTabs() {
        hostsim::StandIn::Mark mark = host.Now();
        host.Paint(101);
        return ImagesSince(mark);
    }
    void Key(int kind, char key) {
        Record r(hook_key::SIZE);
        r.I8(hook_key::KEY, key);
        host.Hook(kind, r.Bytes());
    }
    void RebuildKnown() { CallLua("lua_ItemDrawLast_RebuildKnown", {}); }
};

TEST_F(DrawLast, ANewBagItemBlinksAndMarksItsPageTabUntilTheKnownItemsAreRebuilt) {
    host.Login();
    host.items().Container(CONTAINER_BAG)->SetCapacity(120);
    Arrive({NewStack(POTION, 70)});

    EXPECT_EQ(Draw(CONTAINER_BAG, 70), (std::vector<ImageDraw>{{NORMAL, X, Y, 0}, {NEW_ON, X, Y + 17, 0}}));
    host.Tick(251);
    EXPECT_EQ(Draw(CONTAINER_BAG, 70), (std::vector<ImageDraw>{{NORMAL, X, Y, 0}, {NEW_OFF, X, Y + 17, 0}}));
    // An item of the login is known: no marker.
    EXPECT_EQ(Draw(CONTAINER_BAG, 0), (std::vector<ImageDraw>{{NORMAL, X, Y, 0}}));
    // The tab of the second page, below the first page's.
    EXPECT_EQ(PaintTabs(), (std::vector<ImageDraw>{{NEW_ON, 300, 200 + 57, 0}}));

    RebuildKnown();
    EXPECT_EQ(Draw(CONTAINER_BAG, 70), (std::vector<ImageDraw>{{NORMAL, X, Y, 0}}));
    EXPECT_TRUE(PaintTabs().empty());
    // A new item on the first page marks the first tab.
    Arrive({NewStack(POTION, 30)});
    EXPECT_EQ(PaintTabs(), (std::vector<ImageDraw>{{NEW_ON, 300, 200 + 20, 0}}));
}

TEST_F(DrawLast, AKeyLightsItsShortcutCellWhileHeldButNotWhileTyping) {
    const struct {
        char key;
        int cell;
        int typing;
        bool lit;
    } cases[] = {{'3', 2, 0, true}, {'0', 9, 0, true}, {'q', 11, 0, true}, {'3', 2, 1, false}, {'a', 2, 0, false}};
    for (const auto& c : cases) {
        host.tidings().typing = c.typing;
        host.Give(CONTAINER_SHORTCUT_BAR, c.cell, POTION, 1);
        Key(UIHOOK_KEY_DOWN, c.key);
        EXPECT_EQ(Draw(CONTAINER_SHORTCUT_BAR, c.cell), (std::vector<ImageDraw>{{c.lit ? KEY_HELD : NORMAL, X, Y, 0}}))
            << c.key << " " << c.typing;
        Key(UIHOOK_KEY_UP, c.key);
        EXPECT_EQ(Draw(CONTAINER_SHORTCUT_BAR, c.cell), (std::vector<ImageDraw>{{NORMAL, X, Y, 0}})) << c.key;
    }
}

TEST_F(DrawLast, TheFrameShowsHoverDragAndWhatTheItemSaysOfItself) {
    hostsim::HostSkill& skill = Learn(31100105, 1);
    skill.requirementA = 10;
    skill.requirementB = 20;
    hostsim::Actor& player = host.MainPlayer();
    Record treasure(skill_record::SIZE);
    treasure.I8(153, 5).I32(154, 3);
    Record skillRecord(skill_record::SIZE);
    skillRecord.I16(skill_record::LABELLED_VALUE, 10).I16(skill_record::REQUIRED_VALUE, 20);

    const struct Case {
        const char* what;
        int category, id, count;
        const Record* record;
        int attrA, attrB, treasureLevel;
        int flags;
        bool hovered;
        std::vector<std::string> frames;
    } cases[] = {
        {"an item", ITEM_CATEGORY_GENERAL, POTION, 1, nullptr, 0, 0, 0, 0, false, {NORMAL}},
        {"under the cursor", ITEM_CATEGORY_GENERAL, POTION, 1, nullptr, 0, 0, 0, 0, true, {HOVER}},
        {"dragged", ITEM_CATEGORY_GENERAL, POTION, 1, nullptr, 0, 0, 0, 1, false, {}},
        {"a skill used up", ITEM_CATEGORY_SKILL, 311001, 0, nullptr, 50, 50, 0, 0, false, {UNUSABLE}},
        {"a skill past its first requirement only", ITEM_CATEGORY_SKILL, 311001, 1, nullptr, 10, 19, 0, 0, false, {REQUIREMENT}},
        {"a skill below its first requirement", ITEM_CATEGORY_SKILL, 311001, 1, nullptr, 9, 50, 0, 0, false, {UNUSABLE}},
        {"a skill the player may use", ITEM_CATEGORY_SKILL, 311001, 1, nullptr, 10, 20, 0, 0, true, {HOVER}},
        {"a skill record's requirements", ITEM_CATEGORY_SKILL_9, 30010101, 1, &skillRecord, 10, 19, 0, 0, false, {REQUIREMENT}},
        {"a treasure skill above the treasure level", ITEM_CATEGORY_TREASURE_SKILL, 31200101, 1, &treasure, 0, 0, 2, 0, false, {UNUSABLE}},
        {"a treasure skill at the treasure level", ITEM_CATEGORY_TREASURE_SKILL, 31200101, 1, &treasure, 0, 0, 3, 0, false, {NORMAL}},
    };
    for (const Case& c : cases) {
        hostsim::HostItem* item = Put(CONTAINER_PAGED_STORE, 1, c.category, c.id, c.count);
        if (c.record) item->SetRecord(c.record->Data(), static_cast<int>(c.record->Bytes().size()));
        player.attrs[106] = c.attrA;
        player.attrs[105] = c.attrB;
        host.peers().treasures.level = c.treasureLevel;
        host.peers().input.cursorX = c.hovered ? X + 36 : X - 1;
        host.peers().input.cursorY = Y + 5;
        std::vector<ImageDraw> expected;
        for (const std::string& frame : c.frames) expected.emplace_back(frame, X, Y, 0);
        EXPECT_EQ(Draw(CONTAINER_PAGED_STORE, 1, c.flags), expected) << c.what;
    }
}

TEST_F(DrawLast, TheCounterShowsTwoDigitsOfItsValue) {
    const struct {
        int value;
        int tens, units;
    } cases[] = {{7, 0, 7}, {42, 4, 2}, {150, 9, 9}, {-5, 0, 0}};
    for (const auto& c : cases) {
        host.Give(CONTAINER_PAGED_STORE, 2, COUNTER_TOKEN, 1, {{item_instance::general::USES, Int32(c.value)}});
        EXPECT_EQ(Draw(CONTAINER_PAGED_STORE, 2), (std::vector<ImageDraw>{{NORMAL, X, Y, 0},
                                                                           {"res\\uires\\common\\CounterBack.gsa", X + 1, Y + 1, 0},
                                                                           {"res\\uires\\common\\CounterTens.gsa", X, Y + 8, c.tens},
                                                                           {"res\\uires\\common\\CounterUnits.gsa", X + 7, Y + 1, c.units},
                                                                           {"res\\uires\\common\\CounterFront.gsa", X + 10, Y + 10, 0}}))
            << c.value;
    }
    // Without a real instance the drawing ends before the counter, and in
    // the bag before the new-item marker too.
    host.Give(CONTAINER_BAG, 2, COUNTER_TOKEN, 1, {{item_instance::GUID, std::string(8, '\0')}});
    EXPECT_EQ(Draw(CONTAINER_BAG, 2), (std::vector<ImageDraw>{{NORMAL, X, Y, 0}}));
}

// Cell boxes and the tabs' rectangle at the ends of the int range: the
// frame, the counter and the new-item marker stay with their box, clamped
// where it lies at the range's end, never wrapped around; the hover test
// compares without overflow.
TEST_F(DrawLast, BoxesAtTheEndsOfTheIntRangeDrawWithTheirBox) {
    host.Login();
    host.items().Container(CONTAINER_BAG)->SetCapacity(120);
    Arrive({NewStack(COUNTER_TOKEN, 70)});
    host.Give(CONTAINER_PAGED_STORE, 2, COUNTER_TOKEN, 1, {{item_instance::general::USES, Int32(42)}});
    host.peers().input.cursorX = INT_MAX;
    host.peers().input.cursorY = INT_MAX;
    for (const ExtremeBox& box : kExtremeBoxes) {
        for (const auto& [container, index] : {std::pair{CONTAINER_BAG, 70}, std::pair{CONTAINER_PAGED_STORE, 2}}) {
            SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h << " cell "
                                              << container << ":" << index);
            hostsim::StandIn::Mark mark = host.Now();
            host.Hook(UIHOOK_CELL_DRAW, ExtremeCellRecord(box, container, index));
            EXPECT_GE(host.DrawsSince(mark).size(), 2u);
            ExpectDrawnWithTheBox(box, host.DrawsSince(mark));
        }
        host.ui().DialogControl(101)->rect = {box.x, box.y, box.w, box.h};
        hostsim::StandIn::Mark mark = host.Now();
        host.Paint(101);
        EXPECT_FALSE(host.DrawsSince(mark).empty());
        ExpectDrawnWithTheBox(box, host.DrawsSince(mark));
    }
}

// Drag records come from the host: one outside the state table changes no
// cell, not even the one its numbers would reach in the table's memory.
TEST_F(DrawLast, DraggingMarksTheCellAndRecordsOutsideTheTableChangeNothing) {
    host.Give(CONTAINER_BAG, 0, POTION, 1);
    host.Give(CONTAINER_PAGED_STORE, 5, POTION, 1);
    RebuildKnown();
    for (auto [container, cell] : {std::pair{0, 120}, {-1, 120}, {123, 0}, {1, -120}, {500, 70000}})
        host.Hook(UIHOOK_DRAG_BEGIN, CellRecord(container, cell));
    EXPECT_EQ(Draw(CONTAINER_BAG, 0), (std::vector<ImageDraw>{{NORMAL, X, Y, 0}}));

    host.Hook(UIHOOK_DRAG_BEGIN, CellRecord(CONTAINER_PAGED_STORE, 5));
    EXPECT_TRUE(Draw(CONTAINER_PAGED_STORE, 5).empty());
    host.Hook(UIHOOK_DRAG_END, CellRecord(CONTAINER_PAGED_STORE, 5));
    EXPECT_EQ(Draw(CONTAINER_PAGED_STORE, 5), (std::vector<ImageDraw>{{NORMAL, X, Y, 0}}));
}

class DrawLastWithoutAnImage : public DrawLast {
    void BeforeStart() override { host.world().SetImage(NO_OVERLAY, hostsim::ImageInfo{32, 32, 1, true}); }
};

TEST_F(DrawLast, TheReservoirCellHasNoOverlayWhileTheSwitchImageExists) {
    host.Give(CONTAINER_HPMP, 0, POTION, 1);
    EXPECT_TRUE(Draw(CONTAINER_HPMP, 0).empty());
}

// The frames and the marker need all their images: without one nothing is drawn.
TEST_F(DrawLastWithoutAnImage, NoCellGetsAnOverlay) {
    host.Give(CONTAINER_PAGED_STORE, 0, POTION, 1);
    EXPECT_TRUE(Draw(CONTAINER_PAGED_STORE, 0).empty());
}

}  // namespace
