-- Items of the demo world: a few of each kind.

named_table("item_general", "general_item", {
  { id = 20200380, icon = 1001, name = "占位物品", class = "1", subclass = 1, quality = 0 },
  { id = 20100001, icon = 1002, name = "小还丹", class = "1", subclass = 11, quality = 1 },
  { id = 20100002, icon = 1003, name = "大还丹", class = "1", subclass = 11, quality = 2 },
  { id = 20346030, icon = 1101, name = "精炼石", class = "1", subclass = 40, quality = 1 },
  { id = 20346031, icon = 1102, name = "精炼石(绑定)", class = "1", subclass = 40, quality = 1 },
  { id = 20346040, icon = 1103, name = "高级精炼石", class = "1", subclass = 41, quality = 3 },
  { id = 20500001, icon = 1201, name = "白马", class = "6", subclass = 60, quality = 2 },
})

named_table("item_equipment", "equipment", {
  { id = 10100001, name = "青锋剑", class = "1", subclass = 1, profession = 0, level_min = 10, quality = 1,
    position = 0, durability = 5000, droppable = 1 },
  { id = 10200001, name = "布甲", class = "2", subclass = 2, profession = 0, level_min = 10, quality = 2,
    position = 2, durability = 10000, droppable = 1 },
  { id = 10300001, name = "玉指环", class = "3", subclass = 3, profession = 0, level_min = 30, quality = 3,
    position = 6, durability = 4000, destroy_on_discard = 1 },
  -- Refinable equipment: grades 12 (low grade) and 14 (high grade), one that
  -- cannot be repaired, one of a grade the refine table has no rows for, and
  -- one of a high level requirement.
  { id = 10100012, name = "玄铁剑", class = "1", subclass = 1, profession = 0, level_min = 5, quality = 2,
    grade = 12, position = 3, refinable = 1, repairable = 1, refine_cost = 10000 },
  { id = 10200014, name = "龙鳞甲", class = "2", subclass = 2, profession = 0, level_min = 5, quality = 3,
    grade = 14, position = 2, refinable = 1, repairable = 1, refine_cost = 2000 },
  { id = 10300012, name = "碧玉环", class = "3", subclass = 3, profession = 0, level_min = 5, quality = 2,
    grade = 12, position = 10, refinable = 1, repairable = 0, refine_cost = 800 },
  { id = 10400020, name = "霜华冠", class = "4", subclass = 4, profession = 0, level_min = 5, quality = 4,
    grade = 20, position = 0, refinable = 1, repairable = 1, refine_cost = 5000 },
  { id = 10100060, name = "天罡剑", class = "1", subclass = 1, profession = 0, level_min = 60, quality = 4,
    grade = 12, position = 3, refinable = 1, repairable = 1, refine_cost = 3000 },
})

named_table("item_card", "card", {
  { id = 30100001, name = "狼卡", subclass = 1, quality = 1 },
})

named_table("item_pet", "pet", {
  { id = 40100001, name = "小狐狸", quality = 2, subclass = 1 },
})

named_table("item_skill", "skill", {
  { id = 30010101, name = "基础剑法", group = 1 },
})

numbered_table(129, "battle_mount", {
  { id = 50100001, name = "战马" },
})
