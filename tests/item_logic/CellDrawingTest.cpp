// The cell-draw hook through the real library, read from the draw calls it
// makes: closed bag cells and the ones offered, backgrounds, an item's own
// effect (made once, then moved; each host item its own, all stopped at the
// stop), the cooldown overlay, the grey mask, the hover frame, the drag
// highlight and the cells drawn as another index.
#include "CellsFixture.h"
#include "ExtremeBoxes.h"

namespace {

using namespace cells;

constexpr int EFFECT_NUMBER = 1200345;  // file VZ12_00345.eff

const char* const kClosed = "res\\uires\\common\\CellClosed.gsa";
const char* const kOffered = "res\\uires\\common\\CellHoverLarge.gsa";
const char* const kHoverSmall = "res\\uires\\common\\CellHover.gsa";
const char* const kBackground = "res\\uires\\common\\CellBack.gsa";
const char* const kHighlight = "res\\uires\\common\\CellDragLight.gsa";

class CellDrawingTest : public CellsTest {
protected:
    void BeforeStart() override {
        CellsTest::BeforeStart();
        host.tables().FindNamed(FILE_ITEM_EFFECTS)->AddRow(Record(8).I32(0, POTION).I32(4, EFFECT_NUMBER).Bytes());
    }
    // The draw calls of one drawing of a cell: "op image x y" for images.
    std::vector<std::string> Draw(int container, int index, int flags = 0) {
        const hostsim::StandIn::Mark mark = host.Now();
        last = Hook(UIHOOK_CELL_DRAW, DrawRecord(container, index, flags));
        std::vector<std::string> out;
        for (const hostsim::CallRecord& call : host.DrawsSince(mark)) {
            std::string line = call.op;
            if (call.op.rfind("IImage::", 0) == 0)
                line += " " + call.values[0].Text() + " " + std::to_string(call.values[1].Int()) + " " +
                        std::to_string(call.values[2].Int());
            out.push_back(line);
        }
        return out;
    }
    static bool Has(const std::vector<std::string>& draws, const std::string& line) {
        for (const std::string& d : draws)
            if (d == line) return true;
        return false;
    }
    hostsim::HookResult last;
};

// With 24 cells, cells 24 to 59 show nothing, 60 to 119 the closed image;
// after an offer up to cell 70 its cells show the offer under it.
TEST_F(CellDrawingTest, ClosedBagCellsAndTheOffer) {
    EXPECT_TRUE(Draw(CONTAINER_BAG, 30).empty());
    EXPECT_EQ(last.result, 0);
    EXPECT_EQ(Draw(CONTAINER_BAG, 65), std::vector<std::string>{"IImage::Draw " + std::string(kClosed) + " 99 199"});
    Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 70));
    EXPECT_EQ(Draw(CONTAINER_BAG, 65), (std::vector<std::string>{"IImage::Draw " + std::string(kOffered) + " 99 199",
                                                                  "IImage::Draw " + std::string(kClosed) + " 99 199"}));
    EXPECT_EQ(Draw(CONTAINER_BAG, 71), std::vector<std::string>{"IImage::Draw " + std::string(kClosed) + " 99 199"});
    EXPECT_TRUE(Draw(CONTAINER_BAG, 120).empty());
    EXPECT_EQ(last.result, 1);
    // An open cell has its background, unless the cell's state says otherwise.
    EXPECT_EQ(Draw(CONTAINER_BAG, 3), std::vector<std::string>{"IImage::Draw " + std::string(kBackground) + " 99 199"});
    EXPECT_TRUE(Draw(CONTAINER_BAG, 3, 1).empty());
}

TEST_F(CellDrawingTest, AnItemsEffectIsMadeOnceThenMovedAndStoppedAtTheStop) {
    Player();
    Give(CONTAINER_BAG, 2, POTION);
    host.calls().Clear();  // the start made effects of its own
    Draw(CONTAINER_BAG, 2);
    Draw(CONTAINER_BAG, 2);
    ASSERT_EQ(host.calls().Count("IGlintry::CreateEffect"), 1u);
    EXPECT_EQ(host.calls().Of("IGlintry::CreateEffect")[0].values[0].Text(), "VZ12_00345.eff");
    EXPECT_EQ(host.calls().Count("IGlintry::PlayEffect"), 1u);
    std::vector<hostsim::CallRecord> moves = host.calls().Of("IGlintry::MoveEffect");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].values[1].Int(), 118);  // the cell's centre
    EXPECT_EQ(moves[1].values[2].Int(), 218);
    // Another stack of the same item plays its own; an item without an
    // effect is looked up once.
    Give(CONTAINER_BAG, 3, POTION);
    Give(CONTAINER_BAG, 4, OTHER_POTION);
    Draw(CONTAINER_BAG, 3);
    Draw(CONTAINER_BAG, 4);
    Draw(CONTAINER_BAG, 4);
    EXPECT_EQ(host.calls().Count("IGlintry::PlayEffect"), 2u);
    const intptr_t first = static_cast<intptr_t>(moves[0].values[0].Int());
    const intptr_t second = static_cast<intptr_t>(host.calls().Of("IGlintry::MoveEffect").back().values[0].Int());
    EXPECT_NE(first, second);
    host.calls().Clear();
    host.Stop();
    std::vector<long long> stopped;
    for (const hostsim::CallRecord& call : host.calls().Of("IGlintry::StopEffect")) stopped.push_back(call.values[0].Int());
    EXPECT_EQ(std::count(stopped.begin(), stopped.end(), first), 1);
    EXPECT_EQ(std::count(stopped.begin(), stopped.end(), second), 1);
}

