// Drawing the rows of the two lists (kind 17): the total as large digits,
// the effect row, headers with their icons and values, and the detail rows'
// numbers.
#include "FightingCapability.h"

#include <cstdio>

#include "host/IGlintry.h"
#include "host/IImage.h"
#include "host/IRenderer.h"
#include "Saturating.h"

namespace {

// OnRowDraw takes a row's rectangle, list and node id from the host's record and picks a drawing
// path by that id. The total goes to DrawTotal and the effect row just moves an effect, both
// before any tree lookup; other rows need a node in the list's tree. Headers show the node's own
// value, while DrawDetailNumbers fills detail rows from the player's own stored rows or, for the
// other list, from the viewed player's summary. The trees, digits and score rows must be filled
// before a row is drawn.
constexpr int EXPANDED_FLAG = 0x10;

constexpr uint32_t COLOUR_NUMBER = 0xFF000000u;
constexpr uint32_t COLOUR_NAME = 0xFF874E15u;
constexpr int FONT_SIZE = 12;
constexpr int ALIGN_NUMBER = 6;
constexpr int ALIGN_NAME = 4;
constexpr int DIGIT_STEP = 15;
constexpr int NUMBER_W = 30;
constexpr int NUMBER_H = 12;
constexpr int MARKER_FRAME = 1;

// The display cell of worn positions 0 to 13 in the equipment detail row.
constexpr int kEquipmentCells[INDEXED_POSITIONS] = {4, 6, 0, 2, 8, 10, 13, 1, 3, 9, 11, 12, 7, 5};
constexpr int POSITION_WITH_THE_REST = 11;  // also shows positions 14 to 18

// The icon of a header or detail node, or -1.
int IconOf(int node) {
    // Detail ids have icons here as well as header ids, so a result of 0 or more does not by
    // itself mean a header. Pet and container-30 rows have ids that depend on their place in the
    // list and get -1.
    switch (node) {
    case NODE_BASE: return IMAGE_HEADER_BASE;
    case NODE_EQUIPMENT: return IMAGE_HEADER_EQUIPMENT;
    case NODE_CATEGORIES: return IMAGE_HEADER_CATEGORY;
    case NODE_PETS: return IMAGE_HEADER_PETS;
    case NODE_CONTAINER30: return IMAGE_HEADER_CONTAINER30;
    case NODE_BASE_DETAIL: return IMAGE_DETAIL_BASE;
    case NODE_EQUIPMENT_DETAIL: return IMAGE_DETAIL_EQUIPMENT;
    case NODE_CATEGORY_DETAIL: return IMAGE_DETAIL_CATEGORY;
    default: return -1;
    }
}

bool IsTopHeader(int node) {
    return node == NODE_BASE || node == NODE_EQUIPMENT || node == NODE_CATEGORIES || node == NODE_PETS ||
           node == NODE_CONTAINER30;
}
bool InRange(int node, int first, int last) { return node >= first && node <= last; }

}  // namespace

void CFightingCapabilitySystem::DrawImage(int slot, int x, int y, int frame) {
    // A slot of -1 or an image that is not loaded draws nothing, so callers need not check first.
    if (slot >= 0 && slot < PANEL_IMAGE_COUNT && m_images[slot]) m_images[slot]->Draw(x, y, frame);
}

void CFightingCapabilitySystem::DrawNumber(int x, int y, int w, int h, int value, uint32_t colour, int align) {
    // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 bytes
    // hold any value whole.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    m_renderer->DrawText(x, y, w, h, text, FONT_SIZE, 0, colour, align);
}

