-- Record layouts: for each kind of record its size and the fields the world
-- fills, by byte offset. Types: i8 u8 i16 u16 i32 u32 f32 char text.

-- The general item table: general items, consumables, refine stones, mounts.
layout("general_item", 706, {
  id          = {0, "i32"},
  icon        = {4, "i32"},
  alt_icon    = {12, "u16"},
  name        = {28, "text", 32},
  class       = {572, "char"},
  subclass    = {573, "i16"},
  droppable   = {585, "u8"},
  destroy_on_discard = {586, "u8"},
  key         = {587, "u8"},
  value_low   = {588, "i32"},
  value_high  = {592, "i32"},
  bind_type   = {582, "u8"},
  on_shortcut_bar = {583, "u8"},
  grade       = {601, "i16"},
  quality     = {605, "u8"},
  linked_skill = {616, "i32"},
  time_limited = {625, "u8"},
})

-- The equipment table.
layout("equipment", 1938, {
  id          = {0, "i32"},
  name        = {4, "text", 32},
  class       = {36, "char"},
  subclass    = {37, "i16"},
  profession  = {39, "u8"},
  droppable   = {763, "u8"},
  destroy_on_discard = {764, "u8"},
  actor_kind  = {40, "i8"},
  unique      = {45, "u8"},
  position    = {49, "i8"},
  durability  = {50, "i32"},
  icon        = {247, "i32"},
  bind_type   = {769, "u8"},
  new_arrival = {770, "u8"},
  takes_gems  = {772, "u8"},
  time_limited = {775, "u8"},
  grade       = {46, "i16"},
  refinable   = {771, "u8"},
  repairable  = {774, "u8"},
  level_max   = {792, "i16"},
  level_min   = {794, "i16"},
  quality     = {796, "u8"},
  suit        = {797, "i32"},
  alt_icon    = {862, "u16"},
  refine_cost = {854, "i32"},
})

-- The card table.
layout("card", 625, {
  id          = {0, "i32"},
  name        = {12, "text", 32},
  subclass    = {556, "i16"},
  quality     = {560, "u8"},
  new_arrival = {568, "u8"},
})

-- The pet table.
layout("pet", 637, {
  id          = {0, "i32"},
  name        = {4, "text", 32},
  quality     = {17, "u8"},
  subclass    = {19, "i16"},
  icon        = {25, "u16"},
  new_arrival = {566, "u8"},
})

-- The skill table, and the records of skill levels.
layout("skill", 951, {
  id          = {0, "i32"},
  name        = {4, "text", 32},
  icon        = {36, "i32"},
  group       = {44, "u8"},
  new_arrival = {46, "u8"},
  family_cost = {154, "i32"},
  flags       = {178, "i16"},
  labelled_value = {197, "i16"},
  required_value = {199, "i16"},
  type        = {216, "i8"},
  cooldown    = {225, "i32"},
  cooldown_group = {229, "i8"},
  extra_cooldown = {230, "i32"},
  extra_mode  = {234, "u8"},
  required_state = {235, "i16"},
  effect_attr  = {760, "i16", count = 6, stride = 15},
  effect_kind  = {763, "u8", count = 6, stride = 15},
  effect_value = {764, "i32", count = 6, stride = 15},
})

-- The battle-mount table.
layout("battle_mount", 651, {
  id          = {0, "i32"},
  name        = {4, "text", 32},
})

-- Rows of data files of two 32-bit values.
layout("pair", 8, {
  first       = {0, "i32"},
  second      = {4, "i32"},
})

-- Item instances (the ItemInstance block) as the server sends them: the
-- common header, then the category part of a general item ...
layout("item_instance", 299, {
  guid        = {0, "u32", count = 2},  -- low, high
  cell        = {8, "u8"},
  layout      = {9, "u8"},
  id          = {10, "i32"},
  count       = {14, "u8"},
  bound       = {15, "u8"},
  uses        = {17, "i32"},
  time_limit  = {21, "u8"},
  seconds_left = {22, "i32"},
  lock_time   = {38, "i32"},
  -- The HP/MP reservoir's pools (player HP, player MP, pet HP, pet MP).
  pool_current = {43, "i32", count = 4, stride = 10},
  pool_total  = {47, "i32", count = 4, stride = 10},
  pool_heal_step = {51, "u16", count = 4, stride = 10},
})

-- ... or of equipment (its EquipData from 16).
layout("equip_instance", 299, {
  guid        = {0, "u32", count = 2},
  cell        = {8, "u8"},
  layout      = {9, "u8"},
  id          = {10, "i32"},
  count       = {14, "u8"},
  bound       = {15, "u8"},
  durability  = {16, "i32"},
  max_durability = {20, "i32"},
  quality     = {24, "i8"},
  strengthen  = {25, "i8"},
  pending_bind = {90, "u8"},
  time_limit  = {182, "u8"},
  seconds_left = {183, "i32"},
  lock_time   = {199, "i32"},
})

-- A shortcut-bar entry: kind 1 a bag item, 10 a skill, 41 an outfit.
layout("shortcut", 6, {
  cell        = {0, "u8"},
  kind        = {1, "i8"},
  value       = {2, "i32"},
})

-- A pet of the role data: its item in wire form (ItemWireRecord) first.
layout("pet_entry", 1722, {
  guid        = {0, "u32", count = 2},
  id          = {8, "i32"},
  layout      = {16, "u8"},
  count       = {17, "u8"},
  cell        = {18, "u8"},
  bound       = {19, "u8"},
  lock_time   = {222, "i32"},
})

-- Rows of the refine table (numbered table 25): one per target level and
-- grade class.
layout("refine_level", 31, {
  level       = {0, "i32"},
  strengthen_bonus = {4, "i16"},  -- what each strengthen level adds to the equipment's values
  level_value = {6, "i16"},
  stones      = {8, "i16"},
  next_value  = {10, "i32"},
  money_percent = {27, "i16"},
  grade       = {29, "i16"},
})

-- The player's family skills: level and value of the player's own skill,
-- and the two values the family keeps for it.
layout("family_skill", 20, {
  id          = {0, "i32"},
  level       = {4, "i32"},
  value       = {8, "i32"},
  first       = {12, "i32"},
  second      = {16, "i32"},
})
