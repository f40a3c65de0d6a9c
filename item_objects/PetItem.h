// CPetItem: the item object of pets carried as items (category 3). The
// host's pet logic keeps a value, a mode and a state on it; its tooltip
// shows the pet's kind, aptitudes, skills and growth.
#pragma once

#include "IItem.h"
#include "TItemObject.h"

class CPetItem final : public TItemObject<IPetItem> {
public:
    explicit CPetItem(int id);

    // Null without the record, the pet-kind table (8) and its row, or table
    // 48; a fixed text without the character panel.
    const char* GetTooltip(unsigned char* cellRecord, bool singleLine, int viewMode) override;

    int GetValue8() override { return m_value; }
    void SetValue8(int value) override { m_value = value; }
    void SetMode(unsigned mode) override {
        if (mode <= 2) m_mode = static_cast<int>(mode);
    }
    int GetMode() override { return m_mode; }
    void SetState(unsigned state) override {
        if (state <= 3) m_state = static_cast<int>(state);
    }
    int GetState() override { return m_state; }
    bool IsBound() override { return IsBoundItem(); }
    // The instance's level when it is a real pet with one, else the record's.
    int GetLevel() override;

private:
    int m_value = 0;
    int m_mode = 1;
    int m_state = 0;
};
