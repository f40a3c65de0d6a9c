#include "BenchWorld.h"

#include <algorithm>
#include <cstdlib>

#include "CoolDownMgr2.h"
#include "Events.h"
#include "ICoolDownMgr2.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "ItemTables.h"
#include "ModuleKeys.h"
#include "PackageProtocol.h"
#include "RoleData.h"
#include "RoleRecord.h"
#include "ServerRecords.h"
#include "host/HostKeys.h"
#include "host/HostLimits.h"

namespace bench {

namespace {

// The kinds of the mixed items, by i % 10: five general items, three pieces
// of equipment, a card and a pet.
enum class Kind { General, Equipment, Card, Pet };
Kind KindOf(int i) {
    const int k = i % 10;
    return k < 5 ? Kind::General : k < 8 ? Kind::Equipment : k == 8 ? Kind::Card : Kind::Pet;
}

constexpr int FIRST_GENERAL = 20900000;
constexpr int FIRST_EQUIPMENT = 10900000;
constexpr int FIRST_CARD = 30900000;
constexpr int FIRST_PET = 40900000;
constexpr int FIRST_WORN = 10950000;
constexpr int FIRST_SKILL = 31200001;  // skill ids step by 100: level 1 of base 312000 + i
constexpr int COOLDOWN_GROUP_CHAIN = 5;  // group 5, then 6 (data/cooldowns.lua)
constexpr int COOLDOWN_GROUP_DAILY = 9;
constexpr uint64_t GUID_BASE = 0x5100000000000000ull;

// A row of a named table of the world, zero past what is written.
bytes::Writer NewRow(hostsim::StandIn& host, const char* table) {
    hostsim::DataTable* found = host.tables().FindNamed(table);
    return bytes::Writer(found->AddRow(std::string()), found->RowSize());
}

void AddItemRows(hostsim::StandIn& host) {
    for (int i = 0; i < MIXED_ITEMS; ++i) {
        const std::string name = "bench item " + std::to_string(i);
        switch (KindOf(i)) {
        case Kind::General: {
            bytes::Writer row = NewRow(host, TABLE_GENERAL_ITEMS);
            row.I32(general_record::ITEM_ID, ItemId(i));
            row.I32(general_record::ICON, 1000 + i);
            row.Text(general_record::NAME, name.c_str());
            row.I8(general_record::CLASS, '1');
            row.I16(general_record::SUBCLASS, 11);
            row.I8(general_record::QUALITY, static_cast<int8_t>(i % 5));
            row.I8(general_record::MAX_STACK, 99);
            break;
        }
        case Kind::Equipment: {
            bytes::Writer row = NewRow(host, TABLE_EQUIPMENT);
            row.I32(equip_record::ITEM_ID, ItemId(i));
            row.Text(equip_record::NAME, name.c_str());
            row.I8(equip_record::CLASS, 1);
            row.I16(equip_record::SUBCLASS, 81);
            row.I8(equip_record::POSITION, static_cast<int8_t>(i % WORN_ROOM));
            row.I32(equip_record::DURABILITY, 5000);
            row.I32(equip_record::ICON, 2000 + i);
            row.I16(equip_record::MAX_LEVEL, -1);
            row.I16(equip_record::MIN_LEVEL, 10);
            row.I8(equip_record::QUALITY, static_cast<int8_t>(1 + i % 4));
            break;
        }
        case Kind::Card: {
            bytes::Writer row = NewRow(host, TABLE_CARDS);
            row.I32(card_record::ITEM_ID, ItemId(i));
            row.U16(card_record::ICON, static_cast<uint16_t>(3000 + i));
            row.Text(card_record::NAME, name.c_str());
            row.I8(card_record::QUALITY, static_cast<int8_t>(i % 5));
            break;
        }
        case Kind::Pet: {
            bytes::Writer row = NewRow(host, TABLE_PETS);
            row.I32(0, ItemId(i));
            row.Text(pet_record::NAME, ("pet " + std::to_string(i)).c_str());
            row.I8(pet_record::COLOUR, static_cast<int8_t>(1 + i % 8));
            row.U16(pet_record::ICON, static_cast<uint16_t>(4000 + i));
            break;
        }
        }
    }
    // Three in ten items (general ones) use a skill, whose cooldown their
    // cells show: the linked skills of numbered table 7.
    hostsim::DataTable* linked = host.tables().FindNumbered(TABLE_GENERAL_BY_NUMBER);
    for (int i = 0; linked && i < MIXED_ITEMS; ++i) {
        if (!UsesSkill(i)) continue;
        bytes::Writer row(linked->AddRow(std::string()), linked->RowSize());
        row.I32(general_record::ITEM_ID, ItemId(i));
        row.I32(general_record::LINKED_SKILL, SkillId(i));
    }
    for (int position = 0; position < WORN_ROOM; ++position) {
        bytes::Writer row = NewRow(host, TABLE_EQUIPMENT);
        row.I32(equip_record::ITEM_ID, WornId(position));
        row.Text(equip_record::NAME, ("worn " + std::to_string(position)).c_str());
        row.I8(equip_record::CLASS, 1);
        row.I16(equip_record::SUBCLASS, 81);
        row.I8(equip_record::POSITION, static_cast<int8_t>(position));
        row.I32(equip_record::DURABILITY, 5000);
        row.I32(equip_record::ICON, 2500 + position);
        row.I16(equip_record::MAX_LEVEL, -1);
        row.I8(equip_record::QUALITY, static_cast<int8_t>(1 + position % 4));
    }
}

// The cooling skills: their levels (the skill data's records, with their
// cooldowns) and their entries (what the item module makes skill items of).
// Every third is in the chained group, every twelfth in the daily one;
// cooldowns from 10 to 130 s.
void AddSkillRows(hostsim::StandIn& host) {
    for (int i = 0; i < MIXED_ITEMS; ++i) {
        for (const char* table : {hostsim::SKILL_LEVEL_TABLE, TABLE_SKILLS}) {
            bytes::Writer row = NewRow(host, table);
            row.I32(skill_record::SKILL_ID, SkillId(i));
            row.Text(skill_record::NAME, ("skill " + std::to_string(i)).c_str());
            row.I32(skill_record::ICON, 5000 + i);
            row.I32(skill_record::COOLDOWN, 100 + 10 * i);
            const int group = i % 12 == 2 ? COOLDOWN_GROUP_DAILY : i % 3 == 1 ? COOLDOWN_GROUP_CHAIN : 0;
            row.I8(skill_record::COOLDOWN_GROUP, static_cast<int8_t>(group));
            row.I8(skill_record::TYPE, skill_record::TYPE_CAST);
        }
    }
}

// The player has learned the skills of the shortcut bar (as its skill
// entries and by their level ids, as the cells ask for them).
void LearnShortcutSkills(hostsim::StandIn& host) {
    hostsim::DataTable* levels = host.tables().FindNamed(hostsim::SKILL_LEVEL_TABLE);
    for (int s = SHORTCUT_ROOM / 2; levels && s < SHORTCUT_ROOM; ++s) {
        const unsigned char* record = levels->FindRow(SkillId(s), 4);
        const std::string bytes(reinterpret_cast<const char*>(record), levels->RowSize());
        host.LearnSkill(SkillId(s) / 100, 1, 0, bytes);
        host.LearnSkill(SkillId(s), 1, 0, bytes);
    }
}

Record WornInstance(int position) {
    Record r = EquipInstance(WornId(position), position, GUID_BASE + 0x10000 + static_cast<uint64_t>(position), 5000, 5000);
    return r;
}

// The login's role record: the world's character with the benchmark's bag,
// worn equipment and shortcuts, and skills whose cooldowns run at spread
// fractions (from the first block of the cooldowns).
std::string BuildRole(hostsim::CharacterSpec& character, const BenchWorld::Options& options) {
    character.bagSize = options.bagCells;
    character.bag.clear();
    character.worn.clear();
    character.shortcuts.clear();
    character.pets.clear();
    for (int i = 0; i < options.bagItems; ++i) character.bag.push_back(ItemInstanceOf(i, i, LoginCount(i)).Bytes());
    for (int p = 0; p < options.wornItems; ++p) character.worn.push_back(WornInstance(p).Bytes());
    for (int s = 0; s < options.shortcuts; ++s) {
        Record entry(shortcut_entry::SIZE);
        entry.I8(shortcut_entry::CELL, s);
        // The first half bag items, the second half skills.
        const bool item = s < SHORTCUT_ROOM / 2;
        entry.I8(shortcut_entry::KIND, item ? shortcut_entry::KIND_BAG : shortcut_entry::KIND_SKILL);
        entry.I32(shortcut_entry::VALUE, item ? ItemId(s * 2) : SkillId(s));
        character.shortcuts.push_back(entry.Bytes());
    }
    std::string record = hostsim::BuildRoleRecord(character);
    const int cooling = std::min(options.coolingSkills, role_cooldowns::TIMES_ROOM);
    bytes::Writer w(record.data(), record.size());
    w.I8(role_cooldowns::TIMES_COUNT, static_cast<int8_t>(cooling));
    for (int i = 0; i < cooling; ++i) {
        const int length = 100 + 10 * i;  // tenths, as the skill's row says
        const size_t at = role_cooldowns::TIMES + static_cast<size_t>(i) * role_cooldowns::TIME_SIZE;
        w.I32(at, SkillId(i));
        w.I32(at + 4, std::max(1, length * (1 + i % 10) / 11));  // remaining
    }
    return record;
}

}  // namespace

int ItemId(int i) {
    i %= MIXED_ITEMS;
    switch (KindOf(i)) {
    case Kind::General: return FIRST_GENERAL + i;
    case Kind::Equipment: return FIRST_EQUIPMENT + i;
    case Kind::Card: return FIRST_CARD + i;
    case Kind::Pet: return FIRST_PET + i;
    }
    return 0;
}

int ItemCategory(int i) {
    switch (KindOf(i % MIXED_ITEMS)) {
    case Kind::General: return ITEM_CATEGORY_GENERAL;
    case Kind::Equipment: return ITEM_CATEGORY_EQUIP;
    case Kind::Card: return ITEM_CATEGORY_CARD;
    case Kind::Pet: return ITEM_CATEGORY_PET;
    }
    return 0;
}

int SkillId(int i) { return FIRST_SKILL + 100 * (i % MIXED_ITEMS); }
bool UsesSkill(int i) { return i % 10 < 3; }
int LoginCount(int i) { return KindOf(i % MIXED_ITEMS) == Kind::General ? 1 + i % 20 : 1; }
int WornId(int position) { return FIRST_WORN + position; }

Record ItemInstanceOf(int i, int cell, int count) {
    const uint64_t guid = GUID_BASE + static_cast<uint64_t>(i % MIXED_ITEMS) + 1;
    switch (KindOf(i % MIXED_ITEMS)) {
    case Kind::Equipment: return EquipInstance(ItemId(i), cell, guid, 5000, 5000);
    case Kind::Card: return ItemInstance(ItemId(i), cell, 1, guid, item_instance::LAYOUT_CARD);
    case Kind::Pet: return ItemInstance(ItemId(i), cell, 1, guid, item_instance::LAYOUT_PET);
    case Kind::General: break;
    }
    return ItemInstance(ItemId(i), cell, count, guid);
}

namespace {
// The libraries of the build, or those of the folder ITEM_BENCH_LIBS names
// (another build's, to compare two versions of the libraries).
hostsim::StandInOptions HostOptions() {
    hostsim::StandInOptions options;
    if (const char* folder = std::getenv("ITEM_BENCH_LIBS")) options.libDir = folder;
    return options;
}
}  // namespace

BenchWorld::BenchWorld(const Options& options) : host(HostOptions()) {
    if (!host.Load(&m_error)) return;
    AddItemRows(host);
    AddSkillRows(host);
    LearnShortcutSkills(host);
    host.CreateModules();
    host.Start();
    hostsim::CharacterSpec& character = host.world().Character();
    m_roleRecord = BuildRole(character, options);
    host.registry().SetStateName(HOST_STATE_IN_GAME);
    host.MainPlayer();
    m_roleKey = character.id;
    host.DeliverRoleData(m_roleRecord, m_roleKey);
    host.SetLean(true);
}

BenchWorld::~BenchWorld() {
    host.SetLean(false);
    host.Shutdown();
}

intptr_t BenchWorld::Body(const std::string& body) { return reinterpret_cast<intptr_t>(host.server().Receive(body)); }

IWareloft* BenchWorld::Wareloft() { return static_cast<IWareloft*>(host.registry().Lookup(KEY_WARELOFT)); }

ICoolDownMgr2* BenchWorld::CoolDowns() {
    return dynamic_cast<ICoolDownMgr2*>(host.registry().Lookup(KEY_COOLDOWN_MGR));
}

uint64_t BenchWorld::PlayerGuid() { return host.MainPlayer().GetGuid(); }

void Report(benchmark::State& state, double nanosecondsPerOperation, int64_t itemsPerOperation) {
    constexpr double FRAME_NS = 1e9 / 60.0;
    state.SetItemsProcessed(state.iterations() * itemsPerOperation);
    state.counters["frame_pct"] = nanosecondsPerOperation / FRAME_NS * 100.0;
}

}  // namespace bench
