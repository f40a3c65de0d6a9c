// CCardItem: the item object of cards and gems (category 7), which the inlay,
// card compose and card decompose workshops work with.
#pragma once

#include "IItem.h"
#include "TItemObject.h"

class CCardItem final : public TItemObject<ICardItem> {
public:
    // A host item of category 7 with the id's card record; without the card
    // table or the record nothing is bound and the object keeps no host item.
    explicit CCardItem(int id);

    // Binds only a host item with a record.
    void Bind(IHostItem* host, const void* record, int count) override;
    // The card's title, attributes, the positions it fits, its price and
    // value, and its lock lines; never one line.
    const char* GetTooltip(unsigned char* cellRecord, bool singleLine, int viewMode) override;

    int GetCardClass() override;
    bool IsBound() override { return IsBoundItem(); }
    const unsigned char* GetCardRecord() override;
    unsigned char* GetCardData() override;

private:
    void WriteAttributes(TooltipText& out, const bytes::View& record);
    void WriteTrade(TooltipText& out, const bytes::View& record);
};
