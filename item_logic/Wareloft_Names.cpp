// Names, qualities and colours: item names plain and in their colours, the
// texts of table 106, the quality colour tags and names, and the fixed lists of
// subclass and attribute names.
#include "Wareloft.h"

#include <cstdio>
#include <cstring>

#include "ItemObjectOf.h"
#include "IEquipItem.h"
#include "IItem.h"
#include "ItemData.h"
#include "host/IDataTable.h"
#include "host/IHostItem.h"

namespace {

// Turns item ids, subclasses, attribute ids and qualities into display text, with fixed fallback
// texts where nothing is found. Lookups by item id go through Define, whose category picks the
// record layout and whose record holds the bytes; NameOf and QualityOf read both, and the public
// functions add colour tags around the result. Two scales are in use: five qualities with names
// and colours of their own, and nine colour tags indexed by the raw byte of a record. Coloured and
// bracketed names are written into one member buffer each, so the next call of the same function
// overwrites the text returned before.
struct NamePair {
    int id;
    const char* text;
};

// Subclass names, looked up in this order: the first pair of a subclass
// answers (189 and 246 stand twice). The texts are decoded when the library loads.
const NamePair kSubclassNames[] = {
    {1, STORED("杂物")}, {2, STORED("任务物品")}, {3, STORED("材料")}, {6, STORED("矿石")},
    {234, STORED("宝箱钥匙")}, {7, STORED("木材")}, {8, STORED("布料")}, {9, STORED("皮革")},
    {10, STORED("草药")}, {11, STORED("药品")}, {12, STORED("食物")}, {13, STORED("酒水")},
    {14, STORED("卷轴")}, {15, STORED("符咒")}, {16, STORED("令牌")}, {17, STORED("钥匙")},
    {18, STORED("宝箱")}, {19, STORED("礼包")}, {20, STORED("宠物蛋")}, {21, STORED("坐骑蛋")},
    {22, STORED("技能书")}, {23, STORED("配方")}, {24, STORED("图纸")}, {25, STORED("种子")},
    {26, STORED("鱼类")}, {27, STORED("肉类")}, {28, STORED("茶叶")}, {29, STORED("烟花")},
    {30, STORED("喇叭")}, {31, STORED("传送符")}, {34, STORED("回城卷")}, {37, STORED("经验丹")},
    {40, STORED("精炼石")}, {41, STORED("高级精炼石")}, {42, STORED("强化石")}, {43, STORED("镶嵌石")},
    {44, STORED("染料")}, {45, STORED("双倍卡")}, {46, STORED("变身卡")}, {47, STORED("时装券")},
    {48, STORED("技能卷轴")}, {51, STORED("银票")}, {68, STORED("元宝")}, {69, STORED("徽章")},
    {71, STORED("勋章")}, {72, STORED("称号卷")}, {73, STORED("灵石")}, {74, STORED("灵珠")},
    {75, STORED("魂石")}, {76, STORED("晶石")}, {77, STORED("丹药")}, {78, STORED("符文")},
    {79, STORED("碎片")}, {80, STORED("藏宝图")}, {81, STORED("钓具")}, {82, STORED("锄头")},
    {83, STORED("斧头")}, {84, STORED("矿镐")}, {85, STORED("鱼竿")}, {86, STORED("针线")},
    {87, STORED("炼丹炉")}, {88, STORED("香囊")}, {89, STORED("玉佩")}, {90, STORED("令旗")},
    {91, STORED("灯笼")}, {92, STORED("鞭炮")}, {93, STORED("月饼")}, {94, STORED("粽子")},
    {95, STORED("红包")}, {96, STORED("福袋")}, {97, STORED("锦囊")}, {98, STORED("信件")},
    {99, STORED("书籍")}, {100, STORED("秘籍")}, {101, STORED("心法")}, {102, STORED("阵法书")},
    {110, STORED("兵法书")}, {111, STORED("乐谱")}, {112, STORED("棋谱")}, {113, STORED("画卷")},
    {120, STORED("古玩")}, {121, STORED("珍宝")}, {122, STORED("首饰盒")}, {123, STORED("储物袋")},
    {280, STORED("背包扩展")}, {124, STORED("仓库扩展")}, {125, STORED("修理工具")}, {126, STORED("洗炼石")},
    {129, STORED("升级石")}, {130, STORED("保护符")}, {131, STORED("幸运符")}, {132, STORED("祝福油")},
    {133, STORED("神佑符")}, {134, STORED("补天石")}, {135, STORED("女娲石")}, {136, STORED("八卦石")},
    {137, STORED("五行石")}, {138, STORED("灵兽饲料")}, {139, STORED("灵兽技能书")}, {140, STORED("还童丹")},
    {141, STORED("坐骑饲料")}, {142, STORED("坐骑技能书")}, {143, STORED("帮派令")}, {144, STORED("帮贡卷")},
    {145, STORED("声望卷")}, {146, STORED("门派令")}, {147, STORED("师门令")}, {148, STORED("结婚戒指")},
    {149, STORED("请帖")}, {150, STORED("喜糖")}, {151, STORED("鲜花")}, {152, STORED("玫瑰")},
    {153, STORED("节日礼物")}, {154, STORED("活动道具")}, {155, STORED("副本钥匙")}, {156, STORED("挑战令")},
    {157, STORED("通行证")}, {158, STORED("门票")}, {159, STORED("奖券")}, {160, STORED("抽奖券")},
    {161, STORED("兑换券")}, {162, STORED("积分卡")}, {163, STORED("点卡")}, {164, STORED("月卡")},
    {165, STORED("体验卡")}, {166, STORED("加速符")}, {167, STORED("隐身符")}, {178, STORED("护身符")},
    {179, STORED("驱魔香")}, {180, STORED("引妖香")}, {181, STORED("定身符")}, {182, STORED("迷魂香")},
    {183, STORED("解毒丹")}, {184, STORED("清心丹")}, {185, STORED("还魂丹")}, {186, STORED("回气丹")},
    {187, STORED("金疮药")}, {188, STORED("止血散")}, {189, STORED("大力丸")}, {189, STORED("神行符")},
    {190, STORED("飞行符")}, {191, STORED("易容面具")}, {192, STORED("染发剂")}, {193, STORED("改名卡")},
    {194, STORED("转职卡")}, {195, STORED("洗点卡")}, {196, STORED("遗忘卷轴")}, {197, STORED("记忆石")},
    {246, STORED("指南针")}, {198, STORED("地图")}, {208, STORED("望远镜")}, {209, STORED("火把")},
    {201, STORED("绳索")}, {202, STORED("铲子")}, {230, STORED("充能道具")}, {231, STORED("笼子")},
    {232, STORED("捕兽夹")}, {246, STORED("蛋糕")}, {283, STORED("美酒")}, {262, STORED("气血储备")},
    {264, STORED("仙桃")}, {265, STORED("灵芝")}, {285, STORED("人参")},
};

// Attribute names; id 0 has no name.
const NamePair kAttrNames[] = {
    {0, ""}, {1, STORED("力量")}, {2, STORED("敏捷")}, {3, STORED("体质")},
    {4, STORED("智力")}, {5, STORED("生命上限")}, {6, STORED("法力上限")}, {7, STORED("物理攻击")},
    {8, STORED("法术攻击")}, {9, STORED("物理防御")}, {10, STORED("法术防御")}, {11, STORED("命中")},
    {12, STORED("闪避")}, {13, STORED("暴击")}, {14, STORED("韧性")}, {15, STORED("攻击速度")},
    {68, STORED("移动速度")}, {69, STORED("施法速度")}, {16, STORED("生命恢复")}, {17, STORED("法力恢复")},
    {18, STORED("暴击伤害")}, {20, STORED("暴击抵抗")}, {19, STORED("格挡")}, {21, STORED("穿透")},
    {22, STORED("火焰攻击")}, {23, STORED("冰霜攻击")}, {24, STORED("雷电攻击")}, {25, STORED("毒素攻击")},
    {26, STORED("火焰抗性")}, {27, STORED("冰霜抗性")}, {28, STORED("雷电抗性")}, {29, STORED("毒素抗性")},
    {30, STORED("最小物理攻击")}, {31, STORED("最大物理攻击")}, {32, STORED("最小法术攻击")}, {33, STORED("最大法术攻击")},
    {34, STORED("全属性")}, {35, STORED("经验加成")}, {36, STORED("掉落加成")}, {37, STORED("反弹伤害")},
    {38, STORED("吸血")}, {39, STORED("吸蓝")}, {40, STORED("伤害减免")}, {41, STORED("伤害加深")},
    {42, STORED("眩晕抗性")}, {43, STORED("定身抗性")}, {44, STORED("沉默抗性")}, {45, STORED("减速抗性")},
    {46, STORED("治疗效果")}, {47, STORED("被治疗效果")}, {48, STORED("护盾")}, {49, STORED("仇恨")},
    {50, STORED("气血储量")}, {101, STORED("法力储量")}, {102, STORED("气血回复量")}, {103, STORED("法力回复量")},
    {104, STORED("内力")}, {105, STORED("外功")}, {106, STORED("会心")}, {107, STORED("会心抵抗")},
    {118, STORED("精准")}, {135, STORED("招架")}, {136, STORED("破甲")}, {62, STORED("根骨")},
    {63, STORED("身法")}, {70, STORED("悟性")}, {71, STORED("福缘")}, {72, STORED("耐力")},
    {74, STORED("怒气上限")}, {75, STORED("灵力")}, {76, STORED("神识")}, {77, STORED("道行")},
    {78, STORED("修为")}, {79, STORED("杀气")}, {80, STORED("正气")}, {81, STORED("魅力")},
    {82, STORED("声望加成")}, {83, STORED("技能伤害")}, {84, STORED("技能减免")}, {85, STORED("宠物攻击")},
    {86, STORED("宠物防御")}, {87, STORED("宠物生命")}, {88, STORED("坐骑速度")},
};

const char* const kQualityNames[] = {STORED("普通"), STORED("优秀"), STORED("精良"), STORED("史诗"), STORED("传说")};
// Also the bound for m_qualityColours in GetQualityColor, so that array needs an entry for each
// name listed here.
constexpr int QUALITY_COUNT = sizeof kQualityNames / sizeof kQualityNames[0];

// Colour tags by colour 0 to 8: the quality of equipment and cards, the
// colour byte of pets.
const char* const kColourTags[] = {STORED("/C00"), STORED("/C00"), STORED("/C02"), STORED("/C03"), STORED("/C05"),
                                   STORED("/C06"), STORED("/C07"), STORED("/C34"), STORED("/C42")};
// Nine tags against five quality names: a byte of 7 gives /C34 here, while GetQualityColor treats
// the same 7 as quality 0.
constexpr int COLOUR_COUNT = sizeof kColourTags / sizeof kColourTags[0];

// The same tag also opens the unknown name in ColouredName, which therefore appears in the normal
// colour.
const char* ClosingTag() { return STORED("/C00"); }
const char* UnknownName() { return STORED("未知物品"); }
// Stands in for a missing auxiliary text, subclass name or attribute name; items without a name
// get UnknownName instead.
const char* UnknownText() { return STORED("无"); }
// A name in the colour of its tag, closed by the normal colour.
const char* ColouredFormat() { return STORED("%s%s/C00"); }

// The name field of a record; null for a category without names.
const char* NameOf(const CWareloft::Definition& definition) {
    const item_data::NamedRecord* layout = item_data::NamedRecordOf(definition.category);
    // Both tests come before the read: the layout supplies the offset and size of the name, and a
    // definition without a record has no bytes to read.
    if (!layout || !definition.record.Data()) return nullptr;
    return item_data::FieldText(definition.record, layout->name, layout->nameSize);
}

// The quality byte of a record (pets: the colour byte); -1 for a category
// without one.
int QualityOf(const CWareloft::Definition& definition) {
    const item_data::NamedRecord* layout = item_data::NamedRecordOf(definition.category);
    if (!layout || !definition.record.Data()) return -1;
    // U8 yields 0 to 255, so a stored byte can't be mistaken for the -1 above. The upper end is
    // not checked here; callers compare it with their own table size before indexing.
    return definition.record.U8(layout->quality);
}

// The categories outside the general ones whose quality byte is used. GetItemQuality answers -1
// for a category in neither group, even if its layout has a quality field.
bool HasColour(int category) {
    return category == ITEM_CATEGORY_EQUIP || category == ITEM_CATEGORY_PET || category == ITEM_CATEGORY_CARD;
}

}  // namespace

