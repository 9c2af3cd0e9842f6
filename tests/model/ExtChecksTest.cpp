#include "ExtChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "ExampleModels.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRpm = 2.0 * kPi / 60.0;
constexpr double kG = 9.8;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The rotary example: a 40 kg chuck of radii 0.15/0.05 m turning half of a 40 kg pipe of 94/100 mm,
// reducer 1:20 of 1 kg·cm², motor 14.8 kg·cm², 2000/5000 RPM, 1100 W.
void SetExampleRot(TRot& r) {
  r.RotMassKnown = true;
  r.RotMass = 40;
  r.OuterRadius = 0.15;
  r.InnerRadius = 0.05;
  r.PipeLoadInertia = (0.047 * 0.047 + 0.05 * 0.05) * (0.5 * 40) / 2;
  r.ReducerEn = true;
  r.Rreduction = 0.05;
  r.Ireducer = 1e-4;
  r.Imotor = 14.8e-4;
  r.MotorRatedSpeed = 2000 * kRpm;
  r.MotorMaxSpeed = 5000 * kRpm;
  r.MotorRatedPower = 1100;
}

}  // namespace

void PrintTo(const TExtNote& note, std::ostream* os) {
  *os << "level " << int(note.Level) << " msg " << int(note.Msg) << ' '
      << (note.Arg != nullptr ? note.Arg : "-") << ' ' << note.Value;
}

namespace {

std::vector<TExtNote> Notes(const TExtLine& line) {
  return {line.Notes.begin(), line.Notes.begin() + line.NoteCount};
}

TExtNote Hint(TExtMsg msg, const char* arg = nullptr) {
  return {elHint, msg, arg};
}
// A margin hint naming the torque margin in use.
TExtNote MarginHint(TExtMsg msg, double margin = 20) {
  return {elHint, msg, nullptr, margin};
}
TExtNote Warning(TExtMsg msg) {
  return {elWarning, msg, nullptr};
}
TExtNote Error(TExtMsg msg) {
  return {elError, msg, nullptr};
}
TExtNote Skipped(const char* caption) {
  return {elHint, TExtMsg::CheckSkipped, caption};
}

// The lines a result holds, by short names in report order.
std::string Present(const TExtCheckResult& r) {
  std::string names;
  const auto add = [&names](bool present, const char* name) {
    if (!present) return;
    if (!names.empty()) names += ' ';
    names += name;
  };
  add(r.CriticalSpeed.has_value(), "critical");
  add(r.AxialLoad.has_value(), "axial");
  add(r.RackForce.has_value(), "rack");
  add(r.LoadTorque.has_value(), "load");
  add(r.PeakAccel.has_value(), "peak");
  add(r.TargetTorque.has_value(), "target");
  add(r.RmsTorque.has_value(), "rms");
  add(r.StopEnergy.has_value(), "stop");
  add(r.TopSpeed.has_value(), "top");
  add(r.FeedbackRate.has_value(), "rate");
  add(r.Encoder.has_value(), "encoder");
  add(r.RotaryAccel.has_value(), "rotary");
  return names;
}

// Every figure a report line would print is finite (the report's number format faults on any other).
::testing::AssertionResult AllFiguresFinite(const TExtCheckResult& r) {
  std::vector<double> figures;
  if (r.CriticalSpeed) figures.insert(figures.end(), {r.CriticalSpeed->Rpm, r.CriticalSpeed->Speed});
  if (r.AxialLoad) figures.insert(figures.end(), {r.AxialLoad->Permissible, r.AxialLoad->PeakThrust});
  if (r.RackForce) figures.insert(figures.end(), {r.RackForce->Rated, r.RackForce->Peak});
  if (r.LoadTorque) figures.push_back(r.LoadTorque->Torque);
  if (r.PeakAccel) figures.push_back(r.PeakAccel->Accel);
  if (r.TargetTorque) figures.insert(figures.end(), {r.TargetTorque->Torque, r.TargetTorque->Share});
  if (r.RmsTorque) {
    figures.insert(figures.end(), {r.RmsTorque->Profile.CycleTime, r.RmsTorque->Torque, r.RmsTorque->Share});
  }
  if (r.StopEnergy) figures.insert(figures.end(), {r.StopEnergy->Energy, r.StopEnergy->Power});
  if (r.TopSpeed) figures.push_back(r.TopSpeed->Speed);
  if (r.FeedbackRate) figures.push_back(r.FeedbackRate->Rate);
  if (r.Encoder) figures.insert(figures.end(), {r.Encoder->CountsPerRev, r.Encoder->Resolution});
  if (r.RotaryAccel) figures.push_back(r.RotaryAccel->AngAcc);
  for (const double f : figures) {
    if (!std::isfinite(f)) return ::testing::AssertionFailure() << "figure " << f;
  }
  return ::testing::AssertionSuccess();
}

constexpr const char* kAllScrewLines = "critical axial load peak target rms stop top rate encoder";
constexpr const char* kAllRackLines = "rack load peak target rms stop top rate encoder";

}  // namespace

