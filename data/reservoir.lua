-- The HP/MP reservoir: the reservoir items, their rows of the reservoir
-- table (numbered table 108), the panel's bar images and the host's texts of
-- the reservoir's messages. A reservoir's instance has its pools in the
-- general item's own bytes (layout "item_instance", pool_*).

-- A row of the reservoir table: the pools of a fresh reservoir (maximum and
-- heal step each, in pool order) and the seconds between two heals.
layout("reservoir_row", 29, {
  id          = {0, "i32"},
  maximum     = {4, "i32", count = 4, stride = 6},
  heal_step   = {8, "i16", count = 4, stride = 6},
  interval    = {28, "u8"},
})

more_rows("item_general", "general_item", {
  { id = 25800001, icon = 1501, name = "续命珠", class = ":", subclass = 262, quality = 2 },
  { id = 25800002, icon = 1502, name = "天仙续命珠", class = ":", subclass = 262, quality = 4 },
  -- A reservoir the reservoir table has no row for.
  { id = 25800009, icon = 1503, name = "残破的续命珠", class = ":", subclass = 262, quality = 0 },
})

numbered_table(108, "reservoir_row", {
  { id = 25800001, maximum = { 20000, 10000, 20000, 10000 }, heal_step = { 500, 300, 500, 300 }, interval = 3 },
  { id = 25800002, maximum = { 100000, 50000, 100000, 50000 }, heal_step = { 2000, 1000, 2000, 1000 }, interval = 2 },
})

image("res/uires/hpmpcontainer/HpBk.gsa", 53, 70)
image("res/uires/hpmpcontainer/MpBk.gsa", 53, 70)

message(55381, "已装备续命珠，请先卸下")
message(55391, "续命珠中的生命储量已足够，无需使用")
message(55392, "续命珠中的法力储量已足够，无需使用")
message(55393, "续命珠中的宠物储量已足够，无需使用")
message(55394, "续命珠已卸下")
message(55395, "续命珠自动补充完毕，消耗金子%s")
message(55396, "续命珠补充完毕，消耗银两%s")
message(55397, "你没有装备续命珠")
message(55398, "你没有装备续命珠，无法补充")
