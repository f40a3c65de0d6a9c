// The containers filled from what the server describes: the role part of the
// role data at login (bag, worn equipment, the items waiting to be unlocked,
// pets, magic treasures, battle mounts, the shortcut bar), and the container
// records of package replies (bag, worn equipment, shortcut bar).
//
// Every count the server gives is clamped to the entries its block has room
// for and that its view holds; every cell is checked against the container's
// capacity before it is used.
#include "Wareloft.h"
#include "WareloftNumbers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ItemObjectOf.h"
#include "IEquipItem.h"
#include "IEquipSuitSystem.h"
#include "IItem.h"
#include "ItemData.h"
#include "ItemEvents.h"
#include "PackageProtocol.h"
#include "RoleRecord.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IAppearance.h"
#include "host/ICraftcore.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IMenagerie.h"
#include "host/INudgery.h"
#include "host/IRelicry.h"
#include "host/IServerClock.h"
#include "host/ISkillData.h"
#include "host/ISkillHolder.h"
#include "host/ISkillObject.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"
#include "host/IWarmountry.h"

namespace {

constexpr size_t INSTANCE_SIZE = item_instance::SIZE;
constexpr int CONTAINER_LOCKED_ITEMS = 58;  // the items waiting to be unlocked
constexpr int CONTAINER_BATTLE_MOUNTS = 118;
constexpr int LOCK_BUTTON_EVENT = 460;
constexpr int WORN_CHANGED_EVENT = 170;
constexpr int DURABILITY_LOW_MESSAGE = 20009;
constexpr int DURABILITY_GONE_MESSAGE = 20010;
// The test is a strict "above": 599 leaves the head decoration hidden and 600 is the first value
// that shows it.
constexpr int HEAD_DECORATION_SHOWN_ABOVE = 599;
constexpr int TIME_UP_SECONDS = 1000;
constexpr int SKILL_TYPE_SELECTABLE = 2;
constexpr int SKILL_SELECT_FLAG = 1;

// The event for the button of items waiting to be unlocked comes once in the
// life of the library.
bool g_lockButtonPending = true;

// The entries a block names, clamped to its room and to the whole entries its
// view holds from `first` on; a negative count is none.
size_t EntryCount(int count, size_t room, const bytes::View& view, size_t first, size_t size) {
    // The size comparison comes first because the subtraction is unsigned and would wrap for a
    // view shorter than `first`. With first 10, size 20 and a view of 75 bytes, (75 - 10) / 20
    // gives 3 entries and the 5 bytes left over are ignored.
    const size_t fit = view.Size() > first ? (view.Size() - first) / size : 0;
    return std::min(item_data::ClampCount(count, room), fit);
}

// Callers keep `i` below what EntryCount returned for the same view, first and size, so the slice
// lies inside the view.
bytes::View Entry(const bytes::View& view, size_t first, size_t size, size_t i) { return view.Sub(first + i * size, size); }

// A block handed to another module whole: its start when the view holds all
// of it, else null.
const unsigned char* WholeBlock(const bytes::View& view, size_t offset, size_t size) {
    // All or nothing, unlike EntryCount: the receiver gets a bare pointer without a length, so a
    // block cut short must not be handed over at all.
    return view.Has(offset, size) ? view.Data() + offset : nullptr;
}

// The low half lies first and the high half four bytes on, the same order in which SetGuid takes
// its two arguments. The high half is widened before the shift, since shifting a 32-bit value by
// 32 is undefined.
uint64_t GuidOf(const bytes::View& instance) {
    return static_cast<uint64_t>(instance.U32(item_instance::GUID)) |
           (static_cast<uint64_t>(instance.U32(item_instance::GUID + 4)) << 32);
}

// The cell an instance names, when the container has it.
bool CellOf(const bytes::View& instance, IItemContainer* container, int* cell) {
    *cell = instance.U8(item_instance::CELL);
    // The cell comes from an unsigned byte, so it lies in 0 to 255 and needs no lower check. It is
    // written even when the answer is false; callers must test the result before using it.
    return *cell < container->GetCapacity();
}

// A block of instances in the role part: where its count and entries lie.
struct InstanceBlock {
    // Both offsets count from the start of the role part, and `room` is the number of entries the
    // block is laid out for, which caps the count byte the server sends.
    size_t countAt;
    size_t first;
    size_t room;
};
constexpr InstanceBlock kRoleBag = {role_part::BAG_COUNT, role_part::BAG_ENTRIES, role_part::BAG_ROOM};
constexpr InstanceBlock kRoleWorn = {role_part::WORN_COUNT, role_part::WORN_ENTRIES, role_part::WORN_ROOM};

// Calls `use`(entry, cell) for each entry of a block whose cell the container has.
template <class Use>
void ForEachRoleEntry(const bytes::View& rolePart, const InstanceBlock& block, IItemContainer* container, Use use) {
    const size_t count = EntryCount(rolePart.U8(block.countAt), block.room, rolePart, block.first, INSTANCE_SIZE);
    for (size_t i = 0; i < count; ++i) {
        const bytes::View entry = Entry(rolePart, block.first, INSTANCE_SIZE, i);
        int cell = 0;
        // An entry with a cell outside the container is skipped by itself; the entries after it
        // are still handled.
        if (CellOf(entry, container, &cell)) use(entry, cell);
    }
}

// An item without an equipment object counts as not in time, so callers that ask here send no
// equip check for it.
bool IsInTime(IHostItem* item) {
    IEquipItem* object = ItemObjectOf<IEquipItem>(item);
    return object && object->IsNotExpired();
}

// The categories whose new bag instances UpdateBagFromPackage also passes on to the tidings
// module.
bool SharedCategory(int category) {
    return category == ITEM_CATEGORY_GENERAL || category == ITEM_CATEGORY_EQUIP || category == ITEM_CATEGORY_PET ||
           category == ITEM_CATEGORY_SPIRIT;
}

}  // namespace