// Figures of the screw example with every input at its default and 1000 pulses per mm. N1, v_c, Pa
// and F_pk are the reference figures of this example; the others are worked out by hand:
//   T   = 750 W / (3000 RPM = 100π rad/s) = 2.38732 N·m, k·T = 7.16197 N·m
//   J   = MLoadInertia + rotor = (1.21988e-3 screw + 2.02642e-3 load) / 0.9 + 1.62e-4 = 3.76901e-3 kg·m²
//   F_r = 2π·0.9·2.38732 / 0.02 = 675 N, F_pk = 3·675 = 2025 N (below Pa = 19089 N: plain)
//   T_L = 0.01·200·9.8·0.02 / (2π·0.9) = 0.392 / 5.65487 = 0.0693208 N·m
//   α   = (7.16197 − 0.06932) / 3.76901e-3 = 1881.84 rad/s², a = α·0.02/2π = 5.99007 m/s² = 0.611 g
//   a_t = 0.5·9.8 = 4.9 m/s², α_t = 2π·4.9/0.02 = 1539.38 rad/s²
//   v   = v_c = 0.572681 m/s (DN 0.729, motor 2, feedback 5e6/(1000·1000) = 5 m/s); no target speed, so
//         v_cmd = v, n_cmd = 0.572681·60/0.02 = 1718.04 RPM, below the rated 3000: T_pk = k·T = 7.16197
//   T_a = 3.76901e-3·1539.38 + 0.06932 = 5.80194 + 0.06932 = 5.87126 N·m, 5.87126/7.16197 = 81.98 %
//         (> 100 − 20: hint)
//   v²/a_t = 0.0669316 m ≤ 1 m: t_a = 0.572681/4.9 = 0.116874 s, t_c = (1 − 0.0669316)/0.572681 = 1.62930 s
//   T_d = 5.80194 − 0.06932 = 5.73262 N·m, t = 2·0.116874 + 1.62930 + 0.5 = 2.36305 s
//   T_rms = √((5.87126²·0.116874 + 0.06932²·1.62930 + 5.73262²·0.116874) / 2.36305)
//         = √((4.02883 + 0.00783 + 3.84081) / 2.36305) = √3.33361 = 1.82582 N·m, 76.48 % of 2.38732
//   ω   = α_t·t_a = 1539.38·0.116874 = 179.914 rad/s (n_cmd), E = ½·3.76901e-3·179.914² − 0.06932·179.914·
//         0.116874/2 = 60.9993 − 0.7288 = 60.270 J, 60.270/2.36305 = 25.505 W
//   f   = 2 m/s·1000·1000 = 2·10⁶ counts/s ≤ 5·10⁶; counts per revolution 0.02/1e-6 = 20000 ≤ 2^17
TEST(ExtChecks, ScrewWorkedExample) {
  TScrew s;
  SetExampleScrew(s);
  const TExtCheckResult r = ComputeExtChecks(s, TExtCheckInputs{}, 1000);
  EXPECT_EQ(r.Transmission, TExtTransmission::Screw);
  EXPECT_EQ(Present(r), kAllScrewLines);
  EXPECT_TRUE(r.SkipHints().empty());

  const TExtCriticalSpeed& critical = *r.CriticalSpeed;
  EXPECT_DOUBLE_EQ(critical.RootDiameterMm, 25.6);
  EXPECT_DOUBLE_EQ(critical.SpanMm, 1500);
  EXPECT_NEAR(critical.Rpm, 1718.0, 0.05);
  EXPECT_NEAR(critical.Speed * 60, 34.361, 0.0005);
  EXPECT_DOUBLE_EQ(critical.Slenderness, 46.875);
  EXPECT_TRUE(critical.Red) << "the traverse speed of 120 m/min is above the critical speed";
  EXPECT_EQ(Notes(critical), std::vector{Warning(TExtMsg::CriticalSpeedExceeded)});

  const TExtAxialLoad& axial = *r.AxialLoad;
  EXPECT_NEAR(axial.Permissible, 19089, 0.5);
  EXPECT_NEAR(axial.RatedThrust, 675, 1e-9);
  EXPECT_NEAR(axial.PeakThrust, 2025, 1e-9);
  EXPECT_FALSE(axial.Red);
  EXPECT_EQ(axial.NoteCount, 0);

  EXPECT_NEAR(r.LoadTorque->Torque, 0.0693208, 1e-7);
  EXPECT_FALSE(r.LoadTorque->Red);
  EXPECT_NEAR(r.PeakAccel->AngAcc, 1881.84, 0.01);
  EXPECT_NEAR(r.PeakAccel->Accel / kG, 0.61123, 1e-5);

  const TExtTargetTorque& target = *r.TargetTorque;
  EXPECT_NEAR(target.Accel, 4.9, 1e-12);
  EXPECT_NEAR(target.AngAcc, 1539.38, 0.005);
  EXPECT_NEAR(target.Torque, 5.87126, 1e-5);
  EXPECT_NEAR(target.CommandRpm, 1718.04, 0.005);
  EXPECT_NEAR(target.PeakTorque, 7.16197, 1e-5);
  EXPECT_NEAR(target.Share, 81.978, 0.001);
  EXPECT_FALSE(target.Red);
  EXPECT_EQ(Notes(target), std::vector{MarginHint(TExtMsg::AccelTorqueMarginLow)});
  EXPECT_DOUBLE_EQ(r.Command->Speed, critical.Speed);
  EXPECT_FALSE(r.Command->Capped);

  const TExtRmsTorque& rms = *r.RmsTorque;
  EXPECT_NEAR(rms.Profile.AccelTime, 0.116874, 1e-6);
  EXPECT_NEAR(rms.Profile.CruiseTime, 1.62930, 1e-5);
  EXPECT_NEAR(rms.Profile.CycleTime, 2.36305, 1e-5);
  EXPECT_NEAR(rms.DecelTorque, 5.73262, 1e-5);
  EXPECT_NEAR(rms.Torque, 1.82582, 1e-5);
  EXPECT_NEAR(rms.Share, 76.480, 0.001);
  EXPECT_FALSE(rms.Red);
  EXPECT_EQ(rms.NoteCount, 0);

  EXPECT_NEAR(r.StopEnergy->Energy, 60.270, 1e-3);
  EXPECT_NEAR(r.StopEnergy->Power, 25.505, 1e-3);
  EXPECT_EQ(r.StopEnergy->NoteCount, 0);

  EXPECT_DOUBLE_EQ(r.TopSpeed->Speed, critical.Speed);
  EXPECT_EQ(r.TopSpeed->Limiter, TExtSpeedLimiter::CriticalSpeed);
  EXPECT_EQ(Notes(*r.TopSpeed), std::vector{Hint(TExtMsg::TopSpeedLimited, "丝杆临界转速")});

  EXPECT_NEAR(r.FeedbackRate->Rate, 2e6, 1e-6);
  EXPECT_FALSE(r.FeedbackRate->Red);
  EXPECT_NEAR(r.Encoder->CountsPerRev, 20000, 1e-9);
  EXPECT_EQ(r.Encoder->Resolution, 131072);
  EXPECT_FALSE(r.Encoder->Red);
}