const char* CWareloft::GetItemName(int id) {
    Definition definition = Define(id);
    // ITEM_CATEGORY_CLASS_J answers with the unknown name whatever its record holds. This
    // exception applies here only; ColouredName and FormatItemName call NameOf directly.
    const char* name = definition.category == ITEM_CATEGORY_CLASS_J ? nullptr : NameOf(definition);
    return name ? name : UnknownName();
}

const char* CWareloft::GetAuxText(int id) {
    IDataTable* texts = m_tables[TABLE_SLOT_TEXTS];
    // A table that is not loaded and an id without a row end the same way, in UnknownText.
    const unsigned char* row = texts ? texts->FindRow(id, 1) : nullptr;
    if (!row) return UnknownText();
    return item_data::FieldText(bytes::View(row, text_record::SIZE), text_record::TEXT, text_record::TEXT_SIZE);
}

const char* CWareloft::GetSubclassName(int subclass) {
    // The rows are not sorted by id (280 stands between 123 and 124), so the scan runs from the
    // front and can't be replaced by a binary search. Row order decides between duplicates: 189
    // returns 大力丸, the earlier of its two rows.
    for (const NamePair& pair : kSubclassNames)
        if (pair.id == subclass) return pair.text;
    return UnknownText();
}

const char* CWareloft::GetAttrName(int attrId) {
    // Built once, on the first call. The map keeps pointers to the texts of kAttrNames, not
    // copies, and emplace leaves an existing key alone, so the first row of an id would win here
    // too.
    static const std::map<int, const char*> names = [] {
        std::map<int, const char*> map;
        for (const NamePair& pair : kAttrNames) map.emplace(pair.id, pair.text);
        return map;
    }();
    auto it = names.find(attrId);
    // An entry with an empty text answers like an id that is not in the map.
    return it != names.end() && it->second[0] != '\0' ? it->second : UnknownText();
}

