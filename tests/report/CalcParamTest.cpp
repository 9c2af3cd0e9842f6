/*
 * Checks CalcParam, which writes an axis's mechanical summary to the report and collects errors,
 * warnings and hints, each tagged with the report line it refers to. RunParam rebuilds the model
 * from FAxis and FForm with CalcInit and then runs CalcParam on it. Each case therefore changes
 * the record or form, clears report and messages, and runs again. Lines are compared by text,
 * colour and boldness. Where only a tolerance is checked, NumberIn reads the number in the
 * locale's format. The threshold tests probe both sides of each limit: inertia ratio, screw speed,
 * acceleration, pulse equivalent and pulse rate.
 */
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "CalcTestSupport.h"

namespace {

// The number in a report line matched by Pattern (one capture), read with the locale's separator.
double NumberIn(const QString& line, const QString& pattern) {
  const QRegularExpressionMatch match = QRegularExpression(pattern).match(line);
  if (!match.hasMatch()) {
    // ADD_FAILURE records a non-fatal failure, and returning 0 lets the test go on.
    ADD_FAILURE() << line.toStdString() << " does not match " << pattern.toStdString();
    return 0;
  }
  // QLocale() is the current default locale, so a German default reads a comma as the decimal
  // separator.
  return QLocale().toDouble(match.captured(1));
}

class CalcParamTest : public CalcTest {
 protected:
  // Runs CalcInit and CalcParam only.
  void RunParam() {
    // The model is kept in FMech so that CalcParam works on the same object the test can inspect.
    FMech = CalcInit(FAxis, FForm);
    CalcParam(*FMech, FAxis, FForm, FReport, FErrors);
  }
};

}  // namespace

TEST_F(CalcParamTest, BallScrewWorkedExample) {
  SetScrewExample();
  RunParam();
  const std::vector<TLine> lines = Lines();
  // Eight blocks: the heading, five judged lines, a blank line and the empty block after the final
  // line break.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], GreenBold(" X轴 机械性能指标:"));
  EXPECT_EQ(lines[1].Color, clRed);
  EXPECT_NEAR(NumberIn(lines[1].Text, "^ 惯量比: (\\d+\\.\\d\\d) %$"), 2230, 5);
  // Both speeds show the limit of the screw: 2187.5 RPM of a 20 mm lead is 43.75 m/min.
  EXPECT_EQ(lines[2], Red(" 最大切割速度: 43.750 m/min"));
  EXPECT_EQ(lines[3], Red(" 最大空移速度: 43.750 m/min"));
  EXPECT_EQ(lines[4], Red(" 最大加速度: 0.21 g"));
  EXPECT_EQ(lines[5], Black(" 脉冲当量: 1000.00"));
  EXPECT_EQ(lines[6], Black(" "));
  EXPECT_EQ(lines[7].Text, "");

  // Each message holds its level, the report line it tags and its text; the screw's permitted
  // speed appears in both speed warnings.
  const std::vector<TMsg> expected = {
      {elError, 1, "X 轴惯量比超过了500%！该设备的设计存在严重的缺陷。"},
      {elWarning, 2, "当 X 轴电机达到额定转速时，丝杆转速超出了最高容许转速2187.500PRM"},
      {elWarning, 3, "当 X 轴电机达到最大转速时，丝杆转速超出了最高容许转速2187.500PRM"},
      {elHint, 4, "该设备所能达到的最大加速度偏小，建议改进设计。"}};
  EXPECT_EQ(Messages(), expected);
}

TEST_F(CalcParamTest, RotaryWorkedExampleIsJudgedByItsInertiaRatioOnly) {
  SetRotaryExample();
  RunParam();
  const std::vector<TLine> lines = Lines();
  // One block fewer than the screw example, because a rotary axis has no pulse equivalent line.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], GreenBold(" B轴 机械性能指标:"));
  EXPECT_EQ(lines[1].Color, clBlack);
  EXPECT_NEAR(NumberIn(lines[1].Text, "^ 惯量比: (\\d+\\.\\d\\d) %$"), 99.2, 0.05);
  EXPECT_EQ(lines[2], Black(" 最大空移速度: 250.000 RPM"));
  EXPECT_EQ(lines[3], Black(" 最大切割速度: 100.000 RPM"));
  EXPECT_EQ(lines[4].Color, clBlack);
  EXPECT_NEAR(NumberIn(lines[4].Text, "^ 最大角加速度: (\\d+\\.\\d\\d) rad/s²$"), 89.1, 0.05);
  EXPECT_EQ(lines[5], Black(" "));
  EXPECT_EQ(FErrors.Count(), 0);
}

