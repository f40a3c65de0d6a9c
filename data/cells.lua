-- What the item cells read beside the item tables: the behaviour states that
-- refuse item kinds (table 84), the items whose use asks or reports first
-- (table 85), the rules of use on a target item (table 105), the skill
-- records by number (table 3), a few items the bag scenario plays with, and
-- the host's texts of the messages the cells show.

-- The general items of the cells, with the fields their rules read.
layout("cell_item", 706, {
  id          = {0, "i32"},
  icon        = {4, "i32"},
  name        = {28, "text", 32},
  class       = {572, "char"},
  subclass    = {573, "i16"},
  max_stack   = {576, "i8"},
  shortcut    = {583, "u8"},
  droppable   = {585, "u8"},
  quality     = {605, "u8"},
  linked_skill = {616, "i32"},
  lockable    = {704, "u8"},
})

more_rows("item_general", "cell_item", {
  -- Stacks of twenty, used plainly, put on the shortcut bar, dropped.
  { id = 20910001, icon = 1501, name = "金创药", class = "1", subclass = 12, quality = 1,
    max_stack = 20, shortcut = 1, droppable = 1, lockable = 1 },
  -- A tool applied to equipment: the rule of table 105 below.
  { id = 20910002, icon = 1502, name = "鉴定符", class = "K", subclass = 30, quality = 2, max_stack = 20 },
  -- Asks before it is used (table 85).
  { id = 20910003, icon = 1503, name = "神秘宝箱", class = "1", subclass = 13, quality = 3, max_stack = 1,
    lockable = 1 },
})

-- Rows of the state-block table: while the player is in the state, items of
-- the subclass are refused with the message.
layout("state_block", 7, {
  state       = {0, "u8"},
  subclass    = {1, "i16"},
  message     = {3, "i32"},
})

numbered_table(84, "state_block", {
  { state = 40, subclass = 12, message = 55901 },
})

-- Rows of the item-action table: the item, then two entries of a kind (1 a
-- message instead of the use, 2 a report of the result, 3 an effect) and
-- two values.
layout("item_action", 22, {
  id          = {0, "i32"},
  kind        = {4, "u8"},
  a           = {5, "i32"},
  b           = {9, "i32"},
  kind2       = {13, "u8"},
  a2          = {14, "i32"},
  b2          = {18, "i32"},
})

numbered_table(85, "item_action", {
  { id = 20910003, kind = 1, a = 55902 },
})

-- Rules of use on a target: the source by class, subclass or id, the target
-- by id, subclass or the layout byte of its instance, a confirmation, the
-- cursor, conditions on the target and the texts of the result.
layout("target_use_rule", 1227, {
  source_class    = {0, "char"},
  source_subclass = {1, "i16"},
  source_id       = {3, "i32"},
  target_layout   = {7, "u8"},
  target_subclass = {8, "i16"},
  target_id       = {10, "i32"},
  confirm         = {14, "i32"},
  cursor          = {18, "text", 24},
  condition1_kind  = {42, "u8"},
  condition1_value = {43, "i32"},
  condition1_text  = {47, "text", 128},
  condition2_kind  = {175, "u8"},
  condition2_value = {176, "i32"},
  condition2_text  = {180, "text", 128},
  result_kind      = {840, "u8"},
  result_text      = {841, "text", 128},
})

numbered_table(105, "target_use_rule", {
  -- The identification charm works on equipment (layout byte 1) that has
  -- not run out and is not locked.
  { source_class = "K", target_layout = 1, cursor = "Identify",
    condition1_kind = 4, condition1_value = 1, condition1_text = "已过期的装备不能鉴定",
    condition2_kind = 2, condition2_value = 1, condition2_text = "锁定的装备不能鉴定",
    result_kind = 1, result_text = "鉴定完成" },
})

-- Skill records by number: the gathering rules and the texts of skill rows.
more_rows(3, "skill", {
  { id = 30010101, name = "基础剑法", group = 1 },
  { id = 31100101, name = "疾风剑" },
})

message(20007, "装备位置不对")
message(20158, "该物品已经锁定")
message(20701, "该物品无法直接使用")
message(20764, "物品冷却中")
message(20772, "只能锁定背包和仓库中的物品")
message(20773, "该物品不能锁定")
message(51030, "开启背包格子需要金子，是否开启？")
message(54154, "该物品没有锁定")
message(54155, "确定要锁定该物品吗？")
message(55901, "当前状态下不能使用药品")
message(55902, "打开宝箱需要消耗一把钥匙，是否打开？")
