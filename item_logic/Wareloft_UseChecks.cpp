// The checks of item use that the use gate and the other modules ask: where
// and by whom an item may be used, the behaviour states that refuse an item,
// and whether a gathering skill may be used on the current target.
#include "Wareloft.h"
#include "WareloftCells.h"
#include "WareloftNumbers.h"

#include "IEquipItem.h"
#include "IHpMpContainer.h"
#include "IItem.h"
#include "ItemData.h"
#include "ItemObjectOf.h"
#include "ItemTables.h"
#include "TooltipRecords.h"
#include "SkillIds.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IBehaviorState.h"
#include "host/IBehaviorStateMgr.h"
#include "host/ICastControl.h"
#include "host/IDataTable.h"
#include "host/IGatherPoints.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/IPkLogic.h"
#include "host/ISkillData.h"
#include "host/ISkillObject.h"
#include "host/ITidings.h"
#include "host/ITrickleget.h"

namespace {

constexpr int MESSAGE_NOT_IN_STATE_10 = 51025;
constexpr int MESSAGE_NOT_ON_THIS_MAP = 20711;
constexpr int MESSAGE_TELEPORT_HERE = 21411;
constexpr int MESSAGE_PK_RESTRICTED = 21413;
constexpr int MESSAGE_LEVEL_TOO_LOW = 51018;
constexpr int MESSAGE_LEVEL_TOO_HIGH = 51019;
constexpr int MESSAGE_PROFESSION = 51020;
constexpr int MESSAGE_HP_FULL = 51021;
constexpr int MESSAGE_MP_FULL = 51022;
constexpr int MESSAGE_THIRD_FULL = 51023;
constexpr int MESSAGE_RESERVOIR_HP = 55391;
constexpr int MESSAGE_RESERVOIR_MP = 55392;
constexpr int MESSAGE_RESERVOIR_BOTH = 55393;
constexpr int MESSAGE_MOUNT_LEVEL = 20727;
constexpr int MESSAGE_MOUNT_MAP = 20712;
constexpr int MESSAGE_MOUNT_STATE = 20713;
constexpr int MESSAGE_MOUNT_PROFESSION = 20715;
constexpr int MESSAGE_GATHER_TARGET = 20312;
constexpr int MESSAGE_GATHER_ITEM = 20317;
constexpr int MESSAGE_GATHER_POINT = 20366;
constexpr int MESSAGE_GATHER_STATE = 20376;
constexpr int MESSAGE_GATHER_PET_VALUE = 21505;
constexpr int MESSAGE_FAMILY_NAME = 55383;
constexpr int MESSAGE_FAMILY_TERRITORY = 20889;
constexpr int MESSAGE_FAMILY_FLAG = 55382;
constexpr int MESSAGE_KIND_SIXTEEN = 51519;

constexpr int SUBCLASS_NOT_USABLE = 219;
constexpr int STATE_FLAG_TELEPORT_HERE = 3189;
constexpr int KEY_NO_DOWNLOAD_TEST = 8;
constexpr char CLASS_RESERVOIR_FOOD = '3';
constexpr int SUBCLASS_HP_FOOD = 264;
constexpr int SUBCLASS_MP_FOOD = 265;
constexpr int SUBCLASS_BOTH_FOOD = 123;
// Splits a map id into group and remainder: map 40030012 is in group 4003 with remainder 12, and
// ids below 10000 have group 0.
constexpr int MAP_GROUP_DIVISOR = 10000;
constexpr int MOUNT_GROUP_ROOM = 6;       // mounts compare the first six map groups
constexpr int MOUNT_OPEN_GROUP_A = 4003;  // map groups where mounts may always be used
constexpr int MOUNT_OPEN_GROUP_B = 4012;

// Actor attributes of the restore checks: current values and their maxima.
constexpr int ATTR_VALUE = 105;        // also the value gathering skills require
// The four RESTORE arrays run in parallel: one index picks the current value, its maximum, the
// skill effect and the message. A new kind needs an entry in each, and the loop bound in
// CanUseItem must grow with them.
constexpr int RESTORE_KINDS[3] = {104, 105, 106};
constexpr int RESTORE_MAXIMA[3] = {5, 6, 7};
constexpr int RESTORE_EFFECTS[3] = {2001, 2002, 2003};
constexpr int RESTORE_MESSAGES[3] = {MESSAGE_HP_FULL, MESSAGE_MP_FULL, MESSAGE_THIRD_FULL};
constexpr int SKILL_FLAG_LASTS = 1;  // the skill record's flags of a restoring skill

// Gathering.
constexpr int SKILL_KIND_SIXTEEN = 16;
constexpr int GROUPS_ASKED[2] = {21, 26};
constexpr int ACTOR_KIND_GATHER_POINT = 5;
constexpr int MODE_GATHERED_BY_SKILL = 6;
constexpr int16_t ENTRY_FLAG_ANY_TARGET = 0x10;
constexpr int16_t SKILL_FLAG_CHECKED_TARGET = 0x100;
constexpr int SKILL_ANY_POINT = 37100401;
constexpr int SKILL_NEEDS_PET = 37101201;
constexpr int SKILL_NEEDS_PET_VALUE = 37100201;
// Both ends are included, and the range is compared with the result of SkillFamily, not with the
// skill id.
constexpr int FAMILY_SKILLS_FIRST = 365203;
constexpr int FAMILY_SKILLS_LAST = 365205;
constexpr int FAMILY_TERRITORY_KINDS[3] = {0, 5, 6};
constexpr int FAMILY_MAP_LIMIT = 10000;
// The leading part of an item id once it is divided by 10000000: 20201318 gives 2. CanGather looks
// for a required item only when it gets this number.
constexpr int REQUIRED_ITEM_SERIES = 2;
// Gathering points of spirit essence, and the essence the bag holds at most.
constexpr int ESSENCE_POINT_FIRST = 48050609;
constexpr int ESSENCE_POINT_LAST = 48050611;
constexpr int ESSENCE_ITEM = 20201318;
constexpr int ESSENCE_LIMIT = 2;
// The fields of a target's row of the host's tables (IAssetry::GetTableEntry).
namespace target_row {
constexpr size_t ID = 0;                // int32
constexpr size_t PET_VALUE = 74;        // int32
constexpr size_t REQUIRED_SKILL = 158;  // int32
// The offsets are in bytes. The row ends with its last field: 158 + 4 = 162.
constexpr size_t SIZE = 162;
}  // namespace target_row

// The list is a run of 16-bit values, so entry i lies 2 * i bytes after the start. Room is the
// number of entries, not of bytes.
bool InMapList(const bytes::View& record, size_t at, size_t room, int value) {
    for (size_t i = 0; i < room; ++i)
        if (record.I16(at + 2 * i) == value) return true;
    return false;
}

// A list refuses by its mode: 1 allows only the listed values, 0 refuses them.
bool ListRefuses(int mode, bool listed) { return (mode == 1 && !listed) || (mode == 0 && listed); }

}  // namespace