IHostItem* CWareloft::MakeItemOfInstance(bytes::View instance) {
    // The full size is required up front because SetInstance below gets a bare pointer together
    // with the fixed INSTANCE_SIZE.
    if (!instance.Has(0, INSTANCE_SIZE)) return nullptr;
    IHostItem* item = MakeItemOf(instance.I32(item_instance::ITEM_ID));
    if (!item) return nullptr;
    // The definition record comes with the item from MakeItemOf; the state of this one piece is
    // laid over it here. The GUID is set separately, from the same bytes, so that GetGuid can
    // later be compared with GuidOf of a new entry.
    item->SetInstance(instance.Data(), static_cast<int>(INSTANCE_SIZE));
    item->SetGuid(instance.U32(item_instance::GUID), instance.U32(item_instance::GUID + 4));
    return item;
}

int CWareloft::LockStateOfInstance(bytes::View instance) {
    // The lock time lies at a different offset in each instance layout, so the layout byte picks
    // the offset first. A layout not listed has no lock time and reads as unlocked.
    size_t at = 0;
    switch (instance.U8(item_instance::LAYOUT)) {
    case item_instance::LAYOUT_GENERAL: at = item_instance::general::LOCK_TIME; break;
    case item_instance::LAYOUT_EQUIP: at = item_instance::EQUIP_DATA + equip_data::LOCK_TIME; break;
    case item_instance::LAYOUT_CARD: at = item_instance::card::LOCK_TIME; break;
    case item_instance::LAYOUT_PET: at = item_instance::pet::LOCK_TIME; break;
    case item_instance::LAYOUT_BATTLE_MOUNT: at = item_instance::battle_mount::LOCK_TIME; break;
    default: return LOCK_STATE_NONE;
    }
    const int lockTime = instance.I32(at);
    // -1 means locked with no end. Other values are compared with the server time in seconds: a
    // lock time of 500 is pending at 499 and over at 500.
    if (lockTime == -1) return LOCK_STATE_LOCKED;
    // Without a server clock the time stays 0, so a positive lock time reads as pending.
    int seconds = 0;
    int microseconds = 0;
    if (g_wareloftPeers.serverClock) g_wareloftPeers.serverClock->GetTime(&seconds, &microseconds, 0);
    return seconds < lockTime ? LOCK_STATE_PENDING : LOCK_STATE_NONE;
}

// ---------------------------------------------------------------------------
// Role data.

void CWareloft::FillBagFromRole(bytes::View rolePart) {
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    if (!bag) return;
    m_bagSizeValue = rolePart.I32(role_part::BAG_SIZE_VALUE);
    // The cells are set before the entries are walked, since CellOf drops an entry whose cell is
    // not below the bag's capacity at that moment.
    SetBagCells(rolePart.I32(role_part::BAG_SIZE), pkg_bag_size::MIN_CELLS, __LINE__);
    bag->Clear();
    ForEachRoleEntry(rolePart, kRoleBag, bag, [&](const bytes::View& entry, int cell) {
        // When no item can be made of an entry, its cell stays empty after the Clear above.
        if (IHostItem* item = MakeItemOfInstance(entry)) bag->PutItem(cell, item, entry.U8(item_instance::COUNT));
    });
}

void CWareloft::FillWornFromRole(bytes::View rolePart) {
    IItemContainer* worn = GetContainer(CONTAINER_EQUIPPED);
    if (worn) {
        worn->Clear();
        ForEachRoleEntry(rolePart, kRoleWorn, worn, [&](const bytes::View& entry, int cell) {
            const int id = entry.I32(item_instance::ITEM_ID);
            if (GetItemCategory(id) != ITEM_CATEGORY_EQUIP) {
                if (IChannelLogger* log = Host() ? Host()->GetChannelLogger() : nullptr)
                    log->Log(StarfenChannel(), "装备资源%d不存在！", id);
                // This leaves the lambda, not the method: the piece is dropped and the walk goes
                // on with the next entry.
                return;
            }
            if (IHostItem* item = MakeItemOfInstance(entry)) worn->PutItem(cell, item, entry.U8(item_instance::COUNT));
        });
    }
    // Sent even when there is no container for worn equipment, so listeners hear of it after each
    // call.
    SendEvent(EVT_ITEM, ITEM_WORN_CHANGED, 0, 0, 0, 0, 0);
}

