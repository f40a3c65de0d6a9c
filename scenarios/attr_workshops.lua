-- The attribute workshops through both libraries, one road of each: a
-- blessing cast on a sword and the apply of its rolled values; the merge of
-- an old helm's attributes onto a new one; a wash of a sword with five of
-- its copies; an attribute repair; and the refine split of a refined blade.
-- The transcript shows the script events, messages and requests as they
-- happen; the scenario prints what the player sees besides.

local BAG = 1
local MSG_EQUIP = 22
local EVT_ITEM, ITEM_BEFORE_DROP = 3300, 20
local EVT_CLIENT, CLIENT_DIALOG_BUTTON = 2600, 1301
local EVT_SERVICE, SERVICE_OPEN, CHOICE_SELECT, CHOICE_CONFIRM = 3100, 9, 5, 7
local EVT_MSGBOX, MSGBOX_ANSWER = 3900, 2
local UIHOOK_CELL_DROP, UIHOOK_CELL_DRAW = 16, 17

local function hex(bytes)
  local out = {}
  for i = 1, #bytes do out[#out + 1] = string.format("%02x", bytes:byte(i)) end
  return table.concat(out, " ")
end

-- The requests since the last look, with their bytes up to the last one set.
local function requests()
  local out = {}
  for _, request in ipairs(host.sent()) do
    local bytes = request.bytes:gsub("%z+$", "")
    local to = request.func and (request.msg .. " for function " .. request.func) or tostring(request.msg)
    out[#out + 1] = request.path .. " " .. to .. ": " .. hex(bytes)
  end
  return out
end

local function show(what, lines)
  for _, line in ipairs(lines) do print(what .. ": " .. line) end
end

-- The item module's question before it moves an item between cells.
local function dropInto(bagCell, container, cell)
  return host.event(EVT_ITEM, ITEM_BEFORE_DROP, BAG, bagCell, container, cell)
end
local function button(command) return host.event(EVT_CLIENT, CLIENT_DIALOG_BUTTON, command) end
local function result(opcode, ...) return host.server(MSG_EQUIP, host.pack("h B", 0, opcode) .. string.char(...)) end
local function drawCell(container, cell)
  return host.hook(UIHOOK_CELL_DRAW, host.pack("i4 i4 i4 i4 i4 i4", 100, 50, 36, 36, container, cell))
end
-- Bytes of the EquipData of an instance, for host.give.
local function equipData(fields)
  local patches = {}
  for offset, value in pairs(fields) do patches[16 + offset] = string.char(value) end
  return patches
end

host.money({ silver1 = 20000, silver2 = 0 })

-- Blessing cast ------------------------------------------------------------
-- A sword blessed with attack 12% and hit 30, a bound charm in the bag.
local BLESSED_SWORD, CHARM_BOUND, GODBLESS = 10110197, 20497011, 1652
assert(host.give(BAG, 4, BLESSED_SWORD, 1, { [16 + 65] = string.char(2, 7, 2, 12, 0, 11, 0, 30, 0) }))
assert(host.give(BAG, 9, CHARM_BOUND, 2, { [15] = "\1" }))
host.event(EVT_SERVICE, SERVICE_OPEN, 0, 90)
lua_EquipGodBlessCast_OpenUI()
assert(dropInto(4, GODBLESS, 0) == 1, "the sword goes into the blessing cell")
-- The sword is not bound: the player is asked and allows bound charms.
assert(host.event(EVT_SERVICE, CHOICE_SELECT, -2, 1) == 1)
assert(host.event(EVT_SERVICE, CHOICE_CONFIRM, -2, 1) == 1)
button(66300)
show("blessing", requests())
-- The server rolls attack 20% and hit 35; the effect plays for a second.
result(15, 2, 7, 2, 20, 0, 11, 0, 35, 0)
drawCell(GODBLESS, 0)
host.tick(1001)
drawCell(GODBLESS, 0)
button(66302)
show("blessing", requests())
result(27)
lua_EquipGodBlessCast_CloseUI()

-- Attribute merge ----------------------------------------------------------
-- The old helm (grade 2) over the new one (grade 0) takes five scrolls.
local OLD_HELM, NEW_HELM, SCROLL, MERGE = 10130002, 10130003, 20732010, 1650
assert(host.give(BAG, 5, NEW_HELM, 1))
assert(host.give(BAG, 6, OLD_HELM, 1))
assert(host.give(BAG, 10, SCROLL, 5, { [15] = "\1" }))
host.event(EVT_SERVICE, SERVICE_OPEN, 0, 121)
lua_EquipAttrMerge_OpenUI()
assert(dropInto(5, MERGE, 0) == 1 and dropInto(6, MERGE, 1) == 1, "the helms go into their cells")
show("merge", requests())
-- The preview: the new helm as it will be.
result(26, 0)
button(66301)
host.event(EVT_SERVICE, CHOICE_SELECT, -1, 1)
host.event(EVT_SERVICE, CHOICE_CONFIRM, -1, 1)
show("merge", requests())
result(25)
lua_EquipAttrMerge_CloseUI()

-- Wash ---------------------------------------------------------------------
-- A sword at step 1 and five copies, one with a card inlaid; two wash stones.
local WASH_SWORD, WASH_STONE, WASH = 10140001, 20754000, 1659
assert(host.give(BAG, 11, WASH_SWORD, 1, equipData({ [10] = 1 })))
for k = 1, 5 do
  assert(host.give(BAG, 11 + k, WASH_SWORD, 1, equipData({ [81] = k == 3 and 1 or 0 })))
end
assert(host.give(BAG, 17, WASH_STONE, 2))
host.event(EVT_SERVICE, SERVICE_OPEN, 0, 151)
lua_OpenEquipWashUI(1)
for cell = 0, 5 do assert(dropInto(11 + cell, WASH, cell) == 1) end
button(66303)
-- The copy with a card asks first; the player agrees.
host.event(EVT_MSGBOX, MSGBOX_ANSWER, 55448, 1)
show("wash", requests())
result(28, 1)
lua_OpenEquipWashUI(0)

-- Attribute repair ---------------------------------------------------------
local REPAIR_SWORD, OPERATION = 10100001, 7
assert(host.give(BAG, 3, REPAIR_SWORD, 1))
host.event(EVT_SERVICE, SERVICE_OPEN, 0, 83)
lua_EquipAttrRepair_SetOpen(1)
assert(host.hook(UIHOOK_CELL_DROP, host.pack("i4 i4 x8 i4 i4", BAG, 3, OPERATION, 0)) == 1)
lua_EquipAttrRepair_Confirm()
host.tick(2999)
lua_EquipAttrRepair_Confirm()
host.tick(1)
lua_EquipAttrRepair_Confirm()
show("repair", requests())
result(14)
lua_EquipAttrRepair_SetOpen(0)

-- Equipment split ----------------------------------------------------------
-- A blade at refine level 5 returns three refine stones.
local BLADE, SPLIT_REFINE = 10150001, 1513
assert(host.give(BAG, 18, BLADE, 1, equipData({ [9] = 5 })))
host.event(EVT_SERVICE, SERVICE_OPEN, 0, 61)
lua_EquipSplit_OpenUI(0)
assert(dropInto(18, SPLIT_REFINE, 0) == 1, "the blade goes into the refine tab")
for _, call in ipairs(host.calls("IUiControl::SetProperty")) do print("split: control property " .. table.concat(call.args, ", ")) end
button(66201)
show("split", requests())
result(10)
lua_EquipSplit_CloseUI(0)
print("done")
