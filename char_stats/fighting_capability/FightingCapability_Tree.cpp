// The breakdown trees of the two lists and the list hooks that read them:
// a node's ancestry (kind 27), its layout and children (kind 26) and
// whether a row is one of the panel's (kind 10).
#include "FightingCapability.h"

#include <algorithm>

#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IPetData.h"
#include "host/IUiControl.h"

namespace {


// The defaults serve every node that LayoutOf does not name, the detail rows among them.
struct Layout {
    int x = 0;
    int y = 0;
    int w = 243;
    int h = 33;
};

// A switch needs constant labels, so each pet and treasure header is spelled out: six pets and
// five treasures. A header beyond those would fall back to the default 243 by 33.
Layout LayoutOf(int node) {
    Layout layout;
    switch (node) {
    case NODE_BASE: layout.h = 101; break;
    case NODE_EQUIPMENT: layout.h = 138; break;
    case NODE_CATEGORIES: layout.h = 55; break;
    case NODE_PETS:
    case NODE_CONTAINER30: layout.x = 28, layout.w = 212; break;
    case NODE_FIRST_PET:
    case NODE_FIRST_PET + NODE_STEP:
    case NODE_FIRST_PET + 2 * NODE_STEP:
    case NODE_FIRST_PET + 3 * NODE_STEP:
    case NODE_FIRST_PET + 4 * NODE_STEP:
    case NODE_FIRST_PET + 5 * NODE_STEP: layout.w = 212, layout.h = 66; break;
    case NODE_FIRST_TREASURE:
    case NODE_FIRST_TREASURE + NODE_STEP:
    case NODE_FIRST_TREASURE + 2 * NODE_STEP:
    case NODE_FIRST_TREASURE + 3 * NODE_STEP:
    case NODE_FIRST_TREASURE + 4 * NODE_STEP: layout.w = 212, layout.h = 77; break;
    default: break;
    }
    return layout;
}

// With one place held back, the closing -1 still fits after the longest ancestry.
constexpr size_t MAX_ANCESTRY = hook_list_count::MAX_IDS - 1;  // ids before the -1 that ends the list
constexpr size_t QUERY_ROW_SWITCH = hook_query_cell::SWITCHES + 1;  // byte +25

// The count comes from the viewed player's summary and is limited before it is used for offsets:
// -3 becomes 0, and a number above PET_SLOTS becomes PET_SLOTS.
int NodeIndexLimit(int count) { return std::clamp(count, 0, PET_SLOTS); }

}  // namespace

// The order of the calls is the order in which OnListItem later reports the children of a node.
// The value is stored as it is now, so the tree shows new scores only after it is built again.
void CFightingCapabilitySystem::Append(std::vector<CapabilityNode>& tree, int parent, int id, int type, int value,
                                       const char* name, int index) {
    CapabilityNode node{};
    node.parent = parent;
    node.id = id;
    node.type = type;
    // The name is copied into the node because callers pass a local buffer that is gone after
    // their loop step; null becomes an empty name.
    item_data::CopyGbkText(node.name, sizeof node.name, name ? name : "");
    node.value = value;
    node.index = index;
    tree.push_back(node);
}

void CFightingCapabilitySystem::BuildCapabilityTree(int own) {
    if (own)
        BuildOwnTree();
    else
        BuildViewedTree();
}

