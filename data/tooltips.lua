-- What the tooltips and item descriptions read: items of every kind with the
-- fields their tooltips show, the suit of three, the name prefixes, the
-- head-decoration file, the refine caps, the spirit, pet, energy and
-- reservoir tables, the skill names and records, and the rows the icon
-- images are found by.

-- Records with the fields the tooltips read.
layout("tooltip_general", 706, {
  id           = {0, "i32"},
  icon         = {4, "i32"},
  name         = {28, "text", 32},
  description  = {60, "text", 512},
  class        = {572, "char"},
  subclass     = {573, "i16"},
  hide_subclass = {575, "u8"},
  shown_value  = {577, "i16"},
  has_price    = {580, "u8"},
  bind_type    = {582, "u8"},
  bind_line    = {584, "u8"},
  key          = {587, "u8"},
  value_low    = {588, "i32"},
  value_high   = {592, "i32"},
  level_max    = {597, "i16"},
  level_min    = {599, "i16"},
  grade        = {601, "i16"},
  quality      = {605, "u8"},
  currency     = {606, "i8"},
  price        = {611, "i32"},
  linked_skill = {616, "i32"},
  time_limited = {625, "u8"},
  lockable     = {704, "u8"},
  show_lock    = {705, "u8"},
})

layout("tooltip_equipment", 1938, {
  id           = {0, "i32"},
  name         = {4, "text", 32},
  class        = {36, "char"},
  subclass     = {37, "i16"},
  profession   = {39, "u8"},
  actor_kind   = {40, "i8"},
  second_requirement = {42, "i8"},
  unique       = {45, "u8"},
  bind_line    = {48, "u8"},
  position     = {49, "i8"},
  durability   = {50, "i32"},
  holes        = {54, "u8"},
  icon         = {247, "i32"},
  description  = {251, "text", 512},
  droppable    = {763, "u8"},
  dismantlable = {765, "u8"},
  tradable     = {767, "u8"},
  bind_type    = {769, "u8"},
  refinable    = {771, "u8"},
  takes_gems   = {772, "u8"},
  suit_shown   = {773, "u8"},
  repairable   = {774, "u8"},
  time_limited = {775, "u8"},
  level_max    = {792, "i16"},
  level_min    = {794, "i16"},
  quality      = {796, "u8"},
  suit         = {797, "i32"},
  strengthen   = {801, "u8"},
  base_values  = {802, "i16", count = 8, stride = 2},
  extra_ids    = {822, "i8", count = 3, stride = 4},
  extra_kinds  = {823, "u8", count = 3, stride = 4},
  extra_values = {824, "u16", count = 3, stride = 4},
  refine_keys  = {1924, "i32", count = 2, stride = 4},
  head_multiplier = {1937, "u8"},
  lockable     = {1919, "u8"},
  show_lock    = {1920, "u8"},
})

layout("tooltip_card", 625, {
  id           = {0, "i32"},
  icon         = {4, "u16"},
  name         = {12, "text", 32},
  description  = {44, "text", 512},
  subclass     = {556, "i16"},
  quality      = {560, "u8"},
  bind_type    = {567, "u8"},
  show_bind    = {569, "u8"},
  vanishes     = {572, "u8"},
  trade_value  = {577, "i32"},
  attr_ids     = {592, "i8", count = 3, stride = 4},
  attr_kinds   = {593, "u8", count = 3, stride = 4},
  attr_values  = {594, "u16", count = 3, stride = 4},
  positions    = {604, "u8", count = 19, stride = 1},
  show_lock    = {624, "u8"},
})

layout("tooltip_pet", 637, {
  id           = {0, "i32"},
  name         = {4, "text", 13},
  colour       = {17, "u8"},
  icon         = {25, "u16"},
  description  = {33, "text", 128},
  restrictions = {560, "u8", count = 4, stride = 1},
  droppable    = {564, "u8"},
  vanishes     = {565, "u8"},
  level_required = {569, "i16"},
  talent_key   = {571, "i16"},
  life         = {583, "i32"},
  growth       = {587, "i32"},
  show_lock    = {619, "u8"},
  divine       = {620, "u8"},
  level        = {621, "i16"},
})