void CWareloft::RefreshLockedFromRole(bytes::View rolePart) {
    IGoodsbase* goods = GetGoodsbase();
    if (!goods) return;
    IItemContainer* bag = goods->GetContainer(CONTAINER_BAG, 0);
    IItemContainer* worn = goods->GetContainer(CONTAINER_EQUIPPED, 0);
    IItemContainer* locked = goods->GetContainer(CONTAINER_LOCKED_ITEMS, 0);
    // The pet container only has to exist; the pets themselves are read from the role part further
    // down.
    if (!bag || !worn || !goods->GetContainer(CONTAINER_PETS, 0) || !locked) return;

    int placed = 0;
    // Puts an item of the instance into the next cell while the container has one.
    auto take = [&](const bytes::View& instance, int count) {
        // `placed` is both the next free cell and the number of items taken. Items are packed from
        // cell 0 in the order bag, worn equipment, pets, and do not keep the cell they have in
        // their own container. Items with an endless lock are not taken, as only a pending state
        // passes.
        if (placed >= locked->GetCapacity() || LockStateOfInstance(instance) != LOCK_STATE_PENDING) return;
        IHostItem* item = MakeItemOfInstance(instance);
        if (!item) return;
        locked->PutItem(placed++, item, count);
    };
    // The two containers serve here just for the cell check of ForEachRoleEntry. The items are
    // made anew from the role part, so the result does not depend on whether the bag and the worn
    // equipment were filled before.
    for (const auto& [block, container] : {std::pair{kRoleBag, bag}, std::pair{kRoleWorn, worn}})
        ForEachRoleEntry(rolePart, block, container,
                         [&](const bytes::View& entry, int) { take(entry, entry.U8(item_instance::COUNT)); });
    const size_t pets =
        EntryCount(rolePart.U8(role_part::PET_COUNT), role_part::PET_ROOM, rolePart, role_part::PETS, role_part::PET_SIZE);
    for (size_t i = 0; i < pets; ++i) {
        const bytes::View wire = Entry(rolePart, role_part::PETS, role_part::PET_SIZE, i);
        unsigned char instance[INSTANCE_SIZE];
        // Pets come in a form of their own in the role part. They are converted into a common
        // instance first, so that LockStateOfInstance and MakeItemOfInstance can read them like
        // the other items.
        WireToInstance(bytes::Writer(instance, sizeof instance), wire);
        take(bytes::View(instance, sizeof instance), 1);
    }

    if (placed > 0 && g_wareloftPeers.ui && g_lockButtonPending) {
        // Cleared before the event is fired, so a script that leads back here cannot fire it
        // twice. With nothing placed or no UI the flag stays set, and a later call can still send
        // the event.
        g_lockButtonPending = false;
        g_wareloftPeers.ui->FireScriptEvent(LOCK_BUTTON_EVENT, "");
    }
}

void CWareloft::FillPetsFromRole(bytes::View rolePart) {
    if (IItemContainer* pets = GetContainer(CONTAINER_PETS)) {
        pets->Clear();
        // The capacity is the server's cell byte, set after the container is emptied.
        pets->SetCapacity(rolePart.U8(role_part::PET_CELLS));
    }
    if (IItemContainer* petItems = GetContainer(CONTAINER_PET_ITEMS)) petItems->Clear();
    IMenagerie* menagerie = FindHostPeer<IMenagerie>(Host(), STORED(HOSTKEY_MENAGERIE));
    // The block starts at the cell count, not at the first pet, so the menagerie receives the
    // counts along with the entries. If the block is cut short, the containers stay empty and no
    // event goes out.
    const unsigned char* block = WholeBlock(rolePart, role_part::PET_CELLS, role_part::PET_BLOCK_SIZE);
    if (!menagerie || !block) return;
    menagerie->SetRolePets(block);
    SendEvent4(EVT_ITEM, ITEM_PETS_FILLED, 0, 0, 0, 0);
}

void CWareloft::FillTreasuresFromRole(bytes::View rolePart) {
    // The old items go even when the block turns out incomplete or its module is absent; the
    // container is then left empty rather than showing the state of an earlier login.
    if (IItemContainer* treasures = GetContainer(CONTAINER_TREASURE_ITEMS)) treasures->Clear();
    const unsigned char* block = WholeBlock(rolePart, role_part::TREASURES, role_part::TREASURE_BLOCK_SIZE);
    if (g_wareloftPeers.treasures && block) g_wareloftPeers.treasures->SetRoleBlock(block);
}

void CWareloft::FillBattleMountsFromRole(bytes::View rolePart) {
    if (IItemContainer* mounts = GetContainer(CONTAINER_BATTLE_MOUNTS)) mounts->Clear();
    const unsigned char* block = WholeBlock(rolePart, role_part::BATTLE_MOUNTS, role_part::BATTLE_MOUNT_BLOCK_SIZE);
    if (g_wareloftPeers.battleMounts && block) g_wareloftPeers.battleMounts->SetRoleBlock(block);
}

