// Item behaviour objects. Every item the host shows is a host item with one
// IItem attached: it draws the item into a cell, counts its time limit down,
// builds its tooltip, names and colours it and creates its icons.
//
// Each derived interface derives from IItem alone, adds its own operations
// from position 9 and ends with its virtual destructor; none derives from
// another, so an operation that several of them share (IsBound, IsNotExpired)
// is declared in each of them at its own position. Equipment and reference
// items have their own headers (IEquipItem.h, IRefItem.h).
#pragma once

#include <cstdint>

#include "host/UiHooks.h"

class IHostItem;
class IImage;

class IItem {
public:
    // Gives the icons back and deletes the object.
    virtual void Release() = 0;  // 0
    // flags: bit 0 grey, bit 1 the alternative icon; cellState is the hook's
    // cell state; plain is 1 in the item module's cells; a tint of 0 means none.
    virtual void Draw(const ItemCellArgs* cell, int flags, int cellState, int containerId, int plain, uint32_t tint,
                      int unused1, int unused2) = 0;  // 1
    virtual void Update(int elapsedMs) = 0;  // 2: time-limit countdown
    // cellRecord is the tooltip hook's record (hook_tooltip) or null; some
    // builders write into it. The text stays valid until the same class builds
    // another tooltip.
    virtual const char* GetTooltip(unsigned char* cellRecord, bool singleLine, int viewMode) = 0;  // 3
    virtual IHostItem* GetHost() = 0;  // 4
    virtual void Bind(IHostItem* host, const void* record, int count) = 0;  // 5
    virtual IImage* CreateIcon(int size) = 0;  // 6: 0 normal, 1 large, 2 alternative
    virtual bool NeedsBindWarning() = 0;  // 7
    virtual void GetNameAndColour(char* name, int nameSize, char* colour, int colourSize) = 0;  // 8

protected:
    ~IItem() = default;  // objects are deleted through their own interface's destructor
};

// Categories 5, 6 and every category without a class of its own.
class IBaseItem : public IItem {
public:
    virtual bool IsBound() = 0;  // 9

protected:
    virtual ~IBaseItem() = default;  // 10
};

// General items (category 1).
class IExpendItem : public IItem {
public:
    virtual bool IsNotExpired() = 0;  // 9
    virtual bool IsBound() = 0;  // 10

protected:
    virtual ~IExpendItem() = default;  // 11
};

// Mount items (category 14).
class IRideItem : public IItem {
public:
    virtual bool IsNotExpired() = 0;  // 9
    virtual bool IsBound() = 0;  // 10

protected:
    virtual ~IRideItem() = default;  // 11
};

// General items that carry a linked skill (category 8).
class ISkillItem : public IItem {
public:
    virtual int GetSkillId() = 0;  // 9
    virtual void SetCoolDownValue(int value) = 0;  // 10
    virtual int GetCoolDownValue() = 0;  // 11
    virtual bool IsNotExpired() = 0;  // 12
    virtual bool IsBound() = 0;  // 13

protected:
    virtual ~ISkillItem() = default;  // 14
};

// Cards and gems (category 7).
class ICardItem : public IItem {
public:
    virtual int GetCardClass() = 0;  // 9: 1 or 2
    virtual bool IsBound() = 0;  // 10
    virtual const unsigned char* GetCardRecord() = 0;  // 11: the CardRecord
    virtual unsigned char* GetCardData() = 0;  // 12: the instance's category part, null without an instance

protected:
    virtual ~ICardItem() = default;  // 13
};

// Pets carried as items (category 3).
class IPetItem : public IItem {
public:
    virtual int GetValue8() = 0;  // 9
    virtual void SetValue8(int value) = 0;  // 10
    virtual void SetMode(unsigned mode) = 0;  // 11: 0 to 2, others ignored
    virtual int GetMode() = 0;  // 12
    virtual void SetState(unsigned state) = 0;  // 13: 0 to 3, others ignored
    virtual int GetState() = 0;  // 14
    virtual bool IsBound() = 0;  // 15
    virtual int GetLevel() = 0;  // 16

protected:
    virtual ~IPetItem() = default;  // 17
};

// Battle mounts (category 22).
class IBatRide : public IItem {
public:
    virtual bool IsBound() = 0;  // 9

protected:
    virtual ~IBatRide() = default;  // 10
};
