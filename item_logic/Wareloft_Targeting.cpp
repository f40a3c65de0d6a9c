// Use on a target item: an item armed by the use gate goes onto the cursor,
// and the next click applies it to the item of another cell. A table of rules
// says which items may be applied to which and under which conditions; a
// rule may ask for a confirmation first. The workshop modules join in
// through the item events: they may claim an armed item or consume an
// application.
#include "Wareloft.h"
#include "WareloftCells.h"
#include "WareloftNumbers.h"

#include <cstring>

#include "Events.h"
#include "IEquipItem.h"
#include "ItemData.h"
#include "ItemEvents.h"
#include "ItemMessages.h"
#include "ItemObjectOf.h"
#include "ItemTables.h"
#include "host/HostLimits.h"
#include "host/IAssetry.h"
#include "host/IDataTable.h"
#include "host/IHostItem.h"
#include "host/INudgery.h"
#include "host/IPetEquipLogic.h"

namespace {

// Items of this subclass get a page from petEquip when the request is built in SendTargetUse;
// other items are sent with NO_PAGE.
constexpr int SUBCLASS_PET_EQUIPMENT_TOOL = 232;
constexpr int NO_PAGE = -1;
// The only answer that lets a confirmed use go out; OnTargetUseConfirmed treats every other value
// as a refusal.
constexpr int CONFIRM_OK = 1;

// Condition kinds on the target of a rule; kind 0 and kinds above the last pass.
enum ConditionKind : uint8_t {
    COND_REFINE_BELOW = 1,
    COND_LOCK = 2,
    COND_EQUIP_CLASS = 3,
    COND_EXPIRED = 4,
    COND_REFINABLE = 5,
    COND_BOUND = 6,
    COND_CONTAINER = 7,
    COND_HAS_DURABILITY = 8,
    COND_MAX_DURABILITY = 9,
    COND_DURABILITY_FULL = 10,
    COND_ACTOR_TYPE = 11,
    COND_VALUES = 12,
};
constexpr int CLASS_5 = 5;
constexpr int VALUES_GAP = 10000;

// The subclass of a target by its category (0 without a record).
int TargetSubclass(IHostItem* target, const bytes::View& record) {
    // Each category keeps its subclass at its own place in its own record layout, so the category
    // has to be known before the record is read.
    switch (target->GetCategory()) {
    case ITEM_CATEGORY_EQUIP: return record.I16(equip_record::SUBCLASS);
    case ITEM_CATEGORY_PET: return record.I16(pet_record::SUBCLASS);
    case ITEM_CATEGORY_CARD: return record.I16(card_record::SUBCLASS);
    default: return record.I16(general_record::SUBCLASS);
    }
}

// Conditions lie back to back in the rule row, so condition 2 starts two CONDITION_SIZE steps
// after the first. The index is not checked here: callers pass 0 or a value below CONDITION_COUNT.
bytes::View Condition(const bytes::View& rule, size_t c) {
    return rule.Sub(target_use_rule::CONDITIONS + c * target_use_rule::CONDITION_SIZE, target_use_rule::CONDITION_SIZE);
}

// A null or zero-sized buffer means the caller wants no text, as when ArmTargetUse probes the
// table.
void CopyConditionText(const bytes::View& condition, char* out, size_t size) {
    if (out && size) condition.Text(target_use_condition::TEXT, target_use_condition::TEXT_SIZE, out, size);
}

}  // namespace

// Only general categories have their class and subclass read. For other items, and for a null
// item, those fields keep their defaults, so a non-general item is matched chiefly by its id.
CWareloft::TargetUseSource CWareloft::TargetUseSourceOf(IHostItem* item) {
    TargetUseSource source;
    if (!item) return source;
    source.id = item->GetId();
    if (item_data::IsGeneralCategory(item->GetCategory())) {
        const bytes::View record = Define(source.id).record;
        source.classChar = record.I8(general_record::CLASS);
        source.subclass = record.I16(general_record::SUBCLASS);
    }
    return source;
}

