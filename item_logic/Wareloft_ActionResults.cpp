// Results of item actions. Some uses change another item; the server answers
// by replacing that item's instance, and the host's item system calls back
// with the old and the new instance. The result report compares values of the
// two and shows the texts a use on a target left for it, or the message of an
// item-action row; the action effect plays a screen effect when the stack
// grew. Each callback acts only for the item whose GUID its record names.
#include "Wareloft.h"
#include "WareloftNumbers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ItemData.h"
#include "ItemTables.h"
#include "host/IDataTable.h"
#include "host/IEffect.h"
#include "host/IGlintry.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/INudgery.h"
#include "host/IRenderer.h"
#include "host/IVistapane.h"

namespace {

constexpr int USED_ITEM_EVENT = 519;
// Kinds of the entries of a use on a target: which value of the target's
// instance is compared.
constexpr uint8_t ACTION_COMPARES_USES = 1;      // int32 at instance offset 17
constexpr uint8_t ACTION_COMPARES_VALUE_50 = 2;  // int32 at instance offset 50
constexpr int EFFECT_OFFSET_X = 120;

bytes::View InstanceView(const void* instance) { return bytes::View(instance, item_instance::SIZE); }

uint64_t GuidOf(const bytes::View& instance) {
    return static_cast<uint64_t>(instance.U32(item_instance::GUID)) |
           (static_cast<uint64_t>(instance.U32(item_instance::GUID + 4)) << 32);
}

// The stack grew; counts are compared as the unsigned bytes they are.
bool StackGrew(const bytes::View& before, const bytes::View& after) {
    return !before.Data() || before.U8(item_instance::COUNT) < after.U8(item_instance::COUNT);
}

}  // namespace

const void* CWareloft::ReportItemActionResult(const void* oldInstance, const void* newInstance) {
    INudgery* nudgery = g_wareloftPeers.nudgery;
    const bytes::View before = InstanceView(oldInstance);
    const bytes::View after = InstanceView(newInstance);
    if (oldInstance) {
        if (!newInstance) return oldInstance;
        if (m_pendingActionGuid == GuidOf(after) && nudgery) {
            for (size_t e = 0; e < ACTION_ENTRY_COUNT; ++e) {
                const bytes::View entry(m_pendingAction + e * ACTION_ENTRY_SIZE, ACTION_ENTRY_SIZE);
                const uint8_t kind = entry.U8(0);
                const size_t at = kind == ACTION_COMPARES_USES       ? item_instance::general::USES
                                  : kind == ACTION_COMPARES_VALUE_50 ? item_instance::general::VALUE_50
                                                                     : 0;
                if (at == 0 || after.I32(at) >= before.I32(at)) continue;
                char text[ACTION_TEXT_SIZE + 1];
                entry.Text(1, ACTION_TEXT_SIZE, text, sizeof text);
                nudgery->ShowMessageText(0, MESSAGE_FREE_TEXT, "%s", text);
                break;
            }
            std::memset(m_pendingAction, 0, sizeof m_pendingAction);
            m_pendingActionGuid = 0;
        }
    }
    if (newInstance && m_actionReport.guid == GuidOf(after) && nudgery) {
        if (StackGrew(before, after)) nudgery->ShowMessageText(0, m_actionReport.a, "%d", m_actionReport.b);
        m_actionReport = ActionReport{};
        return nullptr;
    }
    return oldInstance;
}

void CWareloft::PlayItemActionEffect(const void* oldInstance, const void* newInstance) {
    const WareloftPeers& peers = g_wareloftPeers;
    const bytes::View before = InstanceView(oldInstance);
    const bytes::View after = InstanceView(newInstance);
    if (!newInstance || m_actionReport.guid != GuidOf(after) || !peers.effects) return;
    if (StackGrew(before, after)) {
        const int number = m_actionReport.a;
        char name[260] = {};
        std::snprintf(name, sizeof name, STORED("VZ%02d_%05d.eff"), number / 100000, number % 100000);
        if (IEffect* effect = peers.effects->CreateEffect(name, 0, -1, 0.0f, 0, EFFECT_LAYER)) {
            if (peers.renderer) {
                const int x = static_cast<uint16_t>(peers.renderer->GetScreenWidth()) / 2 + EFFECT_OFFSET_X;
                const int y = static_cast<uint16_t>(peers.renderer->GetScreenHeight()) / 2;
                peers.effects->PlayEffect(effect, x, y, 1);
            }
            // Each play makes its own effect, so each is given back.
            effect->Release();
        }
    }
    m_actionReport = ActionReport{};
}

const void* CWareloft::ReportCallback(const void* oldInstance, const void* newInstance) {
    return m_pSingleton ? m_pSingleton->ReportItemActionResult(oldInstance, newInstance) : oldInstance;
}

const void* CWareloft::EffectCallback(const void* oldInstance, const void* newInstance) {
    if (m_pSingleton) m_pSingleton->PlayItemActionEffect(oldInstance, newInstance);
    return nullptr;
}

void CWareloft::SetPendingItemAction(const unsigned char* block, uint64_t targetGuid) {
    std::memset(m_pendingAction, 0, sizeof m_pendingAction);
    if (block) std::memcpy(m_pendingAction, block, sizeof m_pendingAction);
    m_pendingActionGuid = targetGuid;
    if (IGoodsbase* goods = GetGoodsbase()) goods->SetCallback(&ReportCallback);
}

bool CWareloft::ArmItemActionReport(IHostItem* item) {
    if (!item || !m_itemActions) return false;
    const bytes::View row(item_data::FindRow(m_itemActions, item->GetId()),
                          static_cast<size_t>(std::max(0, m_itemActions->GetRowSize())));
    using namespace item_action_row;
    for (size_t e = 0; e < ENTRY_COUNT; ++e) {
        const bytes::View entry = row.Sub(ENTRIES + e * ENTRY_SIZE, ENTRY_SIZE);
        const uint8_t kind = entry.U8(KIND);
        if (kind != KIND_REPORT && kind != KIND_EFFECT) continue;
        m_actionReport = ActionReport{entry.I32(A), entry.I32(B), item->GetGuid()};
        if (IGoodsbase* goods = GetGoodsbase()) goods->SetCallback(kind == KIND_REPORT ? &ReportCallback : &EffectCallback);
        return true;
    }
    return false;
}

void CWareloft::SetUsedItem(int a, int b) {
    m_usedItem[0] = a;
    m_usedItem[1] = b;
    if (g_wareloftPeers.ui) g_wareloftPeers.ui->FireScriptEvent(USED_ITEM_EVENT, "%d, %d, %d", a, 0, b);
}
