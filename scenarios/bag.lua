-- The player's hands in the bag: a stack moved, split with Ctrl and with
-- Shift, two stacks merged, a ring put on by dragging it onto its worn cell,
-- a sword taken off, a potion discarded after its question, an item locked
-- and another unlocked, items used (one asks first), and a tool armed on the
-- cursor and applied to a piece of equipment.
--
-- Each step prints what went to the server, the dialogs and messages the
-- player sees, and the bag after the server's answer where the step has one.

local BAG, WORN, OUTSIDE = 1, 3, 1001
local HOOK_QUERY_CURSOR, HOOK_CLICK, HOOK_RIGHT_CLICK, HOOK_CANCEL, HOOK_DROP = 1, 13, 15, 36, 16
local EVT_MSGBOX, ANSWER = 3900, 2
local SHIFT, CTRL = 16, 17

local POTION, BOX, CHARM = 20910001, 20910003, 20910002
local CUIRASS, WARD_RING = 10101000, 10400001  -- worn at position 3; a ring

-- The transcript shows what went to the server, the messages, dialogs and
-- script events as they happen; each step is announced first.
local function step(title) print("== " .. title) end

-- The one request of a step, as the server received it.
local function sent_one(what)
  local sent = host.sent()
  assert(#sent == 1, what .. ": one request, not " .. #sent)
  return sent[1].bytes
end

local function show_bag()
  for _, c in ipairs(host.cells(BAG)) do print(string.format("  bag cell %2d  item %d x%d", c.index, c.id, c.count)) end
end

local function drop(sc, si, dc, di, count)
  return host.hook(HOOK_DROP, host.pack("i4 i4 x8 i4 i4 x8 i4", sc, si, dc, di, count or -1))
end
local function cell(container, index) return host.pack("i4 i4", container, index) end

-- A package reply with the whole bag: each entry {cell, id, count, guid,
-- bound}; an entry of id 0 empties its cell.
local RECORD_SIZE = 35890
local function bag_reply(entries)
  local body = host.pack("b", #entries) .. string.rep("\0", 8)
  for _, e in ipairs(entries) do
    if e[2] == 0 then
      body = body .. host.row("item_instance", { cell = e[1] })
    else
      body = body .. host.row("item_instance",
        { guid = {e[4], 0x100}, cell = e[1], layout = 0, id = e[2], count = e[3], bound = e[5] or 0 })
    end
  end
  local record = string.char(1) .. body .. string.rep("\0", RECORD_SIZE - 1 - #body)
  host.server(8, host.pack("h B b", 0, 0, 1) .. record)
end

host.login{
  bag = {
    { guid = {0x1001, 0x100}, cell = 0, layout = 0, id = 20100001, count = 5 },
    { guid = {0x1002, 0x100}, cell = 1, layout = 0, id = POTION, count = 2, bound = 1 },
    { _layout = "equip_instance", guid = {0x1004, 0x100}, cell = 7, layout = 1, id = CUIRASS, count = 1 },
    { guid = {0x1010, 0x100}, cell = 10, layout = 0, id = POTION, count = 8 },
    { guid = {0x1011, 0x100}, cell = 11, layout = 0, id = POTION, count = 15 },
    { guid = {0x1013, 0x100}, cell = 13, layout = 0, id = BOX, count = 1 },
    { guid = {0x1014, 0x100}, cell = 14, layout = 0, id = BOX, count = 1, lock_time = -1 },
    { guid = {0x1015, 0x100}, cell = 15, layout = 0, id = CHARM, count = 1 },
    { _layout = "equip_instance", guid = {0x1016, 0x100}, cell = 16, layout = 1, id = WARD_RING, count = 1 },
  },
}
print("== the bag after the login")
show_bag()

-- A move of the whole stack onto an empty cell; the server moves it.
step("the stack of cell 0 dropped on cell 5")
drop(BAG, 0, BAG, 5)
assert(sent_one("the move") == host.pack("B B B B B B B i4", 7, 1, 1, 0, 0, 0, 5, 5), "the whole stack moves")
bag_reply({ {0, 0}, {5, 20100001, 5, 0x1001}, {1, POTION, 2, 0x1002, 1} })
show_bag()

-- Ctrl splits one unit off; Shift asks how many.
host.input{ keys = {CTRL} }
step("cell 5 dropped on cell 6 with Ctrl")
drop(BAG, 5, BAG, 6)
host.input{ keys = {SHIFT} }
step("cell 5 dropped on cell 6 with Shift")
drop(BAG, 5, BAG, 6)
host.input{ keys = {} }

-- Onto a stack of the same item: only the room that is left moves.
host.sent()
step("eight potions dropped on fifteen (stacks of twenty)")
drop(BAG, 10, BAG, 11)
assert(sent_one("the merge"):byte(8) == 5, "five potions fill the stack of fifteen")

-- Equipment goes on only where it is worn; the sword comes off into a free
-- cell.
step("the armour dragged onto a worn cell not its own, then onto its own")
drop(BAG, 7, WORN, 6)
drop(BAG, 7, WORN, 3)
step("the sword dragged from its worn cell into cell 12")
drop(WORN, 0, BAG, 12)

-- Two bound potions dropped outside: how many, then the destroy question.
step("the bound potions dropped outside the bag")
drop(BAG, 1, OUTSIDE, 0)
step("two of them, as the number dialog answered")
host.sent()
drop(BAG, 1, OUTSIDE, 0, 2)
assert(#host.sent() == 0, "bound items are not dropped on the ground")
step("the destroy question answered yes")
host.event(EVT_MSGBOX, ANSWER, 55446, 1)
assert(sent_one("the destroy"):byte(1) == 1, "the yes destroys the stack")

-- The lock mode: the cursor changes, a click asks, the answer locks; the
-- unlock mode unlocks at once.
step("the lock mode")
host.calls()
lua_Item_ToggleLockMode()
local answer = host.hook(HOOK_QUERY_CURSOR, "")
print("  the cursor query answers " .. answer .. ": " .. host.calls("IVistapane::SetQueryCursor")[1].args[1])
step("a click on the box in the lock mode")
host.hook(HOOK_CLICK, cell(BAG, 13))
step("the lock question answered yes")
host.event(EVT_MSGBOX, ANSWER, 54155, 1, BAG, 13)
lua_Item_ToggleUnlockMode()
step("a click on the locked box in the unlock mode")
host.hook(HOOK_CLICK, cell(BAG, 14))
host.hook(HOOK_CANCEL, "")

-- Uses: a potion is used at once, the box asks first.
step("a right click on the potions")
host.hook(HOOK_RIGHT_CLICK, cell(BAG, 11))
step("a right click on the box")
host.hook(HOOK_RIGHT_CLICK, cell(BAG, 13))
step("its question answered yes")
host.event(EVT_MSGBOX, ANSWER, 55902, 1)

-- The charm goes on the cursor and is applied to the ring in the bag.
step("a right click on the identification charm")
host.events()
host.hook(HOOK_RIGHT_CLICK, cell(BAG, 15))
for _, e in ipairs(host.events()) do
  if e.type == 3300 and e.code == 17 then print("  armed on the cursor: item event 17") end
end
host.calls()
host.hook(HOOK_QUERY_CURSOR, "")
print("  the cursor: " .. tostring(host.calls("IVistapane::SetQueryCursor")[1].args[1]))
step("a click on the ring with the charm")
host.sent()
host.hook(HOOK_CLICK, cell(BAG, 16))
assert(sent_one("the charm's use"):byte(9) == 5, "the charm is used on the ring")
step("cancel")
host.events()
host.hook(HOOK_CANCEL, "")
for _, e in ipairs(host.events()) do
  if e.type == 3300 and (e.code == 17 or e.code == 18 or e.code == 19) then
    print(string.format("  item event %d", e.code))
  end
end
