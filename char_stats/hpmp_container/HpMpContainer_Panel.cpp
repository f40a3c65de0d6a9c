// The reservoir panel's cells (container 1810, cells 0 to 4): the player's
// HP and MP bars, the drain arc over cells 3 and 4, the cell queries of the
// panel and of container 109, and the tooltips.
#include <cmath>
#include <climits>
#include <numbers>

#include "HpMpContainer.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "Platform.h"
#include "Saturating.h"
#include "host/IGlintry.h"
#include "host/IImage.h"
#include "host/IRenderer.h"
#include "host/UiHooks.h"

namespace {
constexpr int PANEL_CELLS = 5;
constexpr int CELL_HP_BAR = 0;
constexpr int CELL_MP_BAR = 1;
constexpr int CELL_HP_ARC = 3;
constexpr int CELL_MP_ARC = 4;
// The bars fill upward from 70 pixels below the cell's top, at most 63 high.
constexpr int BAR_BOTTOM = 70;
constexpr int BAR_HEIGHT = 63;
constexpr int MP_BAR_DX = -53;
// The arc: a radius of 40 pixels, swept over 0.68 pi from 0.54 pi (HP, to the
// left) or from 0.46 pi (MP, to the right) while the pool's drain plays.
constexpr float ARC_RADIUS = 40.0f;
constexpr float ARC_SPAN = static_cast<float>(0.68 * std::numbers::pi);
constexpr float ARC_HP_START = static_cast<float>(0.54 * std::numbers::pi);
constexpr float ARC_MP_START = static_cast<float>(0.46 * std::numbers::pi);
constexpr int ARC_MP_DX = 5;
constexpr int ARC_HP_DY = 46;
constexpr int ARC_MP_DY = 47;

bool IsPanelCell(int index) { return index >= 0 && index < PANEL_CELLS; }

}  // namespace

int CHpMpContainer::OnPanelDraw(HookRecord record) {
    const bytes::View cell(record.Data(), record.Size());
    if (cell.I32(hook_draw::CONTAINER) != CONTAINER_HPMP_PANEL) return 0;
    if (!ReservoirInstance().Data() || !m_renderer || !m_hpBar || !m_mpBar) return 0;
    switch (cell.I32(hook_draw::INDEX)) {
    case CELL_HP_BAR: DrawBar(cell, POOL_PLAYER_HP, m_hpBar, 0); break;
    case CELL_MP_BAR: DrawBar(cell, POOL_PLAYER_MP, m_mpBar, MP_BAR_DX); break;
    case CELL_HP_ARC: MoveArc(cell, POOL_PLAYER_HP); break;
    case CELL_MP_ARC: MoveArc(cell, POOL_PLAYER_MP); break;
    default: break;
    }
    return 0;
}

// The bar's height is the pool's share of its total, at most the whole bar;
// a pool without a total, or below zero, draws nothing.
void CHpMpContainer::DrawBar(const bytes::View& cell, int pool, IImage* bar, int dx) {
    const PoolValues values = PoolOf(ReservoirInstance(), pool);
    int height = 0;
    if (values.total > 0) {
        float share = static_cast<float>(values.current) / static_cast<float>(values.total);
        share = share < 0.0f ? 0.0f : share > 1.0f ? 1.0f : share;
        height = static_cast<int>(share * static_cast<float>(BAR_HEIGHT));
    }
    const int x = cell.I32(hook_draw::X);
    const int y = cell.I32(hook_draw::Y);
    m_renderer->SetClip(x, sat::Sum(y, BAR_BOTTOM, -height), bar->GetWidth(), height);
    bar->Draw(sat::Sum(x, dx), y, 0);
    m_renderer->ResetClip();
}

void CHpMpContainer::MoveArc(const bytes::View& cell, int pool) {
    const uint32_t left = m_animTimers[pool];
    if (!left || !m_animDuration || !m_effects || !m_arcHandle) return;
    const float swept = static_cast<float>(left) * ARC_SPAN / static_cast<float>(m_animDuration);
    const long long x = cell.I32(hook_draw::X);
    const long long y = cell.I32(hook_draw::Y);
    float angle, cx, cy;
    if (pool == POOL_PLAYER_HP) {
        angle = swept + ARC_HP_START;
        cx = static_cast<float>(x + cell.I32(hook_draw::W));
        cy = static_cast<float>(y + ARC_HP_DY);
    } else {
        angle = ARC_MP_START - swept;
        cx = static_cast<float>(x + ARC_MP_DX);
        cy = static_cast<float>(y + ARC_MP_DY);
    }
    m_effects->MoveEffect(m_arcHandle, sat::Truncate(cx + ARC_RADIUS * std::cos(angle)),
                          sat::Truncate(cy - ARC_RADIUS * std::sin(angle)));
}

int CHpMpContainer::OnCellQuery(HookRecord record) {
    const int container = bytes::I32(record.Data(), record.Size(), hook_query_cell::CONTAINER);
    const int index = bytes::I32(record.Data(), record.Size(), hook_query_cell::INDEX);
    if ((container != CONTAINER_HPMP_PANEL && container != CONTAINER_HPMP) || !IsPanelCell(index)) return 0;
    record.U8(hook_query_cell::SWITCHES + 0, 0);
    record.U8(hook_query_cell::SWITCHES + 1, 1);
    record.U8(hook_query_cell::SWITCHES + 2, 0);
    record.U8(hook_query_cell::SWITCHES + 4, 0);
    return 1;
}

int CHpMpContainer::OnPanelTooltip(HookRecord record) {
    const int container = bytes::I32(record.Data(), record.Size(), hook_tooltip::CONTAINER);
    const int index = bytes::I32(record.Data(), record.Size(), hook_tooltip::INDEX);
    if (container != CONTAINER_HPMP_PANEL || !IsPanelCell(index)) return 0;
    char text[hook_tooltip::TEXT_SIZE];
    if (IHostItem* item = ReservoirItem()) {
        const bytes::View instance = item_data::Instance(item);
        if (!instance.Data()) return 1;
        const PoolValues hp = PoolOf(instance, POOL_PLAYER_HP);
        const PoolValues mp = PoolOf(instance, POOL_PLAYER_MP);
        wnsprintfA(text, sizeof text, STORED("生命储量：%d/%d\n法力储量：%d/%d\n      点击打开面板"), hp.current, hp.total,
                   mp.current, mp.total);
    } else {
        wnsprintfA(text, sizeof text, "%s",
                   STORED("/F01/T01/C01天仙续命/C00/F00/T00\n\n装备续命珠后可以自动为角色和宠物补充生命值和法力值"));
    }
    record.Text(hook_tooltip::TEXT, text);
    record.U8(hook_tooltip::TEXT + hook_tooltip::TEXT_SIZE - 1, 0);
    return 1;
}
