-- The saved outfits: the image of the cells that show an outfit, and a set
-- of pieces to save outfits of (a helm, an armour and a sword that the demo
-- character may wear).
image("Res\\UIRes\\EquipSuit\\suitslot.gsa", 32, 32)

more_rows("item_equipment", "equipment", {
  { id = 10120001, name = "玄武盔", class = "2", subclass = 84, profession = 0, level_min = 20, level_max = -1,
    quality = 2, position = 1, durability = 6000 },
  { id = 10120002, name = "玄武甲", class = "2", subclass = 82, profession = 0, level_min = 20, level_max = -1,
    quality = 2, position = 2, durability = 8000 },
  { id = 10120003, name = "玄武剑", class = "1", subclass = 81, profession = 0, level_min = 20, level_max = -1,
    quality = 3, position = 3, durability = 5000 },
})