int CFightingCapabilitySystem::OnRowDraw(HookRecord record) {
    auto field = [&](size_t offset) { return bytes::I32(record.Data(), record.Size(), offset); };
    const int x = field(hook_draw::X), y = field(hook_draw::Y), w = field(hook_draw::W), h = field(hook_draw::H);
    const int control = field(hook_draw::CONTAINER);
    const int id = field(hook_draw::INDEX);
    const std::vector<CapabilityNode>* tree = TreeOf(control);
    // This is the one null test of m_renderer; DrawNumber and DrawDetailNumbers rely on it.
    if (!tree || !m_renderer) return 0;
    // The total and effect ids are tested before FindNode, so these rows draw even when the tree
    // holds no node for them.
    if (id == NODE_TOTAL) {
        DrawTotal(control, x, y, w);
        return 0;
    }
    if (id == NODE_EFFECT) {
        if (m_effects && m_effectMade) m_effects->MoveEffect(m_effect, sat::Middle(x, w), sat::Middle(y, h));
        return 0;
    }
    const CapabilityNode* node = FindNode(*tree, id);
    if (!node) return 0;
    const bool own = control == LIST_OWN;
    // Headers must be tested before the icon test below: IconOf knows them too, and they would
    // otherwise be drawn as detail rows.
    if (IsTopHeader(id)) {
        DrawImage(IconOf(id), sat::Sum(x, 30), sat::Sum(y, 6), 0);
        DrawNumber(sat::Sum(x, 107), sat::Sum(y, 9), 120, NUMBER_H, node->value, COLOUR_NUMBER, ALIGN_NUMBER);
    } else if (IconOf(id) >= 0) {
        DrawImage(IconOf(id), sat::Sum(x, 47), y, 0);
        DrawDetailNumbers(*node, own, x, y);
    } else if (InRange(id, NODE_PET_ROWS_FIRST, NODE_PET_ROWS_LAST) ||
               InRange(id, NODE_TREASURE_ROWS_FIRST, NODE_TREASURE_ROWS_LAST)) {
        const bool pet = id <= NODE_PET_ROWS_LAST;
        // Header ids in both ranges are multiples of ten and their details one more: 320 is a
        // pet's name row, 321 its numbers.
        if (id % NODE_STEP == 0) {
            if (!pet || m_images[IMAGE_PET_HEADER]) {
                m_renderer->DrawText(sat::Sum(x, 35), y, w, h, node->name, FONT_SIZE, 0, COLOUR_NAME, ALIGN_NAME);
                DrawNumber(sat::Sum(x, 148), y, w, h, node->value, COLOUR_NAME, ALIGN_NAME);
            }
        } else {
            DrawImage(pet ? IMAGE_PET_DETAIL : IMAGE_CONTAINER30_DETAIL, sat::Sum(x, 30), y, 0);
            DrawDetailNumbers(*node, own, x, y);
        }
    }
    // The marker depends on the node's type, not its id, so it is added after the branches and
    // covers pet and container-30 headers as well as the top ones.
    if (node->type == NODE_HEADER)
        DrawImage(field(hook_draw::FLAGS) & EXPANDED_FLAG ? IMAGE_EXPANDED : IMAGE_COLLAPSED, sat::Sum(x, 5), sat::Sum(y, 6),
                  MARKER_FRAME);
    return 0;
}

void CFightingCapabilitySystem::DrawTotal(int control, int x, int y, int w) {
    IImage* digits = m_images[IMAGE_DIGITS];
    auto drawDigit = [&](int digit, int at) {
        // The digit is also the frame number. A frame the image lacks is skipped, but the position
        // still advances, so the other digits keep their places.
        if (digits && digit >= 0 && digit < digits->GetFrameCount()) digits->Draw(at, y, digit);
    };
    if (control == LIST_OWN) {
        // A ten-digit total does not fit the row.
        if (m_digitCount >= MAX_DIGITS) return;
        int at = sat::Sum(sat::Centred(x, w, DIGIT_STEP * m_digitCount), -3);
        // m_digits is read from index 0 rightwards, so its first entry must be the leftmost digit.
        for (int i = 0; i < m_digitCount; ++i, at = sat::Sum(at, DIGIT_STEP)) drawDigit(m_digits[i], at);
        return;
    }
    const ViewedData viewed = Viewed();
    int total = viewed.record ? bytes::I32(viewed.record->head.packed, viewed_player::PACKED_SIZE, viewed_player::TOTAL) : 0;
    // A missing record counts as 0 and draws nothing. Leaving here also keeps negative totals out
    // of the remainder below.
    if (total <= 0) return;
    int count = 0;
    // 507 gives a count of 3; the loop below then draws 7, 0 and 5, each 15 further left.
    for (int rest = total; rest > 0; rest /= 10) ++count;
    // From the units digit leftwards.
    int at = sat::Sum(sat::Centred(x, w, -DIGIT_STEP * count), -18);
    for (int i = 0; i < count; ++i, at = sat::Sum(at, -DIGIT_STEP), total /= 10) drawDigit(total % 10, at);
}