namespace {

// The totals in a container of the ids a record names, asked of the host in
// one search (CountEachInContainer) instead of one search an id: a record's
// items are counted at once before it changes a container, and again after.
class IdTotals {
public:
    // The order of calls is Want for the ids, then Gather, then Of.
    void Want(int id) { m_ids.Add(id); }
    bool Empty() const { return m_ids.Empty(); }
    void Gather(CWareloft& module, int container) {
        // The ids must be sealed before the count, because a total is found by the position of its
        // id: m_totals[i] belongs to the id at position i.
        m_ids.Seal();
        m_totals = module.CountEachInContainer(m_ids, container);
    }
    // The total gathered last; 0 for an id not wanted.
    int Of(int id) const {
        const size_t at = m_ids.Of(id);
        // An id that was not wanted has the position Size(). The comparison of the two sizes also
        // covers a call before Gather and a search that gave no full list; both read as 0.
        return at < m_ids.Size() && m_totals.size() == m_ids.Size() ? m_totals[at] : 0;
    }

private:
    IdPositions m_ids;
    std::vector<int> m_totals;
};

// The counts shortcuts of items show: bag items the bag's total, items of
// container 43 that container's; gathered for all the shortcuts of a block
// at once (neither container changes while a block is read).
class ShortcutCounts {
public:
    // The totals for the `entries` shortcut entries of a block from `first`,
    // by their kind and value.
    void Gather(CWareloft& module, const bytes::View& block, size_t first, size_t entries) {
        for (size_t i = 0; i < entries; ++i) {
            const bytes::View entry = Entry(block, first, shortcut_entry::SIZE, i);
            const int kind = entry.I8(shortcut_entry::KIND);
            if (kind == shortcut_entry::KIND_BAG) m_bag.Want(entry.I32(shortcut_entry::VALUE));
            if (kind == shortcut_entry::KIND_PAGED_STORE) m_store.Want(entry.I32(shortcut_entry::VALUE));
        }
        // A block with no shortcut of a kind costs no search of that container; Of is then not
        // asked for an id of it.
        if (!m_bag.Empty()) m_bag.Gather(module, CONTAINER_BAG);
        if (!m_store.Empty()) m_store.Gather(module, CONTAINER_PAGED_STORE);
    }
    // The count a shortcut of the kind shows and the extra attribute it carries.
    int Of(int kind, int id, int* extra) const {
        *extra = 0;
        if (kind == shortcut_entry::KIND_BAG) {
            *extra = CONTAINER_BAG;
            return m_bag.Of(id);
        }
        if (kind == shortcut_entry::KIND_PAGED_STORE) {
            *extra = CONTAINER_PAGED_STORE;
            return m_store.Of(id);
        }
        // Skills and other kinds have no count from a container. The extra attribute stays 0,
        // which callers take as "set no attribute".
        return 0;
    }

private:
    IdTotals m_bag;
    IdTotals m_store;
};

// A temporary item's instance and GUID onto another item; an item made from
// its definition alone has no instance to copy.
void CopyInstance(IHostItem* from, IHostItem* to) {
    if (const unsigned char* instance = from->GetInstance())
        to->SetInstance(instance, static_cast<int>(INSTANCE_SIZE));
    // The GUID is copied even without an instance. SetGuid takes it in halves, low first:
    // 0x0000000200000005 is passed on as 5 and 2.
    const uint64_t guid = from->GetGuid();
    to->SetGuid(static_cast<uint32_t>(guid), static_cast<uint32_t>(guid >> 32));
}

}  // namespace

void CWareloft::FillShortcutsFromRole(bytes::View rolePart) {
    IItemContainer* bar = GetContainer(CONTAINER_SHORTCUT_BAR);
    if (!bar) return;
    // The bar is emptied before the block is checked, so a block refused below leaves an empty bar
    // and not the shortcuts of an earlier login.
    bar->Clear();
    const int count = rolePart.U8(role_part::SHORTCUT_COUNT);
    ISkillData* skills = g_wareloftPeers.skillData;
    const unsigned char* block = WholeBlock(rolePart, role_part::SHORTCUT_COUNT, role_part::SHORTCUT_BLOCK_SIZE);
    // A count that is too large refuses the whole block here, where the bag and worn blocks would
    // be cut to what fits. The skill data gets the same block, so a part of it must not be used as
    // if it were complete.
    if (!skills || !block || count > static_cast<int>(shortcut_entry::ROOM) || count > bar->GetCapacity()) return;
    skills->SetShortcutBlock(block);
    const size_t entries = EntryCount(count, shortcut_entry::ROOM, rolePart, role_part::SHORTCUTS, shortcut_entry::SIZE);
    ShortcutCounts counts;
    counts.Gather(*this, rolePart, role_part::SHORTCUTS, entries);
    for (size_t i = 0; i < entries; ++i) {
        const bytes::View entry = Entry(rolePart, role_part::SHORTCUTS, shortcut_entry::SIZE, i);
        const int cell = entry.U8(shortcut_entry::CELL);
        const int kind = entry.I8(shortcut_entry::KIND);
        const int value = entry.I32(shortcut_entry::VALUE);
        if (cell >= bar->GetCapacity()) continue;
        // Outfits are handed to their own module and put no item on the bar. They are sorted out
        // before the value check, so an outfit value of 0 or less is passed on too.
        if (kind == shortcut_entry::KIND_OUTFIT) {
            if (g_wareloftPeers.outfits) g_wareloftPeers.outfits->SetSuitShortcut(cell, value);
            continue;
        }
        if (value <= 0 || kind < 0) continue;
        // The entry gives only an id, while CreateItem needs a category. The temporary item is
        // made to learn category and id, and the item for the bar is then made from these.
        IHostItem* temporary = CreateItemById(value);
        if (!temporary) continue;
        if (IHostItem* item = CreateItem(temporary->GetCategory(), temporary->GetId())) {
            CopyInstance(temporary, item);
            int extra = 0;
            const int shown = counts.Of(kind, value, &extra);
            if (extra) item->SetAttr(ITEM_ATTR_SHORTCUT_EXTRA, extra);
            bar->SetItem(cell, item, shown);
        }
        // The temporary item never goes to the bar, so it is released here whether or not the
        // second item could be made.
        temporary->Release();
    }
}

