-- Skill levels of the demo world (the host's skill data answers their
-- records). Cooldowns are in tenths of a second; cooldown_group names a row
-- of the cooldown-group table (cooldowns.lua); group is the clear class.

named_table("skill_levels", "skill", {
  { id = 31100101, name = "疾风剑", cooldown = 15 },
  { id = 31100201, name = "破甲斩", cooldown = 100, cooldown_group = 5 },
  { id = 31100301, name = "回春术", cooldown = 300, cooldown_group = 9 },
  { id = 31100401, name = "召唤灵宠", cooldown = 50, cooldown_group = 7 },
  { id = 31100501, name = "狂怒", cooldown = 20, extra_cooldown = 10, required_state = 12, group = 20 },
  { id = 31100601, name = "天罡阵", cooldown = 600, group = 8 },
  { id = 31100701, name = "连环箭", cooldown = 0 },
})
