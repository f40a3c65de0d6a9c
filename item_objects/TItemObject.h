// The base of every item class: TItemObject<I> implements the operations of
// IItem that all classes share, from a description of the class's records
// (ItemLayout), so that a class states only its layout and the operations it
// changes. It adds no virtual operation of its own: a class's table of
// operations stays exactly its interface's.
//
//   class CCardItem final : public TItemObject<ICardItem> {
//   public:
//       explicit CCardItem(int id) : TItemObject(CardLayout()) { MakeAndBind(ITEM_CATEGORY_CARD, id); }
//       bool IsBound() override { return IsBoundItem(); }
//       ...the card's own operations and tooltip
//   };
#pragma once

#include <cstddef>

#include "ItemObject.h"
#include "host/IHostItem.h"

namespace item_object {

// How a quality or colour byte of a record selects its colour tag.
enum class TagBy { Quality, Colour };

// What a class reads from its records and how it lives.
struct ItemLayout {
    int tableCategory = ITEM_CATEGORY_GENERAL;  // the category whose table holds the records
    size_t readSize = 0;    // how much of a record may be read
    int recordSize = 0;     // the size the host item is given with the record
    IconFields icons{};
    size_t bindType = 0;    // the bind-type byte (1 asks for a bind warning)
    size_t name = 0;        // the name text and its width
    size_t nameSize = 0;
    size_t tag = 0;         // the quality or colour byte of the name's colour
    TagBy tagBy = TagBy::Quality;
    bool needsTable = true; // without the table the object keeps no host item
    int defaultRecord = 0;  // the id whose record stands in for a missing one at construction; 0 none
    bool bindDefaults = false;  // IItem::Bind also replaces a missing record by it
    bool ticks = false;     // joins the tick list when the record's time-limit byte is set
    size_t timeLimitByte = 0;
    bool countsDown = false;  // IItem::Update counts the general time limit down
};

// The layout of general records (GeneralItemRecord) for a category.
ItemLayout GeneralLayout(int category);
// The same for the classes that tick while their record has a time limit
// (consumables, skill items, mounts).
ItemLayout TickingGeneralLayout(int category);
// The layout of equipment (EquipRecord).
ItemLayout EquipLayout();

}  // namespace item_object

template <class I>
class TItemObject : public I {
public:
    // Gives the icons back, leaves the tick list and deletes the object.
    void Release() override {
        item_object::ReleaseIcons(m_host);
        item_object::LeaveTickList(this);
        delete this;
    }
    // The common cell drawing: icon, stack count and the grey cover.
    void Draw(const ItemCellArgs* cell, int flags, int, int, int, uint32_t, int, int) override {
        item_object::DrawCommon(this, m_host, cell, flags, item_object::CommonDraw{});
    }
    void Update(int elapsedMs) override {
        if (m_layout.countsDown) item_object::CountDownGeneral(this, m_host, m_elapsedMs, elapsedMs);
    }
    // Tooltips are the classes' own.
    const char* GetTooltip(unsigned char*, bool, int) override { return nullptr; }
    IHostItem* GetHost() override { return m_host; }
    void Bind(IHostItem* host, const void* record, int count) override {
        m_host = host;
        if (!host) return;
        if (!record && m_layout.bindDefaults) record = DefaultRecord();
        item_object::BindHost(this, host, record, m_layout.recordSize, count);
    }
    IImage* CreateIcon(int size) override {
        if (!m_host) return nullptr;
        return item_object::MakeIcon(m_host, size, item_object::PictureOf(Record(), m_layout.icons, size));
    }
    bool NeedsBindWarning() override { return item_object::NeedsBindWarning(m_host, Record(), m_layout.bindType); }
    void GetNameAndColour(char* name, int nameSize, char* colour, int colourSize) override {
        const bytes::View record = Record();
        if (!record.Data()) return;
        const int tag = record.I8(m_layout.tag);
        item_object::WriteNameAndColour(item_data::FieldText(record, m_layout.name, m_layout.nameSize),
                                        m_layout.tagBy == item_object::TagBy::Quality ? ::QualityTag(tag)
                                                                                      : item_object::ColourTag(tag),
                                        name, nameSize, colour, colourSize);
    }

protected:
    explicit TItemObject(const item_object::ItemLayout& layout) : m_layout(layout) {}
    // An object destroyed by other means than Release is off the tick list too.
    ~TItemObject() override { item_object::LeaveTickList(this); }

    // Makes the host item of the category for the id with the id's record of
    // the layout's table (or its default record), and joins the tick list
    // when the record asks for it. Without a table it needs the object keeps
    // no host item.
    void MakeAndBind(int category, int id) {
        const item_object::NewHost made =
            item_object::CreateHost(category, id, m_layout.tableCategory, m_layout.needsTable);
        if (!made.host) return;
        const unsigned char* record = item_object::Home()->FindRecord(made.table, id);
        if (!record && m_layout.defaultRecord != 0) record = item_data::FindRow(made.table, m_layout.defaultRecord);
        Bind(made.host, record, 1);
        if (m_layout.ticks && Record().U8(m_layout.timeLimitByte) != 0) item_object::JoinTickList(this);
    }
    // The host item's record, bounded by the layout's read size.
    bytes::View Record() { return item_data::Record(m_host, m_layout.readSize); }
    // IBaseItem::IsBound and the same test of the other interfaces.
    bool IsBoundItem() { return item_data::IsBound(m_host); }
    const item_object::ItemLayout& Layout() const { return m_layout; }

    IHostItem* m_host = nullptr;
    int m_elapsedMs = 0;

private:
    const void* DefaultRecord() {
        IItemHome* home = item_object::Home();
        return home ? item_data::FindRow(home->CategoryTable(m_layout.tableCategory), m_layout.defaultRecord) : nullptr;
    }

    item_object::ItemLayout m_layout;
};
