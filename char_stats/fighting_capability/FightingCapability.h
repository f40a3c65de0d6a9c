// The combat-power score and its breakdown panel.
//
// The module adds the player's score from five parts (base, worn equipment,
// skill categories, pets, the items of container 30), writes the total into
// the main player's actor attribute 147, tells the UI scripts when it changed
// (script event 170) and keeps the digits and the detail rows the panel
// shows. The panel is two tree lists of the UI: list 1031 shows the player's
// own score, list 1054 the score of a player being viewed; the module
// answers their hooks from two trees of nodes it rebuilds on every change.
// It sends nothing to the server.
//
// Split by concern: FightingCapability.cpp (tables, events, start and stop,
// the total, the Lua functions), _Equipment.cpp (one piece of equipment),
// _Parts.cpp (the base, equipment and category parts), _Pets.cpp,
// _Items.cpp (container 30 and the score of any item), _Tree.cpp (the trees
// and the list hooks), _Drawing.cpp (the rows), _Tooltips.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Bytes.h"
#include "FightingCapabilityRows.h"
#include "IFightingCapabilitySystem.h"
#include "PeerBinding.h"
#include "Trampolines.h"
#include "UiRegistration.h"
#include "ViewedPlayer.h"
#include "host/ISkillData.h"
#include "kernel.h"

class IActorMgr;
class IAssetry;
class IBaseScoreSource1;
class IBaseScoreSource2;
class IBaseScoreSource3;
class IDataTable;
class IDelvehall;
class IEquipItem;
class IGlintry;
class IImage;
class IInputState;
class ILedgerin;
class IPetData;
class IRenderer;
class ITidings;
class IUiControl;
class IVistapane;
class IWareloft;

inline constexpr int ACTOR_ATTR_COMBAT_POWER = 147;
inline constexpr int UI_EVENT_UPDATE_CAPABILITY_VALUE = 170;

// The list controls of the panel, and one more whose rows draw nothing.
inline constexpr int LIST_OWN = 1031;
inline constexpr int LIST_VIEWED = 1054;
inline constexpr int LIST_QUIET = 1230;

inline constexpr int WORN_POSITIONS = 19;     // worn positions 0 to 18
inline constexpr int INDEXED_POSITIONS = 14;  // positions 0 to 13 of the indexed rows
inline constexpr int INDEXED_SETS = 5;
inline constexpr int PET_SLOTS = 5;
inline constexpr int PET_EQUIP_ITEMS = 6;
inline constexpr int CONTAINER30_CELLS = 5;
inline constexpr int SKILL_CATEGORIES = 17;   // categories 0 to 16
inline constexpr int MAX_DIGITS = 10;
inline constexpr int PET_GROUPS = 3;          // the groups of a pet's detail row

// The score tables, opened by name at module start.
enum ScoreTable : int {
    TABLE_QUALITY,
    TABLE_LEVEL,
    TABLE_STRENGTHEN,
    TABLE_CARD,
    TABLE_CATEGORY_TWO,
    TABLE_PET_BAND,
    TABLE_PET_GROWTH,
    TABLE_PET_SKILL_COUNT,
    TABLE_PET_GRADE,
    TABLE_CATEGORY_THREE,
    TABLE_CONTAINER30_GRADE,
    SCORE_TABLE_COUNT,
};

// Numbered tables of the host's record tables.
inline constexpr int NUMBERED_PET_KIND = 50;
inline constexpr int NUMBERED_GEM_ATTRS = 77;
inline constexpr int NUMBERED_SPIRIT_LEVEL = 102;
inline constexpr int NUMBERED_EQUIP_SKILL = 125;
inline constexpr int NUMBERED_GEM_PERCENT = 126;

// The panel's images by slot.
enum PanelImage : int {
    IMAGE_DIGITS,           // one frame per digit 0 to 9
    IMAGE_EXPANDED,
    IMAGE_COLLAPSED,
    IMAGE_HEADER_BASE,      // headers 1, 100, 200, 300, 400
    IMAGE_HEADER_EQUIPMENT,
    IMAGE_HEADER_CATEGORY,
    IMAGE_HEADER_PETS,
    IMAGE_HEADER_CONTAINER30,
    IMAGE_DETAIL_BASE,      // details 10, 110, 210
    IMAGE_DETAIL_EQUIPMENT,
    IMAGE_DETAIL_CATEGORY,
    IMAGE_PET_HEADER,
    IMAGE_PET_DETAIL,
    IMAGE_CONTAINER30_DETAIL,
    PANEL_IMAGE_COUNT,
};

