-- The combat-power score of the demo character: the character logs in with
-- its sword, its armour and its pet, the host's base-score sources and
-- skill records give their values, and the host asks for the score; it is
-- shown as the panel's digits. The ring from the bag is then put on (the
-- server's package reply moves it), the host says the character changed,
-- and the score is shown again. Last the breakdown panel's tree of the
-- player's own list is printed as the list control sees it: each node with
-- its row's height and the texts drawn in its row.

local OWN_LIST = 1031
local EVT_CLIENT, CLIENT_CAPABILITY_CHANGED = 2600, 1132
local EVT_CHARACTER_ATTRS = 5200
local UIHOOK_CELL_DRAW, UIHOOK_LIST_ITEM, UIHOOK_LIST_COUNT = 17, 26, 27
local NODE_TOTAL = 10000
local RING = 10300001

host.scores{ source1 = 400, source2 = 12, source3 = 8, delvehall = 30,
             categories = { [0] = { 3, 4 }, [2] = { 101, 102 }, [6] = { 5 } } }
host.login()

-- The pet in pet cell 0, slot 0: rank 45, two skills (one of level 3, one
-- of level 1), its aptitudes, stage, training, growth, grade and two extra
-- bytes; the pet data holds it in its slot under the name the player gave it.
local FOX = 40100001
local pet = host.give(8, 0, FOX, 1, {
  [8] = host.pack("b", 0),
  [38] = host.pack("h", 45),
  [145] = host.pack("B i4 x2 B i4", 1, 30020103, 1, 30020201),  -- entries of 7 bytes
  [102] = host.pack("i4 x8 i4", 1200, 1300),
  [185] = host.pack("b h", 2, 50),
  [50] = host.pack("B", 3),
  [60] = host.pack("B B B B", 2, 5, 4, 2),
})
for _, cell in ipairs(host.cells(8)) do
  if cell.index == 0 then host.pet(0, { guid_low = cell.guid_low, guid_high = cell.guid_high, name = host.gbk("小白") }) end
end

-- One row of the own list drawn: the digits of the strip and the texts.
local function draw(node)
  host.calls()
  host.hook(UIHOOK_CELL_DRAW, host.pack("i4 i4 i4 i4 i4 i4", 100, 50, 243, 33, OWN_LIST, node))
  local digits, texts = {}, {}
  for _, call in ipairs(host.calls()) do
    if call.op == "IImage::Draw" and call.args[1]:find("digits") then digits[#digits + 1] = call.args[4] end
    if call.op == "IRenderer::DrawText" then texts[#texts + 1] = host.utf8(call.args[5]) end
  end
  return table.concat(digits), table.concat(texts, " ")
end

local function show(when)
  local value = lua_FightingCapability_GetValue()
  local digits = draw(NODE_TOTAL)
  print(string.format("%s: combat power %d, the panel shows %s", when, value, digits))
  assert(digits == tostring(value), "the digits are the total")
  for _, fired in ipairs(host.fired()) do print("  script event " .. fired.id .. " " .. fired.name) end
end

host.fired()
host.event(EVT_CLIENT, CLIENT_CAPABILITY_CHANGED)
show("logged in")

-- The player puts the ring on: the server moves it from bag cell 7 to worn
-- position 6 (a package reply of both containers).
local RECORD_SIZE = 35890
local function record(kind, body) return string.char(kind) .. body .. string.rep("\0", RECORD_SIZE - 1 - #body) end
local function reply(records) return host.pack("h B b", 0, 0, #records) .. table.concat(records) end
local bag = host.pack("b", 1) .. string.rep("\0", 8) .. host.row("item_instance", { cell = 7 })
local worn = host.pack("b", 1) .. host.row("equip_instance",
  { guid = {0x1004, 0x100}, cell = 6, layout = 1, id = RING, count = 1, durability = 4000, max_durability = 4000 })
host.server(8, reply({ record(1, bag), record(30, worn) }))
local ringWorn = false
for _, cell in ipairs(host.cells(3)) do ringWorn = ringWorn or (cell.index == 6 and cell.id == RING) end
assert(ringWorn, "the ring is worn at position 6")
host.event(EVT_CHARACTER_ATTRS, 2)
show("ring put on")

-- The tree: the children of a node (kind 26; the top-level nodes are the
-- children of -1) and its ancestry (kind 27), as the list asks for them.
local function children(node)
  local _, answer = host.hook(UIHOOK_LIST_ITEM, host.pack("i4", node), "#" .. OWN_LIST)
  local fields = { host.unpack("i4 i4 i4 i4 i4 x16 i4 i4 i4 i4 i4 i4 i4 i4 i4", answer) }
  local list = {}
  for i = 1, fields[6] do list[i] = fields[6 + i] end
  return list, fields[5]
end
local function depth(node)
  local _, answer = host.hook(UIHOOK_LIST_COUNT, host.pack("i4", node), "#" .. OWN_LIST)
  return host.unpack("x4 i4", answer) - 2
end
local function walk(node)
  local list = children(node)
  for _, child in ipairs(list) do
    local _, height = children(child)
    local _, texts = draw(child)
    print(string.format("%s%d (height %d) %s", string.rep("  ", depth(child)), child, height, texts))
    walk(child)
  end
end
print("the breakdown panel:")
walk(-1)
