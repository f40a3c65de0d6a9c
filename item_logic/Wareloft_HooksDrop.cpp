// Drops between item cells: what a drop means by its cells (a move, a merge,
// a split through the number dialog, equipping and taking off, placing and
// moving shortcuts, discarding), and the drops whose source cell holds no
// item (skills, outfits, the bag-bar cell).
#include "Wareloft.h"
#include "WareloftCells.h"
#include "WareloftNumbers.h"

#include "Events.h"
#include "IEquipItem.h"
#include "IEquipSuitSystem.h"
#include "IShortCutMgr.h"
#include "ItemData.h"
#include "ItemEvents.h"
#include "ItemObjectOf.h"
#include "PackageProtocol.h"
#include "SkillIds.h"
#include "host/IHostItem.h"
#include "host/IInputState.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/ISkillData.h"
#include "host/ISkillObject.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

namespace {

constexpr int MESSAGE_WRONG_POSITION = 20007;
constexpr int CONTAINER_SKILL_GRID = 66;  // the skills of the skill panel, by page
// Skills whose shortcut tells the host modules (EVT_HOST_MODULE_NOTICE).
constexpr int FIRST_SKILLS[] = {311002, 321002, 331002};
constexpr int GATHER_SKILL = 371002;

// Without an input peer a key counts as not held, so drops then take the path without modifiers.
bool Held(const WareloftPeers& peers, int key) { return peers.input && peers.input->IsKeyDown(key); }

// The largest stack of a definition: cards keep it elsewhere.
int MaxStack(int category, const bytes::View& record) {
    // The category has to belong to the same definition as the record, since it picks the layout
    // the limit is read from.
    return category == ITEM_CATEGORY_CARD ? record.I8(card_record::MAX_STACK) : record.I8(general_record::MAX_STACK);
}

}  // namespace

int CWareloft::OnCellDrop(bytes::Writer record) {
    if (!record.Data()) return 1;
    return DropBetweenCells(bytes::View(record.Data(), record.Size()));
}

