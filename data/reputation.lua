-- Reputation: the reputation table, one row per reputation by its index,
-- with the six levels' thresholds and names.

layout("reputation_row", 1584, {
  key         = {0, "i32"},
  name        = {4, "text", 1316},
  record_field = {1320, "i32"},
  threshold   = {1368, "i32", count = 6, stride = 36},
  level_name  = {1372, "text", 32, count = 6, stride = 36},
})

local levels = { "陌生", "冷淡", "友善", "尊敬", "崇拜", "传说" }
named_table("ResBin\\Mfx\\core_reputation.bin", "reputation_row", {
  { key = 1, name = "青云门", record_field = 101, threshold = { 0, 100, 300, 600, 1000, 1500 }, level_name = levels },
  { key = 2, name = "天音寺", record_field = 102, threshold = { 0, 200, 500, 1000, 2000, 3000 }, level_name = levels },
  { key = 3, name = "焚香谷", record_field = 103, threshold = { 0, 100, 300, 600, 1000, 1500 }, level_name = levels },
})

