// Reputation through the real libraries in the stand-in host: the server's
// reports, level-ups with their messages, effect and events, the level text
// and the operations over the reputation table. The tests write the table's
// rows themselves, over the demo world's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Bytes.h"
#include "Events.h"
#include "IReputationSystem.h"
#include "ItemMessages.h"
#include "LibrariesTest.h"
#include "Messages.h"
#include "ModuleKeys.h"
#include "Reputation.h"
#include "ReputationSystem.h"
#include "host/HostKeys.h"

namespace {

constexpr int FAME = 3;  // the thresholds {0, 100, 300, 600, 1000, 1500}
// The index is the level. The sixth threshold acts as the maximum of the reputation and not as a
// level to reach, so the last name is written into the rows but no test expects to read it.
const char* const kLevelNames[6] = {"陌生", "冷淡", "友善", "尊敬", "崇拜", "传说"};

class Reputation : public LibrariesTest {
protected:
    // The three rows cover an ordinary reputation, one whose last two thresholds are equal, and
    // one with a level name that has no terminating zero.
    void BeforeStart() override {
        hostsim::DataTable& table = host.tables().Named(TABLE_REPUTATION, reputation_row::SIZE);
        PutRow(table, FAME, "焚香谷", 103, {0, 100, 300, 600, 1000, 1500});
        PutRow(table, 7, "天音寺", 107, {0, 200, 500, 1000, 2000, 2000});
        // A level name that fills its whole field, without an end.
        unsigned char* row = PutRow(table, 9, "鬼王宗", 109, {0, 10, 20, 30, 40, 50});
        std::memset(row + reputation_row::LEVELS + reputation_row::LEVEL_SIZE + reputation_row::LEVEL_NAME, 'X',
                    reputation_row::LEVEL_NAME_SIZE);
    }
    // Writes one row and returns its start, so that a caller can overwrite single fields
    // afterwards. The list may have at most six thresholds, since each one takes a name from
    // kLevelNames by its position.
    static unsigned char* PutRow(hostsim::DataTable& table, int key, const char* name, int field,
                                 std::initializer_list<int> thresholds) {
        unsigned char* row = table.AddRow(std::string());
        bytes::Writer out(row, table.RowSize());
        out.I32(reputation_row::KEY, key);
        out.Text(reputation_row::NAME, name);
        out.I32(reputation_row::RECORD_FIELD, field);
        int level = 0;
        for (int threshold : thresholds) {
            const size_t at = reputation_row::LEVELS + level * reputation_row::LEVEL_SIZE;
            out.I32(at + reputation_row::LEVEL_THRESHOLD, threshold);
            out.Text(at + reputation_row::LEVEL_NAME, kLevelNames[level]);
            ++level;
        }
        return row;
    }

    IReputationSystem* Module() { return static_cast<IReputationSystem*>(host.registry().Lookup(KEY_REPUTATION_SYSTEM)); }
    int ModuleId() { return host.host().FindEntry(std::string("ReputationSystem"))->id; }

    // MSG_COMMON of kind 20.
    int Report(int index, int value, int result = 0) {
        std::string body(common_msg::RESULT + 2, '\0');
        bytes::Writer out(body.data(), body.size());
        out.U8(common_reputation::KIND, COMMON_KIND_REPUTATION);
        out.I16(common_reputation::INDEX, static_cast<int16_t>(index));
        out.I32(common_reputation::VALUE, value);
        out.I16(common_msg::RESULT, static_cast<int16_t>(result));
        return host.Server(MSG_COMMON, body);
    }
    // What one report did, in order: the events of the reputation, the
    // messages and the effects attached.
    std::vector<std::string> Road(const hostsim::StandIn::Mark& mark) {
        std::vector<std::string> road;
        for (const hostsim::CallRecord& call : host.CallsSince(mark)) {
            if (call.op == "IModuleRegistry::DispatchEvent" && call.values[1].Int() == EVT_REPUTATION)
                road.push_back("event " + call.args);
            else if (call.op == "INudgery::ShowMessageText")
                road.push_back("text " + std::to_string(call.values[1].Int()));
            else if (call.op == "IEntityMgr::AttachEffect")
                road.push_back("effect " + call.values[0].Text());
        }
        return road;
    }
};

// The first report sets the starting value of 250, and its messages are thrown away before the
// mark. Going to 320 crosses the threshold 300, which is level 2.
TEST_F(Reputation, ALevelUpIsAnnouncedInOrder) {
    host.MainPlayer();
    ASSERT_EQ(Report(FAME, 250), 0);
    host.facts().TakeMessages();
    hostsim::StandIn::Mark mark = host.Now();
    EXPECT_EQ(Report(FAME, 320), 0);

    const std::string id = std::to_string(ModuleId());
    const std::string messages = std::to_string(hostsim::Nudgery::MODULE_ID);
    // The first event carries the new and the old value, 320 and 250. The level-up event comes
    // last and is sent under the id of the message module, so a listener that filters by this
    // module's id would miss it.
    EXPECT_EQ(Road(mark), (std::vector<std::string>{"event " + id + ", 4600, 3, 3, 320, 250, 0, 0", "text 22400", "text 22401",
                                                    "effect VZ40_30012.eff", "event " + messages + ", 4600, 2, 3, 320, 0, 0, 0"}));
    std::vector<hostsim::Message> shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 2u);
    // The first message shows the change and not the new value: 320 - 250 = 70.
    EXPECT_EQ(shown[0].values, (hostsim::Values{70, "焚香谷"}));
    EXPECT_EQ(shown[1].values, (hostsim::Values{"焚香谷", "友善"}));
    EXPECT_EQ(Module()->GetValue(FAME), 320);
    EXPECT_EQ(Module()->GetValues()[FAME], 320);
}