// Arms the item if a handler of ITEM_PICKED claims it or if at least one rule names it as a
// source. Otherwise nothing is stored and the handlers' own answer is returned.
int CWareloft::ArmTargetUse(const CellRef* cell, IHostItem* item) {
    if (!item || !Define(item->GetId()).record.Data()) return 0;
    const TargetUseSource source = TargetUseSourceOf(item);
    const int answer = SendEvent4(EVT_ITEM, ITEM_PICKED, reinterpret_cast<intptr_t>(item),
                                  reinterpret_cast<intptr_t>(cell), source.classChar, source.subclass);
    // The probe passes no target, so it asks only whether the item can be used on something. A
    // claimed item skips it and needs no row in the table.
    if (answer != ITEM_ANSWER_TAKEN && !FindTargetUseRule(nullptr, source, 0, nullptr, 0).Data()) return answer;
    m_targetUseItemId = item->GetId();
    // Only the cell is kept, not the item pointer; ApplyTargetUse and CancelTargetUse look the
    // item up again through it.
    m_targetUseSource = cell ? *cell : CellRef{};
    return 1;
}

// Walks the rows in table order and returns the first whose source, target and conditions all fit,
// or an empty view. Without a target the first row for the source is enough and no condition is
// checked.
bytes::View CWareloft::FindTargetUseRule(IHostItem* target, const TargetUseSource& source, int targetContainer,
                                         char* failText, size_t failSize) {
    // Emptied before any early return, because ApplyTargetUse tests the first character of a
    // buffer it has not initialised itself.
    if (failText && failSize) failText[0] = '\0';
    IAssetry* assetry = g_wareloftPeers.assetry;
    IDataTable* rules = assetry ? assetry->GetTable(TABLE_TARGET_USE_RULES) : nullptr;
    if (!rules) return bytes::View();
    bytes::View targetRecord;
    bytes::View instance;
    if (target) {
        instance = item_data::Instance(target);
        if (!instance.Data()) return bytes::View();
        targetRecord = Define(target->GetId()).record;
    }
    const int rowSize = rules->GetRowSize();
    for (int r = 0, rows = rules->GetRowCount(); r < rows; ++r) {
        // A negative row size becomes 0 rather than wrapping to a huge length in the cast to
        // size_t.
        const bytes::View rule(rules->GetRow(r), rowSize > 0 ? static_cast<size_t>(rowSize) : 0);
        const int cls = rule.U8(target_use_rule::SOURCE_CLASS);
        const int sub = rule.I16(target_use_rule::SOURCE_SUBCLASS);
        const int id = rule.I32(target_use_rule::SOURCE_ID);
        // Zero in a source field means the field is not used, and one matching field is enough.
        // The class byte is made signed to compare with the signed class character: a stored 200
        // becomes -56 on both sides.
        const bool forSource = (cls != 0 && static_cast<int8_t>(cls) == source.classChar) ||
                               (sub != 0 && sub == source.subclass) || (id != 0 && id == source.id);
        if (!forSource) continue;
        if (!target) return rule;
        const int targetId = rule.I32(target_use_rule::TARGET_ID);
        const int targetSubclass = rule.I16(target_use_rule::TARGET_SUBCLASS);
        const int targetLayout = rule.U8(target_use_rule::TARGET_LAYOUT);
        bool forTarget = false;
        // The first non-zero field decides alone, in the order id, subclass, layout. A row with an
        // id of 500 does not match item 501 even if their subclasses agree, and a row with all
        // three at zero matches no target.
        if (targetId != 0)
            forTarget = targetId == target->GetId();
        else if (targetSubclass != 0)
            forTarget = targetSubclass == (targetRecord.Data() ? TargetSubclass(target, targetRecord) : 0);
        else if (targetLayout != 0)
            forTarget = targetLayout == instance.U8(item_instance::LAYOUT);
        if (forTarget) {
            const int failed = CheckTargetUseConditions(rule, target, targetContainer);
            if (failed < 0) return rule;
            // Each later failure overwrites the text, so the last one that was copied is what the
            // player sees. The text can also be filled when a later row succeeds, so callers must
            // test the returned rule first.
            CopyConditionText(Condition(rule, static_cast<size_t>(failed)), failText, failSize);
        } else if (g_wareloftPeers.nudgery) {
            CopyConditionText(Condition(rule, 0), failText, failSize);
        }
    }
    return bytes::View();
}

