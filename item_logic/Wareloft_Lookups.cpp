// Icon images, suits and cell lookups by id, the server's container ids and the
// money text.
#include "Wareloft.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "IItem.h"
#include "IRefItem.h"
#include "ItemData.h"
#include "ItemObjectOf.h"
#include "TooltipRecords.h"
#include "host/Glyphbank2.h"
#include "host/IAssetry.h"
#include "host/IDataTable.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

namespace {

// Answers lookups by id for the module's cells, item objects and panels. Icon requests turn a kind
// and id into a file path and keep the resulting image in one cache, which owns it until
// ReleaseIconCache. Suit queries rest on the index that BuildSuitIndex makes at the module start
// and combine it with the worn cells, the viewed player and the cell under the mouse. The location
// searches share one scan over page 0 of the containers, and the rest translates container ids and
// formats money.
constexpr int EXTRA_MOUNT_ITEMS = 2;  // the extra value of a mount item's server location

// Icon kinds and where their paths come from.
constexpr int ICON_KIND_FIRST = 1;
constexpr int ICON_KIND_LAST = 14;
// GetIconImageDirect accepts the other kinds in range as well, but gives them an empty path and so
// a null image.
constexpr int ICON_KIND_DIRECT = 6;  // the only kind a direct icon has a path of
constexpr size_t ICON_PATH_SIZE = 260;
// A byte offset into the row. The view built on it is 4 bytes longer, 12 bytes in all, to cover
// the int32.
constexpr size_t ICON_INDEX_VALUE = 8;  // int32 of an IAssetry::GetTableIndex row
constexpr size_t ICON_ENTRY_VALUE = 5;  // int32 of an IAssetry::GetTableEntry row

// The eight path formats of icon images.
const char* IconFormat(int format) {
    // The array is static, so the formats are set up on the first call and reused.
    static const char* const kFormats[] = {
        STORED("res\\icon\\item\\%d.gsa"),  STORED("res\\icon\\pet\\%d.gsa"),
        STORED("res\\icon\\head\\%d.gsa"),  STORED("res\\icon\\big\\%d.gsa"),
        STORED("res\\icon\\skill\\%d.gsa"), STORED("res\\icon\\buff\\%d.gsa"),
        STORED("res\\icon\\title\\%d.gsa"), STORED("res\\icon\\mark\\%d.gsa"),
    };
    // Formats count from 1: format 1 is the item folder and format 8 the mark folder. There is no
    // range check, so callers must stay within 1 to 8.
    return kFormats[format - 1];
}

// Suit flags of GetSuitInfo.
constexpr int SUIT_DURABLE_ONLY = 1;   // worn members count only with durability left
// A bit flag like the one above. When it is set the durability flag has no effect, since the
// member loop moves on before the worn cells are looked at.
constexpr int SUIT_VIEWED_PLAYER = 2;  // the members another player wears
constexpr int FIND_BY_ID = 2;

}  // namespace

// Rewrites the caller's values in place. The index parameter is not used, and a container without
// a case keeps its id.
void CWareloft::ToServerLocation(int* container, int*, int* extra) {
    if (!container) return;
    switch (*container) {
    case CONTAINER_SHORTCUT_BAR: *container = SERVER_CONTAINER_SHORTCUT_BAR; break;
    case CONTAINER_EQUIPPED: *container = SERVER_CONTAINER_EQUIPPED; break;
    case CONTAINER_PETS: *container = SERVER_CONTAINER_PETS; break;
    case CONTAINER_PET_ITEMS: *container = SERVER_CONTAINER_PET_ITEMS; break;
    case CONTAINER_MOUNT_ITEMS:
        *container = SERVER_CONTAINER_PAGED_STORE;
        // Extra is written for mount items alone; in the other cases the caller's value stays, so
        // it should be initialised beforehand.
        if (extra) *extra = EXTRA_MOUNT_ITEMS;
        break;
    default: break;
    }
}

// Translates just the bag and the worn equipment. ToServerLocation has no case for the bag, so the
// two are not interchangeable.
int CWareloft::ToServerBag(int container) {
    if (container == CONTAINER_BAG) return SERVER_CONTAINER_BAG;
    if (container == CONTAINER_EQUIPPED) return SERVER_CONTAINER_EQUIPPED;
    return container;
}

// ---------------------------------------------------------------------------
// Icon images

