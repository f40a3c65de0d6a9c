// Host interfaces are tables of virtual operations whose positions are fixed
// by the host. Where the modules use only some of the positions, the unused
// ones are filled with placeholder operations so that every named operation
// stays at its position. Placeholders are never called.
#pragma once

#include <cstdint>

#define HOST_GAP(n) virtual void HostSlot##n() {}
