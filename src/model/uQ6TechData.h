#pragma once
// Built-in reference data: the house motor series by size and the drive tuning numbers by stiffness.
#include <array>
#include <cstdint>

// House-series motor data, indexed by motor size 0..9 (the item index of the size list).
// The order is part of the data: the powers are not sorted (size 7 is 5.9 kW, size 8 5.5 kW).
inline constexpr int kQ6SizeCount = 10;
inline constexpr std::array<double, kQ6SizeCount> Q6PowerTable = {0.1, 0.4, 0.75, 1.1, 1.7,
                                                                  2.4, 3.9, 5.9,  5.5, 7.5};  // kW
inline constexpr std::array<double, kQ6SizeCount> Q6RatedSpeedTable = {3000, 3000, 3000, 2000, 2000,
                                                                       2000, 2000, 2000, 1500, 1500};  // RPM
inline constexpr std::array<double, kQ6SizeCount> Q6MaxSpeedTable = {6000, 6000, 6000, 5000, 5000,
                                                                     5000, 5000, 5000, 3000, 3000};  // RPM
inline constexpr std::array<double, kQ6SizeCount> Q6InertiaTable = {0.05, 0.53, 1.62,  14.8, 16.9, 21.4,
                                                                    63.5, 88.5, 114.4, 136.6};  // kg*cm^2
inline constexpr std::array<double, kQ6SizeCount> Q6BrakeInertiaTable = {0.053, 0.56, 1.72, 16.0,  18.1,
                                                                         28.1,  69.5, 94.5, 120.4, 142.6};

// Drive tuning numbers S1, S2, S3 per stiffness level, indexed by the item index of the
// stiffness list: "弱", "较弱", "中", "较强", "强" (levels 15 to 19).
inline constexpr int kInflexibilityLevels = 5;
inline constexpr std::array<std::array<std::int32_t, 3>, kInflexibilityLevels> InflexibilityTable = {{
    {400, 140, 57},
    {500, 120, 45},
    {600, 110, 38},
    {750, 90, 30},
    {900, 80, 25},
}};
