-- The attribute workshops: blessing cast, attribute merge, wash and raise,
-- attribute repair and equipment split. Their record tables (attribute
-- ranges 77, merge pairs 88, wash costs 92, grades 40, split returns 64),
-- the pieces of equipment they work on, the charms, scrolls, stones and
-- materials they take, and the texts of their messages.

-- The equipment rows of these workshops, with the fields they read.
layout("attr_equipment", 1938, {
  id            = {0, "i32"},
  name          = {4, "text", 32},
  class         = {36, "char"},
  subclass      = {37, "i16"},
  profession    = {39, "u8"},
  grade         = {46, "i16"},
  position      = {49, "i8"},
  durability    = {50, "i32"},
  dismantlable  = {765, "u8"},
  refinable     = {771, "u8"},
  level_max     = {792, "i16"},
  level_min     = {794, "i16"},
  quality       = {796, "u8"},
  split_key     = {866, "u8"},
  blessing_kind = {1922, "i16"},
  range_keys    = {1924, "i32", count = 2, stride = 4},
})

more_rows("item_equipment", "attr_equipment", {
  -- Blessing cast: kind 197 (the ranges of rows 7701 and 7702) and kind 246.
  { id = 10110197, name = "天赐青锋剑", class = "1", subclass = 81, level_min = 10, level_max = -1, quality = 2,
    position = 3, durability = 5000, blessing_kind = 197, range_keys = { 7701, 7702 } },
  { id = 10110246, name = "天赐玄甲", class = "2", subclass = 82, level_min = 10, level_max = -1, quality = 3,
    position = 2, durability = 8000, blessing_kind = 246, range_keys = { 7703, 0 } },
  -- Attribute merge: the old helm's attributes go onto the new one.
  { id = 10130002, name = "旧龙纹盔", class = "2", subclass = 84, level_min = 10, level_max = -1, quality = 3,
    position = 1, durability = 6000 },
  { id = 10130003, name = "新龙纹盔", class = "2", subclass = 84, level_min = 20, level_max = -1, quality = 3,
    position = 1, durability = 6000 },
  -- Wash and raise: copies of one sword feed its wash.
  { id = 10140001, name = "青云剑", class = "1", subclass = 81, level_min = 10, level_max = -1, quality = 2,
    position = 3, durability = 5000 },
  -- Split: returns of split row 3.
  { id = 10150001, name = "赤炎刀", class = "1", subclass = 81, level_min = 10, level_max = -1, quality = 2,
    position = 3, durability = 5000, dismantlable = 1, refinable = 1, split_key = 3 },
})

more_rows("item_general", "general_item", {
  { id = 20497010, icon = 1401, name = "天赐铸造符", class = "1", subclass = 197, quality = 2 },
  { id = 20497011, icon = 1402, name = "天赐铸造符(绑定)", class = "1", subclass = 197, quality = 2 },
  { id = 20301010, icon = 1403, name = "玄天铸造符", class = "1", subclass = 246, quality = 3 },
  { id = 20301011, icon = 1404, name = "玄天铸造符(绑定)", class = "1", subclass = 246, quality = 3 },
  { id = 20304010, icon = 1405, name = "太虚铸造符", class = "1", subclass = 283, quality = 4 },
  { id = 20304011, icon = 1406, name = "太虚铸造符(绑定)", class = "1", subclass = 283, quality = 4 },
  { id = 20732010, icon = 1407, name = "装备品质卷轴", class = "1", subclass = 244, quality = 2 },
  { id = 20754000, icon = 1408, name = "洗练石", class = "1", subclass = 245, quality = 1 },
  { id = 20800011, icon = 1409, name = "精铁", class = "1", subclass = 50, quality = 1 },
  { id = 20800012, icon = 1410, name = "玄晶", class = "1", subclass = 50, quality = 2 },
})

-- Table 77: the ranges of blessing attributes, rows by key: 40 entries of
-- an attribute id and the base value of its range. The table and its layout
-- are the combat-power file's; these rows join them.
more_rows(77, "capability_gem_attrs", {
  { id = 7701, kind = { 7, 9 }, base = { 100, 50 } },
  { id = 7702, kind = { 11, 7 }, base = { 40, 0 } },
  { id = 7703, kind = { 9, 10 }, base = { 80, 80 } },
})

-- Table 88: which old piece's attributes may go onto which new one, its
-- default grade and the quality scrolls of grade steps 0 and 1.
layout("merge_pair", 11, {
  old_id  = {0, "i32"},
  new_id  = {4, "i32"},
  grade   = {8, "i8"},
  scrolls = {9, "u8", count = 2, stride = 1},
})
numbered_table(88, "merge_pair", {
  { old_id = 10130002, new_id = 10130003, grade = 1, scrolls = { 2, 3 } },
})

-- Table 40: the grade of a piece whose instance gives none (byte 133). Its
-- rows are the exchange's recipes too (embroidery.lua), hence their size.
layout("item_grade", 146, {
  id    = {0, "i32"},
  grade = {133, "i8"},
})
numbered_table(40, "item_grade", {
  { id = 10130002, grade = 2 },
  { id = 10130003, grade = 0 },
})

-- Table 92: the costs and success rates of the wash and the raise (row 48).
layout("raise_cost", 34, {
  key            = {0, "i16"},
  wash_money     = {2, "i32"},
  raise_money    = {6, "i32"},
  wash_items     = {10, "i32"},
  raise_items    = {14, "i32"},
  wash_rate      = {18, "i32", count = 3, stride = 4},
  wash_add_rate  = {30, "i32"},
})
numbered_table(92, "raise_cost", {
  { key = 48, wash_money = 5000, raise_money = 8000, wash_items = 2, raise_items = 3,
    wash_rate = { 30, 20, 10 }, wash_add_rate = 18 },
})

-- Table 64: what a split returns, rows by a one-byte key: up to four
-- materials with their counts, the item of the refine split and its count
-- for refine levels 1 to 16.
layout("split_row", 61, {
  key           = {0, "u8"},
  material      = {1, "i32", count = 4, stride = 6},
  material_count = {5, "i16", count = 4, stride = 6},
  refine_item   = {25, "i32"},
  refine_count  = {29, "i16", count = 16, stride = 2},
})
numbered_table(64, "split_row", {
  { key = 3, material = { 20800011, 20800012 }, material_count = { 2, 1 }, refine_item = 20346030,
    refine_count = { 1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 8, 9, 10, 12, 15 } },
})

message(54136, "只有装备才能放入")
message(55104, "该装备不能进行天赐铸造")
message(20176, "背包中没有合适的铸造符")
message(20175, "银两不足，无法铸造")
message(55304, "确定要进行装备属性转移吗？")
message(55448, "材料装备上镶嵌有宝石，确定要洗练吗？")
message(55449, "材料装备上镶嵌有宝石，确定要晋级吗？")
message(20484, "材料装备正在解锁，不能放入")
message(20187, "洗练石不足")
message(20188, "银两不足，无法洗练")
message(20190, "请放入晋级材料")
message(20191, "洗练石不足，无法晋级")
message(20192, "银两不足，无法晋级")
message(54159, "只有装备才能修复属性")
message(54160, "请先卸下装备再修复")
message(54162, "操作过于频繁，请稍后再试")
message(54163, "请放入需要修复的装备")
message(54164, "装备属性修复成功")
message(54100, "该装备不能进行材料分解")
message(54101, "只有装备才能进行精炼分解")
message(54102, "该装备的精炼等级不能分解")
message(54103, "该装备不能分解")
message(54104, "该装备没有精炼分解的产物")
message(54105, "该装备没有材料分解的产物")
