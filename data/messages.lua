-- The host's texts of some message numbers (the modules show messages by number).
message(20022, "精炼成功")
profession(0, "无")
profession(1, "剑客")
profession(2, "刀客")
profession(3, "医师")