IImage* CWareloft::CachedIcon(int kind, int id, int directId, int flag, const char* path) {
    IImage* image = path[0] != '\0' && g_wareloftPeers.renderer
                        ? CreateIImageByPath(g_wareloftPeers.renderer, path, flag & 0xFF, 0, 0)
                        : nullptr;
    // A null image is stored too, so an icon without a path or renderer isn't looked up again
    // until the cache is emptied. The cache holds the reference, and callers only borrow the
    // pointer.
    m_iconCache.push_back(IconEntry{kind, id, directId, image, static_cast<uint8_t>(flag)});
    return m_iconCache.back().image;
}

IImage* CWareloft::GetIconImage(int kind, int id, int flag) {
    if (kind < ICON_KIND_FIRST || kind > ICON_KIND_LAST) return nullptr;
    // The flag is compared by its low 8 bits, the way CachedIcon stores it: 0x101 finds an entry
    // made with 1.
    for (const IconEntry& entry : m_iconCache)
        if (entry.kind == kind && entry.id == id && entry.flag == static_cast<uint8_t>(flag)) return entry.image;

    IAssetry* assetry = g_wareloftPeers.assetry;
    auto petValue = [&](bool& found) {
        const bytes::View pet(item_data::FindRow(m_tables[TABLE_SLOT_PETS], id), pet_record::SIZE);
        found = pet.Data() != nullptr;
        return pet.I32(pet_record::ICON_PATH_VALUE);
    };
    bool found = false;
    // Defaults for kinds that use the id itself as the file number in the item folder, such as 7
    // and 8.
    int value = id;
    int format = 1;
    switch (kind) {
    case 1:
    case 5: {
        const bytes::View row(assetry ? assetry->GetTableIndex(id) : nullptr, ICON_INDEX_VALUE + 4);
        found = row.Data() != nullptr;
        value = row.I32(ICON_INDEX_VALUE);
        // Kinds 1 and 5 read the same number from the index row and differ only in the folder,
        // item or big.
        format = kind == 1 ? 1 : 4;
        break;
    }
    case 2:
    case 3:
    case 4:
        value = petValue(found);
        // One pet value serves three folders: kind 2 takes pet, kind 3 head and kind 4 item.
        format = kind == 2 ? 2 : kind == 3 ? 3 : 1;
        break;
    case 6: {
        const bytes::View row(assetry ? assetry->GetTableEntry(id) : nullptr, ICON_ENTRY_VALUE + 4);
        found = row.Data() != nullptr;
        value = row.I32(ICON_ENTRY_VALUE);
        break;
    }
    case 7:
    case 8: found = true; break;
    case 9:
        found = true;
        format = 3;
        break;
    case 10:
    case 11:
    case 12:
    case 13:
        found = true;
        // Kinds 10 to 13 map to formats 5 to 8, so kind 10 is the skill folder and kind 13 the
        // mark folder.
        format = kind - 5;
        break;
    default: break;  // kind 14 has no path
    }
    // Starts out empty, and stays so when no row was found; CachedIcon takes an empty path as no
    // image.
    char path[ICON_PATH_SIZE] = {};
    if (found) std::snprintf(path, ICON_PATH_SIZE - 1, IconFormat(format), value);
    return CachedIcon(kind, id, 0, flag, path);
}

IImage* CWareloft::GetIconImageDirect(int kind, int id, int flag) {
    if (kind < ICON_KIND_FIRST || kind > ICON_KIND_LAST) return nullptr;
    for (const IconEntry& entry : m_iconCache)
        if (entry.kind == kind && entry.directId == id && entry.flag == static_cast<uint8_t>(flag)) return entry.image;
    char path[ICON_PATH_SIZE] = {};
    // The id is the file number itself, with no table in between: 123 gives item\123.gsa.
    if (kind == ICON_KIND_DIRECT) std::snprintf(path, ICON_PATH_SIZE - 1, IconFormat(1), id);
    return CachedIcon(kind, 0, id, flag, path);
}

// Pointers handed out by the two icon getters are no longer valid after this, so nobody may keep
// one across the module stop.
void CWareloft::ReleaseIconCache() {
    for (IconEntry& entry : m_iconCache)
        if (entry.image) entry.image->Release();
    m_iconCache.clear();
}

// ---------------------------------------------------------------------------
// Suits

