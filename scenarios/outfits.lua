-- A saved outfit from start to end: the demo character logs in wearing a
-- helm, an armour and a sword (data/outfits.lua), saves them as outfit 1
-- straight from what it wears, renames the outfit, takes the pieces off into
-- the bag and puts the outfit on again with one call, as the UI scripts
-- would.

local BAG, WORN, PREVIEW, SUIT_LIST = 1, 3, 67, 69
local MSG_PACKAGE = 8
local UIHOOK_CELL_TOOLTIP = 31
local HELM, ARMOUR, SWORD = 10120001, 10120002, 10120003
local PIECES = {
  { id = HELM, guid = { 0x2101, 0x100 }, cell = 1 },
  { id = ARMOUR, guid = { 0x2102, 0x100 }, cell = 2 },
  { id = SWORD, guid = { 0x2103, 0x100 }, cell = 3 },
}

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

-- The outfit requests since the last call: time-stamped package requests.
local function requests()
  local out = {}
  for _, r in ipairs(host.sent()) do
    if r.path == "timed" and r.msg == MSG_PACKAGE then out[#out + 1] = r.bytes end
  end
  return out
end

local function tooltip(container, cell)
  local answer, record = host.hook(UIHOOK_CELL_TOOLTIP, host.pack("i4 i4", container, cell))
  return answer == 1 and host.utf8(host.unpack("z", record, 29)):gsub("\n", " / ") or "(none)"
end

-- A package reply of container records (subtype 0), each its server
-- container id and a body padded to the record's size.
local RECORD_SIZE = 35890
local function record(kind, body) return string.char(kind) .. body .. string.rep("\0", RECORD_SIZE - 1 - #body) end
local function reply(records) return host.pack("h B b", 0, 0, #records) .. table.concat(records) end
local function bag(instances) return host.pack("b", #instances) .. string.rep("\0", 8) .. table.concat(instances) end
local function worn(instances) return host.pack("b", #instances) .. table.concat(instances) end
local function piece(p, cell)
  return host.row("equip_instance", { guid = p.guid, cell = cell, layout = 1, id = p.id, count = 1,
                                      durability = 5000, max_durability = 5000, quality = 2 })
end
local function gone(cell) return host.row("equip_instance", { cell = cell }) end

local wearing = {}
for _, p in ipairs(PIECES) do
  wearing[#wearing + 1] = { _layout = "equip_instance", guid = p.guid, cell = p.cell, layout = 1, id = p.id, count = 1,
                            durability = 5000, max_durability = 5000, quality = 2 }
end
host.login({ worn = wearing })
print("worn: " .. cells(WORN))
-- The character's shortcut cell 5 is bound to outfit 3 (its index 2).
print("shortcut 5 shows outfit " .. host.call("Forgehall.EquipSuitSystem", "GetSuitOfShortcut", 5) + 1)

-- Outfit 1 (index 0), filled from what the player wears, and saved.
lua_EquipSuit_Select(0)
lua_EquipSuit_CopyWorn()
print("preview: " .. cells(PREVIEW))
local parts = {}
for _, call in ipairs(host.calls("IActorModel::SetPart")) do parts[#parts + 1] = call.args[2] end
print("the avatar wears: " .. table.concat(parts, " ", #parts - 2))
requests()
lua_EquipSuit_Save()
local saved = requests()
assert(#saved == 1 and saved[1]:byte(1) == 34, "one save request")
print("save: " .. hex(saved[1]:sub(1, 35 + 3 * 13)))

-- Renamed; the name counts once the server acknowledges it.
lua_EquipSuit_Rename(host.gbk("战袍"))
local renamed = requests()
assert(#renamed == 1 and renamed[1]:byte(1) == 36, "a saved outfit is renamed alone")
print("rename: " .. hex(renamed[1]:sub(1, 6)))
print("tooltip before the answer: " .. tooltip(SUIT_LIST, 0))
host.server(MSG_PACKAGE, host.pack("h B i4", 0, 8, 36))
print("tooltip after it: " .. tooltip(SUIT_LIST, 0))

-- The pieces come off into bag cells 10 to 12.
host.server(MSG_PACKAGE, reply({ record(30, worn({ gone(1), gone(2), gone(3) })),
                                 record(1, bag({ piece(PIECES[1], 10), piece(PIECES[2], 11), piece(PIECES[3], 12) })) }))
print("worn: " .. cells(WORN) .. "; bag: " .. cells(BAG))
print("preview: " .. cells(PREVIEW))

-- The outfit is put on again: one request per piece in the bag.
lua_EquipSuit_SelectAndEquip(0)
local equip = requests()
assert(#equip == 3, "one equip request per piece")
for _, bytes in ipairs(equip) do print("equip: " .. hex(bytes)) end

-- The server puts them on; equipping the outfit again has nothing to do.
host.server(MSG_PACKAGE, reply({ record(1, bag({ host.row("item_instance", { cell = 10 }),
                                                 host.row("item_instance", { cell = 11 }),
                                                 host.row("item_instance", { cell = 12 }) })),
                                 record(30, worn({ piece(PIECES[1], 1), piece(PIECES[2], 2), piece(PIECES[3], 3) })) }))
print("worn: " .. cells(WORN))
lua_EquipSuit_SelectAndEquip(0)
assert(#requests() == 0, "every piece is worn already")
print("outfit 1 is worn: nothing to send")