layout("tooltip_skill", 951, {
  id           = {0, "i32"},
  name         = {4, "text", 32},
  icon         = {36, "i32"},
  group        = {44, "u8"},
  max_level    = {45, "u8"},
  profession   = {47, "u8"},
  lasts        = {178, "i16"},
  duration     = {184, "i16"},
  required_level = {199, "i16"},
  type         = {216, "i8"},
  cooldown     = {225, "i32"},
  description  = {247, "text", 256},
})

-- Rows of the numbered tables and files of the tooltips.
layout("suit", 108, {
  id           = {0, "i32"},
  name         = {4, "text", 32},
  bonuses      = {36, "i32", count = 6, stride = 4},
  skills       = {60, "i32", count = 6, stride = 4},
  second_skills = {84, "i32", count = 6, stride = 4},
})
layout("name_prefix", 36, { id = {0, "i32"}, text = {4, "text", 32} })
layout("head_decoration", 4, { value = {0, "i16"}, cap = {2, "i16"} })
layout("refine_limit", 364, {
  id           = {0, "i32"},
  attrs        = {46, "i8", count = 40, stride = 8},
  values       = {48, "u16", count = 40, stride = 8},
})
layout("pet_kind", 640, {
  id           = {0, "i32"},
  name         = {4, "text", 32},
  colour       = {17, "u8"},
  innate_low   = {591, "i32"},
  innate_mid   = {595, "i32"},
  innate_high  = {599, "i32"},
  growth_key   = {603, "i32"},
})
-- Table 48 holds both the spirits' kinds and the pets' talent values.
layout("kind_48", 640, {
  id           = {0, "i32"},
  name         = {4, "text", 32},
  talent_value = {599, "i16"},
})
layout("spirit_grade", 32, {
  id           = {0, "i32"},
  grade        = {8, "u8"},
  attr_a       = {14, "u8"},
  base_a       = {16, "u16"},
  step_a       = {18, "u16"},
  attr_b       = {20, "u8"},
  base_b       = {22, "u16"},
  step_b       = {24, "u16"},
})
layout("spirit_experience", 56, { id = {0, "i32"}, levels = {8, "i32", count = 12, stride = 4} })
layout("skill_positions", 24, { id = {0, "i32"}, positions = {4, "u8", count = 19, stride = 1} })
layout("skill_name", 132, { id = {0, "i32"}, name = {4, "text", 128} })
layout("energy_attr", 56, {
  attr         = {0, "u8"},
  prefix       = {2, "text", 32},
  maximum      = {51, "i16"},
  base         = {53, "i16"},
})
layout("energy_source", 20, {
  id           = {0, "i32"},
  entries      = {4, "u32", count = 4, stride = 4},
})
layout("pet_growth", 7801, {
  id           = {0, "i32"},
  values       = {5, "i32", count = 150, stride = 52},
})
layout("icon_index", 12, { id = {0, "i32"}, value = {8, "i32"} })
layout("icon_entry", 12, { id = {0, "i32"}, value = {5, "i32"} })

