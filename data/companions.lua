-- The companion modules of the item library: shortcut-bar presets, the
-- new-arrival bar and the overlays drawn over item cells.

-- Presets of the shortcut bar (numbered table 35, by a 2-byte key): ten ids,
-- one per cell from cell 0; skills become skill entries, items item entries,
-- other ids (and 0) empty cells.
layout("shortcut_preset", 42, {
  id          = {0, "i16"},
  ids         = {2, "i32", count = 10},
})

numbered_table(35, "shortcut_preset", {
  -- A skill, a potion and an empty cell.
  { id = 1, ids = { 31100105, 20100002, 0 } },
  -- A potion, an id of no kind (an empty cell) and the skill at level 2.
  { id = 2, ids = { 20100001, 50000001, 31100202 } },
})

-- Skill levels the presets and the new-arrival bar use: type 2 is a
-- selectable skill, flags not 0 a skill that may go on the shortcut bar,
-- new_arrival 1 a skill offered on the new-arrival bar when learned.
more_rows("skill_levels", "skill", {
  { id = 31100105, name = "疾风剑", cooldown = 15, type = 2, flags = 1 },
  { id = 31100202, name = "破甲斩", cooldown = 100, cooldown_group = 5, type = 1, flags = 1 },
  { id = 31100901, name = "御风诀", cooldown = 30, type = 1, flags = 1, new_arrival = 1 },
})

-- Items worth a place on the new-arrival bar: general items with a linked
-- skill that may go on the shortcut bar (they are skill items). The last is
-- one without such a place.
more_rows("item_general", "general_item", {
  { id = 20900001, icon = 1501, name = "回城符", class = "1", subclass = 30, quality = 1,
    linked_skill = 31100101, on_shortcut_bar = 1 },
  { id = 20900002, icon = 1502, name = "疾行符", class = "1", subclass = 30, quality = 1,
    linked_skill = 31100101, on_shortcut_bar = 1 },
  { id = 20900003, icon = 1503, name = "护身符", class = "1", subclass = 30, quality = 2,
    linked_skill = 31100101, on_shortcut_bar = 1 },
  { id = 20900004, icon = 1504, name = "聚灵符", class = "1", subclass = 30, quality = 2,
    linked_skill = 31100101, on_shortcut_bar = 1 },
  { id = 20900005, icon = 1505, name = "破障符", class = "1", subclass = 30, quality = 3,
    linked_skill = 31100101, on_shortcut_bar = 1 },
  { id = 20900006, icon = 1506, name = "天雷符", class = "1", subclass = 30, quality = 3,
    linked_skill = 31100101, on_shortcut_bar = 1 },
  { id = 20900007, icon = 1507, name = "残符", class = "1", subclass = 30, quality = 0,
    linked_skill = 31100101 },
  -- An item with a counter of two digits drawn over its cell.
  { id = 20233001, icon = 1508, name = "连胜令", class = ":", subclass = 233, quality = 2 },
})

-- The overlays of the cells: the state frames, the new-item marker and the
-- counter's digit strips.
image("res\\uires\\common\\CellHover.gsa", 36, 36)
image("res\\uires\\common\\CellSpare.gsa", 36, 36)
image("res\\uires\\common\\CellRequirement.gsa", 36, 36)
image("res\\uires\\common\\CellUnusable.gsa", 36, 36)
image("res\\uires\\common\\CellKeyHeld.gsa", 36, 36)
image("res\\uires\\common\\CellFrame1.gsa", 36, 36)
image("res\\uires\\common\\CellNormal.gsa", 36, 36)
image("res\\uires\\common\\CellNewOn.gsa", 12, 12)
image("res\\uires\\common\\CellNewOff.gsa", 12, 12)
image("res\\uires\\common\\CounterBack.gsa", 18, 18)
image("res\\uires\\common\\CounterTens.gsa", 7, 9, 10)
image("res\\uires\\common\\CounterUnits.gsa", 7, 9, 10)
image("res\\uires\\common\\CounterFront.gsa", 8, 8)
-- While this image exists, the bag-bar cell and the reservoir cell get no
-- overlays.
image("res\\uires\\common\\CellNoOverlay.gsa", 36, 36)
