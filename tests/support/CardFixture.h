// The card workshops (compose, decompose, inlay) through the real libraries
// in the stand-in host. The records the tests stand on (cards of every
// level, charms, equipment with holes, the tables of previews and of card
// levels) are written by the fixture, not taken from the demo world.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "IEquipBeset.h"
#include "IEquipCardCompose.h"
#include "IEquipCardDecompose.h"
#include "ItemEvents.h"
#include "WorkshopTest.h"

// The fixture's cards: level L of the main series is CARD + L x 10 (a bound
// one ends in 1); they fit positions 3 and 10 and decompose from level 4.
constexpr int CARD = 39210000;
constexpr int OTHER_SERIES = 39310000;          // another series of the same levels, fits position 3
constexpr int CARD_KIND_51 = 39410030;          // level 3 of the kind that does not compose
constexpr int CARD_FRAGILE = 39410130;          // level 3, vanishes when taken out: does not compose
constexpr int CARD_NOT_DECOMPOSABLE = 39410240; // level 4
constexpr int CardId(int level, int bound = 0) { return CARD + level * 10 + bound; }

// Charms in the bag, and the ones the dialogs show by their fixed ids.
constexpr int COMPOSE_CHARM_3 = 39900030;    // subclass 112, grade 3
constexpr int DECOMPOSE_CHARM_3 = 39901030;  // subclass 204, grade 3
constexpr int BESET_CHARM_1 = 39902010;      // subclass 110, grade 1
constexpr int BESET_CHARM_2 = 39902020;      // subclass 110, grade 2
constexpr int SHOWN_COMPOSE_CHARM_3 = 21331030;
constexpr int SHOWN_DECOMPOSE_CHARM_4 = 21332030;
constexpr int POTION = 39990001;

// Equipment that takes cards, by position.
constexpr int SWORD = 39800003;               // position 3
constexpr int SWORD_UNREPAIRABLE = 39800004;  // position 3, cannot be repaired
constexpr int ARMOUR = 39800002;              // position 2: no card of the fixture fits
constexpr int HELM_NO_HOLES = 39800005;       // position 3, takes no cards

// The card levels' values in table 22: compose, decompose, inlay.
constexpr int ComposeValue(int level) { return 100 * level; }
constexpr int DecomposeValue(int level) { return 200 * level; }
constexpr int BesetValue(int level) { return 300 * level; }

constexpr int COMPOSE_CONTROL = 57;

// An attribute entry of a card's instance.
struct CardAttrEntry {
    int type, flag, value;
};

class CardFixture : public WorkshopTest {
protected:
    void BeforeStart() override {
        for (int level = 1; level <= 9; ++level)
            for (int bound = 0; bound <= 1; ++bound) {
                PutCard(CardId(level, bound), level, {3, 10});
                PutCard(OTHER_SERIES + level * 10 + bound, level, {3});
            }
        PutCard(CARD_KIND_51, 3, {3}, 51);
        PutCard(CARD_FRAGILE, 3, {3}, 1, true);
        PutCard(CARD_NOT_DECOMPOSABLE, 4, {3}, 1, false, false);
        PutGeneral(COMPOSE_CHARM_3, 112, 3);
        PutGeneral(DECOMPOSE_CHARM_3, 204, 3);
        PutGeneral(BESET_CHARM_1, 110, 1);
        PutGeneral(BESET_CHARM_2, 110, 2);
        PutGeneral(SHOWN_COMPOSE_CHARM_3, 112, 3);
        PutGeneral(SHOWN_DECOMPOSE_CHARM_4, 204, 3);
        PutGeneral(POTION, 11, 0);
        PutEquipment(SWORD, 3, true, true);
        PutEquipment(SWORD_UNREPAIRABLE, 3, true, false);
        PutEquipment(ARMOUR, 2, true, true);
        PutEquipment(HELM_NO_HOLES, 3, false, true);

        // What a composition gives: cards of levels 2 to 8.
        hostsim::DataTable& previews = host.tables().Numbered(10, 8);
        for (int level = 2; level <= 8; ++level)
            for (int bound = 0; bound <= 1; ++bound) PutInts(previews, {CardId(level, bound)});
        hostsim::DataTable& levels = host.tables().Numbered(22, 16);
        for (int level = 1; level <= 9; ++level)
            PutInts(levels, {level, ComposeValue(level), DecomposeValue(level), BesetValue(level)});
    }

