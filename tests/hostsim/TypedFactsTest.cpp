// The stand-in's typed facts: host calls, draw calls, script events, log
// lines and the modules' events, with their arguments as values.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>

#include "Events.h"
#include "ItemEvents.h"
#include "StandIn.h"
#include "host/HostLimits.h"

namespace {

using hostsim::StandIn;
using hostsim::Value;
using hostsim::Values;

Values ValuesOf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Values values = hostsim::FormatValues(format, args);
    va_end(args);
    return values;
}

TEST(TypedFacts, FormatArgumentsBecomeValues) {
    const char* none = nullptr;
    const char text[] = "ab";
    struct Case {
        const char* what;
        Values got;
        Values expected;
    } cases[] = {
        {"integers", ValuesOf("%d,%i,%u,%x", -1, 2, 3u, 0xFFu), Values{-1, 2, 3u, 0xFFu}},
        {"lengths", ValuesOf("%hhd %hd %ld %lld %zu", 300, 70000, -5L, 1LL << 40, size_t{9}),
         Values{44, 4464, -5L, 1LL << 40, size_t{9}}},
        {"texts and a null text", ValuesOf("%s/%-5s/%.1s", text, none, text), Values{"ab", Value::Null(), "ab"}},
        {"reals", ValuesOf("%f %.2e %g", 1.5, -2.0, 0.25f), Values{1.5, -2.0, 0.25}},
        {"characters, pointers, percent signs", ValuesOf("%c%%%p", 'x', static_cast<const void*>(text)),
         Values{'x', static_cast<const void*>(text)}},
        {"a star width is read past", ValuesOf("%*d|%.*s", 4, 7, 1, text), Values{7, "ab"}},
        {"no format", hostsim::FormatValues(nullptr, nullptr), Values{}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    // Kinds matter: the integer 1 is not the real number 1.
    EXPECT_FALSE(Value(1) == Value(1.0));
}

TEST(TypedFacts, HostCallsKeepTheirArgumentsAsValues) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    host.ui().FindControl("Dlg.Button");
    host.renderer().FillRect(1, 2, 3, 4, 0x80808080u);
    host.renderer().SetClip(0, 0, 8, 8);
    StandIn::Mark mark = host.Now();
    host.calls().Clear();  // a mark outlives a cleared log
    host.renderer().DrawText(5, 6, 7, 8, "hi", 12, 0, 0xFF00FF00u, 1);
    host.renderer().ResetClip();
    host.ui().FindControl(nullptr);

    const hostsim::CallRecord text = host.DrawsSince(mark).at(0);
    EXPECT_EQ(text.op, "IRenderer::DrawText");
    EXPECT_EQ(text.values, (Values{5, 6, 7, 8, "hi", 12, 0, 0xFF00FF00u, 1}));
    EXPECT_EQ(text.args, "5, 6, 7, 8, hi, 12, 0, 4278255360, 1");  // the text beside them stays as it was
    EXPECT_EQ(host.DrawsSince(mark).size(), 1u);                    // clipping draws nothing
    EXPECT_EQ(host.CallsSince(mark, "IRenderer").size(), 2u);
    EXPECT_EQ(host.CallsSince(mark, "IVistapane::FindControl").at(0).values, Values{Value::Null()});
    EXPECT_TRUE(host.CallsSince(mark, "IRender").empty());  // an interface is named whole

    // Take answers what came since its last call.
    EXPECT_EQ(host.calls().Take("IVistapane").size(), 1u);
    EXPECT_TRUE(host.calls().Take().empty());
}

TEST(TypedFacts, ScriptEventsMessagesAndLogLinesAsValues) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    host.ui().FireScriptEvent(63, "%d,%s", 3, "x");
    host.nudgery().ShowMessageText(0, 53000, "%s %d", "left", -2);
    host.host().GetChannelLogger()->Log("StarfenLog", "Assert File:%s Line:%d", "Refine.cpp", 42);
    host.host().GetSourceLogger()->Log(3, "Bag.cpp", 7, "%s", "bag size out of range");

    EXPECT_EQ(host.facts().Scripts().at(0).values, (Values{3, "x"}));
    EXPECT_EQ(host.facts().Messages().at(0).values, (Values{"left", -2}));
    std::vector<hostsim::LogLine> logs = host.host().TakeLogs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_FALSE(logs[0].source);
    EXPECT_EQ(logs[0].values, (Values{"Refine.cpp", 42}));
    EXPECT_EQ(logs[0].text, "Assert File:Refine.cpp Line:42");
    EXPECT_TRUE(logs[1].source);
    EXPECT_EQ(logs[1].file, "Bag.cpp");
    EXPECT_EQ(logs[1].values, Values{"bag size out of range"});
    EXPECT_TRUE(host.host().TakeLogs().empty());
}