TEST_F(CalcParamTest, InertiaRatioLimits) {
  // A rotary axis whose ratio is exactly the chuck inertia over 0.25 kg·m².
  FAxis.TransMech = 3;
  FAxis.KnowRotInertia = true;
  FAxis.IsCircularPipe = false;
  FAxis.ReducerEn = 0;
  FAxis.MotorRotorInertia = 0.25;
  FForm = FormOf(aiB);
  FForm.SetChecked(TFormCheck::cbRotInertiaKnown, true);
  struct Case {
    double inertiaField;  // kg·cm²
    TLine line;
    std::vector<TMsg> msgs;
  };
  // With no reducer and no pipe, the ratio is field / 10000 / 0.25 × 100, so 7500 gives exactly
  // 300 %. Exactly 300 % stays black and exactly 500 % is only a warning; anything above gives the
  // next level.
  const std::vector<Case> cases = {
      {7499, Black(" 惯量比: 299.96 %"), {}},
      {7500, Black(" 惯量比: 300.00 %"), {}},
      {7501,
       Red(" 惯量比: 300.04 %"),
       {{elWarning, 1, "B 轴惯量比超过了300%！该设备将工作在重载状态，无法高速加工。"}}},
      {12500,
       Red(" 惯量比: 500.00 %"),
       {{elWarning, 1, "B 轴惯量比超过了300%！该设备将工作在重载状态，无法高速加工。"}}},
      {12501,
       Red(" 惯量比: 500.04 %"),
       {{elError, 1, "B 轴惯量比超过了500%！该设备的设计存在严重的缺陷。"}}}};
  for (const Case& c : cases) {
    FReport.Clear();
    FErrors.Clear();
    FForm.SetValue(TFormField::ceRotInertia, c.inertiaField);
    RunParam();
    EXPECT_EQ(Line(1), c.line) << c.inertiaField;
    EXPECT_EQ(Messages(), c.msgs) << c.inertiaField;
  }
}

TEST_F(CalcParamTest, ScrewSpeedLimitHasATolerance) {
  // Rolled screw of 50 mm with a 10 mm lead: 1000 RPM permitted, 1/6 m/s.
  FAxis.TransMech = 0;
  FAxis.ScrewClass = 0;
  FAxis.ScrewDiameter = 0.05;
  FAxis.ScrewPitch = 0.01;
  FAxis.ReducerEn = 0;
  const double limit = 1.0 / 6;  // m/s: 1000 RPM × 10 mm = 10 m/min
  struct Case {
    double excess;  // m/s above the limit
    bool red;
  };
  // An excess below 1e-6 m/s still counts as within the limit, and 1.2e-6 does not.
  for (const Case c : {Case{0, false}, Case{0.9e-6, false}, Case{1.2e-6, true}, Case{1e-3, true}}) {
    FReport.Clear();
    FErrors.Clear();
    const double speed = limit + c.excess;
    // The motor speed in rad/s that drives a 10 mm lead at the given linear speed: speed / 0.01 ×
    // 2π.
    FAxis.MotorRatedSpeed = speed * 2 * std::numbers::pi / 0.01;
    FAxis.MotorMaxSpeed = FAxis.MotorRatedSpeed;
    RunParam();
    // A red line shows the limit, a plain one the speed (within 10^-6 m/s of it).
    const QString shown = QString::number((c.red ? limit : speed) * 60, 'f', 3);
    EXPECT_EQ(Line(2), (TLine{" 最大切割速度: " + shown + " m/min", c.red ? clRed : clBlack, false}))
        << c.excess;
    EXPECT_EQ(Line(3), (TLine{" 最大空移速度: " + shown + " m/min", c.red ? clRed : clBlack, false}))
        << c.excess;
    // Two warnings, one for the rated speed and one for the maximum speed.
    EXPECT_EQ(FErrors.WarningCount(), c.red ? 2 : 0) << c.excess;
  }
}

