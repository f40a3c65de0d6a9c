// Tooltips: the tooltip hook of the item cells, the texts of empty cells,
// the values the tooltips read from records and instances, and the lock
// state of an item. The descriptions themselves are DescriptionWriter's.
#include "Wareloft.h"

#include <cstdarg>
#include <cstdio>

#include "DescriptionWriter.h"
#include "IItem.h"
#include "ItemData.h"
#include "Platform.h"
#include "TooltipRecords.h"
#include "host/IActor.h"
#include "host/IAssetry.h"
#include "host/ICharacterPanel.h"
#include "host/ICharacterStats.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/ISkillData.h"
#include "host/ISkillObject.h"

namespace {

// Cells of these two containers are turned down before any item is looked up, so their text field
// stays as it came.
constexpr int CONTAINER_NO_TOOLTIP_A = 67;
constexpr int CONTAINER_NO_TOOLTIP_B = 115;
constexpr int CONTAINER_PET_TRAINING = 10;
constexpr int CONTAINER_OTHER_STATS = 84;
constexpr int CONTAINER_OWN_STATS = 1204;
constexpr int CONTAINER_NOTE = 116;
constexpr int CONTAINER_QUIET = 9;
// Index of the last bag cell that can get an opening hint, counted from 0.
constexpr int BAG_LAST_CELL = 119;
// Stands in the lock time itself, so it must be tested before that time is compared with the
// clock.
constexpr int LOCKED_FOREVER = -1;
// The training fields of a pet's instance: its training level (the row entry
// of the growth table) and its progress.
constexpr size_t PET_TRAINING_LEVEL = item_instance::pet::RANK;
// Byte offset in the instance, read as an int32.
constexpr size_t PET_TRAINING_PROGRESS = 40;

// FormatBounded: at most size - 1 characters and a zero. False when the
// text did not fit, unless a cut text is fine.
bool FormatBounded(char* buffer, size_t size, bool truncateOk, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// vsnprintf returns the length the whole text would need, so a result below size means that it
// fitted. With size 8 and a text of 10 characters the buffer holds 7 and the zero, and the
// function returns truncateOk.
bool FormatBounded(char* buffer, size_t size, bool truncateOk, const char* format, ...) {
    if (!buffer || size == 0 || !format) return false;
    buffer[size - 1] = '\0';
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    // After a formatting error the buffer is made an empty string, so no half-written text is
    // shown.
    if (written < 0) {
        buffer[0] = '\0';
        return false;
    }
    buffer[size - 1] = '\0';
    return static_cast<size_t>(written) < size || truncateOk;
}

}  // namespace

// An item that has an IItem object supplies its own tooltip; otherwise the container decides the
// text. The result is 1 when the cell has been dealt with, even if no text was written for it, and
// 0 when it is left alone.
int CWareloft::OnCellTooltip(bytes::Writer record) {
    if (!record.Data()) return 0;
    const bytes::View cell(record.Data(), record.Size());
    const int container = cell.I32(hook_tooltip::CONTAINER);
    const int index = cell.I32(hook_tooltip::INDEX);
    // The text field is part of the record, so everything below writes straight into the caller's
    // memory.
    char* text = reinterpret_cast<char*>(record.Data()) + hook_tooltip::TEXT;
    // Gives 1 in every case so that a branch can return it directly. A null line becomes an empty
    // text, a long one is cut, and percent signs in the line are not taken as format.
    auto write = [&](const char* line) {
        FormatBounded(text, hook_tooltip::TEXT_SIZE, true, "%s", line ? line : "");
        return 1;
    };
    if (container == CONTAINER_NO_TOOLTIP_A || container == CONTAINER_NO_TOOLTIP_B) return 0;

    IHostItem* item = GetItem(container, index);
    // A skill entry shows the player's own skill.
    if (item && item->GetCategory() == ITEM_CATEGORY_SKILL && g_wareloftPeers.skillData) {
        ISkillObject* skill = g_wareloftPeers.skillData->GetSkill(item->GetId(), 1, 0);
        item = skill ? skill->GetHostItem() : nullptr;
    }
    // Comes after the skill step, so the placeholder also steps in where that step left no item.
    if (!item && container == CONTAINER_PLACEHOLDER) item = g_wareloftPeers.placeholderItem;
    // An item without an IItem object falls through to the switch, so item can still be set there.
    if (IItem* object = item ? item->GetItem() : nullptr) {
        const char* tooltip = object->GetTooltip(record.Data(), container == CONTAINER_SHORTCUT_BAR, 0);
        wnsprintfA(text, static_cast<int>(hook_tooltip::TEXT_SIZE - 1), "%s", tooltip ? tooltip : "");
        return 1;
    }

    switch (container) {
    case CONTAINER_BAG: {
        IItemContainer* bag = GetContainer(CONTAINER_BAG);
        const int capacity = bag ? bag->GetCapacity() : 0;
        // With a capacity of 30, cell 30 gets this text, cells 31 to 119 the next one, and cells 0
        // to 29 none. A missing bag counts as capacity 0.
        if (index == capacity) return write(STORED("点击此处开启背包格"));
        if (index > capacity && index <= BAG_LAST_CELL) return write("点击此处开启此格之前的所有背包格");
        return 1;
    }
    case CONTAINER_PETS: {
        IItemContainer* pets = GetContainer(CONTAINER_PETS);
        const int capacity = pets ? pets->GetCapacity() : 0;
        // Tested before the item, so a cell that is not open says so whatever it holds. At
        // capacity 3 this covers cells 3 and 4, at capacity 4 only cell 4.
        if ((index == 3 || index == 4) && index >= capacity) return write(STORED("此宠物栏尚未开启"));
        // The cell is taken, so the text for an empty cell would be wrong.
        if (item) return 0;
        return write(STORED("空宠物栏，可放入宠物"));
    }
    case CONTAINER_QUIET: return 1;
    case CONTAINER_PET_TRAINING: {
        // The pet out now, its growth row and the entry of its level.
        IActor* player = g_wareloftPeers.MainPlayer();
        IHostItem* pet = player ? GetItem(CONTAINER_PETS, player->GetCurrentPetCell()) : nullptr;
        // From here to the level the values are fetched one from another without a test in
        // between; the single condition below covers the whole chain.
        const bytes::View instance = item_data::Instance(pet);
        IAssetry* assetry = g_wareloftPeers.assetry;
        const bytes::View kind = item_data::Row(assetry ? assetry->GetTable(TABLE_PET_KINDS) : nullptr,
                                                pet ? pet->GetId() : 0);
        const bytes::View growth = item_data::Row(m_tables[TABLE_SLOT_PET_GROWTH], kind.I32(pet_kind_row::GROWTH_KEY));
        // Levels count from 1 while the entries count from 0. The range has to be checked before
        // the offset is formed, because level 0 would turn level - 1 into a huge size_t.
        const int level = instance.I16(PET_TRAINING_LEVEL);
        if (!instance.Data() || !kind.Data() || !growth.Data() || level < 1 ||
            level > static_cast<int>(pet_growth_row::LEVELS))
            return 1;
        const size_t entry = pet_growth_row::ENTRIES + static_cast<size_t>(level - 1) * pet_growth_row::ENTRY_SIZE;
        FormatBounded(text, hook_tooltip::TEXT_SIZE, true, STORED("培养进度 %d/%d"), instance.I32(PET_TRAINING_PROGRESS),
                      growth.I32(entry + pet_growth_row::ENTRY_VALUE));
        return 1;
    }
    case CONTAINER_OTHER_STATS:
    case CONTAINER_OWN_STATS: {
        ICharacterPanel* panel = g_wareloftPeers.characterPanel;
        // A missing panel or missing stats lead to an empty text, still with the result 1.
        ICharacterStats* stats = !panel                               ? nullptr
                                 : container == CONTAINER_OTHER_STATS ? panel->GetOtherStats()
                                                                      : panel->GetOwnStats();
        return write(stats ? stats->GetTooltipText() : nullptr);
    }
    case CONTAINER_NOTE: return write(STORED("将物品放入此处"));
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Values of records and instances

int CWareloft::GetItemProperty(IHostItem* item, int which) {
    // The selector means the same in each category: 0 subclass, 1 lockable, 2 show the lock line,
    // 3 kind of time limit, 4 seconds left. Pets and cards have no 3 or 4 and answer 0, as does an
    // unknown selector or a null item.
    if (!item) return 0;
    const int category = item->GetCategory();
    // The record's size depends on the category, and the default branch below uses it to recognise
    // the general layout.
    const bytes::View record = item_data::Record(item, item_data::RecordSize(category));
    const bytes::View instance = item_data::Instance(item);
    switch (category) {
    case ITEM_CATEGORY_EQUIP:
        switch (which) {
        case 0: return record.I16(equip_record::SUBCLASS);
        case 1: return record.U8(equip_record::LOCKABLE);
        case 2: return record.U8(equip_record::SHOW_LOCK_LINE);
        case 3: return record.U8(equip_record::TIME_LIMIT_KIND);
        // The seconds left come from the instance, since they belong to this one item; the other
        // selectors read the record.
        case 4: return instance.I32(item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT);
        default: return 0;
        }
    case ITEM_CATEGORY_PET:
        switch (which) {
        case 0: return record.I16(pet_record::SUBCLASS);
        case 1: return record.U8(pet_record::LOCKABLE);
        case 2: return record.U8(pet_record::SHOW_LOCK_LINE);
        default: return 0;
        }
    case ITEM_CATEGORY_CARD:
        switch (which) {
        case 0: return record.I16(card_record::SUBCLASS);
        case 1: return record.U8(card_record::LOCKABLE);
        case 2: return record.U8(card_record::SHOW_LOCK_LINE);
        default: return 0;
        }
    default:
        // A record of another size has another layout, where the general offsets would hit
        // unrelated fields.
        if (record.Size() != general_record::SIZE) return 0;
        switch (which) {
        case 0: return record.I16(general_record::SUBCLASS);
        case 1: return record.U8(general_record::LOCKABLE);
        case 2: return record.U8(general_record::SHOW_LOCK_LINE);
        case 3: return record.U8(general_record::TIME_LIMIT_KIND);
        case 4: return instance.I32(item_instance::general::SECONDS_LEFT);
        default: return 0;
        }
    }
}

// Where each category keeps its lock end; territory animals in a block of
// the host item, unless the host holds the animal.
int CWareloft::GetLockTime(IHostItem* item) {
    if (!item) return 0;
    const bytes::View instance = item_data::Instance(item);
    switch (item->GetCategory()) {
    case ITEM_CATEGORY_EQUIP: return instance.I32(item_instance::EQUIP_DATA + equip_data::LOCK_TIME);
    case ITEM_CATEGORY_PET: return instance.I32(item_instance::pet::LOCK_TIME);
    case ITEM_CATEGORY_CARD: return instance.I32(item_instance::card::LOCK_TIME);
    case ITEM_CATEGORY_BATTLE_MOUNT: return instance.I32(item_instance::battle_mount::LOCK_TIME);
    case ITEM_CATEGORY_CLASS_J: {
        const bytes::View block(item->GetLockBlock(), host_lock_block::SIZE);
        return block.U8(host_lock_block::HELD) != 0 ? 0 : block.I32(host_lock_block::LOCK_TIME);
    }
    default: return instance.I32(item_instance::general::LOCK_TIME);
    }
}

// Gives 0 for unlocked, 1 for locked for good and 2 for locked until a time. A lock time of 1000
// gives 2 at second 999 and 0 from second 1000 on. The value -1 lies below the clock, so without
// the first test a permanent lock would read as unlocked.
int CWareloft::GetLockState(IHostItem* item) {
    const int lockTime = GetLockTime(item);
    if (lockTime == LOCKED_FOREVER) return 1;
    return lockTime > g_wareloftPeers.ServerSeconds() ? 2 : 0;
}
