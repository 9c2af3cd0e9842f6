/*
 * Checks the sizing model's derived quantities against worked examples to three significant
 * digits, then changes one input at a time to pin single rules. Screw and gear objects start from
 * SetExampleScrew or SetExampleGear. The rotary object is filled by hand, with SetMotor for the
 * motor side, and Sig3 does the rounding comparison. Other tests cover the reducer switch, dual
 * drive, screw classes outside the table, the plain base type, and zero divisors, which must raise
 * EFloatError through FDiv. Each test builds its own objects, so nothing carries from one test to
 * the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "ExampleModels.h"
#include "ServoParamCalc.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Radians per second in one RPM, 2π/60 ≈ 0.10472.
constexpr double kRpm = 2.0 * kPi / 60.0;

// True when actual rounds to the same three significant digits as expected.
::testing::AssertionResult Sig3(double actual, double expected) {
  // One unit in the third significant digit: for 9.53, log10 is 0.979, the floor is 0 and the unit
  // is 0.01. An expected 0 gives a unit of 0, so only an exact match passes.
  const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 2);
  // The window is half a unit each way, 9.525 to 9.535 for 9.53. The 1e-12 relative slack lets a
  // value lying exactly on the edge survive float rounding.
  if (std::fabs(actual - expected) <= 0.5 * unit + 1e-12 * std::fabs(expected)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not " << expected << " to three significant digits";
}

// Takes any TMech, so it serves every axis type. Speeds go in as RPM and are stored in rad/s, so
// 2000 RPM becomes about 209.44.
void SetMotor(TMech& m, double inertia, double ratedRpm, double maxRpm, double power) {
  m.Imotor = inertia;
  m.MotorRatedSpeed = ratedRpm * kRpm;
  m.MotorMaxSpeed = maxRpm * kRpm;
  m.MotorRatedPower = power;
}

}  // namespace

TEST(MechModel, BallScrewWorkedExample) {
  TScrew s;
  SetExampleScrew(s);
  EXPECT_TRUE(Sig3(s.SScrewMass(), 9.53));
  EXPECT_TRUE(Sig3(s.SScrewInertia(), 1.22e-3));
  EXPECT_TRUE(Sig3(s.SScrewMaxAV(), 229));
  EXPECT_TRUE(Sig3(s.SScrewMaxSpeed(), 0.729));
  EXPECT_NEAR(s.MRatedSpeed(), 1.0, 1e-12);
  EXPECT_NEAR(s.MMaxSpeed(), 2.0, 1e-12);
  EXPECT_TRUE(Sig3(s.MPayloadInertia(), 2.03e-3));
  EXPECT_TRUE(Sig3(s.MLoadInertia(), 3.61e-3));
  EXPECT_TRUE(Sig3(s.MInertiaRatio(), 22.3));
  EXPECT_TRUE(Sig3(s.MMotorTorque(), 2.39));
  EXPECT_TRUE(Sig3(s.MAngAcc(), 633));
  EXPECT_TRUE(Sig3(s.MAcc(), 2.02));
  EXPECT_NEAR(s.MEncNum(), 20000, 1e-6);
}

TEST(MechModel, RackAndPinionWorkedExample) {
  TGear g;
  SetExampleGear(g);
  EXPECT_TRUE(Sig3(g.GGearMass(), 0.465));
  EXPECT_TRUE(Sig3(g.GGearInertia(), 1.45e-4));
  EXPECT_NEAR(g.MPayloadInertia(), 0.03125, 1e-15);
  EXPECT_TRUE(Sig3(g.MLoadInertia(), 3.64e-4));
  EXPECT_TRUE(Sig3(g.MInertiaRatio(), 2.25));
  EXPECT_NEAR(g.MRatedSpeed(), kPi / 4, 1e-12);
  EXPECT_NEAR(g.MMaxSpeed(), kPi / 2, 1e-12);
  EXPECT_TRUE(Sig3(g.MAcc(), 11.3));
  EXPECT_NEAR(g.MEncNum(), 5000 * kPi, 1e-6);
}

TEST(MechModel, RotaryAxisWorkedExample) {
  TRot r;
  r.RotMassKnown = true;
  r.RotMass = 40;
  r.OuterRadius = 0.15;
  r.InnerRadius = 0.05;
  r.RotInertiaKnown = false;
  // The pipe of 94/100 mm diameters and 40 kg load, half of which the chuck turns.
  r.PipeLoadInertia = (0.047 * 0.047 + 0.05 * 0.05) * (0.5 * 40) / 2;
  r.ReducerEn = true;
  r.Rreduction = 0.05;
  r.Ireducer = 1e-4;
  SetMotor(r, 14.8e-4, 2000, 5000, 1100);
  // (0.047² + 0.05²) × 20 / 2 = 0.04709.
  EXPECT_TRUE(Sig3(r.PipeLoadInertia, 0.0471));
  EXPECT_DOUBLE_EQ(r.RRotMass(), 40);
  // Agrees with the chuck as a hollow cylinder plus the pipe: 40 × (0.15² + 0.05²) / 2 = 0.5, plus
  // 0.0471.
  EXPECT_TRUE(Sig3(r.MPayloadInertia(), 0.547));
  // Agrees with taking the payload through the squared 0.05 ratio and adding the reducer: 0.547 ×
  // 0.0025 + 1e-4 ≈ 1.47e-3, and that over 14.8e-4 is 0.992.
  EXPECT_TRUE(Sig3(r.MLoadInertia(), 1.47e-3));
  EXPECT_TRUE(Sig3(r.MInertiaRatio(), 0.992));
  // 2000 and 5000 RPM through the 0.05 ratio are 100 and 250 RPM, which are 10.47 and 26.18 rad/s.
  EXPECT_TRUE(Sig3(r.MRatedSpeed(), 10.5));
  EXPECT_TRUE(Sig3(r.MMaxSpeed(), 26.2));
  EXPECT_TRUE(Sig3(r.MAcc(), 89.1));
  EXPECT_EQ(r.MEncNum(), 0.0);
}

TEST(MechModel, RotaryMassAndInertiaFromChuck) {
  TRot r;
  r.RotMassKnown = false;
  r.OuterRadius = 0.15;
  r.InnerRadius = 0.05;
  r.RotWidth = 0.1;
  r.RotMaterial = 1;  // aluminium
  // With the mass unknown it is ring area × width × density: 0.02π × 0.1 × 2700 ≈ 16.96 kg, and
  // with 7900 it is about 49.6 kg.
  EXPECT_NEAR(r.RRotMass(), (0.0225 - 0.0025) * kPi * 2700 * 0.1, 1e-9);
  r.RotMaterial = 0;  // iron
  EXPECT_NEAR(r.RRotMass(), (0.0225 - 0.0025) * kPi * 7900 * 0.1, 1e-9);
  r.RotInertiaKnown = true;
  r.RotInertia = 0.3;
  r.PipeLoadInertia = 0.01;
  EXPECT_DOUBLE_EQ(r.MPayloadInertia(), 0.31);
  // A material outside the table has no density: the run stops with its own text instead of
  // reading past it, for the mass and for the inertia built from it.
  r.RotInertiaKnown = false;
  // Both values lie outside the material table. Each is tried on both readers, which are wrapped
  // in std::function so that one loop covers them.
  for (const std::int32_t material : {2, -1}) {
    r.RotMaterial = material;
    for (const auto& read : {std::function<double()>([&] { return r.RRotMass(); }),
                             std::function<double()>([&] { return r.MPayloadInertia(); })}) {
      try {
        read();
        ADD_FAILURE() << "no fault for material " << material;
      } catch (const EFloatError& e) {
        EXPECT_STREQ(e.what(), "卡盘材料编号无效") << material;
      }
    }
  }
}

TEST(MechModel, ReducerOffIgnoresStoredRatioAndInertia) {
  TScrew s;
  SetExampleScrew(s);
  s.SetMReductionRatio(0.2);
  s.SetMReducerInertia(5e-4);
  // The switch, not the setters, decides what the readers return.
  s.ReducerEn = false;
  EXPECT_EQ(s.MReductionRatio(), 1.0);
  EXPECT_EQ(s.MReducerInertia(), 0.0);
  EXPECT_EQ(s.Rreduction, 0.2);  // the setters store the raw values
  EXPECT_EQ(s.Ireducer, 5e-4);
  s.ReducerEn = true;
  EXPECT_EQ(s.MReductionRatio(), 0.2);
  EXPECT_EQ(s.MReducerInertia(), 5e-4);
}

TEST(MechModel, DualDriveHalvesTheLoad) {
  TScrew s;
  SetExampleScrew(s);
  // The example screw is single-drive and the example gear dual-drive, so the halving is checked
  // in both directions.
  const double single = s.MPayloadInertia();
  s.IsDualDrive = true;
  EXPECT_DOUBLE_EQ(s.MLoadMassEqui(), 100);
  EXPECT_DOUBLE_EQ(s.MPayloadInertia(), single / 2);

  TGear g;
  SetExampleGear(g);
  const double dual = g.MPayloadInertia();
  g.IsDualDrive = false;
  EXPECT_DOUBLE_EQ(g.MPayloadInertia(), dual * 2);
}

TEST(MechModel, ScrewClassOutsideTableHasNoSpeedLimit) {
  TScrew s;
  SetExampleScrew(s);
  // Classes past either end of the table give 0 for both the angular and the linear limit.
  for (int cls : {2, -1, 7}) {
    s.ScrewClass = cls;
    EXPECT_EQ(s.SScrewMaxAV(), 0.0) << cls;
    EXPECT_EQ(s.SScrewMaxSpeed(), 0.0) << cls;
  }
  s.ScrewClass = 0;
  // 50000 / 32 = 1562.5 RPM, and 1562.5 × kRpm ≈ 163.6 rad/s.
  EXPECT_TRUE(Sig3(s.SScrewMaxAV(), 164));  // 50000 / 32 mm in rad/s
}

TEST(MechModel, PlainMechGivesZeroForVirtualQuantities) {
  TMech m;
  SetMotor(m, 2e-4, 3000, 6000, 750);
  EXPECT_EQ(m.MRatedSpeed(), 0.0);
  EXPECT_EQ(m.MLoadInertia(), 0.0);
  EXPECT_EQ(m.MPayloadInertia(), 0.0);
  EXPECT_EQ(m.MEncNum(), 0.0);
  EXPECT_EQ(m.MAcc(), 0.0);
  EXPECT_EQ(m.MMaxSpeed(), 0.0);
  EXPECT_EQ(m.MInertiaRatio(), 0.0);
  // With no load inertia, the angular acceleration is the torque over the 2e-4 rotor inertia
  // alone.
  EXPECT_DOUBLE_EQ(m.MAngAcc(), m.MMotorTorque() / 2e-4);
}

TEST(MechModel, ZeroDivisorsRaiseFloatError) {
  struct Case {
    const char* name;
    void (*spoil)(TScrew&);
    double (*read)(const TScrew&);
  };
  const Case cases[] = {
      {"zero rotor inertia", [](TScrew& s) { s.Imotor = 0; },
       [](const TScrew& s) { return s.MInertiaRatio(); }},
      {"zero rated speed", [](TScrew& s) { s.MotorRatedSpeed = 0; },
       [](const TScrew& s) { return s.MAcc(); }},
      {"zero pulse travel", [](TScrew& s) { s.FeedbackMperPulse = 0; },
       [](const TScrew& s) { return s.MEncNum(); }},
      {"zero screw diameter", [](TScrew& s) { s.ScrewDiameter = 0; },
       [](const TScrew& s) { return s.SScrewMaxAV(); }},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh example screw, so only the one spoiled input differs.
    TScrew s;
    SetExampleScrew(s);
    c.spoil(s);
    EXPECT_THROW(c.read(s), EFloatError) << c.name;
  }
}

TEST(MechModel, FloatErrorDescriptionsAreChinese) {
  try {
    // A nonzero value over zero and 0/0 raise with different texts.
    FDiv(1.0, 0.0);
    FAIL() << "no exception";
  } catch (const EFloatError& e) {
    EXPECT_STREQ(e.what(), "浮点数除以零");
  }
  try {
    FDiv(0.0, 0.0);
    FAIL() << "no exception";
  } catch (const EFloatError& e) {
    EXPECT_STREQ(e.what(), "无效的浮点运算");
  }
  // 1e308 / 1e-308 would be 1e616, past the double range, so overflow raises as well.
  EXPECT_THROW(FDiv(1e308, 1e-308), EFloatError);
  EXPECT_DOUBLE_EQ(FDiv(1.0, 4.0), 0.25);
}
