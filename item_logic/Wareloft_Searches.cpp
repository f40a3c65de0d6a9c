// Searches over containers: the host's search with the module's predicates,
// cells and counts of items of a kind, stacks that cover a count, usable items
// by key, and the item groups of linked skills.
#include "Wareloft.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ItemData.h"
#include "ItemTables.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IDataTable.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/ISkillData.h"

namespace {

// The containers HasItemAnywhere looks in, in this order.
constexpr int kEverywhere[] = {1, 3, 4, 5, 6, 8, 9, 11, 43};
// The host's search modes of IGoodsbase::FindItems that the module asks for.
constexpr int SEARCH_CELLS = 0;  // cell indexes and stack counts
// In this mode the first list carries IHostItem pointers stored as intptr_t, which
// FindFirstInContainer casts back. With SEARCH_CELLS the same list holds plain cell indexes, so
// the reader must match the mode it asked for.
constexpr int SEARCH_ITEMS = 1;  // host items and their cells

bool ById(IHostItem* item, int key1, int) { return item && item->GetId() == key1; }

// Predicates are plain function pointers without captures, so this one reaches the module through
// its singleton. The subclass is in key2, key1 is ignored, and nothing matches while the module
// does not exist.
bool BySubclass(IHostItem* item, int, int key2) {
    CWareloft* module = CSingleton<CWareloft>::m_pSingleton;
    return item && module && module->SubclassOf(item->GetId(), true) == key2;
}

// key1 is the high half of the GUID and key2 the low half, both unsigned.
bool ByGuid(IHostItem* item, int key1, int key2) {
    // Both halves pass through uint32_t before they are widened. With key1 = 1 and key2 = -1 the
    // result is 0x1FFFFFFFF; widening -1 directly would extend its sign and fill the whole high
    // half with ones.
    const uint64_t guid = (static_cast<uint64_t>(static_cast<uint32_t>(key1)) << 32) | static_cast<uint32_t>(key2);
    return item && item->GetGuid() == guid;
}

// Any other value than the three modes takes nothing.
bool BindModeTakes(BindMode bindMode, bool bound) {
    switch (bindMode) {
    case BindMode::Bound: return bound;
    case BindMode::Unbound: return !bound;
    case BindMode::Both: return true;
    default: return false;
    }
}

bool IsGeneralOrClassF(int category) { return category == ITEM_CATEGORY_GENERAL || category == ITEM_CATEGORY_CLASS_F; }

bool IsTimeLimited(const bytes::View& record) { return record.U8(general_record::TIME_LIMIT_KIND) != 0; }

int SecondsLeft(IHostItem* item) { return item_data::Instance(item).I32(item_instance::general::SECONDS_LEFT); }

// A general item (category 1 or 17) of the bag that has not run out.
struct BagStack {
    IHostItem* item;
    int cell;
    int count;
    bool bound;
    bytes::View record;
};

// Walks the bag in ascending cell order, and the list keeps that order. The accept test sees only
// the definition record; bind state and count are stored in each BagStack for callers to filter on
// afterwards. A missing bag gives an empty list.
template <class Accept>
std::vector<BagStack> BagStacks(CWareloft& module, Accept accept) {
    std::vector<BagStack> stacks;
    IItemContainer* bag = module.GetContainer(CONTAINER_BAG);
    if (!bag) return stacks;
    for (int cell = 0, cells = bag->GetCapacity(); cell < cells; ++cell) {
        IHostItem* item = bag->GetItem(cell);
        if (!item) continue;
        CWareloft::Definition definition = module.Define(item->GetId());
        if (!IsGeneralOrClassF(definition.category) || !definition.record.Data()) continue;
        if (!item_data::IsNotExpired(item, definition.category) || !accept(definition.record)) continue;
        stacks.push_back({item, cell, item_data::Count(item), item_data::IsBound(item), definition.record});
    }
    return stacks;
}

// The first cell of a container whose item passes the test, or -1.
template <class Test>
int FirstCell(IItemContainer* cells, Test test) {
    if (!cells) return -1;
    for (int cell = 0, count = cells->GetCapacity(); cell < count; ++cell) {
        IHostItem* item = cells->GetItem(cell);
        if (item && test(item)) return cell;
    }
    return -1;
}

// The stack counts of a container's items that pass the test.
template <class Test>
int SumCounts(IItemContainer* cells, Test test) {
    // Added up in 64 bits because stacks can exceed an int together: two stacks of 2,000,000,000
    // make 4,000,000,000, more than 2,147,483,647. The total is brought back to int once, at the
    // end.
    long long total = 0;
    if (cells) {
        for (int cell = 0, count = cells->GetCapacity(); cell < count; ++cell) {
            IHostItem* item = cells->GetItem(cell);
            if (item && test(item)) total += item_data::Count(item);
        }
    }
    return sat::Clamp(total);
}

}  // namespace

