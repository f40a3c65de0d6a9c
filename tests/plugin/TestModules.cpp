// Test modules: one per base list of a module interface, one with its own
// members, one whose Init fails.
#include "TestPlugin.h"

#include <vector>

#include "kernel.h"

// C linkage keeps the exported names unmangled, and default visibility keeps them findable even if
// the module is built with hidden symbols.
#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int g_answers[3] = {0, 0, 0};
// Handlers append their number here in the order they run: 1 to 3 from the ticking module, 10 and
// 11 from the listening one. The log is shared, so calls of both modules interleave until
// TestPluginTakeCalls empties it.
std::vector<int> g_calls;
// Indexed by the same number that the class's Probe returns and that TestPluginSingleton takes, so
// the three must stay in step.
int g_destroyed[4] = {0, 0, 0, 0};
int g_lastTick = 0;
}  // namespace

// IModule, IUpdateAble, IEventListener
class ITestTicking : public IModule, public IUpdateAble, public IEventListener {
public:
    virtual int Probe() = 0;
};
// IModule, IEventListener, IUpdateAble
class ITestListening : public IModule, public IEventListener, public IUpdateAble {
public:
    virtual int Probe() = 0;
};
// IModule, IEventListener
class ITestPlain : public IModule, public IEventListener {
public:
    virtual int Probe() = 0;
};

class CTestTicking : public TModuleHelper<ITestTicking>, public CSingleton<CTestTicking> {
    DECLARE_EVENT_MAP()
public:
    ~CTestTicking() override { ++g_destroyed[0]; }
    int Probe() override { return 0; }
    int Update(int elapsedMs) override {
        g_lastTick = elapsedMs;
        return 0;
    }

private:
    // The comma operator logs the call first and then yields the answer, which is read at call
    // time, so a test can change it between events.
    int First(const Event*) { return g_calls.push_back(1), g_answers[0]; }
    int Second(const Event*) { return g_calls.push_back(2), g_answers[1]; }
    int Third(const Event*) { return g_calls.push_back(3), g_answers[2]; }
};

// The last two rows carry the same pair, 3300 and 17, so only the logged numbers 2 and 3 tell
// which of them ran and in what order.
BEGIN_EVENT_MAP(CTestTicking)
EVENT_ROW(3300, 0, First)
EVENT_ROW(3300, 17, Second)
EVENT_ROW(3300, 17, Third)
END_EVENT_MAP()

// A base map, to show that registration follows the base chain while the
// event walk stays on the class's own rows.
class CTestListeningBase {
public:
    static const EventMap* BaseMap() {
        static const EventMapEntry rows[] = {{2, 1, nullptr}};
        static const EventMap map = {nullptr, rows};
        return &map;
    }
};

class CTestListening : public TModuleHelper<ITestListening>, public CSingleton<CTestListening> {
    DECLARE_EVENT_MAP()
public:
    ~CTestListening() override { ++g_destroyed[1]; }
    int Probe() override { return 1; }
    int Update(int elapsedMs) override {
        g_lastTick = elapsedMs;
        return 0;
    }
    // Middle link of a chain of three maps: the class's own rows name this function as their base,
    // and this map names CTestListeningBase::BaseMap. The links are function pointers only;
    // CTestListeningBase is not a C++ base of this class.
    static const EventMap* BaseChain() {
        static const EventMapEntry rows[] = {{2600, 1301, &CallEventHandler<CTestListening, &CTestListening::OnDialog>},
                                             {0, 0, nullptr}};
        static const EventMap map = {&CTestListeningBase::BaseMap, rows};
        return &map;
    }

private:
    int OnStart(const Event*) { return g_calls.push_back(10), 0; }
    int OnDialog(const Event*) { return g_calls.push_back(11), 0; }
};

BEGIN_EVENT_MAP_WITH_BASE(CTestListening, &CTestListening::BaseChain)
EVENT_ROW(2, 1, OnStart)
END_EVENT_MAP()

// The second member layout, and a map whose first row is the ending row.
class CTestPlain : public TModuleHelperOwnMembers<ITestPlain>, public CSingleton<CTestPlain> {
    DECLARE_EVENT_MAP()
public:
    ~CTestPlain() override { ++g_destroyed[2]; }
    int Probe() override { return 2; }
};

const EventMap* CTestPlain::GetThisEventMap() {
    static const EventMapEntry rows[] = {{0, 0, nullptr}};
    static const EventMap map = {nullptr, rows};
    return &map;
}

class CTestFailing : public TModuleHelper<ITestPlain>, public CSingleton<CTestFailing> {
    DECLARE_EVENT_MAP()
public:
    ~CTestFailing() override { ++g_destroyed[3]; }
    // The helper's Init runs first with the real host and registry, and its result is dropped, so
    // the failure is reported after that work is done.
    int Init(IModuleHost* host, IModuleRegistry* registry) override {
        TModuleHelper<ITestPlain>::Init(host, registry);
        return -1;
    }
    int Probe() override { return 3; }
};

BEGIN_EVENT_MAP(CTestFailing)
END_EVENT_MAP()

EXPORT_MODULE_FACTORY(CreateTestTicking, CTestTicking)
EXPORT_MODULE_FACTORY(CreateTestListening, CTestListening)
EXPORT_MODULE_FACTORY(CreateTestPlain, CTestPlain)
EXPORT_MODULE_FACTORY(CreateTestFailing, CTestFailing)

TEST_EXPORT void TestPluginSetAnswers(int first, int second, int third) {
    g_answers[0] = first;
    g_answers[1] = second;
    g_answers[2] = third;
}

// Empties the whole log even when it does not fit: with calls 1, 2, 3 and max 2, out receives 1
// and 2, the result is 2, and the 3 is gone.
TEST_EXPORT int TestPluginTakeCalls(int* out, int max) {
    int n = 0;
    for (int call : g_calls)
        if (n < max) out[n++] = call;
    g_calls.clear();
    return n;
}

TEST_EXPORT void* TestPluginSingleton(int k) {
    switch (k) {
    case 0: return CSingleton<CTestTicking>::m_pSingleton;
    case 1: return CSingleton<CTestListening>::m_pSingleton;
    case 2: return CSingleton<CTestPlain>::m_pSingleton;
    case 3: return CSingleton<CTestFailing>::m_pSingleton;
    default: return nullptr;
    }
}

// An index outside 0 to 3 gives 0, the same as a class with no destroyed object.
TEST_EXPORT int TestPluginDestroyed(int k) { return k >= 0 && k < 4 ? g_destroyed[k] : 0; }
TEST_EXPORT int TestPluginLastTick() { return g_lastTick; }
