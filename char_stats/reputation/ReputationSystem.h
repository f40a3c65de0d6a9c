// Reputation: the player's hundred reputation values as the server reports
// them, the messages, the effect on the player and the module events of a
// change and of a level-up, and the level name and progress of a value from
// the reputation table. Other modules and the host read it through
// IReputationSystem; it has no UI of its own.
//
// Sources by concern: ReputationSystem.cpp (factory, event rows, peers, start
// and stop, the table's rows) and ReputationSystem_Levels.cpp (the server's
// reports, level-ups and the level text).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Bytes.h"
#include "IReputationSystem.h"
#include "Reputation.h"
#include "kernel.h"

class IActorMgr;
class IDataTable;
class IEntityMgr;
class IGlintry;
class ILedgerin;
class INudgery;
class IVistapane;

// Messages shown with a formatted text: a value changed, a level reached.
inline constexpr int MSG_REPUTATION_CHANGED = 22400;
inline constexpr int MSG_REPUTATION_LEVEL_UP = 22401;

// The effect played on the player at a level-up.
inline constexpr char REPUTATION_LEVEL_UP_EFFECT[] = "VZ40_30012.eff";

// The level text: at most 260 bytes and its end.
inline constexpr size_t REPUTATION_LEVEL_TEXT_SIZE = 261;

class CReputationSystem : public TModuleHelper<IReputationSystem>, public CSingleton<CReputationSystem> {
    DECLARE_EVENT_MAP()

public:
    CReputationSystem() = default;
    ~CReputationSystem() override = default;

    // IReputationSystem
    void SetValues(ReputationValues values) override;
    int32_t* GetValues() override;
    const char* GetLevelText(int index, int value) override;
    int32_t GetValue(int index) override;
    int32_t GetRecordField(int key) override;
    int CollectKeys(std::vector<int>& keys) override;
    const void* FindRecord(int key) override;

private:
    // The level of a value: its index (0 to 4) and what it has of it.
    struct Level {
        int index = 0;
        long long progress = 0;
    };

    // Event rows.
    int OnModuleStart(const Event* e);
    int OnModuleStop(const Event* e);
    int OnCommonMsg(const Event* e);

    // The table's row of a reputation, bounded by the table's row size; empty
    // without the table or the row.
    bytes::View Row(int key);
    static int32_t Threshold(const bytes::View& row, int level);
    // The name of the row's level, at most 32 bytes, into `out`.
    static void LevelName(const bytes::View& row, int level, char* out, size_t size);
    static Level LevelOf(const bytes::View& row, int value);
    void AnnounceLevelUp(int index, int32_t value, const bytes::View& row, int level);

    int32_t m_values[REPUTATION_COUNT] = {};
    IDataTable* m_table = nullptr;
    IVistapane* m_ui = nullptr;
    INudgery* m_messages = nullptr;
    IActorMgr* m_actors = nullptr;
    IEntityMgr* m_entities = nullptr;
    IGlintry* m_effects = nullptr;
    ILedgerin* m_loader = nullptr;
};