// Runs all the score parts again and stores their totals in the headers, which also refreshes the
// rows the tooltips read. Top nodes have parent -1, and each header is followed by one detail node
// with the next id. Pets and treasures get headers of their own below their group.
void CFightingCapabilitySystem::BuildOwnTree() {
    std::vector<CapabilityNode>& tree = m_ownTree;
    tree.clear();
    Append(tree, -1, NODE_BASE, NODE_HEADER, GetBasePart());
    Append(tree, NODE_BASE, NODE_BASE_DETAIL, NODE_DETAIL, 0);
    Append(tree, -1, NODE_EQUIPMENT, NODE_HEADER, GetEquipPart());
    Append(tree, NODE_EQUIPMENT, NODE_EQUIPMENT_DETAIL, NODE_DETAIL, 0);
    Append(tree, -1, NODE_CATEGORIES, NODE_HEADER, GetCategoryPart());
    Append(tree, NODE_CATEGORIES, NODE_CATEGORY_DETAIL, NODE_DETAIL, 0);
    Append(tree, -1, NODE_PETS, NODE_HEADER, GetPetPart());

    IGoodsbase* goods = m_items ? m_items->GetGoodsbase() : nullptr;
    IItemContainer* pets = goods ? goods->GetContainer(CONTAINER_PETS, 0) : nullptr;
    if (pets) {
        // Here n numbers the nodes and i the slots. Pets in slots 0 and 2 get the headers
        // NODE_FIRST_PET and NODE_FIRST_PET + NODE_STEP, with 0 and 2 as their indexes, so ids
        // stay without gaps while the index still leads to the pet.
        int n = 0;
        for (int i = 0, cells = std::min(pets->GetCapacity(), PET_SLOTS); i < cells; ++i) {
            // The pet data decides whether a node is made and gives the name; the score is taken
            // from the same cell of the pet container.
            if (IPetObject* pet = m_pets ? m_pets->GetPet(i, 0) : nullptr) {
                const bytes::View info(pet->GetInfo(), pet_info::SIZE);
                char name[pet_info::NAME_SIZE + 1] = {};
                info.Text(pet_info::NAME, pet_info::NAME_SIZE, name, sizeof name);
                const int header = NODE_FIRST_PET + NODE_STEP * n;
                Append(tree, NODE_PETS, header, NODE_HEADER, GetPetScoreAt(i, nullptr, nullptr, nullptr), name, i);
                // The detail's id must be its header's plus 1, as the tooltips recognise details
                // by that remainder.
                Append(tree, header, header + 1, NODE_DETAIL, 0, nullptr, i);
                ++n;
            }
            GetPetScoreAt(i, nullptr, nullptr, nullptr);  // the pet's rows as they are now
        }
    }

    Append(tree, -1, NODE_CONTAINER30, NODE_HEADER, ContainerPart());
    IItemContainer* treasures = goods ? goods->GetContainer(CONTAINER_TREASURE_ITEMS, 0) : nullptr;
    if (treasures) {
        int n = 0;
        for (int i = 0, cells = std::min(treasures->GetCapacity(), CONTAINER30_CELLS); i < cells; ++i) {
            IHostItem* item = treasures->GetItem(i);
            if (!item) continue;
            // The size of an item's record depends on its category, so it is looked up before the
            // name is read.
            const bytes::View record = item_data::Record(item, item_data::RecordSize(item->GetCategory()));
            char name[general_record::NAME_SIZE + 1] = {};
            record.Text(general_record::NAME, general_record::NAME_SIZE, name, sizeof name);
            const int header = NODE_FIRST_TREASURE + NODE_STEP * n;
            // The details go to the entry of the cell, not of the node, which is why the index is
            // kept in the node.
            Append(tree, NODE_CONTAINER30, header, NODE_HEADER, Container30Score(item, &m_container30[i]), name, i);
            Append(tree, header, header + 1, NODE_DETAIL, 0, nullptr, i);
            ++n;
        }
    }
}

// Base, pet and item scores are added from numbers in the summary, while equipment and categories
// are scored here by the viewed variants. The summary is read without a test of the record, so
// with nobody viewed this depends on a default view being readable.
void CFightingCapabilitySystem::BuildViewedTree() {
    std::vector<CapabilityNode>& tree = m_viewedTree;
    tree.clear();
    const ViewedData viewed = Viewed();
    const bytes::View& v = viewed.summary;
    namespace s = viewed_summary;
    // The fifth term is a single byte and adds at most 255; the others are int32.
    Append(tree, -1, NODE_BASE, NODE_HEADER,
           Sum32(v.I32(s::BASE_LEVEL), v.I32(s::BASE_TERM2), v.I32(s::BASE_TERM3), v.I32(s::BASE_TERM4), v.U8(s::BASE_TERM5)));
    Append(tree, NODE_BASE, NODE_BASE_DETAIL, NODE_DETAIL, 0);
    Append(tree, -1, NODE_EQUIPMENT, NODE_HEADER, ViewedEquipPart());
    Append(tree, NODE_EQUIPMENT, NODE_EQUIPMENT_DETAIL, NODE_DETAIL, 0);
    Append(tree, -1, NODE_CATEGORIES, NODE_HEADER, ViewedCategoryPart());
    Append(tree, NODE_CATEGORIES, NODE_CATEGORY_DETAIL, NODE_DETAIL, 0);

    const int pets = NodeIndexLimit(v.I32(s::PET_COUNT));
    // A pet's score is the sum of three numbers in its summary entry; entries have a fixed size,
    // so the offset follows from the index.
    auto petScore = [&](int i) {
        const size_t at = s::PETS + s::PET_SIZE * static_cast<size_t>(i);
        return Sum32(v.I32(at + s::PET_A), v.I32(at + s::PET_B), v.I32(at + s::PET_C));
    };
    // The group's header comes before its pets in the tree and needs their total, so the scores
    // are added in a pass of their own.
    int petSum = 0;
    for (int i = 0; i < pets; ++i) petSum = Add32(petSum, petScore(i));
    Append(tree, -1, NODE_PETS, NODE_HEADER, petSum);
    for (int i = 0; i < pets; ++i) {
        char name[s::PET_NAME_SIZE + 1] = {};
        v.Text(s::PETS + s::PET_SIZE * static_cast<size_t>(i) + s::PET_NAME, s::PET_NAME_SIZE, name, sizeof name);
        // The summary lists pets one after another, so the node number and the index are the same
        // here, unlike in the own tree.
        const int header = NODE_FIRST_PET + NODE_STEP * i;
        Append(tree, NODE_PETS, header, NODE_HEADER, petScore(i), name, i);
        Append(tree, header, header + 1, NODE_DETAIL, 0, nullptr, i);
    }

    const int items = NodeIndexLimit(v.I32(s::ITEM_COUNT));
    auto itemScore = [&](int i) {
        const size_t at = s::ITEMS + s::ITEM_SIZE * static_cast<size_t>(i);
        // Four int32 in a row at the start of the entry make up the item's score.
        return Sum32(v.I32(at), v.I32(at + 4), v.I32(at + 8), v.I32(at + 12));
    };
    int itemSum = 0;
    for (int i = 0; i < items; ++i) itemSum = Add32(itemSum, itemScore(i));
    Append(tree, -1, NODE_CONTAINER30, NODE_HEADER, itemSum);
    for (int n = 0; n < items; ++n) {
        char name[viewed_player::ITEM_NAME_SIZE] = {};
        // Item names are in the record and not in the summary; without a record the name stays
        // empty.
        if (viewed.record) {
            const bytes::View names(viewed.record->itemNames[n], viewed_player::ITEM_NAME_SIZE);
            // One byte fewer than the buffer is read, which leaves room for the terminator.
            names.Text(0, viewed_player::ITEM_NAME_SIZE - 1, name, sizeof name);
        }
        const int header = NODE_FIRST_TREASURE + NODE_STEP * n;
        Append(tree, NODE_CONTAINER30, header, NODE_HEADER, itemScore(n), name, n);
        Append(tree, header, header + 1, NODE_DETAIL, 0, nullptr, n);
    }
}