bool CWareloft::FindItems(ItemPredicate predicate, int key1, int key2, int container, int mode,
                          std::vector<intptr_t>* indexes, std::vector<int>* counts, int* total) {
    // Without the host's goods the answer is false and the output lists and total are left
    // untouched, so the callers here set total to 0 before they ask.
    IGoodsbase* goods = GetGoodsbase();
    return goods && goods->FindItems(predicate, key1, key2, container, mode, indexes, counts, total);
}

bool CWareloft::FindInContainer(int id, int container, int mode, std::vector<intptr_t>* indexes,
                                std::vector<int>* counts, int* total) {
    return FindItems(&ById, id, 0, container, mode, indexes, counts, total);
}

bool CWareloft::FindItemsBySubclass(int unused, int subclass, int container, int mode, std::vector<intptr_t>* indexes,
                                    std::vector<int>* counts, int* total) {
    return FindItems(&BySubclass, unused, subclass, container, mode, indexes, counts, total);
}

bool CWareloft::FindItemsByGuid(uint32_t guidLo, uint32_t guidHi, int container, int mode,
                                std::vector<intptr_t>* indexes, std::vector<int>* counts, int* total) {
    // The halves change places here: the method takes the low half first, while ByGuid expects the
    // high half in key1. Passing them in the method's own order would look for a different GUID
    // whenever the halves differ.
    return FindItems(&ByGuid, static_cast<int>(guidHi), static_cast<int>(guidLo), container, mode, indexes, counts,
                     total);
}

int CWareloft::FindInBag(int id, int mode, std::vector<intptr_t>* indexes, std::vector<int>* counts, int* total) {
    return FindInContainer(id, CONTAINER_BAG, mode, indexes, counts, total) ? 1 : 0;
}

int CWareloft::CountInBag(int id) { return CountInContainer(id, CONTAINER_BAG); }

int CWareloft::CountInContainer(int id, int container) {
    std::vector<intptr_t> cells;
    std::vector<int> counts;
    int total = 0;
    FindInContainer(id, container, SEARCH_CELLS, &cells, &counts, &total);
    return total;
}

bool CWareloft::IsItemEquipped(int id) {
    std::vector<intptr_t> items;
    std::vector<int> cells;
    int total = 0;
    return FindInContainer(id, CONTAINER_EQUIPPED, SEARCH_ITEMS, &items, &cells, &total);
}

// Returns 1 when the search matched, and then writes the first item and its cell. On a miss *first
// and *index keep their old values, so callers must set them beforehand or test the return value.
// Either pointer may be null.
int CWareloft::FindFirstInContainer(int id, int container, IHostItem** first, int* index) {
    std::vector<intptr_t> items;
    std::vector<int> cells;
    int total = 0;
    const bool found = FindInContainer(id, container, SEARCH_ITEMS, &items, &cells, &total);
    if (found && !items.empty() && !cells.empty()) {
        if (first) *first = reinterpret_cast<IHostItem*>(items.front());
        if (index) *index = cells.front();
    }
    return found ? 1 : 0;
}

int CWareloft::FindFirstInBag(int id, IHostItem** first, int* index) {
    return FindFirstInContainer(id, CONTAINER_BAG, first, index);
}

bool CWareloft::HasItemAnywhere(int id) {
    std::vector<intptr_t> items;
    std::vector<int> cells;
    int total = 0;
    for (int container : kEverywhere)
        if (FindInContainer(id, container, SEARCH_ITEMS, &items, &cells, &total)) return true;
    return false;
}

// A zero class, subclass or grade means any: class 0, subclass 5, grade 0 takes each item of
// subclass 5 that the category test and the bind mode allow. Expiry is not looked at, so callers
// that need a usable item test the time themselves. The item must not be null.
bool CWareloft::MatchesKind(IHostItem* item, int classChar, int subclass, BindMode bindMode, int grade) {
    Definition definition = Define(item->GetId());
    const bytes::View& record = definition.record;
    if (!IsGeneralOrClassF(definition.category) || !record.Data()) return false;
    if (classChar != 0 && record.I8(general_record::CLASS) != classChar) return false;
    if (subclass != 0 && record.I16(general_record::SUBCLASS) != subclass) return false;
    if (grade != 0 && record.I16(general_record::GRADE) != grade) return false;
    return BindModeTakes(bindMode, item_data::IsBound(item));
}