// Where an equipment score keeps its detail row.
enum class EquipRows : uint8_t {
    Own,      // the player's: by worn position, or the indexed set
    Viewed,   // the viewed player's, by worn position
    Scratch,  // a score asked for its own sake (a tooltip's item): no panel row changes
};

// The base part and its five terms.
struct BaseDetail {
    int terms[5] = {};  // level, source 1 / 20, source 2, instanced world, source 3
    int sum = 0;
};

// The viewed player's record, or nothing: its packed part and summary read
// as zeros without it.
struct ViewedData {
    const ViewedPlayerRecord* record = nullptr;
    bytes::View summary;
};

// One of the three tooltip texts that are kept while the cursor stays in
// their zone.
struct TooltipCache {
    static constexpr size_t kSize = 4096;
    char text[kSize] = {};
    int control = 0;
    int node = 0;
    int column = -1;  // -1: no zone remembered
    int row = -1;

    bool Holds(int c, int n, int col, int r) const { return column >= 0 && control == c && node == n && column == col && row == r; }
    void Forget() { column = row = -1; }
};

class CFightingCapabilitySystem : public TModuleHelper<IFightingCapabilitySystem>,
                                  public CSingleton<CFightingCapabilitySystem> {
    DECLARE_EVENT_MAP()

public:
    CFightingCapabilitySystem();
    ~CFightingCapabilitySystem() override;

    // IFightingCapabilitySystem
    int Recalculate(int notify) override;
    int GetBasePart() override;
    int GetEquipPart() override;
    int GetCategoryValue(int k, int own) override;
    int GetCategoryPart() override;
    int GetPetPart() override;
    int GetEquipScore(IHostItem* item, int own, int index, int flag) override;
    int GetPetScore(IHostItem* pet, int* out1, int* out2, int* out3, int ignored) override;
    int GetPetScoreAt(int i, int* out1, int* out2, int* out3) override;
    int GetItemScore(IHostItem* item, int own, int flag) override;
    int RefreshAll() override;

    // Events.
    int OnModuleStart(const Event* e);
    int OnModuleStop(const Event* e);
    int OnRecalcRequest(const Event* e);
    int OnStatChanged(const Event* e);

    // Lua functions.
    int LuaGetValue() { return Recalculate(1); }
    void LuaRefresh(int what);

    // Hooks of the panel's lists (_Tree.cpp, _Drawing.cpp, _Tooltips.cpp).
    int OnListCount(HookRecord record, IUiControl* control);
    int OnListItem(HookRecord record, IUiControl* control);
    int OnRowDraw(HookRecord record);
    int OnTooltip(HookRecord record);
    int OnQueryRow(HookRecord record);

    static std::span<const TPeerRow<CFightingCapabilitySystem>> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();

    // What the panel reads (also for the tests' probe of the module).
    int Total() const { return m_total; }
    std::span<const int> Digits() const { return std::span<const int>(m_digits, static_cast<size_t>(m_digitCount)); }
    const std::vector<CapabilityNode>& Tree(bool own) const { return own ? m_ownTree : m_viewedTree; }

private:
    // Tables (FightingCapability.cpp).
    bytes::View ScoreRow(ScoreTable table, int index) const;
    bytes::View ScoreRowByKey(ScoreTable table, int key, int keySize) const;
    // The score of a row: the int32 at offset 1 (0 without the row).
    static int ScoreOf(const bytes::View& row);
    bytes::View NumberedRow(int table, int key) const;
    IDataTable* Numbered(int table) const;
    void OpenScoreTables();
    void MakeImages();
    void ReleaseImages();
    void MakeEffect();

    // One piece of equipment (_Equipment.cpp).
    int ScoreEquipment(IHostItem* item, EquipRows rows, int index, int own, int flag);
    EquipScoreRow* RowFor(EquipRows rows, int index, int position);
    int GemScore(const bytes::View& record, const bytes::View& data, EquipScoreRow* row);
    int FashionScore(const bytes::View& data, EquipScoreRow* row);
    int CardsScore(const bytes::View& data, bool wearable, bool positionRow, EquipScoreRow* row);
    int FashionTerm(int value, int key) const;

    // The parts (_Parts.cpp).
    int ContainerPart();
    int ViewedEquipPart();
    int ViewedCategoryPart();
    int OwnCategoryValue(int k);
    int ViewedCategoryValue(int k);
    ViewedData Viewed() const;

    // Pets (_Pets.cpp).
    int ScorePet(IHostItem* pet, int* out2, int* out3);

    // Container 30 and items by category (_Items.cpp).
    int Container30Score(IHostItem* item, Container30Row* row);
    int CardItemScore(IHostItem* item);
    int SpiritScore(IHostItem* item);
    int OtherItemScore(IHostItem* item);

    // Trees and list hooks (_Tree.cpp).
    void BuildCapabilityTree(int own);
    void BuildOwnTree();
    void BuildViewedTree();
    static void Append(std::vector<CapabilityNode>& tree, int parent, int id, int type, int value,
                       const char* name = nullptr, int index = 0);
    // The tree a list control shows: null for other controls.
    const std::vector<CapabilityNode>* TreeOf(int control) const;
    static const CapabilityNode* FindNode(const std::vector<CapabilityNode>& tree, int id);

    // Drawing (_Drawing.cpp).
    void DrawImage(int slot, int x, int y, int frame);
    void DrawNumber(int x, int y, int w, int h, int value, uint32_t colour, int align);
    void DrawTotal(int control, int x, int y, int w);
    void DrawDetailNumbers(const CapabilityNode& node, bool own, int x, int y);
    // The three groups of pet `index`'s detail: the player's from its row,
    // the viewed player's from the summary; false outside the five pets.
    bool PetGroups(bool own, int index, int (&groups)[PET_GROUPS]);

    // Tooltips (_Tooltips.cpp).
    bool RowOrigin(int control, int node, int* x, int* y);
    void CursorOf(const HookRecord& record, int* x, int* y);
    void TooltipText(int control, int node, int dx, int dy, char* out, size_t outSize);

    // Peers.
    IVistapane* m_ui = nullptr;
    IRenderer* m_renderer = nullptr;
    IWareloft* m_items = nullptr;
    ISkillData* m_skills = nullptr;
    IPetData* m_pets = nullptr;
    ILedgerin* m_ledgerin = nullptr;
    IActorMgr* m_actors = nullptr;
    IInputState* m_input = nullptr;
    IBaseScoreSource1* m_source1 = nullptr;
    IBaseScoreSource2* m_source2 = nullptr;
    IBaseScoreSource3* m_source3 = nullptr;
    IGlintry* m_effects = nullptr;
    ITidings* m_tidings = nullptr;
    IAssetry* m_assetry = nullptr;
    IDelvehall* m_delvehall = nullptr;

    IDataTable* m_tables[SCORE_TABLE_COUNT] = {};
    IImage* m_images[PANEL_IMAGE_COUNT] = {};
    intptr_t m_effect = 0;  // the handle of the effect row's effect, made once
    bool m_effectMade = false;

    // The total and its digits, most significant first.
    int m_total = 0;
    int m_digits[MAX_DIGITS] = {};
    int m_digitCount = 0;

    BaseDetail m_base;
    int m_ownPositionScores[WORN_POSITIONS] = {};
    int m_viewedPositionScores[WORN_POSITIONS] = {};
    int m_viewedCategories[SKILL_CATEGORIES] = {};

    // The record buffers of the player's skill categories.
    unsigned char m_category0[18 * skill_category_record::SIZE] = {};
    unsigned char m_category1[8 * skill_category_record::SIZE] = {};
    unsigned char m_category2[19 * skill_category_record::SIZE] = {};
    unsigned char m_category3[9 * skill_category_record::SIZE] = {};
    unsigned char m_category6[80 * skill_category_record::SIZE] = {};
    unsigned char m_categories10To12[128 * skill_category_record::SIZE] = {};

    EquipScoreRow m_ownRows[WORN_POSITIONS];
    EquipScoreRow m_indexedRows[INDEXED_SETS * INDEXED_POSITIONS];
    EquipScoreRow m_viewedRows[WORN_POSITIONS];
    EquipScoreRow m_scratchRow;

    PetScoreRow m_ownPets[PET_SLOTS] = {};
    PetScoreRow m_otherPets[PET_SLOTS] = {};  // pets of no slot of the player's; row 0 is used

    Container30Row m_container30[CONTAINER30_CELLS] = {};
    Container30Row m_scratchContainer30 = {};

    std::vector<CapabilityNode> m_ownTree;
    std::vector<CapabilityNode> m_viewedTree;

    TooltipCache m_equipmentTip;
    TooltipCache m_categoryTip;
    TooltipCache m_petTip;
};