-- General items of every description.
more_rows("item_general", "tooltip_general", {
  { id = 21300001, icon = 1501, name = "回城卷轴", class = "D", subclass = 34, quality = 1, has_price = 1,
    price = 50, currency = 0, bind_line = 1, description = "使用后回到最近的城市" },
  { id = 21300002, icon = 1502, name = "炽焰晶石", class = "C", subclass = 230, quality = 3, has_price = 1,
    price = 800, currency = 1, key = 7, value_low = 100, value_high = 801, description = "可提升武器的攻击" },
  { id = 21300003, icon = 1503, name = "灵兽丹", class = "3", subclass = 11, quality = 2, has_price = 1,
    price = 120, value_low = 1, value_high = 5, level_min = 10, level_max = 60, description = "灵兽服用后恢复体力" },
  { id = 21300004, icon = 1504, name = "剑诀卷轴", class = "=", subclass = 48, quality = 2, linked_skill = 31100201,
    description = "阅读后领悟<技能>" },
  { id = 21300005, icon = 1505, name = "气血储备罐", class = ":", subclass = 262, quality = 2, has_price = 1,
    price = 300, description = "储存气血与法力" },
  { id = 21300006, icon = 1506, name = "能量晶核", class = "H", subclass = 260, quality = 3, value_low = 5 },
  { id = 21300007, icon = 1507, name = "锻造图谱", class = ">", subclass = 40, quality = 1, level_min = 20,
    description = "记载着锻造之法" },
  { id = 21300008, icon = 1508, name = "器灵·青鸾", class = "G", subclass = 221, quality = 4, value_high = 3 },
  { id = 21300009, icon = 1509, name = "无字天书", class = "8", subclass = 208, quality = 1,
    description = "可注入经验" },
})

-- The suit of three and the head decoration, in the equipment table and in
-- table 9, which names them and lists the suits' members.
local suit_pieces = {
  { id = 10600101, name = "青龙剑", class = "1", subclass = 82, position = 0, quality = 3, suit = 501,
    level_min = 30, level_max = -1, durability = 8000, holes = 2, icon = 2501, refinable = 1, takes_gems = 1,
    repairable = 1, dismantlable = 1, tradable = 1, bind_line = 1, time_limited = 2,
    base_values = { 120, 180, 0, 0, 0, 0, 300, 0 }, description = "青龙之力凝于剑身" },
  { id = 10600102, name = "青龙甲", class = "2", subclass = 85, position = 2, quality = 3, suit = 501,
    level_min = 30, level_max = -1, durability = 8000, icon = 2502, refinable = 1, takes_gems = 1,
    repairable = 1, dismantlable = 1, tradable = 1, base_values = { 0, 0, 80, 120, 0, 0, 0, 0 } },
  { id = 10600103, name = "青龙靴", class = "2", subclass = 88, position = 6, quality = 3, suit = 501,
    level_min = 30, level_max = -1, durability = 8000, icon = 2503, refinable = 1, takes_gems = 1,
    repairable = 1, dismantlable = 1, tradable = 1, base_values = { 0, 0, 40, 60, 0, 0, 0, 0 } },
  { id = 10600201, name = "灵犀冠", class = "4", subclass = 107, position = 18, quality = 4, level_min = 40,
    level_max = -1, durability = -1, icon = 2504, refinable = 0, takes_gems = 0, repairable = 0, dismantlable = 0,
    tradable = 0, head_multiplier = 150 },
}
more_rows("item_equipment", "tooltip_equipment", suit_pieces)
numbered_table(9, "tooltip_equipment", suit_pieces)

numbered_table(24, "suit", {
  -- Tier bonuses {attribute, kind, value} as one int: 7 + 100 x 65536 is
  -- attribute 7 of kind 0 with value 100.
  { id = 501, name = "青龙套装", bonuses = { 7 + 100 * 65536, 9 + 80 * 65536, 5 + 2000 * 65536 },
    skills = { 0, 0, 31109901 } },
})

numbered_table(39, "name_prefix", {
  { id = 31100101, text = "疾风·" },
})

named_table("ResBin\\Mfx\\core_head_decorate_upgrade.bin", "head_decoration", {
  { value = 215, cap = 3000 },
  { value = 402, cap = 5200 },
}, 0)

-- Tables 77 and 102 come from combat_power.lua (included first); the
-- tooltips add their rows.
more_rows(77, "refine_limit", {
  { id = 7711, attrs = { 7, 7, 9 }, values = { 40, 60, 50 } },
})

