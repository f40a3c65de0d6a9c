-- Items of every category the definition tables give, for the item objects,
-- and the images of the cell drawing they draw with.

more_rows("item_general", "general_item", {
  { id = 20400001, icon = 1401, name = "灵芝果", class = "4", subclass = 1, quality = 2, time_limited = 1 },
  { id = 20700001, icon = 1402, name = "七彩石", class = "7", subclass = 1, quality = 1 },
  { id = 20800001, icon = 1403, name = "疾风符", class = "1", subclass = 14, quality = 1, linked_skill = 31100101 },
  { id = 21700001, icon = 1404, name = "藏宝匣", class = "F", subclass = 18, quality = 3 },
  { id = 21200001, icon = 1405, name = "领地兽蛋", class = "J", subclass = 20, quality = 2 },
  { id = 22100001, icon = 1406, name = "灵魄", class = "G", subclass = 221, quality = 4 },
  { id = 20100010, icon = 1407, alt_icon = 1408, name = "绑定礼包", class = "1", subclass = 19, quality = 2,
    bind_type = 1 },
})

more_rows("item_equipment", "equipment", {
  -- A unique ring from level 30, without durability.
  { id = 10400001, name = "龙纹戒", class = "3", subclass = 90, position = 6, unique = 1, durability = -1,
    level_min = 30, level_max = -1, quality = 3, icon = 2401, alt_icon = 2402 },
  -- A helmet with durability for the bearer's kind 2, worn at cell 1.
  { id = 10500001, name = "铁盔", class = "2", subclass = 84, position = 2, actor_kind = 2, durability = 5000,
    level_min = -1, level_max = -1, quality = 2, icon = 2403, bind_type = 1, takes_gems = 1 },
  -- The equipment of ids without a record of their own.
  { id = 10101000, name = "无名装备", class = "1", subclass = 81, position = 3, durability = -1,
    level_min = -1, level_max = -1, quality = 0, icon = 2400 },
})

more_rows("item_pet", "pet", {
  { id = 40200001, name = "小白兔", quality = 3, subclass = 1, icon = 3301 },
})

more_rows("item_skill", "skill", {
  { id = 31200101, name = "法宝灵光", group = 27, icon = 3201 },
})

image("res\\uires\\common\\CountPlate1.gsa", 12, 14)
image("res\\uires\\common\\CountPlate2.gsa", 18, 14)
image("res\\uires\\common\\CountPlate3.gsa", 24, 14)
image("res\\uires\\common\\CellMarkSmall.gsa", 16, 16)
image("res\\uires\\common\\CellMarkLarge.gsa", 24, 24)
image("res\\uires\\common\\CellFrame.gsa", 44, 44)