// Works as a chain in which the first matching case returns: listeners, an empty source, general
// refusals, equipping checks, taking off, drops within one container, the shortcut bar and
// discarding. What is left gets its amount settled and goes to PlaceItem. Later blocks rely on the
// earlier ones having returned, so their order is part of the logic.
int CWareloft::DropBetweenCells(bytes::View record) {
    const WareloftPeers& peers = g_wareloftPeers;
    const int sc = record.I32(hook_drop::SRC_CONTAINER);
    const int si = record.I32(hook_drop::SRC_INDEX);
    const int dc = record.I32(hook_drop::DST_CONTAINER);
    const int di = record.I32(hook_drop::DST_INDEX);
    const int chosen = record.I32(hook_drop::COUNT);
    const int extras[4] = {record.I32(hook_drop::EXTRA), record.I32(hook_drop::EXTRA + 4),
                           record.I32(hook_drop::EXTRA + 8), record.I32(hook_drop::EXTRA + 12)};

    // A listener can take over the drop here, before an item is looked up or a request is sent.
    if (SendEvent(EVT_ITEM, ITEM_BEFORE_DROP, sc, si, dc, di, 0) == ITEM_ANSWER_TAKEN) return 1;
    IHostItem* source = GetItem(sc, si);
    // The parameters are not in the order used elsewhere: destination index first, then the source
    // cell, and the destination container last.
    if (!source) return DropFromEmptySource(di, sc, si, dc);
    IHostItem* target = GetItem(dc, di);
    const int count = source->GetAttr(ITEM_ATTR_COUNT);
    const int locked = source->GetAttr(ITEM_ATTR_LOCKED);
    const int referenced = source->GetAttr(ITEM_ATTR_REFERENCED);
    // Only these units may leave the stack. A count of 10 with 2 locked and 3 referenced leaves 5.
    const int free = count - locked - referenced;
    const bool targetFree =
        !target || (target->GetAttr(ITEM_ATTR_LOCKED) == 0 && target->GetAttr(ITEM_ATTR_REFERENCED) == 0);
    // Drops that touch the shortcut bar pass without free units or a free target, because they
    // change a shortcut and do not move the stack.
    if (!((free > 0 && targetFree) || sc == CONTAINER_SHORTCUT_BAR || dc == CONTAINER_SHORTCUT_BAR)) return 1;

    const int sourceCategory = source->GetCategory();
    // Keeps the id that the drop pushes off the bar while the target cell can still be read. If
    // either item is already the remembered one, the value stays. The bag-bar branch of
    // DropFromEmptySource places it again.
    if (sourceCategory == ITEM_CATEGORY_SKILL_ITEM && dc == CONTAINER_SHORTCUT_BAR && target &&
        m_replacedShortcutId != source->GetId() && m_replacedShortcutId != target->GetId())
        m_replacedShortcutId = target->GetId();
    // Also stops shortcut drops, which the check above let through: 1 of 1 locked ends here, 1 of
    // 2 locked goes on.
    if (locked > 0 && locked >= count) return 1;
    // Dropping outside has no cells to check. For the other destinations the cell must exist, so a
    // closed bag cell at or past the capacity is refused.
    if (dc != CONTAINER_OUTSIDE) {
        IItemContainer* cells = GetContainer(dc);
        if (!cells || di < 0 || di >= cells->GetCapacity()) return 1;
    }

    // Sent before the checks that depend on the pair of containers, so a listener cannot take it
    // as proof that a request follows.
    SendEvent(EVT_ITEM, ITEM_MOVED, sc, si, dc, di, 0);
    if (sourceCategory == ITEM_CATEGORY_PET) SendEvent4(EVT_HOST_MODULE_NOTICE, NOTICE_HOST_MODULES, HOST_NOTICE_PET_MOVED, 0, 0, 0);
    SendEvent4(EVT_HOST_MODULE_NOTICE, NOTICE_HOST_MODULES, HOST_NOTICE_ITEM_MOVED, 0, 0, 0);

    // This block only refuses. A piece that passes goes on to the end: with a count of 1 and no
    // number chosen it skips the dialog and reaches PlaceItem as 1 unit.
    if (IsBagLike(sc) && sourceCategory == ITEM_CATEGORY_EQUIP && dc == CONTAINER_EQUIPPED) {
        IEquipItem* equipment = ItemObjectOf<IEquipItem>(source);
        if (!equipment) return 1;
        if (di != equipment->GetPosition()) {
            if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_WRONG_POSITION, 0);
            return 1;
        }
        if (!equipment->CanEquip(EquipCheck::Full, true)) return 1;
    }
    if (sc == CONTAINER_EQUIPPED && IsBagLike(dc)) {
        if (!source->GetItem()) return 1;
        // Taking off needs an empty cell; an occupied one gives a notice and no exchange is tried.
        if (target) {
            if (peers.tidings) peers.tidings->ShowNotice(STORED("目标格子已有物品"));
        } else {
            SendTakeOffRequest(dc, di, si);
        }
        return 1;
    }

    const bool ctrl = Held(peers, INPUT_KEY_CONTROL);
    if (IsBagLike(sc) && sc == dc) {
        if (target) {
            if (target->GetAttr(ITEM_ATTR_LOCKED) > 0) return 1;
            const int targetCount = target->GetAttr(ITEM_ATTR_COUNT);
            const int max = MaxStack(target->GetCategory(), Define(target->GetId()).record);
            // Different items or a full target cannot merge. PlaceItem then gets the whole stack
            // except its locked units, referenced ones included, and not just the free units.
            if (target->GetId() != source->GetId() || targetCount >= max)
                return PlaceItem(sc, si, di, extras, count - locked, dc);
            if (dc == CONTAINER_BAG) {
                int units = ctrl ? 1 : free;
                // The amount is cut to the room left: a target of 95 with a limit of 99 takes 4 of
                // 10 free units. The room is at least 1, since a full target was handled above.
                if (targetCount + units > max) units = max - targetCount;
                SendMoveRequest(sc, dc, di, si, units);
                return 1;
            }
            // The same item in another bag-like container: on below.
        } else if (count > 1) {
            // A lock shown on the empty cell is the bag's; other containers
            // have their own.
            if (dc == CONTAINER_BAG)
                if (IItemContainer* bag = GetContainer(CONTAINER_BAG)) bag->SetLock(di, 0);
            // Control splits off one unit, shift asks for a number, and no key moves all free
            // units. A single item dropped on an empty cell does not come here and ends in
            // PlaceItem.
            if (ctrl) {
                SendMoveRequest(sc, dc, di, si, 1);
            } else if (Held(peers, INPUT_KEY_SHIFT)) {
                // Opens the dialog and sends no request. It gets the free units, the proposed
                // number, both cells and the first two extras, in the same order as the other
                // dialog call below.
                if (peers.ui)
                    peers.ui->FireScriptEvent(SCRIPT_NUMBER_INPUT, STORED("%d,%d,%d,%d,%d,%d,%d,%d"), free, count, sc,
                                              si, dc, di, extras[0], extras[1]);
            } else {
                SendMoveRequest(sc, dc, di, si, count - referenced - locked);
            }
            return 1;
        }
    }

    // A drag from the bar never moves the item itself. Dropped on another cell of the bar the
    // shortcut moves, dropped on the same cell nothing happens, and anywhere else the shortcut is
    // cleared.
    if (sc == CONTAINER_SHORTCUT_BAR) {
        if (dc == CONTAINER_SHORTCUT_BAR) {
            if (si != di) MoveShortcutCell(si, di);
        } else {
            SendClearShortcutRequest(si);
        }
        return 1;
    }
    if (dc == CONTAINER_SHORTCUT_BAR) return DropOntoShortcutBar(sc, si, di, source);

    if (dc == CONTAINER_OUTSIDE && IsBagLike(sc)) {
        const bytes::View definition = Define(source->GetId()).record;
        // Only these categories have a flag read, each from its own layout; the rest stay
        // discardable. An item that passes still goes through the number dialog or PlaceItem
        // below.
        bool discardable = true;
        if (sourceCategory == ITEM_CATEGORY_GENERAL || sourceCategory == ITEM_CATEGORY_CLASS_7)
            discardable = definition.U8(general_record::DROPPABLE) != 0;
        else if (sourceCategory == ITEM_CATEGORY_EQUIP)
            discardable = definition.U8(equip_record::DROPPABLE) != 0;
        if (!discardable) {
            if (peers.tidings) peers.tidings->ShowNotice(STORED("该物品无法丢弃"));
            return 1;
        }
    }

    // A chosen value of -1 means that no number has been given yet. Single items need no question.
    if (chosen == -1 && count > 1) {
        // The condition covers both cases, so 1 is proposed for an occupied target and for
        // discarding, and the full count for an empty cell.
        const int proposed = target || dc == CONTAINER_OUTSIDE ? 1 : count;
        if (peers.ui)
            peers.ui->FireScriptEvent(SCRIPT_NUMBER_INPUT, STORED("%d,%d,%d,%d,%d,%d,%d,%d"), free, proposed, sc, si,
                                      dc, di, extras[0], extras[1]);
        return 1;
    }
    int units = chosen < 0 ? 1 : chosen;
    // Referenced units are taken off only while something remains: 10 chosen with 3 referenced
    // gives 7, but 2 chosen stays 2. If just 5 units are free, the next check lowers the 7 to 5.
    if (units > referenced) units -= referenced;
    // The number dialog may answer more than the stack can give.
    if (free > 0 && units > free) units = free;
    return PlaceItem(sc, si, di, extras, units, dc);
}