int CWareloft::FindItemIndex(int container, int classChar, int subclass, BindMode bindMode, int grade) {
    return FirstCell(GetContainer(container),
                     [&](IHostItem* item) { return MatchesKind(item, classChar, subclass, bindMode, grade); });
}

// Items whose time limit still runs are used up first.
int CWareloft::FindUsableItemIndex(int container, int classChar, int subclass, BindMode bindMode, int grade) {
    // The container is searched twice, so a limited item wins even from a later cell: with an
    // unlimited match in cell 2 and one with 30 seconds left in cell 7, the result is 7. A limited
    // item at 0 seconds fits neither pass and is skipped.
    IItemContainer* cells = GetContainer(container);
    auto usable = [&](IHostItem* item, bool limited) {
        if (!MatchesKind(item, classChar, subclass, bindMode, grade)) return false;
        const bytes::View record = Define(item->GetId()).record;
        return limited ? IsTimeLimited(record) && SecondsLeft(item) > 0 : !IsTimeLimited(record);
    };
    int cell = FirstCell(cells, [&](IHostItem* item) { return usable(item, true); });
    return cell != -1 ? cell : FirstCell(cells, [&](IHostItem* item) { return usable(item, false); });
}

int CWareloft::CountItems(int container, int classChar, int subclass, BindMode bindMode, int grade) {
    return SumCounts(GetContainer(container), [&](IHostItem* item) {
        return item->GetInstance() && MatchesKind(item, classChar, subclass, bindMode, grade);
    });
}

// Unlike MatchesKind this is not restricted to general categories; a definition record is enough.
// Grade 0 means any grade, and another grade is compared only after the record size has shown that
// the GRADE offset applies.
int CWareloft::FindItemIndexById(int container, int id, BindMode bindMode, int grade) {
    return FirstCell(GetContainer(container), [&](IHostItem* item) {
        if (item->GetId() != id || !item->GetInstance()) return false;
        Definition definition = Define(id);
        if (!definition.record.Data() || !BindModeTakes(bindMode, item_data::IsBound(item))) return false;
        if (grade == 0) return true;
        // Only general records have a grade.
        return item_data::RecordSize(definition.category) == general_record::SIZE &&
               definition.record.I16(general_record::GRADE) == grade;
    });
}

// The key is compared with an unsigned byte, so a value outside 0 to 255 matches nothing. Key 0 is
// no wildcard here: it counts the items whose key byte is 0. Neither bind state nor expiry is
// tested.
int CWareloft::CountItemsByKey(int container, int key) {
    return SumCounts(GetContainer(container), [&](IHostItem* item) {
        Definition definition = Define(item->GetId());
        return (IsGeneralOrClassF(definition.category) || definition.category == ITEM_CATEGORY_SKILL_ITEM) &&
               definition.record.Data() && definition.record.U8(general_record::KEY) == key;
    });
}

// The id, name and subclass are alternatives, not joint conditions, and the lowest cell that meets
// one of them wins: a name match in cell 3 is returned before an id match in cell 9. An id or
// subclass of -1 and a null or empty name switch their own test off.
int CWareloft::FindItemByName(int container, int id, const char* name, int subclass) {
    const bool named = name && *name;
    char boundName[128] = "";
    if (named) std::snprintf(boundName, sizeof boundName, STORED("%s(绑定)"), name);
    return FirstCell(GetContainer(container), [&](IHostItem* item) {
        const int itemId = item->GetId();
        if (id != -1 && itemId == id) return true;
        if (named) {
            const char* itemName = GetItemName(itemId);
            if (std::strcmp(itemName, name) == 0 || std::strcmp(itemName, boundName) == 0) return true;
        }
        return subclass != -1 && GetItemSubclass(itemId) == subclass;
    });
}

