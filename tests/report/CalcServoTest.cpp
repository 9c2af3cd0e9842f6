/*
 * Checks CalcServo, which writes drive parameter lines chosen by the record's brand, under a
 * heading named by the form's brand. TFixedMech fixes the load inertia and the pulses per motor
 * revolution so the computed values come out exact. RunServo clears report and messages, sets both
 * brand choices and calls CalcServo on that model. ParamTexts drops the notice and heading at the
 * top and the two closing blocks, and cases address lines by their index in that list. Further
 * tests cover stiffness, rounding of maximum speeds, the GrC.05 range, rotary axes, a null model,
 * font size and a fault late in a full run.
 */
#include <optional>

#include "CalcTestSupport.h"

namespace {

// A model with the figures the drive parameters read set directly: load inertia (so the ratio
// is exact with a rotor inertia of 1) and pulses per motor revolution.
class TFixedMech final : public TMech {
 public:
  // With Imotor set to 1, the ratio is 2.5, shown as 250.00 % by every brand that prints it.
  double LoadInertia = 2.5;
  // Each brand prints a quarter of this figure, so 10000 shows as 2500 in Pn212, Pr011, P1-46 and
  // the GrC.05 numerator.
  double EncNum = 10000;
  double MLoadInertia() const override { return LoadInertia; }
  double MEncNum() const override { return EncNum; }
};

class CalcServoTest : public CalcTest {
 protected:
  void SetUp() override {
    FFixed.Imotor = 1;
    // Speeds are held in rad/s, so RPM figures are scaled by kRpm.
    FFixed.MotorRatedSpeed = 3000 * kRpm;
    FFixed.MotorMaxSpeed = 6000 * kRpm;
    FForm = FormOf(aiY);
    // With 0, the two-drive reminder is left out; tests that set -1 get it.
    FAxis.GantryDualDrive = 0;
  }

  // The record's brand chooses the parameter lines, the form's brand names them; both the same unless
  // formBrand says otherwise (-1: none chosen).
  void RunServo(std::int32_t motorType, std::optional<std::int32_t> formBrand = std::nullopt) {
    FReport.Clear();
    FErrors.Clear();
    FAxis.MotorType = motorType;
    FForm.SetListIndex(TFormList::cbMotorType, formBrand.value_or(motorType));
    CalcServo(&FFixed, FAxis, FForm, FReport, FErrors);
  }

  // The parameter lines of the brand: everything between the heading and the closing lines.
  std::vector<QString> ParamTexts() const {
    std::vector<QString> texts;
    // Index 0 is the notice and 1 the brand heading; the last two blocks are the closing blank and
    // the empty caret block.
    for (int i = 2; i < FDocument.blockCount() - 2; ++i) texts.push_back(Line(i).Text);
    return texts;
  }

  TFixedMech FFixed;
};

}  // namespace

TEST_F(CalcServoTest, YaskawaExampleLineByLine) {
  // -1 counts as a dual drive and adds the reminder before the closing break.
  FAxis.GantryDualDrive = -1;
  RunServo(1);
  const std::vector<TLine> expected = {PurpleBold(" 注: 以下参数仅适用于 闭环卡 伺服参数设置"),
                                       GreenBold(" Y轴 安川伺服参数:"),
                                       Black(" Pn000: 0000"),
                                       Black(" Pn100: 600"),
                                       Black(" Pn101: 1100"),
                                       Black(" Pn103: 250.00%"),
                                       Black(" Pn170: 1400"),
                                       Black(" Pn212: 2500"),
                                       Black(" Pn300: 500"),
                                       Black(" Pn401: 38"),
                                       Black(" Pn50A: 8100"),
                                       Black(" Pn50B: 6548"),
                                       GreenBold(" 请将Y1 轴和Y2 轴的伺服参数设置成相同的！ "),
                                       Black("")};
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(FErrors.Count(), 0);
  // The reminder ends with the black blank of the closing line break.
  const QTextBlock reminder = FDocument.findBlockByNumber(12);
  QTextCursor cursor(reminder);
  cursor.setPosition(reminder.position() + reminder.length() - 1);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(clBlack));
}