// The rack example with RackForce 2000 N, ExternalForce 300 N, Friction 0.1, Efficiency 0.95,
// MoveAccel 2 g, MoveDistance 500 mm, DwellTime 0.2 s, CountLimit 4·10⁶, EncoderBits 13, 3000
// pulses per mm:
//   lever r·D/2 = 0.1·0.05/2 = 0.0025 m/rad, T = 2.38732 N·m, J = 3.63954e-4 + 1.62e-4 = 5.25954e-4 kg·m²
//   F_t = 2.38732/0.0025 = 954.93 N, peak 2864.79 N: above 2000 N, rated below (warning)
//   T_L = (0.1·50·9.8 + 300)·0.0025/0.95 = 0.8725/0.95 = 0.918421 N·m
//   α = (7.16197 − 0.91842)/5.25954e-4 = 11870.9 rad/s², a = 29.677 m/s² = 3.028 g
//   motor 6000 RPM·0.0025 = 1.570796 m/s, feedback 4·10⁶/(1000·3000) = 1.333333 m/s: feedback limits;
//   v_cmd = 1.333333 m/s, n_cmd = 1.333333/0.0025 = 533.333 rad/s = 5092.96 RPM, between the rated 3000
//   and the maximum 6000 RPM: T_pk = 7.16197 + (2.38732 − 7.16197)·(5092.96 − 3000)/3000 = 3.83093 N·m
//   α_t = 19.6/0.0025 = 7840 rad/s², T_a = 4.12348 + 0.91842 = 5.04190 N·m = 131.61 % of 3.83093 (red,
//   warning; at standstill it would be 70.40 % of 7.16197)
//   t_a = 1.333333/19.6 = 0.0680272 s, t_c = (0.5 − 0.0907029)/1.333333 = 0.306973 s, t = 0.643027 s
//   T_d = 4.12348 − 0.91842 = 3.20506 N·m
//   T_rms = √((5.04190²·0.0680272 + 0.91842²·0.306973 + 3.20506²·0.0680272)/0.643027) = 2.04419 N·m
//         = 85.63 % of 2.38732 (hint)
//   ω = 7840·0.0680272 = 533.333 rad/s, E = ½·5.25954e-4·533.333² − 0.91842·533.333·0.0680272/2
//     = 74.8023 − 16.6607 = 58.1416 J, 58.1416/0.643027 = 90.4186 W
//   f = 1.570796·1000·3000 = 4.71239·10⁶ > 4·10⁶ (warning)
//   counts per revolution 0.1·π·0.05/1e-6 = 15707.96 > 2^13 = 8192 (error)
TEST(ExtChecks, RackWorkedExample) {
  TGear g;
  SetExampleGear(g);
  TExtCheckInputs in;
  in.RackForce = 2000;
  in.ExternalForce = 300;
  in.Friction = 0.1;
  in.Efficiency = 0.95;
  in.MoveAccel = 2;
  in.MoveDistance = 500;
  in.DwellTime = 0.2;
  in.CountLimit = 4e6;
  in.EncoderBits = 13;
  const TExtCheckResult r = ComputeExtChecks(g, in, 3000);
  EXPECT_EQ(r.Transmission, TExtTransmission::Rack);
  EXPECT_EQ(Present(r), kAllRackLines);
  EXPECT_TRUE(r.SkipHints().empty());

  EXPECT_NEAR(r.RackForce->Rated, 954.930, 0.001);
  EXPECT_NEAR(r.RackForce->Peak, 2864.789, 0.001);
  EXPECT_TRUE(r.RackForce->Red);
  EXPECT_EQ(Notes(*r.RackForce), std::vector{Warning(TExtMsg::PeakForceOverRack)});

  EXPECT_NEAR(r.LoadTorque->Torque, 0.918421, 1e-6);
  EXPECT_NEAR(r.PeakAccel->AngAcc, 11870.9, 0.05);
  EXPECT_NEAR(r.PeakAccel->Accel / kG, 3.0283, 1e-4);
  EXPECT_NEAR(r.TargetTorque->AngAcc, 7840, 1e-9);
  EXPECT_NEAR(r.TargetTorque->Torque, 5.04190, 1e-5);
  EXPECT_NEAR(r.TargetTorque->CommandRpm, 5092.96, 0.005);
  EXPECT_NEAR(r.TargetTorque->PeakTorque, 3.83093, 1e-5);
  EXPECT_NEAR(r.TargetTorque->Share, 131.610, 0.001);
  EXPECT_TRUE(r.TargetTorque->Red);
  EXPECT_EQ(Notes(*r.TargetTorque), std::vector{Warning(TExtMsg::TargetAccelUnreached)});

  EXPECT_NEAR(r.TopSpeed->Speed, 4.0 / 3.0, 1e-12);
  EXPECT_EQ(r.TopSpeed->Limiter, TExtSpeedLimiter::FeedbackRate);
  EXPECT_EQ(Notes(*r.TopSpeed), std::vector{Hint(TExtMsg::TopSpeedLimited, "反馈计数频率")});

  EXPECT_NEAR(r.RmsTorque->Profile.AccelTime, 0.0680272, 1e-7);
  EXPECT_NEAR(r.RmsTorque->Profile.CruiseTime, 0.306973, 1e-6);
  EXPECT_NEAR(r.RmsTorque->Profile.CycleTime, 0.643027, 1e-6);
  EXPECT_NEAR(r.RmsTorque->Torque, 2.04419, 1e-5);
  EXPECT_NEAR(r.RmsTorque->Share, 85.627, 0.001);
  EXPECT_FALSE(r.RmsTorque->Red);
  EXPECT_EQ(Notes(*r.RmsTorque), std::vector{MarginHint(TExtMsg::RmsMarginLow)});
  EXPECT_NEAR(r.StopEnergy->Energy, 58.1416, 1e-4);
  EXPECT_NEAR(r.StopEnergy->Power, 90.4186, 1e-4);

  EXPECT_NEAR(r.FeedbackRate->Rate, 4712388.98, 0.01);
  EXPECT_TRUE(r.FeedbackRate->Red);
  EXPECT_EQ(Notes(*r.FeedbackRate), std::vector{Warning(TExtMsg::FeedbackRateOverLimit)});

  EXPECT_NEAR(r.Encoder->CountsPerRev, 15707.96, 0.01);
  EXPECT_EQ(r.Encoder->Resolution, 8192);
  EXPECT_TRUE(r.Encoder->Red);
  EXPECT_EQ(Notes(*r.Encoder), std::vector{Error(TExtMsg::EncoderCountsOverResolution)});
}