void CWareloft::BuildSuitIndex() {
    // Emptied first, so a second start doesn't list the members twice.
    m_suitIndex.clear();
    IAssetry* assetry = g_wareloftPeers.assetry;
    IDataTable* table = assetry ? assetry->GetTable(TABLE_ITEM_NAMES) : nullptr;
    if (!table) return;
    const size_t rowSize = static_cast<size_t>(std::max(0, table->GetRowSize()));
    for (int i = 0, n = table->GetRowCount(); i < n; ++i) {
        const bytes::View row(table->GetRow(i), rowSize);
        const int suit = row.I32(equip_record::SUIT_ID);
        // Rows with a suit id of 0 or less belong to no suit. Members keep the order of the table.
        if (row.Data() && suit > 0) m_suitIndex[suit].push_back(row.I32(equip_record::ITEM_ID));
    }
}

bool CWareloft::GetSuitInfo(int suitId, std::vector<int>* members, std::vector<int>* worn,
                            std::vector<int>* bonusEntries, std::vector<int>* activeBonusEntries,
                            std::vector<int>* bonusSkills, std::vector<int>* activeSkills, int flags) {
    auto suit = m_suitIndex.find(suitId);
    IItemContainer* wornCells = GetContainer(CONTAINER_EQUIPPED);
    if (suit == m_suitIndex.end() || !wornCells || !members || !worn) return false;
    // Both lists are added to, not replaced. Pass worn in empty, because its size decides further
    // down which tiers count as active.
    members->insert(members->begin(), suit->second.begin(), suit->second.end());

    auto isWorn = [&](int id) { return std::find(worn->begin(), worn->end(), id) != worn->end(); };
    for (int member : suit->second) {
        if (flags & SUIT_VIEWED_PLAYER) {
            ITidings* tidings = g_wareloftPeers.tidings;
            const bytes::View viewed(tidings ? tidings->GetViewedPlayer() : nullptr, viewed_player::SIZE);
            // By now members is already filled, so a caller must not read the lists as complete
            // after a false result.
            if (!viewed.Data()) return false;
            for (size_t i = 0; i < viewed_player::WORN_COUNT; ++i)
                if (viewed.I32(viewed_player::WORN + i * viewed_player::WORN_SIZE) == member) worn->push_back(member);
            continue;
        }
        const int cell = wornCells->FindIndex(FIND_BY_ID, member, 0);
        if (cell == -1) continue;
        if (flags & SUIT_DURABLE_ONLY) {
            const bytes::View instance = item_data::Instance(wornCells->GetItem(cell));
            // With the durability flag, a worn piece at 0 durability doesn't count towards the
            // suit.
            if (instance.I32(item_instance::EQUIP_DATA + equip_data::DURABILITY) <= 0) continue;
        }
        worn->push_back(member);
    }

    // A member under the mouse shows as worn, so a bag item shows its suit.
    int container = -1;
    int index = -1;
    IVistapane* ui = g_wareloftPeers.ui;
    if (ui && ui->GetCellUnderMouse(&container, &index)) {
        IHostItem* hovered = GetItem(container, index);
        const int id = hovered ? hovered->GetId() : 0;
        // The hovered piece counts only if it is equipment, belongs to this suit and isn't in the
        // worn list yet, so it can't raise the count twice.
        if (hovered && hovered->GetCategory() == ITEM_CATEGORY_EQUIP &&
            std::find(suit->second.begin(), suit->second.end(), id) != suit->second.end() && !isWorn(id))
            worn->push_back(id);
    }

    IAssetry* assetry = g_wareloftPeers.assetry;
    const bytes::View record(assetry ? assetry->FindRecord(TABLE_SUITS, suitId, 4) : nullptr, suit_record::SIZE);
    // A suit without a record still succeeds: members and worn are filled, and the bonus lists get
    // nothing.
    if (!record.Data()) return true;
    for (size_t u = 0; u < suit_record::TIERS; ++u) {
        const int bonus = record.I32(suit_record::BONUSES + 4 * u);
        const int skill = record.I32(suit_record::SKILLS + 4 * u);
        // Tier u is active when more than u members are worn. With 3 worn, tiers 0, 1 and 2 are
        // active.
        if (u < worn->size()) {
            if (activeBonusEntries) activeBonusEntries->push_back(bonus);
            if (activeSkills) {
                activeSkills->push_back(skill);
                // Active tiers add two skills each while bonusSkills gets one for each tier, so
                // the two lists can't be matched by position.
                activeSkills->push_back(record.I32(suit_record::SECOND_SKILLS + 4 * u));
            }
        }
        if (bonusEntries) bonusEntries->push_back(bonus);
        if (bonusSkills) bonusSkills->push_back(skill);
    }
    return true;
}