TEST_F(CalcServoTest, EveryBrandWithItsFixedAndComputedValues) {
  struct Case {
    std::int32_t motorType;
    const char* brand;
    std::vector<QString> params;
  };
  // Brand 0 gets a single notice line, while 7 and -1 get no brand name and no parameter lines.
  const std::vector<Case> cases = {
      {0, "栎澜Q6", {" 栎澜Q6已深度支持，无需额外设置伺服参数"}},
      {2,
       "松下",
       {" Pr000: 1", " Pr001: 1", " Pr002: 0", " Pr004: 250.00%", " Pr011: 2500", " Pr012: 0", " Pr101: 600",
        " Pr102: 110", " Pr104: 38", " Pr302: 600"}},
      {3,
       "台达",
       {" P1-01: 0002", " P1-37: 250.00%", " P1-40: 6000", " P1-46: 2500", " P2-04: 377", " P2-06: 72",
        " P2-10: 101", " P2-12: 114", " P2-13: 115", " P2-14: 102", " P2-22: 007", " P2-32: 0"}},
      {4,
       "三洋",
       {" SY08: 01", " Gr0.00: 02", " Gr1.13: 60", " Gr1.14: 11.0", " Gr1.15: 250.00%", " Gr8.25: 600",
        " Gr8.28: 6000", " Gr9.00: 00", " Gr9.01: 00", " Gr9.26: 00", " GrB.13: 0", " GrB.14: 0",
        " GrC.05: 2500 / 32768"}},
      {7, "", {}},
      {-1, "", {}}};
  for (const Case& c : cases) {
    RunServo(c.motorType);
    EXPECT_EQ(Line(1), GreenBold(" Y轴 " + QString(c.brand) + "伺服参数:")) << c.brand;
    EXPECT_EQ(ParamTexts(), c.params) << c.motorType;
    for (int i = 2; i < FDocument.blockCount() - 2; ++i) EXPECT_EQ(Line(i).Color, clBlack) << c.motorType;
    EXPECT_EQ(Line(FDocument.blockCount() - 2), Black(" ")) << c.motorType;
    EXPECT_EQ(FErrors.Count(), 0);
  }
}

TEST_F(CalcServoTest, StiffnessDependentValues) {
  struct Case {
    std::int32_t stiffness;
    std::int32_t motorType;
    std::vector<std::pair<int, QString>> lines;  // parameter line index, text
  };
  const std::vector<Case> cases = {
      {2, 1, {{1, " Pn100: 600"}, {2, " Pn101: 1100"}, {7, " Pn401: 38"}}},
      {-1, 1, {{1, " Pn100: 600"}, {2, " Pn101: 1100"}, {7, " Pn401: 38"}}},  // no selection: "中"
      {0, 1, {{1, " Pn100: 400"}, {2, " Pn101: 1400"}, {7, " Pn401: 57"}}},
      {2, 2, {{6, " Pr101: 600"}, {7, " Pr102: 110"}, {8, " Pr104: 38"}}},
      {4, 2, {{6, " Pr101: 900"}, {7, " Pr102: 80"}, {8, " Pr104: 25"}}},
      {0, 3, {{4, " P2-04: 251"}, {5, " P2-06: 48"}}},
      {4, 3, {{4, " P2-04: 565"}, {5, " P2-06: 108"}}},
      {3, 4, {{2, " Gr1.13: 75"}, {3, " Gr1.14: 9.0"}}},
      {1, 4, {{2, " Gr1.13: 50"}, {3, " Gr1.14: 12.0"}}}};
  for (const Case& c : cases) {
    FForm.SetListIndex(TFormList::cbInflexibility, c.stiffness);
    RunServo(c.motorType);
    const std::vector<QString> params = ParamTexts();
    // Indices are into ParamTexts, so for brand 1, 1 is Pn100 and 7 is Pn401.
    for (const auto& [index, text] : c.lines) {
      ASSERT_LT(static_cast<std::size_t>(index), params.size());
      EXPECT_EQ(params[static_cast<std::size_t>(index)], text) << "stiffness " << c.stiffness;
    }
  }
}

TEST_F(CalcServoTest, WholeRpmMaximumSpeedPrintsExactly) {
  struct Case {
    double rpm;
    const char* p140;
    const char* pr302;
  };
  // 2976 RPM comes back from rad/s as 2975.9999999999995: plain truncation would print 2975.
  for (const Case c : {Case{5000, "5000", "500"}, Case{3000.7, "3000", "300"}, Case{2976, "2976", "297"},
                       Case{5468, "5468", "546"}, Case{1999.99, "1999", "199"}}) {
    FFixed.MotorMaxSpeed = c.rpm * kRpm;
    RunServo(3);
    EXPECT_EQ(ParamTexts()[2], QString(" P1-40: ") + c.p140) << c.rpm;
    RunServo(2);
    // Pr302 and Gr8.25 show the RPM divided by ten and truncated: 3000.7 gives 300 and 2976 gives
    // 297.
    EXPECT_EQ(ParamTexts()[9], QString(" Pr302: ") + c.pr302) << c.rpm;
    RunServo(4);
    EXPECT_EQ(ParamTexts()[5], QString(" Gr8.25: ") + c.pr302) << c.rpm;
    EXPECT_EQ(ParamTexts()[6], QString(" Gr8.28: ") + c.p140) << c.rpm;
  }
}

