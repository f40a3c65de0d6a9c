-- The card workshops: cards of several levels in two series, the charms of
-- composing, decomposing and inlaying, the cards a composition can give
-- (table 10), the values of each card level (table 22), equipment with
-- holes, and the compose dialog's images.

-- Cards as the workshops read them.
layout("workshop_card", 625, {
  id           = {0, "i32"},
  icon         = {4, "u16"},
  name         = {12, "text", 32},
  description  = {44, "text", 512},
  kind         = {556, "i16"},
  level        = {558, "i16"},
  quality      = {560, "u8"},
  no_compose   = {572, "u8"},
  decomposable = {583, "u8"},
  next_base    = {584, "i32"},
  attr_id      = {592, "i8", count = 3, stride = 4},
  attr_kind    = {593, "u8", count = 3, stride = 4},
  attr_value   = {594, "u16", count = 3, stride = 4},
  positions    = {604, "u8", count = 19},
})

-- Two series of cards, levels 1 to 8: the card of level L is series + L x 10
-- (a bound one ends in 1), its next card's id base is (series + (L + 1) x 10) / 10.
-- Fire cards fit weapons (position 3) and rings (10); water cards armour (2)
-- and bracers (5). Unused position bytes are 255 (no position).
local function positions(list)
  local out = {}
  for i = 1, 19 do out[i] = list[i] or 255 end
  return out
end
local series = {
  { base = 30210000, name = "赤焰石", attr = 1, fits = positions({ 3, 10 }) },
  { base = 30310000, name = "碧水石", attr = 3, fits = positions({ 2, 5 }) },
}
local cards = {}
for _, s in ipairs(series) do
  for level = 1, 8 do
    for bound = 0, 1 do
      cards[#cards + 1] = {
        id = s.base + level * 10 + bound, icon = 5000 + level, name = level .. "级" .. s.name,
        description = "镶嵌于装备孔中，提升属性。", kind = 1, level = level, quality = math.min(4, math.floor(level / 2)),
        decomposable = level >= 4 and 1 or 0, next_base = (s.base + (level + 1) * 10) / 10,
        attr_id = { s.attr, 5 }, attr_kind = { 1, 2 }, attr_value = { 10 * level, level },
        positions = s.fits,
      }
    end
  end
end
-- A level-3 card that vanishes when it is taken out, and a level-9 card.
cards[#cards + 1] = { id = 30410030, icon = 5103, name = "易碎石", kind = 1, level = 3, no_compose = 1,
                      next_base = 3041004, positions = positions({ 3 }) }
cards[#cards + 1] = { id = 30210090, icon = 5009, name = "9级赤焰石", kind = 1, level = 9, decomposable = 1,
                      next_base = 3021010, positions = positions({ 3, 10 }) }
more_rows("item_card", "workshop_card", cards)

-- What a composition can give: the fire and water cards of levels 2 to 8.
local previews = {}
for _, s in ipairs(series) do
  for level = 2, 8 do
    previews[#previews + 1] = { first = s.base + level * 10 }
    previews[#previews + 1] = { first = s.base + level * 10 + 1 }
  end
end
numbered_table(10, "pair", previews)

-- A row per card level: what composing, decomposing and inlaying a card of
-- that level costs (shown by the dialogs).
layout("card_level", 16, {
  level     = {0, "i32"},
  compose   = {4, "i32"},
  decompose = {8, "i32"},
  beset     = {12, "i32"},
})
local levels = {}
for level = 1, 9 do
  levels[#levels + 1] = { level = level, compose = 1000 * level, decompose = 800 * level, beset = 500 * level }
end
numbered_table(22, "card_level", levels)

-- Charms: composing (subclass 112, grade = the cards' level, 21331000 + level x 10),
-- decomposing (subclass 204, grade = the card's level - 1, shown as
-- 21331990 + level x 10) and inlaying (subclass 110, grade = the card's tier).
local charms = {}
for level = 1, 8 do
  charms[#charms + 1] = { id = 21331000 + level * 10, icon = 1501, name = level .. "级合成符", class = "1",
                          subclass = 112, grade = level, quality = 2 }
end
for level = 4, 9 do
  charms[#charms + 1] = { id = 21331990 + level * 10, icon = 1502, name = level .. "级分解符", class = "1",
                          subclass = 204, grade = level - 1, quality = 2 }
end
for tier = 1, 3 do
  charms[#charms + 1] = { id = 21335000 + tier * 10, icon = 1503, name = tier .. "阶镶嵌符", class = "1",
                          subclass = 110, grade = tier, quality = 3 }
end
more_rows("item_general", "general_item", charms)

-- Equipment that takes cards (its holes are in its instance): a bracer, and
-- a sword that cannot be repaired.
more_rows("item_equipment", "equipment", {
  { id = 10800101, name = "镶孔护腕", class = "2", subclass = 86, position = 5, level_min = 10, quality = 2,
    durability = 3000, takes_gems = 1, repairable = 1 },
  { id = 10800102, name = "镶孔古剑", class = "1", subclass = 1, position = 3, level_min = 10, quality = 3,
    durability = 3000, takes_gems = 1, repairable = 0 },
})

-- The compose dialog: the marks of its result cell and its animation,
-- drawn into controls 57 and 58.
image("Res\\UIRes\\ExEquipDlg\\composeunknown.gsa", 32, 32, 1)
image("Res\\UIRes\\ExEquipDlg\\composeempty.gsa", 32, 32, 1)
image("Res\\UIRes\\ExEquipDlg\\effectcomposespark.gsa", 64, 64, 6)
image("Res\\UIRes\\ExEquipDlg\\effectcomposestart.gsa", 120, 120, 8)
image("Res\\UIRes\\ExEquipDlg\\effectcomposeglow.gsa", 100, 100, 6)
image("Res\\UIRes\\ExEquipDlg\\effectcomposeresult.gsa", 120, 120, 10)
image("Res\\UIRes\\ExEquipDlg\\effectcomposeforge.gsa", 120, 120, 8)
image("Res\\UIRes\\ExEquipDlg\\effectcomposesuccess.gsa", 120, 120, 12)
image("Res\\UIRes\\ExEquipDlg\\effectcomposefail.gsa", 120, 120, 12)
image("Res\\UIRes\\ExEquipDlg\\effectcomposeshine.gsa", 100, 100, 8)

message(20031, "只有装备才能镶嵌宝石")
message(20035, "宝石镶嵌成功")
message(20036, "此类宝石不能合成")
message(20109, "操作成功")
message(20116, "只有宝石才能放入")
message(20118, "此宝石不能合成")
message(20128, "此宝石不能镶嵌在该部位")
message(20129, "此装备不能镶嵌宝石")
message(20147, "装备上没有空余的孔")
message(20148, "请先卸下装备再镶嵌宝石")
message(20155, "合成界面只能放入宝石")
message(20157, "宝石已达到最高等级，不能合成")
message(24664, "只有宝石才能分解")
message(24665, "此宝石不能分解")
message(24668, "四级以上的宝石才能分解")
