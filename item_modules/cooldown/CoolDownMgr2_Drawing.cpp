// The cooldown overlay of an icon cell: the shaded clock sweep with its band
// of fading rays, the remaining time in digit images, the daily mark and the
// ready flash.
//
// The arithmetic is single-precision float step by step, with the constants
// as written here; the quadrant and ray boundaries depend on it (a fraction of
// 0.25 sweeps the lower right quadrant, not the upper right one).
#include <algorithm>
#include <cmath>
#include <climits>

#include "CellBox.h"
#include "CoolDownMgr2.h"
#include "ItemLibraryLinks.h"
#include "host/IImage.h"
#include "host/IRenderer.h"
#include "host/ISkillData.h"
#include "host/UiHooks.h"

namespace {
constexpr float TWO_PI = 6.283185f;
constexpr float PI = 3.1415925f;
constexpr float HALF_PI = 1.5707963f;
constexpr float THREE_HALF_PI = 4.712389f;
// The angle between two neighbouring rays (2 pi / 300).
constexpr float RAY_STEP = 0.02094395f;
constexpr float RAY_LENGTH = 40.0f;
// A sweep's total time is shown only when it is longer than this (seconds).
constexpr float SHORTEST_SHOWN = 2.0f;
constexpr uint32_t KEEP_COLOURS = 0xFFFFFFFF;
constexpr uint32_t WHITE = 0x00FFFFFF;
constexpr int DRAW_PART_PLAIN = 0;
constexpr int DRAW_PART_ADDITIVE = 16;

// The four 18 x 18 quadrants, clockwise from the upper right.
constexpr int QUADRANT_SIZE = 18;
constexpr int QUADRANT_X[4] = {18, 18, 0, 0};
constexpr int QUADRANT_Y[4] = {0, 18, 18, 0};
constexpr int BAND_CLIP = 32;
}  // namespace

void CCoolDownMgr2::BuildRays() {
    for (size_t i = 0; i < RAY_COUNT; ++i) {
        float turned = static_cast<float>(static_cast<int>(i) * 2) * PI;
        float angle = turned / static_cast<float>(RAY_COUNT);
        m_rays[i].dx = static_cast<int>(std::cos(angle) * RAY_LENGTH);
        m_rays[i].dy = static_cast<int>(std::sin(angle) * RAY_LENGTH);
    }
}

void CCoolDownMgr2::DrawOverlay(const ItemCellArgs* cell, int id, int ownerLo, int ownerHi, int) {
    if (!cell) return;
    float fraction = 0.0f;
    float rate = 0.0f;
    if (!QueryCoolDown(id, ownerLo, ownerHi, &fraction, &rate)) {
        DrawReadyFlash(cell, id, Owner(ownerLo, ownerHi));
        return;
    }
    // rate x duration (ms) is 2 pi x 100, so this is the duration in seconds.
    float total = 0.0f;
    if (rate != 0.0f) {
        float turns = TWO_PI / rate;
        total = turns * 0.1f;
    }
    float left = (1.0f - fraction) * total;

    bytes::View row = GroupRow(CoolDownGroupOf(id));
    if (row.Data() && row.U8(cooldown_group_row::KIND) == cooldown_group_row::KIND_DAILY) {
        if (g_itemLinks.drawCellMarkA) g_itemLinks.drawCellMarkA(cell);
        if (rate != 0.0f) DrawRemainingTime(left, cell);
        return;
    }
    DrawSweep(cell, fraction, rate);
    bool shared = m_skillData && m_skillData->HasSharedCoolDown(id);
    if (rate != 0.0f && total > SHORTEST_SHOWN && !shared) DrawRemainingTime(left, cell);
}

void CCoolDownMgr2::DrawSweep(const ItemCellArgs* cell, float fraction, float rate) {
    IImage* quadrant = m_images[IMAGE_QUADRANT];
    IImage* sweep = m_images[IMAGE_SWEEP];
    if (!cell || !quadrant || !sweep || !m_renderer) return;
    CellBox box = ReadCellBox(cell);

    // g: the sweep's clockwise angle from twelve o'clock.
    float g = fraction * TWO_PI;
    auto drawQuadrant = [&](int q) {
        quadrant->DrawPart(sat::Sum(box.x, QUADRANT_X[q]), sat::Sum(box.y, QUADRANT_Y[q]), 0, DRAW_PART_PLAIN,
                           KEEP_COLOURS);
    };
    if (g < THREE_HALF_PI) drawQuadrant(3);
    if (g < PI) drawQuadrant(2);
    if (g < HALF_PI) drawQuadrant(1);
    int swept = g < HALF_PI ? 0 : g < PI ? 1 : g < THREE_HALF_PI ? 2 : 3;

    m_renderer->SetClip(sat::Sum(box.x, QUADRANT_X[swept]), sat::Sum(box.y, QUADRANT_Y[swept]), QUADRANT_SIZE,
                        QUADRANT_SIZE);
    sweep->SetRotationCentre(sweep->GetWidth() / 2, sweep->GetHeight() / 2);
    sweep->SetRotation(fraction * 360.0f);
    sweep->Draw(box.CentreX(), box.CentreY(), 0);
    sweep->SetRotation(0.0f);
    sweep->SetRotationCentre(0, 0);
    m_renderer->ResetClip();

    // The band of rays behind the sweep's edge, fading from the edge back.
    float band = rate * 5.0f * 0.5f;
    m_renderer->SetClip(box.x, box.y, BAND_CLIP, BAND_CLIP);
    int cx = box.CentreX();
    int cy = box.CentreY();
    float low = g - band;
    // A band of no width has no rays (and nothing to divide by).
    for (size_t i = 0; band > 0.0f && i < RAY_COUNT; ++i) {
        float d = static_cast<float>(static_cast<int>(i)) * RAY_STEP;
        float t = d >= 0.0f && d < HALF_PI ? HALF_PI - d : TWO_PI - d + HALF_PI;
        float e = TWO_PI - t;  // ray i's clockwise angle from twelve o'clock
        e = e - PI;
        if (e < 0.0f) e = e + TWO_PI;
        if (e < low || e > g) continue;
        float behind = g - e;
        float strength = band - behind;
        float scaled = strength * 100.0f;
        float alpha = scaled / band;
        uint32_t colour = (static_cast<uint32_t>(static_cast<int>(alpha)) << 24) | WHITE;
        m_renderer->DrawLine(cx, cy, sat::Sum(cx, m_rays[i].dx), sat::Sum(cy, m_rays[i].dy), colour);
    }
    m_renderer->ResetClip();
}

