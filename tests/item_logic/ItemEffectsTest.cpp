// The index of item effects: rows of the data file, the later row of an item
// winning, and the stop of the effects that play.
#include <gtest/gtest.h>

#include "Bytes.h"
#include "ItemEffects.h"
#include "ItemRecords.h"
#include "Drawing.h"
#include "Tables.h"

namespace {

std::string EffectRow(int itemId, int effectId) {
    std::string row(item_effect_row::SIZE, '\0');
    bytes::Writer w(row.data(), row.size());
    w.I32(item_effect_row::ITEM_ID, itemId);
    w.I32(item_effect_row::EFFECT_ID, effectId);
    return row;
}

TEST(ItemEffectIndex, LaterRowsWinAndPlayingEffectsStop) {
    hostsim::DataTable file("effects", item_effect_row::SIZE);
    file.AddRow(EffectRow(20100002, 3189));
    file.AddRow(EffectRow(20346040, 3190));
    file.AddRow(EffectRow(20100002, 4000));  // the same item again

    ItemEffectIndex index;
    index.Load(nullptr);
    index.Load(&file);
    ASSERT_EQ(index.Size(), 2u);
    ASSERT_NE(index.Find(20100002), nullptr);
    EXPECT_EQ(index.Find(20100002)->effectId, 4000);
    EXPECT_EQ(index.Find(20100002)->handle, -1);
    EXPECT_EQ(index.Find(1), nullptr);

    hostsim::CallLog calls;
    hostsim::Glintry effects(calls);
    index.Find(20346040)->handle = 7;
    index.StopAll(&effects);
    index.StopAll(&effects);  // stopped effects are not stopped again
    ASSERT_EQ(calls.Count("IGlintry::StopEffect"), 1u);
    EXPECT_EQ(calls.Of("IGlintry::StopEffect")[0].args, "7");
    EXPECT_EQ(index.Find(20346040)->handle, -1);
}

}  // namespace