// Null also serves the hooks as the test for a control that is not one of the two lists.
const std::vector<CapabilityNode>* CFightingCapabilitySystem::TreeOf(int control) const {
    if (control == LIST_OWN) return &m_ownTree;
    if (control == LIST_VIEWED) return &m_viewedTree;
    return nullptr;
}

// The result points into the vector and is lost once the tree is rebuilt or a node is appended, so
// keep the id instead.
const CapabilityNode* CFightingCapabilitySystem::FindNode(const std::vector<CapabilityNode>& tree, int id) {
    for (const CapabilityNode& node : tree)
        if (node.id == id) return &node;
    return nullptr;
}

// Writes the node, then its parents up to the top, then -1, and the count includes that -1. For a
// pet's detail this is the detail, its header, NODE_PETS and -1, a count of 4. An id not in the
// tree gives just -1 and a count of 1.
int CFightingCapabilitySystem::OnListCount(HookRecord record, IUiControl* control) {
    const std::vector<CapabilityNode>* tree = control ? TreeOf(control->GetId()) : nullptr;
    if (!tree) {
        record.I32(hook_list_count::COUNT, 0);
        return 0;
    }
    const int id = bytes::I32(record.Data(), record.Size(), hook_list_count::NODE);
    size_t written = 0;
    auto put = [&](int value) { record.I32(hook_list_count::IDS + 4 * written++, value); };
    if (const CapabilityNode* node = FindNode(*tree, id)) {
        put(node->id);
        // Besides reaching a top node, the walk ends when the list is full, which would also stop
        // it if parents ever formed a ring, and when a parent is not in the tree.
        for (const CapabilityNode* at = node; at->parent != -1 && written < MAX_ANCESTRY;) {
            at = FindNode(*tree, at->parent);
            if (!at) break;
            put(at->id);
        }
    }
    put(-1);
    record.I32(hook_list_count::COUNT, static_cast<int>(written));
    return 1;
}

// The size depends on the id alone and the children on the tree. Asked for -1, it lists the top
// headers, since that is their parent; an unknown id gets the default layout and no children.
int CFightingCapabilitySystem::OnListItem(HookRecord record, IUiControl* control) {
    const std::vector<CapabilityNode>* tree = control ? TreeOf(control->GetId()) : nullptr;
    if (!tree) return 0;
    const int id = bytes::I32(record.Data(), record.Size(), hook_list_item::NODE);
    const Layout layout = LayoutOf(id);
    record.I32(hook_list_item::X, layout.x);
    record.I32(hook_list_item::Y, layout.y);
    record.I32(hook_list_item::W, layout.w);
    record.I32(hook_list_item::H, layout.h);
    size_t children = 0;
    for (const CapabilityNode& node : *tree) {
        // Children beyond MAX_CHILDREN are left out, which keeps the writes within the list and
        // the count equal to what was written.
        if (node.parent != id || children == hook_list_item::MAX_CHILDREN) continue;
        record.I32(hook_list_item::CHILDREN + 4 * children++, node.id);
    }
    record.I32(hook_list_item::CHILD_COUNT, static_cast<int>(children));
    return 1;
}

// The node is not looked up in the tree: any row of the two lists is accepted except NODE_TOTAL,
// for which the record stays unchanged and the result is 0.
int CFightingCapabilitySystem::OnQueryRow(HookRecord record) {
    const int control = bytes::I32(record.Data(), record.Size(), 0);
    const int node = bytes::I32(record.Data(), record.Size(), 4);
    if (!TreeOf(control) || node == NODE_TOTAL) return 0;
    record.U8(QUERY_ROW_SWITCH, 1);
    return 1;
}
