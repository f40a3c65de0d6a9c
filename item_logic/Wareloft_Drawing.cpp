// Drawing into item cells: the images the cell drawing uses (made at start),
// stack counts, frames and marks, and the routines the item objects draw with
// (the icon in its cell, the grey mask, the unusable mark). The cell-draw
// hook itself is in Wareloft_DrawingCells.cpp.
#include "Wareloft.h"
#include "WareloftNumbers.h"

#include <charconv>
#include <cstdio>

#include "CellBox.h"
#include "host/Glyphbank2.h"
#include "host/IImage.h"
#include "host/IRenderer.h"

namespace {

constexpr uint32_t GREY_COVER = 0x80808080u;
constexpr uint32_t MARK_COLOUR = 0x80FFFFFFu;
constexpr uint32_t KEEP_COLOURS = 0xFFFFFFFFu;
constexpr int COUNT_MARGIN = 2;       // the count plate's distance from the cell's lower right corner
constexpr int COUNT_FONT_SIZE = 12;
constexpr int COUNT_ALIGN = 5;
constexpr int ICON_MODE_PLAIN = 0;
constexpr int ICON_MODE_GREY = 2;

// The drawing module: the item module while it exists.
CWareloft* Module() { return CSingleton<CWareloft>::m_pSingleton; }

// Where an image of `width` x `height` sits centred on the cell.
int CentredX(const CellBox& box, int width) { return sat::Centred(box.x, box.w, width); }
int CentredY(const CellBox& box, int height) { return sat::Centred(box.y, box.h, height); }

}  // namespace

// The images of the cell drawing in the order of their creation, with the
// group whose one soft assert reports a missing member (0: none).
void CWareloft::CreateCellImages() {
    IRenderer* renderer = g_wareloftPeers.renderer;
    if (!renderer) return;
    struct ImageRow {
        bool frame;  // one of the frame images, else one of the image set
        int slot;
        const char* path;  // encoded, unless plain
        int group;
        bool plain = false;
    };
    static const ImageRow kImages[] = {
        {false, IMAGE_COUNT_PLATE_1, STORED_RAW("res\\uires\\common\\CountPlate1.gsa"), 1},
        {false, IMAGE_COUNT_PLATE_2, STORED_RAW("res\\uires\\common\\CountPlate2.gsa"), 1},
        {false, IMAGE_COUNT_PLATE_3, STORED_RAW("res\\uires\\common\\CountPlate3.gsa"), 1},
        {false, IMAGE_MARK_NARROW, STORED_RAW("res\\uires\\common\\CellMarkSmall.gsa"), 2},
        {false, IMAGE_MARK_WIDE, STORED_RAW("res\\uires\\common\\CellMarkLarge.gsa"), 2},
        {false, IMAGE_MARK_EQUIPMENT, STORED_RAW("res\\uires\\common\\CellMarkEquip.gsa"), 2},
        {false, IMAGE_CELL_BACKGROUND, STORED_RAW("res\\uires\\common\\CellBack.gsa"), 2},
        {false, IMAGE_CLOSED_CELL, STORED_RAW("res\\uires\\common\\CellClosed.gsa"), 2},
        {false, IMAGE_DRAG_HIGHLIGHT, STORED_RAW("res\\uires\\common\\CellDragLight.gsa"), 2},
        {false, IMAGE_CURRENT_SKILL, STORED_RAW("res\\uires\\common\\CellSkillMark.gsa"), 2},
        {false, IMAGE_BAG_BAR_FRAME, STORED_RAW("res\\uires\\common\\CellBagBar.gsa"), 2},
        {true, FRAME_CELL, STORED_RAW("res\\uires\\common\\CellFrame.gsa"), 0},
        {true, FRAME_MARK_C, STORED_RAW("res\\uires\\common\\CellMarkC.gsa"), 0},
        {false, IMAGE_OVERLAY_SMALL, STORED_RAW("res\\uires\\common\\CellHover.gsa"), 0},
        {false, IMAGE_OVERLAY_LARGE, STORED_RAW("res\\uires\\common\\CellHoverLarge.gsa"), 0},
        {false, IMAGE_STATE_FIRST, STORED_RAW("res\\uires\\common\\CellState1.gsa"), 0},
        {false, IMAGE_STATE_FIRST + 1, STORED_RAW("res\\uires\\common\\CellState2.gsa"), 0},
        {false, IMAGE_STATE_FIRST + 2, STORED_RAW("res\\uires\\common\\CellState3.gsa"), 0},
        {false, IMAGE_STATE_FIRST + 3, STORED_RAW("res\\uires\\common\\CellState4.gsa"), 0},
        {false, IMAGE_SINGLE_FIRST, STORED_RAW("res\\uires\\common\\Single1.gsa"), 0},
        {false, IMAGE_SINGLE_FIRST + 1, STORED_RAW("res\\uires\\common\\Single2.gsa"), 0},
        {false, IMAGE_SINGLE_FIRST + 2, STORED_RAW("res\\uires\\common\\Single3.gsa"), 0},
        {false, IMAGE_SINGLE_FIRST + 3, STORED_RAW("res\\uires\\common\\Single4.gsa"), 0},
        {false, IMAGE_SINGLE_FIRST + 4, STORED_RAW("res\\uires\\common\\Single5.gsa"), 0},
        {false, IMAGE_SINGLE_FIRST + 5, "res\\uires\\Depotry\\仓库到期提示大.gsa", 0, true},
    };
    static_assert(sizeof kImages / sizeof kImages[0] == static_cast<size_t>(IMAGE_SET_SIZE) + FRAME_IMAGE_COUNT);
    bool missing[3] = {false, false, false};
    int lastGroup = 0;
    for (const ImageRow& row : kImages) {
        // A group reports once, after its last member.
        if (row.group != lastGroup && missing[lastGroup]) SOFT_ASSERT(Host());
        lastGroup = row.group;
        IImage*& image = row.frame ? m_frameImages[row.slot] : m_imageSet[row.slot];
        image = CreateIImageByPath(renderer, row.plain ? row.path : DecodeString(row.path), 0, 0, 0);
        if (!image && row.group != 0) missing[row.group] = true;
    }
    if (missing[lastGroup]) SOFT_ASSERT(Host());
}