const char* CWareloft::GetQualityColor(int quality) {
    // Qualities outside 0 to 4 use entry 0, so the -1 of GetItemQuality can be passed in directly.
    return m_qualityColours[quality >= 0 && quality < QUALITY_COUNT ? quality : 0];
}

const char* CWareloft::GetQualityName(int quality) {
    return kQualityNames[quality >= 0 && quality < QUALITY_COUNT ? quality : 0];
}

int CWareloft::GetItemQuality(int id) {
    Definition definition = Define(id);
    if (!item_data::IsGeneralCategory(definition.category) && !HasColour(definition.category)) return -1;
    return QualityOf(definition);
}

// An id without a quality gives -1, which GetQualityName turns into the name of quality 0, 普通.
const char* CWareloft::GetItemQualityName(int id) { return GetQualityName(GetItemQuality(id)); }

int CWareloft::GetHostItemQuality(IHostItem* item) {
    if (!item || !item->GetRecord()) return -1;
    // The quality of equipment is read from the item object, so it is that of this piece and not
    // the one defined for its id. Without such an object the answer is -1; the definition is not
    // consulted instead.
    if (item->GetCategory() == ITEM_CATEGORY_EQUIP) {
        IEquipItem* equipment = ItemObjectOf<IEquipItem>(item);
        return equipment ? equipment->GetQuality() : -1;
    }
    return GetItemQuality(item->GetId());
}

