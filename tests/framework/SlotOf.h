// The position of a virtual operation in its table, for the tests that check
// that every named operation sits where the host and the other library call it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

// Under the Itanium C++ ABI (GCC on Linux and MinGW) a pointer to a virtual
// member function holds 1 + the byte offset of its entry in the table.
template <class F>
size_t SlotOf(F member) {
    struct Representation {
        uintptr_t pointer;
        ptrdiff_t adjustment;
    } rep;
    static_assert(sizeof(F) == sizeof(Representation));
    std::memcpy(&rep, &member, sizeof rep);
    return (rep.pointer - 1) / sizeof(void*);
}

#define EXPECT_SLOT(Interface, Operation, slot) \
    EXPECT_EQ(SlotOf(&Interface::Operation), static_cast<size_t>(slot)) << #Interface "::" #Operation
