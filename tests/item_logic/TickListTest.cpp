// The tick list on its own: objects that leave it during the walk that is
// updating them, or that are added while it runs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "StandInItem.h"
#include "TickList.h"

namespace {

// An item object that notes its updates in a log.
struct TickingItem : StandInItem {
    explicit TickingItem(std::vector<StandInItem*>& log) {
        onUpdate = [this, &log] {
            log.push_back(this);
            if (action) action();
        };
    }
    std::function<void()> action;
};

TEST(TickList, AddsOnceAndRemovesTheFirstOccurrence) {
    std::vector<StandInItem*> log;
    TickingItem a(log), b(log);
    TickList list;
    list.Add(nullptr);
    list.Add(&a);
    list.Add(&a);
    list.Add(&b);
    EXPECT_EQ(list.Size(), 2u);
    list.Remove(nullptr);
    list.Remove(&a);
    list.Remove(&a);  // not listed any more: nothing changes
    EXPECT_FALSE(list.Contains(&a));
    EXPECT_TRUE(list.Contains(&b));
    EXPECT_EQ(list.Size(), 1u);
}

// The countdown of an item raises the stop event, which takes the item off
// the list while the walk stands at it: the walk goes on with the next item
// and leaves no entry behind.
TEST(TickList, RemovalsDuringTheWalk) {
    std::vector<StandInItem*> log;
    TickingItem first(log), stopping(log), removedAhead(log), last(log);
    TickList list;
    for (TickingItem* item : {&first, &stopping, &removedAhead, &last}) list.Add(item);
    stopping.action = [&] {
        list.Remove(&stopping);
        list.Remove(&removedAhead);  // a later entry goes before its turn
    };
    list.Walk(100);
    EXPECT_EQ(log, (std::vector<StandInItem*>{&first, &stopping, &last}));
    EXPECT_EQ(list.Size(), 2u);
    EXPECT_FALSE(list.Contains(&stopping));
    EXPECT_FALSE(list.Contains(&removedAhead));

    log.clear();
    list.Walk(100);
    EXPECT_EQ(log, (std::vector<StandInItem*>{&first, &last}));
}

TEST(TickList, AnItemAddedDuringTheWalkWaitsForTheNextOne) {
    std::vector<StandInItem*> log;
    TickingItem first(log), added(log);
    TickList list;
    list.Add(&first);
    first.action = [&] { list.Add(&added); };
    list.Walk(100);
    EXPECT_EQ(log, (std::vector<StandInItem*>{&first}));
    first.action = nullptr;
    log.clear();
    list.Walk(100);
    EXPECT_EQ(log, (std::vector<StandInItem*>{&first, &added}));
}

TEST(TickList, ClearingDuringTheWalkStopsIt) {
    std::vector<StandInItem*> log;
    TickingItem first(log), second(log);
    TickList list;
    list.Add(&first);
    list.Add(&second);
    first.action = [&] { list.Clear(); };
    list.Walk(100);
    EXPECT_EQ(log, (std::vector<StandInItem*>{&first}));
    EXPECT_EQ(list.Size(), 0u);
}

}  // namespace
