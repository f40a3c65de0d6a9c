-- The further tables and data files the item module opens at start: the
-- auxiliary item table, the texts of numbered table 106, the general items of
-- numbered table 7 (read for linked skills), the records of category 19
-- (numbered table 80) and the item effects drawn in cells.

layout("item_aux", 16, {
  id          = {0, "i32"},
  value       = {4, "i32"},
})

-- Rows of table 106, found by a one-byte key.
layout("item_text", 256, {
  key         = {0, "u8"},
  text        = {1, "text", 255},
})

layout("category_19_item", 64, {
  id          = {0, "i32"},
  name        = {4, "text", 32},
})

named_table("item_aux", "item_aux", {
  { id = 20100001, value = 1 },
  { id = 10100001, value = 2 },
})

numbered_table(106, "item_text", {
  { key = 1, text = "此物品绑定后不可交易" },
  { key = 2, text = "此物品可在背包中直接使用" },
})

numbered_table(7, "general_item", {
  { id = 20600001, icon = 1301, name = "剑法残页", class = "1", subclass = 20, linked_skill = 30010101 },
  { id = 20600002, icon = 1302, name = "剑法秘籍", class = "=", subclass = 21, linked_skill = 30010102 },
})

numbered_table(80, "category_19_item", {
  { id = 60100001, name = "藏宝图残片" },
})

-- Rows of two int32: item id, effect number.
named_table("ResBin\\Mfx\\core_item_effect.bin", "pair", {
  { first = 20100002, second = 3189 },
  { first = 20346040, second = 3190 },
})
