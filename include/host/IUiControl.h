// A control of the host UI, found by path.
#pragma once

#include "HostSlots.h"
#include <cstdint>

struct UIValue;

// A control's rectangle on the screen.
struct UiRect {
    int x;
    int y;
    int w;
    int h;
};

class IUiControl {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    virtual int GetId() = 0;  // 2: the control's id (the list hooks' second argument says which list)
    HOST_GAP(3)
    HOST_GAP(4)
    HOST_GAP(5)
    HOST_GAP(6)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    HOST_GAP(10)
    HOST_GAP(11)
    HOST_GAP(12)
    HOST_GAP(13)
    HOST_GAP(14)
    HOST_GAP(15)
    virtual void GetRect(UiRect* out) = 0;  // 16: the control's rectangle
    virtual IUiControl* GetParent() = 0;  // 17: null for a control without one
    HOST_GAP(18)
    HOST_GAP(19)
    HOST_GAP(20)
    HOST_GAP(21)
    HOST_GAP(22)
    HOST_GAP(23)
    virtual int GetValue(UIValue* out) = 0;  // 24
    HOST_GAP(25)
    HOST_GAP(26)
    HOST_GAP(27)
    HOST_GAP(28)
    HOST_GAP(29)
    virtual int GetType() = 0;  // 30
    virtual uint8_t GetStateFlags() = 0;  // 31: bit 7 and bit 3 tell whether an input control takes the keys
    virtual uint32_t GetStyle() = 0;  // 32
    HOST_GAP(33)
    HOST_GAP(34)
    virtual int SetProperty(const UIValue* value) = 0;  // 35
    virtual int SetValue(UIValue* value) = 0;  // 36: for the layout kind 34 the control fills the number

protected:
    ~IUiControl() = default;
};