// The record is looked up only for general items, since the category is tested first. A null item,
// or one without a host item, can't be used.
bool CWareloft::CanUseCategory(IItem* item) {
    IHostItem* host = item ? item->GetHost() : nullptr;
    if (!host) return false;
    const int category = host->GetCategory();
    if (category == ITEM_CATEGORY_GROWTH || category == ITEM_CATEGORY_CARD) return false;
    return !(category == ITEM_CATEGORY_GENERAL &&
             Define(host->GetId()).record.I16(general_record::SUBCLASS) == SUBCLASS_NOT_USABLE);
}

// Rows {state, subclass, message}, each appended to its subclass's list in
// table order.
void CWareloft::LoadStateBlockTable() {
    // Cleared first, so a second load doesn't add the rows twice. If the table is missing, the
    // list stays empty and no item has blocks of its own.
    m_stateBlocks.clear();
    IAssetry* assetry = g_wareloftPeers.assetry;
    IDataTable* table = assetry ? assetry->GetTable(TABLE_STATE_BLOCKS) : nullptr;
    if (!table) return;
    const int rowSize = table->GetRowSize();
    for (int i = 0, rows = table->GetRowCount(); i < rows; ++i) {
        const bytes::View row(table->GetRow(i), rowSize > 0 ? static_cast<size_t>(rowSize) : 0);
        // A row too short for all its fields is skipped before any of them is read.
        if (!row.Has(0, state_block_row::SIZE)) continue;
        m_stateBlocks[row.I16(state_block_row::SUBCLASS)].push_back(
            {row.U8(state_block_row::STATE), row.I32(state_block_row::MESSAGE)});
    }
}

