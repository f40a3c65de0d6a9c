-- The companion modules of the item library, as the UI scripts and the
-- player meet them: a preset replaces the shortcut bar and the player's bar
-- comes back; newly obtained items fill the new-arrival bar, the sixth waits
-- in its queue, and one is bound from the bar to the shortcut bar; the
-- overlays show a new item blinking in the bag with its page tab marked, and
-- the shortcut cell of a key held down.

local BAG, SHORTCUTS, NEW_ARRIVALS = 1, 2, 68
local HOOK_DROP, HOOK_DRAW, HOOK_KEY_DOWN, HOOK_KEY_UP = 16, 17, 38, 39
local BAG_TABS = 101

local function show(title, container)
  local cells = host.cells(container)
  if #cells == 0 then print(title .. "  (empty)") end
  for _, c in ipairs(cells) do
    print(string.format("%-12s cell %2d  item %d x%d", title, c.index, c.id, c.count))
  end
  return cells
end

-- The host operations of the given names the modules called since the last look.
local function calls(...)
  local wanted = {}
  for _, op in ipairs({ ... }) do wanted[op] = true end
  for _, call in ipairs(host.calls()) do
    if wanted[call.op] then
      local args = {}
      for i, a in ipairs(call.args) do args[i] = tostring(a) end
      print(call.op .. "(" .. table.concat(args, ", ") .. ")")
    end
  end
end

-- The demo character with a bag of two pages (cells 0 to 59 and 60 to 119).
host.login{ bag_size = 120 }
-- The player has the sword skill; its fifth level is a skill to select.
host.skill(311001, { level = 1, record = host.row("skill", { id = 31100105, type = 2, flags = 1 }) })
show("shortcuts", SHORTCUTS)

-- The UI scripts apply preset 1 of the preset table: the sword skill, the
-- big potions (two in the bag) and an empty cell.
host.calls()
local preset = lua_ShortcutPreset_Add(1)
lua_ShortcutPreset_Apply(preset)
print("preset " .. preset .. " applied: " .. tostring(host.call("Wareloft.ShortcutMgr", "IsPresetApplied")))
local bar = show("preset", SHORTCUTS)
assert(#bar == 2 and bar[1].id == 31100105 and bar[2].count == 2, "the preset's skill and potions are on the bar")
calls("ISkillObject::SetLevel", "ISkillSelector::Select")

-- Back to the player's own bar; the saved default skill is selected again.
host.store("DefaultSkill_role-10001", 31100101)
host.calls()
lua_ShortcutPreset_Apply(-1)
show("restored", SHORTCUTS)
calls("IValueStore::GetValue", "ISkillSelector::Select")

-- Six charms arrive in the bag (the last on its second page): each is
-- announced, five take the bar, the sixth waits.
local RECORD_SIZE = 35890
local function record(kind, body) return string.char(kind) .. body .. string.rep("\0", RECORD_SIZE - 1 - #body) end
local function reply(records) return host.pack("h B b", 0, 0, #records) .. table.concat(records) end
local charms = { 20900001, 20900002, 20900003, 20900004, 20900005, 20900006 }
local bag = host.pack("b", #charms) .. string.rep("\0", 8)
for i, id in ipairs(charms) do
  local cell = i < #charms and 9 + i or 70
  bag = bag .. host.row("item_instance", { guid = { 0x4000 + i, 0x100 }, cell = cell, layout = 0, id = id, count = 1 })
end
host.server(8, reply({ record(1, bag) }))
local announced = 0
for _, m in ipairs(host.shown()) do
  if m.id == 54106 or m.id == 20401 then announced = announced + 1 end
end
print("announcements: " .. announced)
assert(#show("new", NEW_ARRIVALS) == 5, "five charms on the new-arrival bar")

-- The first is dragged onto shortcut cell 3: the bag's charm is bound there
-- and the queued sixth takes its cell.
host.sent()
local taken = host.hook(HOOK_DROP, host.pack("i4 i4 x8 i4 i4", NEW_ARRIVALS, 0, SHORTCUTS, 3))
print("drop answered " .. taken)
for _, request in ipairs(host.sent()) do
  local op, cell, source, id = host.unpack("B B B i4", request.bytes)
  print(string.format("request %d: operation %d, shortcut cell %d, source %d, item %d", request.msg, op, cell, source, id))
end
local arrivals = show("new", NEW_ARRIVALS)
assert(arrivals[1].id == 20900006, "the queued charm moved up")

-- The overlays of the bag: the new charm in cell 70 blinks under its frame
-- (the marker's two images a quarter second apart), and both page tabs are
-- marked; an item of the login is not new.
local function draw(title, container, cell)
  print(title .. ":")
  host.calls()
  host.hook(HOOK_DRAW, host.pack("i4 i4 i4 i4 i4 i4 x12 i4", 200, 300, 36, 36, container, cell, 0))
  calls("IImage::Draw")
end
draw("new charm", BAG, 70)
host.tick(251)
draw("new charm, 251 ms later", BAG, 70)
draw("potion of the login", BAG, 0)
print("the bag's page tabs:")
host.calls()
host.paint(BAG_TABS)
calls("IImage::Draw")
-- Once the known items are rebuilt the charm is no longer new.
lua_ItemDrawLast_RebuildKnown()
draw("charm, known", BAG, 70)
print("the bag's page tabs, all known:")
host.calls()
host.paint(BAG_TABS)
calls("IImage::Draw")

-- Key 1 held down lights shortcut cell 0; released, the cell is normal again.
local function key(kind, character) host.hook(kind, host.pack("x4 B", string.byte(character))) end
key(HOOK_KEY_DOWN, "1")
draw("shortcut cell 0, key 1 held", SHORTCUTS, 0)
key(HOOK_KEY_UP, "1")
draw("shortcut cell 0, key 1 released", SHORTCUTS, 0)