TEST_F(CalcServoTest, GrC05NumeratorAboveItsDenominatorIsAnErrorOnItsRedLine) {
  struct Case {
    double encNum;
    const char* shown;
    bool error;
  };
  // The limit is the printed denominator 32768, compared as printed: 32768.4 prints as 32768 and is
  // within it; 8193, beyond the figure the message names, is a valid setting.
  for (const Case c :
       {Case{32772, "8193", false}, Case{131072, "32768", false}, Case{131073.6, "32768", false},
        Case{131074, "32769", true}, Case{400000, "100000", true}}) {
    // GrC.05 shows a quarter of EncNum, rounded: 131073.6 / 4 = 32768.4 prints 32768 and passes,
    // while 131074 / 4 = 32768.5 prints 32769 and fails.
    FFixed.EncNum = c.encNum;
    FAxis.GantryDualDrive = -1;
    RunServo(4);
    const TLine expected{QString(" GrC.05: ") + c.shown + " / 32768", c.error ? clRed : clBlack, false};
    EXPECT_EQ(Line(14), expected) << c.encNum;
    if (c.error) {
      const std::vector<TMsg> msgs = {
          {elError, 14,
           std::string("GrC.05 分子的计算值 ") + c.shown + " 超出了最大设置范围8192，建议减小脉冲当量!"}};
      EXPECT_EQ(Messages(), msgs);
    } else {
      EXPECT_EQ(FErrors.Count(), 0) << c.encNum;
    }
    // The run goes on: reminder and closing line break.
    EXPECT_EQ(Line(15), GreenBold(" 请将Y1 轴和Y2 轴的伺服参数设置成相同的！ "));
  }
}

TEST_F(CalcServoTest, RotaryAxisHasNoPulseCount) {
  SetRotaryExample();
  // The rotary model is expected to give no pulse count, so every brand prints 0; the indices are
  // into the parameter lines.
  FMech = CalcInit(FAxis, FForm);
  const std::vector<std::tuple<std::int32_t, int, QString>> cases = {
      {1, 5, " Pn212: 0"}, {2, 4, " Pr011: 0"}, {3, 3, " P1-46: 0"}, {4, 12, " GrC.05: 0 / 32768"}};
  for (const auto& [motorType, index, text] : cases) {
    FReport.Clear();
    FAxis.MotorType = motorType;
    CalcServo(FMech.get(), FAxis, FForm, FReport, FErrors);
    EXPECT_EQ(Line(2 + index).Text, text);
    EXPECT_EQ(Line(FDocument.blockCount() - 2), GreenBold(" 请将B1 轴和B2 轴的伺服参数设置成相同的！ "));
  }
  EXPECT_EQ(FErrors.Count(), 0);
}

TEST_F(CalcServoTest, HeadingWithoutBrandSelection) {
  FForm = FormOf(aiX);
  // A form brand of -1 drops the name from the heading, while the record's brand 1 still picks the
  // lines.
  RunServo(1, -1);
  EXPECT_EQ(Line(1), GreenBold(" X轴 伺服参数:"));
}

TEST_F(CalcServoTest, WithoutModelOnlyTheNoticeIsWritten) {
  // A null model writes only the notice: no heading, no parameter lines and no messages.
  CalcServo(nullptr, FAxis, FForm, FReport, FErrors);
  const std::vector<TLine> expected = {Black(" 计算式尚未赋值，无结果显示")};
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(FErrors.Count(), 0);
}

TEST_F(CalcServoTest, WholeRunAtTheReportFontSize) {
  SetScrewExample();
  FAxis.MotorType = 4;
  for (const int size : {10, 8}) {
    FReport.SetFontSize(size);
    FReport.Clear();
    Run();
    // Every text fragment of the whole run must carry the chosen point size, first at 10 and then
    // at 8.
    for (QTextBlock block = FDocument.begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        ASSERT_EQ(it.fragment().charFormat().fontPointSize(), size) << it.fragment().text().toStdString();
      }
    }
  }
}

TEST_F(CalcServoTest, FaultLaterInTheRunKeepsModelWriteBacksReportAndMessages) {
  SetRotaryExample();
  FAxis.MotorRotorInertia = 1e-5;  // ratio far above 5: one error in the analysis
  FAxis.MotorMaxSpeed = 0;         // the speed ratio of Pn300 divides by it
  FAxis.MotorType = 1;
  FForm.SetListIndex(TFormList::cbMotorType, mbYaskawa);
  EXPECT_THROW(Run(), EFloatError);
  // The rotary model built before the fault stays in FMech, and its chuck inertia write-back stays
  // on the form.
  ASSERT_NE(FMech, nullptr);
  EXPECT_NE(dynamic_cast<TRot*>(FMech.get()), nullptr);
  EXPECT_EQ(FForm.Value(TFormField::ceRotInertia), 5000);
  ASSERT_EQ(FErrors.Count(), 1);
  EXPECT_EQ(FErrors.Items(0).ErrorLevel, elError);
  // The last written line is Pn212, the one before Pn300, whose speed ratio divided by zero.
  EXPECT_EQ(Line(FDocument.blockCount() - 2).Text, " Pn212: 0") << "the lines before Pn300 stay";
}
