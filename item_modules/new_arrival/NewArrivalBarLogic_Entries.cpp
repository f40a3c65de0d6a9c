// The bar's entries and its queue: what qualifies, the copies put on the bar
// or queued, the announcement of every obtained item, newly learned skills
// from the skill list, and the bar's two buttons.
#include "NewArrivalBarLogic.h"

#include <algorithm>
#include <vector>

#include "Bytes.h"
#include "Events.h"
#include "IItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemLibraryLinks.h"
#include "ItemRecords.h"
#include "Platform.h"
#include "SkillIds.h"
#include "UIValue.h"
#include "host/HostLimits.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/ISkillData.h"
#include "host/ISkillObject.h"
#include "host/ITickClock.h"
#include "host/ITidings.h"
#include "host/IUiControl.h"
#include "host/IVistapane.h"

namespace {

constexpr int SCRIPT_SHOW_WINDOW = 86;
constexpr int WINDOW_SHOWN = 1;
constexpr int WINDOW_EMPTY = 0;
// The two announcements of an obtained item.
constexpr int CHANNEL_ITEMS = 4;
constexpr int MESSAGE_OBTAINED = 54106;
constexpr int MESSAGE_OBTAINED_LINE = 20401;
// A general item of this subclass makes the bag button play its effect.
constexpr int SUBCLASS_BAG_EFFECT = 78;
constexpr int SEARCH_ITEMS = 1;  // the item search answers host items

constexpr size_t COLOUR_SIZE = 5;
constexpr size_t NAME_SIZE = 64;
constexpr size_t TEXT_SIZE = 260;  // at most 259 characters

// The 64-bit guid travels as two 32-bit halves, low half first in the calls here:
// 0x0000000200000001 splits into low 1 and high 2.
uint32_t GuidLo(uint64_t guid) { return static_cast<uint32_t>(guid); }
uint32_t GuidHi(uint64_t guid) { return static_cast<uint32_t>(guid >> 32); }

}  // namespace

// ---------------------------------------------------------------------------
// The bar and its queue

int CNewArrivalBarLogic::FindFreeCell() {
    // A cell number found here also indexes m_cells, so a bar whose capacity is not exactly CELLS
    // offers no cell. AddToBar then treats it like a full bar and queues the entry.
    if (!m_bar || m_bar->GetCapacity() != CELLS) return -1;
    for (int cell = 0; cell < CELLS; ++cell)
        if (m_bar->GetIdAt(cell) == 0) return cell;
    return -1;
}

void CNewArrivalBarLogic::ShowWindow(int shown) {
    if (m_ui) m_ui->FireScriptEvent(SCRIPT_SHOW_WINDOW, STORED("%s,%d"), STORED("NewArrivalBar"), shown);
}

// Works on a copy with the item's category, id, instance and guid. The caller keeps its own
// reference to the item and releases it if it owns one.
void CNewArrivalBarLogic::AddToBar(IHostItem* item) {
    if (!item || !m_items || !m_bar || !m_clock) return;
    const int category = item->GetCategory();
    const int id = item->GetId();
    IHostItem* copy = m_items->CreateItem(category, id);
    if (!copy) return;
    if (const unsigned char* instance = item->GetInstance()) copy->SetInstance(instance, item_instance::SIZE);
    const uint64_t guid = item->GetGuid();
    copy->SetGuid(GuidLo(guid), GuidHi(guid));

    const int cell = FindFreeCell();
    if (cell < 0) {
        // The queue now owns this copy, and whoever takes it out of m_queue must release it. The
        // window is shown for a queued entry too.
        m_queue.push_back(copy);
    } else {
        // A skill item carries the total the player has in the bag, which stays 0 when the item
        // module is absent; other categories count as 1.
        int count = 1;
        if (category == ITEM_CATEGORY_SKILL_ITEM) {
            count = 0;
            if (IWareloft* library = g_itemLinks.itemModule) library->FindInBag(id, 0, nullptr, nullptr, &count);
        }
        // A negative answer means the bar did not take the copy, so it is released here and
        // neither the cell's state nor the window changes.
        if (m_bar->PutItem(cell, copy, count) < 0) {
            copy->Release();
            return;
        }
        // Cell states outlive the entries, so both fields are reset for the new one. OnCellDraw
        // highlights while seen is 0 and less than 10000 ms have passed: an entry added at 5000 is
        // highlighted up to 14999.
        m_cells[cell] = CellState{0, m_clock->GetTimeMs()};
    }
    ShowWindow(WINDOW_SHOWN);
}