void CWareloft::SetUpSkillShortcuts() {
    const WareloftPeers& peers = g_wareloftPeers;
    IActor* player = peers.MainPlayer();
    if (!peers.skillData || !player) return;
    // One row for each school. The first id goes into the shortcut request and the second is
    // selected and shown; the first is the base of the second, as 31100000 / 100 = 311000. School
    // 2 gives 321000 and 32100000.
    static constexpr int kFirstSkills[3][2] = {{311000, 31100000}, {321000, 32100000}, {331000, 33100000}};
    const int school = player->GetAttr(ACTOR_ATTR_SCHOOL, 0);
    if (school < 1 || school > 3) return;
    const int shortcut = kFirstSkills[school - 1][0];
    const int skill = kFirstSkills[school - 1][1];
    // The request goes out before the local steps, so the server is asked for the shortcut even
    // when the skill holder or the bar is absent and the method ends early.
    SendSetShortcutRequest(0, shortcut_entry::KIND_SKILL, 0, shortcut);
    ISkillHolder* holder = peers.skillData->GetSkillHolder(player->GetId());
    if (!holder) return;
    holder->SelectSkill(skill, SKILL_SELECT_FLAG);
    IItemContainer* bar = GetContainer(CONTAINER_SHORTCUT_BAR);
    // The item is made only when there is a bar to take it; otherwise it would be left without an
    // owner.
    IHostItem* item = bar ? CreateItem(ITEM_CATEGORY_SKILL, skill) : nullptr;
    if (!item) return;
    bar->SetItem(0, item, 1);
    if (peers.skillEngine) peers.skillEngine->GetSkill(skill);
}

// ---------------------------------------------------------------------------
// Package replies.