const char* CWareloft::GetItemColor(int id) {
    int quality = GetItemQuality(id);
    return GetQualityColor(quality < 0 ? 0 : quality);
}

// Writes the name into out and returns out, which must not be null. The order of the branches
// matters, because a pet also passes HasColour. Text longer than outSize - 1 bytes is cut by
// snprintf.
const char* CWareloft::ColouredName(int id, bool bracketed, char* out, size_t outSize) {
    std::memset(out, 0, outSize);
    Definition definition = Define(id);
    const char* name = NameOf(definition);
    const int quality = QualityOf(definition);
    if (name && item_data::IsGeneralCategory(definition.category)) {
        // Only general items get the brackets: quality 2 with bracketed set gives the colour of
        // quality 2, the name inside 【】, then /C00.
        std::snprintf(out, outSize, bracketed ? "%s【%s】%s" : "%s%s%s", GetQualityColor(quality), name, ClosingTag());
    } else if (name && bracketed && definition.category == ITEM_CATEGORY_PET) {
        // A bracketed pet name is the bare name, with neither brackets nor tags.
        std::snprintf(out, outSize, "%s", name);
    } else if (name && HasColour(definition.category) && quality >= 0 && quality < COLOUR_COUNT) {
        // Equipment and cards come here whether bracketed or not, pets only when not bracketed. A
        // byte of 3 gives /C03, the name and /C00.
        std::snprintf(out, outSize, ColouredFormat(), kColourTags[quality], name);
    } else {
        // Reached without a name, for a category with no colour, or with a colour byte above 8; in
        // the last case the unknown name replaces a name that was found.
        std::snprintf(out, outSize, ColouredFormat(), ClosingTag(), UnknownName());
    }
    return out;
}

