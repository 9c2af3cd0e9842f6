#pragma once
// The worked examples of an axis record, shared by tests and benchmarks.
#include "ServoConstants.h"
#include "uMechConfig.h"

// The ball-screw example: 20 mm lead, 1.5 m long, 32 mm thick, precision grade, 200 kg, no reducer,
// motor 1.62 kg·cm², 3000/6000 RPM, 750 W, 1 µm per pulse (the form gives 1000 pulses per 1 mm).
inline void SetScrewExample(TAxisMechConfig& AAxis) {
  AAxis.TransMech = tmBallScrew;
  AAxis.ScrewPitch = 0.02;
  AAxis.ScrewLength = 1.5;
  AAxis.ScrewDiameter = 0.032;
  AAxis.ScrewClass = 1;
  AAxis.LoadMass = 200;
  AAxis.GantryDualDrive = 0;
  AAxis.ReducerEn = 0;
  AAxis.MotorRotorInertia = 1.62e-4;
  AAxis.MotorRatedSpeed = 3000 * kRadPerSecPerRpm;
  AAxis.MotorMaxSpeed = 6000 * kRadPerSecPerRpm;
  AAxis.MotorRatedPower = 750;
  AAxis.FeedbackUmPerPulse = 1;
}

// The rotary example on B: chuck of 40 kg (given) with radii 0.15 m and 0.05 m, inertia worked out,
// pipe 94/100 mm of 40 kg, reducer 1:20 of 1 kg·cm², motor 14.8 kg·cm², 2000/5000 RPM, 1100 W (the
// form gives 10000 pulses per turn of 360°).
inline void SetRotaryExample(TAxisMechConfig& AAxis) {
  AAxis.TransMech = tmRotary;
  AAxis.GantryDualDrive = -1;
  AAxis.RotMassKnown = true;
  AAxis.RotMass = 40;
  AAxis.OuterRadius = 0.15;
  AAxis.InnerRadius = 0.05;
  AAxis.KnowRotInertia = false;
  AAxis.IsCircularPipe = true;
  AAxis.PipeInnerDiameter = 94;
  AAxis.PipeOuterDiameter = 100;
  AAxis.LoadMass = 40;
  AAxis.ReducerEn = -1;
  AAxis.ReductionNumerator = 1;
  AAxis.ReductionNominator = 20;
  AAxis.ReducerInertia = 1e-4;
  AAxis.MotorRotorInertia = 14.8e-4;
  AAxis.MotorRatedSpeed = 2000 * kRadPerSecPerRpm;
  AAxis.MotorMaxSpeed = 5000 * kRadPerSecPerRpm;
  AAxis.MotorRatedPower = 1100;
}