bool CWareloft::UpdateBagFromPackage(bytes::View record) {
    // Gains are found by comparing totals before and after the whole record, not cell by cell, so
    // a stack that moves is not announced. Moving 5 pieces from cell 2 to cell 7 gives 5 before
    // and 5 after; a total that grows from 5 to 8 is announced once, with a gain of 3.
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    if (!bag) return false;
    const size_t count = EntryCount(record.I8(bag_record::COUNT), container_record::INSTANCE_ROOM, record,
                                    bag_record::INSTANCES, INSTANCE_SIZE);
    auto entryAt = [&](size_t i) { return Entry(record, bag_record::INSTANCES, INSTANCE_SIZE, i); };

    // The ids the record names, each once; the bag's totals of all of them
    // are asked at once, before the record changes the bag and after.
    IdPositions ids;
    for (size_t i = 0; i < count; ++i)
        if (const int id = entryAt(i).I32(item_instance::ITEM_ID); id != 0) ids.Add(id);
    ids.Seal();
    const std::vector<int> before = CountEachInContainer(ids, CONTAINER_BAG);

    bool changed = false;
    for (size_t i = 0; i < count; ++i) {
        const bytes::View entry = entryAt(i);
        int cell = 0;
        if (!CellOf(entry, bag, &cell)) continue;
        const int id = entry.I32(item_instance::ITEM_ID);
        // Id 0 is the server's way to empty a cell.
        if (id == 0) {
            bag->RemoveItem(cell);
            changed = true;
            continue;
        }
        IHostItem* item = MakeItemOfInstance(entry);
        if (!item) continue;
        if (IHostItem* previous = bag->GetItem(cell)) {
            if (previous->GetId() == id) {
                // These two attributes live on the host item and not in the server's instance.
                // They are carried over when the cell keeps the same item id, or the refresh would
                // lose them.
                for (int attr : {ITEM_ATTR_LOCKED, ITEM_ATTR_REFERENCED})
                    if (const int value = previous->GetAttr(attr); value > 0) item->SetAttr(attr, value);
            } else {
                // A different item moves in, so the lock that was meant for the old one must not
                // hold the cell.
                bag->SetLock(cell, 0);
            }
        }
        // Read before PutItem hands the item over to the bag, so the pointer is not used after
        // that.
        const int category = item->GetCategory();
        bag->PutItem(cell, item, entry.U8(item_instance::COUNT));
        if (SharedCategory(category) && g_wareloftPeers.tidings) g_wareloftPeers.tidings->TakeItemInstance(entry.Data());
        changed = true;
    }

    const std::vector<int> after = CountEachInContainer(ids, CONTAINER_BAG);
    // The gains, in the order the record names the ids, each with the GUID
    // of the id's first entry.
    std::vector<bool> announced(ids.Size(), false);
    for (size_t i = 0; i < count; ++i) {
        const bytes::View entry = entryAt(i);
        const int id = entry.I32(item_instance::ITEM_ID);
        // Id 0 is mapped to the position of an unknown id, so emptied cells are skipped by the
        // same test as ids not in the list.
        const size_t at = id != 0 ? ids.Of(id) : ids.Size();
        if (at == ids.Size() || announced[at]) continue;
        // Marked before the totals are compared: the total covers all cells of the id, so a second
        // entry of it would announce the same gain again.
        announced[at] = true;
        if (after[at] <= before[at]) continue;
        const uint64_t guid = GuidOf(entry);
        SendEvent(EVT_ITEM, ITEM_OBTAINED, id, static_cast<intptr_t>(static_cast<uint32_t>(guid >> 32)),
                  static_cast<intptr_t>(static_cast<uint32_t>(guid)), after[at] - before[at], 0);
    }
    // A pass of its own, after the last cell was written, so that the items noted are those that
    // remain when the whole record is applied.
    for (size_t i = 0; i < count; ++i) {
        int cell = 0;
        if (!CellOf(entryAt(i), bag, &cell)) continue;
        if (IHostItem* item = bag->GetItem(cell)) bag->NoteItem(item, 0);
    }
    // Listeners get a pointer into the record itself, good only as long as the package data lives.
    // The event is sent even when no cell changed.
    SendEvent4(EVT_ITEM, ITEM_CELLS_UPDATED, reinterpret_cast<intptr_t>(record.Data()), 0, 0, 0);
    return changed;
}

bool CWareloft::UpdateWornFromPackage(bytes::View record) {
    const WareloftPeers& peers = g_wareloftPeers;
    IItemContainer* worn = GetContainer(CONTAINER_EQUIPPED);
    IActor* player = peers.MainPlayer();
    IAppearance* look = player ? player->GetAppearance() : nullptr;
    if (!worn || !look) return false;
    // An entry leads to one of three outcomes: id 0 takes the piece off, the GUID of the piece
    // already there updates it in place, and anything else replaces it. The result is true once
    // the container and the appearance exist, even for a record with no entries.
    const int profession = player->GetProfession();
    const size_t count = EntryCount(record.I8(worn_record::COUNT), role_part::WORN_ROOM, record,
                                    worn_record::INSTANCES, INSTANCE_SIZE);
    for (size_t i = 0; i < count; ++i) {
        const bytes::View entry = Entry(record, worn_record::INSTANCES, INSTANCE_SIZE, i);
        int cell = 0;
        if (!CellOf(entry, worn, &cell)) continue;
        IHostItem* current = worn->GetItem(cell);
        const int id = entry.I32(item_instance::ITEM_ID);
        if (id == 0) {
            if (current) {
                // The take-off steps run while the piece is still in its cell. UpdateEquipSkills
                // works from the members being worn, and the lines below read `current`, so
                // RemoveItem has to come last.
                UpdateEquipSkills(current, EQUIP_SKILLS_OFF, false, -1);
                if (IsInTime(current)) SendEvent4(EVT_ITEM, ITEM_EQUIP_CHECK, reinterpret_cast<intptr_t>(current), 0, 0, 1);
                look->DropPart(Define(current->GetId()).record.I8(equip_record::POSITION), profession);
            }
            worn->RemoveItem(cell);
            FireUpdateValue(0);
            continue;
        }
        // The same GUID means the same piece with new data, such as its durability. Treating it as
        // a change of equipment would announce its skills as lost and learned again and rebuild
        // the look.
        if (current && current->GetGuid() == GuidOf(entry)) {
            UpdateWornInPlace(current, entry);
            continue;
        }
        if (current) {
            UpdateEquipSkills(current, EQUIP_SKILLS_OFF, false, -1);
            SendEvent4(EVT_ITEM, ITEM_EQUIP_CHECK, reinterpret_cast<intptr_t>(current), 0, 0, 1);
        }
        IHostItem* item = MakeItemOfInstance(entry);
        if (!item) continue;
        worn->PutItem(cell, item, entry.U8(item_instance::COUNT));
        const Definition definition = Define(id);
        // Such a piece still occupies its cell, but brings no equip check, look or skills.
        if (definition.category != ITEM_CATEGORY_EQUIP || !definition.record.Data() ||
            !item_data::IsNotExpired(item, ITEM_CATEGORY_EQUIP))
            continue;
        SendEvent4(EVT_ITEM, ITEM_EQUIP_CHECK, reinterpret_cast<intptr_t>(item), 1, 0, 1);
        const int position = definition.record.I8(equip_record::POSITION);
        bool shown = true;
        if (position == WORN_HEAD_DECORATION) {
            const unsigned char* own = peers.tidings ? peers.tidings->SelectCharacter(1) : nullptr;
            shown = bytes::View(own, sizeof(int16_t)).I16(0) > HEAD_DECORATION_SHOWN_ABOVE;
            // The part is dropped first so that PutOn below starts from an empty head decoration.
            if (shown) look->DropPart(WORN_HEAD_DECORATION, profession);
        }
        if (shown)
            look->PutOn(definition.record.Data(), profession, player->GetKindCode(), entry.U8(item_instance::EQUIP_DATA + equip_data::STRENGTHEN_LEVEL));
        // Called after PutItem, so the new piece counts among the worn members of its suit, and
        // also for a decoration that is not shown. The flag -1 is not 0, so NotifySkillLearned
        // reports the skill as learned and may offer it on the new-arrival bar.
        UpdateEquipSkills(item, EQUIP_SKILLS_ON, false, -1);
    }
    SendEvent(EVT_ITEM, ITEM_WORN_CHANGED, 0, 0, 0, 0, 0);
    if (peers.ui) peers.ui->FireScriptEvent(WORN_CHANGED_EVENT, "");
    return true;
}

