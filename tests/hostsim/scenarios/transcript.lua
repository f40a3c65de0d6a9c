-- Prints what the stand-in's own services give, for the runner's transcript test.
local packed = host.pack("b B h H i4 I4 z s1 x2 c3", -1, 255, -2, 65535, -70000, 4000000000, "zt", "s1", "ab")
print(#packed)
print(host.unpack("b B h H i4 I4 z s1 x2 c3", packed))
print(host.utf8(host.gbk("精炼")))
print(host.event(2700, 9999, 0, 0, 0, 0))
print(#host.sent(), #host.fired(), #host.shown())
