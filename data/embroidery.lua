-- The fashion workshops and the equipment exchange: fashions with holes,
-- the shuttles that open holes, the embroidery materials and the tools
-- (rubbing, clear and cut), the items shown for embroidered holes, the
-- split's results, the embroidery's animation; the exchange's pieces, its
-- recipes (table 40), the materials of its pieces (table 28) and the
-- targets' rows in table 9; and the texts of their messages.

-- Fashions: equipment of class 6, their grade at 1936.
layout("fashion_equipment", 1938, {
  id           = {0, "i32"},
  name         = {4, "text", 32},
  class        = {36, "i8"},
  subclass     = {37, "i16"},
  position     = {49, "i8"},
  durability   = {50, "i32"},
  icon         = {247, "i32"},
  bind_type    = {769, "u8"},
  time_limited = {775, "u8"},
  level_max    = {792, "i16"},
  level_min    = {794, "i16"},
  quality      = {796, "u8"},
  grade        = {1936, "u8"},
})

-- A fashion without a time limit, one with a time limit, and a robe that
-- is no fashion; table 9 names them for their tooltips.
local fashions = {
  { id = 10900101, name = "霓裳羽衣", class = 6, subclass = 98, position = 12, durability = -1, icon = 2601,
    level_min = 1, level_max = -1, quality = 3, grade = 4 },
  { id = 10900102, name = "流云仙裙", class = 6, subclass = 98, position = 12, durability = -1, icon = 2602,
    time_limited = 1, level_min = 1, level_max = -1, quality = 2, grade = 2 },
  { id = 10900103, name = "素纱长袍", class = 2, subclass = 85, position = 2, durability = 3000, icon = 2603,
    level_min = 1, level_max = -1, quality = 1 },
}
more_rows("item_equipment", "fashion_equipment", fashions)
more_rows(9, "fashion_equipment", fashions)

-- Materials and tools of class ':' (58) by subclass: 210 shuttles, 211
-- embroidery materials, 212 rubbing tools, 213 clear tools, 214 cut tools;
-- the items the dialog shows for embroidered holes (by attribute) and the
-- split's results.
more_rows("item_general", "general_item", {
  { id = 20718010, icon = 1601, name = "织女梭", class = ":", subclass = 210, quality = 2 },
  { id = 20720010, icon = 1602, name = "彩绣丝线", class = ":", subclass = 211, quality = 2 },
  { id = 20723010, icon = 1603, name = "锦纹拓片", class = ":", subclass = 212, quality = 3 },
  { id = 20722010, icon = 1604, name = "拆线针", class = ":", subclass = 213, quality = 2 },
  { id = 20724010, icon = 1605, name = "裁衣剪", class = ":", subclass = 214, quality = 2 },
  { id = 20721010, icon = 1611, name = "力量绣纹", class = ":", subclass = 215, quality = 2 },
  { id = 20721011, icon = 1612, name = "体质绣纹", class = ":", subclass = 215, quality = 2 },
  { id = 20721012, icon = 1613, name = "敏捷绣纹", class = ":", subclass = 215, quality = 2 },
  { id = 20721013, icon = 1614, name = "智力绣纹", class = ":", subclass = 215, quality = 2 },
  { id = 20721014, icon = 1615, name = "攻击绣纹", class = ":", subclass = 215, quality = 3 },
  { id = 20721015, icon = 1616, name = "防御绣纹", class = ":", subclass = 215, quality = 3 },
  { id = 20721016, icon = 1617, name = "气血绣纹", class = ":", subclass = 215, quality = 3 },
  { id = 20721017, icon = 1618, name = "命中绣纹", class = ":", subclass = 215, quality = 4 },
  { id = 20721018, icon = 1619, name = "闪避绣纹", class = ":", subclass = 215, quality = 4 },
  { id = 20719010, icon = 1621, name = "时装碎片", class = ":", subclass = 216, quality = 2 },
  { id = 20719011, icon = 1622, name = "时装碎片(绑定)", class = ":", subclass = 216, quality = 2 },
  -- The exchange's step materials.
  { id = 20725010, icon = 1631, name = "炼器精魄", class = "1", subclass = 50, quality = 3 },
  { id = 20725011, icon = 1632, name = "炼器神魄", class = "1", subclass = 50, quality = 4 },
})

