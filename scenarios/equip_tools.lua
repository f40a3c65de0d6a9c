-- The tool workshops through both libraries: a robe locked with the lock
-- item; a card taken out of a bracer with the gem removal tool; the
-- dismantling skill used on a robe and scissors applied to a blade that
-- carries a skill; the blade's skill upgraded; an embryo's xianli
-- attributes washed, and the xianli description of a piece.

local BAG, OPERATION, XIANLI, SKILL_UPGRADE = 1, 7, 121, 122
local MSG_EQUIP = 22
local UIHOOK_CELL_CLICK, UIHOOK_CELL_RCLICK, UIHOOK_CELL_DROP = 13, 15, 16
local EVT_MSGBOX, MSGBOX_ANSWER = 3900, 2
local LOCK_ITEM, REMOVAL_TOOL, SCISSORS = 20990101, 20990102, 20990103
local PAGE, ESSENCE = 20990110, 20990111
local ROBE, BLADE, BRACER = 10990101, 10990102, 10800101
local FIRE2, WATER5 = 30210020, 30310050
local EMBRYO, WASH_DEW = 14940398, 20747821
local SKILL = 36100101
local EQUIP_DATA = 16  -- an instance's EquipData

-- The transcript shows the script events, messages and requests as they
-- happen; the scenario prints the cells and the requests' bytes.

local function hex(bytes)
  local out = {}
  for i = 1, #bytes do out[#out + 1] = string.format("%02x", bytes:byte(i)) end
  return table.concat(out, " ")
end