// Rotary example: r·k·T/J with T = 1100 W / (2000 RPM) = 5.25211 N·m and
// J = 0.05²·0.54709 + 1e-4 + 14.8e-4 = 2.94773e-3 kg·m²: 0.05·3·5.25211/2.94773e-3 = 267.26 rad/s².
// The screw and rack inputs do not apply, so not even invalid ones leave a hint.
TEST(ExtChecks, RotaryWorkedExample) {
  TRot rot;
  SetExampleRot(rot);
  TExtCheckInputs in;
  in.SupportSpan = -1;
  in.MoveAccel = 0;
  const TExtCheckResult r = ComputeExtChecks(rot, in, 0);
  EXPECT_EQ(r.Transmission, TExtTransmission::Rotary);
  EXPECT_EQ(Present(r), "rotary");
  EXPECT_TRUE(r.SkipHints().empty());
  EXPECT_NEAR(r.RotaryAccel->AngAcc, 267.263, 0.001);
  EXPECT_FALSE(r.RotaryAccel->Red);
  EXPECT_EQ(r.RotaryAccel->NoteCount, 0);

  in.PeakTorqueRatio = 2;
  EXPECT_NEAR(ComputeExtChecks(rot, in, 0).RotaryAccel->AngAcc, 178.175, 0.001);
}

TEST(ExtChecks, OtherTransmissionHasNoChecks) {
  TMech m;
  m.MotorRatedPower = 750;
  TExtCheckInputs in;
  in.PeakTorqueRatio = 0;
  const TExtCheckResult r = ComputeExtChecks(m, in, 1000);
  EXPECT_EQ(r.Transmission, TExtTransmission::Other);
  EXPECT_EQ(Present(r), "");
  EXPECT_TRUE(r.SkipHints().empty());
}

TEST(ExtChecks, ScrewJudgements) {
  struct Case {
    const char* name;
    std::function<void(TExtCheckInputs&)> set;
    const char* present;
    std::function<TExtLine(const TExtCheckResult&)> line;
    bool red;
    std::vector<TExtNote> notes;
  };
  const auto critical = [](const TExtCheckResult& r) -> TExtLine { return *r.CriticalSpeed; };
  const auto axial = [](const TExtCheckResult& r) -> TExtLine { return *r.AxialLoad; };
  const auto load = [](const TExtCheckResult& r) -> TExtLine { return *r.LoadTorque; };
  const auto target = [](const TExtCheckResult& r) -> TExtLine { return *r.TargetTorque; };
  const auto rms = [](const TExtCheckResult& r) -> TExtLine { return *r.RmsTorque; };
  const std::vector<Case> cases = {
      // 1500 mm fixed-fixed: 21.9·25.6/1500²·10⁷ = 2491.7 RPM = 49.83 m/min, still below 120 m/min.
      {"fixed-fixed",
       [](TExtCheckInputs& in) { in.SupportType = 3; },
       kAllScrewLines,
       critical,
       true,
       {Warning(TExtMsg::CriticalSpeedExceeded)}},
      // A 250 mm span whips at 61849.6 RPM = 1236.99 m/min.
      {"short span", [](TExtCheckInputs& in) { in.SupportSpan = 250; }, kAllScrewLines, critical, false, {}},
      // 1700 mm is more than 50 screw diameters of 32 mm.
      {"slender",
       [](TExtCheckInputs& in) { in.SupportSpan = 1700; },
       kAllScrewLines,
       critical,
       true,
       {Warning(TExtMsg::CriticalSpeedExceeded), Hint(TExtMsg::ScrewSlender)}},
      // Pa = 19088.7·(1500/ℓ)²: 1193 N at 6000 mm (peak 2025 above), 671 N at 8000 mm (rated 675 above).
      {"peak thrust over load",
       [](TExtCheckInputs& in) { in.SupportSpan = 6000; },
       kAllScrewLines,
       axial,
       true,
       {Warning(TExtMsg::PeakThrustOverLoad)}},
      {"rated thrust over load",
       [](TExtCheckInputs& in) { in.SupportSpan = 8000; },
       kAllScrewLines,
       axial,
       true,
       {Error(TExtMsg::RatedThrustOverLoad)}},
      // The peak torque overcomes forces below F_pk = 2025 N (k·T = T_L there); friction adds 19.6 N.
      {"force below peak thrust",
       [](TExtCheckInputs& in) { in.ExternalForce = 2000; },
       kAllScrewLines,
       load,
       false,
       {}},
      {"force beyond peak thrust",
       [](TExtCheckInputs& in) { in.ExternalForce = 2010; },
       "critical axial load top rate encoder",
       load,
       true,
       {Error(TExtMsg::PeakTorqueBelowLoad)}},
      // Torque shares of target acceleration and move (worked as in the example): 49.6 % and 58.3 %,
      // 114.4 % and 91.1 %, 114.4 % and 102.8 % without the pause.
      {"light move", [](TExtCheckInputs& in) { in.MoveAccel = 0.3; }, kAllScrewLines, target, false, {}},
      {"light move rms", [](TExtCheckInputs& in) { in.MoveAccel = 0.3; }, kAllScrewLines, rms, false, {}},
      {"target unreached",
       [](TExtCheckInputs& in) { in.MoveAccel = 0.7; },
       kAllScrewLines,
       target,
       true,
       {Warning(TExtMsg::TargetAccelUnreached)}},
      {"rms near rated",
       [](TExtCheckInputs& in) { in.MoveAccel = 0.7; },
       kAllScrewLines,
       rms,
       false,
       {MarginHint(TExtMsg::RmsMarginLow)}},
      {"rms over rated",
       [](TExtCheckInputs& in) {
         in.MoveAccel = 0.7;
         in.DwellTime = 0;
       },
       kAllScrewLines,
       rms,
       true,
       {Warning(TExtMsg::RmsOverRated)}},
      // The margin sets where the hints begin: the example's 81.98 % and 76.48 % leave 10 % but not 25 %.
      {"margin 10", [](TExtCheckInputs& in) { in.TorqueMargin = 10; }, kAllScrewLines, target, false, {}},
      {"margin 25 target",
       [](TExtCheckInputs& in) { in.TorqueMargin = 25; },
       kAllScrewLines,
       target,
       false,
       {MarginHint(TExtMsg::AccelTorqueMarginLow, 25)}},
      {"margin 25 rms",
       [](TExtCheckInputs& in) { in.TorqueMargin = 25; },
       kAllScrewLines,
       rms,
       false,
       {MarginHint(TExtMsg::RmsMarginLow, 25)}},
      // At 20 m/min the move cruises longer: t_a = 0.0680272 s, t_c = 2.93197 s, t = 3.56803 s,
      // T_rms = √((5.87126²·0.0680272 + 0.06932²·2.93197 + 5.73262²·0.0680272)/3.56803) = 1.13478 N·m
      // = 47.53 %: no hint.
      {"slower move", [](TExtCheckInputs& in) { in.TargetSpeed = 20; }, kAllScrewLines, rms, false, {}},
  };
  TScrew s;
  SetExampleScrew(s);
  for (const Case& c : cases) {
    TExtCheckInputs in;
    c.set(in);
    const TExtCheckResult r = ComputeExtChecks(s, in, 1000);
    ASSERT_EQ(Present(r), c.present) << c.name;
    const TExtLine line = c.line(r);
    EXPECT_EQ(line.Red, c.red) << c.name;
    EXPECT_EQ(Notes(line), c.notes) << c.name;
    EXPECT_TRUE(r.SkipHints().empty()) << c.name;
  }
}

