-- The HP/MP reservoir from putting it in to taking it out, and a reputation
-- rising through a level: the player asks to put a reservoir from the bag in,
-- the server answers and allows the automatic refill, the reservoir heals the
-- player and drains, the player's HP falls below one percent, the module
-- refills by itself after its 4000 ms period, and the player takes the
-- reservoir out at an NPC. Then the server reports a reputation value that
-- crosses a level.

local BAG, RESERVOIR_SLOT = 1, 109
local RESERVOIR = 25800001                 -- pools of 20000 / 10000, heals of 500 / 300
local CELL = 5
local MSG_COMMON, MSG_ITEM_ATTR, MSG_HPMP = 15, 47, 121
local KEY = "Forgehall.HpMpContainer"

local function hex(bytes)
  local out = {}
  for i = 1, #bytes do out[#out + 1] = string.format("%02x", bytes:byte(i)) end
  return table.concat(out, " ")
end

local function requests()
  for _, request in ipairs(host.sent()) do
    print("request: " .. request.path .. " " .. request.msg .. ": " .. hex(request.bytes))
  end
end

local function info()
  local t = lua_UpdateHpMpContainerInfo()
  if not t then return "no reservoir" end
  return string.format("HP %d/%d, MP %d/%d, pet HP %d/%d, pet MP %d/%d, refill %d gold, automatic %d",
    t.nActHpCur, t.nActHpTotal, t.nActMpCur, t.nActMpTotal, t.nPetHpCur, t.nPetHpTotal,
    t.nPetMpCur, t.nPetMpTotal, t.nGlodNeed, t.nAutoRecover)
end

-- The server lowers one pool of the reservoir in the bag (kind 101 player HP).
local function pool(kind, value)
  host.server(MSG_ITEM_ATTR, host.pack("B b x1 b x1 B B i4", 1, BAG, CELL, 1, kind, value))
end

host.player{ level = 40 }
host.money{ gold = 50 }

-- A full reservoir in bag cell 5: four pools of current, total and heal step.
local pools = host.pack("i4 i4 I2 i4 i4 I2 i4 i4 I2 i4 i4 I2",
  20000, 20000, 500, 10000, 10000, 300, 20000, 20000, 500, 10000, 10000, 300)
assert(host.give(BAG, CELL, RESERVOIR, 1, { [43] = pools }), "the item module makes the reservoir")

-- The player puts it in; the server agrees.
host.call(KEY, "RequestPutOrTakeOut", CELL)
requests()
host.server(MSG_HPMP, host.pack("i2 B B", 0, 2, CELL))
assert(#host.cells(RESERVOIR_SLOT) == 1, "the reservoir is in")
for _, cell in ipairs(host.cells(RESERVOIR_SLOT)) do
  print("reservoir cell " .. cell.index .. ": a reference (category " .. cell.category .. ") to item " .. cell.id)
end
print("reservoir: " .. info())

-- The server allows the automatic refill.
host.server(MSG_COMMON, host.pack("B B B B", 55, 1, 0, 1))
print("reservoir: " .. info())

-- The reservoir heals the player by its heal step, then the player's HP
-- falls far below one percent of the pool.
pool(101, 19500)
pool(101, 150)
print("reservoir: " .. info())

-- The module checks every 4000 ms and asks the server to refill.
local ticks, refilled = 0, false
while ticks < 100 and not refilled do
  host.tick(100)
  ticks = ticks + 1
  local sent = host.sent()
  if #sent > 0 then
    print("after " .. ticks * 100 .. " ms: " .. sent[1].msg .. ": " .. hex(sent[1].bytes))
    refilled = true
  end
end
assert(refilled, "the module asks for a refill")
host.server(MSG_HPMP, host.pack("i2 B", 0, 1))
print("reservoir: " .. info())

-- At an NPC the player takes the reservoir out.
host.npc(3001)
host.call(KEY, "RequestPutOrTakeOut", -1)
requests()
host.server(MSG_HPMP, host.pack("i2 B", 0, 3))
assert(#host.cells(RESERVOIR_SLOT) == 0, "the reservoir is out")
print("reservoir cells: " .. #host.cells(RESERVOIR_SLOT) .. "; " .. info())

-- A reputation rises through a level (reputation 1, level 1 from 100).
host.server(MSG_COMMON, host.pack("B i2 i4", 20, 1, 80))
host.server(MSG_COMMON, host.pack("B i2 i4", 20, 1, 120))
for _, event in ipairs(host.events()) do
  if event.type == 4600 then
    print("event 4600/" .. event.code .. " from " .. event.sender .. ": " .. table.concat(event.params, ", "))
  end
end
print("level text: " .. host.utf8(host.call("Forgehall.ReputationSystem", "GetLevelText", 1, 120)))
