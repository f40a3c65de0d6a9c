-- Logs the demo character in (data/character.lua): the role data fills the
-- bag, the worn equipment and the shortcut bar and sets the money. Then the
-- server answers with two package replies: one changes the bag, the other
-- wears the armour down.
local function show(title, container)
  local cells = host.cells(container)
  for _, c in ipairs(cells) do print(string.format("%-8s cell %2d  item %d x%d", title, c.index, c.id, c.count)) end
  return cells
end

host.login()
assert(#show("bag", 1) == 5, "the login fills five bag cells")
assert(#show("worn", 3) == 2, "the login puts two items on")
show("shortcut", 2)
local money = host.money()
print(string.format("money    gold %d, silver %d, silver notes %d, coupons %d",
  money.gold, money.silver1, money.silver2, money.money1))

-- A package reply: result, subtype 0 (container contents), its records,
-- each its server container id and a body padded to the record's size.
local RECORD_SIZE = 35890
local function record(kind, body) return string.char(kind) .. body .. string.rep("\0", RECORD_SIZE - 1 - #body) end
local function reply(records) return host.pack("h B b", 0, 0, #records) .. table.concat(records) end

-- The bag: the refine stones grow from 3 to 5, a second potion arrives in
-- cell 10, and the horse leaves cell 9.
local bag = host.pack("b", 3) .. string.rep("\0", 8)
  .. host.row("item_instance", { guid = {0x1003, 0x100}, cell = 4, layout = 0, id = 20346030, count = 5 })
  .. host.row("item_instance", { guid = {0x1010, 0x100}, cell = 10, layout = 0, id = 20100002, count = 1 })
  .. host.row("item_instance", { cell = 9 })
host.server(8, reply({ record(1, bag) }))
local cells = show("bag", 1)
assert(#cells == 5 and cells[3].count == 5, "the stones grew to five, the horse left")

-- The worn armour wears down from 11 % to 10 % of its durability: the
-- player is told to repair it.
local worn = host.pack("b", 1) .. host.row("equip_instance",
  { guid = {0x2002, 0x100}, cell = 2, layout = 1, id = 10200001, count = 1, durability = 1000, max_durability = 10000 })
host.server(8, reply({ record(30, worn) }))
show("worn", 3)
local warned = false
for _, m in ipairs(host.shown()) do warned = warned or m.id == 20009 end
assert(warned, "the worn-down armour is reported")