// A level is announced on a rise that reaches its threshold, equality included, and a jump over
// several levels names the highest one: 50 to 1200 passes 100, 300, 600 and 1000 and announces
// level 4. Reaching 1500 announces none.
TEST_F(Reputation, WhatAReportAnnounces) {
    const struct {
        const char* name;
        int from, to;
        std::vector<int> messages;
        int level;  // the level announced, -1 none
    } cases[] = {
        {"only the highest level crossed", 50, 1200, {22400, 22401}, 4},
        {"the same value", 320, 320, {}, -1},
        {"within a level", 320, 400, {22400}, -1},
        {"a fall", 700, 200, {22400}, -1},
        {"exactly a threshold", 99, 100, {22400, 22401}, 1},
        {"up to the maximum", 1400, 1500, {22400}, -1},
    };
    for (const auto& c : cases) {
        // This report only sets the starting value. Whatever it announces, coming from the
        // previous case's value, is dropped before the mark.
        Report(FAME, c.from);
        host.facts().TakeMessages();
        hostsim::StandIn::Mark mark = host.Now();
        Report(FAME, c.to);
        std::vector<int> ids;
        std::string level;
        for (const hostsim::Message& m : host.facts().TakeMessages()) {
            ids.push_back(m.id);
            if (m.id == MSG_REPUTATION_LEVEL_UP) level = m.values[1].Text();
        }
        EXPECT_EQ(ids, c.messages) << c.name;
        EXPECT_EQ(level, c.level < 0 ? "" : kLevelNames[c.level]) << c.name;
        // The change event is raised for each report taken, even when the value stays at 320 and
        // no message is shown.
        EXPECT_EQ(host.RaisedSince(mark, EVT_REPUTATION, REPUTATION_CHANGED).size(), 1u) << c.name;
        EXPECT_EQ(host.RaisedSince(mark, EVT_REPUTATION, REPUTATION_LEVEL_UP).size(), c.level < 0 ? 0u : 1u) << c.name;
    }
}

TEST_F(Reputation, ReportsTheModuleDoesNotTake) {
    const struct {
        const char* name;
        int index, result;
    } cases[] = {{"index 100", 100, 0}, {"a negative index", -1, 0}, {"a refusal", FAME, 5}};
    for (const auto& c : cases) {
        hostsim::StandIn::Mark mark = host.Now();
        EXPECT_EQ(Report(c.index, 500, c.result), 0) << c.name;
        EXPECT_TRUE(host.RaisedSince(mark, EVT_REPUTATION).empty()) << c.name;
        EXPECT_TRUE(host.facts().TakeMessages().empty()) << c.name;
    }
    EXPECT_EQ(Module()->GetValue(FAME), 0);
    // A reputation without a row changes and tells the other modules, but shows nothing.
    hostsim::StandIn::Mark mark = host.Now();
    Report(50, 500);
    EXPECT_EQ(Module()->GetValue(50), 500);
    EXPECT_EQ(host.RaisedSince(mark, EVT_REPUTATION, REPUTATION_CHANGED).size(), 1u);
    EXPECT_TRUE(host.facts().TakeMessages().empty());
    // The level-up has no effect without a main player.
    Report(FAME, 1000);
    // The rise from 0 to 1000 crosses levels, so the effect would be due. The loop below also
    // looks at the effects created, because one created and never attached would pass this line.
    EXPECT_EQ(host.calls().Count("IEntityMgr::AttachEffect"), 0u);
    for (const hostsim::CallRecord& made : host.calls().Of("IGlintry::CreateEffect"))
        EXPECT_NE(made.values[0].Text(), "VZ40_30012.eff");
}