// The commanded speed: a target within the top speed is taken as it is (n_cmd at 20 m/min is
// 20/60/0.02·60 = 1000 RPM, the RMS torque 1.13478 N·m as worked above); one above it is capped
// with a hint on the heading. Invalid requirement numbers give their defaults and a skip hint.
TEST(ExtChecks, CommandedSpeedAndRequirementDefaults) {
  TScrew s;
  SetExampleScrew(s);
  TExtCheckInputs in;
  in.TargetSpeed = 20;
  TExtCheckResult r = ComputeExtChecks(s, in, 1000);
  ASSERT_TRUE(r.Command);
  EXPECT_NEAR(r.Command->Speed, 20.0 / 60, 1e-12);
  EXPECT_NEAR(r.Command->MotorRpm, 1000, 1e-9);
  EXPECT_FALSE(r.Command->Capped);
  EXPECT_NEAR(r.TargetTorque->CommandRpm, 1000, 1e-9);
  EXPECT_NEAR(r.RmsTorque->Torque, 1.13478, 1e-5);
  EXPECT_TRUE(r.HeadingNotes().empty());

  in.TargetSpeed = 50;  // above the 34.361 m/min the whipping speed allows
  r = ComputeExtChecks(s, in, 1000);
  EXPECT_TRUE(r.Command->Capped);
  EXPECT_DOUBLE_EQ(r.Command->Speed, r.TopSpeed->Speed);
  EXPECT_EQ(r.HeadingNotes(), std::vector{Hint(TExtMsg::TargetSpeedOverTop)});
  EXPECT_EQ(ExtNoteText("X", Hint(TExtMsg::TargetSpeedOverTop)),
            "X 轴目标空移速度超过空移速度上限，按上限校核。");

  in = TExtCheckInputs{};
  in.TorqueMargin = 95;
  in.InertiaLimit = 0;
  in.NeedBrake = 2;
  r = ComputeExtChecks(s, in, 1000);
  EXPECT_EQ(r.SkipHints(), (std::vector{Skipped("转矩余量"), Skipped("惯量比上限"), Skipped("需要抱闸")}));
  EXPECT_EQ(Notes(*r.TargetTorque), std::vector{MarginHint(TExtMsg::AccelTorqueMarginLow, 20)});
  EXPECT_EQ(ExtRequirement(in, TExtCheckInput::InertiaLimit), 5);
  EXPECT_TRUE(ExtNeedsBrake(in, true));
  EXPECT_FALSE(ExtNeedsBrake(in, false));
  in.NeedBrake = kNeedBrakeFromBrakeBox;  // not given: no hint, the brake box decides
  EXPECT_TRUE(ComputeExtChecks(s, in, 1000).SkipHints().size() == 2);
  EXPECT_TRUE(ExtNeedsBrake(in, true));
  in.NeedBrake = 0;
  EXPECT_FALSE(ExtNeedsBrake(in, true));
  EXPECT_EQ(ExtNoteText("Y", MarginHint(TExtMsg::RmsMarginLow, 12.5)),
            "Y 轴有效转矩接近额定转矩，余量不足12.5%。");
  EXPECT_EQ(ExtNoteText("Y", MarginHint(TExtMsg::RmsMarginLow)), "Y 轴有效转矩接近额定转矩，余量不足20%。");
}

// The peak torque envelope: k·T up to the rated speed, then falling linearly to T at the maximum.
TEST(ExtChecks, PeakTorqueEnvelope) {
  EXPECT_EQ(PeakTorqueAtRpm(2, 3, 3000, 6000, 0), 6);
  EXPECT_EQ(PeakTorqueAtRpm(2, 3, 3000, 6000, 3000), 6);
  EXPECT_DOUBLE_EQ(PeakTorqueAtRpm(2, 3, 3000, 6000, 4500), 4);
  EXPECT_DOUBLE_EQ(PeakTorqueAtRpm(2, 3, 3000, 6000, 6000), 2);
  EXPECT_DOUBLE_EQ(PeakTorqueAtRpm(2, 3, 3000, 6000, 7000), 2);
  EXPECT_EQ(PeakTorqueAtRpm(2, 3, 3000, 3000, 3000), 6) << "no falling part";
  // The load torque brakes part of the kinetic energy; never below nothing.
  EXPECT_DOUBLE_EQ(StopEnergy(0.01, 100, 0.5, 0.2), 50 - 5);
  EXPECT_EQ(StopEnergy(0.01, 100, 20, 0.2), 0);
}

TEST(ExtChecks, RackForceJudgements) {
  // F_t = 954.93 N at rated torque, 2864.79 N at peak.
  struct Case {
    double rackForce;
    bool red;
    std::vector<TExtNote> notes;
  };
  const std::vector<Case> cases = {{0, false, {}},
                                   {3000, false, {}},
                                   {2800, true, {Warning(TExtMsg::PeakForceOverRack)}},
                                   {900, true, {Error(TExtMsg::RatedForceOverRack)}}};
  TGear g;
  SetExampleGear(g);
  for (const Case& c : cases) {
    TExtCheckInputs in;
    in.RackForce = c.rackForce;
    const TExtCheckResult r = ComputeExtChecks(g, in, 1000);
    ASSERT_TRUE(r.RackForce) << c.rackForce;
    EXPECT_EQ(r.RackForce->Red, c.red) << c.rackForce;
    EXPECT_EQ(Notes(*r.RackForce), c.notes) << c.rackForce;
  }
}

