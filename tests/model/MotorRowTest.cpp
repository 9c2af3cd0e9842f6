// A motor library row: each rule refuses a row on its own with its reason, and the figures the
// sizing reads from a row.
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "DriveBrands.h"
#include "FloatCheck.h"
#include "MotorRow.h"

namespace {

// Yaskawa SGM7J-01A as its maker rates it: meets every rule.
TMotorRow GoodRow() {
  // BrakeInertia and EncoderBits are optional; the passing cases below leave them empty.
  TMotorRow Row;
  Row.Brand = mbYaskawa;
  Row.Model = "SGM7J-01A";
  Row.RatedPower = 100;
  Row.RatedTorque = 0.318;
  Row.PeakTorque = 1.11;
  Row.RatedSpeed = 3000;
  Row.MaxSpeed = 6000;
  Row.RotorInertia = 0.0659;
  Row.BrakeInertia = 0.0739;
  Row.EncoderBits = 24;
  return Row;
}

}  // namespace

// Each case breaks one field of the passing row. The reason must name that rule alone and quote
// the bad value.
TEST(MotorRow, EachRuleRefusesARowOnItsOwn) {
  struct TCase {
    const char* Name;
    std::function<void(TMotorRow&)> Break;
    const char* Reason;
  };
  // NaN and infinity fail the positive-finite rule and are quoted as nan and inf.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const TCase Cases[] = {
      {"house series", [](TMotorRow& r) { r.Brand = mbQ6; }, "栎澜Q6 为本公司系列，不属于电机库"},
      {"no brand", [](TMotorRow& r) { r.Brand = static_cast<TMotorBrand>(7); },
       "品牌编号 7 不是电机库的品牌"},
      {"empty model", [](TMotorRow& r) { r.Model.clear(); }, "型号为空"},
      {"blank model", [](TMotorRow& r) { r.Model = "  "; }, "型号为空"},
      {"blank before model", [](TMotorRow& r) { r.Model = " SGM7J-01A"; }, "型号“ SGM7J-01A”前后不能有空格"},
      {"line break in model", [](TMotorRow& r) { r.Model = "SGM7J\n01A"; }, "型号中不能有换行或控制字符"},
      {"power 0", [](TMotorRow& r) { r.RatedPower = 0; }, "额定功率应为大于 0 的有限数（此处为 0）"},
      {"power NaN", [=](TMotorRow& r) { r.RatedPower = kNaN; }, "额定功率应为大于 0 的有限数（此处为 nan）"},
      {"rated torque below 0", [](TMotorRow& r) { r.RatedTorque = -0.5; },
       "额定转矩应为大于 0 的有限数（此处为 -0.5）"},
      {"peak torque infinite", [=](TMotorRow& r) { r.PeakTorque = kInf; },
       "峰值转矩应为大于 0 的有限数（此处为 inf）"},
      {"rated speed 0", [](TMotorRow& r) { r.RatedSpeed = 0; }, "额定转速应为大于 0 的有限数（此处为 0）"},
      {"max speed below 0", [](TMotorRow& r) { r.MaxSpeed = -6000; },
       "最高转速应为大于 0 的有限数（此处为 -6000）"},
      {"inertia 0", [](TMotorRow& r) { r.RotorInertia = 0; }, "转子惯量应为大于 0 的有限数（此处为 0）"},
      {"brake inertia 0", [](TMotorRow& r) { r.BrakeInertia = 0.0; },
       "带抱闸转子惯量应为大于 0 的有限数（此处为 0）；无抱闸版本时应留空"},
      {"encoder 9 bits", [](TMotorRow& r) { r.EncoderBits = 9; }, "编码器位数应为 10～31 的整数（此处为 9）"},
      {"encoder 32 bits", [](TMotorRow& r) { r.EncoderBits = 32; },
       "编码器位数应为 10～31 的整数（此处为 32）"},
      {"peak below rated", [](TMotorRow& r) { r.PeakTorque = 0.3; }, "峰值转矩 0.3 小于额定转矩 0.318"},
      {"max below rated", [](TMotorRow& r) { r.MaxSpeed = 2999.5; }, "最高转速 2999.5 低于额定转速 3000"},
  };
  // The base row must pass first; otherwise the cases could fail for some other reason.
  ASSERT_EQ(MotorRowProblem(GoodRow()), std::nullopt);
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    TMotorRow Row = GoodRow();
    c.Break(Row);
    // The full reason text is compared, so quoted numbers must be written exactly, as 0, -0.5 or
    // 2999.5.
    EXPECT_EQ(MotorRowProblem(Row), std::optional<std::string>(c.Reason));
  }
}