// Returns the index of the first condition that fails, or -1 when all pass; 0 cannot mean success
// because it is a valid index. The target must not be null.
int CWareloft::CheckTargetUseConditions(bytes::View rule, IHostItem* target, int targetContainer) {
    // Null for a target that is not equipment. The cases below handle that themselves, usually by
    // counting it as having no durability or requirement.
    IEquipItem* equipment = ItemObjectOf<IEquipItem>(target);
    const bytes::View record = Define(target->GetId()).record;
    const bool isEquipment = target->GetCategory() == ITEM_CATEGORY_EQUIP;
    const bytes::View instance = item_data::Instance(target);
    for (size_t c = 0; c < target_use_rule::CONDITION_COUNT; ++c) {
        const bytes::View condition = Condition(rule, c);
        const int v = condition.I32(target_use_condition::VALUE);
        bool passes = true;
        switch (condition.U8(target_use_condition::KIND)) {
        // The limit is exclusive: with a value of 10, level 9 passes and level 10 fails. Targets
        // without a refine level to read pass.
        case COND_REFINE_BELOW: passes = !target->GetItem() || !equipment || equipment->GetRefineLevel() < v; break;
        case COND_LOCK: {
            const int state = GetLockState(target);
            // 1 accepts only an unlocked target, 2 refuses just the pending state and 3 just the
            // locked state. Other values ask nothing.
            passes = v == 1 ? state == LOCK_STATE_NONE
                   : v == 2 ? state != LOCK_STATE_PENDING
                   : v == 3 ? state != LOCK_STATE_LOCKED
                            : true;
            break;
        }
        case COND_EQUIP_CLASS: {
            const int cls = isEquipment ? record.I8(equip_record::CLASS) : 0;
            passes = v == 1 ? cls != CLASS_5 && cls != FASHION_CLASS
                   : v == 2 ? cls != FASHION_CLASS
                   : v == 3 ? cls != CLASS_5
                            : true;
            break;
        }
        case COND_EXPIRED: {
            const bool expired = IsItemExpired(target, false);
            passes = v == 1 ? !expired : v == 2 ? expired : true;
            break;
        }
        case COND_REFINABLE: {
            const bool refinable = isEquipment && record.U8(equip_record::REFINABLE) != 0;
            // Any value other than 1 asks for a target that cannot be refined, which items other
            // than equipment satisfy.
            passes = v == 1 ? refinable : !refinable;
            break;
        }
        case COND_BOUND: {
            const bool bound = instance.U8(item_instance::BOUND) != 0;
            // 0 asks for a bound target, and any other value for an unbound one.
            passes = v == 0 ? bound : !bound;
            break;
        }
        case COND_CONTAINER: {
            // The value is a mask of refused places: 1 the bag, 4 the storage range, 2 any other
            // non-zero container. A value of 5 refuses bag and storage but lets the rest through;
            // container 0 passes.
            const int container = targetContainer;
            if (container == CONTAINER_BAG)
                passes = (v & 1) == 0;
            else if (container >= CONTAINER_STORAGE1_FIRST && container <= CONTAINER_STORAGE1_LAST)
                passes = (v & 4) == 0;
            else if (container != 0)
                passes = (v & 2) == 0;
            break;
        }
        case COND_HAS_DURABILITY: {
            const bool has = equipment && equipment->HasDurability();
            passes = v == 0 ? has : v == 1 ? !has : true;
            break;
        }
        case COND_MAX_DURABILITY: {
            const int max = equipment ? equipment->GetMaxDurability() : 0;
            passes = v == 0 ? max != 0 : v == 1 ? max == 0 : true;
            break;
        }
        case COND_DURABILITY_FULL: {
            // A target that is not equipment counts as not full, so it fails for 0 and passes for
            // 1.
            const bool full = equipment && equipment->GetDurability() == equipment->GetMaxDurability();
            passes = v == 0 ? full : v == 1 ? !full : true;
            break;
        }
        case COND_ACTOR_TYPE: {
            const int requirement = equipment ? equipment->GetActorTypeRequirement() : 0;
            passes = v == 0 ? requirement == 0 : v == 1 ? requirement != 0 : true;
            break;
        }
        case COND_VALUES: {
            // Widened to 64 bits so that adding VALUES_GAP cannot overflow. With a condition value
            // of 100, a pair of 150 and 10150 fails, 150 and 10149 passes, and 99 passes whatever
            // the second number is.
            const long long value50 = instance.I32(item_instance::general::VALUE_50);
            const long long value17 = instance.I32(item_instance::general::USES);
            passes = !(value50 >= v && value17 >= value50 + VALUES_GAP);
            break;
        }
        default: break;
        }
        if (!passes) return static_cast<int>(c);
    }
    return -1;
}

