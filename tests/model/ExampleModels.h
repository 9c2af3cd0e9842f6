#pragma once
// The worked example models of the model tests: the ball-screw and the rack-and-pinion axis.
#include <numbers>

#include "ServoParamCalc.h"

inline constexpr double kExampleRpm = 2.0 * std::numbers::pi / 60.0;  // rad/s per RPM

// The ball-screw example: 20 mm lead, 1.5 m long, 32 mm thick, precision grade, steel, 200 kg, no
// reducer, motor 1.62 kg·cm², 3000/6000 RPM, 750 W, 1 µm per pulse.
inline void SetExampleScrew(TScrew& s) {
  s.ScrewPitch = 0.02;
  s.ScrewLength = 1.5;
  s.ScrewDiameter = 0.032;
  s.ScrewClass = 1;
  s.LoadMass = 200;
  s.Density = 7900;
  s.FeedbackMperPulse = 1e-6;
  s.Imotor = 1.62e-4;
  s.MotorRatedSpeed = 3000 * kExampleRpm;
  s.MotorMaxSpeed = 6000 * kExampleRpm;
  s.MotorRatedPower = 750;
}

// The rack example: pinion of 50 mm pitch diameter and 30 mm face, steel, a gantry of 100 kg on two
// drives, reducer 1:10 of 0.5 kg·cm², the same motor as the screw.
inline void SetExampleGear(TGear& g) {
  g.Dgear = 0.05;
  g.Lgear = 0.03;
  g.LoadMass = 100;
  g.IsDualDrive = true;
  g.ReducerEn = true;
  g.Rreduction = 0.1;
  g.Ireducer = 0.5e-4;
  g.Density = 7900;
  g.FeedbackMperPulse = 1e-6;
  g.Imotor = 1.62e-4;
  g.MotorRatedSpeed = 3000 * kExampleRpm;
  g.MotorMaxSpeed = 6000 * kExampleRpm;
  g.MotorRatedPower = 750;
}