TEST(ExtChecks, TopSpeedLimiter) {
  // The screw example's limits: critical 0.5727 m/s, DN 0.7292 m/s, motor 2 m/s, feedback 5 m/s.
  struct Case {
    const char* name;
    std::function<void(TScrew&, TExtCheckInputs&)> set;
    double speed;  // m/s
    TExtSpeedLimiter limiter;
  };
  const double dn = 70000.0 / 32 / 60 * 0.02;
  const std::vector<Case> cases = {
      {"critical", [](TScrew&, TExtCheckInputs&) {}, 15.1 * 25.6 / 2.25e6 * 1e7 * 0.02 / 60,
       TExtSpeedLimiter::CriticalSpeed},
      {"DN", [](TScrew&, TExtCheckInputs& in) { in.SupportType = 3; }, dn, TExtSpeedLimiter::ScrewDN},
      {"rolled screw DN",
       [](TScrew& s, TExtCheckInputs& in) {
         s.ScrewClass = 0;
         in.SupportSpan = 500;
       },
       50000.0 / 32 / 60 * 0.02, TExtSpeedLimiter::ScrewDN},
      {"no DN of class 2",
       [](TScrew& s, TExtCheckInputs& in) {
         s.ScrewClass = 2;
         in.SupportSpan = 500;
       },
       2, TExtSpeedLimiter::Motor},
      {"feedback", [](TScrew&, TExtCheckInputs& in) { in.CountLimit = 500000; }, 0.5,
       TExtSpeedLimiter::FeedbackRate},
      {"no feedback check",
       [](TScrew& s, TExtCheckInputs& in) {
         s.ScrewClass = 2;
         in.SupportSpan = 500;
         in.CountLimit = 0;
       },
       2, TExtSpeedLimiter::Motor},
      {"motor", [](TScrew& s, TExtCheckInputs&) { s.MotorMaxSpeed = 1500 * kRpm; }, 0.5,
       TExtSpeedLimiter::Motor},
      // Motor and feedback both at exactly 0.5 m/s: the motor comes first.
      {"tie",
       [](TScrew& s, TExtCheckInputs& in) {
         s.MotorMaxSpeed = 1500 * kRpm;
         in.CountLimit = 500000;
       },
       0.5, TExtSpeedLimiter::Motor},
  };
  for (const Case& c : cases) {
    TScrew s;
    SetExampleScrew(s);
    TExtCheckInputs in;
    c.set(s, in);
    const TExtCheckResult r = ComputeExtChecks(s, in, 1000);
    ASSERT_TRUE(r.TopSpeed) << c.name;
    EXPECT_NEAR(r.TopSpeed->Speed, c.speed, 1e-9) << c.name;
    EXPECT_EQ(r.TopSpeed->Limiter, c.limiter) << c.name;
    const std::vector<TExtNote> notes =
        c.limiter == TExtSpeedLimiter::Motor
            ? std::vector<TExtNote>{}
            : std::vector{Hint(TExtMsg::TopSpeedLimited, ExtSpeedLimiterName(c.limiter))};
    EXPECT_EQ(Notes(*r.TopSpeed), notes) << c.name;
  }
}

TEST(ExtChecks, ReferenceMoveProfile) {
  struct Case {
    double distance, speed, accel, dwell;
    TExtMoveProfile expected;
  };
  const std::vector<Case> cases = {
      {1, 1, 2, 0.5, {0.5, 0.5, 2}},  // ramps of 0.25 m each, 0.5 m at the top speed
      {0.5, 1, 2, 0, {0.5, 0, 1}},    // the ramps just meet
      {0.2, 1, 2, 0.1, {std::sqrt(0.1), 0, 2 * std::sqrt(0.1) + 0.1}},  // a triangle below the top speed
  };
  for (const Case& c : cases) {
    const TExtMoveProfile p = ReferenceMove(c.distance, c.speed, c.accel, c.dwell);
    EXPECT_NEAR(p.AccelTime, c.expected.AccelTime, 1e-12) << c.distance;
    EXPECT_NEAR(p.CruiseTime, c.expected.CruiseTime, 1e-12) << c.distance;
    EXPECT_NEAR(p.CycleTime, c.expected.CycleTime, 1e-12) << c.distance;
  }
  // 3 N·m for 1 s, 1 N·m for 2 s, 3 N·m for 1 s, 4 s at rest: √((9 + 2 + 9)/8).
  EXPECT_NEAR(MoveRmsTorque({1, 2, 8}, 3, 1, 3), std::sqrt(20.0 / 8), 1e-12);
}

TEST(ExtChecks, InputValidity) {
  struct Case {
    TExtCheckInput input;
    double value;
    bool valid;
  };
  const std::vector<Case> cases = {
      {TExtCheckInput::SupportType, 0, true},
      {TExtCheckInput::SupportType, 3, true},
      {TExtCheckInput::SupportType, 4, false},
      {TExtCheckInput::SupportType, 1.5, false},
      {TExtCheckInput::SupportSpan, 0, true},
      {TExtCheckInput::SupportSpan, -0.1, false},
      {TExtCheckInput::RootDiameter, 32, true},
      {TExtCheckInput::RootDiameter, 32.01, false},
      {TExtCheckInput::PeakTorqueRatio, 1, true},
      {TExtCheckInput::PeakTorqueRatio, 6, true},
      {TExtCheckInput::PeakTorqueRatio, 0.99, false},
      {TExtCheckInput::PeakTorqueRatio, 6.01, false},
      {TExtCheckInput::Friction, 0, true},
      {TExtCheckInput::Friction, 1, true},
      {TExtCheckInput::Friction, 1.01, false},
      {TExtCheckInput::Efficiency, 1, true},
      {TExtCheckInput::Efficiency, 0, false},
      {TExtCheckInput::Efficiency, 1e-3, true},
      {TExtCheckInput::ExternalForce, 0, true},
      {TExtCheckInput::ExternalForce, -1, false},
      {TExtCheckInput::MoveDistance, 0, false},
      {TExtCheckInput::MoveAccel, 0, false},
      {TExtCheckInput::DwellTime, 0, true},
      {TExtCheckInput::CountLimit, 0, true},
      {TExtCheckInput::EncoderBits, 0, true},
      {TExtCheckInput::EncoderBits, 9, false},
      {TExtCheckInput::EncoderBits, 10, true},
      {TExtCheckInput::EncoderBits, 31, true},
      {TExtCheckInput::EncoderBits, 32, false},
      {TExtCheckInput::RackForce, 0, true},
      {TExtCheckInput::RackForce, kInf, false},
      {TExtCheckInput::DwellTime, kNaN, false},
      {TExtCheckInput::TargetSpeed, 0, true},
      {TExtCheckInput::TargetSpeed, -1, false},
      {TExtCheckInput::TorqueMargin, 0, true},
      {TExtCheckInput::TorqueMargin, 90, true},
      {TExtCheckInput::TorqueMargin, 90.5, false},
      {TExtCheckInput::InertiaLimit, 0, false},
      {TExtCheckInput::InertiaLimit, 100, true},
      {TExtCheckInput::InertiaLimit, 100.1, false},
      {TExtCheckInput::NeedBrake, 1, true},
      {TExtCheckInput::NeedBrake, 0.5, false},
      {TExtCheckInput::NeedBrake, kNeedBrakeFromBrakeBox, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtCheckInputValid(c.input, c.value, 32), c.valid)
        << ExtCheckInputInfo(c.input).Attribute << " = " << c.value;
  }
  // Every default is valid but the brake's, which stands for "not given"; the table lists the inputs in
  // their own order.
  for (std::size_t i = 0; i < kExtCheckInputCount; ++i) {
    const TExtCheckInputInfo& info = kExtCheckInputInfo[i];
    EXPECT_EQ(static_cast<std::size_t>(info.Input), i);
    EXPECT_EQ(TExtCheckInputs{}.*info.Field, info.Default) << info.Attribute;
    if (info.Input == TExtCheckInput::NeedBrake) continue;
    EXPECT_TRUE(ExtCheckInputValid(info.Input, info.Default, 32)) << info.Attribute;
  }
}

