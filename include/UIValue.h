// The value record handed to UI controls (SetProperty, SetValue, GetValue).
#pragma once

#include <string>

struct UIValue {
    int kind = 10;         // property or effect code (400 text, 205 enable, 209 play effect, 53 avatar)
    int sub = 0;           // second code
    double number = -1.0;  // numeric value
    std::string text;      // text value
};

// Property and value codes that modules put into UIValue::kind.
enum : int {
    UIVALUE_DEFAULT = 10,
    UIVALUE_LAYOUT = 34,  // sub 0 x, 1 y, 2 width, 3 height; SetValue fills the number
    UIVALUE_AVATAR = 53,
    UIVALUE_ENABLE = 205,
    UIVALUE_PLAY_EFFECT = 209,
    UIVALUE_TEXT = 400,
    UIVALUE_TITLE = 409,
};