// A listener that answers as told and writes over the role block it is shown.
class Answering : public IEventListener {
public:
    int RegisterEvents(IModuleRegistry*) override { return 0; }
    int UnregisterEvents(IModuleRegistry*) override { return 0; }
    int OnEvent(const Event* e) override {
        if (e->type == EVT_ITEM_NOTICE) *reinterpret_cast<unsigned char*>(e->param1) = 0xEE;
        return answer;
    }
    int answer = 0;
};

TEST(TypedFacts, RaisedEventsKeepTheirRecordsAsBytes) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    Answering listener;
    listener.answer = 7;
    host.registry().AddListener(0, 0, 9, &listener);

    // A workshop request: its 138-byte payload, as it was when raised.
    std::string request(EQUIP_REQUEST_SIZE, '\0');
    request[0] = 1;
    request.back() = 2;
    host.registry().DispatchEvent4(5, EVT_REQUEST, REQUEST_SEND, 5, reinterpret_cast<intptr_t>(request.data()), 0, 0);
    // A record inside the receive buffer with no size of its own reaches to
    // the buffer's end; the listener's change comes after the copy.
    const unsigned char* body = host.server().Receive("\x11\x22");
    host.registry().DispatchEvent(3, EVT_ITEM_NOTICE, ROLE_BLOCK_NOTICE, reinterpret_cast<intptr_t>(body + 1), 0, 0, 0, 0);
    // No record where the catalogue has none; the answer is kept.
    host.registry().DispatchEvent(3, EVT_ITEM, ITEM_BAG_CHANGED, reinterpret_cast<intptr_t>(body), 0, 0, 0, 0);
    // One module to another; the host's own events are not the modules'.
    host.host().DispatchEventTo4(3, 77, EVT_HOST_MODULE_NOTICE, NOTICE_ONE_MODULE, 5, 0, 0, 0);
    host.Event(EVT_ITEM, ITEM_BAG_CHANGED);

    const std::vector<hostsim::RaisedEvent> raised = host.RaisedSince(StandIn::Mark());
    ASSERT_EQ(raised.size(), 4u);
    EXPECT_EQ(raised[0].sender, 5);
    EXPECT_EQ(raised[0].count, 4);
    EXPECT_EQ(raised[0].params[0], 5);
    EXPECT_EQ(raised[0].records.at(2), request);
    EXPECT_EQ(raised[1].count, 5);
    ASSERT_EQ(raised[1].records.at(1).size(), RECEIVE_BUFFER_SIZE - 1);
    EXPECT_EQ(raised[1].records.at(1)[0], '\x22');
    EXPECT_EQ(body[1], 0xEE);
    EXPECT_TRUE(raised[2].records.empty());
    EXPECT_EQ(raised[2].result, 7);
    EXPECT_EQ(raised[3].target, 77);
    EXPECT_EQ(raised[3].params[0], 5);
    EXPECT_EQ(host.RaisedSince(StandIn::Mark(), EVT_ITEM).size(), 1u);
    EXPECT_EQ(host.facts().TakeRaised().size(), 4u);
    EXPECT_TRUE(host.facts().TakeRaised().empty());
}

}  // namespace
