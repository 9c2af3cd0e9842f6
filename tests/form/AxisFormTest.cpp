// The axis form without any widget: what a field holds after code or the user set it, the transfer
// to and from the axis record, the house-series refresh and the other panel rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "ServoConstants.h"
#include "TAxisForm.h"
#include "TXmlDocument.h"
#include "uMechConfig.h"

namespace {

// NaN and infinity as inputs; the form turns them into a bound or zero instead of keeping them.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------------------------
// Values as code and as the user sets them
// ---------------------------------------------------------------------------------------------

struct TValueCase {
  const char* Name;
  TFormField Field;
  double Set;
  // SetValue is the form's own path for values; SaveConfig and the house-series table use it too.
  double AsCode;  // after SetValue: rounded to the format, no range
  double AsUser;  // after EnterValue: whole numbers where asked, range, rounded
};

class AxisFormValues : public testing::TestWithParam<TValueCase> {};

// SetValue only rounds to the field's format. EnterValue also makes whole numbers where the field
// asks and clamps to its range. Cases with a range show both results differ.
TEST_P(AxisFormValues, CodeRoundsAndTheUserIsHeldToTheRange) {
  const TValueCase& c = GetParam();
  TAxisForm form;
  form.SetValue(c.Field, c.Set);
  EXPECT_EQ(form.Value(c.Field), c.AsCode);
  form.EnterValue(c.Field, c.Set);
  EXPECT_EQ(form.Value(c.Field), c.AsUser);
  // A tiny negative value rounds to zero and must be stored as plus zero, or it would print as
  // "-0".
  EXPECT_FALSE(form.Value(c.Field) == 0 && std::signbit(form.Value(c.Field))) << "no negative zero is shown";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, AxisFormValues,
    testing::Values(
        TValueCase{"ThreeDecimals", TFormField::ceLoadMass, 12.34567, 12.346, 12.346},
        TValueCase{"ZeroLoadBelowRange", TFormField::ceLoadMass, 0, 0, 1},
        TValueCase{"LoadAboveRange", TFormField::ceLoadMass, 12000, 12000, 9999},
        TValueCase{"RatioIsWholeAndHalvesGoUp", TFormField::ceReductionNominator, 7.5, 8, 8},
        TValueCase{"RatioBelowOne", TFormField::ceReductionNominator, 0.4, 0, 1},
        TValueCase{"RatioAboveRange", TFormField::ceReductionNominator, 123456, 123456, 99999},
        TValueCase{"NumeratorHasNoRange", TFormField::ceReductionNumerator, -3.2, -3, -3},
        TValueCase{"TravelTwoDecimals", TFormField::edtMM, 1.234, 1.23, 1.23},
        TValueCase{"TravelBelowRange", TFormField::edtMM, 0.001, 0, 0.01},
        TValueCase{"NotANumberReadsAsTheLowerBound", TFormField::edtPulse, kNaN, 1, 1},
        TValueCase{"InfinityFromCodeReadsAsTheLowerBound", TFormField::ceScrewLength, kInf, 100, 5000},
        TValueCase{"UnrangedNotANumberReadsAsZero", TFormField::ceRange, kNaN, 0, 0},
        TValueCase{"TinyNegativeShowsZero", TFormField::ceRange, -0.0001, 0, 0},
        TValueCase{"LongPulseCount", TFormField::edtPulse, 8388608, 8388608, 8388608},
        TValueCase{"PulseCountKeepsThreeDecimals", TFormField::edtPulse, 3000.3456, 3000.346, 3000.346},
        TValueCase{"ChuckAboveRange", TFormField::ceOuterRadius, 2500.5, 2500.5, 2000}),
    [](const testing::TestParamInfo<TValueCase>& AInfo) { return std::string(AInfo.param.Name); });

// A form not yet loaded holds axis 0, the house series as motor brand, medium stiffness, no
// transmission and no size, and a rated speed of 0.
TEST(AxisForm, ANewFormIsThePanelBeforeItsFirstLoad) {
  const TAxisForm form;
  EXPECT_EQ(form.AxisIdx(), 0);
  EXPECT_EQ(form.ListIndex(TFormList::cbMotorType), mbQ6);
  EXPECT_EQ(form.ListIndex(TFormList::cbInflexibility), kMediumStiffness);
  EXPECT_EQ(form.ListIndex(TFormList::cbTransMech), -1);
  EXPECT_EQ(form.ListIndex(TFormList::cbQ6RatedPower), -1);
  EXPECT_EQ(form.Value(TFormField::ceMotorRatedSpeed), 0);
  EXPECT_EQ(form.MotorTypeText(), "栎澜Q6");
}

// Lists have 2, 2, 5, 10 and 5 entries. The last index is kept, and one past it leaves the list
// with no choice (-1).
TEST(AxisForm, AListIndexOutsideTheListChoosesNothing) {
  TAxisForm form;
  const struct {
    TFormList List;
    std::int32_t Last;
  } lists[] = {{TFormList::cbTransMech, 1},
               {TFormList::cbScrewClass, 1},
               {TFormList::cbMotorType, 4},
               {TFormList::cbQ6RatedPower, 9},
               {TFormList::cbInflexibility, 4}};
  for (const auto& l : lists) {
    form.SetListIndex(l.List, l.Last);
    EXPECT_EQ(form.ListIndex(l.List), l.Last) << TAxisForm::Name(l.List);
    form.SetListIndex(l.List, l.Last + 1);
    EXPECT_EQ(form.ListIndex(l.List), -1) << TAxisForm::Name(l.List);
  }
  // The motor list now chooses nothing, so its brand text is empty.
  EXPECT_EQ(form.MotorTypeText(), "");
}

// ---------------------------------------------------------------------------------------------
// Transfer to and from the record
// ---------------------------------------------------------------------------------------------

class AxisFormTransfer : public testing::Test {
 protected:
  // The configuration returns a pointer that is dereferenced, so the index must name an axis it
  // has.
  TAxisMechConfig& Axis(std::int32_t AAxisIdx) { return *FConfig.Axis(AAxisIdx); }
  std::string Attribute(std::int32_t AAxisIdx, const char* AName) {
    // Reads straight from the axis's XML element, so it shows what SaveConfig wrote to the
    // document, not only the record.
    return TXmlDocument::AttributeByName(Axis(AAxisIdx).XmlNode(), AName);
  }

