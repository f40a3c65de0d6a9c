// Both real libraries in the stand-in, with the item module reached through
// IWareloft as the other library reaches it, and small helpers: records
// written field by field, host items put into cells, and item objects that
// stand in for the library's own while it has none.
#pragma once

#include <cstring>
#include <string>

#include "LibrariesTest.h"
#include "Bytes.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "ItemTables.h"
#include "ModuleKeys.h"
#include "Record.h"
#include "StandInItem.h"

inline Record GeneralRecord(int id, char classChar, int subclass) {
    Record r(general_record::SIZE);
    r.I32(general_record::ITEM_ID, id).I8(general_record::CLASS, classChar).I16(general_record::SUBCLASS, subclass);
    return r;
}

class WareloftTest : public LibrariesTest {
protected:
    explicit WareloftTest(hostsim::StandInOptions options = hostsim::StandInOptions())
        : LibrariesTest(std::move(options)) {}

    IWareloft* wareloft() { return static_cast<IWareloft*>(host.registry().FindModule(KEY_WARELOFT)); }

    // A host item of the category and id put into a cell of page 0, with the
    // stack count; an item object when given; an instance when given.
    template <class Object = StandInItem>
    hostsim::HostItem* Put(int container, int cell, int category, int id, int count, Object* object = nullptr,
                           const Record* instance = nullptr) {
        hostsim::HostItem* item = host.items().MakeItem(category, id);
        if (instance) item->SetInstance(instance->Data(), static_cast<int>(instance->Bytes().size()));
        if (object) {
            object->host = item;
            item->AttachItem(object);
        }
        hostsim::ItemContainer* cells = host.items().Container(container, 0);
        EXPECT_NE(cells, nullptr) << container;
        if (cells) cells->Place(cell, item, count);
        return item;
    }

    // Puts a row into a named table of the world (made when missing), over the
    // demo world's row of the same id.
    void AddRow(const char* table, size_t rowSize, const Record& row) {
        hostsim::DataTable* found = host.tables().FindNamed(table);
        if (!found) found = &host.tables().Named(table, rowSize);
        found->PutRow(row.Bytes());
    }
};