// Returns 1 when a request was sent or a confirmation opened, and 0 when a handler took the
// application or it was refused. The armed state is not cleared here.
int CWareloft::ApplyTargetUse(const CellRef& targetCell) {
    const WareloftPeers& peers = g_wareloftPeers;
    const int sc = CellContainer(m_targetUseSource);
    const int si = CellIndex(m_targetUseSource);
    const int tc = CellContainer(targetCell);
    const int ti = CellIndex(targetCell);
    IHostItem* source = GetItem(sc, si);
    IHostItem* target = GetItem(tc, ti);
    if (!source || !Define(source->GetId()).record.Data() || !target) return 0;
    // Handlers are asked before the rule table, so an application they take sends no request from
    // here and shows no failure text.
    if (SendEvent4(EVT_ITEM, ITEM_APPLY, reinterpret_cast<intptr_t>(source), reinterpret_cast<intptr_t>(&m_targetUseSource),
                   reinterpret_cast<intptr_t>(target), reinterpret_cast<intptr_t>(&targetCell)) == ITEM_ANSWER_TAKEN)
        return 0;
    char failed[target_use_condition::TEXT_SIZE + 1];
    const bytes::View rule = FindTargetUseRule(target, TargetUseSourceOf(source), tc, failed, sizeof failed);
    if (!rule.Data()) {
        // The table text goes in as an argument to "%s", so a percent sign inside it is not read
        // as a format.
        if (failed[0] && peers.nudgery) peers.nudgery->ShowMessageText(0, MESSAGE_FREE_TEXT, "%s", failed);
        return 0;
    }
    // The texts the result will report travel with the request, armed only
    // when it goes out.
    unsigned char texts[ACTION_BLOCK_SIZE] = {};
    const bytes::View block = rule.Sub(target_use_rule::RESULT_TEXTS, target_use_rule::RESULT_TEXTS_SIZE);
    if (block.Data()) std::memcpy(texts, block.Data(), block.Size() < sizeof texts ? block.Size() : sizeof texts);
    const int confirm = rule.I32(target_use_rule::CONFIRM_MESSAGE);
    if (confirm != 0 && peers.nudgery) {
        // The record is filled before the dialog opens, since the callback ignores an answer while
        // waiting is false. The cells travel as the four user values; the ids and texts, which do
        // not fit there, wait here.
        m_targetUseConfirm.waiting = true;
        m_targetUseConfirm.sourceId = source->GetId();
        m_targetUseConfirm.targetGuid = target->GetGuid();
        std::memcpy(m_targetUseConfirm.texts, texts, sizeof texts);
        peers.nudgery->ShowConfirm(0, confirm, 0, &CWareloft::OnTargetUseConfirmed, sc, si, tc, ti, "%s",
                                   GetColoredItemName(target->GetId()));
        return 1;
    }
    SetPendingItemAction(texts, target->GetGuid());
    SendTargetUse(sc, si, tc, ti);
    return 1;
}

