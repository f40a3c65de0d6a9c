// The embroidery's cell drawing: the transfer's result item, and on the
// embroider tab the material cells with their counts and the animation
// that runs once through its image's frames after an embroider (cell 4) or
// a re-roll (both cells).
#include "EquipEmbroider.h"

#include "IWareloft.h"
#include "Platform.h"
#include "Saturating.h"
#include "WorkshopDialog.h"
#include "WorkshopUi.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"

namespace {
constexpr uint32_t COUNT_COLOUR = 0xFFFFFFFFu;
constexpr uint32_t NONE_COLOUR = 0xFFFF0000u;  // the bag holds none
constexpr int DRAW_MODE = 16;
constexpr uint32_t IMAGE_COLOURS = 0xFFFFFFFFu;
}  // namespace

int CEquipEmbroider::OnCellDraw(HookRecord record) {
    IImage* image = ImageAt(0);
    const bytes::View cell = ReadHook(record);
    if (!m_items || !image || !cell.Data()) return 0;
    const int container = cell.I32(hook_draw::CONTAINER);
    const int index = cell.I32(hook_draw::INDEX);
    if (m_tab == EMBROID_TAB_TRANSFER && container == CONTAINER_EMBROID_TRANSFER) {
        if (index != EMBROID_RESULT_CELL) return 0;
        DrawCellItem(record, m_items->GetPutResultItem());
        return 1;
    }
    const bool materialCell = index == EMBROID_CELL_MATERIAL || index == EMBROID_CELL_CLEAR_TOOL;
    if (container != CONTAINER_OPERATION || !materialCell || m_tab != EMBROID_TAB_EMBROID || m_fashionCell == -1)
        return 0;
    DrawCellItem(record, ItemInCell(Cells(), index));
    const int count = index == EMBROID_CELL_MATERIAL ? m_materialCount : m_clearToolCount;
    m_items->DrawStackCount(reinterpret_cast<const ItemCellArgs*>(record.Data()), count,
                            count == 0 ? NONE_COLOUR : COUNT_COLOUR, false);

    // Each counter runs once through the frames and then stops.
    if (m_frameCount < 0) m_frameCount = image->GetFrameCount();
    for (int& frame : m_animation)
        if (frame >= m_frameCount) frame = -1;
    const int frame = m_animation[index == EMBROID_CELL_MATERIAL ? 0 : 1];
    if (frame >= 0)
        image->DrawPart(sat::Sum(cell.I32(hook_draw::X), -(cell.I32(hook_draw::W) / 2)),
                        sat::Sum(cell.I32(hook_draw::Y), -(cell.I32(hook_draw::H) / 2)), frame, DRAW_MODE, IMAGE_COLOURS);
    const uint32_t now = GetTickCount();
    if (static_cast<uint32_t>(now - m_lastStep) >= EMBROID_ANIMATION_STEP_MS) {
        m_lastStep = now;
        for (int& counter : m_animation)
            if (counter >= 0) ++counter;
    }
    return 1;
}