// Bound items are searched first when allowed, then unbound ones; without includeBound a bound
// item is never returned. Limited items get no preference here, unlike in FindUsableItemIndex, but
// expired ones are rejected in both passes.
int CWareloft::FindUsableByKey(int container, UsableKey mode, int key, bool includeBound) {
    IGoodsbase* goods = GetGoodsbase();
    IItemContainer* cells = goods ? goods->GetContainer(container, 0) : nullptr;
    if (!cells) return -1;
    auto usable = [&](IHostItem* item, bool bound) {
        if (item_data::IsBound(item) != bound) return false;
        Definition definition = Define(item->GetId());
        const bytes::View& record = definition.record;
        if (!(IsGeneralOrClassF(definition.category) || definition.category == ITEM_CATEGORY_SKILL_ITEM) ||
            !record.Data() || !item_data::IsNotExpired(item, definition.category))
            return false;
        switch (mode) {
        case UsableKey::Subclass: return record.I16(general_record::SUBCLASS) == key;
        case UsableKey::KeyByte: return record.U8(general_record::KEY) == key;
        default: return false;
        }
    };
    int cell = includeBound ? FirstCell(cells, [&](IHostItem* item) { return usable(item, true); }) : -1;
    return cell != -1 ? cell : FirstCell(cells, [&](IHostItem* item) { return usable(item, false); });
}

// Each output may be null without affecting the others. The lists are emptied first, then receive
// bare pointers to the bag's items in ascending cell order; BagStacks has already left out the
// expired ones.
void CWareloft::CollectStacks(int classChar, int subclass, std::vector<IHostItem*>* bound,
                              std::vector<IHostItem*>* unbound, int* boundCount, int* unboundCount) {
    if (bound) bound->clear();
    if (unbound) unbound->clear();
    long long counts[2] = {0, 0};  // unbound, bound
    for (const BagStack& stack : BagStacks(*this, [&](const bytes::View& record) {
             return record.I8(general_record::CLASS) == classChar && record.I16(general_record::SUBCLASS) == subclass;
         })) {
        std::vector<IHostItem*>* list = stack.bound ? bound : unbound;
        if (list) list->push_back(stack.item);
        counts[stack.bound ? 1 : 0] += stack.count;
    }
    if (boundCount) *boundCount = sat::Clamp(counts[1]);
    if (unboundCount) *unboundCount = sat::Clamp(counts[0]);
}

// Bound stacks go first, each taken up to what is still needed.
int CWareloft::PickStacksForCount(int classChar, int subclass, std::vector<int>* indexes, std::vector<int>* counts,
                                  int need, BindMode bindMode, bool exact) {
    // Both lists are emptied before the call can fail, so after -1 they hold no old picks. On
    // success they run in parallel: counts[i] is what to take from cell indexes[i].
    if (indexes) indexes->clear();
    if (counts) counts->clear();
    std::vector<BagStack> stacks = BagStacks(*this, [&](const bytes::View& record) {
        return record.I8(general_record::CLASS) == classChar && record.I16(general_record::SUBCLASS) == subclass;
    });
    stacks.erase(std::remove_if(stacks.begin(), stacks.end(),
                                [&](const BagStack& stack) { return !BindModeTakes(bindMode, stack.bound); }),
                 stacks.end());
    // A stable partition keeps the cell order within the bound and within the unbound stacks. With
    // 10 unbound in cell 2, 5 bound in cell 8 and a need of 7, the result is cells 8 and 2 with
    // counts 5 and 2.
    std::stable_partition(stacks.begin(), stacks.end(), [](const BagStack& stack) { return stack.bound; });
    long long total = 0;
    for (const BagStack& stack : stacks) total += stack.count;
    // Without exact, a stock that is too small still succeeds and all of it is picked, so the
    // caller must add up counts to learn what is covered. A total of 0 fails either way.
    if (total == 0 || (exact && total < need)) return -1;
    for (const BagStack& stack : stacks) {
        if (need <= 0) break;
        const int take = std::min(stack.count, need);
        if (indexes) indexes->push_back(stack.cell);
        if (counts) counts->push_back(take);
        need -= take;
    }
    return 0;
}