TEST(ExtChecks, InputsApplyByTransmission) {
  std::string screw, rack, rotary, other;
  for (const TExtCheckInputInfo& info : kExtCheckInputInfo) {
    if (ExtCheckInputApplies(info.Input, TExtTransmission::Screw)) screw += std::string(info.Attribute) + ' ';
    if (ExtCheckInputApplies(info.Input, TExtTransmission::Rack)) rack += std::string(info.Attribute) + ' ';
    if (ExtCheckInputApplies(info.Input, TExtTransmission::Rotary))
      rotary += std::string(info.Attribute) + ' ';
    if (ExtCheckInputApplies(info.Input, TExtTransmission::Other)) other += std::string(info.Attribute) + ' ';
  }
  EXPECT_EQ(screw,
            "SupportType SupportSpan RootDiameter PeakTorqueRatio Friction Efficiency ExternalForce "
            "MoveDistance MoveAccel DwellTime CountLimit EncoderBits TargetSpeed TorqueMargin InertiaLimit "
            "NeedBrake ");
  EXPECT_EQ(rack,
            "PeakTorqueRatio Friction Efficiency ExternalForce MoveDistance MoveAccel DwellTime CountLimit "
            "EncoderBits RackForce TargetSpeed TorqueMargin InertiaLimit NeedBrake ");
  EXPECT_EQ(rotary, "PeakTorqueRatio TargetSpeed TorqueMargin InertiaLimit NeedBrake ");
  EXPECT_EQ(other, "");
  EXPECT_EQ(ExtTransmissionOfTransMech(0), TExtTransmission::Screw);
  EXPECT_EQ(ExtTransmissionOfTransMech(1), TExtTransmission::Rack);
  EXPECT_EQ(ExtTransmissionOfTransMech(2), TExtTransmission::Other);
  EXPECT_EQ(ExtTransmissionOfTransMech(3), TExtTransmission::Rotary);
}

// Each invalid input leaves out the checks that need it and gives exactly one hint naming it.
TEST(ExtChecks, InvalidInputsGiveOneHintEach) {
  struct Case {
    bool rack;  // on the rack example, else the screw example
    TExtCheckInput input;
    double value;
    const char* caption;
    const char* present;
  };
  const std::vector<Case> cases = {
      {false, TExtCheckInput::SupportType, 4, "支撑方式", "load peak target rms stop top rate encoder"},
      {false, TExtCheckInput::SupportType, 1.5, "支撑方式", "load peak target rms stop top rate encoder"},
      {false, TExtCheckInput::SupportSpan, -1, "支撑跨距", "load peak target rms stop top rate encoder"},
      {false, TExtCheckInput::SupportSpan, kNaN, "支撑跨距", "load peak target rms stop top rate encoder"},
      {false, TExtCheckInput::RootDiameter, 33, "丝杆底径", "load peak target rms stop top rate encoder"},
      {false, TExtCheckInput::PeakTorqueRatio, 0.5, "峰值转矩倍数", "critical top rate encoder"},
      {false, TExtCheckInput::PeakTorqueRatio, kInf, "峰值转矩倍数", "critical top rate encoder"},
      {false, TExtCheckInput::Friction, 1.5, "导轨摩擦系数", "critical axial top rate encoder"},
      {false, TExtCheckInput::Efficiency, 0, "传动效率", "critical top rate encoder"},
      {false, TExtCheckInput::Efficiency, 1.1, "传动效率", "critical top rate encoder"},
      {false, TExtCheckInput::ExternalForce, -1, "外部阻力", "critical axial top rate encoder"},
      {false, TExtCheckInput::MoveDistance, 0, "参考行程",
       "critical axial load peak target top rate encoder"},
      {false, TExtCheckInput::MoveAccel, -0.5, "目标加速度", "critical axial load peak top rate encoder"},
      {false, TExtCheckInput::DwellTime, -0.1, "停顿时间",
       "critical axial load peak target top rate encoder"},
      {false, TExtCheckInput::CountLimit, -1, "运动控制卡计数上限",
       "critical axial load peak target rms stop top encoder"},
      {false, TExtCheckInput::EncoderBits, 9, "编码器位数",
       "critical axial load peak target rms stop top rate"},
      {false, TExtCheckInput::EncoderBits, 32, "编码器位数",
       "critical axial load peak target rms stop top rate"},
      {true, TExtCheckInput::RackForce, -1, "齿条许用切向力", "load peak target rms stop top rate encoder"},
      {true, TExtCheckInput::PeakTorqueRatio, 7, "峰值转矩倍数", "top rate encoder"},
      {true, TExtCheckInput::Efficiency, kNaN, "传动效率", "rack top rate encoder"},
  };
  for (const Case& c : cases) {
    TScrew s;
    SetExampleScrew(s);
    TGear g;
    SetExampleGear(g);
    const TMech& mech = c.rack ? static_cast<const TMech&>(g) : s;
    TExtCheckInputs in;
    in.*ExtCheckInputInfo(c.input).Field = c.value;
    TExtCheckResult r;
    EXPECT_NO_THROW(r = ComputeExtChecks(mech, in, 1000)) << c.caption << " = " << c.value;
    EXPECT_EQ(r.SkipHints(), std::vector{Skipped(c.caption)}) << c.caption << " = " << c.value;
    EXPECT_TRUE(r.InputInvalid(c.input)) << c.caption;
    EXPECT_EQ(Present(r), c.present) << c.caption << " = " << c.value;
    EXPECT_TRUE(AllFiguresFinite(r)) << c.caption << " = " << c.value;
  }
}

