// Cell boxes at the ends of the int range, and the check that what a cell
// drawing drew stayed with its box: a sum that wrapped around would put a
// picture on the far side of the screen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "Bytes.h"
#include "StandIn.h"
#include "host/UiHooks.h"

struct ExtremeBox {
    int x, y, w, h;
};

inline const ExtremeBox kExtremeBoxes[] = {
    {INT_MIN, INT_MIN, 36, 36},          // the far upper left
    {INT_MAX, INT_MAX, 36, 36},          // the far lower right, the cell itself past the end
    {INT_MAX - 20, INT_MIN + 20, 36, 36},
    {100, 50, INT_MAX, INT_MAX},         // sizes at the ends
    {100, 50, INT_MIN, INT_MIN},
    {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
    {INT_MAX, INT_MIN, INT_MAX, INT_MIN},
};

// A cell-draw record of the box for a cell of a container.
inline std::string ExtremeCellRecord(const ExtremeBox& box, int container, int index) {
    std::string record(hook_draw::SIZE, '\0');
    bytes::Writer out(record.data(), record.size());
    out.I32(hook_draw::X, box.x);
    out.I32(hook_draw::Y, box.y);
    out.I32(hook_draw::W, box.w);
    out.I32(hook_draw::H, box.h);
    out.I32(hook_draw::CONTAINER, container);
    out.I32(hook_draw::INDEX, index);
    return record;
}

// Every point drawn lies within `reach` pixels of the box, the box taken
// without overflow and the limits clamped to the int range. A draw call's
// point is its first two numbers after the image or frame it names.
inline void ExpectDrawnWithTheBox(const ExtremeBox& box, const std::vector<hostsim::CallRecord>& draws,
                                  int64_t reach = 256) {
    auto span = [reach](int start, int length, int64_t* lo, int64_t* hi) {
        const int64_t end = int64_t{start} + length;
        *lo = std::max<int64_t>(INT_MIN, std::min<int64_t>(start, end) - reach);
        *hi = std::min<int64_t>(INT_MAX, std::max<int64_t>(start, end) + reach);
    };
    int64_t xLo, xHi, yLo, yHi;
    span(box.x, box.w, &xLo, &xHi);
    span(box.y, box.h, &yLo, &yHi);
    for (const hostsim::CallRecord& draw : draws) {
        const hostsim::Values& v = draw.values;
        const size_t first = !v.empty() && !v[0].IsInteger() ? 1 : 0;
        if (v.size() < first + 2) continue;
        SCOPED_TRACE(draw.op + "(" + draw.args + ")");
        // DrawLine's second point too.
        for (size_t at = first; at + 1 < v.size() && at < first + (draw.op == "IRenderer::DrawLine" ? 4 : 2); at += 2) {
            EXPECT_GE(v[at].Int(), xLo);
            EXPECT_LE(v[at].Int(), xHi);
            EXPECT_GE(v[at + 1].Int(), yLo);
            EXPECT_LE(v[at + 1].Int(), yHi);
        }
    }
}