// Items whose time limit still runs come first, and in each pass bound
// stacks (when they may be used) before unbound ones.
bool CWareloft::CollectUsableByKey(unsigned char* locations, int* count, int need, int subclass, bool includeBound) {
    // The count works both ways: on entry it is the room in locations, measured in records, and on
    // success the number written. On failure *count is unchanged, though some records may already
    // be in locations, so the buffer must be ignored then.
    if (!locations || !count || !GetContainer(CONTAINER_BAG)) return false;
    const int capacity = std::max(*count, 0);
    const bytes::Writer out(locations, static_cast<size_t>(capacity) * item_location::SIZE);
    const std::vector<BagStack> stacks = BagStacks(
        *this, [&](const bytes::View& record) { return record.I16(general_record::SUBCLASS) == subclass; });
    int written = 0;
    for (bool limited : {true, false}) {
        for (bool bound : {true, false}) {
            if (bound && !includeBound) continue;
            for (const BagStack& stack : stacks) {
                if (stack.bound != bound) continue;
                if (limited ? !(IsTimeLimited(stack.record) && SecondsLeft(stack.item) > 0)
                            : IsTimeLimited(stack.record))
                    continue;
                if (need < 1) break;
                // Reached only while something is still needed, since the need test comes first.
                // With room for 2 records and the need met by two stacks, a third matching stack
                // ends the loop instead of making the call fail.
                if (written >= capacity) return false;
                // The record stores the count in one byte. A stack of 300 with a need of 400 gives
                // 255, and need falls by 255 to 145, which later stacks must cover.
                const int take = std::clamp(std::min(stack.count, need), 0, 255);
                const size_t at = static_cast<size_t>(written) * item_location::SIZE;
                out.U8(at + item_location::CONTAINER, SERVER_CONTAINER_BAG);
                out.U8(at + item_location::PAGE, item_location::NO_PAGE);
                out.U8(at + item_location::CELL, static_cast<uint8_t>(stack.cell));
                out.U8(at + item_location::COUNT, static_cast<uint8_t>(take));
                need -= take;
                ++written;
            }
        }
    }
    if (need >= 1) return false;
    *count = written;
    return true;
}

int CWareloft::GetLinkedSkillId(int id) {
    auto known = m_linkedSkillIds.find(id);
    if (known != m_linkedSkillIds.end()) return known->second;
    IAssetry* assetry = g_wareloftPeers.assetry;
    const unsigned char* row = assetry ? assetry->FindRecord(TABLE_GENERAL_BY_NUMBER, id, 4) : nullptr;
    const int skill = bytes::View(row, general_record::SIZE).I32(general_record::LINKED_SKILL);
    m_linkedSkillIds.emplace(id, skill);
    return skill;
}

// Items whose record has a bind-line kind go in front of the ids collected so
// far, the others behind them.
int CWareloft::GetGroupItems(int groupId, std::vector<int>* ids) {
    // The list is not emptied: new ids are placed around what it already holds, and the returned
    // size includes the old ones. Each front insertion goes before the previous one, so with 7
    // present, bind-line ids 1 and 2 and a plain 3 give 2, 1, 7, 3.
    if (!ids) return 0;
    IDataTable* general = m_tables[TABLE_SLOT_GENERAL];
    auto generalRecord = [&](int id) { return bytes::View(general ? general->FindRow(id, 4) : nullptr, general_record::SIZE); };
    auto place = [&](int id, const bytes::View& record) {
        if (record.U8(general_record::BIND_LINE_KIND) != 0)
            ids->insert(ids->begin(), id);
        else
            ids->push_back(id);
    };

    // An entry in m_linkedSkillItems takes precedence and adds its ids without looking at the
    // target; the group path below filters by the current target.
    auto bySkill = m_linkedSkillItems.find(groupId);
    if (bySkill != m_linkedSkillItems.end()) {
        for (int id : bySkill->second) place(id, generalRecord(id));
        return static_cast<int>(ids->size());
    }
    constexpr int FIRST_GROUP = 100000;
    constexpr int LAST_GROUP = 999999;
    auto byGroup = m_linkedSkillGroups.find(groupId);
    if (groupId < FIRST_GROUP || groupId > LAST_GROUP || byGroup == m_linkedSkillGroups.end())
        return static_cast<int>(ids->size());

    const WareloftPeers& peers = g_wareloftPeers;
    IActor* target = peers.actors ? peers.actors->GetActor(peers.actors->GetTargetId()) : nullptr;
    for (int id : byGroup->second) {
        const bytes::View record = generalRecord(id);
        if (!record.Data() || !peers.skillData || !target) continue;
        const bytes::View skill(peers.skillData->GetSkillRecord(record.I32(general_record::LINKED_SKILL)),
                                skill_record::SIZE);
        if (!skill.Data()) continue;
        const int wanted = skill.I32(skill_record::TARGET_VALUE);
        const int value = target->GetTypeValue();
        // Integer division lets one wanted value stand for a hundred target values: a wanted 12
        // takes a target value of 12 or one from 1200 to 1299, since 1234 / 100 is 12.
        if (value == wanted || value / 100 == wanted) place(id, record);
    }
    return static_cast<int>(ids->size());
}
