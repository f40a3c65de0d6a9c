-- The tool workshops: the equipment lock's lock item, the gem removal tool,
-- the equipment tools (scissors and rubbings, a piece that may be
-- dismantled, the dismantling skill's cursor, the item ids with extra
-- tooltip lines), the equipment-skill upgrade (its skill table and
-- materials) and the xianli attributes (the three embryos, the xianli tool,
-- the materials and the three xianli tables). Equipment with cards is in
-- cards.lua; skills and xianli attributes are in an item's instance.

-- Equipment as the tools read it: whether it may be dismantled and the
-- factor of its dismantling cost.
layout("tool_equipment", 1938, {
  id             = {0, "i32"},
  name           = {4, "text", 32},
  class          = {36, "char"},
  subclass       = {37, "i16"},
  position       = {49, "i8"},
  durability     = {50, "i32"},
  dismantlable   = {765, "u8"},
  dismantle_cost = {780, "i32"},
  level_max      = {792, "i16"},
  level_min      = {794, "i16"},
  quality        = {796, "u8"},
})

more_rows("item_general", "general_item", {
  { id = 20990101, icon = 1301, name = "装备锁", class = ":", subclass = 125, quality = 2 },
  { id = 20990102, icon = 1302, name = "宝石拆除器", class = "1", subclass = 111, quality = 2 },
  { id = 20990103, icon = 1303, name = "技能剪刀", class = "1", subclass = 47, quality = 3 },
  { id = 20990104, icon = 1304, name = "技能拓印", class = "1", subclass = 48, quality = 3 },
  { id = 20990110, icon = 1310, name = "神技残页", class = "1", subclass = 11, quality = 2 },
  { id = 20990111, icon = 1311, name = "神技精华", class = "1", subclass = 11, quality = 3 },
  { id = 20747825, icon = 1325, name = "仙力符", class = "1", subclass = 11, quality = 3 },
  { id = 20747818, icon = 1318, name = "一阶仙力石", class = "1", subclass = 11, quality = 2 },
  { id = 20747819, icon = 1319, name = "二阶仙力石", class = "1", subclass = 11, quality = 2 },
  { id = 20747820, icon = 1320, name = "三阶仙力石", class = "1", subclass = 11, quality = 3 },
  { id = 20747821, icon = 1321, name = "洗胚露", class = "1", subclass = 11, quality = 2 },
  { id = 20747822, icon = 1322, name = "凝仙丹", class = "1", subclass = 11, quality = 3 },
  { id = 20747823, icon = 1323, name = "仙力精华", class = "1", subclass = 11, quality = 4 },
})

-- A robe that may be dismantled, a blade that carries skills, and the three
-- embryos (of the weapon, armour and bracer positions).
more_rows("item_equipment", "tool_equipment", {
  { id = 10990101, name = "破军袍", class = "2", subclass = 2, position = 2, durability = 3000, dismantlable = 1,
    dismantle_cost = 120, level_min = 1, level_max = -1, quality = 3 },
  { id = 10990102, name = "神技刀", class = "1", subclass = 1, position = 3, durability = 3000,
    level_min = 1, level_max = -1, quality = 4 },
  { id = 14940398, name = "仙兵胚", class = "1", subclass = 1, position = 3, durability = -1,
    level_min = 1, level_max = -1, quality = 3 },
  { id = 15340198, name = "仙甲胚", class = "2", subclass = 2, position = 2, durability = -1,
    level_min = 1, level_max = -1, quality = 3 },
  { id = 15440298, name = "仙腕胚", class = "2", subclass = 86, position = 5, durability = -1,
    level_min = 1, level_max = -1, quality = 3 },
})

-- The dismantling skill's record (numbered table 3, the skill records):
-- the cursor of its use mode.
layout("tool_skill", 951, {
  id         = {0, "i32"},
  name       = {4, "text", 32},
  use_cursor = {63, "text", 32},
})
more_rows(3, "tool_skill", {
  { id = 37100501, name = "分解", use_cursor = "EquipDismantle" },
})

-- The item ids whose tooltips get the tools' extra lines.
layout("tool_item_id", 4, { id = {0, "i32"} })
named_table("ResBin\\Mfx\\core_equip_tooltip_line.bin", "tool_item_id", {
  { id = 20990103 }, { id = 20990104 },
})