void CCoolDownMgr2::DrawRemainingTime(float seconds, const ItemCellArgs* cell) {
    IImage* digits = m_images[IMAGE_DIGITS];
    IImage* secondDigits = m_images[IMAGE_SECOND_DIGITS];
    if (!cell || !digits || !secondDigits || !m_images[IMAGE_MINUTE_UNIT] || !m_images[IMAGE_HOUR_UNIT]) return;
    // Whole seconds, rounded up; no time left (or a value that is no number)
    // shows nothing.
    float up = std::ceil(seconds);
    if (!(up >= 1.0f)) return;
    int n = up < static_cast<float>(INT_MAX / 2) ? static_cast<int>(up) : INT_MAX / 2;
    CellBox box = ReadCellBox(cell);
    int cx = box.CentreX();
    int cy = box.CentreY();
    int gap = sat::Sum(digits->GetWidth(), -10) / 2;

    if (n < 10) {
        // In the later half of a second the digit comes from the second strip.
        float over = static_cast<float>(n) - seconds;
        IImage* strip = over > 0.5f ? secondDigits : digits;
        strip->Draw(sat::Sum(cx, -(strip->GetWidth() / 2)), sat::Sum(cy, -(strip->GetHeight() / 2)), n);
        return;
    }
    int top = sat::Sum(cy, -(digits->GetHeight() / 2));
    if (n <= 60) {
        digits->Draw(sat::Sum(cx, -gap, -11), top, n / 10);
        digits->Draw(sat::Sum(cx, -gap, 1), top, n % 10);
        return;
    }

    IImage* unit;
    int per;
    if (n <= 3600) {
        unit = m_images[IMAGE_MINUTE_UNIT];
        per = 60;
    } else if (n <= 86400) {
        unit = m_images[IMAGE_HOUR_UNIT];
        per = 3600;
    } else {
        unit = m_images[IMAGE_DAY_UNIT];
        per = 86400;
    }
    if (!unit) return;
    int value = n / per + (n % per != 0);
    int figures[10];
    int k = 0;
    for (int rest = value; rest > 0 && k < 10; rest /= 10) figures[k++] = rest % 10;
    std::reverse(figures, figures + k);

    int unitTop = sat::Sum(cy, digits->GetHeight() / 2, -unit->GetHeight());
    if (k == 1) {
        int half = sat::Sum(unit->GetWidth(), 12) / 2;
        digits->Draw(sat::Sum(cx, -half, -gap), top, figures[0]);
        unit->Draw(sat::Sum(cx, -half, 12), unitTop, 0);
        return;
    }
    int half = sat::Sum(unit->GetWidth(), 10 * k) / 2;
    for (int j = 0; j < k; ++j) digits->Draw(sat::Sum(cx, -half, -gap, 10 * j), top, figures[j]);
    unit->Draw(sat::Sum(cx, -half, 10 * k), unitTop, 0);
}

void CCoolDownMgr2::DrawReadyFlash(const ItemCellArgs* cell, int id, uint64_t owner) {
    IImage* flash = m_images[IMAGE_FLASH];
    if (m_flashes.empty() || !flash) return;
    std::vector<int> chain = GroupChain(CoolDownGroupOf(id), QUERY_CHAIN);
    const Flash* youngest = nullptr;
    for (const Flash& f : m_flashes) {
        if (f.owner != owner) continue;
        bool ours = (f.list == LIST_OWN && f.id == id) ||
                    (f.list == LIST_GROUP && std::find(chain.begin(), chain.end(), f.id) != chain.end());
        if (ours && (!youngest || f.age < youngest->age)) youngest = &f;
    }
    if (!youngest) return;
    int frame = flash->GetFrameCount() * youngest->age / FLASH_MS;
    CellBox box = ReadCellBox(cell);
    flash->DrawPart(sat::Sum(box.CentreX(), -(flash->GetWidth() / 2)), sat::Sum(box.CentreY(), -(flash->GetHeight() / 2)), frame,
                    DRAW_PART_ADDITIVE, KEEP_COLOURS);
}
