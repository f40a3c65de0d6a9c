// The NPC relay (MSG_NPC_SERVICE, client to server): a request that goes to
// the server through the NPC the player talks to, carrying an inner message
// of another feature. Offsets from the body's start.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint8_t NPC_OP_RELAY = 100;
namespace npc_service_request {
inline constexpr size_t OP = 0;             // uint8: NPC_OP_RELAY
inline constexpr size_t NPC_ID = 1;         // int32: the NPC in talk (ITownfolk::GetCurrentNpcId)
inline constexpr size_t INNER_MESSAGE = 5;  // uint8: the inner message's id
inline constexpr size_t INNER_OP = 6;       // uint8: the inner message's operation
inline constexpr size_t INNER_DATA = 7;     // the inner message's own bytes
}  // namespace npc_service_request