// A shortcut moves to another cell of the bar; an outfit bound to the cells
// follows: the source's binding is dropped, the destination keeps its own.
void CWareloft::MoveShortcutCell(int srcIndex, int dstIndex) {
    IEquipSuitSystem* outfits = g_wareloftPeers.outfits;
    // Read before the request and the rebinding, so the value set again below is the one from
    // before the move. Without the outfit system it is -1 and nothing is rebound.
    const int destinationOutfit = outfits ? outfits->GetSuitOfShortcut(dstIndex) : -1;
    SendMoveShortcutRequest(srcIndex, dstIndex);
    if (outfits) {
        if (outfits->GetSuitOfShortcut(srcIndex) > 0) outfits->SetSuitShortcut(srcIndex, -1);
        if (destinationOutfit > 0) outfits->SetSuitShortcut(dstIndex, destinationOutfit);
    }
    if (GetItem(CONTAINER_SHORTCUT_BAR, dstIndex)) m_replacedShortcutId = 0;
}

// Decides by the source container and sends shortcut requests only; the item stays where it is.
// All paths return 1, including the refusals.
int CWareloft::DropOntoShortcutBar(int sc, int si, int di, IHostItem* source) {
    const WareloftPeers& peers = g_wareloftPeers;
    IShortCutMgr* presets = GetShortcutMgr();
    // While a preset is applied the bar takes no drops, and no notice is shown.
    if (presets && presets->IsPresetApplied()) return 1;
    const int id = source->GetId();
    if (sc == CONTAINER_SKILL_GRID && peers.skillData) {
        ISkillObject* skill = peers.skillData->GetPanelSkill(CONTAINER_SKILL_GRID, si);
        const bytes::View record(skill ? skill->GetRecord() : nullptr, skill_record::SIZE);
        // A skill whose flags are 0 is not placed here and goes on to the tests below.
        if (record.I16(skill_record::FLAGS) != 0) {
            SendSetShortcutRequest(peers.skillData->GetSkillPage(), CONTAINER_SKILL_GRID, di, id);
            return 1;
        }
    }
    // The category test must stay in front, because ON_SHORTCUT_BAR is read with the general
    // layout. The number of the source container is sent as the kind of the entry.
    if (IsBagLike(sc) && item_data::IsGeneralCategory(source->GetCategory()) &&
        Define(id).record.U8(general_record::ON_SHORTCUT_BAR) != 0) {
        SendSetShortcutRequest(0, sc, di, id);
    } else if (sc == CONTAINER_SUIT_LIST) {
        // The cell is cleared before the outfit is bound to it. The index in the outfit list
        // serves as the outfit number.
        SendClearShortcutRequest(di);
        if (peers.outfits) peers.outfits->SetSuitShortcut(di, si);
    } else if (sc == CONTAINER_PAGED_STORE) {
        SendSetShortcutRequest(pkg_shortcut::PAGE_UNMAPPED, shortcut_entry::KIND_PAGED_STORE, di, id);
    } else if (peers.tidings) {
        peers.tidings->ShowNotice(STORED("该物品不能放入快捷栏"));
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Drops whose source cell holds no item.

int CWareloft::DropFromEmptySource(int dstIndex, int srcContainer, int srcIndex, int dstContainer) {
    const WareloftPeers& peers = g_wareloftPeers;
    IEquipSuitSystem* outfits = peers.outfits;
    // A reference, so each assignment below changes the member and lasts until the next drop.
    int& replaced = m_replacedShortcutId;
    auto setShortcut = [&](int cell, int kind, int value) {
        SendSetShortcutRequest(pkg_shortcut::PAGE_UNMAPPED, kind, cell, value);
    };
    auto isSkill = [&](int id) { return peers.skillData && peers.skillData->GetSkill(id, 1, 0); };
    auto isSkillItemInBag = [&](int id) {
        IHostItem* first = nullptr;
        int found = -1;
        // Finding the id is not enough: the first match must be a skill item in a valid cell
        // before it may return to the bar as a bag entry.
        return FindFirstInBag(id, &first, &found) && first && first->GetCategory() == ITEM_CATEGORY_SKILL_ITEM &&
               found >= 0;
    };

    if (srcContainer == CONTAINER_SKILL_PANEL) {
        if (dstContainer != CONTAINER_SHORTCUT_BAR || !peers.skillData) return 0;
        const int skill = peers.skillData->SkillOfPanelValue(peers.skillData->GetPanelValue(srcIndex));
        for (int first : FIRST_SKILLS)
            if (skill == first) SendEvent(EVT_HOST_MODULE_NOTICE, NOTICE_HOST_MODULES, HOST_NOTICE_FIRST_SKILL, 0, 0, 0, 0);
        if (skill == GATHER_SKILL)
            SendEvent(EVT_HOST_MODULE_NOTICE, NOTICE_HOST_MODULES, HOST_NOTICE_GATHER_SKILL, 0, 0, 0, 0);
        setShortcut(dstIndex, shortcut_entry::KIND_SKILL, skill);
        // Looks at the cell after the request has been sent and remembers the id it holds at that
        // moment, or 0 if it is empty.
        IHostItem* now = GetItem(CONTAINER_SHORTCUT_BAR, dstIndex);
        if (!now)
            replaced = 0;
        else if (now->GetId() != replaced)
            replaced = now->GetId();
        return 1;
    }
    if (srcContainer == CONTAINER_SHORTCUT_BAR) {
        if (dstContainer == CONTAINER_SKILL_PANEL) {
            SendClearShortcutRequest(srcIndex);
            return 1;
        }
        // Dropped away from the bar, the cell loses its outfit binding as well as its shortcut.
        // The skill-panel case above sends only the clear request.
        if (dstContainer != CONTAINER_SHORTCUT_BAR) {
            if (outfits) outfits->SetSuitShortcut(srcIndex, -1);
            SendClearShortcutRequest(srcIndex);
            return 1;
        }
        if (srcIndex == dstIndex) return 1;
        // Both bindings are read before either is changed, which makes an exchange possible. With
        // outfit 5 in source cell 3 and outfit 2 in cell 7, f is 2 and g is 5; cell 7 gets 5
        // first, then cell 3 gets 2.
        const int f = outfits ? outfits->GetSuitOfShortcut(dstIndex) : -1;
        const int g = outfits ? outfits->GetSuitOfShortcut(srcIndex) : -1;
        // A value of 0 or more can only come from an existing outfit system, so the calls in both
        // blocks need no null check.
        if (g >= 0) {
            outfits->SetSuitShortcut(srcIndex, -1);
            SendClearShortcutRequest(srcIndex);
            outfits->SetSuitShortcut(dstIndex, g);
            setShortcut(dstIndex, shortcut_entry::KIND_OUTFIT, g);
        }
        if (f >= 0) {
            // The destination is emptied only when the source had no outfit. Otherwise it already
            // holds g, and clearing it would undo the block above.
            if (g < 0) {
                outfits->SetSuitShortcut(dstIndex, -1);
                SendClearShortcutRequest(dstIndex);
            }
            outfits->SetSuitShortcut(srcIndex, f);
            setShortcut(srcIndex, shortcut_entry::KIND_OUTFIT, f);
        }
        return 1;
    }
    if (srcContainer == CONTAINER_BAG_BAR && srcIndex == 0) {
        IHostItem* target = GetItem(dstContainer, dstIndex);
        // The target holds something other than the remembered id, so the two change places: the
        // remembered one goes into the cell and the target's id is remembered for the next drop.
        if (target && target->GetId() != replaced) {
            SendClearShortcutRequest(dstIndex);
            if (isSkill(replaced))
                setShortcut(dstIndex, shortcut_entry::KIND_SKILL, replaced);
            else if (isSkillItemInBag(replaced))
                setShortcut(dstIndex, shortcut_entry::KIND_BAG, replaced);
            // Has to follow the calls above, which still need the old id.
            replaced = target->GetId();
            m_bagBarFlags[0] = true;
            return 0;
        }
        // Dropping the remembered shortcut outside only forgets it; no request is sent.
        if (dstContainer == CONTAINER_OUTSIDE) {
            replaced = 0;
            return 1;
        }
        if (isSkill(replaced))
            setShortcut(dstIndex, shortcut_entry::KIND_SKILL, replaced);
        else if (dstContainer == CONTAINER_SHORTCUT_BAR && isSkillItemInBag(replaced))
            setShortcut(dstIndex, shortcut_entry::KIND_BAG, replaced);
        // The remembered id is given up here even when it was neither a skill nor a skill item in
        // the bag and nothing was placed.
        replaced = 0;
        return 0;
    }
    if (srcContainer == CONTAINER_SUIT_LIST && dstContainer == CONTAINER_SHORTCUT_BAR) {
        SendClearShortcutRequest(dstIndex);
        if (outfits) outfits->SetSuitShortcut(dstIndex, srcIndex);
        setShortcut(dstIndex, shortcut_entry::KIND_OUTFIT, srcIndex);
        return 1;
    }
    // The other pairs of containers send nothing and answer 0.
    return 0;
}