// Two rules in turn: the blocks listed for the item's subclass, then the general question whether
// the player may enter STATE_USING_ITEM. If a peer, the state or the item is missing, the answer
// is a silent no.
bool CWareloft::PassesStateBlock(IItem* item) {
    const WareloftPeers& peers = g_wareloftPeers;
    IActor* player = peers.MainPlayer();
    IBehaviorState* state = player ? player->GetBehaviorState() : nullptr;
    IHostItem* host = item ? item->GetHost() : nullptr;
    if (!peers.actors || !peers.nudgery || !state || !host) return false;
    const int subclass = GetItemProperty(host, 0);
    auto found = m_stateBlocks.find(subclass);
    // The first listed state the player is in gives the message, so the order of the table's rows
    // decides between several that apply.
    if (found != m_stateBlocks.end())
        for (const auto& [blocking, message] : found->second)
            if (state->IsIn(blocking)) {
                peers.nudgery->ShowMessage(message, 0);
                return false;
            }
    if (state->CanEnter(STATE_USING_ITEM, 0, 0, 0, 0)) return true;
    const int blocking = state->GetBlockReason(STATE_USING_ITEM);
    // One exception: an item of this subclass may be used while gathering, although
    // STATE_USING_ITEM can't be entered then. CanGather has a matching one.
    if (blocking == STATE_GATHERING && subclass == SUBCLASS_USABLE_IN_STATE_34) return true;
    const char* name = peers.behaviorStates ? peers.behaviorStates->GetStateName(blocking, 0) : nullptr;
    // Without a name for the blocking state the item is still refused, but nothing is shown.
    if (name) peers.nudgery->ShowMessageText(0, MESSAGE_STATE_BLOCKS, "%s 使用物品", name);
    return false;
}