    void PutCard(int id, int level, std::vector<int> positions, int kind = 1, bool fragile = false,
                 bool decomposable = true) {
        hostsim::DataTable* table = host.tables().FindNamed(TABLE_CARDS);
        ASSERT_NE(table, nullptr);
        bytes::Writer row(table->AddRow(std::string()), table->RowSize());
        row.I32(card_record::ITEM_ID, id);
        row.Text(card_record::NAME, "test card");
        row.I16(card_record::SUBCLASS, static_cast<int16_t>(kind));
        row.I16(card_record::LEVEL, static_cast<int16_t>(level));
        row.U8(card_record::VANISHES_ON_REMOVAL, fragile ? 1 : 0);
        row.U8(card_record::DECOMPOSABLE, decomposable && level >= 4 ? 1 : 0);
        row.I32(card_record::NEXT_CARD_BASE, (id - id % 10 + 10) / 10);
        for (size_t i = 0; i < card_record::POSITION_COUNT; ++i)
            row.U8(card_record::POSITIONS + i, i < positions.size() ? static_cast<uint8_t>(positions[i]) : 0xFF);
    }
    void PutGeneral(int id, int subclass, int grade) {
        hostsim::DataTable* table = host.tables().FindNamed(TABLE_GENERAL_ITEMS);
        ASSERT_NE(table, nullptr);
        // The ids the dialogs show may be the demo world's: their rows are rewritten.
        unsigned char* existing = table->Row(id);
        bytes::Writer row(existing ? existing : table->AddRow(std::string()), table->RowSize());
        row.I32(general_record::ITEM_ID, id);
        row.Text(general_record::NAME, "test charm");
        row.U8(general_record::CLASS, '1');
        row.I16(general_record::SUBCLASS, static_cast<int16_t>(subclass));
        row.I16(general_record::GRADE, static_cast<int16_t>(grade));
    }
    void PutEquipment(int id, int position, bool takesCards, bool repairable) {
        hostsim::DataTable* table = host.tables().FindNamed(TABLE_EQUIPMENT);
        ASSERT_NE(table, nullptr);
        bytes::Writer row(table->AddRow(std::string()), table->RowSize());
        row.I32(equip_record::ITEM_ID, id);
        row.Text(equip_record::NAME, "test piece");
        row.I8(equip_record::POSITION, static_cast<int8_t>(position));
        row.U8(equip_record::TAKES_GEMS, takesCards ? 1 : 0);
        row.U8(equip_record::REPAIRABLE, repairable ? 1 : 0);
        row.I16(equip_record::MIN_LEVEL, -1);
        row.I16(equip_record::MAX_LEVEL, -1);
    }
    static void PutInts(hostsim::DataTable& table, std::initializer_list<int> values) {
        bytes::Writer row(table.AddRow(std::string()), table.RowSize());
        size_t at = 0;
        for (int value : values) row.I32(4 * at++, value);
    }

    // Instance patches: a card's attribute entries (with the count byte, by
    // default their number) ...
    static std::map<size_t, std::string> CardAttrs(std::vector<CardAttrEntry> entries, int count = -1) {
        std::string data(1 + entries.size() * attr_entry::SIZE, '\0');
        bytes::Writer out(data.data(), data.size());
        out.U8(0, static_cast<uint8_t>(count < 0 ? static_cast<int>(entries.size()) : count));
        for (size_t i = 0; i < entries.size(); ++i) {
            out.U8(1 + i * attr_entry::SIZE + attr_entry::ID, static_cast<uint8_t>(entries[i].type));
            out.U8(1 + i * attr_entry::SIZE + attr_entry::KIND, static_cast<uint8_t>(entries[i].flag));
            out.U16(1 + i * attr_entry::SIZE + attr_entry::VALUE, static_cast<uint16_t>(entries[i].value));
        }
        return {{item_instance::CATEGORY_PART + card_data::ATTR_COUNT, data}};
    }
    // ... equipment's holes and inlay entries {hole, card id} ...
    static std::map<size_t, std::string> Holes(int holes, std::vector<std::pair<int, int>> inlays) {
        std::string data(2 + inlays.size() * inlay_entry::SIZE, '\0');
        bytes::Writer out(data.data(), data.size());
        out.U8(0, static_cast<uint8_t>(holes));
        out.U8(1, static_cast<uint8_t>(inlays.size()));
        for (size_t i = 0; i < inlays.size(); ++i) {
            out.U8(2 + i * inlay_entry::SIZE + inlay_entry::HOLE_INDEX, static_cast<uint8_t>(inlays[i].first));
            out.I32(2 + i * inlay_entry::SIZE + inlay_entry::CARD_ID, inlays[i].second);
        }
        return {{item_instance::EQUIP_DATA + equip_data::HOLES, data}};
    }
    // ... and the bound byte.
    static std::map<size_t, std::string> Bound() { return {{item_instance::BOUND, std::string(1, '\1')}}; }

    IEquipCardCompose* Compose() {
        return static_cast<IEquipCardCompose*>(host.registry().FindModule(KEY_EQUIP_CARD_COMPOSE));
    }
    IEquipCardDecompose* Decompose() {
        return static_cast<IEquipCardDecompose*>(host.registry().FindModule(KEY_EQUIP_CARD_DECOMPOSE));
    }
    IEquipBeset* Beset() { return static_cast<IEquipBeset*>(host.registry().FindModule(KEY_EQUIP_BESET)); }

    std::vector<std::string> Notices() {
        std::vector<std::string> out;
        for (const auto& m : host.facts().TakeMessages())
            if (m.kind == "notice") out.push_back(m.text);
        return out;
    }
};
