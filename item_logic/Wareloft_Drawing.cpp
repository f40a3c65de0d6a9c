// Drawing into item cells: the images the cell drawing uses (made at start),
// stack counts, the cell frame, and the routines the item objects draw with
// (the icon in its cell, the grey mask, the unusable mark). The marks, frames
// and hooks of the cell drawing that are not built yet draw nothing.
#include "Wareloft.h"

#include <cstdio>

#include "CellBox.h"
#include "host/Glyphbank2.h"
#include "host/IImage.h"
#include "host/IRenderer.h"

namespace {

constexpr uint32_t GREY_COVER = 0x80808080u;
constexpr uint32_t MARK_COLOUR = 0x80FFFFFFu;
constexpr uint32_t KEEP_COLOURS = 0xFFFFFFFFu;
constexpr int NARROW_CELL = 30;       // cells up to this width get the narrow mark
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
// group whose one soft assert reports a missing member (0: none). The rest of
// the module's images join this table with the hooks that draw them.
void CWareloft::CreateCellImages() {
    IRenderer* renderer = g_wareloftPeers.renderer;
    if (!renderer) return;
    struct ImageRow {
        bool frame;  // one of the frame images, else one of the image set
        int slot;
        const char* path;  // encoded
        int group;
    };
    static const ImageRow kImages[] = {
        {false, IMAGE_COUNT_PLATE_1, STORED_RAW("res\\uires\\common\\CountPlate1.gsa"), 1},
        {false, IMAGE_COUNT_PLATE_2, STORED_RAW("res\\uires\\common\\CountPlate2.gsa"), 1},
        {false, IMAGE_COUNT_PLATE_3, STORED_RAW("res\\uires\\common\\CountPlate3.gsa"), 1},
        {false, IMAGE_MARK_NARROW, STORED_RAW("res\\uires\\common\\CellMarkSmall.gsa"), 2},
        {false, IMAGE_MARK_WIDE, STORED_RAW("res\\uires\\common\\CellMarkLarge.gsa"), 2},
        {true, FRAME_CELL, STORED_RAW("res\\uires\\common\\CellFrame.gsa"), 0},
    };
    bool missing[3] = {false, false, false};
    int lastGroup = 0;
    for (const ImageRow& row : kImages) {
        // A group reports once, after its last member.
        if (row.group != lastGroup && missing[lastGroup]) SOFT_ASSERT(Host());
        lastGroup = row.group;
        IImage*& image = row.frame ? m_frameImages[row.slot] : m_imageSet[row.slot];
        image = CreateIImageByPath(renderer, DecodeString(row.path), 0, 0, 0);
        if (!image && row.group != 0) missing[row.group] = true;
    }
    if (missing[lastGroup]) SOFT_ASSERT(Host());
}

void CWareloft::DrawStackCount(const ItemCellArgs* cell, int count, uint32_t argb, bool capAbove99) {
    if (!cell) return;
    IImage* plate = m_imageSet[count >= 100 ? IMAGE_COUNT_PLATE_3 : count >= 10 ? IMAGE_COUNT_PLATE_2 : IMAGE_COUNT_PLATE_1];
    if (!plate) return;
    char text[32];
    if (capAbove99 && count >= 100)
        std::snprintf(text, sizeof text, "%s", STORED("99+"));
    else
        std::snprintf(text, sizeof text, "%d", count);
    const CellBox box = ReadCellBox(cell);
    const int width = plate->GetWidth();
    const int height = plate->GetHeight();
    const int x = sat::Sum(box.x, box.w, -width, -COUNT_MARGIN);
    const int y = sat::Sum(box.y, box.h, -height, -COUNT_MARGIN);
    plate->Draw(x, y, 0);
    if (IRenderer* renderer = g_wareloftPeers.renderer)
        renderer->DrawText(x, y, width, height, text, COUNT_FONT_SIZE, 0, argb, COUNT_ALIGN);
}

void CWareloft::DrawCellMarkB(const int*) {}
void CWareloft::DrawCellMarkC(const int*, int) {}

void CWareloft::DrawCellFrame(const ItemCellArgs* cell) {
    IImage* frame = m_frameImages[FRAME_CELL];
    if (!cell || !frame) return;
    const CellBox box = ReadCellBox(cell);
    frame->DrawWithColour(CentredX(box, frame->GetWidth()), CentredY(box, frame->GetHeight()), KEEP_COLOURS, 0);
}

void CWareloft::DrawBagBarFrame(const ItemCellArgs*) {}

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
