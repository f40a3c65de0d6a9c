// What a skill id says of itself. Skill ids are 3xxxxxxx; their last two
// decimal digits are the level, three for the id series 349, 388 and 389.
#pragma once

// True for a skill id (the other ids the modules see are items and groups).
constexpr bool IsSkillId(int id) { return id / 10000000 == 3; }

// The id series whose ids carry three level digits.
constexpr bool HasThreeLevelDigits(int id) {
    int series = id / 100000;
    return series == 349 || series == 388 || series == 389;
}

// The skill's family: its id without the level digits.
constexpr int SkillFamily(int id) { return HasThreeLevelDigits(id) ? id / 1000 : id / 100; }

// The level the id carries.
constexpr int SkillLevel(int id) { return HasThreeLevelDigits(id) ? id % 1000 : id % 100; }