// Each category with rules has a block of its own that gives the final answer; a category without
// one passes. With showMessages off the same tests run silently, so other code can ask without
// bothering the player.
bool CWareloft::CanUseItem(IItem* item, bool showMessages) {
    const WareloftPeers& peers = g_wareloftPeers;
    IHostItem* host = item ? item->GetHost() : nullptr;
    if (!host) return false;
    auto refuse = [&](int message) {
        if (showMessages && peers.nudgery) peers.nudgery->ShowMessage(message, 0);
        return false;
    };
    const int id = host->GetId();
    static constexpr int kNeverUsable[] = {20747698, 20747699, 20747700, 20747701};
    // These ids are refused before the category is looked at, and without a message.
    for (int never : kNeverUsable)
        if (id == never) return false;
    // These two ask the actor manager first; the answer changes nothing.
    if ((id == 20504500 || id == 20504501) && peers.actors && peers.actors->QueryCounter(2) < 9572)
        peers.actors->QueryCounter(0);

    const int category = host->GetCategory();
    const bytes::View record = Define(id).record;
    IActor* player = peers.MainPlayer();
    IBehaviorState* state = player ? player->GetBehaviorState() : nullptr;
    const int level = player ? player->GetAttr(ACTOR_ATTR_LEVEL, 0) : 0;
    const int map = peers.actors ? peers.actors->GetCurrentMapId() : 0;
    const int group = map / MAP_GROUP_DIVISOR;
    using namespace general_record;

    // Tests shared by general and skill items. Passing them isn't the final answer: apart from the
    // download case, control goes on to the block of the item's own category.
    if ((category == ITEM_CATEGORY_GENERAL || category == ITEM_CATEGORY_SKILL_ITEM) && record.Data()) {
        if (record.U8(USABLE_IN_STATE_10) != 1 && state && state->IsIn(STATE_RESTRICTED))
            return refuse(MESSAGE_NOT_IN_STATE_10);
        // Maps below 10000 are looked up by their id and the others by their group, so map
        // 40030012 is searched as 4003. A flag other than 0 switches its test off, and a list mode
        // other than 0 or 1 refuses nothing.
        if (record.U8(NO_MAP_TEST_BELOW_10000) == 0 && map < MAP_GROUP_DIVISOR &&
            ListRefuses(record.U8(MAP_LIST_MODE), InMapList(record, MAP_IDS, MAP_LIST_SIZE, map)))
            return refuse(MESSAGE_NOT_ON_THIS_MAP);
        if (record.U8(NO_MAP_TEST_FROM_10000) == 0 && map >= MAP_GROUP_DIVISOR &&
            ListRefuses(record.U8(GROUP_LIST_MODE), InMapList(record, MAP_GROUPS, MAP_LIST_SIZE, group)))
            return refuse(MESSAGE_NOT_ON_THIS_MAP);
        if (record.I16(SUBCLASS) == SUBCLASS_TELEPORT) {
            if (state && state->HasState(STATE_FLAG_TELEPORT_HERE)) return refuse(MESSAGE_TELEPORT_HERE);
            if (peers.pk && peers.pk->IsRestricted()) return refuse(MESSAGE_PK_RESTRICTED);
            ITrickleget* downloads = FindHostPeer<ITrickleget>(Host(), HOSTKEY_TRICKLEGET);
            if (downloads && downloads->IsActive() && record.U8(KEY) != KEY_NO_DOWNLOAD_TEST) {
                // While downloads are active, the resource of the destination decides alone and
                // without a message. Its number is VALUE_HIGH, or VALUE_LOW when that is 0.
                const int resource = record.I32(VALUE_HIGH) != 0 ? record.I32(VALUE_HIGH) : record.I32(VALUE_LOW);
                return downloads->HasResource(resource);
            }
        }
    }
    if (category == ITEM_CATEGORY_GENERAL && record.Data()) {
        if (level < record.I16(MIN_LEVEL)) return refuse(MESSAGE_LEVEL_TOO_LOW);
        if (!IsProfessionAllowed(record.U8(PROFESSION))) return refuse(MESSAGE_PROFESSION);
        // A skill book must fit twice: its own profession was tested above, and the profession of
        // the skill it teaches is tested here. A skill without a record or with a profession below
        // 1 sets no limit.
        if (static_cast<char>(record.I8(CLASS)) == CLASS_SKILL_BOOK) {
            const bytes::View skill = NumberedRow(TABLE_SKILL_RECORDS, record.I32(LINKED_SKILL));
            const int profession = skill.U8(skill_record::PROFESSION);
            if (skill.Data() && profession >= 1 && !IsProfessionAllowed(profession)) return refuse(MESSAGE_PROFESSION);
        }
        return true;
    }
    if (category == ITEM_CATEGORY_SKILL_ITEM && record.Data()) {
        const int subclass = record.I16(SUBCLASS);
        // Only a player who holds a container is asked about reservoirs: food is refused while the
        // reservoir it belongs to isn't empty. For the last subclass two reservoirs are added in
        // 64 bits, so the sum can't overflow an int.
        if (peers.hpmp && peers.hpmp->HasContainer() && static_cast<char>(record.I8(CLASS)) == CLASS_RESERVOIR_FOOD) {
            if (subclass == SUBCLASS_HP_FOOD && peers.hpmp->GetReservoir(101) > 0) return refuse(MESSAGE_RESERVOIR_HP);
            if (subclass == SUBCLASS_MP_FOOD && peers.hpmp->GetReservoir(102) > 0) return refuse(MESSAGE_RESERVOIR_MP);
            if (subclass == SUBCLASS_BOTH_FOOD &&
                static_cast<long long>(peers.hpmp->GetReservoir(104)) + peers.hpmp->GetReservoir(103) > 0)
                return refuse(MESSAGE_RESERVOIR_BOTH);
        }
        if (level < record.I16(MIN_LEVEL)) return refuse(MESSAGE_LEVEL_TOO_LOW);
        // Here an upper level of 0 or less means no limit, while UseLevelItem takes only -1 that
        // way.
        if (record.I16(MAX_LEVEL) > 0 && level > record.I16(MAX_LEVEL)) return refuse(MESSAGE_LEVEL_TOO_HIGH);
        // Restoring items and skills refuse when what they restore is full.
        const bytes::View skill = NumberedRow(TABLE_SKILL_RECORDS, record.I32(LINKED_SKILL));
        // The flags are compared as a whole, not by bit, so a skill with a further flag set
        // doesn't count as restoring.
        const bool restoringSkill = skill.I16(skill_record::FLAGS) == SKILL_FLAG_LASTS;
        for (int k = 0; k < 3; ++k) {
            // An item restores kind k by its own KEY or by an effect of its linked skill. KEY 104,
            // for example, gives k = 0: attribute 104 is compared with attribute 5, and if they
            // are equal MESSAGE_HP_FULL is shown.
            bool restores = record.U8(KEY) == RESTORE_KINDS[k];
            for (size_t e = 0; restoringSkill && e < skill_record::EFFECT_COUNT; ++e)
                if (skill.I16(skill_record::EFFECT_KINDS + e * skill_record::EFFECT_STRIDE) == RESTORE_EFFECTS[k])
                    restores = true;
            if (restores && player && player->GetAttr(RESTORE_KINDS[k], 0) == player->GetAttr(RESTORE_MAXIMA[k], 0))
                return refuse(RESTORE_MESSAGES[k]);
        }
        return true;
    }
    // Mounts read the same fields by other rules: here a list mode other than 0 demands a listed
    // map, and the map is compared by its remainder, so 40030012 is searched as 12.
    if (category == ITEM_CATEGORY_MOUNT && record.Data() && player) {
        if (level < record.I16(MIN_LEVEL)) return refuse(MESSAGE_MOUNT_LEVEL);
        if (!IsProfessionAllowed(record.U8(PROFESSION))) return refuse(MESSAGE_MOUNT_PROFESSION);
        const int listMode = record.U8(MAP_LIST_MODE);
        if (listMode != 0 && !InMapList(record, MAP_IDS, MAP_LIST_SIZE, map % MAP_GROUP_DIVISOR))
            return refuse(MESSAGE_MOUNT_MAP);
        if (record.U8(GROUP_LIST_MODE) != 0 && !InMapList(record, MAP_GROUPS, MOUNT_GROUP_ROOM, group))
            return refuse(MESSAGE_MOUNT_MAP);
        // Below 10000 the remainder is the map itself, so a list that allows maps has already been
        // applied above. What this adds is mode 0, where a listed map is refused.
        if (record.U8(NO_MAP_TEST_BELOW_10000) == 0 && map < MAP_GROUP_DIVISOR &&
            ListRefuses(listMode, InMapList(record, MAP_IDS, MAP_LIST_SIZE, map)))
            return refuse(MESSAGE_MOUNT_MAP);
        // From 10000 on, a mount needs the flag or one of the two open groups: map 40030012 passes
        // by group 4003, and map 40040012 only with the flag.
        if (!(record.U8(NO_MAP_TEST_FROM_10000) != 0 || map < MAP_GROUP_DIVISOR || group == MOUNT_OPEN_GROUP_A ||
              group == MOUNT_OPEN_GROUP_B))
            return refuse(MESSAGE_MOUNT_MAP);
        if (record.U8(USABLE_IN_STATE_10) == 0 && state && state->IsIn(STATE_RESTRICTED))
            return refuse(MESSAGE_MOUNT_STATE);
        return true;
    }
    if (category == ITEM_CATEGORY_EQUIP) {
        IEquipItem* equipment = ItemObjectOf<IEquipItem>(host);
        // Equipment without an equipment object has nothing to ask and passes.
        if (!equipment) return true;
        // The first call asks silently. Only after a refusal is the same question put again with
        // the caller's showMessages, so that the reason can be shown. CanEquipNow is asked only
        // when CanEquip agrees.
        if (!equipment->CanEquip(EquipCheck::Full, false)) {
            equipment->CanEquip(EquipCheck::Full, showMessages);
            return false;
        }
        return equipment->CanEquipNow(EquipCheck::Full, showMessages);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Gathering.

bool CWareloft::CanGather(int skillId, bool showMessages, int* outMessage, int toolItemId) {
    // The tests run from the skill to its target and then to special skills. Only the refusal for
    // a missing value writes outMessage, so the caller must set it beforehand. Some refusals are
    // silent even with showMessages on.
    const WareloftPeers& peers = g_wareloftPeers;
    const bytes::View record = NumberedRow(TABLE_SKILL_RECORDS, skillId);
    IActor* player = peers.MainPlayer();
    if (!record.Data() || !player || !peers.skillData) return false;
    INudgery* nudgery = peers.nudgery;
    auto refuse = [&](int message) {
        if (showMessages && nudgery) nudgery->ShowMessage(message, 0);
        return false;
    };
    const int kind = record.I16(skill_record::KIND);
    // Lifts only the refusal for already gathering. It comes from the tool's subclass or from the
    // skill's own kind; a toolItemId of 0 means no tool.
    const bool exempt =
        (toolItemId != 0 && GetItemSubclass(toolItemId) == SUBCLASS_USABLE_IN_STATE_34) || kind == SKILL_KIND_STATE_34;
    const int family = SkillFamily(skillId);

    const int requiredByRecord = record.I16(skill_record::REQUIRED_VALUE);
    // The player's own skill, if there is one, says how much is needed, but the record says
    // whether anything is needed. With 50 in the record and 30 from the skill, 30 is enough; with
    // 0 in the record nothing is tested.
    ISkillObject* own = peers.skillData->GetSkill(family, 1, 1);
    const int required = own ? own->GetValue(0) : requiredByRecord;
    if (requiredByRecord > 0 && player->GetAttr(ATTR_VALUE, 0) < required) {
        if (outMessage) *outMessage = MESSAGE_GATHER_VALUE;
        if (showMessages && nudgery)
            nudgery->ShowMessageText(CHANNEL_STATE, MESSAGE_GATHER_VALUE, STORED("%s"),
                                     item_data::FieldText(record, skill_record::NAME, skill_record::NAME_SIZE));
        return false;
    }
    const int group = record.U8(skill_record::GROUP);
    // Only these two groups need leave from the skill data, and they are refused without a
    // message.
    if ((group == GROUPS_ASKED[0] || group == GROUPS_ASKED[1]) && !peers.skillData->CanUseGroup(1, family)) return false;
    IBehaviorState* state = player->GetBehaviorState();
    if (state && state->IsIn(STATE_GATHERING) && !exempt) {
        if (showMessages && nudgery)
            nudgery->ShowMessageText(CHANNEL_STATE, MESSAGE_GATHERING, STORED("%s"), STORED("采集中无法使用"));
        return false;
    }

    IActor* target = peers.actors ? peers.actors->GetActor(peers.actors->GetTargetId()) : nullptr;
    IAssetry* assetry = peers.assetry;
    // The row stays without data when there is no target or no table source. The tests below that
    // read it need a gathering point as target.
    const bytes::View targetRow(target && assetry ? assetry->GetTableEntry(target->GetTypeValue()) : nullptr,
                                target_row::SIZE);
    const bool gatherPoint = target && target->GetKind() == ACTOR_KIND_GATHER_POINT;
    if (target && m_castControl) {
        const bytes::View entry(m_castControl->FindSkillEntry(skillId), skill_record::SIZE);
        const int value = target->GetTypeValue();
        const int wanted = entry.I32(skill_record::TARGET_VALUE);
        // A gathering point that the skill names is accepted at once, and the tests below, down to
        // the required item, are skipped. The skill may name the point in full or without its last
        // two digits: 48050609 / 100 = 480506.
        if (entry.Data() && gatherPoint && (value == wanted || value / 100 == wanted)) return true;
        if (gatherPoint && target->GetMode() == MODE_GATHERED_BY_SKILL) {
            const int needs = targetRow.I32(target_row::REQUIRED_SKILL);
            // A point that needs no particular skill takes only SKILL_ANY_POINT. Otherwise the
            // skill must match in full or without its last two digits: a need of 371012 accepts
            // skill 37101201, since 37101201 / 100 = 371012.
            const bool refused = needs == 0 ? skillId != SKILL_ANY_POINT : skillId != needs && skillId / 100 != needs;
            // The refusal can be lifted by the entry from the cast control, either by its use mode
            // or by one flag bit. This is not the table record read at the top.
            const bool lifted = entry.Data() && (m_castControl->GetUseMode(entry.Data()) == USE_MODE_WITHOUT_ACTOR ||
                                                 (entry.I16(skill_record::FLAGS) & ENTRY_FLAG_ANY_TARGET) != 0);
            if (refused && !lifted) return refuse(MESSAGE_GATHER_TARGET);
        }
    }
    // CheckGatherTarget shows its own messages, so its refusal is passed on without another. It
    // gets the target even when that is null.
    if ((record.I16(skill_record::FLAGS) & SKILL_FLAG_CHECKED_TARGET) != 0 &&
        !CheckGatherTarget(target, showMessages, player))
        return false;
    if (skillId == SKILL_NEEDS_PET && !(peers.actors && peers.actors->GetMainPet())) return false;
    // A gathering point implies a target, so the mode can be read without another null test.
    if (skillId == SKILL_NEEDS_PET_VALUE && gatherPoint && target->GetMode() != 0 &&
        targetRow.I32(target_row::PET_VALUE) == 0)
        return refuse(MESSAGE_GATHER_PET_VALUE);
    if (family >= FAMILY_SKILLS_FIRST && family <= FAMILY_SKILLS_LAST) {
        // These three speak whatever showMessages says.
        const char* name = player->GetFamilyName();
        if (!name || !*name) {
            if (nudgery) nudgery->ShowMessage(MESSAGE_FAMILY_NAME, 0);
            return false;
        }
        if (peers.tidings)
            for (int territory : FAMILY_TERRITORY_KINDS) {
                // Reset for each territory kind, so the answer for one can't pass for the next. A
                // kind refuses when the query succeeds and leaves the flag at 0; a failed query
                // refuses nothing.
                int flag = 0;
                if (peers.tidings->QueryFamilyTerritory(name, territory, &flag) != 0 && flag == 0) {
                    if (nudgery) nudgery->ShowMessage(MESSAGE_FAMILY_TERRITORY, 0);
                    return false;
                }
            }
        const int map = peers.actors ? peers.actors->GetCurrentMapId() : 0;
        // The limit itself is allowed: map 10000 passes and 10001 doesn't. Without an actor
        // manager the map counts as 0.
        if (!player->HasFamilyFlag() || map > FAMILY_MAP_LIMIT) {
            if (nudgery) nudgery->ShowMessage(MESSAGE_FAMILY_FLAG, 0);
            return false;
        }
    }
    if (kind == SKILL_KIND_SIXTEEN && player->CanUseKindSixteen() == 0) return refuse(MESSAGE_KIND_SIXTEEN);
    const int requiredItem = record.I32(skill_record::REQUIRED_ITEM);
    // Only an item whose id starts the series is looked for, so a field of 0 asks for nothing. The
    // position isn't needed, hence the two null pointers.
    if (requiredItem / 10000000 == REQUIRED_ITEM_SERIES && !FindFirstInBag(requiredItem, nullptr, nullptr))
        return refuse(MESSAGE_GATHER_ITEM);
    return true;
}

// Asked by CanGather for skills with SKILL_FLAG_CHECKED_TARGET. Target and player may both be
// null, so each is tested before use.
bool CWareloft::CheckGatherTarget(IActor* target, bool showMessages, IActor* player) {
    const WareloftPeers& peers = g_wareloftPeers;
    INudgery* nudgery = peers.nudgery;
    IAssetry* assetry = peers.assetry;
    const bytes::View row(target && assetry ? assetry->GetTableEntry(target->GetTypeValue()) : nullptr,
                          target_row::SIZE);
    const bool bySkill = target && target->GetKind() == ACTOR_KIND_GATHER_POINT &&
                         target->GetMode() == MODE_GATHERED_BY_SKILL;
    // A point gathered by skill passes at once. Any other target must have a required skill in its
    // row.
    if (!bySkill && row.I32(target_row::REQUIRED_SKILL) == 0) {
        if (showMessages && nudgery) nudgery->ShowMessage(MESSAGE_GATHER_POINT, 0);
        return false;
    }
    IGatherPoints* points = FindHostPeer<IGatherPoints>(Host(), STORED(HOSTKEY_GATHER_POINTS));
    // Ownership matters only for a point listed as owned, and then only state 0 refuses. Without
    // the gathering-point module this test is skipped.
    if (points && target && points->IsOwned(target->GetTypeValue())) {
        const int owner = points->GetOwnerState();
        if (owner == 0) {
            if (showMessages && nudgery) nudgery->ShowMessage(MESSAGE_GATHER_POINT, owner);
            return false;
        }
    }
    const int point = row.I32(target_row::ID);
    // Both ends are included, so three points are covered: 48050609, 48050610 and 48050611. Other
    // points skip the count of the bag.
    if (point >= ESSENCE_POINT_FIRST && point <= ESSENCE_POINT_LAST) {
        long long essence = 0;
        if (IItemContainer* bag = GetContainer(CONTAINER_BAG))
            for (int i = 0, n = bag->GetCapacity(); i < n; ++i) {
                IHostItem* item = bag->GetItem(i);
                // Units are added over all stacks, not cells, and expired ones are left out. The
                // sum is kept in 64 bits so that large stacks can't overflow it.
                if (item && item->GetId() == ESSENCE_ITEM && !IsItemExpired(item, false))
                    essence += item->GetAttr(ITEM_ATTR_COUNT);
            }
        if (essence > ESSENCE_LIMIT) {
            if (nudgery) nudgery->ShowMessageText(0, MESSAGE_FREE_TEXT, "%s", STORED("背包中精魄已经超过3个，不能继续采集"));
            return false;
        }
    }
    IBehaviorState* state = player ? player->GetBehaviorState() : nullptr;
    // The restricted state stops only points gathered by skill; other targets that got this far
    // are accepted.
    if (bySkill && state && state->IsIn(STATE_RESTRICTED)) {
        if (showMessages && nudgery) nudgery->ShowMessage(MESSAGE_GATHER_STATE, 0);
        return false;
    }
    return true;
}
