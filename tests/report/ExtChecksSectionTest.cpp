#include <QLocale>
#include <algorithm>

#include "AxisExtChecks.h"
#include "CalcTestSupport.h"

namespace {

class ExtChecksSectionTest : public CalcTest {
 protected:
  // Builds the model of the record and writes the extended checks section of FInputs.
  void RunSection() {
    FMech = CalcInit(FAxis, FForm);
    CalcExtChecks(*FMech, FInputs, FForm.Value(TFormField::edtPulse) / FForm.Value(TFormField::edtMM),
                  QString::fromStdString(FForm.AxisLabel()), FReport, FErrors);
  }

  TExtCheckInputs FInputs;
};

}  // namespace

// The screw example with every input at its default (the figures are worked out in the model's
// tests): the critical speed is red with a warning, the acceleration torque leaves less than 20 % of
// the peak torque at the commanded 1718 RPM and the critical speed limits the top speed, both hints;
// each stop gives back 60.3 J.
TEST_F(ExtChecksSectionTest, ScrewWorkedExample) {
  SetScrewExample();
  RunSection();
  const std::vector<TLine> expected = {
      GreenBold(" X轴 扩展校核:"),
      Red(" 丝杆临界转速: 1718.0 RPM, 速度上限: 34.361 m/min"),
      Black(" 丝杆许用轴向载荷: 19089 N, 电机峰值推力: 2025 N"),
      Black(" 负载转矩: 0.069 N·m"),
      Black(" 峰值转矩可达加速度: 0.61 g"),
      Black(" 目标加速度 0.50 g 所需转矩: 5.871 N·m, 为 1718 RPM 时峰值转矩的 82.0 %"),
      Black(" 行程 1000 mm 周期 2.36 s, 有效转矩: 1.826 N·m, 为额定转矩的 76.5 %"),
      Black(" 制动能量: 每次停止 60.3 J, 平均再生功率 25.5 W"),
      Black(" 空移速度上限: 34.361 m/min, 受限于丝杆临界转速"),
      Black(" 最高速度反馈计数频率: 2000 kHz"),
      Black(" 每转反馈计数: 20000, 编码器分辨率: 131072"),
      Black(" "),
      Black("")};
  EXPECT_EQ(Lines(), expected);
  const std::vector<TMsg> msgs = {
      {elWarning, 1,
       "X 轴最大空移速度超过丝杆临界转速对应的速度，建议缩短支撑跨距、改变支撑方式或加大丝杆直径。"},
      {elHint, 5, "X 轴加速所需转矩接近峰值转矩，余量不足20%。"},
      {elHint, 8, "X 轴空移速度受限于丝杆临界转速。"}};
  EXPECT_EQ(Messages(), msgs);
}

// The default record's rack on Y (pinion 80 mm, reducer 1:7, 850 W at 1500 RPM, 40 kg) with a rack
// rated 2000 N and a 15-bit encoder:
//   T = 850/(50π) = 5.41127 N·m, lever 0.08/(7·2) = 5.71429e-3 m/rad: F_t = 946.97 N, peak 2840.92 N
//   T_L = 0.01·40·9.8·5.71429e-3/0.9 = 0.024889 N·m; J = 2.87157e-3 kg·m²: a = 3.29 g
//   top speed = motor 3000 RPM·5.71429e-3 = 1.79520 m/s = 107.712 m/min (feedback allows 5 m/s), the
//   commanded speed: n_cmd = 3000 RPM, the motor's maximum, where the peak torque is the rated 5.41127
//   T_a = 2.87157e-3·4.9/5.71429e-3 + 0.02489 = 2.48726 N·m = 46.0 % of 5.41127 N·m
//   t_a = 0.366367 s, t_c = 0.190702 s, t = 1.42341 s, T_rms = 1.76681 N·m = 32.7 % of 5.41127
//   ω = 314.159 rad/s: E = ½·2.87157e-3·314.159² − 0.02489·314.159·0.366367/2 = 141.704 − 1.432 = 140.27 J,
//   140.27/1.42341 = 98.5 W
//   f = 1.79520 m/s·1000·1000 = 1795 kHz; counts per revolution π·0.08/7/1e-6 = 35904 > 2^15
TEST_F(ExtChecksSectionTest, RackWithRedLines) {
  FForm = FormOf(aiY);
  FInputs.RackForce = 2000;
  FInputs.EncoderBits = 15;
  RunSection();
  const std::vector<TLine> expected = {
      GreenBold(" Y轴 扩展校核:"),
      Red(" 齿条切向力: 额定 947 N, 峰值 2841 N"),
      Black(" 负载转矩: 0.025 N·m"),
      Black(" 峰值转矩可达加速度: 3.29 g"),
      Black(" 目标加速度 0.50 g 所需转矩: 2.487 N·m, 为 3000 RPM 时峰值转矩的 46.0 %"),
      Black(" 行程 1000 mm 周期 1.42 s, 有效转矩: 1.767 N·m, 为额定转矩的 32.7 %"),
      Black(" 制动能量: 每次停止 140.3 J, 平均再生功率 98.5 W"),
      Black(" 空移速度上限: 107.712 m/min, 受限于电机最高转速"),
      Black(" 最高速度反馈计数频率: 1795 kHz"),
      Red(" 每转反馈计数: 35904, 编码器分辨率: 32768"),
      Black(" "),
      Black("")};
  EXPECT_EQ(Lines(), expected);
  const std::vector<TMsg> msgs = {{elWarning, 1, "Y 轴峰值切向力超过齿条许用值，建议限制电机峰值转矩。"},
                                  {elError, 9, "Y 轴每转反馈计数超过编码器分辨率，建议增大脉冲当量。"}};
  EXPECT_EQ(Messages(), msgs);
}

