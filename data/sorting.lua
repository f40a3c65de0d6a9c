-- The items the sort scenario plays with: general items of four kinds, each
-- with its stack size (the "cell_item" layout comes from cells.lua).
more_rows("item_general", "cell_item", {
  -- Stacks of ten: the sort merges them.
  { id = 20920001, icon = 1511, name = "止血草", class = "1", subclass = 10, quality = 1, max_stack = 10 },
  -- Consumables sort first.
  { id = 20920002, icon = 1512, name = "回春丹", class = "3", subclass = 11, quality = 1, max_stack = 20 },
  -- Growth items (class '4') sort last of all.
  { id = 20920003, icon = 1513, name = "成长果", class = "4", subclass = 5, quality = 2, max_stack = 5 },
  -- A potion with a time limit.
  { id = 20920004, icon = 1514, name = "限时药剂", class = "3", subclass = 12, quality = 1, max_stack = 20 },
})