const char* CWareloft::GetColoredItemName(int id) {
    return ColouredName(id, false, m_colouredName, sizeof m_colouredName);
}

// Has its own buffer, so a bracketed and a coloured name can be held at the same time.
const char* CWareloft::GetBracketedItemName(int id) {
    return ColouredName(id, true, m_bracketedName, sizeof m_bracketedName);
}

const char* CWareloft::FormatItemName(int id, char* buffer, unsigned* size) {
    constexpr unsigned MIN_SIZE = 256;
    if (!buffer || !size) return nullptr;
    // A size below 256 is answered with null and the needed size: 100 becomes 256 and the buffer
    // stays untouched, so the caller can try again with a larger one.
    if (*size < MIN_SIZE) {
        *size = MIN_SIZE;
        return nullptr;
    }
    // Clears all *size bytes, so *size must not exceed the real length of the buffer.
    std::memset(buffer, 0, *size);
    // Written before the lookup so that the early returns below leave readable text behind.
    std::snprintf(buffer, *size, "%s", UnknownName());
    Definition definition = Define(id);
    // Null here means the id has no record, although the buffer already holds the unknown name. A
    // record without a name returns the buffer with that same text.
    if (!definition.record.Data()) return nullptr;
    const char* name = NameOf(definition);
    if (!name) return buffer;
    const int colour = QualityOf(definition);
    // Colours 0, -1 and above 8 keep the name in the normal colour: a byte of 9 still shows the
    // name here, where ColouredName would show the unknown name for a card.
    if (colour >= 1 && colour < COLOUR_COUNT)
        std::snprintf(buffer, *size, ColouredFormat(), kColourTags[colour], name);
    else
        std::snprintf(buffer, *size, "/C00%s/C00", name);
    return buffer;
}
