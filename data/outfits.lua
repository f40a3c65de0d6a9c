-- The saved outfits: the image of the cells that show an outfit.
image("Res\\UIRes\\EquipSuit\\suitslot.gsa", 32, 32)
