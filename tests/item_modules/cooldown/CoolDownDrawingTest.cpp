// Cooldown drawing, read from the stand-in's record of draw calls: the sweep
// with its quadrants and rays, the remaining time, the ready flash.
#include <string>
#include <vector>

#include "CoolDownTest.h"
#include "ExtremeBoxes.h"

namespace {

using CoolDownDrawing = CoolDownTest;

// The drawing calls since the log was last cleared, as "op: args".
std::vector<std::string> Drawn(hostsim::StandIn& host, bool withLines = true) {
    std::vector<std::string> out;
    for (const auto& call : host.calls().All()) {
        bool drawing = call.op.rfind("IImage::", 0) == 0 || call.op.rfind("IRenderer::", 0) == 0;
        if (drawing && (withLines || call.op != "IRenderer::DrawLine")) out.push_back(call.op + ": " + call.args);
    }
    return out;
}

std::string Image(const char* path) { return std::string(path) + ", "; }

// A quarter of the sweep: the two left quadrants shaded, the lower right one
// swept, then the band of rays up to the sweep's edge.
TEST_F(CoolDownDrawing, SweepAtAQuarter) {
    Cast(SKILL_S);
    host.AdvanceClock(375);
    std::string cell = Cell(100, 200, 36, 36);
    host.calls().Clear();
    mgr()->DrawOverlay(Args(cell), SKILL_S, PLAYER_LO, PLAYER_HI, 0);

    const std::string quadrant = Image(COOLDOWN_IMAGE_QUADRANT);
    const std::string sweep = Image(COOLDOWN_IMAGE_SWEEP);
    EXPECT_EQ(Drawn(host, false), (std::vector<std::string>{
                                      "IImage::DrawPart: " + quadrant + "100, 200, 0, 0, 4294967295",
                                      "IImage::DrawPart: " + quadrant + "100, 218, 0, 0, 4294967295",
                                      "IRenderer::SetClip: 118, 218, 18, 18",
                                      "IImage::SetRotationCentre: " + sweep + "18, 18",
                                      "IImage::SetRotation: " + sweep + "90",
                                      "IImage::Draw: " + sweep + "118, 218, 0",
                                      "IImage::SetRotation: " + sweep + "0",
                                      "IImage::SetRotationCentre: " + sweep + "0, 0",
                                      "IRenderer::ResetClip: ",
                                      "IRenderer::SetClip: 100, 200, 32, 32",
                                      "IRenderer::ResetClip: ",
                                  }));

    // The band is 60 degrees (rate x 2.5) wide, behind the sweep's edge at
    // three o'clock: 50 rays from the centre, growing stronger toward the edge.
    std::vector<hostsim::CallRecord> rays = host.calls().Of("IRenderer::DrawLine");
    ASSERT_EQ(rays.size(), 50u);
    unsigned long long last = 0;
    for (const auto& ray : rays) {
        SCOPED_TRACE(ray.args);
        ASSERT_EQ(ray.values.size(), 5u);
        EXPECT_EQ(ray.values[0].Int(), 118);
        EXPECT_EQ(ray.values[1].Int(), 218);
        const unsigned long long colour = static_cast<uint32_t>(ray.values[4].Int());
        EXPECT_EQ(colour & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_LE(colour >> 24, 100u);
        EXPECT_GE(colour >> 24, last);
        last = colour >> 24;
    }
    // The band's far end.
    EXPECT_EQ(rays.front().values, (hostsim::Values{118, 218, 137, 184, 0x00FFFFFFu}));
    EXPECT_GE(last, 95u);
    // The lines lie between the clip calls of the band.
    long clip = host.calls().Find("IRenderer::SetClip", static_cast<size_t>(host.calls().Find("IRenderer::ResetClip")));
    EXPECT_LT(clip, host.calls().Find("IRenderer::DrawLine"));
}

TEST_F(CoolDownDrawing, BandOfNoWidthDrawsNoRay) {
    std::string cell = Cell(100, 200, 36, 36);
    host.calls().Clear();
    // At this fraction the sweep's edge lies exactly on ray 0, which a band
    // of no width would have to divide by its width to draw.
    mgr()->DrawSweep(Args(cell), 0.25000003f, 0.0f);
    EXPECT_EQ(host.calls().Count("IRenderer::DrawLine"), 0u);
    EXPECT_EQ(host.calls().Count("IRenderer::SetClip"), 2u);
    EXPECT_EQ(host.calls().Count("IRenderer::ResetClip"), 2u);
}

// The remaining time in digits (14 x 16 normal, 16 x 18 second-style) and
// units (minute 12 x 12, hour 12 x 14, day 16 x 12) centred on (118, 218).
TEST_F(CoolDownDrawing, RemainingTime) {
    const std::string d = "IImage::Draw: " + Image(COOLDOWN_IMAGE_DIGITS);
    const std::string s = "IImage::Draw: " + Image(COOLDOWN_IMAGE_SECOND_DIGITS);
    struct Case {
        float seconds;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {9.3f, {d + "105, 210, 1", d + "117, 210, 0"}},
        {8.3f, {s + "110, 209, 9"}},  // the later half of a second
        {8.7f, {d + "111, 210, 9"}},
        {60.0f, {d + "105, 210, 6", d + "117, 210, 0"}},
        {61.0f, {d + "104, 210, 2", "IImage::Draw: " + Image(COOLDOWN_IMAGE_MINUTE) + "118, 214, 0"}},
        {600.0f, {d + "100, 210, 1", d + "110, 210, 0", "IImage::Draw: " + Image(COOLDOWN_IMAGE_MINUTE) + "122, 214, 0"}},
        {3601.0f, {d + "104, 210, 2", "IImage::Draw: " + Image(COOLDOWN_IMAGE_HOUR) + "118, 212, 0"}},
        {86401.0f, {d + "102, 210, 2", "IImage::Draw: " + Image(COOLDOWN_IMAGE_DAY) + "116, 214, 0"}},
        {0.0f, {}},
        {-3.5f, {}},
    };
    std::string cell = Cell(100, 200, 36, 36);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        host.calls().Clear();
        mgr()->DrawRemainingTime(c.seconds, Args(cell));
        EXPECT_EQ(Drawn(host), c.drawn);
    }
}

// The overlay shows the number only for sweeps longer than 2 s and not for
// shared cooldowns.
TEST_F(CoolDownDrawing, NumberOnlyAboveTwoSeconds) {
    host.skills().shared[SKILL_SHARED] = 30;
    struct Case {
        int skill;
        bool number;
    };
    const Case cases[] = {{SKILL_IN_STATE, false}, {SKILL_GROUP_5, true}, {SKILL_SHARED, false}};
    std::string cell = Cell(100, 200, 36, 36);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        Cast(c.skill);
        host.calls().Clear();
        mgr()->DrawOverlay(Args(cell), c.skill, PLAYER_LO, PLAYER_HI, 0);
        bool number = false;
        for (const std::string& call : Drawn(host, false))
            number = number || call.find(COOLDOWN_IMAGE_DIGITS) != std::string::npos;
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(host.calls().Count("IRenderer::SetClip"), 2u);
    }
}