TEST_F(CellDrawingTest, TheCooldownOverlayOfTheLinkedSkill) {
    Player();
    Give(CONTAINER_BAG, 2, COOLING);
    const size_t idle = Draw(CONTAINER_BAG, 2).size();
    std::string info(pending_cast::SIZE, '\0');
    bytes::Writer w(info.data(), info.size());
    w.I32(pending_cast::ACTOR_ID, Player().GetId());
    w.I32(pending_cast::SKILL_ID, COOLING_SKILL);
    host.Event(EVT_CLIENT, CLIENT_USE_AT_TARGET, reinterpret_cast<intptr_t>(info.data()));
    host.AdvanceClock(500);
    // The cooldown module draws its sweep over the cell.
    EXPECT_GT(Draw(CONTAINER_BAG, 2).size(), idle);
}

TEST_F(CellDrawingTest, ALockedStackIsGreyedAndTheHoverFrameFollowsTheCursor) {
    Player();
    Give(CONTAINER_BAG, 2, OTHER_POTION, 3)->SetAttr(ITEM_ATTR_LOCKED, 1);
    std::vector<std::string> draws = Draw(CONTAINER_BAG, 2);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back(), "IRenderer::FillRect");
    EXPECT_FALSE(Has(draws, "IImage::Draw " + std::string(kHoverSmall) + " 99 200"));
    host.peers().input.cursorX = 136;  // the cell's right edge
    host.peers().input.cursorY = 200;
    EXPECT_TRUE(Has(Draw(CONTAINER_BAG, 2), "IImage::Draw " + std::string(kOffered) + " 99 200"));
    // Not while the UI has the mouse over that very cell.
    host.ui().SetCellUnderMouse(true, CONTAINER_BAG, 2);
    EXPECT_FALSE(Has(Draw(CONTAINER_BAG, 2), "IImage::Draw " + std::string(kOffered) + " 99 200"));
}

TEST_F(CellDrawingTest, TheDraggedEquipmentsPositionIsHighlighted) {
    Give(CONTAINER_BAG, 2, SWORD);
    Hook(UIHOOK_DRAG_BEGIN, CellRecord(CONTAINER_BAG, 2));
    EXPECT_TRUE(Has(Draw(CONTAINER_EQUIPPED, 3), "IImage::Draw " + std::string(kHighlight) + " 97 197"));
    EXPECT_FALSE(Has(Draw(CONTAINER_EQUIPPED, 4), "IImage::Draw " + std::string(kHighlight) + " 97 197"));
    Hook(UIHOOK_DRAG_END, CellRecord(CONTAINER_BAG, 2));
    EXPECT_FALSE(Has(Draw(CONTAINER_EQUIPPED, 3), "IImage::Draw " + std::string(kHighlight) + " 97 197"));
}

TEST_F(CellDrawingTest, CellTenOfThePetContainersIsDrawnAsCellOne) {
    Draw(CONTAINER_PET_ITEMS, 10);
    EXPECT_EQ(bytes::View(last.record.data(), last.record.size()).I32(hook_draw::INDEX), 1);
    Draw(CONTAINER_PET_ITEMS, 9);
    EXPECT_EQ(bytes::View(last.record.data(), last.record.size()).I32(hook_draw::INDEX), 9);
}

// Cell boxes at the ends of the int range: the backgrounds, closed cells,
// the item with its hover frame and grey mask, the drag highlight and the
// effect stay with their box, clamped where it lies at the range's end,
// never wrapped around.
TEST_F(CellDrawingTest, CellBoxesAtTheEndsOfTheIntRangeDrawWithTheirBox) {
    Player();
    Give(CONTAINER_BAG, 2, POTION);
    Give(CONTAINER_BAG, 4, OTHER_POTION, 3)->SetAttr(ITEM_ATTR_LOCKED, 1);
    Give(CONTAINER_BAG, 5, SWORD);
    Hook(UIHOOK_DRAG_BEGIN, CellRecord(CONTAINER_BAG, 5));
    Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 70));
    const struct {
        int container, index;
    } cells[] = {{CONTAINER_BAG, 2}, {CONTAINER_BAG, 3}, {CONTAINER_BAG, 4}, {CONTAINER_BAG, 65}, {CONTAINER_EQUIPPED, 3}};
    for (const ExtremeBox& box : kExtremeBoxes) {
        host.peers().input.cursorX = box.x;
        host.peers().input.cursorY = box.y;
        for (const auto& cell : cells) {
            SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h << " cell "
                                              << cell.container << ":" << cell.index);
            const hostsim::StandIn::Mark mark = host.Now();
            host.Hook(UIHOOK_CELL_DRAW, ExtremeCellRecord(box, cell.container, cell.index));
            EXPECT_FALSE(host.DrawsSince(mark).empty());
            ExpectDrawnWithTheBox(box, host.DrawsSince(mark));
            std::vector<hostsim::CallRecord> moved = host.CallsSince(mark, "IGlintry::MoveEffect");
            for (hostsim::CallRecord& move : moved) move.values.erase(move.values.begin());  // the effect's handle
            ExpectDrawnWithTheBox(box, moved);
        }
    }
}

}  // namespace