-- Cards, pets and battle mounts.
more_rows("item_card", "tooltip_card", {
  { id = 30100101, icon = 3101, name = "玄武卡", subclass = 2, quality = 2, show_bind = 1, vanishes = 1,
    trade_value = 200, attr_ids = { 15, 5 }, attr_kinds = { 1, 1 }, attr_values = { 10, 100 },
    positions = { 0, 1, 2, 3, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33 },
    description = "镶嵌后增加韧性与生命" },
})

more_rows("item_pet", "tooltip_pet", {
  { id = 40300001, name = "赤焰狐", colour = 4, icon = 3401, level_required = 20, talent_key = 3, life = 5000,
    growth = 1200, level = 1, restrictions = { 1, 1, 1, 1 }, droppable = 1, description = "生于火山之中" },
})

numbered_table(8, "pet_kind", {
  { id = 40300001, name = "赤焰狐", colour = 4, innate_low = 31100701, innate_mid = 31100601, innate_high = 31100501,
    growth_key = 1 },
  { id = 40100001, name = "小狐狸", colour = 2 },
})

numbered_table(48, "kind_48", {
  { id = 40300001, talent_value = 2 },
  { id = 7, name = "灵禽" },
})

named_table("skill_names", "skill_name", {
  { id = 31100501, name = "狂怒" },
  { id = 31100601, name = "天罡阵" },
  { id = 31100701, name = "连环箭" },
  { id = 31100101, name = "疾风剑" },
  { id = 31100201, name = "破甲斩" },
})

named_table("pet_growth", "pet_growth", {
  { id = 1, values = { 100, 200, 300, 400, 500 } },
})

-- Spirits: grade 3 has two attributes; its experience per level.
more_rows(102, "spirit_grade", {
  { id = 3, grade = 5, attr_a = 7, base_a = 50, step_a = 10, attr_b = 9, base_b = 40, step_b = 8 },
})
numbered_table(73, "spirit_experience", {
  { id = 3134, levels = { 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100 } },
})

-- Energy attributes and the energy of a source item.
named_table("item_energy_attr", "energy_attr", {
  { attr = 7, prefix = "锋锐", maximum = 200, base = 50 },
  { attr = 9, prefix = "坚固", maximum = 160, base = 40 },
})
named_table("item_energy_source", "energy_source", {
  -- Entries {attribute, 0, value}: 7 with 30, 7 with 20, 9 with 15, 9 with 10.
  { id = 21300006, entries = { 7 + 30 * 65536, 7 + 20 * 65536, 9 + 15 * 65536, 9 + 10 * 65536 } },
})

-- Table 108 and its layout come from reservoir.lua (included first).
more_rows(108, "reservoir_row", {
  { id = 21300005, maximum = { 50000, 30000, 20000, 10000 }, heal_step = { 500, 300, 200, 100 }, interval = 5 },
})

numbered_table(63, "skill_positions", {
  { id = 31100201, positions = { 0, 1, 2, 3, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99 } },
})

-- Skill records of numbered table 3 and of the skill levels the tooltips read.
more_rows(3, "tooltip_skill", {
  { id = 31100201, name = "破甲斩", profession = 1, description = "重击敌人，降低其防御" },
})
more_rows("skill_levels", "tooltip_skill", {
  { id = 31109901, name = "青龙护体", description = "受到攻击时有几率恢复生命" },
  { id = 31100203, name = "破甲斩", max_level = 5, type = 1, lasts = 1, duration = 90, required_level = 20,
    description = "重击敌人，降低其防御" },
})

-- The rows icon images of kinds 1, 5 and 6 are found by.
named_table("icon_index", "icon_index", { { id = 1, value = 1101 }, { id = 2, value = 1102 } })
named_table("icon_entry", "icon_entry", { { id = 1, value = 2201 } })
