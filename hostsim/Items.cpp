/*
 * Keeps items in the cells of containers and finds the containers by id and page. Items come out
 * of one factory that counts them, and a cell that takes an item releases it when the cell is
 * overwritten, emptied, cut off or destroyed. These paths meet in one helper, so each cell lets go
 * of its item in the same way. Most changing calls are written to the shared call log before their
 * arguments are checked, so refused calls show up there too. Lookups answer null, 0 or -1 for a
 * cell or container that does not exist.
 */
#include "Items.h"

#include <algorithm>
#include <cstring>

#include "IItem.h"

namespace hostsim {

namespace {
// Raised in MakeItem and lowered in the destructor, so the two must stay paired for Alive to be
// right.
int g_aliveItems = 0;
}

int HostItem::Alive() { return g_aliveItems; }

HostItem::~HostItem() { --g_aliveItems; }

void HostItem::Release() {
    // Releasing the attached object may lead back here; the flag turns that second call into a
    // no-op, so the item is deleted once.
    if (m_releasing) return;
    m_releasing = true;
    m_calls.Add("IHostItem::Release", Args(m_id));
    IItem* item = m_item;
    // The pointer is cleared before the call, so GetItem answers null while the attached object is
    // going away.
    m_item = nullptr;
    if (item) item->Release();
    // The item ends its own life here, so a caller must not touch it after Release.
    delete this;
}

void HostItem::SetRecord(const void* record, int size) {
    m_calls.Add("IHostItem::SetRecord", Args(m_id, size));
    // Only the pointer is kept: the record must outlive its use through GetRecord.
    m_record = record;
    m_recordSize = size;
}

// Replaces the whole block. With size 100, 100 bytes are moved and the other 199 zeroed; a larger
// size is cut to 299. Null data or a size of 0 or less gives an all-zero block, which still counts
// as present, so GetInstance stops answering null.
void HostItem::SetInstance(const void* data, int size) {
    // The block may be the item's own (a reference item copying itself):
    // moved, then zeroed past what was given.
    const size_t given = data && size > 0 ? static_cast<size_t>(std::min(size, ITEM_INSTANCE_SIZE)) : 0;
    if (given) std::memmove(m_instance.data(), data, given);
    std::memset(m_instance.data() + given, 0, m_instance.size() - given);
    m_hasInstance = true;
}

void HostItem::SetLockBlock(const std::string& bytes) {
    // Zeroing first gives shorter data its padding; longer data is cut at the block's size.
    m_lockBlock.fill(0);
    std::memcpy(m_lockBlock.data(), bytes.data(), std::min(bytes.size(), m_lockBlock.size()));
    m_hasLockBlock = true;
}

namespace {
// Finds the first entry whose attribute is not below the one asked for. With entries 40 and 50,
// asking for 45 gives the entry of 50, so callers must compare the key before using it. The same
// position is where a new entry keeps the list ascending.
auto AttrAt(std::vector<std::pair<int, int>>& attrs, int attr) {
    return std::lower_bound(attrs.begin(), attrs.end(), attr, [](const auto& entry, int a) { return entry.first < a; });
}
}  // namespace

void HostItem::SetAttr(int attr, int value) {
    if (attr >= 0 && attr < SMALL_ATTRS) {
        m_small[static_cast<size_t>(attr)] = value;
        // The bit tells an attribute set to 0 from one never set, which the value alone cannot:
        // attribute 3 sets bit value 8.
        m_smallSet |= 1u << attr;
        return;
    }
    auto at = AttrAt(m_attrs, attr);
    if (at != m_attrs.end() && at->first == attr)
        at->second = value;
    else
        m_attrs.insert(at, {attr, value});
}

// An attribute that was never set reads as 0, the same as one set to 0; only Attrs tells them
// apart.
int HostItem::GetAttr(int attr) {
    if (attr >= 0 && attr < SMALL_ATTRS) return m_small[static_cast<size_t>(attr)];
    auto at = AttrAt(m_attrs, attr);
    return at != m_attrs.end() && at->first == attr ? at->second : 0;
}

std::map<int, int> HostItem::Attrs() const {
    std::map<int, int> attrs(m_attrs.begin(), m_attrs.end());
    // Small attributes are added only when their bit is set, so the map holds just what SetAttr
    // was given.
    for (int attr = 0; attr < SMALL_ATTRS; ++attr)
        if (m_smallSet & (1u << attr)) attrs[attr] = m_small[static_cast<size_t>(attr)];
    return attrs;
}

void HostItem::SetIcon(int size, IImage* image) {
    if (size >= 0 && size < 3) m_icons[size] = image;
}

IImage* HostItem::GetIcon(int size) { return size >= 0 && size < 3 ? m_icons[size] : nullptr; }

// A negative cell count gives a container without cells, where each index is refused.
ItemContainer::ItemContainer(CallLog& calls, int id, int page, int cells)
    : m_calls(calls), m_id(id), m_page(page), m_cells(static_cast<size_t>(std::max(cells, 0)), nullptr) {}

ItemContainer::~ItemContainer() {
    for (size_t i = 0; i < m_cells.size(); ++i) Drop(static_cast<int>(i));
}

// Every release of a held item goes through here. The cell is emptied before Release runs, so code
// reached from the release finds an empty cell and not a dying item. A bad index or an empty cell
// does nothing.
void ItemContainer::Drop(int index) {
    if (!Valid(index)) return;
    IHostItem* item = m_cells[static_cast<size_t>(index)];
    m_cells[static_cast<size_t>(index)] = nullptr;
    if (item) item->Release();
}

void ItemContainer::SetCapacity(int cells) {
    m_calls.Add("IItemContainer::SetCapacity", Args(m_id, cells));
    cells = std::max(cells, 0);
    // Cells past the new end are dropped before the resize, which would otherwise lose their
    // pointers unreleased. Going from 10 cells to 6 releases cells 6 to 9.
    for (size_t i = static_cast<size_t>(cells); i < m_cells.size(); ++i) Drop(static_cast<int>(i));
    m_cells.resize(static_cast<size_t>(cells), nullptr);
}

int ItemContainer::GetUsedCount() {
    return static_cast<int>(std::count_if(m_cells.begin(), m_cells.end(), [](IHostItem* i) { return i != nullptr; }));
}

// Counts cells, not units: two stacks of 20 with the same id give 2. The kind is ignored.
int ItemContainer::CountById(int, int id) {
    return static_cast<int>(std::count_if(m_cells.begin(), m_cells.end(), [&](IHostItem* i) { return i && i->GetId() == id; }));
}

// The calls that name a cell to change it check it here, so RefusedCells grows by one for each bad
// index; plain reads use Valid and leave the count alone.
bool ItemContainer::Named(int index) {
    if (Valid(index)) return true;
    ++m_refused;
    return false;
}

// Shared by the three recorded put calls, which differ only in the name logged. On -1 the
// container has not taken the item, and it stays with the caller. A null item is refused too, but
// is not counted as a bad cell when the index is valid.
int ItemContainer::Put(const char* op, int index, IHostItem* item, int count) {
    m_calls.Add(op, Args(m_id, index, item ? item->GetId() : 0, count));
    if (!Named(index) || !item) return -1;
    // Putting an item into the cell it already occupies must not release it; then only its count
    // changes. A cell releases what it holds, so an item belongs in one cell at a time.
    if (m_cells[static_cast<size_t>(index)] != item) Drop(index);
    m_cells[static_cast<size_t>(index)] = item;
    item->SetAttr(ITEM_ATTR_COUNT, count);
    return 0;
}

// Follows the same ownership rule as Put, but a bad index is not added to the refusals.
bool ItemContainer::Place(int index, IHostItem* item, int count) {
    if (!Valid(index) || !item) return false;
    if (m_cells[static_cast<size_t>(index)] != item) Drop(index);
    m_cells[static_cast<size_t>(index)] = item;
    item->SetAttr(ITEM_ATTR_COUNT, count);
    return true;
}

int ItemContainer::PutItemWithCount(int index, IHostItem* item, int count, int) {
    return Put("IItemContainer::PutItemWithCount", index, item, count);
}
int ItemContainer::PutItem(int index, IHostItem* item, int count) { return Put("IItemContainer::PutItem", index, item, count); }
int ItemContainer::SetItem(int index, IHostItem* item, int count) { return Put("IItemContainer::SetItem", index, item, count); }

IHostItem* ItemContainer::GetItem(int index) { return Valid(index) ? m_cells[static_cast<size_t>(index)] : nullptr; }

int ItemContainer::GetIdAt(int index) {
    IHostItem* item = GetItem(index);
    return item ? item->GetId() : 0;
}

// Both ends are inclusive, and a negative end means the last cell. With 10 cells, a range of 2 to
// 20 is searched as 2 to 9. Without cells the last index is -1, so the loop does not run and the
// answer is -1.
int ItemContainer::FindFree(int from, int to) {
    int last = to < 0 ? static_cast<int>(m_cells.size()) - 1 : std::min(to, static_cast<int>(m_cells.size()) - 1);
    for (int i = std::max(from, 0); i <= last; ++i)
        if (!m_cells[static_cast<size_t>(i)]) return i;
    return -1;
}

// Passing the last hit plus one as the start walks through all cells of an id; a negative start
// means cell 0.
int ItemContainer::FindIndex(int, int id, int from) {
    for (int i = std::max(from, 0); i < static_cast<int>(m_cells.size()); ++i)
        if (m_cells[static_cast<size_t>(i)] && m_cells[static_cast<size_t>(i)]->GetId() == id) return i;
    return -1;
}

// Removing from an empty but existing cell succeeds with 0; only an index outside the container
// gives -1.
int ItemContainer::RemoveItem(int index) {
    m_calls.Add("IItemContainer::RemoveItem", Args(m_id, index));
    if (!Named(index)) return -1;
    Drop(index);
    return 0;
}

int ItemContainer::EmptyCell(int index) {
    m_calls.Add("IItemContainer::EmptyCell", Args(m_id, index));
    if (!Named(index)) return -1;
    Drop(index);
    return 0;
}

void ItemContainer::Clear() {
    m_calls.Add("IItemContainer::Clear", Args(m_id));
    for (size_t i = 0; i < m_cells.size(); ++i) Drop(static_cast<int>(i));
}

int ItemContainer::CollectById(int kind, int id, int* indexes, int max) {
    m_calls.Add("IItemContainer::CollectById", Args(m_id, kind, id, max));
    int found = 0;
    for (int i = 0; i < static_cast<int>(m_cells.size()); ++i) {
        IHostItem* item = m_cells[static_cast<size_t>(i)];
        if (!item || item->GetId() != id) continue;
        // Kind 1 collects units: a stack gives its cell once per unit.
        int entries = kind == COLLECT_UNITS ? std::max(item->GetAttr(ITEM_ATTR_COUNT), 0) : 1;
        for (int n = 0; n < entries; ++n) {
            // Counting goes on past max while writing stops. With stacks of 3 in cell 0 and 2 in
            // cell 4, collecting units with max 4 writes 0, 0, 0, 4 and answers 4; with null
            // indexes the answer is the full 5.
            if (indexes && found < max) indexes[found] = i;
            ++found;
        }
    }
    return indexes ? std::min(found, std::max(max, 0)) : found;
}

void ItemContainer::SetLock(int index, int count) {
    m_calls.Add("IItemContainer::SetLock", Args(m_id, index, count));
    if (!Named(index)) return;
    IHostItem* item = GetItem(index);
    // An existing but empty cell is no refusal; there is simply nothing to mark.
    if (item) item->SetAttr(ITEM_ATTR_LOCKED, count);
}

void ItemContainer::NoteItem(IHostItem* item, int reserved) {
    m_calls.Add("IItemContainer::NoteItem", Args(m_id, item ? item->GetId() : 0, reserved));
}

void ItemContainer::SetValue(int value) {
    m_calls.Add("IItemContainer::SetValue", Args(m_id, m_page, value));
    m_value = value;
}

// Destroying the containers releases their items, and each release writes to the call log, so the
// log must outlive this object.
Goodsbase::~Goodsbase() { m_containers.clear(); }

int Goodsbase::InitPagedContainer(int containerId, int cells, int pages) {
    m_calls.Add("IGoodsbase::InitPagedContainer", Args(containerId, cells, pages));
    auto& list = m_containers[containerId];
    // Setting up an id again destroys its old pages and releases their items, so container
    // pointers fetched before are no longer valid.
    list.clear();
    // There is at least one page, even when 0 or fewer are asked for.
    for (int p = 0; p < std::max(pages, 1); ++p) list.push_back(std::make_unique<ItemContainer>(m_calls, containerId, p, cells));
    return 0;
}

int Goodsbase::InitContainer(int containerId, int cells) {
    m_calls.Add("IGoodsbase::InitContainer", Args(containerId, cells));
    auto& list = m_containers[containerId];
    list.clear();
    list.push_back(std::make_unique<ItemContainer>(m_calls, containerId, 0, cells));
    return 0;
}

void Goodsbase::ClearAll() {
    m_calls.Add("IGoodsbase::ClearAll");
    for (auto& [id, pages] : m_containers)
        for (auto& page : pages)
            for (int i = 0; i < page->GetCapacity(); ++i)
                if (page->GetItem(i)) page->RemoveItem(i);
}

// Sums the pages that exist now; refusals of pages replaced by a new setup are gone with them.
int Goodsbase::RefusedCells() const {
    int refused = 0;
    for (const auto& [id, pages] : m_containers)
        for (const auto& page : pages) refused += page->RefusedCells();
    return refused;
}

ItemContainer* Goodsbase::Container(int containerId, int page) {
    // Uses find, since indexing the map would create an entry for an unknown id.
    auto it = m_containers.find(containerId);
    if (it == m_containers.end() || page < 0 || static_cast<size_t>(page) >= it->second.size()) return nullptr;
    return it->second[static_cast<size_t>(page)].get();
}

IItemContainer* Goodsbase::GetContainer(int containerId, int page) { return Container(containerId, page); }

int Goodsbase::GetPageCount(int containerId) {
    auto it = m_containers.find(containerId);
    return it == m_containers.end() ? 0 : static_cast<int>(it->second.size());
}

HostItem* Goodsbase::MakeItem(int category, int id) {
    ++g_aliveItems;
    return new HostItem(m_calls, category, id);
}

IHostItem* Goodsbase::CreateHostItem(int category, int itemId) {
    m_calls.Add("IGoodsbase::CreateHostItem", Args(category, itemId));
    return MakeItem(category, itemId);
}

IHostItem* Goodsbase::GetHostItemAt(int containerId, int page, int index) {
    // The triple (-1, 0, -1) is swapped for the held cell's position. The held item is thus
    // whatever that cell contains at the time of the call, and null once it is emptied.
    if (containerId == -1 && page == 0 && index == -1) {
        if (m_held.container == -1) return nullptr;
        containerId = m_held.container;
        page = m_held.page;
        index = m_held.index;
    }
    ItemContainer* container = Container(containerId, page);
    return container ? container->GetItem(index) : nullptr;
}

IItem* Goodsbase::GetItemAt(int containerId, int page, int index) {
    IHostItem* item = GetHostItemAt(containerId, page, index);
    return item ? item->GetItem() : nullptr;
}

void Goodsbase::Tick(int elapsedMs) { m_calls.Add("IGoodsbase::Tick", Args(elapsedMs)); }

// Searches page 0 only. The outputs are reset before the container is looked up, so a failed
// search leaves them empty and not with old results; each output may be null.
bool Goodsbase::FindItems(ItemPredicate predicate, int key1, int key2, int containerId, int mode,
                          std::vector<intptr_t>* first, std::vector<int>* counts, int* total) {
    m_calls.Add("IGoodsbase::FindItems", Args(key1, key2, containerId, mode));
    if (first) first->clear();
    if (counts) counts->clear();
    if (total) *total = 0;
    ItemContainer* container = Container(containerId, 0);
    if (!container || !predicate) return false;
    bool found = false;
    for (int i = 0; i < container->GetCapacity(); ++i) {
        IHostItem* item = container->GetItem(i);
        if (!item || !predicate(item, key1, key2)) continue;
        found = true;
        int count = item->GetAttr(ITEM_ATTR_COUNT);
        // Mode 1 hands out the host items and their cells; other modes the
        // cells and their stack counts.
        if (mode == 1) {
            if (first) first->push_back(reinterpret_cast<intptr_t>(item));
            if (counts) counts->push_back(i);
        } else {
            if (first) first->push_back(i);
            if (counts) counts->push_back(count);
        }
        if (total) *total += count;
    }
    return found;
}

void Goodsbase::SetCallback(ItemChangeCallback callback) {
    m_calls.Add("IGoodsbase::SetCallback", Args(reinterpret_cast<const void*>(callback)));
    m_callback = callback;
}

}  // namespace hostsim