// After the other sections the rows count from the top of the report; hints about invalid inputs
// name the heading's row and come first, and the checks that need those inputs write nothing.
TEST_F(ExtChecksSectionTest, InvalidInputsHintOnTheHeadingRow) {
  SetScrewExample();
  Run();
  const int headingRow = FDocument.blockCount() - 1;  // the empty line the caret stands on
  const int before = FErrors.Count();
  ASSERT_GT(headingRow, 10);
  FInputs.SupportSpan = -5;
  FInputs.EncoderBits = 40;
  CalcExtChecks(*FMech, FInputs, 1000, "X", FReport, FErrors);

  EXPECT_EQ(Line(headingRow), GreenBold(" X轴 扩展校核:"));
  EXPECT_EQ(Line(headingRow + 1), Black(" 负载转矩: 0.069 N·m"));
  // The DN rule of the precision screw (2187.5 RPM) limits the speed once the critical speed is left
  // out; the reference move at 0.729167 m/s: t_a = 0.148810 s, t_c = 1.222619 s, t = 2.020238 s,
  // T_rms = √((5.87126²·0.148810 + 0.06932²·1.222619 + 5.73262²·0.148810)/2.020238) = 2.22772 N·m.
  // Each stop from 2187.5 RPM = 229.074 rad/s: ½·3.76901e-3·229.074² − 0.06932·229.074·0.148810/2
  // = 98.890 − 1.182 = 97.71 J, 48.4 W over the cycle.
  EXPECT_EQ(Line(headingRow + 4),
            Black(" 行程 1000 mm 周期 2.02 s, 有效转矩: 2.228 N·m, 为额定转矩的 93.3 %"));
  EXPECT_EQ(Line(headingRow + 5), Black(" 制动能量: 每次停止 97.7 J, 平均再生功率 48.4 W"));
  EXPECT_EQ(Line(headingRow + 6), Black(" 空移速度上限: 43.750 m/min, 受限于丝杆DN值"));
  EXPECT_EQ(Line(headingRow + 7), Black(" 最高速度反馈计数频率: 2000 kHz"));
  EXPECT_EQ(Line(headingRow + 8), Black(" "));
  EXPECT_EQ(FDocument.blockCount(), headingRow + 10);

  const std::vector<TMsg> all = Messages();
  const std::vector<TMsg> section(all.begin() + before, all.end());
  const std::vector<TMsg> msgs = {{elHint, headingRow, "X 轴扩展校核参数“支撑跨距”无效，已跳过相关校核。"},
                                  {elHint, headingRow, "X 轴扩展校核参数“编码器位数”无效，已跳过相关校核。"},
                                  {elHint, headingRow + 3, "X 轴加速所需转矩接近峰值转矩，余量不足20%。"},
                                  {elHint, headingRow + 4, "X 轴有效转矩接近额定转矩，余量不足20%。"},
                                  {elHint, headingRow + 6, "X 轴空移速度受限于丝杆DN值。"}};
  EXPECT_EQ(section, msgs);
}

// A target speed above the top speed is checked at the top speed, with a hint on the heading's row; a
// lower one moves the commanded speed (20 m/min: 1000 RPM) and the reference move with it.
TEST_F(ExtChecksSectionTest, TargetSpeedCommandsTheChecks) {
  SetScrewExample();
  FInputs.TargetSpeed = 50;
  RunSection();
  EXPECT_EQ(Line(5), Black(" 目标加速度 0.50 g 所需转矩: 5.871 N·m, 为 1718 RPM 时峰值转矩的 82.0 %"));
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages()[0], (TMsg{elHint, 0, "X 轴目标空移速度超过空移速度上限，按上限校核。"}));

  FReport.Clear();
  FErrors.Clear();
  FInputs.TargetSpeed = 20;
  RunSection();
  EXPECT_EQ(Line(5), Black(" 目标加速度 0.50 g 所需转矩: 5.871 N·m, 为 1000 RPM 时峰值转矩的 82.0 %"));
  EXPECT_EQ(Line(6), Black(" 行程 1000 mm 周期 3.57 s, 有效转矩: 1.135 N·m, 为额定转矩的 47.5 %"));
}

