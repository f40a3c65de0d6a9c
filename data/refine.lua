-- The refine workshop: the refine table, the animation's images and the
-- player's family skills with their records.

-- Target levels 1 to 16 for every grade below 13 (rows of grade 0), and for
-- the high grades 13 and 14, which need fewer stones of the high kind.
local rows = {}
local low_stones = { 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 8, 8 }
for level = 1, 16 do
  rows[#rows + 1] = { level = level, grade = 0, stones = low_stones[level], money_percent = 10 * level,
                      level_value = 10 * level, next_value = 100 * level, strengthen_bonus = 5 * level }
end
for _, grade in ipairs({ 13, 14 }) do
  for level = 1, 16 do
    rows[#rows + 1] = { level = level, grade = grade, stones = 1 + math.floor(level / 5), money_percent = 20 * level,
                        level_value = 10 * level, next_value = 200 * level }
  end
end
numbered_table(25, "refine_level", rows)

-- The animation, drawn into the refine dialog's controls 57 and 58.
image("Res\\UIRes\\ExEquipDlg\\cellhighlight.gsa", 44, 44, 4)
image("Res\\UIRes\\ExEquipDlg\\effectrefinespark.gsa", 64, 64, 6)
image("Res\\UIRes\\ExEquipDlg\\effectrefinestart.gsa", 120, 120, 10)
image("Res\\UIRes\\ExEquipDlg\\effectrefineglow.gsa", 100, 100, 8)
image("Res\\UIRes\\ExEquipDlg\\effectrefineresult.gsa", 120, 120, 12)
image("Res\\UIRes\\ExEquipDlg\\effectrefineforge.gsa", 120, 120, 8)
image("Res\\UIRes\\ExEquipDlg\\effectrefinesuccess.gsa", 120, 120, 20)
image("Res\\UIRes\\ExEquipDlg\\effectrefinefail.gsa", 120, 120, 20)
image("Res\\UIRes\\ExEquipDlg\\effectrefineshine.gsa", 100, 100, 10)
image("Res\\UIRes\\ExEquipDlg\\effectblesscircle.gsa", 40, 40, 10)
image("Res\\UIRes\\ExEquipDlg\\effectblesstext.gsa", 160, 60, 12)
image("Res\\UIRes\\ExEquipDlg\\effectblessshow.gsa", 40, 40, 6)

-- Tier 1 of the family refine: the player's skill 38921 and the family's
-- skill 38941 at family level 3 (record 38941003; level 4 is 38941004).
named_table("family_skills", "family_skill", {
  { id = 38921, level = 3, value = 7 },
  { id = 38941, level = 1, value = 0, first = 2, second = 3 },
})
named_table("family_skill_records", "skill", {
  { id = 38921, name = "家族精炼", family_cost = 50,
    effect_attr = { 5100, 5101 }, effect_kind = { 1, 2 }, effect_value = { 3, 20 } },
  { id = 38941003, name = "家族锻造", family_cost = 30,
    effect_attr = { 5112, 5112, 5113 }, effect_kind = { 2, 1, 2 }, effect_value = { -100, 5, -50 } },
  { id = 38941004, name = "家族锻造", family_cost = 30,
    effect_attr = { 5112 }, effect_kind = { 2 }, effect_value = { -100 } },
})

message(20014, "只有装备才能精炼")
message(20019, "装备已达到最高精炼等级")
message(20142, "精炼栏中已有装备")
message(20143, "此装备不能精炼")
message(20149, "请先卸下装备再进行精炼")
message(20158, "装备已加锁，不能精炼")
message(20161, "等级不足，无法精炼此装备")
message(54157, "自动精炼条件不足，已停止")