void CWareloft::DrawStackCount(const ItemCellArgs* cell, int count, uint32_t argb, bool capAbove99) {
    if (!cell) return;
    IImage* plate = m_imageSet[count >= 100 ? IMAGE_COUNT_PLATE_3 : count >= 10 ? IMAGE_COUNT_PLATE_2 : IMAGE_COUNT_PLATE_1];
    if (!plate) return;
    // The count is written out by hand: the text of every stacked cell is
    // made each frame, and a formatted print was the dearest step of it.
    char text[32];
    if (capAbove99 && count >= 100)
        std::snprintf(text, sizeof text, "%s", STORED("99+"));
    else
        *std::to_chars(text, text + sizeof text - 1, count).ptr = '\0';
    const CellBox box = ReadCellBox(cell);
    const int width = plate->GetWidth();
    const int height = plate->GetHeight();
    const int x = sat::Sum(box.x, box.w, -width, -COUNT_MARGIN);
    const int y = sat::Sum(box.y, box.h, -height, -COUNT_MARGIN);
    plate->Draw(x, y, 0);
    if (IRenderer* renderer = g_wareloftPeers.renderer)
        renderer->DrawText(x, y, width, height, text, COUNT_FONT_SIZE, 0, argb, COUNT_ALIGN);
}

void CWareloft::DrawCellMarkB(const int* pos) {
    if (IImage* mark = m_imageSet[IMAGE_OVERLAY_LARGE]; mark && pos) mark->Draw(pos[0], pos[1], 0);
}

void CWareloft::DrawCellMarkC(const int* pos, int) {
    if (IImage* mark = m_frameImages[FRAME_MARK_C]; mark && pos) mark->Draw(pos[0], pos[1], 0);
}

void CWareloft::DrawCellFrame(const ItemCellArgs* cell) {
    IImage* frame = m_frameImages[FRAME_CELL];
    if (!cell || !frame) return;
    const CellBox box = ReadCellBox(cell);
    frame->DrawWithColour(CentredX(box, frame->GetWidth()), CentredY(box, frame->GetHeight()), KEEP_COLOURS, 0);
}

void CWareloft::DrawBagBarFrame(const ItemCellArgs* cell) {
    IImage* frame = m_imageSet[IMAGE_BAG_BAR_FRAME];
    if (!cell || !frame) return;
    const CellBox box = ReadCellBox(cell);
    frame->DrawPart(CentredX(box, frame->GetWidth()) - 1, CentredY(box, frame->GetHeight()) + 1, 0, 0, KEEP_COLOURS);
}

void CWareloft::DrawIconInCell(IImage* icon, const ItemCellArgs* cell, bool grey, int alpha) {
    IRenderer* renderer = g_wareloftPeers.renderer;
    if (!icon || !cell || !renderer) return;
    void* frame = icon->GetFrameData();
    if (!frame || !renderer->DrawFrameBox(frame)) return;
    const CellBox box = ReadCellBox(cell);
    renderer->DrawEffectFrame(frame, CentredX(box, icon->GetWidth()), CentredY(box, icon->GetHeight()),
                              grey ? ICON_MODE_GREY : ICON_MODE_PLAIN, alpha);
}

void CWareloft::DrawCellGreyMask(const ItemCellArgs* cell) {
    IRenderer* renderer = g_wareloftPeers.renderer;
    if (!cell || !renderer) return;
    const CellBox box = ReadCellBox(cell);
    renderer->FillRect(box.x, box.y, box.w, box.h, GREY_COVER);
}

void CWareloft::DrawCellMarkA(const ItemCellArgs* cell) {
    CWareloft* module = Module();
    if (!cell || !module) return;
    const CellBox box = ReadCellBox(cell);
    IImage* mark = module->m_imageSet[box.w > NARROW_CELL ? IMAGE_MARK_WIDE : IMAGE_MARK_NARROW];
    if (!mark) return;
    mark->DrawWithColour(CentredX(box, mark->GetWidth()), CentredY(box, mark->GetHeight()), MARK_COLOUR, 0);
}

void CWareloft::DrawUnusableMark(const ItemCellArgs* cell, bool equipmentContainer) {
    if (!equipmentContainer) {
        DrawCellMarkA(cell);
        return;
    }
    IImage* mark = m_imageSet[IMAGE_MARK_EQUIPMENT];
    if (!cell || !mark) return;
    const CellBox box = ReadCellBox(cell);
    mark->DrawWithColour(CentredX(box, mark->GetWidth()), CentredY(box, mark->GetHeight()), MARK_COLOUR, 0);
}