  // The file name is never loaded or saved here, so each record starts with its defaults.
  TQRX5060MechConfig FConfig{"unused.xml"};
  TAxisForm FForm;
};

TEST_F(AxisFormTransfer, RecordValuesShowInPanelUnits) {
  TAxisMechConfig& axis = Axis(aiY);
  axis.MotorType = mbPanasonic;  // not the house series: the motor values are the record's
  axis.ScrewLength = 1.25;
  axis.ReducerInertia = 0.000156;
  axis.MotorRatedSpeed = 50 * std::numbers::pi;  // 1500 RPM
  axis.MotorRatedPower = 750;
  axis.Q6RatedPower = 3;
  // MM and Pulse are read from the element's attributes, not from record fields; Pulse falls back
  // to 10000.
  TXmlDocument::SetAttribute(axis.XmlNode(), "MM", "5");
  TXmlDocument::SetAttribute(axis.XmlNode(), "Pulse", "abc");  // unreadable: the default
  FForm.LoadConfig(axis, aiY);
  EXPECT_EQ(FForm.AxisLabel(), "Y");
  EXPECT_EQ(FForm.Value(TFormField::ceScrewLength), 1250);
  EXPECT_EQ(FForm.Value(TFormField::ceReducerInertia), 1.56);
  EXPECT_EQ(FForm.Value(TFormField::ceMotorRatedSpeed), 1500);
  EXPECT_EQ(FForm.Value(TFormField::ceRatedPower), 0.75);
  EXPECT_EQ(FForm.Value(TFormField::edtMM), 5);
  EXPECT_EQ(FForm.Value(TFormField::edtPulse), 10000);
  EXPECT_EQ(FForm.ListIndex(TFormList::cbMotorType), mbPanasonic);
  // The size index loads as recorded although another brand is chosen.
  EXPECT_EQ(FForm.ListIndex(TFormList::cbQ6RatedPower), 3);
}

// A value the record takes but its field's units cannot hold (beyond the range of a double once
// converted) is treated as an attribute that could not be read.
TEST_F(AxisFormTransfer, ValuesTooLargeForTheFieldUnitsShowTheDefaultAndAreListed) {
  struct TCase {
    const char* Attribute;
    const char* Text;
    TFormField Field;
    const char* UsedText;  // the record default as the file holds it
  };
  // The record takes each text as a double, but the form's units overflow it. For example, 1e306 m
  // is 1e309 mm, beyond the largest double, about 1.8e308. UsedText is the record default as the
  // file writes it.
  const TCase cases[] = {
      {"Range", "1e306", TFormField::ceRange, "3"},
      {"ScrewPitch", "1e306", TFormField::ceScrewPitch, "0.05"},
      {"ScrewLength", "-1e306", TFormField::ceScrewLength, "1.8"},
      {"ScrewDiameter", "1.8e305", TFormField::ceScrewDiameter, "0.05"},  // 1.8e308 mm: just beyond
      {"PitchCircleDiameter", "1e306", TFormField::cePitchCircleDiameter, "0.08"},
      {"GearThick", "1e306", TFormField::ceGearThick, "0.03"},
      {"ReducerInertia", "1e305", TFormField::ceReducerInertia, "0.000156"},
      {"MotorRotorInertia", "-1e305", TFormField::ceMotorRotorInertia, "0.00139"},
      {"MotorRatedSpeed", "1e308", TFormField::ceMotorRatedSpeed, "157.079633"},
      {"MotorMaxSpeed", "-1e308", TFormField::ceMotorMaxSpeed, "314.159265"},
  };
  // The same record without the value: another brand than the house series keeps the motor values.
  const std::string kStart = "<VardokConfiguration><Axis2 MotorType=\"2\" ";
  TQRX5060MechConfig defaults("unused.xml");
  // This element holds only MotorType 2, so "fresh" shows each field for the record defaults. The
  // pitch 0.05 m shows 50 mm and 157.079633 rad/s shows 1500 RPM.
  defaults.XmlDoc().LoadFromBytes(kStart + "/></VardokConfiguration>", "defaults");
  defaults.ReadFromNode(defaults.XmlNode());
  TAxisForm fresh;
  fresh.LoadConfig(*defaults.Axis(aiY), aiY);
  EXPECT_EQ(fresh.Value(TFormField::ceScrewPitch), 50);
  EXPECT_EQ(fresh.Value(TFormField::ceMotorRatedSpeed), 1500);

  for (const TCase& c : cases) {
    TQRX5060MechConfig config("unused.xml");
    config.XmlDoc().LoadFromBytes(kStart + c.Attribute + "=\"" + c.Text + "\"/></VardokConfiguration>",
                                  c.Text);
    config.ReadFromNode(config.XmlNode());
    // The record reads every case without listing it; only the form's conversion fails.
    ASSERT_TRUE(config.UnreadValues().empty()) << c.Attribute << ": the record takes the value";
    TAxisMechConfig& axis = *config.Axis(aiY);
    TUnreadValues unread;
    TAxisForm form;
    form.LoadConfig(axis, aiY, &unread);
    // The form lists the attribute with the file's text and the default text it showed instead.
    EXPECT_EQ(unread, (TUnreadValues{{"Axis2", c.Attribute, c.Text, c.UsedText}})) << c.Attribute;
    EXPECT_EQ(form.Value(c.Field), fresh.Value(c.Field)) << c.Attribute;
    TAxisForm unlisted;  // as the window loads it: no list, the same value
    unlisted.LoadConfig(axis, aiY);
    EXPECT_EQ(unlisted.Value(c.Field), fresh.Value(c.Field)) << c.Attribute;
    // A save writes the value used over the attribute.
    form.SaveConfig(axis);
    // WriteToNode writes the record to the element, so the overflowing text is replaced by the
    // default text that SaveConfig stored.
    config.WriteToNode(config.XmlNode());
    EXPECT_EQ(TXmlDocument::AttributeByName(axis.XmlNode(), c.Attribute), c.UsedText) << c.Attribute;
  }

  // Just inside the range: the value shows as it is and nothing is listed.
  TQRX5060MechConfig config("unused.xml");
  // 1.7e305 m is 1.7e308 mm, still finite. LoadConfig does not clamp it to the field's range, so
  // it shows above 1.6e308.
  config.XmlDoc().LoadFromBytes(kStart + "ScrewDiameter=\"1.7e305\"/></VardokConfiguration>", "inside");
  config.ReadFromNode(config.XmlNode());
  TUnreadValues unread;
  TAxisForm form;
  form.LoadConfig(*config.Axis(aiY), aiY, &unread);
  EXPECT_TRUE(unread.empty());
  EXPECT_GT(form.Value(TFormField::ceScrewDiameter), 1.6e308);
}

TEST_F(AxisFormTransfer, LoadAndSaveWithoutEditsGiveBackEveryValue) {
  // X and Y both take the plain load and save cycle.
  for (const std::int32_t axisIdx : {aiX, aiY}) {
    TAxisMechConfig& axis = Axis(axisIdx);
    axis.MotorType = mbYaskawa;  // the record's own motor values, not the house table's
    // 3000 RPM in rad/s; the trip through the RPM field must restore this exact double, not one a
    // bit off.
    axis.MotorRatedSpeed = 3000 * kRadPerSecPerRpm;
    axis.MotorMaxSpeed = 100 * std::numbers::pi;
    axis.MotorRotorInertia = 13.9e-4;
    axis.ReducerInertia = 1.56e-4;
    axis.FeedbackUmPerPulse = 1;  // what 10 mm for 10000 pulses gives
    std::vector<std::string> before;
    // The texts are gathered before and compared after in the same property order.
    for (const TPersistentProperty& prop : axis.PersistentProperties())
      before.push_back(axis.PropertyText(prop));
    TAxisForm form;
    form.LoadConfig(axis, axisIdx);
    form.SaveConfig(axis);
    std::size_t i = 0;
    for (const TPersistentProperty& prop : axis.PersistentProperties()) {
      EXPECT_EQ(axis.PropertyText(prop), before[i++]) << "axis " << axisIdx << " " << prop.Name;
    }
    EXPECT_EQ(axis.MotorRatedSpeed, 3000 * kRadPerSecPerRpm) << "bit for bit";
    EXPECT_EQ(axis.MotorMaxSpeed, 100 * std::numbers::pi);
    EXPECT_EQ(axis.MotorRotorInertia, 13.9e-4);
    EXPECT_EQ(axis.ReducerInertia, 1.56e-4);
  }
}

TEST_F(AxisFormTransfer, EditsReachTheRecordInItsUnits) {
  FForm.LoadConfig(Axis(aiY), aiY);
  FForm.SetListIndex(TFormList::cbMotorType, mbDelta);
  FForm.SetValue(TFormField::ceScrewLength, 1200);
  FForm.SetValue(TFormField::ceReducerInertia, 2.5);
  FForm.SetValue(TFormField::ceMotorRotorInertia, 7.7);
  FForm.SetValue(TFormField::ceMotorMaxSpeed, 6000);
  FForm.SetValue(TFormField::ceRatedPower, 0.75);
  FForm.SetChecked(TFormCheck::cbReducerEn, false);
  FForm.SetChecked(TFormCheck::cbGantryDualDrive, true);
  FForm.SetValue(TFormField::edtMM, 2);
  // With 2 mm over 4000 pulses, 2000 µm / 4000 = 0.5 µm per pulse. MM and Pulse are also written
  // as attributes.
  FForm.SetValue(TFormField::edtPulse, 4000);
  FForm.SaveConfig(Axis(aiY));
  const TAxisMechConfig& record = Axis(aiY);
  EXPECT_EQ(record.MotorType, mbDelta);
  EXPECT_DOUBLE_EQ(record.ScrewLength, 1.2);
  EXPECT_DOUBLE_EQ(record.ReducerInertia, 0.00025);
  EXPECT_DOUBLE_EQ(record.MotorRotorInertia, 0.00077);
  EXPECT_DOUBLE_EQ(record.MotorMaxSpeed, 200 * std::numbers::pi);
  EXPECT_DOUBLE_EQ(record.MotorRatedPower, 750);
  EXPECT_EQ(record.ReducerEn, 0);
  EXPECT_EQ(record.GantryDualDrive, -1) << "a checked 32-bit boolean";
  EXPECT_DOUBLE_EQ(record.FeedbackUmPerPulse, 0.5);
  EXPECT_EQ(Attribute(aiY, "MM"), "2");
  EXPECT_EQ(Attribute(aiY, "Pulse"), "4000");
}

TEST_F(AxisFormTransfer, ZeroPulsesKeepTheRecordedPulseEquivalent) {
  Axis(aiX).FeedbackUmPerPulse = 3.5;
  FForm.LoadConfig(Axis(aiX), aiX);
  // Zero pulses give no pulse equivalent, so SaveConfig keeps the recorded 3.5.
  FForm.SetValue(TFormField::edtPulse, 0);
  FForm.SaveConfig(Axis(aiX));
  EXPECT_EQ(Axis(aiX).FeedbackUmPerPulse, 3.5);
}

TEST_F(AxisFormTransfer, DualDriveFollowsTheAxis) {
  const struct {
    std::int32_t AxisIdx;
    std::int32_t Recorded;
    bool Checked;
    bool Enabled;
  } cases[] = {{aiX, -1, false, false}, {aiY, -1, true, true}, {aiY, 0, false, true}, {aiB, 0, true, false}};
  for (const auto& c : cases) {
    Axis(c.AxisIdx).GantryDualDrive = c.Recorded;
    TAxisForm form;
    form.LoadConfig(Axis(c.AxisIdx), c.AxisIdx);
    EXPECT_EQ(form.Checked(TFormCheck::cbGantryDualDrive), c.Checked) << c.AxisIdx << " " << c.Recorded;
    EXPECT_EQ(form.Enabled(TFormCheck::cbGantryDualDrive), c.Enabled) << c.AxisIdx;
  }
}

TEST_F(AxisFormTransfer, RotaryAxisSavesThePipeAndShowsItsMass) {
  // B is the rotary axis. Its travel is in degrees, the inner radius 0.1 m shows as a 200 mm
  // diameter, and the load mass is computed, not typed.
  FForm.LoadConfig(Axis(aiB), aiB);
  EXPECT_EQ(FForm.Rule(TFormField::edtMM).Format, "0.##°");
  EXPECT_EQ(FForm.Value(TFormField::ceInnerRadius), 200) << "radius 0.1 m shown as a diameter in mm";
  EXPECT_FALSE(FForm.Enabled(TFormField::ceLoadMass));
  FForm.SetValue(TFormField::ceLoadOuterRadius, 100);
  FForm.SetValue(TFormField::cePipeThickness, 3);
  FForm.SetValue(TFormField::ceMaxPipeLen, 6000);
  FForm.SetChecked(TFormCheck::cbRotInertiaKnown, true);
  FForm.SetValue(TFormField::ceRotInertia, 1234.5);
  FForm.SaveConfig(Axis(aiB));
  const TAxisMechConfig& record = Axis(aiB);
  // Outer diameter 100 mm with a 3 mm wall gives an inner diameter of 94 mm. So π × (0.05² −
  // 0.047²) × 6 × 7900 ≈ 43.3, with the 6000 mm length in metres.
  const double mass = std::numbers::pi * (0.05 * 0.05 - 0.047 * 0.047) * 6 * 7900;
  EXPECT_EQ(record.TransMech, tmRotary);
  EXPECT_EQ(record.PipeInnerDiameter, 94);
  EXPECT_NEAR(record.LoadMass, mass, 1e-9);
  // PipeMass takes outer diameter, inner diameter and length in mm and gives the record's mass bit
  // for bit.
  EXPECT_EQ(TAxisForm::PipeMass(100, 94, 6000), record.LoadMass);
  // The field shows the record's mass rounded to three decimals.
  EXPECT_EQ(FForm.Value(TFormField::ceLoadMass), std::round(record.LoadMass * 1000) / 1000);
  EXPECT_TRUE(record.KnowRotInertia);
  // 1234.5 kg·cm² is stored as 0.12345 kg·m².
  EXPECT_DOUBLE_EQ(record.RotInertia, 0.12345);
  EXPECT_TRUE(record.IsCircularPipe);
  EXPECT_TRUE(record.RotMassKnown);
}

// ---------------------------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------------------------

// The catalogue rows of the house series, by size, written out (kW, RPM, RPM, kg·cm²).
struct THouseCase {
  const char* Name;
  // Index in the size list, 0 to 9.
  std::int32_t Size;
  // The brake box; among these values only the inertia depends on it.
  bool Brake;
  double Power;
  double RatedSpeed;
  double MaxSpeed;
  double Inertia;
};

class AxisFormHouseSeries : public testing::TestWithParam<THouseCase> {};

TEST_P(AxisFormHouseSeries, TheTableFillsTheMotorValues) {
  const THouseCase& c = GetParam();
  TAxisForm form;
  // A speed set before the size shows the table overwrites it once a size is chosen.
  form.SetValue(TFormField::ceMotorRatedSpeed, 1234);
  // The brake is set before the size, so the size choice already reads the brake column.
  form.SetChecked(TFormCheck::rckWithBreak, c.Brake);
  form.SetListIndex(TFormList::cbQ6RatedPower, c.Size);
  EXPECT_DOUBLE_EQ(form.Value(TFormField::ceMotorRotorInertia), c.Inertia);
  EXPECT_DOUBLE_EQ(form.Value(TFormField::ceMotorRatedSpeed), c.RatedSpeed);
  EXPECT_DOUBLE_EQ(form.Value(TFormField::ceMotorMaxSpeed), c.MaxSpeed);
  EXPECT_DOUBLE_EQ(form.Value(TFormField::ceRatedPower), c.Power);
  // The house series shows its size list and brake box and fills the motor inputs itself.
  EXPECT_TRUE(form.Visible(TFormList::cbQ6RatedPower));
  EXPECT_TRUE(form.Enabled(TFormList::cbQ6RatedPower));
  EXPECT_TRUE(form.Visible(TFormCheck::rckWithBreak));
  EXPECT_TRUE(form.Enabled(TFormCheck::rckWithBreak));
  EXPECT_FALSE(form.Visible(TFormField::ceRatedPower));
  EXPECT_FALSE(form.Enabled(TFormField::ceRatedPower));
  for (const TFormField field :
       {TFormField::ceMotorRotorInertia, TFormField::ceMotorRatedSpeed, TFormField::ceMotorMaxSpeed}) {
    EXPECT_FALSE(form.Enabled(field)) << TAxisForm::Name(field);
  }
  // Another brand frees the inputs and keeps the values.
  form.SetListIndex(TFormList::cbMotorType, mbSanyo);
  EXPECT_TRUE(form.Enabled(TFormField::ceMotorRatedSpeed));
  EXPECT_TRUE(form.Visible(TFormField::ceRatedPower));
  EXPECT_FALSE(form.Visible(TFormList::cbQ6RatedPower));
  form.SetValue(TFormField::ceMotorRatedSpeed, 1750);
  EXPECT_EQ(form.Value(TFormField::ceMotorRatedSpeed), 1750);
}

// Size 3 without brake is 1.1 kW, 2000 and 5000 RPM and 14.8 kg·cm². With brake only the inertia
// changes, to 16.
INSTANTIATE_TEST_SUITE_P(Sizes, AxisFormHouseSeries,
                         testing::Values(THouseCase{"Size0", 0, false, 0.1, 3000, 6000, 0.05},
                                         THouseCase{"Size0Brake", 0, true, 0.1, 3000, 6000, 0.053},
                                         THouseCase{"Size3", 3, false, 1.1, 2000, 5000, 14.8},
                                         THouseCase{"Size3Brake", 3, true, 1.1, 2000, 5000, 16},
                                         THouseCase{"Size5Brake", 5, true, 2.4, 2000, 5000, 28.1},
                                         THouseCase{"Size7Brake", 7, true, 5.9, 2000, 5000, 94.5},
                                         THouseCase{"Size8", 8, false, 5.5, 1500, 3000, 114.4},
                                         THouseCase{"Size9", 9, false, 7.5, 1500, 3000, 136.6},
                                         THouseCase{"Size9Brake", 9, true, 7.5, 1500, 3000, 142.6}),
                         [](const testing::TestParamInfo<THouseCase>& AInfo) {
                           return std::string(AInfo.param.Name);
                         });

TEST(AxisForm, HouseSeriesWithoutASizeLeavesTheMotorValues) {
  TAxisForm form;
  // The form starts on the house series with no size, so no table row overwrites this value.
  form.SetValue(TFormField::ceMotorRatedSpeed, 1234);
  form.SetChecked(TFormCheck::rckWithBreak, true);
  EXPECT_EQ(form.Value(TFormField::ceMotorRatedSpeed), 1234);
  EXPECT_FALSE(form.Enabled(TFormField::ceMotorRatedSpeed)) << "the table's field, even without a size";
  EXPECT_TRUE(form.Visible(TFormCheck::rckWithBreak));
  EXPECT_FALSE(form.Visible(TFormField::ceRatedPower));
}

// Stiffness -1 becomes medium and screw class -1 becomes 0. A max speed below the rated speed is
// raised to it, 1500 to 3000. Valid choices stay, and the rated speed never changes.
TEST(AxisForm, CheckParamValidCorrectsWhatARunCannotTake) {
  const struct {
    std::int32_t Stiffness, ScrewClass;
    double Rated, Max;
    std::int32_t WantStiffness, WantScrewClass;
    double WantMax;
  } cases[] = {{-1, -1, 3000, 1500, kMediumStiffness, 0, 3000},
               {4, 1, 1500, 3000, 4, 1, 3000},
               {0, -1, 2000, 2000, 0, 0, 2000}};
  for (const auto& c : cases) {
    TAxisForm form;
    // Another brand keeps the house table from filling the speeds.
    form.SetListIndex(TFormList::cbMotorType, mbYaskawa);
    form.SetListIndex(TFormList::cbInflexibility, c.Stiffness);
    form.SetListIndex(TFormList::cbScrewClass, c.ScrewClass);
    form.SetValue(TFormField::ceMotorRatedSpeed, c.Rated);
    form.SetValue(TFormField::ceMotorMaxSpeed, c.Max);
    form.CheckParamValid();
    EXPECT_EQ(form.ListIndex(TFormList::cbInflexibility), c.WantStiffness);
    EXPECT_EQ(form.ListIndex(TFormList::cbScrewClass), c.WantScrewClass);
    EXPECT_EQ(form.Value(TFormField::ceMotorMaxSpeed), c.WantMax);
    EXPECT_EQ(form.Value(TFormField::ceMotorRatedSpeed), c.Rated);
  }
}

TEST(AxisForm, StatesFollowTheChoices) {
  TAxisForm form;
  // The rack-and-pinion choice shows the gear group instead of the screw group; no choice shows
  // neither.
  form.SetListIndex(TFormList::cbTransMech, tmRackPinion);
  EXPECT_FALSE(form.Visible(TFormGroup::gbScrew));
  EXPECT_TRUE(form.Visible(TFormGroup::gbGear));
  form.SetListIndex(TFormList::cbTransMech, -1);
  EXPECT_FALSE(form.Visible(TFormGroup::gbScrew) || form.Visible(TFormGroup::gbGear));

  // The reducer box switches the reducer group and ratio input together, while the numerator stays
  // disabled.
  form.SetChecked(TFormCheck::cbReducerEn, true);
  EXPECT_TRUE(form.Enabled(TFormField::ceReductionNominator));
  EXPECT_TRUE(form.Enabled(TFormGroup::gbReducer));
  EXPECT_FALSE(form.Enabled(TFormField::ceReductionNumerator)) << "never edited";
  form.SetChecked(TFormCheck::cbReducerEn, false);
  EXPECT_FALSE(form.Enabled(TFormField::ceReducerInertia));

  // A known rotational inertia enables its input and disables the mass route; clearing it reverses
  // both.
  form.SetChecked(TFormCheck::cbRotInertiaKnown, true);
  EXPECT_TRUE(form.Enabled(TFormField::ceRotInertia));
  EXPECT_FALSE(form.Enabled(TFormField::cbRotMass));
  form.SetChecked(TFormCheck::cbRotInertiaKnown, false);
  EXPECT_FALSE(form.Enabled(TFormField::ceRotInertia));
  EXPECT_TRUE(form.Enabled(TFormField::ceOuterRadius));
}

TEST(AxisForm, TheRotaryAxisHidesTheTransmissionChoice) {
  TQRX5060MechConfig config("unused.xml");
  // Even a ball-screw record on B does not bring the transmission choice back.
  config.Axis(aiB)->TransMech = tmBallScrew;
  TAxisForm form;
  form.LoadConfig(*config.Axis(aiB), aiB);
  EXPECT_FALSE(form.Visible(TFormList::cbTransMech));
  EXPECT_FALSE(form.Visible(TFormGroup::lbTransMech));
  EXPECT_FALSE(form.Visible(TFormGroup::gbScrew)) << "the rotary axis stacks its own groups";
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// Extended-check attributes
// ---------------------------------------------------------------------------------------------

TEST_F(AxisFormTransfer, ExtendedCheckAttributesAreWrittenOnlyWhileTheSectionIsOn) {
  const pugi::xml_node node = Axis(aiX).XmlNode();
  FForm.LoadConfig(Axis(aiX), aiX);
  // The default record has no section, so it loads switched off with default inputs.
  EXPECT_FALSE(FForm.ExtChecks());
  EXPECT_EQ(FForm.ExtInputs(), TExtCheckInputs{});
  FForm.SaveConfig(Axis(aiX));
  // Saving while off writes none of the section's attributes when the element had none.
  EXPECT_FALSE(TXmlDocument::FindAttribute(node, "ExtChecks")) << "a file that never used the section";
  EXPECT_FALSE(TXmlDocument::FindAttribute(node, "SupportType"));

  // On: every attribute, in the document's number form; a load gives them back.
  TExtCheckInputs inputs;
  // Only these fields are set; the rest keep their defaults.
  inputs.SupportType = 3;
  inputs.SupportSpan = 1234.5;
  inputs.Friction = 0.05;
  inputs.CountLimit = 8000000;
  inputs.RackForce = 0.000125;
  FForm.SetExtChecks(true);
  FForm.SetExtInputs(inputs);
  FForm.SaveConfig(Axis(aiX));
  EXPECT_EQ(Attribute(aiX, "ExtChecks"), "1");
  EXPECT_EQ(Attribute(aiX, "SupportSpan"), "1234.5");
  EXPECT_EQ(Attribute(aiX, "CountLimit"), "8000000");
  // 0.000125 is below 0.01, so it is written with an exponent.
  EXPECT_EQ(Attribute(aiX, "RackForce"), "1.25E-4");
  // Inputs left at their defaults are written as well, while the section is on.
  EXPECT_EQ(Attribute(aiX, "TargetSpeed"), "0");
  EXPECT_EQ(Attribute(aiX, "TorqueMargin"), "20");
  EXPECT_EQ(Attribute(aiX, "InertiaLimit"), "5");
  EXPECT_FALSE(TXmlDocument::FindAttribute(node, "NeedBrake")) << "not given: it follows the brake box";
  TAxisForm loaded;
  loaded.LoadConfig(Axis(aiX), aiX);
  EXPECT_TRUE(loaded.ExtChecks());
  EXPECT_EQ(loaded.ExtInputs(), inputs);

  // Off: the switch says so, the inputs stay for the next time it is turned on.
  loaded.SetExtChecks(false);
  // Cleared inputs are not written while the switch is off. The save writes ExtChecks 0 and leaves
  // the earlier attributes, so the next load returns them.
  loaded.SetExtInputs(TExtCheckInputs{});
  loaded.SaveConfig(Axis(aiX));
  EXPECT_EQ(Attribute(aiX, "ExtChecks"), "0");
  EXPECT_EQ(Attribute(aiX, "SupportSpan"), "1234.5");
  TAxisForm again;
  again.LoadConfig(Axis(aiX), aiX);
  EXPECT_FALSE(again.ExtChecks());
  EXPECT_EQ(again.ExtInputs(), inputs);

  // A brake requirement once given is written and read as it is.
  inputs.NeedBrake = 1;
  again.SetExtChecks(true);
  again.SetExtInputs(inputs);
  again.SaveConfig(Axis(aiX));
  EXPECT_EQ(Attribute(aiX, "NeedBrake"), "1");
  TAxisForm braked;
  braked.LoadConfig(Axis(aiX), aiX);
  EXPECT_EQ(braked.ExtInputs().NeedBrake, 1);
}

TEST_F(AxisFormTransfer, UnreadableExtendedCheckAttributesTakeTheirDefaultsAndAreListed) {
  const pugi::xml_node node = Axis(aiY).XmlNode();
  TXmlDocument::SetAttribute(node, "ExtChecks", "1");
  // The comma makes this text unreadable, so the default 0.01 is used and listed.
  TXmlDocument::SetAttribute(node, "Friction", "0,02");
  // Blanks around a number are allowed, so 0.8 is read and nothing is listed.
  TXmlDocument::SetAttribute(node, "MoveAccel", " 0.8 ");
  TXmlDocument::SetAttribute(node, "PeakTorqueRatio", "9");  // readable, though not valid: the check says so
  TUnreadValues unread;
  FForm.LoadConfig(Axis(aiY), aiY, &unread);
  EXPECT_TRUE(FForm.ExtChecks());
  EXPECT_EQ(FForm.ExtInputs().Friction, 0.01);
  EXPECT_EQ(FForm.ExtInputs().MoveAccel, 0.8);
  EXPECT_EQ(FForm.ExtInputs().PeakTorqueRatio, 9);
  // Only Friction is listed.
  ASSERT_EQ(unread.size(), 1U);
  EXPECT_EQ(unread[0].Attribute, "Friction");
  EXPECT_EQ(unread[0].Text, "0,02");
  EXPECT_EQ(unread[0].UsedText, ".01") << "in the document's number form";
}

}  // namespace

namespace {

// A 安川 motor as a library row: 400 W at 3000 RPM (1.273 N·m), peak 4.46 N·m, 6000 RPM, 0.2671
// kg·cm², with brake 0.3702, 24-bit encoder.
TMotorRow LibraryRow() {
  // Field by field so each value is visible; RatedTorque is not what the peak torque ratio uses.
  TMotorRow row;
  row.Brand = mbYaskawa;
  row.Model = "SGM7J-04A";
  row.RatedPower = 400;
  row.RatedTorque = 1.27;
  row.PeakTorque = 4.46;
  row.RatedSpeed = 3000;
  row.MaxSpeed = 6000;
  row.RotorInertia = 0.2671;
  row.BrakeInertia = 0.3702;
  row.EncoderBits = 24;
  return row;
}

}  // namespace

// Choosing a library motor fills the motor values as the house series fills its size and keeps the
// entry as "MotorModel" (written only while chosen); editing a motor value or changing the brand
// leaves the entry. The checks run with the row's peak torque ratio and encoder bits:
// k = 4.46 / (400 / (3000·2π/60)) = 4.46 / 1.273240 = 3.50288.
TEST_F(AxisFormTransfer, LibraryMotorIsChosenByModelAndKeptByName) {
  FForm.LoadConfig(Axis(aiX), aiX);
  // true picks the brake column: inertia 0.3702 shows as 0.37, three decimals, and the name gets
  // the brake suffix.
  FForm.ChooseLibraryMotor(LibraryRow(), true);
  EXPECT_EQ(FForm.ListIndex(TFormList::cbMotorType), mbYaskawa);
  EXPECT_EQ(FForm.Value(TFormField::ceRatedPower), 0.4);
  EXPECT_EQ(FForm.Value(TFormField::ceMotorRatedSpeed), 3000);
  EXPECT_EQ(FForm.Value(TFormField::ceMotorMaxSpeed), 6000);
  EXPECT_EQ(FForm.Value(TFormField::ceMotorRotorInertia), 0.37) << "the brake column, as the field shows it";
  EXPECT_EQ(FForm.MotorModel(), "SGM7J-04A 带制动");
  const TExtCheckInputs run = FForm.RunExtInputs();
  // The rated torque comes from power and speed: 400 / (3000 × 2π / 60) = 1.27324 N·m, not the
  // row's 1.27.
  EXPECT_NEAR(run.PeakTorqueRatio, 3.50288, 1e-5);
  EXPECT_EQ(run.EncoderBits, 24);
  // The stored input keeps its own 3; only the run uses the row's ratio.
  EXPECT_EQ(FForm.ExtInputs().PeakTorqueRatio, 3) << "the stored input stays";

  FForm.SaveConfig(Axis(aiX));
  EXPECT_EQ(Attribute(aiX, "MotorModel"), "SGM7J-04A 带制动");
  TAxisForm loaded;
  loaded.LoadConfig(Axis(aiX), aiX);
  EXPECT_EQ(loaded.MotorModel(), "SGM7J-04A 带制动");
  EXPECT_FALSE(loaded.MotorRow()) << "the library is looked up by whoever holds it";
  EXPECT_EQ(loaded.RunExtInputs().PeakTorqueRatio, 3) << "an entry not looked up calculates as typed";
  // With the row supplied again, the run uses the row's ratio once more.
  loaded.ResolveMotorModel(LibraryRow(), true);
  EXPECT_NEAR(loaded.RunExtInputs().PeakTorqueRatio, 3.50288, 1e-5);
  loaded.SaveConfig(Axis(aiX));
  EXPECT_EQ(Attribute(aiX, "MotorModel"), "SGM7J-04A 带制动") << "kept on save";

  // Entering a motor value other than the row's ends the library choice, and the next save removes
  // MotorModel.
  loaded.EnterValue(TFormField::ceMotorMaxSpeed, 5000);
  EXPECT_TRUE(loaded.MotorModel().empty()) << "an edited motor is typed by hand";
  loaded.SaveConfig(Axis(aiX));
  EXPECT_FALSE(TXmlDocument::FindAttribute(Axis(aiX).XmlNode(), "MotorModel"));

  TAxisForm other;
  other.LoadConfig(Axis(aiY), aiY);
  // Without the brake the name has no suffix and 0.2671 shows as 0.267.
  other.ChooseLibraryMotor(LibraryRow(), false);
  EXPECT_EQ(other.MotorModel(), "SGM7J-04A");
  EXPECT_EQ(other.Value(TFormField::ceMotorRotorInertia), 0.267);
  // Changing the brand also clears the entry.
  other.SetListIndex(TFormList::cbMotorType, mbDelta);
  EXPECT_TRUE(other.MotorModel().empty());
}

// The panel holds typed text in the form while it is typed (SetValue) and enters it when the field
// is left (EnterValue with the same value): the entered motor value still leaves the entry, and an
// entered value equal to the entry's keeps it.
TEST_F(AxisFormTransfer, ATypedMotorValueLeavesTheEntryWhenItIsEntered) {
  FForm.LoadConfig(Axis(aiX), aiX);
  const TFormField fields[] = {TFormField::ceRatedPower, TFormField::ceMotorRatedSpeed,
                               TFormField::ceMotorMaxSpeed, TFormField::ceMotorRotorInertia};
  for (const TFormField field : fields) {
    FForm.ChooseLibraryMotor(LibraryRow(), false);
    const double chosen = FForm.Value(field);
    // Entering the value the row gave keeps the entry.
    FForm.EnterValue(field, chosen);
    EXPECT_EQ(FForm.MotorModel(), "SGM7J-04A") << TAxisForm::Name(field) << ": the entry's own value";
    // Times 1.25 gives a value that differs after the field's rounding, for example 0.4 kW becomes
    // 0.5.
    const double typed = chosen * 1.25;
    // While only set, the typed value does not touch the entry.
    FForm.SetValue(field, typed);
    EXPECT_EQ(FForm.MotorModel(), "SGM7J-04A") << TAxisForm::Name(field) << ": still being typed";
    FForm.EnterValue(field, typed);
    EXPECT_TRUE(FForm.MotorModel().empty()) << TAxisForm::Name(field);
    // The row goes with the name, so the runs no longer use its peak torque ratio.
    EXPECT_FALSE(FForm.MotorRow()) << TAxisForm::Name(field);
  }
}