void CNewArrivalBarLogic::ClearQueue() {
    for (IHostItem* queued : m_queue) queued->Release();
    m_queue.clear();
}

// The freed cell takes the oldest queued entry, with a fresh highlight.
void CNewArrivalBarLogic::RemoveFromBar(int cell) {
    if (!m_bar || cell < 0 || cell >= CELLS) return;
    // The cell must be emptied before AddToBar runs, or its search could find the bar still full
    // and send the entry to the back of the queue.
    m_bar->RemoveItem(cell);
    if (m_queue.empty()) return;
    IHostItem* oldest = m_queue.front();
    // Popped before AddToBar, which may itself append to the queue. AddToBar places a copy, so the
    // queue's own reference is released afterwards.
    m_queue.pop_front();
    AddToBar(oldest);
    oldest->Release();
}

// The bar is cleared and the oldest queued entries take its cells; the
// others stay queued in their order.
void CNewArrivalBarLogic::ShowQueue() {
    if (!m_bar) return;
    m_bar->Clear();
    // With nothing queued the bar has still been cleared, and the window is told so with 0.
    if (m_queue.empty()) {
        ShowWindow(WINDOW_EMPTY);
        return;
    }
    const size_t moving = std::min<size_t>(CELLS, m_queue.size());
    // The moving entries leave m_queue before the first AddToBar call, since that call may push
    // into m_queue and invalidate iterators into it. A queue shorter than CELLS moves whole.
    std::vector<IHostItem*> entries(m_queue.begin(), m_queue.begin() + static_cast<long>(moving));
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<long>(moving));
    for (IHostItem* entry : entries) {
        AddToBar(entry);
        entry->Release();
    }
}

int CNewArrivalBarLogic::OnDialogButton(const Event* e) {
    // Clearing drops the queued entries as well as the visible ones; showing the queue drops only
    // the visible ones. Other button values are ignored.
    if (e->param1 == NEW_ARRIVAL_CLEAR) {
        ClearQueue();
        if (m_bar) m_bar->Clear();
    } else if (e->param1 == NEW_ARRIVAL_SHOW_QUEUE) {
        ShowQueue();
    }
    return 0;
}

// Compares ids, not guids, so a second stack of an item already waiting counts as present.
bool CNewArrivalBarLogic::OnBarOrQueued(int id) {
    if (m_bar) {
        const int cells = m_bar->GetCapacity();
        for (int cell = 0; cell < cells; ++cell)
            if (m_bar->GetIdAt(cell) == id) return true;
    }
    return std::any_of(m_queue.begin(), m_queue.end(), [id](IHostItem* queued) { return queued->GetId() == id; });
}

bool CNewArrivalBarLogic::OnShortcutBar(int id) {
    IItemContainer* shortcuts = m_items ? m_items->GetContainer(CONTAINER_SHORTCUT_BAR) : nullptr;
    // Without the item module or its container the item counts as not bound, so it can still go on
    // the bar.
    if (!shortcuts) return false;
    const int cells = shortcuts->GetCapacity();
    for (int cell = 0; cell < cells; ++cell)
        if (shortcuts->GetIdAt(cell) == id) return true;
    return false;
}