TEST_F(CalcParamTest, ScrewOfUnknownGradeHasNoPermittedSpeed) {
  SetScrewExample();
  // Grade 2 is expected to have a permitted speed of 0, so both speed lines turn red and both
  // warnings name 0.
  FAxis.ScrewClass = 2;
  RunParam();
  EXPECT_EQ(Line(2), Red(" 最大切割速度: 0.000 m/min"));
  EXPECT_EQ(Line(3), Red(" 最大空移速度: 0.000 m/min"));
  EXPECT_EQ(Messages()[1].Text, "当 X 轴电机达到额定转速时，丝杆转速超出了最高容许转速0.000PRM");
  EXPECT_EQ(Messages()[2].Text, "当 X 轴电机达到最大转速时，丝杆转速超出了最高容许转速0.000PRM");
}

TEST_F(CalcParamTest, AccelerationLimitsOfScrewAndRack) {
  struct Case {
    std::int32_t transMech;
    double g;
    bool hint;
  };
  // The screw gets a hint below 0.25 g and the rack below 0.5 g; each case sits 0.01 g either
  // side.
  for (const Case c :
       {Case{0, 0.24, true}, Case{0, 0.26, false}, Case{1, 0.49, true}, Case{1, 0.51, false}}) {
    FReport.Clear();
    FErrors.Clear();
    FAxis.TransMech = c.transMech;
    FAxis.MotorRatedPower = 1;
    // The acceleration grows with the rated power: scale the power to the wanted figure.
    FAxis.MotorRatedPower = c.g * 9.8 / CalcInit(FAxis, FForm)->MAcc();
    RunParam();
    const TLine expected{" 最大加速度: " + QString::number(c.g, 'f', 2) + " g", c.hint ? clRed : clBlack,
                         false};
    EXPECT_EQ(Line(4), expected) << c.transMech << " at " << c.g;
    EXPECT_EQ(FErrors.NotesCount(), c.hint ? 1 : 0) << c.transMech << " at " << c.g;
  }
}

TEST_F(CalcParamTest, PulseEquivalentLimits) {
  // The default record: rack and pinion, 80 mm, reducer 1:7, 3000 RPM at most.
  struct Case {
    double pulses;  // per 1 mm
    TLine line;
    std::vector<TMsg> msgs;
  };
  const std::vector<Case> cases = {
      {499, Red(" 脉冲当量: 499.00"), {{elWarning, 5, "X 轴脉冲当量小于500，建议设置在1000~2000范围内。"}}},
      {500, Red(" 脉冲当量: 500.00"), {{elHint, 5, "X 轴脉冲当量设计偏小，建议设置在1000~2000范围内。"}}},
      {999.5, Red(" 脉冲当量: 999.50"), {{elHint, 5, "X 轴脉冲当量设计偏小，建议设置在1000~2000范围内。"}}},
      {1000, Black(" 脉冲当量: 1000.00"), {}},
      {3000, Black(" 脉冲当量: 3000.00"), {}},
      {3000.5,
       Red(" 脉冲当量: 3000.50"),
       {{elWarning, 5, "X 轴脉冲当量大于3000，建议设置在1000~2000范围内。"}}}};
  for (const Case& c : cases) {
    FReport.Clear();
    FErrors.Clear();
    FForm.SetValue(TFormField::edtMM, 2);
    // The pulses are given per 2 mm, so the per-mm figure is unchanged: 499·2 pulses / 2 mm = 499.
    FForm.SetValue(TFormField::edtPulse, c.pulses * 2);
    RunParam();
    EXPECT_EQ(Line(5), c.line) << c.pulses;
    EXPECT_EQ(Messages(), c.msgs) << c.pulses;
    EXPECT_EQ(Line(6), Black(" ")) << c.pulses;
  }
}

