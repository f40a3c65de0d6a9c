-- The combat-power score: its eleven score tables, the numbered tables it
-- reads (pet kinds 50, gem attributes 77, spirit levels 102, equipment
-- skills 125, gem percentages 126) and the breakdown panel's images.

-- Rows found by index (or by a one-byte key): the key byte, then the score.
layout("capability_score", 5, {
  key         = {0, "u8"},
  score       = {1, "i32"},
})
-- Rows found by a two-byte key.
layout("capability_score_by_short", 6, {
  key         = {0, "u16"},
  score       = {2, "i32"},
})
layout("capability_band", 12, {
  low         = {0, "i32"},
  high        = {4, "i32"},
  score       = {8, "i32"},
})
layout("capability_id", 4, {
  id          = {0, "i32"},
})
layout("capability_pet_kind", 631, {
  id          = {0, "i32"},
  innate_low  = {591, "i32"},
  innate_mid  = {595, "i32"},
  innate_high = {599, "i32"},
  kind_score  = {627, "i32"},
})
layout("capability_gem_attrs", 364, {
  id          = {0, "i32"},
  kind        = {46, "u8", count = 40, stride = 8},
  base        = {48, "u16", count = 40, stride = 8},
})
layout("capability_spirit_level", 32, {
  id          = {0, "i32"},
  level       = {8, "i8"},
})
layout("capability_equip_skill", 8, {
  id          = {0, "i32"},
  score       = {4, "i32"},
})
layout("capability_gem_percent", 5, {
  percent     = {0, "u8"},
  score       = {1, "i32"},
})

-- Rows 0, 1, 2, ... of a table found by index, with the scores given.
local function by_index(scores)
  local rows = {}
  for i, score in ipairs(scores) do rows[i] = { key = i - 1, score = score } end
  return rows
end

-- By quality 1 to 4 (rows 0 to 3), level key, strengthen level, card level.
named_table("ResBin\\Mfx\\capability_quality.bin", "capability_score", by_index({ 10, 20, 40, 80 }))
named_table("ResBin\\Mfx\\capability_level.bin", "capability_score",
  by_index({ 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 38, 41, 44, 47, 50, 53, 56, 59, 62, 65 }))
named_table("ResBin\\Mfx\\capability_strengthen.bin", "capability_score",
  by_index({ 0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60 }))
named_table("ResBin\\Mfx\\capability_card.bin", "capability_score", by_index({ 15, 25, 35, 50 }))
named_table("ResBin\\Mfx\\capability_category2.bin", "capability_score_by_short", {
  { key = 101, score = 7 },
  { key = 102, score = 12 },
})
named_table("ResBin\\Mfx\\capability_category3.bin", "capability_score", {
  { key = 1, score = 9 },
  { key = 2, score = 18 },
})
-- Pets: the band of the attribute sum, growth 1 to 5 (rows 0 to 4), the
-- number of skills that count, the grade.
named_table("ResBin\\Mfx\\capability_pet_band.bin", "capability_band", {
  { low = 0, high = 999, score = 10 },
  { low = 1000, high = 4999, score = 30 },
  { low = 5000, high = 99999, score = 60 },
})
named_table("ResBin\\Mfx\\capability_pet_growth.bin", "capability_score", by_index({ 2, 4, 6, 8, 10 }))
named_table("ResBin\\Mfx\\capability_pet_skills.bin", "capability_score", by_index({ 0, 5, 10, 15, 20, 25, 30, 35 }))
named_table("ResBin\\Mfx\\capability_pet_grade.bin", "capability_score", by_index({ 0, 3, 6, 9, 12, 15 }))
-- Graded ids of container-30 items: the grade is the hundreds digit.
named_table("ResBin\\Mfx\\capability_container30.bin", "capability_id", {
  { id = 70000100 }, { id = 70000200 }, { id = 70000300 }, { id = 70000400 },
})

-- The demo pet's kind: its innate skill by rank, and the kind's own score.
numbered_table(50, "capability_pet_kind", {
  { id = 40100001, innate_low = 34900003, innate_mid = 34900005, innate_high = 34900008, kind_score = 25 },
})
numbered_table(77, "capability_gem_attrs", {
  { id = 5001, kind = { 3, 4 }, base = { 200, 300 } },
})
numbered_table(102, "capability_spirit_level", {
  { id = 9001, level = 3 },
})
numbered_table(125, "capability_equip_skill", {
  { id = 37100501, score = 30 },
})
numbered_table(126, "capability_gem_percent", {
  { percent = 50, score = 6 },
  { percent = 100, score = 12 },
})

-- The breakdown panel: the total's digit strip (frames 0 to 9), the
-- markers, and the icons of the headers and details.
image("Res\\UIRes\\Capability\\digits.gsa", 15, 20, 10)
image("Res\\UIRes\\Capability\\expanded.gsa", 12, 12, 2)
image("Res\\UIRes\\Capability\\collapsed.gsa", 12, 12, 2)
for _, name in ipairs({ "header_base", "header_equipment", "header_category", "header_pets", "header_treasure" }) do
  image("Res\\UIRes\\Capability\\" .. name .. ".gsa", 64, 20, 1)
end
for _, name in ipairs({ "detail_base", "detail_equipment", "detail_category", "pet_header", "pet_detail",
                        "treasure_detail" }) do
  image("Res\\UIRes\\Capability\\" .. name .. ".gsa", 180, 60, 1)
end
