// The host's territory animals (key "Fiefhold.TerritoryAnimal").
// The item-logic module keeps it in its peer table.
#pragma once

#include "HostSlots.h"

class IHostItem;

class ITerritoryAnimal {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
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
    // The lines a territory animal's tooltip shows: written into `out` (at
    // most size - 1 characters and a zero); the characters written are answered.
    virtual int FormatLine(char* out, int size, IHostItem* item) = 0;  // 15
    virtual int FormatLine2(char* out, int size, const unsigned char* record, IHostItem* item) = 0;  // 16
    // The animal's pattern: a grid of `columns` cells a row, at most *rows
    // rows (the room of the grid); *rows becomes the rows filled.
    virtual void GetPattern(IHostItem* item, int* grid, int columns, int* rows) = 0;  // 17

protected:
    ~ITerritoryAnimal() = default;
};