TEST_F(CalcParamTest, PulseRateWarningNamesThePulseEquivalentLine) {
  // Pinion of 80 mm at 10000 RPM without reducer: 41.9 m/s; at 2000 pulses per mm that is
  // 8.4 million per second by the system's measure (speed × pulses per mm × 100). A strong motor
  // keeps the other figures within their limits.
  FAxis.ReducerEn = 0;
  FAxis.MotorRotorInertia = 0.1;
  FAxis.MotorRatedPower = 20000;
  FAxis.MotorMaxSpeed = 10000 * kRpm;
  FForm.SetValue(TFormField::edtMM, 1);
  FForm.SetValue(TFormField::edtPulse, 2000);
  RunParam();
  EXPECT_EQ(Line(5), Black(" 脉冲当量: 2000.00"));
  EXPECT_EQ(Line(6), Black(" "));
  // Only the pulse-rate warning is expected; the strong motor keeps the other lines black.
  ASSERT_EQ(FErrors.Count(), 1);
  EXPECT_EQ(Messages()[0], (TMsg{elWarning, 5, "X 轴脉冲当量设计过大，超出系统的最高采样频率。"}));

  FReport.Clear();
  FErrors.Clear();
  // Halving the top speed halves the pulse rate, which brings it under the system's ceiling.
  FAxis.MotorMaxSpeed = 5000 * kRpm;  // 20.9 m/s: 4.2 million
  RunParam();
  EXPECT_EQ(FErrors.Count(), 0);
}

TEST_F(CalcParamTest, UnsupportedTransmissionGetsOneLine) {
  // Codes 2 and -1 give a plain TMech, which reports only that the structure is unsupported and
  // raises no message.
  for (const std::int32_t transMech : {2, -1}) {
    FReport.Clear();
    FAxis.TransMech = transMech;
    RunParam();
    const std::vector<TLine> expected = {GreenBold(" X轴 机械性能指标:"),
                                         Black(" 不支持的机械结构: " + QString::number(transMech) + " "),
                                         Black("")};
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(FErrors.Count(), 0);
  }
}

TEST_F(CalcParamTest, FloatingPointFaultKeepsWhatWasWritten) {
  SetScrewExample();
  // edtMM 0 makes the pulse equivalent divide by zero after the four lines before it have been
  // written.
  FForm.SetValue(TFormField::edtMM, 0);
  EXPECT_THROW(RunParam(), EFloatError);
  EXPECT_EQ(FDocument.blockCount(), 6) << "heading, four judged lines and the caret line";
  EXPECT_EQ(Line(4), Red(" 最大加速度: 0.21 g"));
  // The four messages from the lines already written remain.
  EXPECT_EQ(FErrors.Count(), 4);
}

TEST_F(CalcParamTest, NumbersFollowTheLocaleButTheConfigurationFileDoesNot) {
  // The locale is restored before any check, so a failing assertion cannot leave German formatting
  // for later tests.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  SetScrewExample();
  RunParam();
  const QString ratio = Line(1).Text;
  const QString pulses = Line(5).Text;
  // Items(1) is the first speed warning of the screw example.
  const std::string msg = FErrors.Count() > 1 ? FErrors.Items(1).Msg : "";

  QTemporaryDir dir;
  // Saving the configuration while German is the default checks that the file keeps a dot as
  // decimal separator.
  TQRX5060MechConfig config(dir.filePath("m.xml").toStdString());
  config.Axis(1)->ScrewDiameter = 0.032;
  config.SaveConfig();
  QLocale::setDefault(saved);

  EXPECT_TRUE(QRegularExpression("^ 惯量比: \\d+,\\d\\d %$").match(ratio).hasMatch()) << ratio.toStdString();
  EXPECT_EQ(pulses, " 脉冲当量: 1000,00");
  EXPECT_EQ(msg, "当 X 轴电机达到额定转速时，丝杆转速超出了最高容许转速2187,500PRM");
  std::ifstream file(dir.filePath("m.xml").toStdString());
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_NE(content.str().find("ScrewDiameter=\"0.032\""), std::string::npos) << content.str();
  EXPECT_EQ(content.str().find(",032"), std::string::npos);
}
