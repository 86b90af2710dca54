/*
 * Checks that hidden numbers give back exactly what was put in while being held in another form,
 * and that the save itself receives the plain values. The second test writes through one set of
 * cells, reloads the file and reads through a new set, as a later run would.
 */
#include <bit>
#include <limits>
#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "game/frame/save/PlayerSaveCells.h"

using namespace game;

namespace {
class HideValues : public savetest::SaveTest {};
}  // namespace

TEST_F(HideValues, NumbersComeBackExactlyAndAreNotHeldPlain) {
    // The two limits are included because masking must also be reversible at the ends of the
    // range.
    for (int v : {0, 1, -1, 250, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        HideInt hidden(v);
        EXPECT_EQ(hidden.Value(), v);
        EXPECT_NE(hidden.SaveValue(), v);
    }
    using Limits = std::numeric_limits<double>;
    for (double v : {0.0, -0.0, 0.1, 1234.6, 1e15 + 1, 9007199254740993.0, Limits::max(), Limits::lowest(),
                     Limits::denorm_min(), Limits::infinity()}) {
        HideDouble hidden(v);
        // Bits are compared because 0.0 and -0.0 are equal as numbers, so a lost sign would pass a
        // plain comparison.
        EXPECT_EQ(std::bit_cast<uint64_t>(hidden.Value()), std::bit_cast<uint64_t>(v)) << v;
        EXPECT_NE(std::bit_cast<uint64_t>(hidden.SaveValue()), std::bit_cast<uint64_t>(v)) << v;
        if (std::isfinite(v)) {
            EXPECT_TRUE(std::isfinite(hidden.SaveValue()));
        }
    }
}

TEST_F(HideValues, TheSaveHoldsPlainValuesAndTheKeySurvivesARun) {
    {
        PlayerSaveCells cells;
        cells.Diamond.SetValue(250);
        cells.Gold.SetValue(1234.6);
        cells.PlayerExp.SetValue(77);
        EXPECT_EQ(DataSaveHelper::GetInt("302", 0), 250);
        EXPECT_EQ(DataSaveHelper::GetDouble("300", 0), 1234.6);
        EXPECT_EQ(cells.Gold.Text(), "1235");
        EXPECT_EQ(cells.Diamond.Value(), 250) << "assigned before the first read, served without a reload";
        ASSERT_TRUE(DataSaveHelper::SaveData());
    }
    const int key = HideInt::IntHideKey();
    EXPECT_GE(key, HideInt::KeyMin);
    EXPECT_LT(key, HideInt::KeyMax);
    EXPECT_EQ(DataSaveHelper::GetInt("112", -1), key);

    // The next run: a save object read from the file, and new cells.
    DataSaveHelper::SetInt("302", 0);
    ASSERT_TRUE(DataSaveHelper::ReWriteAllData(savetest::ReadFile(File())));
    PlayerSaveCells next;
    EXPECT_EQ(next.Diamond.Value(), 250);
    EXPECT_EQ(next.Gold.Value(), 1234.6);
    EXPECT_EQ(next.PlayerExp.Value(), 77);
    EXPECT_EQ(DataSaveHelper::GetInt("112", -1), key);
}
