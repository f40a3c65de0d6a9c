// CEquipItem: the item object of equipment (category 2). Besides the common
// operations it answers the equipment rules: where the item is worn, whether
// the player may wear it and why not, its quality, levels, durability,
// binding, holes and time limit.
#pragma once

#include "Bytes.h"
#include "IEquipItem.h"
#include "TItemObject.h"

class CEquipItem final : public TItemObject<IEquipItem> {
public:
    // A host item of category 2 for the id, with the id's equipment record or
    // the default one; without the equipment table the object has no host item.
    explicit CEquipItem(int id);

    // The red and plain looks of equipment that may or may not be worn.
    void Draw(const ItemCellArgs* cell, int flags, int cellState, int containerId, int plain, uint32_t tint,
              int unused1, int unused2) override;
    // The countdown of the equipment's own time limit.
    void Update(int elapsedMs) override;
    // The quality of the instance and the name prefix of its step.
    void GetNameAndColour(char* name, int nameSize, char* colour, int colourSize) override;
    // The equipment tooltip (EquipItem_Tooltip.cpp): null without a record or
    // a main player. viewMode 1 views a definition, 2 another player's item,
    // 3 shows the head decoration.
    const char* GetTooltip(unsigned char* cellRecord, bool singleLine, int viewMode) override;

    int GetEquipClass() override;
    int GetEquipType() override;
    int GetQuality() override;
    int MapPosition(int hand) override;
    int GetPosition() override;
    int QueryReserved() override { return 0; }
    bool CanEquip(EquipCheck check, bool showMessage) override;
    bool CanEquipNow(EquipCheck check, bool showMessage) override;
    bool HasFreeHole() override;
    bool IsSpecialTarget() override;
    bool IsBound() override;
    bool HasNoPendingBind() override;
    int GetRecordShort46() override;
    int GetStrengthenLevel() override;
    int GetRefineLevel() override;
    int GetPromotionProgress() override;
    int GetIdSeries() override;
    bool HasDurability() override;
    int GetDurability() override;
    int GetMaxDurability() override;
    bool IsFlag75Clear() override;
    int GetActorTypeRequirement() override;
    const unsigned char* GetEquipRecord() override;
    unsigned char* GetEquipData() override;
    bool IsNotExpired() override;
    bool QueryTrue() override { return true; }

private:
    bytes::View Data();
    // The object is the one in its worn cell.
    bool IsWorn();
    // The durability of the record in whole points (0 when it has none).
    int RecordDurability();
};