void CFightingCapabilitySystem::DrawDetailNumbers(const CapabilityNode& node, bool own, int x, int y) {
    // A number at (dx, dy) from the row's corner.
    auto number = [&](int dx, int dy, int value) {
        DrawNumber(sat::Sum(x, dx), sat::Sum(y, dy), NUMBER_W, NUMBER_H, value, COLOUR_NUMBER, ALIGN_NUMBER);
    };
    const bytes::View summary = Viewed().summary;
    namespace s = viewed_summary;
    const int index = node.index;
    if (node.id == NODE_BASE_DETAIL) {
        const int viewedTerms[5] = {summary.I32(s::BASE_LEVEL), summary.I32(s::BASE_TERM2), summary.I32(s::BASE_TERM3),
                                    summary.I32(s::BASE_TERM4), summary.U8(s::BASE_TERM5)};
        // The five terms stand 21 apart, at 4, 25, 46, 67 and 88 below the row's corner.
        for (int k = 0; k < 5; ++k) number(157, 4 + 21 * k, own ? m_base.terms[k] : viewedTerms[k]);
    } else if (node.id == NODE_EQUIPMENT_DETAIL) {
        const int* scores = own ? m_ownPositionScores : m_viewedPositionScores;
        for (int p = 0; p < INDEXED_POSITIONS; ++p) {
            int value = scores[p];
            if (p == POSITION_WITH_THE_REST)
                for (int rest = INDEXED_POSITIONS; rest < WORN_POSITIONS; ++rest) value = Add32(value, scores[rest]);
            const int cell = kEquipmentCells[p];
            number(80 + 117 * (cell % 2), 4 + 20 * (cell / 2), value);
        }
    } else if (node.id == NODE_CATEGORY_DETAIL) {
        const int flag = own ? 1 : 0;
        number(95, 3, GetCategoryValue(0, flag));
        number(95, 24, GetCategoryValue(3, flag));
        // Categories 12, 11 and 10 share one number.
        number(95, 45, Sum32(GetCategoryValue(12, flag), GetCategoryValue(11, flag), GetCategoryValue(10, flag)));
        number(187, 3, GetCategoryValue(2, flag));
        number(187, 24, GetCategoryValue(6, flag));
    } else if (node.id < NODE_CONTAINER30) {
        // The fixed detail ids are handled above, so an id below 400 here belongs to a pet. The
        // slot comes from node.index, because the id only counts the pets listed: a pet in slot 3
        // listed first has detail id 311.
        int groups[PET_GROUPS];
        if (!PetGroups(own, index, groups)) return;
        for (int k = 0; k < PET_GROUPS; ++k) number(95, 3 + 21 * k, groups[k]);
    } else {
        // The range check has to precede the row reference below, which is formed for the viewed
        // player too.
        if (index < 0 || index >= CONTAINER30_CELLS) return;
        const Container30Row& row = m_container30[index];
        const int ownTerms[s::ITEM_TERMS] = {row.qualityWeight, row.bonus, row.levelDigits, row.gradeSum};
        const size_t at = s::ITEMS + s::ITEM_SIZE * static_cast<size_t>(index);
        for (int k = 0; k < static_cast<int>(s::ITEM_TERMS); ++k)
            number(100, 4 + 20 * k, own ? ownTerms[k] : summary.I32(at + 4 * static_cast<size_t>(k)));
    }
}

bool CFightingCapabilitySystem::PetGroups(bool own, int index, int (&groups)[PET_GROUPS]) {
    if (index < 0 || index >= PET_SLOTS) return false;
    if (own) {
        groups[0] = m_ownPets[index].RankGroup();
        groups[1] = m_ownPets[index].OwnTermsGroup();
        groups[2] = m_ownPets[index].SkillGroup();
        return true;
    }
    namespace s = viewed_summary;
    const bytes::View summary = Viewed().summary;
    const size_t at = s::PETS + s::PET_SIZE * static_cast<size_t>(index);
    // The viewed player's groups arrive as three ready numbers, in the same order as the own
    // groups above.
    groups[0] = summary.I32(at + s::PET_A);
    groups[1] = summary.I32(at + s::PET_B);
    groups[2] = summary.I32(at + s::PET_C);
    return true;
}
