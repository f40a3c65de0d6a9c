// The refine request, built and sent from the animation's send phase, and
// the server's results.
#include <algorithm>

#include "EquipRefine.h"
#include "IRefItem.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "UIValue.h"
#include "WorkshopRequests.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/ITidings.h"

namespace {

constexpr int REFINE_STATE_BAND_BASE = 9;

// One bag cell of the stones a request takes, with how many it takes.
struct StoneEntry {
    int cell = 0;
    int count = 0;
};

// Merges the units (one bag cell each) into per-cell entries in order of
// first appearance; the number of entries.
int MergeUnits(const int* units, int count, StoneEntry* entries) {
    int used = 0;
    for (int i = 0; i < count; ++i) {
        int e = 0;
        while (e < used && entries[e].cell != units[i]) ++e;
        if (e == used) entries[used++] = {units[i], 0};
        ++entries[e].count;
    }
    return used;
}

}  // namespace

void CEquipRefine::SetBusy(bool busy) {
    SetControlProperty(m_ui, STORED("EquipRefineDlg.RefineBusy"), UIVALUE_ENABLE, busy ? 1.0 : 0.0);
}

bool CEquipRefine::SendRequest() {
    if (!m_net || !m_dialogOpen) return false;
    EquipOpRequest request(EQUIP_OP_REFINE);
    bytes::Writer out = request.Writer();
    if (m_automatic) {
        out.U8(refine_request::TARGET_LEVEL, static_cast<uint8_t>(m_targetLevel));
        out.U8(refine_request::BUY_WITH_GOLD, m_buyWithGold ? 1 : 0);
    }
    IItemContainer* cells = Cells();
    if (!cells || !cells->GetItem(0) || !cells->GetItem(1)) return false;
    CellEquipment equipment = Equipment();
    IRefItem* reference = RefItemOf(equipment.cell);
    if (!equipment.item || !reference) return false;

    StonePlan plan = ResolveStones(RefineLevel(equipment) + 1, Grade(equipment), m_boundAllowed);
    WriteItemLocation(out, refine_request::EQUIPMENT, SERVER_CONTAINER_BAG, reference->GetRefIndex(), 1);
    out.U8(refine_request::FAMILY, m_familyMode ? refine_request::FAMILY_REFINE : 0);

    StoneUnits units = CollectUnits(plan, m_boundAllowed);
    if (units.count < plan.needed && units.found >= plan.needed) {
        // The bag has the stones, but spread over more cells than the request
        // has locations for: the player must gather them first.
        ChannelNote(Host(), "提交的数量超额！");
        if (m_tidings) m_tidings->ShowNotice(STORED("精炼石分散在太多格子中，请先整理背包"));
        EndAutomaticRun();
        return false;
    }
    if (units.count < plan.needed && !(m_automatic && CycleCheck())) {
        if (m_tidings) m_tidings->ShowNotice(STORED("精炼石数量不足，无法进行精炼"));
        return false;
    }
    // Short of stones only in the automatic mode: the server completes the
    // missing ones with gold.
    int taken = std::min(units.count, plan.needed);

    StoneEntry entries[REFINE_STONE_CELLS];
    int entryCount = MergeUnits(units.cells, taken, entries);
    if (entryCount > static_cast<int>(refine_request::STONE_ROOM)) return false;  // never past the layout
    int container = m_items->ToServerBag(CONTAINER_BAG);
    int total = 0;
    for (int e = 0; e < entryCount; ++e) {
        int stones = std::min(entries[e].count, plan.needed - total);
        total += stones;
        WriteItemLocation(out, refine_request::STONES + item_location::SIZE * static_cast<size_t>(e), container,
                          entries[e].cell, stones);
    }
    out.I16(refine_request::STONE_COUNT, static_cast<int16_t>(entryCount));
    SendFunctionRequest(this, FUNC_EQUIP, request);
    m_requestOutstanding = true;
    return true;
}

int CEquipRefine::OnRefineResult(const EquipResult& result) {
    // Only the answer to a request of this module counts: an unsolicited or
    // repeated result changes nothing.
    if (!m_requestOutstanding) return 0;
    m_requestOutstanding = false;
    // The result changes the dialog's cells only while the dialog is open.
    IItemContainer* cells = m_dialogOpen ? Cells() : nullptr;
    if (cells) {
        int cell = result.body.I8(refine_result::EQUIPMENT_CELL);
        if (cell >= 0 && cell < REFINE_BAG_CELLS) {
            if (m_items->GetItem(CONTAINER_BAG, cell)) {
                cells->RemoveItem(0);
                Reference(cells, 0, CONTAINER_BAG, cell);
            } else {
                SoftAssert(Host(), kSource, __LINE__);
            }
        } else if (cell == REFINE_BAG_CELLS) {
            SoftAssert(Host(), kSource, __LINE__);
        }
    }
    if (result.result == 0) {
        ShowMessage(TEXT_REFINE_SUCCESS);
        PlaySoundCue(this, SOUND_WORKSHOP_SUCCESS);
        m_success = true;
        if (m_bandEffect == BandEffect::Armed) m_bandEffect = BandEffect::None;
    } else {
        ShowMessage(result.result);
        PlaySoundCue(this, SOUND_WORKSHOP_FAIL);
        m_success = false;
        if (m_bandEffect == BandEffect::Armed) m_bandEffect = BandEffect::Show;
    }
    AddRunToTotals();
    if (cells) {
        ReleaseGreyedCells();
        RefillStoneCells();
    }
    m_phase = RefinePhase::Result;
    SetBusy(false);
    return 1;
}

int CEquipRefine::OnRefineState(const EquipResult&) {
    if (!m_dialogOpen) return 0;
    CellEquipment equipment = Equipment();
    if (!equipment.equip || !equipment.data) return 0;
    // The server's refine state names the band of refine levels 8 to 14 (two
    // levels a band, rounded toward zero); other levels lie outside the slots.
    m_blessPending = true;
    m_band = (RefineLevel(equipment) - REFINE_STATE_BAND_BASE) / 2;
    return 0;
}
