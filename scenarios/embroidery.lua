-- The fashion workshops and the equipment exchange through both libraries:
-- a fashion's open hole is embroidered (the material cell plays its
-- animation); a hole of another fashion is opened with bound shuttles once
-- the player says yes; the attributes of one bound fashion are transferred
-- onto another; and an iron sword is exchanged for a better one by recipe.

local BAG, OPERATION, TRANSFER = 1, 7, 48
local EXCHANGE, EXCHANGE_LIST = 95, 19
local MSG_EQUIP = 22
local UIHOOK_CELL_RCLICK, UIHOOK_CELL_DROP, UIHOOK_CELL_DRAW, UIHOOK_CELL_TOOLTIP = 15, 16, 17, 31
local EVT_SERVICE, SERVICE_OPEN = 3100, 9
local FUNC_EMBROID_OPEN, FUNC_EMBROID, FUNC_EMBROID_TRANSFER = 106, 107, 157
local FASHION = 10900101
local SHUTTLE, MATERIAL, CLEAR_TOOL = 20718010, 20720010, 20722010
local IRON_SWORD, RED_SWORD = 10910101, 10910201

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

local function sent()
  local out = {}
  for _, request in ipairs(host.sent()) do out[#out + 1] = request end
  return out
end

local function rightClick(container, cell)
  return host.hook(UIHOOK_CELL_RCLICK, host.pack("i4 i4", container, cell))
end

-- A fashion's instance: its hole entries {hole, state, attribute, value},
-- bound or not.
local function fashion(holes, bound)
  local patches = { [15] = string.char(bound and 1 or 0), [220] = string.char(#holes) }
  for i, h in ipairs(holes) do
    patches[221 + (i - 1) * 6] = host.pack("b b b x1 H", h[1], h[2], h[3], h[4])
  end
  return patches
end

-- An ItemInstance block of equipment as a server's reply carries it, with
-- the fashion entries of its holes.
local function instance(id, bound, holes)
  local block = host.pack("I4 I4 B B i4 B B", 0, 0, 0, 1, id, 1, bound and 1 or 0) .. string.rep("\0", 283)
  holes = holes or {}
  local entries = string.char(#holes)
  for _, h in ipairs(holes) do entries = entries .. host.pack("b b b x1 H", h[1], h[2], h[3], h[4]) end
  return block:sub(1, 220) .. entries .. block:sub(221 + #entries)
end

host.player({ level = 30 })

-- Embroider: the service opens the embroider tab; the fashion with hole 1
-- embroidered (attribute 18) and hole 0 open goes into the dialog with a
-- right click, the materials and clear tools of the bag are counted.
assert(host.give(BAG, 4, FASHION, 1, fashion({ { 0, 1, 0, 0 }, { 1, 2, 18, 25 } })))
assert(host.give(BAG, 5, MATERIAL, 3))
assert(host.give(BAG, 6, CLEAR_TOOL, 1))
host.event(EVT_SERVICE, SERVICE_OPEN, 0, FUNC_EMBROID)
assert(rightClick(BAG, 4) == 1, "the fashion is the dialog's")
print("embroider cells: " .. cells(OPERATION))
lua_Embroid_Embroider(0)
local requests = sent()
assert(#requests == 1, "one embroider request")
print("embroider request: function " .. requests[1].func .. ": " .. hex(requests[1].bytes:sub(1, 10)))
-- The server embroidered the hole; the material cell's animation steps
-- every 20 ms through its eight frames.
assert(host.server(MSG_EQUIP, host.pack("h B", 0, 19)) == 0)
local frames = {}
for _ = 1, 10 do
  host.tick(20)
  host.calls()
  host.hook(UIHOOK_CELL_DRAW, host.pack("i4 i4 i4 i4 i4 i4", 100, 50, 36, 36, OPERATION, 4))
  local frame = "-"
  for _, call in ipairs(host.calls("IImage::DrawPart")) do
    if call.args[1]:find("effectembroid", 1, true) then frame = tostring(call.args[4]) end
  end
  frames[#frames + 1] = frame
end
print("material cell frames: " .. table.concat(frames, " "))
lua_Embroid_ReleaseFashion()
lua_Embroid_SetTab(-1)

-- Open a hole: the unbound fashion needs two shuttles for hole 1; the bag
-- has one unbound and one bound, so the player is asked first.
assert(host.give(BAG, 10, FASHION, 1, fashion({ { 0, 2, 21, 30 } })))
assert(host.give(BAG, 11, SHUTTLE, 1))
assert(host.give(BAG, 12, SHUTTLE, 1, { [15] = "\1" }))
host.event(EVT_SERVICE, SERVICE_OPEN, 0, FUNC_EMBROID_OPEN)
assert(rightClick(BAG, 10) == 1)
lua_Embroid_OpenHole(1)
assert(#sent() == 0, "nothing goes before the answer")
host.answer(1)
requests = sent()
assert(#requests == 1, "the open-hole request after the yes")
print("open-hole request: function " .. requests[1].func .. ": " .. hex(requests[1].bytes:sub(1, 16)))
assert(host.server(MSG_EQUIP, host.pack("h B", 0, 18)) == 0)
lua_Embroid_ReleaseFashion()
lua_Embroid_SetTab(-1)

-- Transfer: two bound fashions in the panel's slots; the server answers
-- with the fashion that received the attributes, the panel's result.
assert(host.give(BAG, 20, FASHION, 1, fashion({}, true)))
assert(host.give(BAG, 21, FASHION, 1, fashion({ { 0, 2, 26, 40 }, { 1, 2, 25, 40 } }, true)))
host.event(EVT_SERVICE, SERVICE_OPEN, 0, FUNC_EMBROID_TRANSFER)
assert(rightClick(BAG, 20) == 1 and rightClick(BAG, 21) == 1)
print("transfer slots: " .. cells(TRANSFER))
lua_SendAttrChangeReqToSvr()
requests = sent()
assert(#requests == 1, "one transfer request")
print("transfer request: function " .. requests[1].func .. ": " .. hex(requests[1].bytes:sub(1, 9)))
assert(host.server(MSG_EQUIP, host.pack("h B", 0, 32) .. instance(FASHION, true, { { 0, 2, 26, 40 }, { 1, 2, 25, 40 } })) == 0)
local _, record = host.hook(UIHOOK_CELL_TOOLTIP, host.pack("i4 i4", TRANSFER, 99))
local text = record:sub(29)
text = text:sub(1, (text:find("\0", 1, true) or #text + 1) - 1)
print("transfer slots after the result: '" .. cells(TRANSFER) .. "'; the result: " ..
      host.utf8(text):gsub("\n", " / "))
lua_Embroid_SetTab(-1)

-- Exchange: with the exchange dialog shown, the red sword is chosen in the
-- NPC's list (the host shows it in cell 1); the iron sword dragged onto the
-- exchange cells goes in, the preview shows the upgraded sword and what is
-- still needed.
host.dialog_shown(4, true)
assert(host.give(EXCHANGE_LIST, 0, RED_SWORD, 1))
MarkItemChosen(0)
assert(host.give(EXCHANGE, 1, RED_SWORD, 1))
assert(host.give(BAG, 15, IRON_SWORD, 1))
host.hook(UIHOOK_CELL_DROP, host.pack("i4 i4 x8 i4 i4", BAG, 15, EXCHANGE, 2))
requests = sent()
assert(#requests == 1, "one preview request")
print("preview request: function " .. requests[1].func .. ": " .. hex(requests[1].bytes:sub(1, 9)))
assert(host.server(MSG_EQUIP, host.pack("h B", 0, 12) .. instance(RED_SWORD, false)) == 0)
print("exchange cells: " .. cells(EXCHANGE))
DoEquipUpdate()
requests = sent()
print("exchange request: function " .. requests[1].func .. ": " .. hex(requests[1].bytes:sub(1, 9)))
assert(host.server(MSG_EQUIP, host.pack("h B", 0, 11)) == 0)
OnEndUpgrade()
print("exchange cells at the end: " .. cells(EXCHANGE))