TEST(ExtChecks, SkipHintTextNamesAxisAndCaption) {
  EXPECT_EQ(ExtNoteText("X", Skipped("支撑跨距")), "X 轴扩展校核参数“支撑跨距”无效，已跳过相关校核。");
  EXPECT_EQ(ExtNoteText("Y", Hint(TExtMsg::TopSpeedLimited, "丝杆DN值")), "Y 轴空移速度受限于丝杆DN值。");
}

// A model quantity that faults or would divide by zero leaves out the checks that need it, with one
// hint naming it; no check raises a floating-point fault.
TEST(ExtChecks, ZeroDivisorsAndModelFaults) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TMech>()> make;
    double pulsesPerMm;
    std::vector<const char*> captions;
    const char* present;
  };
  const auto screw = [](std::function<void(TScrew&)> spoil) {
    return [spoil] {
      auto s = std::make_unique<TScrew>();
      SetExampleScrew(*s);
      spoil(*s);
      return std::unique_ptr<TMech>(std::move(s));
    };
  };
  const auto gear = [](std::function<void(TGear&)> spoil) {
    return [spoil] {
      auto g = std::make_unique<TGear>();
      SetExampleGear(*g);
      spoil(*g);
      return std::unique_ptr<TMech>(std::move(g));
    };
  };
  const auto rot = [](std::function<void(TRot&)> spoil) {
    return [spoil] {
      auto r = std::make_unique<TRot>();
      SetExampleRot(*r);
      spoil(*r);
      return std::unique_ptr<TMech>(std::move(r));
    };
  };
  const std::vector<Case> cases = {
      // Without lead the thrust and the target's angular acceleration divide by zero; the axis stands.
      {"screw lead 0",
       screw([](TScrew& s) { s.ScrewPitch = 0; }),
       1000,
       {"丝杆导程"},
       "critical load peak top rate encoder"},
      {"screw length 0",
       screw([](TScrew& s) { s.ScrewLength = 0; }),
       1000,
       {"丝杆长度"},
       "load peak target rms stop top rate encoder"},
      {"screw diameter 0",
       screw([](TScrew& s) { s.ScrewDiameter = 0; }),
       1000,
       {"丝杆直径"},
       "load peak target rms stop top rate encoder"},
      {"reduction ratio 0",
       screw([](TScrew& s) {
         s.ReducerEn = true;
         s.Rreduction = 0;
       }),
       1000,
       {"减速比"},
       "critical load peak top rate encoder"},
      {"rated speed 0",
       screw([](TScrew& s) { s.MotorRatedSpeed = 0; }),
       1000,
       {"额定扭矩"},
       "critical top rate encoder"},
      {"no inertia",
       screw([](TScrew& s) {
         s.Density = 0;
         s.LoadMass = 0;
         s.Imotor = 0;
       }),
       1000,
       {"转动惯量"},
       "critical axial load target rms stop top rate encoder"},
      {"max speed 0",
       screw([](TScrew& s) { s.MotorMaxSpeed = 0; }),
       1000,
       {"最高转速"},
       "critical axial load peak target top rate encoder"},
      {"max speed NaN",
       screw([](TScrew& s) { s.MotorMaxSpeed = kNaN; }),
       1000,
       {"最高转速"},
       "axial load peak encoder"},  // no commanded speed, so no target torque
      {"pulse travel 0",
       screw([](TScrew& s) { s.FeedbackMperPulse = 0; }),
       1000,
       {"每转反馈计数"},
       "critical axial load peak target rms stop top rate"},
      {"pulses per mm NaN",
       screw([](TScrew&) {}),
       kNaN,
       {"脉冲当量"},
       "critical axial load peak target rms stop top encoder"},
      {"pitch diameter 0",
       gear([](TGear& g) { g.Dgear = 0; }),
       1000,
       {"分度圆直径"},
       "load peak top rate encoder"},
      {"rack ratio 0",
       gear([](TGear& g) { g.Rreduction = 0; }),
       1000,
       {"减速比"},
       "load peak top rate encoder"},
      {"rotary inertia 0",
       rot([](TRot& r) {
         r.RotInertiaKnown = true;
         r.RotInertia = 0;
         r.PipeLoadInertia = 0;
         r.Imotor = 0;
         r.Ireducer = 0;
       }),
       0,
       {"转动惯量"},
       ""},
      {"rotary material unknown",
       rot([](TRot& r) {
         r.RotMassKnown = false;
         r.RotMaterial = 5;
       }),
       0,
       {"转动惯量"},
       ""},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<TMech> mech = c.make();
    TExtCheckResult r;
    EXPECT_NO_THROW(r = ComputeExtChecks(*mech, TExtCheckInputs{}, c.pulsesPerMm)) << c.name;
    std::vector<TExtNote> hints;
    for (const char* caption : c.captions) hints.push_back(Skipped(caption));
    EXPECT_EQ(r.SkipHints(), hints) << c.name;
    EXPECT_EQ(Present(r), c.present) << c.name;
    EXPECT_TRUE(AllFiguresFinite(r)) << c.name;
  }
}

// Without pulses per mm there is no feedback limit on the speed, and nothing to hint about.
TEST(ExtChecks, NoPulsesNoFeedbackLimit) {
  TScrew s;
  SetExampleScrew(s);
  TExtCheckInputs in;
  in.CountLimit = 1;  // would limit the speed to 1 µm/s at any pulse equivalent
  const TExtCheckResult r = ComputeExtChecks(s, in, 0);
  EXPECT_EQ(r.TopSpeed->Limiter, TExtSpeedLimiter::CriticalSpeed);
  EXPECT_EQ(r.FeedbackRate->Rate, 0);
  EXPECT_TRUE(r.SkipHints().empty());
}