// A cooldown until midnight shows its time and no sweep.
TEST_F(CoolDownDrawing, DailyGroupShowsTimeWithoutSweep) {
    Cast(SKILL_DAILY);
    std::string cell = Cell(100, 200, 36, 36);
    host.calls().Clear();
    mgr()->DrawOverlay(Args(cell), SKILL_DAILY, PLAYER_LO, PLAYER_HI, 0);
    EXPECT_EQ(host.calls().Count("IRenderer::SetClip"), 0u);
    EXPECT_GE(host.calls().Count("IImage::Draw"), 1u);
    // The item module's wide mark, centred on the cell.
    const auto marks = host.calls().Of("IImage::DrawWithColour");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].args, "res\\uires\\common\\CellMarkLarge.gsa, 106, 206, 2164260863, 0");
}

// 400 ms into the flash of a 10-frame strip: frame 5, centred. The owner's
// low half has its top bit set and still finds its flash.
TEST_F(CoolDownDrawing, ReadyFlashFrame) {
    Cast(SKILL_S);
    host.AdvanceClock(1500);
    host.Tick(0);
    host.Tick(400);
    std::string cell = Cell(100, 200, 36, 36);
    host.calls().Clear();
    mgr()->DrawOverlay(Args(cell), SKILL_S, PLAYER_LO, PLAYER_HI, 0);
    EXPECT_EQ(Drawn(host), (std::vector<std::string>{"IImage::DrawPart: " + Image(COOLDOWN_IMAGE_FLASH) +
                                                     "98, 198, 5, 16, 4294967295"}));
    // Another owner's cell shows nothing.
    host.calls().Clear();
    mgr()->DrawOverlay(Args(cell), SKILL_S, static_cast<int>(PET_GUID), static_cast<int>(PET_GUID >> 32), 0);
    EXPECT_TRUE(Drawn(host).empty());
}

// Cell boxes at the ends of the int range: the sweep, its rays, the
// remaining time and the ready flash are drawn with their box, clamped
// where it lies at the range's end, never wrapped around.
TEST_F(CoolDownDrawing, CellBoxesAtTheEndsOfTheIntRangeDrawWithTheirBox) {
    Cast(SKILL_GROUP_5);
    host.AdvanceClock(2500);
    Cast(SKILL_S);
    host.AdvanceClock(1500);
    host.Tick(0);
    host.Tick(400);  // SKILL_S flashes, SKILL_GROUP_5 sweeps with its time
    for (const ExtremeBox& box : kExtremeBoxes) {
        SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h);
        std::string cell = ExtremeCellRecord(box, 0, 0);
        for (int skill : {SKILL_GROUP_5, SKILL_S}) {
            hostsim::StandIn::Mark mark = host.Now();
            mgr()->DrawOverlay(Args(cell), skill, PLAYER_LO, PLAYER_HI, 0);
            std::vector<hostsim::CallRecord> draws = host.DrawsSince(mark);
            EXPECT_FALSE(draws.empty()) << skill;
            ExpectDrawnWithTheBox(box, draws);
        }
        for (float seconds : {9.3f, 600.0f, 86401.0f}) {
            hostsim::StandIn::Mark mark = host.Now();
            mgr()->DrawRemainingTime(seconds, Args(cell));
            ExpectDrawnWithTheBox(box, host.DrawsSince(mark));
        }
    }
}

// Without the day unit's image, day counts draw nothing; the rest draws.
class CoolDownWithoutDayUnit : public CoolDownTest {
    void BeforeStart() override {
        CoolDownTest::BeforeStart();
        hostsim::ImageInfo missing;
        missing.missing = true;
        host.world().SetImage(COOLDOWN_IMAGE_DAY, missing);
    }
};

TEST_F(CoolDownWithoutDayUnit, DaysDrawNothing) {
    std::string cell = Cell(100, 200, 36, 36);
    host.calls().Clear();
    mgr()->DrawRemainingTime(86401.0f, Args(cell));
    EXPECT_TRUE(Drawn(host).empty());
    mgr()->DrawRemainingTime(3601.0f, Args(cell));
    EXPECT_EQ(Drawn(host).size(), 2u);
}

}  // namespace