TEST(MotorRow, RowsAtTheLimitsOfTheRulesPass) {
  struct TCase {
    const char* Name;
    std::function<void(TMotorRow&)> Change;
  };
  // Limits are inclusive: equal peak and rated torque, equal speeds, and 10 or 31 encoder bits all
  // pass. Empty optional fields, inner blanks and non-ASCII models pass too.
  const TCase Cases[] = {
      {"other brands", [](TMotorRow& r) { r.Brand = mbSanyo; }},
      {"peak equal to rated", [](TMotorRow& r) { r.PeakTorque = r.RatedTorque; }},
      {"max equal to rated", [](TMotorRow& r) { r.MaxSpeed = r.RatedSpeed; }},
      {"no brake version", [](TMotorRow& r) { r.BrakeInertia.reset(); }},
      {"encoder unknown", [](TMotorRow& r) { r.EncoderBits.reset(); }},
      {"encoder 10 bits", [](TMotorRow& r) { r.EncoderBits = 10; }},
      {"encoder 31 bits", [](TMotorRow& r) { r.EncoderBits = 31; }},
      {"blank inside the model", [](TMotorRow& r) { r.Model = "MSMF 012L1"; }},
      {"Chinese model", [](TMotorRow& r) { r.Model = "台达 ECMA-C20401"; }},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    TMotorRow Row = GoodRow();
    c.Change(Row);
    EXPECT_EQ(MotorRowProblem(Row), std::nullopt);
  }
}

TEST(MotorRow, BrandsAreTheOutsideBrandsByName) {
  EXPECT_EQ(LibraryBrandByName("安川"), mbYaskawa);
  EXPECT_EQ(LibraryBrandByName("松下"), mbPanasonic);
  EXPECT_EQ(LibraryBrandByName("台达"), mbDelta);
  EXPECT_EQ(LibraryBrandByName("三洋"), mbSanyo);
  // Lookup is by exact name: the house series' own name, a trailing blank or an empty string finds
  // nothing.
  EXPECT_EQ(LibraryBrandByName(DriveBrandName(mbQ6)), std::nullopt);
  EXPECT_EQ(LibraryBrandByName("安川 "), std::nullopt);
  EXPECT_EQ(LibraryBrandByName(""), std::nullopt);
  EXPECT_FALSE(IsLibraryBrand(mbQ6));
  // Neither the house series nor brand number 5 counts as a library brand.
  EXPECT_FALSE(IsLibraryBrand(5));
}

TEST(MotorRow, PeakTorqueRatioAndBrake) {
  const TMotorRow Row = GoodRow();
  // 100 W at 3000 RPM (314.16 rad/s) is 0.3183 N·m; 1.11 N·m peak is 3.487 times that.
  EXPECT_NEAR(TorqueOfRatedPower(Row), 0.31831, 1e-5);
  EXPECT_NEAR(PeakTorqueRatio(Row), 3.4872, 1e-4);
  // Half the speed doubles the torque of the rated power to 0.6366 N·m, so the ratio falls to
  // 1.7436.
  TMotorRow Slow = Row;
  Slow.RatedSpeed = 1500;  // the same power at half the speed: twice the torque, half the ratio
  EXPECT_NEAR(PeakTorqueRatio(Slow), PeakTorqueRatio(Row) / 2, 1e-12);
  EXPECT_TRUE(HasBrakeVersion(Row));
  Slow.BrakeInertia.reset();
  EXPECT_FALSE(HasBrakeVersion(Slow));

  // Following the arithmetic above, zero speed divides the power by zero. Zero power leaves a zero
  // torque under the peak. Both raise EFloatError.
  TMotorRow Stopped = Row;
  Stopped.RatedSpeed = 0;
  EXPECT_THROW(PeakTorqueRatio(Stopped), EFloatError);
  TMotorRow Powerless = Row;
  Powerless.RatedPower = 0;
  EXPECT_THROW(PeakTorqueRatio(Powerless), EFloatError);
}

TEST(MotorRow, NumbersAreWrittenInAFormThatReadsBackExactly) {
  // 0.1 + 0.2, 1/3 and 1e14 + 0.5 need many digits to read back exactly, while 50 and 0.0395 must
  // still come out short.
  const double Values[] = {50,   0.0395, 1.0 / 3,          0.1 + 0.2, 1e-7, 6.02e23,   123456.789,
                           1e15, -2.5,   std::numbers::pi, 4.9,       22.3, 1e14 + 0.5};
  for (const double Value : Values) {
    const std::string Text = MotorNumberText(Value);
    SCOPED_TRACE(Text);
    double Back = 0;
    // from_chars must consume the whole text, not just a prefix, and give back an equal double.
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Back);
    ASSERT_EQ(Result.ec, std::errc());
    EXPECT_EQ(Result.ptr, Text.data() + Text.size());
    EXPECT_EQ(Back, Value);
  }
  EXPECT_EQ(MotorNumberText(50), "50");
  EXPECT_EQ(MotorNumberText(0.0395), "0.0395");
  // Negative zero is written without its sign.
  EXPECT_EQ(MotorNumberText(-0.0), "0");
}

TEST(MotorRow, AModelIsTheSameWhateverTheCaseOfItsLetters) {
  // Letter case is ignored, but blanks are not.
  EXPECT_TRUE(SameMotorModel("SGM7J-01A", "sgm7j-01a"));
  EXPECT_FALSE(SameMotorModel("SGM7J-01A", "SGM7J-01B"));
  EXPECT_FALSE(SameMotorModel("SGM7J-01A", "SGM7J-01A "));
  TMotorRow Other = GoodRow();
  Other.Model = "sgm7j-01a";
  EXPECT_TRUE(SameMotor(GoodRow(), Other));
  // SameMotor also needs the same brand.
  Other.Brand = mbDelta;
  EXPECT_FALSE(SameMotor(GoodRow(), Other));
  // The name is the brand name, a blank, and the model as stored.
  EXPECT_EQ(MotorRowName(GoodRow()), "安川 SGM7J-01A");
}
