// The server's reports of reputation values, the messages, effect and events
// of a change and of a level-up, and the level text of a value.
#include "ReputationSystem.h"

#include "Events.h"
#include "ItemData.h"
#include "ItemMessages.h"
#include "ModelEffect.h"
#include "Platform.h"
#include "Saturating.h"
#include "host/HostLimits.h"
#include "host/IActorMgr.h"
#include "host/INudgery.h"

namespace {
// The one level text of the library: every call of GetLevelText writes it.
char g_levelText[REPUTATION_LEVEL_TEXT_SIZE];
constexpr size_t LEVEL_TEXT_LIMIT = REPUTATION_LEVEL_TEXT_SIZE - 1;
// The levels a value can be shown at; level 5's threshold is the maximum.
constexpr int TOP_LEVEL = reputation_row::LEVEL_COUNT - 2;
constexpr int MAX_LEVEL = reputation_row::LEVEL_COUNT - 1;
}  // namespace

int32_t CReputationSystem::Threshold(const bytes::View& row, int level) {
    return row.I32(reputation_row::LEVELS + static_cast<size_t>(level) * reputation_row::LEVEL_SIZE + reputation_row::LEVEL_THRESHOLD);
}

void CReputationSystem::LevelName(const bytes::View& row, int level, char* out, size_t size) {
    row.Text(reputation_row::LEVELS + static_cast<size_t>(level) * reputation_row::LEVEL_SIZE + reputation_row::LEVEL_NAME,
             reputation_row::LEVEL_NAME_SIZE, out, size);
}

// The first level whose next threshold the value is below; a value at or
// above the maximum shows the top level with all of it.
CReputationSystem::Level CReputationSystem::LevelOf(const bytes::View& row, int value) {
    Level level;
    for (int k = 0; k <= TOP_LEVEL; ++k) {
        if (value < Threshold(row, k + 1)) {
            level.index = k;
            level.progress = k == 0 ? value : static_cast<long long>(value) - Threshold(row, k);
            return level;
        }
    }
    level.index = TOP_LEVEL;
    level.progress = static_cast<long long>(Threshold(row, MAX_LEVEL)) - Threshold(row, TOP_LEVEL);
    return level;
}

// Only reputations 1 to 99 with a row have a level text; any other index
// answers the empty text.
const char* CReputationSystem::GetLevelText(int index, int value) {
    if (index < 1 || index >= REPUTATION_COUNT) {
        g_levelText[0] = '\0';
        return g_levelText;
    }
    const bytes::View row = Row(index);
    if (!row.Has(0, reputation_row::SIZE)) return g_levelText;
    const Level level = LevelOf(row, value);
    char name[reputation_row::LEVEL_NAME_SIZE + 1];
    LevelName(row, level.index, name, sizeof name);
    if (level.progress != 0)
        wnsprintfA(g_levelText, sizeof g_levelText, STORED("%s(%d)"), name, sat::Clamp(level.progress));
    else
        wnsprintfA(g_levelText, sizeof g_levelText, STORED("%s"), name);
    g_levelText[LEVEL_TEXT_LIMIT] = '\0';
    return g_levelText;
}

// MSG_COMMON of kind 20: the server's new value of one reputation.
int CReputationSystem::OnCommonMsg(const Event* e) {
    const bytes::View body(reinterpret_cast<const void*>(e->param2), RECEIVE_BUFFER_SIZE);
    if (!body.Data() || body.I16(common_msg::RESULT) != 0 || body.U8(common_reputation::KIND) != COMMON_KIND_REPUTATION)
        return 0;
    const int index = body.U16(common_reputation::INDEX);
    if (index >= REPUTATION_COUNT) return 0;
    const int32_t value = body.I32(common_reputation::VALUE);
    const int32_t old = m_values[index];
    m_values[index] = value;
    SendEvent(EVT_REPUTATION, REPUTATION_CHANGED, index, value, old, 0, 0);

    const bytes::View row = Row(index);
    if (!row.Has(0, reputation_row::SIZE)) return 0;
    char name[reputation_row::NAME_SIZE + 1];
    row.Text(reputation_row::NAME, reputation_row::NAME_SIZE, name, sizeof name);
    if (value != old && m_messages)
        m_messages->ShowMessageText(0, MSG_REPUTATION_CHANGED, STORED("声望%+d（%s）"),
                                    sat::Sum(value, -int64_t{old}), name);
    // Only the highest level crossed is announced.
    for (int k = TOP_LEVEL; k >= 1; --k) {
        const int32_t threshold = Threshold(row, k);
        if (old < threshold && threshold <= value) {
            AnnounceLevelUp(index, value, row, k);
            break;
        }
    }
    return 0;
}

void CReputationSystem::AnnounceLevelUp(int index, int32_t value, const bytes::View& row, int level) {
    char name[reputation_row::NAME_SIZE + 1];
    row.Text(reputation_row::NAME, reputation_row::NAME_SIZE, name, sizeof name);
    char levelName[reputation_row::LEVEL_NAME_SIZE + 1];
    LevelName(row, level, levelName, sizeof levelName);
    if (m_messages) m_messages->ShowMessageText(0, MSG_REPUTATION_LEVEL_UP, STORED("%s声望达到%s"), name, levelName);
    PlayModelEffect(m_effects, m_entities, m_actors ? m_actors->GetMainPlayer() : nullptr, STORED(REPUTATION_LEVEL_UP_EFFECT));
    // Raised by the messages module, whose listeners show the level-up.
    if (m_messages) m_messages->SendEvent(EVT_REPUTATION, REPUTATION_LEVEL_UP, index, value, 0, 0, 0);
}