void CWareloft::UpdateWornInPlace(IHostItem* item, bytes::View entry) {
    const bytes::View old = item_data::Instance(item);
    if (!old.Data()) return;  // nothing to compare the new instance with
    IEquipItem* object = ItemObjectOf<IEquipItem>(item);
    // The old values are read here because SetInstance further down replaces them; all the
    // comparisons need both states.
    const int maximum = object ? object->GetMaxDurability() : 0;
    const int current = object ? object->GetDurability() : 0;
    const int32_t fresh = entry.I32(item_instance::EQUIP_DATA + equip_data::DURABILITY);
    // The wire value is in hundredths of a point and is rounded up, so a piece with anything left
    // does not read as 0: 1 gives 1, 250 gives 3, 0 gives 0. The sum is 64 bits wide, as adding 99
    // could overflow near the top of the int range.
    const long long freshPoints = (static_cast<long long>(fresh) + 99) / 100;
    // The warning comes only on crossing a tenth of the maximum. With a maximum of 50, going from
    // 6 to 5 points warns (50 <= 50 and 60 > 50); going on from 5 to 4 does not, as 50 > 50 fails.
    if (maximum > 0 && freshPoints * 10 <= maximum && current * 10LL > maximum && g_wareloftPeers.nudgery)
        g_wareloftPeers.nudgery->ShowMessage(DURABILITY_LOW_MESSAGE, 0);
    bool broken = false;
    if (fresh == 0 && old.I32(item_instance::EQUIP_DATA + equip_data::DURABILITY) > 0) {
        SendEvent4(EVT_ITEM, ITEM_WORN_OUT, reinterpret_cast<intptr_t>(item), 0, 0, 0);
        if (g_wareloftPeers.nudgery) g_wareloftPeers.nudgery->ShowMessage(DURABILITY_GONE_MESSAGE, 0);
        // Runs before SetInstance: the piece still has its old durability and so still counts as a
        // durable member, which gives the suit level that is about to be lost.
        UpdateEquipSkills(item, EQUIP_SKILLS_BROKEN, false, 0);
        broken = true;
    }
    // Also before SetInstance, so the piece still counts as broken. With 2 other durable members,
    // UpdateEquipSkills sees 2 and takes bonusSkills[2], the entry for the third member. The
    // points serve as the flag; being above 0, they make the skill count as learned.
    if (maximum > 0 && current == 0 && freshPoints > 0)
        UpdateEquipSkills(item, EQUIP_SKILLS_REPAIRED, false, sat::Clamp(freshPoints));
    const intptr_t host = reinterpret_cast<intptr_t>(item);
    // A piece that stays in use is checked out with its old instance and back in with the new one,
    // as the 0 and 1 show. IsInTime is asked again afterwards because the new instance may carry
    // another expiry. A piece that just broke gets neither event.
    if (!broken && IsInTime(item)) SendEvent4(EVT_ITEM, ITEM_EQUIP_CHECK, host, 0, 0, 1);
    item->SetInstance(entry.Data(), static_cast<int>(INSTANCE_SIZE));
    item->SetGuid(entry.U32(item_instance::GUID), entry.U32(item_instance::GUID + 4));
    if (!broken && IsInTime(item)) SendEvent4(EVT_ITEM, ITEM_EQUIP_CHECK, host, 1, 0, 1);
    const size_t limit = item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND;
    const size_t seconds = item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT;
    // A kind of 0 means no time limit, and the seconds are then ignored. The bound is included:
    // 1000 seconds left sends the event, 1001 does not.
    if (entry.U8(limit) != 0 && entry.I32(seconds) <= TIME_UP_SECONDS)
        SendRegistryEvent4(EVT_ITEM, ITEM_TIME_UP, reinterpret_cast<intptr_t>(item->GetItem()), 0, 0, 0);
}

