-- The demo world: the record tables, data files, images and message texts
-- that the stand-in host serves. Each file describes one part of the world.
include("layouts.lua")
include("items.lua")
include("images.lua")
include("messages.lua")
include("skills.lua")
include("cooldowns.lua")
include("item_tables.lua")
include("item_objects.lua")
include("refine.lua")
include("character.lua")
include("item_messages.lua")
include("cells.lua")
