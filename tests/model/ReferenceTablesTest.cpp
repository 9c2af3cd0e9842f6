/*
 * Pins the house-series tables, indexed by size, and the stiffness table to fixed figures, so any
 * changed entry fails here. The power table is not sorted: sizes 7 and 8 hold 5.9 and 5.5.
 */
#include <gtest/gtest.h>

#include "uQ6TechData.h"

TEST(ReferenceTables, HouseSeriesRowsInTableOrder) {
  // Size 3 and the unsorted powers in size order.
  EXPECT_DOUBLE_EQ(Q6PowerTable[3], 1.1);
  EXPECT_DOUBLE_EQ(Q6RatedSpeedTable[3], 2000);
  EXPECT_DOUBLE_EQ(Q6MaxSpeedTable[3], 5000);
  EXPECT_DOUBLE_EQ(Q6InertiaTable[3], 14.8);
  EXPECT_DOUBLE_EQ(Q6BrakeInertiaTable[3], 16.0);
  const double powers[] = {0.1, 0.4, 0.75, 1.1, 1.7, 2.4, 3.9, 5.9, 5.5, 7.5};
  for (int i = 0; i < kQ6SizeCount; ++i) EXPECT_DOUBLE_EQ(Q6PowerTable[i], powers[i]) << "size " << i;
  EXPECT_DOUBLE_EQ(Q6RatedSpeedTable[8], 1500);
  EXPECT_DOUBLE_EQ(Q6MaxSpeedTable[9], 3000);
}

TEST(ReferenceTables, LargestBrakeStepIsSizeFive) {
  int largest = 0;
  for (int i = 1; i < kQ6SizeCount; ++i) {
    // The strict comparison keeps the first size on a tie. Size 5 steps from 21.4 to 28.1, a rise
    // of 6.7.
    if (Q6BrakeInertiaTable[i] - Q6InertiaTable[i] > Q6BrakeInertiaTable[largest] - Q6InertiaTable[largest]) {
      largest = i;
    }
  }
  EXPECT_EQ(largest, 5);
  EXPECT_DOUBLE_EQ(Q6InertiaTable[5], 21.4);
  EXPECT_DOUBLE_EQ(Q6BrakeInertiaTable[5], 28.1);
}

TEST(ReferenceTables, StiffnessRows) {
  const std::int32_t expected[5][3] = {
      {400, 140, 57}, {500, 120, 45}, {600, 110, 38}, {750, 90, 30}, {900, 80, 25}};
  for (int row = 0; row < kInflexibilityLevels; ++row) {
    for (int col = 0; col < 3; ++col) EXPECT_EQ(InflexibilityTable[row][col], expected[row][col]);
  }
}