// Items worth a place on the bar, by their definition record; an item
// without a record never qualifies.
bool CNewArrivalBarLogic::Qualifies(IHostItem* item) {
    const int category = item->GetCategory();
    const bytes::View record = item_data::Record(item, item_data::RecordSize(category));
    if (!record.Data()) return false;
    // General records with a linked skill, spirits aside.
    if (item_data::IsGeneralCategory(category) && category != ITEM_CATEGORY_SPIRIT)
        return record.I32(general_record::LINKED_SKILL) > 0 && record.U8(general_record::ON_SHORTCUT_BAR) != 0;
    // Spirits skip the test above and end in the default case, so they do not qualify.
    switch (category) {
    case ITEM_CATEGORY_EQUIP: return record.U8(equip_record::NEW_ARRIVAL) != 0;
    case ITEM_CATEGORY_PET: return record.U8(pet_record::NEW_ARRIVAL) != 0;
    case ITEM_CATEGORY_CARD: return record.U8(card_record::NEW_ARRIVAL) != 0;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Obtained items

int CNewArrivalBarLogic::OnItemObtained(const Event* e) {
    IWareloft* library = g_itemLinks.itemModule;
    if (!library) return 0;
    // The event carries the high half first, while the search below takes the low half first.
    const uint32_t guidHi = static_cast<uint32_t>(e->param2);
    const uint32_t guidLo = static_cast<uint32_t>(e->param3);
    std::vector<intptr_t> found;
    std::vector<int> cells;
    int total = 0;
    if (!library->FindItemsByGuid(guidLo, guidHi, CONTAINER_BAG, SEARCH_ITEMS, &found, &cells, &total) || found.empty())
        return 0;
    // Only the first match is used. SEARCH_ITEMS makes the search fill the list with host item
    // pointers, which is what permits this cast.
    if (IHostItem* item = reinterpret_cast<IHostItem*>(found.front())) AnnounceAndAdd(item, static_cast<int>(e->param4));
    return 0;
}

void CNewArrivalBarLogic::Announce(IHostItem* temp, int id, uint32_t guidLo, uint32_t guidHi, int gained) {
    char colour[COLOUR_SIZE] = {};
    char name[NAME_SIZE] = {};
    // Both buffers start zeroed, so a host item without an object gives empty strings rather than
    // stray bytes.
    if (IItem* object = temp->GetItem())
        object->GetNameAndColour(name, static_cast<int>(sizeof name), colour, static_cast<int>(sizeof colour));
    colour[COLOUR_SIZE - 1] = '\0';
    name[NAME_SIZE - 1] = '\0';
    char text[TEXT_SIZE];
    if (gained < 2)
        wnsprintfA(text, sizeof text, STORED("你获得了%s%s/C00"), colour, name);
    else
        wnsprintfA(text, sizeof text, STORED("你获得了%s%s/C00×%d"), colour, name, gained);
    // The text is followed by the id and both guid halves: id 20000001 with halves 5 and 0 gives
    // the text, then /I20000001,5,0/I.
    const char* link = STORED("%s/I%d,%u,%u/I");
    m_messages->ShowMessageText(CHANNEL_ITEMS, MESSAGE_OBTAINED, link, text, id, guidLo, guidHi);
    // The buffer is shared, so the first message must be sent before this overwrites it. A gain of
    // 3 leaves just the name and ×3; a single gain reuses the first text unchanged.
    if (gained > 1) wnsprintfA(text, sizeof text, STORED("%s%s/C00×%d"), colour, name, gained);
    m_messages->ShowMessageText(CHANNEL_ITEMS, MESSAGE_OBTAINED_LINE, link, text, id, guidLo, guidHi);
}

void CNewArrivalBarLogic::AnnounceAndAdd(IHostItem* obtained, int gained) {
    if (!m_items || !m_messages) return;
    const int id = obtained->GetId();
    // Rejected before the temporary item exists, so there is nothing to release.
    if (id < 1 || obtained->GetAttr(ITEM_ATTR_COUNT) < 1) return;
    const uint64_t guid = obtained->GetGuid();

    IHostItem* temp = m_items->CreateItemById(id);
    const char* name = m_items->GetItemName(id);
    if (!temp) return;
    // The host keeps the instances of the items it was handed: the
    // temporary item shows the one obtained.
    if (const unsigned char* found = m_notices ? m_notices->FindItemInstance(GuidLo(guid), GuidHi(guid)) : nullptr) {
        const bytes::View instance(found, item_instance::SIZE);
        temp->SetInstance(found, item_instance::SIZE);
        temp->SetGuid(instance.U32(item_instance::GUID), instance.U32(item_instance::GUID + 4));
    }
    // An item without a name is neither announced nor added and plays no effect, but the temporary
    // item is still released below.
    if (name && *name) {
        Announce(temp, id, GuidLo(guid), GuidHi(guid), gained);
        // The announcement has already gone out by now; these tests decide only about the bar.
        // AddToBar copies temp, which therefore stays this method's to release.
        if (Qualifies(temp) && !OnBarOrQueued(id) && !OnShortcutBar(id)) AddToBar(temp);
        if (temp->GetCategory() == ITEM_CATEGORY_GENERAL && m_ui) {
            const bytes::View record(m_items->GetItemRecord(id), general_record::SIZE);
            IUiControl* button = record.I16(general_record::SUBCLASS) == SUBCLASS_BAG_EFFECT
                                     ? m_ui->FindControl(STORED("UI.vistapane.MainBar.BagButton"))
                                     : nullptr;
            // Null when the subclass differs or the control is not found.
            if (button) {
                UIValue effect;
                effect.kind = UIVALUE_PLAY_EFFECT;
                effect.number = 1.0;
                button->SetProperty(&effect);
            }
        }
    }
    temp->Release();
}

// ---------------------------------------------------------------------------
// Newly learned skills

int CNewArrivalBarLogic::OnSkillListMsg(const Event* e) {
    if (!m_skills) return 0;
    // The view is bounded by the receive buffer's size, not by the length of the message.
    const bytes::View body(reinterpret_cast<const void*>(e->param2), RECEIVE_BUFFER_SIZE);
    if (!body.Data() || body.I16(skill_list_msg::RESULT) != 0 ||
        body.U8(skill_list_msg::SUBTYPE) != skill_list_msg::SUBTYPE_LEARNED)
        return 0;
    const int count = body.I8(skill_list_msg::COUNT);
    // The count comes from the message, so it is checked against both ends of its range before the
    // loop relies on it.
    if (count < 1 || count > skill_list_msg::MOST_ENTRIES) return 0;
    for (int i = 0; i < count; ++i) {
        // Every entry lies inside the receive buffer, or the list ends.
        const bytes::View entry =
            body.Sub(skill_list_msg::ENTRIES + static_cast<size_t>(i) * skill_list_msg::ENTRY_SIZE, skill_list_msg::ENTRY_SIZE);
        if (!entry.Has(0, skill_list_msg::ENTRY_SIZE)) break;
        if (entry.U8(skill_list_msg::ENTRY_FLAG) != 1) continue;
        const int id = entry.I32(skill_list_msg::ENTRY_SKILL);
        // An exact multiple of the level digits counts as level 1.
        const int level = SkillLevel(id) == 0 ? 1 : SkillLevel(id);
        // Higher levels are skipped, so raising a skill the player already has does not bring it
        // to the bar.
        if (level != 1) continue;
        ISkillObject* skill = m_skills->GetSkill(SkillFamily(id), 1, 0);
        const bytes::View record(skill ? skill->GetRecord() : nullptr, skill_record::SIZE);
        // A missing skill gives an empty view and is skipped here, which is why the next line can
        // use the pointer unchecked.
        if (!record.Data() || record.U8(skill_record::NEW_ARRIVAL) != 1 || record.I16(skill_record::FLAGS) == 0) continue;
        // The host item is the skill's own: AddToBar copies it, and it is not released here.
        if (IHostItem* item = skill->GetHostItem()) AddToBar(item);
    }
    return 0;
}
