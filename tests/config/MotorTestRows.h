#pragma once
// Rows and lines of motor files shared by the motor library's tests, and how a failing test shows a
// row.
#include <optional>
#include <ostream>

#include "MotorRow.h"

// The header line of the motor file, as the program writes it.
inline constexpr const char* kMotorHeader =
    "brand,model,rated_power_w,rated_torque_nm,peak_torque_nm,rated_speed_rpm,max_speed_rpm,rotor_inertia_"
    "kgcm2,"
    "rotor_inertia_brake_kgcm2,encoder_bits";

inline TMotorRow MakeMotorRow(TMotorBrand ABrand, const char* AModel, double APower, double ATorque,
                              double APeak, double ASpeed, double AMax, double AInertia,
                              std::optional<double> ABrake, std::optional<std::int32_t> ABits) {
  return TMotorRow{ABrand, AModel, APower, ATorque, APeak, ASpeed, AMax, AInertia, ABrake, ABits};
}

// GoogleTest shows a row by its fields.
inline void PrintTo(const TMotorRow& ARow, std::ostream* AOut) {
  *AOut << "{" << MotorRowName(ARow) << ", " << ARow.RatedPower << " W, " << ARow.RatedTorque << "/"
        << ARow.PeakTorque << " N·m, " << ARow.RatedSpeed << "/" << ARow.MaxSpeed << " RPM, "
        << ARow.RotorInertia << "/";
  if (ARow.BrakeInertia) *AOut << *ARow.BrakeInertia;
  *AOut << " kg·cm², ";
  if (ARow.EncoderBits) *AOut << *ARow.EncoderBits;
  *AOut << " bit}";
}
