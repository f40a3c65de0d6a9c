-- Cooldown groups: a skill's cooldown group (its record's cooldown_group) and
-- the groups the chain links to cool down with it. kind 1: the owner's
-- attribute 11, kind 2: until local midnight, otherwise value (tenths of a
-- second). Group 7 belongs to the main player, whoever casts.

layout("cooldown_group", 13, {
  id          = {0, "i32"},
  next        = {4, "i32"},
  kind        = {8, "u8"},
  value       = {9, "i32"},
})

named_table("ResBin\\Mfx\\core_cooldown_group.bin", "cooldown_group", {
  { id = 5, next = 6, kind = 0, value = 30 },
  { id = 6, next = 0, kind = 0, value = 50 },
  { id = 7, next = 0, kind = 0, value = 20 },
  { id = 9, next = 0, kind = 2, value = 0 },
  { id = 11, next = 0, kind = 1, value = 0 },
})

-- The images of the cooldown overlay.
image("ui\\cooldown\\quadrant.tga", 18, 18, 1)
image("ui\\cooldown\\sweep.tga", 36, 36, 1)
image("ui\\cooldown\\flash.tga", 40, 40, 10)
image("ui\\cooldown\\digits_second.tga", 16, 18, 10)
image("ui\\cooldown\\digits.tga", 14, 16, 10)
image("ui\\cooldown\\unit_minute.tga", 12, 12, 1)
image("ui\\cooldown\\unit_hour.tga", 12, 14, 1)
image("ui\\cooldown\\unit_day.tga", 16, 12, 1)
