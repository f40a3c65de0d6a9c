-- The card workshops through both libraries: four level-3 fire cards (a
-- stack of two and two singles) compose into a level-4 card with a compose
-- charm; a level-4 card decomposes into four of level 3 with a decompose
-- charm; a level-5 water card is inlaid into the free hole of a bracer with
-- an inlay charm.

local BAG, OPERATION = 1, 7
local MSG_EQUIP = 22
local UIHOOK_CELL_DROP, UIHOOK_CELL_RCLICK = 16, 15
local EVT_SERVICE, SERVICE_OPEN = 3100, 9
local FUNC_CARD_DECOMPOSE = 102
local FIRE2, FIRE3, FIRE4, WATER5 = 30210020, 30210030, 30210040, 30310050
local COMPOSE_CHARM_3, DECOMPOSE_CHARM_4, INLAY_CHARM_2 = 21331030, 21332030, 21335020
local BRACER = 10800101

-- The transcript shows the script events, messages and requests as they
-- happen; the scenario prints the cells and the requests' fields.

local function hex(bytes)
  local out = {}
  for i = 1, #bytes do out[#out + 1] = string.format("%02x", bytes:byte(i)) end
  return table.concat(out, " ")
end

local function cells(container)
  local out = {}
  for _, cell in ipairs(host.cells(container)) do
    out[#out + 1] = cell.index .. "=" .. cell.id .. "x" .. cell.count
  end
  return table.concat(out, " ")
end

local function workshopRequests()
  local out = {}
  for _, request in ipairs(host.sent()) do
    if request.path == "request" then out[#out + 1] = request end
  end
  return out
end

local function drop(from, to)
  return host.hook(UIHOOK_CELL_DROP, host.pack("i4 i4 x8 i4 i4", BAG, from, OPERATION, to))
end

host.player({ level = 30 })

-- Compose: the dialog opens, the four cards are dropped into cells 0 to 3;
-- the charm is found in the bag.
assert(host.give(BAG, 0, FIRE3, 2))
assert(host.give(BAG, 1, FIRE3, 1))
assert(host.give(BAG, 2, FIRE3, 1))
assert(host.give(BAG, 3, COMPOSE_CHARM_3, 1))
print("bag: " .. cells(BAG))
assert(host.open("Forgehall.EquipCardCompose", 0), "the compose dialog opens")
lua_EquipCardCompose_SetOpen(1)
for _, d in ipairs({ { 0, 0 }, { 0, 1 }, { 1, 2 }, { 2, 3 } }) do
  assert(drop(d[1], d[2]) == 1, "the drop is the dialog's")
end
print("compose cells: " .. cells(OPERATION))

-- The player starts; the animation sends the request from its send phase.
lua_EquipCardCompose_Start(true, 0)
local sent, paints = {}, 0
while #sent == 0 and paints < 200 do
  host.paint(57)
  host.paint(58)
  paints = paints + 1
  sent = workshopRequests()
end
assert(#sent == 1, "one compose request")
print("compose request after " .. paints .. " paints: function " .. sent[1].func .. ": " .. hex(sent[1].bytes:sub(1, 29)))

-- The server answers with success; the result plays and the cells empty.
assert(host.server(MSG_EQUIP, host.pack("h B", 0, 5)) == 1)
local more = 0
while lua_EquipCardCompose_IsIdle() == 0 and more < 300 do
  host.paint(57)
  more = more + 1
end
assert(lua_EquipCardCompose_IsIdle() == 1, "the animation ended")
print("compose result played in " .. more .. " paints; cells: '" .. cells(OPERATION) .. "'")
lua_EquipCardCompose_SetOpen(0)

-- Decompose: the NPC service opens the dialog; a right click puts the
-- level-4 card into the card cell, which shows the four cards it gives.
assert(host.give(BAG, 10, FIRE4, 1))
assert(host.give(BAG, 11, DECOMPOSE_CHARM_4, 1))
host.event(EVT_SERVICE, SERVICE_OPEN, 0, FUNC_CARD_DECOMPOSE)
assert(host.hook(UIHOOK_CELL_RCLICK, host.pack("i4 i4", BAG, 10)) == 1, "the card is placed")
print("decompose cells: " .. cells(OPERATION))
print("decompose charms: " .. table.concat({ CountStoneDeComposeCharm() }, ", ") .. "; cost " .. DecomposeGetCost())
DecomposeCard()
sent = workshopRequests()
assert(#sent == 1, "one decompose request")
print("decompose request: function " .. sent[1].func .. ": " .. hex(sent[1].bytes:sub(1, 9)))
assert(host.server(MSG_EQUIP, host.pack("h B", 0, 16)) == 1)
print("decompose cells after the result: '" .. cells(OPERATION) .. "'")
DecomposeToggleStatus(0)

-- Inlay: the water card is picked as the tool and applied to the bracer,
-- whose hole 0 holds a fire card; the pair fills the dialog.
assert(host.give(BAG, 20, WATER5, 1))
assert(host.give(BAG, 21, BRACER, 1, { [96] = host.pack("B B B i4", 2, 1, 0, FIRE2) }))
assert(host.give(BAG, 22, INLAY_CHARM_2, 1))
assert(host.pick(BAG, 20) == 1, "the inlay takes the card as its tool")
assert(host.apply(BAG, 20, BAG, 21) == 1, "the inlay takes the application")
print("inlay cells: " .. cells(OPERATION) .. "; card level " .. BesetGetCardLevel())
lua_EquipBeset_Confirm(true, 0)
sent = workshopRequests()
assert(#sent == 1, "one inlay request")
print("inlay request: function " .. sent[1].func .. ": " .. hex(sent[1].bytes:sub(1, 15)))
assert(host.server(MSG_EQUIP, host.pack("h B", 0, 4)) == 1)
print("inlay cells after the result: " .. cells(OPERATION))
lua_EquipBeset_SetOpen(0)
