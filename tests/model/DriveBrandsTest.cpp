// The drive-brand table and the whole-number rounding of its parameter values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string_view>

#include "DriveBrands.h"
#include "FloatCheck.h"

// Every brand of the brand list has its entry, in list order, named as the list names it; the
// house series has a notice instead of parameters, every other brand its rows with unique names.
TEST(DriveBrands, OneEntryPerBrandOfTheList) {
  constexpr std::string_view kBrandList[] = {"栎澜Q6", "安川", "松下", "台达", "三洋"};
  ASSERT_EQ(kDriveBrands.size(), std::size(kBrandList));
  for (std::size_t i = 0; i < kDriveBrands.size(); ++i) {
    const TDriveBrand& brand = kDriveBrands[i];
    EXPECT_EQ(brand.Brand, static_cast<std::int32_t>(i));
    EXPECT_EQ(brand.Name, kBrandList[i]);
    EXPECT_EQ(DriveBrandName(static_cast<std::int32_t>(i)), kBrandList[i]);
    EXPECT_EQ(DriveBrandOf(static_cast<std::int32_t>(i)), &brand);
    EXPECT_NE(brand.Notice.empty(), brand.Rows.empty()) << brand.Name;
    std::set<std::string_view> names;
    for (const TDriveParamRow& row : brand.Rows) EXPECT_TRUE(names.insert(row.Name).second) << row.Name;
  }
  EXPECT_EQ(DriveBrandOf(-1), nullptr);
  EXPECT_EQ(DriveBrandOf(static_cast<std::int32_t>(kDriveBrands.size())), nullptr);
  EXPECT_EQ(DriveBrandName(-1), "");
}

TEST(DriveBrands, TruncationAbsorbsTheRpmRoundTrip) {
  constexpr double kRpm = 0.104719755119659774615;  // rad/s per RPM, as the panel converts
  // A whole RPM value stored in rad/s and shown back in RPM as the drive parameters compute it.
  int cutShort = 0;
  for (int rpm = 600; rpm <= 10000; ++rpm) {
    const double shown = rpm * kRpm * 60.0 / (2.0 * std::numbers::pi);
    if (std::trunc(shown) != rpm) ++cutShort;
    ASSERT_EQ(TruncRounded(shown), rpm);
    ASSERT_EQ(TruncRounded(shown / 10), rpm / 10);
  }
  EXPECT_GT(cutShort, 0) << "plain truncation would print some speeds one too low";
  EXPECT_EQ(TruncRounded(3000.7 * kRpm * 60.0 / (2.0 * std::numbers::pi)), 3000);
  EXPECT_EQ(TruncRounded(4999.9999996), 5000);
  EXPECT_EQ(TruncRounded(4999.9999), 4999);
  EXPECT_EQ(TruncRounded(-3.7), -3);
  EXPECT_THROW(TruncRounded(3e9), EFloatError);
  EXPECT_THROW(TruncRounded(std::nan("")), EFloatError);
}