local function cells(container)
  local out = {}
  for _, cell in ipairs(host.cells(container)) do out[#out + 1] = cell.index .. "=" .. cell.id end
  return table.concat(out, " ")
end

local function sent(path)
  local out = {}
  for _, request in ipairs(host.sent()) do
    if request.path == path then out[#out + 1] = request end
  end
  return out
end

host.player({ level = 30 })
host.money({ silver1 = 100000, silver2 = 0 })

-- The lock: the lock item is picked and applied to the robe; the UI
-- script's confirmation sends the use of the lock item through the lock.
assert(host.give(BAG, 4, LOCK_ITEM, 1))
assert(host.give(BAG, 9, ROBE, 1))
assert(host.pick(BAG, 4) == 1, "the lock takes its item")
assert(host.apply(BAG, 4, BAG, 9) == 1, "the lock takes the application")
lua_EquipLock_Confirm(7)
local guarded = sent("guarded")
assert(#guarded == 1, "one lock request")
print("lock request: lock " .. guarded[1].lock .. ": " .. hex(guarded[1].bytes))

-- The gem removal: the bracer holds a fire card in hole 0 and a water card
-- in hole 2; the tool applied to it shows both, the water card is chosen.
assert(host.give(BAG, 5, REMOVAL_TOOL, 1))
assert(host.give(BAG, 6, BRACER, 1, {
  [EQUIP_DATA + 80] = host.pack("B B B i4", 3, 2, 0, FIRE2),
  [EQUIP_DATA + 110] = host.pack("B i4", 2, WATER5),
}))
assert(host.pick(BAG, 5) == 1, "the gem removal takes its tool")
host.apply(BAG, 5, BAG, 6)
print("gem removal cells: " .. cells(OPERATION))
lua_StoneSplit_SelectGem(2)
print("the chosen card vanishes when taken out: " .. tostring(IsDisappearStone()))
lua_StoneSplit_Confirm()
guarded = sent("guarded")
assert(#guarded == 1, "one removal request")
print("removal request: lock " .. guarded[1].lock .. ": " .. hex(guarded[1].bytes))
assert(host.server(MSG_EQUIP, host.pack("h B", 0, 6)) == 1)
print("gem removal cells after the answer: '" .. cells(OPERATION) .. "'")

-- The equipment tools: the use mode of the dismantling skill, a click on
-- the robe, the dialog's confirmation uses the skill on its cell.
assert(lua_EquipOther_SetMode(1) == 1, "the use mode starts")
assert(host.hook(UIHOOK_CELL_CLICK, host.pack("i4 i4", BAG, 9)) == 1)
lua_EquipOther_UseOnTarget()
for _, call in ipairs(host.calls("ISkillUse")) do print("skill use: " .. call.op .. " " .. call.args[1]) end
for _, e in ipairs(host.events()) do
  if e.type == 2600 and e.code == 1501 then print("cast event: skill " .. e.params[1]) end
end

-- Scissors applied to the blade, which carries a skill: the confirm box's OK
-- sends the use of the scissors on the blade through the lock.
assert(host.give(BAG, 11, BLADE, 1, { [EQUIP_DATA + 179] = host.pack("i4", SKILL) }))
assert(host.give(BAG, 12, SCISSORS, 1))
assert(host.pick(BAG, 12) == 1, "the scissors arm the skill cursor")
assert(host.apply(BAG, 12, BAG, 11) == 1, "the scissors wait for the confirm box")
assert(host.event(EVT_MSGBOX, MSGBOX_ANSWER, 51009, 1) == 1)
guarded = sent("guarded")
assert(#guarded == 1, "one scissors request")
print("scissors request: lock " .. guarded[1].lock .. ": " .. hex(guarded[1].bytes))

-- The skill upgrade: the blade is right-clicked into the dialog, which shows
-- the materials; the bag holds them, so the upgrade goes out.
assert(host.give(BAG, 20, PAGE, 3))
assert(host.give(BAG, 21, ESSENCE, 1))
assert(host.open("Forgehall.EquipUpdateSkill"))
assert(host.hook(UIHOOK_CELL_RCLICK, host.pack("i4 i4", BAG, 11)) == 1)
print("skill upgrade cells: " .. cells(SKILL_UPGRADE))
local locked = {}
for _, cell in ipairs(host.cells(BAG)) do
  if (cell.attrs[3] or 0) > 0 then locked[#locked + 1] = cell.index .. "=" .. cell.attrs[3] end
end
print("bag cells greyed: " .. table.concat(locked, " "))
UpdateSkillEquipRequest(0)
local requests = sent("request")
assert(#requests == 1, "one upgrade request")
print("upgrade request: function " .. requests[1].func .. ": " .. hex(requests[1].bytes:sub(1, 6)))
UpdateSkillClearUI()

-- The xianli wash: an embryo whose two attributes have no value yet is
-- dropped into the wash dialog's cell; the wash dew is in the bag.
assert(host.give(BAG, 14, EMBRYO, 1, {
  [EQUIP_DATA + 245] = host.pack("H H H H B H H B H H", 3, 0, 40, 2, 5, 0, 30, 7, 0, 12),
}))
assert(host.give(BAG, 15, WASH_DEW, 2))
assert(host.open("Forgehall.EquipXianli", 0))
assert(host.hook(UIHOOK_CELL_DROP, host.pack("i4 i4 x8 i4 i4", BAG, 14, XIANLI, 0)) == 1)
print("xianli cells: " .. cells(XIANLI) .. "; wash dew in the bag: " .. XianliGetMaterialCost())
for i = 0, 1 do
  local name, value1, value2 = XianliGetPropertyBySN(i)
  print("attribute " .. i .. ": " .. host.utf8(name) .. " " .. value1 .. " " .. value2)
end
XianliEquipRequest(0)
requests = sent("request")
assert(#requests == 1, "one wash request")
print("wash request: function " .. requests[1].func .. ": " .. hex(requests[1].bytes:sub(1, 6)))
assert(host.server(MSG_EQUIP, host.pack("h B b", 0, 30, 1)) == 0)
XianliClearUI()

-- The description of a blade with two xianli attributes.
assert(host.give(BAG, 16, BLADE, 1, {
  [EQUIP_DATA + 251] = host.pack("H B H H B H H", 2, 5, 40, 3, 9, 6, 1),
}))
print("xianli description:\n" .. host.utf8(XianliGetPeiziInfo(BAG, 16)))
