-- Hovering items in the bag: the demo character logs in, five items are put
-- into free bag cells, and the tooltip hook is asked for each cell the way
-- the client asks when the mouse rests on it. The scenario prints every
-- tooltip as the player reads it (the colour and picture codes stay in the
-- text, line by line); it does not judge them.

local BAG = 1
local UIHOOK_CELL_TOOLTIP = 31
local TEXT = 28  -- the tooltip's text in the hook's record

local SWORD = 10600101       -- equipment of the suit of three
local CARD = 30100101        -- fits four positions
local PET = 40300001
local GROWTH_ITEM = 21300002 -- class 'C', subclass 230
local SCROLL = 21300001      -- class 'D', with a price

host.login()
-- The armour of the sword's suit is worn; the host's panels know the values
-- the tooltips ask them for.
host.give(3, 2, 10600102, 1, { [16] = host.pack("i4 i4", 8000, 8000) })
host.peer_values{
  pet_maxima = { 1200, 1000, 950, 900 },
  pet_data = { 3200, 410, 560, 380 },
  trade = { [10600101] = 1500 },
  equip_value = { [10600101] = 820 },
}

-- The sword: its values, quality 3, strengthen 7, one extra attribute (15: shown as 14 with its
-- value x 4.4), two filled holes, 8000 of durability and 101 seconds left.
local function entry(id, kind, value) return host.pack("i1 B H", id, kind, value) end
host.give(BAG, 20, SWORD, 1, {
  [16] = host.pack("i4 i4", 8000, 8000),
  [27] = entry(30, 1, 120) .. entry(31, 1, 180) .. entry(32, 1, 0) .. entry(33, 1, 0),
  [43] = entry(5, 1, 300),
  [24] = string.char(3, 7),
  [59] = string.char(1),
  [60] = entry(15, 1, 10),
  [96] = string.char(2, 2),
  [105] = string.char(1) .. entry(7, 1, 25),
  [133] = string.char(2) .. entry(9, 1, 15) .. entry(12, 1, 3),
  [182] = string.char(2) .. host.pack("i4", 101),
})
host.give(BAG, 21, CARD, 1)
-- The pet: a real one (it has a GUID), with its aptitudes; the first is at
-- its maximum.
host.give(BAG, 22, PET, 1, {
  [38] = host.pack("i2", 45),
  [98] = host.pack("i4 i4", 1200, 1100),
  [110] = host.pack("i4 i4", 900, 850),
  [122] = host.pack("i4 i4", 1000, 950),
  [134] = host.pack("i4 i4", 800, 760),
})
-- The growth item: twice of kind 1 and once of kind 2.
host.give(BAG, 23, GROWTH_ITEM, 1, {
  [17] = host.pack("i4", 250),
  [43] = string.char(2, 1, 2, 2, 1),
})
host.give(BAG, 24, SCROLL, 3)

local function tooltip(cell)
  host.mouse(BAG, cell)
  local answered, record = host.hook(UIHOOK_CELL_TOOLTIP, host.pack("i4 i4", BAG, cell))
  local text = record:sub(TEXT + 1)
  text = text:sub(1, (text:find("\0", 1, true) or #text + 1) - 1)
  return answered, host.utf8(text)
end

for _, shown in ipairs({
  { cell = 20, what = "the sword" },
  { cell = 21, what = "the card" },
  { cell = 22, what = "the pet" },
  { cell = 23, what = "the growth item" },
  { cell = 24, what = "the scroll" },
}) do
  local answered, text = tooltip(shown.cell)
  print("-- " .. shown.what .. " (bag cell " .. shown.cell .. ", answered " .. answered .. ")")
  print(text)
end