bool CWareloft::GetSuitInfoBrief(int suitId, std::vector<int>* members, std::vector<int>* worn,
                                 std::vector<int>* bonusEntries, std::vector<int>* activeBonusEntries, int flags) {
    std::vector<int> bonusSkills;
    std::vector<int> activeSkills;
    return GetSuitInfo(suitId, members, worn, bonusEntries, activeBonusEntries, &bonusSkills, &activeSkills, flags);
}

// The first cell of containers 0 to 122 (page 0), in order, for which
// `matches`(cell list, index) holds; false when none does.
template <class Matches>
bool CWareloft::FirstCellWhere(int* container, int* index, Matches matches) {
    IGoodsbase* goods = GetGoodsbase();
    if (!goods) return false;
    // Containers are tried in ascending id, so an item present in several is reported from the
    // lowest one.
    for (int c = 0; c < CONTAINER_ID_COUNT; ++c) {
        IItemContainer* cells = goods->GetContainer(c, 0);
        if (!cells) continue;
        for (int i = 0, n = cells->GetCapacity(); i < n; ++i) {
            if (!matches(cells, i)) continue;
            *container = c;
            *index = i;
            return true;
        }
    }
    return false;
}

void CWareloft::FindItemLocation(int id, int* container, int* index, int* extra) {
    // Each output is optional and begins at -1. Extra is never given another value here.
    for (int* out : {container, index, extra})
        if (out) *out = -1;
    if (id == 0) return;
    int c = -1;
    int i = -1;
    if (!FirstCellWhere(&c, &i, [id](IItemContainer* cells, int cell) { return cells->GetIdAt(cell) == id; })) return;
    if (container) *container = c;
    if (index) *index = i;
}

bool CWareloft::CellOfItem(IHostItem* item, int* container, int* index) {
    *container = -1;
    *index = -1;
    // Compares the pointer, not the id, so it finds this very item among others of its kind. Both
    // outputs are written without a check and must not be null.
    return item && FirstCellWhere(container, index,
                                  [item](IItemContainer* cells, int cell) { return cells->GetItem(cell) == item; });
}

// Amounts are grouped in units of 10^8 and 10^4.
void CWareloft::FormatMoneyText(uint32_t amount, char* out, size_t size) {
    if (!out || size == 0) return;
    std::memset(out, 0, size);
    // 123456789 is split into 1, 2345 and 6789. Groups are not padded, so 100000005 gives 1, 0 and
    // 5.
    if (amount >= 100000000u)
        std::snprintf(out, size, STORED("%u亿%u万%u"), amount / 100000000u, amount / 10000u % 10000u, amount % 10000u);
    else if (amount < 10000u)
        std::snprintf(out, size, STORED("%u"), amount);
    else
        std::snprintf(out, size, STORED("%u万%u"), amount / 10000u, amount % 10000u);
}

// ---------------------------------------------------------------------------
// Reference sources

int CWareloft::GetReferenceSource(int container, int index, IItem** referenced) {
    IGoodsbase* goods = GetGoodsbase();
    IItemContainer* cells = goods ? goods->GetContainer(container, 0) : nullptr;
    IRefItem* reference = ItemObjectOf<IRefItem>(cells ? cells->GetItem(index) : nullptr);
    if (!reference) {
        // The output is cleared on failure, so the caller doesn't keep a pointer from an earlier
        // call.
        if (referenced) *referenced = nullptr;
        return -1;
    }
    if (referenced) *referenced = reference->GetRefItem();
    return reference->GetRefIndex();
}

int CWareloft::GetReferenceSourceHost(int container, int index, IHostItem** referenced) {
    IItem* object = nullptr;
    const int source = GetReferenceSource(container, index, &object);
    // A reference can have an index but no object; the host item is then null while the index is
    // still returned.
    if (referenced) *referenced = object ? object->GetHost() : nullptr;
    return source;
}