-- The animation over the embroidery's material cells.
image("Res\\UIRes\\ExEquipDlg\\effectembroid.gsa", 72, 72, 8)

-- The exchange: an iron sword that becomes one of two better swords, and
-- the shield the recipe does not know.
local exchange_pieces = {
  { id = 10910101, name = "玄铁剑", class = "1", subclass = 81, position = 3, quality = 2, level_min = 20,
    level_max = -1, durability = 5000, icon = 2701 },
  { id = 10910201, name = "赤霄剑", class = "1", subclass = 81, position = 3, quality = 3, level_min = 30,
    level_max = -1, durability = 6000, icon = 2702 },
  { id = 10910202, name = "湛卢剑", class = "1", subclass = 81, position = 3, quality = 4, level_min = 40,
    level_max = -1, durability = 7000, icon = 2703 },
  { id = 10910301, name = "铜盾", class = "2", subclass = 84, position = 4, quality = 1, level_min = 10,
    level_max = -1, durability = 3000, icon = 2704 },
}
more_rows("item_equipment", "tooltip_equipment", exchange_pieces)
-- Table 9 names the targets (a preview is asked only for a target it has).
more_rows(9, "tooltip_equipment", { exchange_pieces[2], exchange_pieces[3] })

-- Table 40: a source, its four targets, the default step and the items of
-- steps 1 and 2 with their counts. Its rows are the grade rows of the
-- attribute workshops' file, which reads the same byte 133.
layout("exchange_recipe", 146, {
  source       = {0, "i32"},
  targets      = {4, "i32", count = 4, stride = 32},
  default_step = {133, "u8"},
  step1_item   = {134, "i32"},
  step1_count  = {138, "i16"},
  step2_item   = {140, "i32"},
  step2_count  = {144, "i16"},
})
more_rows(40, "exchange_recipe", {
  { source = 10910101, targets = { 10910201, 10910202 }, default_step = 1, step1_item = 20725010, step1_count = 2,
    step2_item = 20725011, step2_count = 1 },
})

-- Table 28: the materials of a piece, four entries of an item and a count.
layout("exchange_materials", 52, {
  id     = {0, "i32"},
  items  = {4, "i32", count = 4, stride = 12},
  counts = {12, "i32", count = 4, stride = 12},
})
numbered_table(28, "exchange_materials", {
  -- The iron sword brings iron and crystal, at the places the better
  -- sword's row lists them.
  { id = 10910101, items = { 0, 20800011, 20800012 }, counts = { 0, 2, 1 } },
  -- The better sword takes the iron sword itself, iron and crystal.
  { id = 10910201, items = { 10910101, 20800011, 20800012 }, counts = { 1, 5, 3 } },
  { id = 10910202, items = { 10910101, 20800012 }, counts = { 1, 1 } },
})

message(54137, "该装备不能兑换所选的装备")
message(55162, "时装分解成功")
message(55163, "开孔成功")
message(55164, "刺绣成功")
message(55165, "清除绣纹成功")
message(55166, "剪除绣孔成功")
message(55167, "拓印成功")
message(55168, "刺绣属性已保存")
message(55169, "时装已经过期，不能使用拆线针")
message(55170, "拆线针只能用于时装")
message(55171, "裁衣剪只能用于时装")
message(55172, "锦纹拓片只能用于时装")
message(55173, "时装已经过期，不能使用锦纹拓片")
message(55174, "时装上已有相同的绣纹")
message(55175, "只有时装才能分解")
message(55176, "时装已经过期，不能分解")
message(55177, "只有时装才能开孔")
message(55178, "时装已经过期，不能开孔")
message(55179, "织女梭数量不足")
message(55180, "只有时装才能刺绣")
message(55181, "时装已经过期，不能刺绣")
message(55182, "没有彩绣丝线")
message(55183, "没有拆线针")
message(55184, "没有裁衣剪")
message(55185, "请先放入要分解的时装")
message(55186, "时装已加锁，不能分解")
message(22817, "操作成功")