// When the peak torque cannot overcome the load, that line is red with an error and the
// acceleration and RMS lines are left out.
TEST_F(ExtChecksSectionTest, PeakTorqueBelowLoadTorque) {
  SetScrewExample();
  FInputs.ExternalForce = 2010;  // with friction 2029.6 N against a peak thrust of 2025 N
  RunSection();
  EXPECT_EQ(Line(3), Red(" 负载转矩: 7.178 N·m"));
  EXPECT_EQ(Line(4), Black(" 空移速度上限: 34.361 m/min, 受限于丝杆临界转速"));
  EXPECT_EQ(FDocument.blockCount(), 9);
  EXPECT_EQ(Messages()[1], (TMsg{elError, 3, "X 轴电机峰值转矩不足以克服负载转矩！"}));
}

TEST_F(ExtChecksSectionTest, RotaryAxisWritesItsAngularAcceleration) {
  // r·k·T/J = 0.05·3·5.25211 N·m / 2.94773e-3 kg·m² (the model's rotary example).
  SetRotaryExample();
  RunSection();
  const std::vector<TLine> expected = {GreenBold(" B轴 扩展校核:"),
                                       Black(" 峰值转矩可达角加速度: 267.26 rad/s²"), Black(" "), Black("")};
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(FErrors.Count(), 0);
}

TEST_F(ExtChecksSectionTest, OtherTransmissionWritesHeadingOnly) {
  FAxis.TransMech = 2;
  FInputs.PeakTorqueRatio = 0;  // applies to no check here, so it is not reported
  RunSection();
  const std::vector<TLine> expected = {GreenBold(" X轴 扩展校核:"), Black(" "), Black("")};
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(FErrors.Count(), 0);
}

// A model that would fault elsewhere (no rated speed, so no rated torque) leaves its checks out with a
// hint instead of aborting the run.
TEST_F(ExtChecksSectionTest, ModelFaultBecomesAHint) {
  SetScrewExample();
  FAxis.MotorRatedSpeed = 0;
  EXPECT_NO_THROW(RunSection());
  EXPECT_EQ(Line(1), Red(" 丝杆临界转速: 1718.0 RPM, 速度上限: 34.361 m/min"));
  EXPECT_EQ(Line(2), Black(" 空移速度上限: 34.361 m/min, 受限于丝杆临界转速"));
  ASSERT_GE(FErrors.Count(), 1);
  EXPECT_EQ(Messages()[0], (TMsg{elHint, 0, "X 轴扩展校核参数“额定扭矩”无效，已跳过相关校核。"}));
}

TEST_F(ExtChecksSectionTest, NumbersFollowTheLocale) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  SetScrewExample();
  RunSection();
  QLocale::setDefault(saved);
  EXPECT_EQ(Line(1).Text, " 丝杆临界转速: 1718,0 RPM, 速度上限: 34,361 m/min");
  EXPECT_EQ(Line(7).Text, " 制动能量: 每次停止 60,3 J, 平均再生功率 25,5 W");
  EXPECT_EQ(Line(10).Text, " 每转反馈计数: 20000, 编码器分辨率: 131072");
}

// The run writes the section right after the drive parameters when the form asks for it, and
// nothing of it otherwise.
TEST_F(ExtChecksSectionTest, TheRunWritesTheSectionAfterTheDriveParameters) {
  SetScrewExample();
  FAxis.MotorType = mbYaskawa;
  Run();
  const std::vector<TLine> without = Lines();
  const std::vector<TMsg> messagesWithout = Messages();
  EXPECT_EQ(std::count(without.begin(), without.end(), GreenBold(" X轴 扩展校核:")), 0);

  FForm.SetExtChecks(true);
  FReport.Clear();
  FErrors.Clear();
  Run();
  const std::vector<TLine> with = Lines();
  const int heading = static_cast<int>(without.size()) - 1;  // where the last, empty line stood
  ASSERT_GT(static_cast<int>(with.size()), heading);
  EXPECT_TRUE(std::equal(without.begin(), without.end() - 1, with.begin())) << "the sections before stay";
  EXPECT_EQ(with[static_cast<std::size_t>(heading)], GreenBold(" X轴 扩展校核:"));
  const std::vector<TMsg> messages = Messages();
  ASSERT_GT(messages.size(), messagesWithout.size());
  EXPECT_TRUE(std::equal(messagesWithout.begin(), messagesWithout.end(), messages.begin()));
  EXPECT_EQ(messages[messagesWithout.size()].Row, heading + 1) << "the critical-speed warning names its line";
}