// The level is the highest one whose threshold the value reaches, and the brackets hold the rest
// above it: 250 - 100 = 150. A value over the maximum is cut to it first, so 2000 becomes 1500 and
// gives 1500 - 1000 = 500. Below the first threshold the lowest level is used, with a negative
// rest.
TEST_F(Reputation, TheLevelTextOfAValue) {
    const struct {
        int index, value;
        const char* text;
    } cases[] = {
        {FAME, 2000, "崇拜(500)"},  // above the maximum: the top level, all of it
        {FAME, 100, "冷淡"},        // no progress: the name alone
        {FAME, 250, "冷淡(150)"},
        {FAME, 40, "陌生(40)"},
        {FAME, -20, "陌生(-20)"},
        {FAME, 0, "陌生"},
        {7, 5000, "崇拜"},  // a maximum equal to the top threshold
        // A level name without an end within its field: 32 bytes of it.
        {9, 15, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX(5)"},
    };
    for (const auto& c : cases) EXPECT_STREQ(Module()->GetLevelText(c.index, c.value), c.text) << c.index << " " << c.value;
    // A reputation without a row leaves the text as it was; an index outside
    // 1 to 99 gives the empty text.
    Module()->GetLevelText(FAME, 250);
    EXPECT_STREQ(Module()->GetLevelText(50, 250), "冷淡(150)");
    for (int index : {0, 100, -3}) EXPECT_STREQ(Module()->GetLevelText(index, 250), "") << index;
}

// The valid indexes for reading a value end at 99. Outside them GetValue gives 0, which is also
// what an untouched reputation gives.
TEST_F(Reputation, ValuesAndTheTable) {
    ReputationValues values{};
    for (int i = 0; i < REPUTATION_COUNT; ++i) values.values[i] = i * 10;
    Module()->SetValues(values);
    EXPECT_EQ(Module()->GetValue(99), 990);
    for (int index : {-1, 100, 1 << 20}) EXPECT_EQ(Module()->GetValue(index), 0) << index;

    EXPECT_EQ(Module()->GetRecordField(7), 107);
    EXPECT_EQ(Module()->GetRecordField(8), -1);
    EXPECT_NE(Module()->FindRecord(FAME), nullptr);
    EXPECT_EQ(Module()->FindRecord(8), nullptr);
    std::vector<int> keys{42};
    // The keys are appended behind what the vector already holds. The result is 2 although three
    // keys were added, so it must not be used as their number; it fits the index of the last one,
    // with -1 for a failure.
    EXPECT_EQ(Module()->CollectKeys(keys), 2);
    EXPECT_EQ(keys, (std::vector<int>{42, FAME, 7, 9}));

    // A start zeroes the values.
    host.Event(EVT_MODULE, MODULE_START);
    EXPECT_EQ(Module()->GetValue(99), 0);
}

// The base class's BeforeStart is not called, so the test rows are not written.
class ReputationWithoutPeers : public Reputation {
    void BeforeStart() override {
        host.RemovePeer(HOSTKEY_NUDGERY);
        host.RemovePeer(HOSTKEY_LEDGERIN);
    }
};

TEST_F(ReputationWithoutPeers, EachMissingPeerAndTheTableAreReported) {
    size_t asserts = 0;
    for (const std::string& line : host.facts().Logs()) asserts += line.find("ReputationSystem") != std::string::npos;
    // One line for each of the two removed peers and one for the table.
    EXPECT_EQ(asserts, 3u);
    std::vector<int> keys;
    EXPECT_EQ(Module()->CollectKeys(keys), -1);
    EXPECT_EQ(Module()->GetRecordField(FAME), -1);
    hostsim::StandIn::Mark mark = host.Now();
    Report(FAME, 700);
    EXPECT_EQ(Module()->GetValue(FAME), 700);
    // Going from 0 to 700 crosses levels, but the change event is the only one raised: without the
    // peers the value is still kept and passed on, and the level-up is left out.
    EXPECT_EQ(host.RaisedSince(mark, EVT_REPUTATION).size(), 1u);
}

}  // namespace
