-- The player's character of the demo world. The stand-in builds the role
-- record of the login (MSG_ROLE_DATA) from it: the bag, the worn equipment
-- (the cell is the worn position), the shortcut bar, money and pets. Items
-- are instances packed with the layouts of layouts.lua.
character({
  id = 10001, guid_low = 0x2711, guid_high = 0x100,
  level = 35, profession = 1, school = 1,
  bag_size = 36, bag_size_value = 2, pet_cells = 3,
  money1 = 12, gold = 150, silver1 = 35000, silver2 = 8800,
  bag = {
    { guid = {0x1001, 0x100}, cell = 0, layout = 0, id = 20100001, count = 5 },
    { guid = {0x1002, 0x100}, cell = 1, layout = 0, id = 20100002, count = 2, bound = 1 },
    -- Unlocked by the player, waiting for the unlock to take effect.
    { guid = {0x1003, 0x100}, cell = 4, layout = 0, id = 20346030, count = 3, lock_time = 1800003600 },
    { _layout = "equip_instance", guid = {0x1004, 0x100}, cell = 7, layout = 1, id = 10300001, count = 1,
      durability = 4000, max_durability = 4000 },
    { guid = {0x1005, 0x100}, cell = 9, layout = 0, id = 20500001, count = 1 },
  },
  worn = {
    { _layout = "equip_instance", guid = {0x2001, 0x100}, cell = 0, layout = 1, id = 10100001, count = 1,
      durability = 5000, max_durability = 5000, strengthen = 3 },
    { _layout = "equip_instance", guid = {0x2002, 0x100}, cell = 2, layout = 1, id = 10200001, count = 1,
      durability = 1100, max_durability = 10000 },
  },
  shortcuts = {
    { cell = 0, kind = 1, value = 20100001 },
    { cell = 1, kind = 10, value = 30010101 },
    { cell = 5, kind = 41, value = 2 },
  },
  pets = {
    { guid = {0x3001, 0x100}, id = 40100001, layout = 3, count = 1, cell = 0 },
  },
})