bool CWareloft::UpdateShortcutsFromPackage(bytes::View record) {
    const WareloftPeers& peers = g_wareloftPeers;
    IItemContainer* bar = GetContainer(CONTAINER_SHORTCUT_BAR);
    if (!bar) return false;
    const size_t count = EntryCount(record.U8(shortcut_record::COUNT), shortcut_entry::ROOM, record,
                                    shortcut_record::ENTRIES, shortcut_entry::SIZE);
    ShortcutCounts counts;
    // The totals are gathered for the whole record before the loop, so several shortcuts of one
    // item show the same count.
    counts.Gather(*this, record, shortcut_record::ENTRIES, count);
    bool handled = false;
    for (size_t i = 0; i < count; ++i) {
        const bytes::View entry = Entry(record, shortcut_record::ENTRIES, shortcut_entry::SIZE, i);
        const int cell = entry.U8(shortcut_entry::CELL);
        const int kind = entry.I8(shortcut_entry::KIND);
        const int value = entry.I32(shortcut_entry::VALUE);
        if (cell >= bar->GetCapacity()) continue;
        if (kind == shortcut_entry::KIND_OUTFIT) {
            if (peers.outfits) {
                bar->RemoveItem(cell);
                peers.outfits->SetSuitShortcut(cell, value);
            }
            handled = true;
        } else if (kind == shortcut_entry::KIND_SKILL) {
            // The item shows the skill at the player's present level, not the id the server named.
            // A skill the skill data does not have leaves the cell as it was.
            ISkillObject* skill = peers.skillData ? peers.skillData->GetSkill(value, 0, 0) : nullptr;
            if (!skill) continue;
            const int id = skill->GetLevelSkillId(skill->GetLevel());
            if (IHostItem* item = CreateItem(ITEM_CATEGORY_SKILL, id)) bar->SetItem(cell, item, 1);
            if (peers.skillEngine) peers.skillEngine->GetSkill(id);
            handled = true;
        } else if (kind > 0) {
            IHostItem* temporary = CreateItemById(value);
            if (!temporary) continue;
            int extra = 0;
            const int shown = counts.Of(kind, value, &extra);
            IHostItem* held = bar->GetItem(cell);
            // The same item in the same cell is refreshed and not replaced, so the host item on
            // the bar stays. Its count then goes in through the attribute, since SetItem is not
            // called on this path.
            if (held && held->GetId() == temporary->GetId() && held->GetCategory() == temporary->GetCategory()) {
                CopyInstance(temporary, held);
                if (extra) held->SetAttr(ITEM_ATTR_SHORTCUT_EXTRA, extra);
                held->SetAttr(ITEM_ATTR_COUNT, shown);
            } else if (IHostItem* item = CreateItem(temporary->GetCategory(), temporary->GetId())) {
                CopyInstance(temporary, item);
                if (extra) item->SetAttr(ITEM_ATTR_SHORTCUT_EXTRA, extra);
                bar->SetItem(cell, item, shown);
            }
            temporary->Release();
            handled = true;
        } else {
            // Reached for the kinds of 0 or less that no branch above took: the cell is to be
            // emptied. The selection is looked at first, because it depends on the item still in
            // the cell.
            DropSelectionOfCell(bar, cell);
            bar->RemoveItem(cell);
            handled = true;
        }
    }
    if (m_replacedShortcutId > 0 && peers.ui)
        peers.ui->BindContainer(STORED("UI.vistapane.BagBar.Cell"), CONTAINER_BAG_BAR, 0, 0);
    return handled;
}

// A cell that held the item of the selected selectable skill is emptied: the
// selection goes unless another cell of the bar still holds the skill.
void CWareloft::DropSelectionOfCell(IItemContainer* bar, int cell) {
    ISkillData* skills = g_wareloftPeers.skillData;
    IHostItem* item = bar->GetItem(cell);
    if (!m_skillHolder || !skills || !item) return;
    ISkillObject* skill = skills->GetSkill(item->GetId(), 0, 0);
    // The selection is held as the skill id of a level, so the skill's id at its present level is
    // compared, not the id of the item in the cell.
    if (!skill || skill->GetLevelSkillId(skill->GetLevel()) != m_skillHolder->GetSelectedSkill()) return;
    if (Define(item->GetId()).record.I8(skill_record::TYPE) != SKILL_TYPE_SELECTABLE) return;
    const int skillItem = skill->GetItemId();
    for (int other = 0, cells = bar->GetCapacity(); other < cells; ++other) {
        // The cell itself is left out, since it holds the item until the caller removes it and
        // would otherwise keep the selection alive.
        IHostItem* held = other == cell ? nullptr : bar->GetItem(other);
        if (held && held->GetId() == skillItem) return;
    }
    // Skill 0 stands for no selection.
    m_skillHolder->SelectSkill(0, SKILL_SELECT_FLAG);
}
