-- The bag sorted: three stacks of herbs are merged, two of pills, then the
-- kinds are put in order (consumables, equipment, other items, growth items
-- last), with a potion whose time ran out keeping its cell. The sort sends
-- every move at once, computed ahead of the server's answers; the server
-- here carries them out in order (a move onto another item exchanges the
-- two) and answers with the bag.
--
-- The scenario prints the bag, each move request and the bag the server
-- sends back.

local BAG = 1
local HERB, PILL, FRUIT, TIMED = 20920001, 20920002, 20920003, 20920004  -- data/sorting.lua
local ARMOUR = 10600102  -- a piece of the suit of data/tooltips.lua
local PKG_OP_MOVE = 7

local function show(title, bag)
  print("== " .. title)
  for _, c in ipairs(bag) do
    print(string.format("  cell %2d  %-8s x%d", c.index, host.utf8(host.call("Wareloft", "GetItemName", c.id)), c.count))
  end
end

host.login{
  bag = {
    { guid = {0x1101, 0x100}, cell = 0, layout = 0, id = HERB, count = 3 },
    { guid = {0x1102, 0x100}, cell = 1, layout = 0, id = FRUIT, count = 2 },
    { guid = {0x1103, 0x100}, cell = 2, layout = 0, id = HERB, count = 5 },
    { guid = {0x1104, 0x100}, cell = 3, layout = 0, id = TIMED, count = 1, time_limit = 1, seconds_left = 0 },
    { _layout = "equip_instance", guid = {0x1105, 0x100}, cell = 4, layout = 1, id = ARMOUR, count = 1,
      durability = 4000, max_durability = 4000 },
    { guid = {0x1106, 0x100}, cell = 5, layout = 0, id = HERB, count = 9 },
    { guid = {0x1107, 0x100}, cell = 6, layout = 0, id = PILL, count = 4 },
    { guid = {0x1108, 0x100}, cell = 8, layout = 0, id = PILL, count = 7 },
  },
}
show("the bag", host.cells(BAG))

-- The server's bag: the cells as the login put them, by index.
local bag = {}
for _, c in ipairs(host.cells(BAG)) do
  bag[c.index] = { id = c.id, count = c.count, guid = c.guid_low, instance = c.instance }
end

host.sent()
print("== lua_Item_SortBag(0): the whole bag")
lua_Item_SortBag(0)
local moves = host.sent()
assert(#moves > 0, "the bag is sorted with move requests")
local nextGuid = 0x1200
for _, request in ipairs(moves) do
  local op, _, _, _, from, _, to, count = host.unpack("B B B B B B B i4", request.bytes)
  assert(op == PKG_OP_MOVE, "every request is a move")
  print(string.format("  move %d from cell %d to cell %d", count, from, to))
  -- The server carries the move out.
  local source, target = bag[from], bag[to]
  if target and target.id == source.id then
    target.count, source.count = target.count + count, source.count - count
    if source.count == 0 then bag[from] = nil end
  elseif target then
    bag[from], bag[to] = target, source
  elseif count < source.count then
    nextGuid = nextGuid + 1
    source.count = source.count - count
    bag[to] = { id = source.id, count = count, guid = nextGuid }
  else
    bag[from], bag[to] = nil, source
  end
end
assert(#host.sent() == 0, "nothing waits for the replies")

-- The server's answer: every cell the sort touched, in the bag's record.
local RECORD_SIZE = 35890
local body = host.pack("b", 10) .. string.rep("\0", 8)
for index = 0, 9 do
  local c = bag[index]
  if not c then
    body = body .. host.row("item_instance", { cell = index })
  elseif c.id == ARMOUR then
    body = body .. host.row("equip_instance", { guid = {c.guid, 0x100}, cell = index, layout = 1, id = c.id, count = 1,
                                                durability = 4000, max_durability = 4000 })
  else
    body = body .. host.row("item_instance", { guid = {c.guid, 0x100}, cell = index, layout = 0, id = c.id,
                                               count = c.count, time_limit = c.id == TIMED and 1 or 0 })
  end
end
host.server(8, host.pack("h B b", 0, 0, 1) .. string.char(1) .. body .. string.rep("\0", RECORD_SIZE - 1 - #body))
show("the bag the server sends back", host.cells(BAG))
