// The host's texts by number (the names of blocking behaviour states).
#pragma once

#include "HostSlots.h"

class ILexicon {
public:
    virtual const char* GetText(int id) = 0;  // 0: the text, or null

protected:
    ~ILexicon() = default;
};
