-- Starts both libraries, lets a second pass, raises an event nobody handles
-- and checks that the stand-in's own services answer.
host.tick(1000)
assert(host.event(2700, 9999, 0, 0, 0, 0) == 0, "an unknown server message reaches no handler")
local packed = host.pack("B h i4 z", 1, -2, 70000, "ok")
local a, b, c, d = host.unpack("B h i4 z", packed)
assert(a == 1 and b == -2 and c == 70000 and d == "ok", "pack and unpack agree")
print("smoke: " .. #host.cells(1) .. " items in the bag")
