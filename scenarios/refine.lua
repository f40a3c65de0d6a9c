-- The road of one refine request through both libraries: the player opens the
-- refine dialog, drops a sword on the refine cell, the stones are found in the
-- bag and greyed, the refine starts, the account lock allows it, the
-- animation plays and sends the request from its send phase, the server
-- answers with success, the dialog shows the result and refreshes on the bag
-- update.

local BAG, OPERATION = 1, 7
local SWORD, BOUND_STONE, STONE = 10100012, 20346031, 20346030
local MSG_PACKAGE, MSG_EQUIP = 8, 22
local UIHOOK_CELL_DROP = 16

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

-- The bag: a grade-12 sword in cell 4, two bound stones in cell 7, five
-- stones in cell 9.
assert(host.give(BAG, 4, SWORD, 1), "the item module makes the sword")
assert(host.give(BAG, 7, BOUND_STONE, 2))
assert(host.give(BAG, 9, STONE, 5))
print("bag: " .. cells(BAG))

-- The UI opens the dialog; its script marks the window open.
assert(host.open("Forgehall.EquipRefine", 0), "the refine dialog opens")
lua_Refine_SetOpen(1)

-- The sword is dropped from bag cell 4 onto the refine cell (7:0).
local answer = host.hook(UIHOOK_CELL_DROP, host.pack("i4 i4 x8 i4 i4", BAG, 4, OPERATION, 0))
assert(answer == 1, "the drop is the refine's")
print("refine cells: " .. cells(OPERATION))
print("cost: " .. table.concat({ lua_Refine_GetCost() }, ", "))

-- The player starts; the lock asks whose operation it is and grants it.
lua_Refine_Start()
assert(lua_Refine_IsIdle() == 0, "the animation started")

-- The animation plays on the dialog's paints; its send phase sends.
local paints = 0
local sent = {}
while #sent == 0 and paints < 200 do
  host.paint(57)
  host.paint(58)
  paints = paints + 1
  for _, request in ipairs(host.sent()) do
    if request.path == "request" then sent[#sent + 1] = request end
  end
end
assert(#sent == 1, "one refine request")
print("sent after " .. paints .. " paints: function " .. sent[1].func .. ", " .. #sent[1].bytes .. " bytes")
print("request: " .. hex(sent[1].bytes:sub(1, 34)))
assert(sent[1].bytes:sub(1, 17) == string.char(1, 0, 0, 1, 255, 4, 1, 2, 0, 1, 255, 7, 2, 1, 255, 9, 1))

-- The server answers: success, the sword still in bag cell 4.
assert(host.server(MSG_EQUIP, host.pack("h B b", 0, 1, 4)) == 1)
for _, shown in ipairs(host.shown()) do print("shown: " .. shown.kind .. " " .. shown.id .. " " .. shown.text) end

-- The result plays to its end.
local more = 0
while lua_Refine_IsIdle() == 0 and more < 300 do
  host.paint(57)
  more = more + 1
end
assert(lua_Refine_IsIdle() == 1, "the animation ended")
print("result played in " .. more .. " paints")

-- The bag update arrives; the dialog refreshes.
host.server(MSG_PACKAGE, host.pack("B B", 0, 0))
print("refine cells: " .. cells(OPERATION))

-- The window closes.
lua_Refine_SetOpen(0)
print("refine cells after closing: " .. cells(OPERATION))
