-- The road of an equipment item whose time limit runs out while it is worn:
-- the ring's record is marked time-limited, the demo character logs in with
-- the ring worn (three seconds left) and a shortcut to it on the bar, the
-- clock runs, the ring's item object raises the time-up event and the item
-- module tells the server which cell holds the item that ran out.
--
-- The scenario prints the cell the request names and the cell the ring is
-- worn in; it does not judge them.

local RING = 10300001                      -- worn at position 6
local BAG, SHORTCUTS, WORN = 1, 2, 3
local EVT_ITEM, ITEM_TIME_UP = 3300, 3
local PKG_OP_TIME_UP = 25

-- The ring's record says it has a time limit (the equipment record's flag
-- at 775), so its item object counts down.
host.patch("item_equipment", RING, 775, string.char(1))

-- The demo character with the ring worn, counting always (kind 2) with three
-- seconds left, one potion in the bag and a shortcut to the ring in cell 0.
host.login{
  bag = {
    { guid = {0x1001, 0x100}, cell = 0, layout = 0, id = 20100001, count = 5 },
  },
  worn = {
    { _layout = "equip_instance", guid = {0x2006, 0x100}, cell = 6, layout = 1, id = RING, count = 1,
      durability = 4000, max_durability = 4000, time_limit = 2, seconds_left = 3 },
  },
  shortcuts = {
    { cell = 0, kind = 1, value = RING },
  },
}

local function where(container)
  for _, cell in ipairs(host.cells(container)) do
    if cell.id == RING then return container .. ":" .. cell.index end
  end
end
print("the ring: worn at " .. tostring(where(WORN)) .. ", shortcut at " .. tostring(where(SHORTCUTS)))
print("worn equipment is server container " .. host.call("Wareloft", "ToServerContainer", WORN) ..
      ", the shortcut bar " .. host.call("Wareloft", "ToServerContainer", SHORTCUTS))

-- Only what happens from here on.
host.events()
host.calls()
host.sent()

for second = 1, 4 do host.tick(1000) end

local timeUps = 0
for _, e in ipairs(host.events()) do
  if e.type == EVT_ITEM and e.code == ITEM_TIME_UP then
    timeUps = timeUps + 1
    print("time up raised by module " .. e.sender)
  end
end
assert(timeUps == 1, "the ring's time runs out once")

-- What the modules asked of the host meanwhile: the request went out
-- through the send buffer, and the ring's look left the player's model.
local sends, looks = 0, {}
for _, call in ipairs(host.calls()) do
  if call.op == "INetSender::Send" then sends = sends + 1 end
  if call.op == "IActorModel::ClearPart" then looks[#looks + 1] = call.args[2] end
end
print("sends: " .. sends .. ", model parts cleared at positions: " .. table.concat(looks, ", "))
local requests = 0
for _, request in ipairs(host.sent()) do
  local op, container, page, index = host.unpack("B B B B", request.bytes)
  if op == PKG_OP_TIME_UP then
    requests = requests + 1
    print(string.format("time-up request: server container %d, page %d, cell %d", container, page, index))
  end
end
assert(requests == 1, "one time-up request")