-- The skill table of the upgrade: the skill, the one after it, the value
-- and money shown, and up to five materials with their counts.
layout("god_skill", 236, {
  id       = {0, "i32"},
  next     = {4, "i32"},
  shown    = {40, "i16"},
  money    = {42, "i32"},
  material = {46, "i32", count = 5, stride = 38},
  need     = {82, "i16", count = 5, stride = 38},
})
named_table("resbin\\mfx\\core_godskilldesc.bin", "god_skill", {
  { id = 36100101, next = 36100102, shown = 1, money = 20000, material = { 20990110, 20990111 }, need = { 3, 1 } },
  { id = 36100102, next = 36100103, shown = 2, money = 50000, material = { 20990110, 20990111 }, need = { 6, 2 } },
  { id = 36100103, next = 0, shown = 3, money = 0 },
})

-- The xianli tables: how each attribute's value converts, the materials of
-- each embryo's wash and stacking operations, and the main table (opened,
-- not read).
layout("xianli_attr", 24, {
  kind       = {0, "i32"},
  divisor    = {8, "i32"},
  multiplier = {12, "i32"},
})
named_table("resbin\\mfx\\core_arm_xianli_attr.bin", "xianli_attr", {
  { kind = 5, divisor = 10, multiplier = 25 },
  { kind = 7, divisor = 10, multiplier = 15 },
  { kind = 8, divisor = 10, multiplier = 15 },
  { kind = 9, divisor = 4, multiplier = 5 },
})
layout("xianli_desc", 80, {
  embryo  = {0, "i32"},
  stack_3 = {44, "i32"},
  wash    = {48, "i32"},
  stack_1 = {52, "i32"},
})
named_table("resbin\\mfx\\core_arm_xianli_desc.bin", "xianli_desc", {
  { embryo = 14940398, stack_3 = 20747822, wash = 20747821, stack_1 = 20747818 },
  { embryo = 15340198, stack_3 = 20747822, wash = 20747822, stack_1 = 20747819 },
  { embryo = 15440298, stack_3 = 20747822, wash = 20747823, stack_1 = 20747820 },
})
layout("xianli_main", 8, { embryo = {0, "i32"} })
named_table("resbin\\mfx\\core_arm_xianli.bin", "xianli_main", {
  { embryo = 14940398 }, { embryo = 15340198 }, { embryo = 15440298 },
})

message(20013, "绑定装备分解需要足够的银两")
message(20023, "只有装备才能分解")
message(20024, "此装备不能分解")
message(20025, "背包中没有物品")
message(20110, "装备分解完成")
message(20146, "宝石拆除成功")
message(20150, "装备将被绑定")
message(20781, "此装备没有可升级的技能")
message(20829, "背包中没有物品，无法使用剪刀")
message(20926, "银两不足")
message(22815, "材料不足")
message(22816, "技能已达到最高等级")
message(25091, "此胚子的仙力属性不能再洗")
message(25092, "缺少二阶仙力石")
message(25093, "缺少仙力石")
message(25094, "缺少洗胚露")
message(25095, "缺少凝仙丹")
message(25096, "缺少仙力精华")
message(25097, "缺少凝仙丹")
message(25098, "此胚子还没有仙力属性")
message(25099, "仙力已叠加到最高等级")
message(25103, "仙甲胚只能用于同部位的装备")
message(25104, "仙腕胚只能用于同部位的装备")
message(25105, "仙兵胚只能用于同部位的装备")
message(25106, "仙力符不能用于胚子")
message(25107, "此装备没有仙力属性")
message(25108, "仙力符只能用于装备")
message(25109, "仙力已叠加到最高等级")
message(51003, "此装备没有技能")
message(51004, "剪刀只能用于装备")
message(51005, "装备已有技能，是否覆盖？")
message(51006, "是否为装备拓印技能？")
message(51007, "拓印只能用于装备")
message(51008, "请先卸下装备")
message(51009, "是否剪除装备上的技能？")
message(51025, "战斗中无法进行此操作")
message(51600, "只能锁定装备")
message(51601, "请先卸下装备再锁定")
