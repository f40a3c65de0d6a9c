// The reputation records: the server's report of one value (MSG_COMMON of
// kind 20) and the rows of the reputation table. Offsets from the record's
// start.
#pragma once

#include <cstddef>
#include <cstdint>

// Reputations are numbered 0 to REPUTATION_COUNT - 1.
inline constexpr int REPUTATION_COUNT = 100;

// MSG_COMMON of kind 20: one reputation's new value; handled only with the
// common frame's result 0 (common_msg::RESULT).
inline constexpr int COMMON_KIND_REPUTATION = 20;
namespace common_reputation {
inline constexpr size_t KIND = 0;   // uint8: 20
inline constexpr size_t INDEX = 1;  // int16, read unsigned: the reputation
inline constexpr size_t VALUE = 3;  // int32: its new value
}  // namespace common_reputation

// The reputation table, opened through the host's table loader: one row per
// reputation, keyed by its index (4-byte key).
inline constexpr char TABLE_REPUTATION[] = "ResBin\\Mfx\\core_reputation.bin";
namespace reputation_row {
inline constexpr size_t KEY = 0;             // int32: the reputation's index
inline constexpr size_t NAME = 4;            // text, zero-ended within its field
inline constexpr size_t NAME_SIZE = 1316;
inline constexpr size_t RECORD_FIELD = 1320; // int32: what IReputationSystem::GetRecordField answers
inline constexpr size_t LEVELS = 1368;       // LEVEL_COUNT levels of LEVEL_SIZE bytes
inline constexpr size_t LEVEL_SIZE = 36;
inline constexpr size_t LEVEL_THRESHOLD = 0; // int32: the value from which the level holds
inline constexpr size_t LEVEL_NAME = 4;      // char[32]
inline constexpr size_t LEVEL_NAME_SIZE = 32;
inline constexpr int LEVEL_COUNT = 6;        // levels 0 to 5; level 5's threshold is the maximum value
inline constexpr size_t SIZE = LEVELS + LEVEL_COUNT * LEVEL_SIZE;
}  // namespace reputation_row
static_assert(reputation_row::NAME + reputation_row::NAME_SIZE == reputation_row::RECORD_FIELD);
static_assert(reputation_row::LEVEL_NAME + reputation_row::LEVEL_NAME_SIZE == reputation_row::LEVEL_SIZE);