// The request of a use on a target: mount items have their own.
void CWareloft::SendTargetUse(int srcContainer, int srcIndex, int dstContainer, int dstIndex) {
    IHostItem* source = GetItem(srcContainer, srcIndex);
    IPetEquipLogic* petEquip = g_wareloftPeers.petEquip;
    // What CanApply returns is sent as the page. The source is looked up again from its cell, and
    // an empty cell simply gives NO_PAGE.
    const int page =
        source && petEquip && TargetUseSourceOf(source).subclass == SUBCLASS_PET_EQUIPMENT_TOOL ? petEquip->CanApply()
                                                                                             : NO_PAGE;
    if (dstContainer == CONTAINER_MOUNT_ITEMS)
        SendUseOnMountRequest(srcContainer, srcIndex, dstContainer, dstIndex, page);
    else
        SendUseOnTargetRequest(srcContainer, srcIndex, dstContainer, dstIndex, page);
}

// The confirmation's answer. On OK the source must still hold the armed item
// and the target cell the item the question named.
void CWareloft::OnTargetUseConfirmed(int answer, intptr_t user1, intptr_t user2, intptr_t user3, intptr_t user4) {
    CWareloft* module = m_pSingleton;
    if (!module || !module->m_targetUseConfirm.waiting) return;
    // Copied and reset before the answer is examined, so a question is used up by its first
    // answer, whether OK or not.
    const TargetUseConfirm confirm = module->m_targetUseConfirm;
    module->m_targetUseConfirm = TargetUseConfirm{};
    if (answer != CONFIRM_OK) return;
    const int sc = static_cast<int>(user1);
    const int si = static_cast<int>(user2);
    const int tc = static_cast<int>(user3);
    const int ti = static_cast<int>(user4);
    IHostItem* source = module->GetItem(sc, si);
    IHostItem* target = module->GetItem(tc, ti);
    // The source is compared by id, so another stack of the same kind will do; the target is
    // compared by GUID, so an identical item moved into its cell will not.
    if (!source || source->GetId() != confirm.sourceId || !target || target->GetGuid() != confirm.targetGuid) return;
    module->SetPendingItemAction(confirm.texts, confirm.targetGuid);
    module->SendTargetUse(sc, si, tc, ti);
}

// The event goes out before the state is cleared, because handlers receive the address of
// m_targetUseSource and the item is found through it. The item may be null if its cell has been
// emptied since.
void CWareloft::CancelTargetUse() {
    IHostItem* item = GetItem(CellContainer(m_targetUseSource), CellIndex(m_targetUseSource));
    const TargetUseSource source = TargetUseSourceOf(item);
    SendEvent4(EVT_ITEM, ITEM_PICK_CANCEL, reinterpret_cast<intptr_t>(item), reinterpret_cast<intptr_t>(&m_targetUseSource),
               source.classChar, source.subclass);
    ClearTargetUseQuietly();
}

// Disarms without telling the handlers. An item id of 0 is the mark for nothing armed, which the
// callers below test.
void CWareloft::ClearTargetUseQuietly() {
    m_targetUseItemId = 0;
    m_targetUseSource = CellRef{};
}

// Returns 1 only if an item was armed, so a script can tell whether the call had an effect.
int CWareloft::LuaCancelTargetUse() {
    if (m_targetUseItemId == 0) return 0;
    CancelTargetUse();
    return 1;
}

int CWareloft::OnNpcServiceMsg(const Event* e) {
    const bytes::View body(reinterpret_cast<const void*>(e->param2), RECEIVE_BUFFER_SIZE);
    // The armed check keeps a reply from raising ITEM_PICK_CANCEL when there is nothing to cancel.
    if (body.U8(npc_service_reply::STATE) == npc_service_reply::ENDS_TARGET_USE && m_targetUseItemId != 0)
        CancelTargetUse();
    return 0;
}
