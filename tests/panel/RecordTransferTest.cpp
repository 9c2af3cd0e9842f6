// Transfer between the axis panel and its axis record: what a load shows, what a save stores, the
// pulse equivalent on the axis element, the rotary-axis extras and the dual-drive rules.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "PanelSetup.h"
#include "QtPrinters.h"
#include "TXmlDocument.h"
#include "frmAxisMechParams.h"

namespace {

constexpr int kRotary = TfrmAxisParam::kRotaryAxisIdx;
// 2π/60 ≈ 0.1047, so 1500 RPM × kRpm = 50π ≈ 157.08 rad/s. It is held as long double, so a speed
// like 2500 * kRpm is rounded to double only once, where it is assigned or cast.
constexpr long double kRpm = 0.104719755119659774615L;  // rad/s per RPM

// Property names whose values differ between two records, with both values at full precision.
std::vector<std::string> Differences(const TAxisMechConfig& AExpected, const TAxisMechConfig& AActual) {
  std::vector<std::string> differences;
  // Walks the property list of the expected record; the member pointers apply to both records, so
  // each property is compared with its counterpart.
  for (const TPersistentProperty& prop : AExpected.PersistentProperties()) {
    // The generic lambda is instantiated for each member-pointer type the variant can hold, so
    // each property is compared and printed with its own type's == and <<.
    std::visit(
        [&](auto member) {
          // The member pointers are taken on TXmlSubConfig, so each record is used through that
          // base before .* is applied.
          const auto& expected = static_cast<const TXmlSubConfig&>(AExpected).*member;
          const auto& actual = static_cast<const TXmlSubConfig&>(AActual).*member;
          if (expected == actual) return;
          std::ostringstream text;
          // Seventeen significant digits print any double so that it reads back unchanged, so
          // values that differ only in the last bit still print differently.
          text << std::setprecision(17) << prop.Name << ": " << expected << " -> " << actual;
          differences.push_back(text.str());
        },
        prop.Member);
  }
  // Entries follow the property list; an empty result means every property matched.
  return differences;
}

// Each test gets its own TPanelGlobals, hence a new temporary folder and default records, and a
// panel with nothing loaded yet.
class RecordTransfer : public testing::Test {
 protected:
  // Looks controls up by object name; used for the rotary-axis controls, which are reached only by
  // name here.
  TNumericField* Field(const char* AName) const {
    return FPanel.FindControl<TNumericField>(QString::fromLatin1(AName));
  }
  QCheckBox* CheckBox(const char* AName) const {
    return FPanel.FindControl<QCheckBox>(QString::fromLatin1(AName));
  }
  // Goes through Axis on each call, so after a failed load the element of the current record is
  // returned.
  pugi::xml_node Element(std::int32_t AAxisIdx) { return FGlobals.Axis(AAxisIdx).XmlNode(); }
  std::string Attribute(std::int32_t AAxisIdx, const char* AName) {
    return Element(AAxisIdx).attribute(AName).value();
  }
  // A copy of the record's values as they are held (AssignTo would turn a -1 boolean into 1).
  std::unique_ptr<TAxisMechConfig> Snapshot(std::int32_t AAxisIdx) {
    auto copy = std::make_unique<TAxisMechConfig>(nullptr, "Copy");
    const TAxisMechConfig& record = FGlobals.Axis(AAxisIdx);
    // Copies each persistent property through the same member pointers that Differences compares,
    // so a fresh snapshot shows no differences from its source.
    for (const TPersistentProperty& prop : record.PersistentProperties()) {
      std::visit([&](auto member) { static_cast<TXmlSubConfig&>(*copy).*member = record.*member; },
                 prop.Member);
    }
    return copy;
  }

  // Declared before FPanel, so it is destroyed after the panel, which was given pointers to its
  // configuration and message list.
  TPanelGlobals FGlobals;
  TfrmAxisParam FPanel;
};

// ---------------------------------------------------------------------------------------------
// Load and save of the X and Y panels
// ---------------------------------------------------------------------------------------------

TEST_F(RecordTransfer, XPanelShowsTheDefaultRecordInPanelUnits) {
  FGlobals.Axis(1).MotorType = 1;  // "安川": the motor values are the record's, not the house series'
  // Attaches the fixture's configuration and message list, then loads record 1 into the panel.
  FGlobals.Load(FPanel, 1);

  EXPECT_EQ(FPanel.FAxisIdx, 1);
  EXPECT_EQ(FPanel.Form().AxisLabel(), "X");
  // Expected texts are in panel units: lengths in mm from the record's metres, inertias in kg·cm²
  // from kg·m² (×10⁴), power in kW from W, and speeds in RPM from rad/s; the rated-torque and
  // edtMM texts carry their unit.
  const struct {
    const TNumericField* Field;
    const char* Text;
  } shown[] = {{FPanel.ceRange, "3000"},
               {FPanel.ceReductionNumerator, "1"},
               {FPanel.ceReductionNominator, "7"},
               {FPanel.ceReducerInertia, "1.56"},
               {FPanel.cePitchCircleDiameter, "80"},
               {FPanel.ceGearThick, "30"},
               {FPanel.ceScrewLength, "1800"},
               {FPanel.ceScrewDiameter, "50"},
               {FPanel.ceScrewPitch, "50"},
               {FPanel.ceLoadMass, "40"},
               {FPanel.ceRatedPower, "0.85"},
               {FPanel.ceMotorRotorInertia, "13.9"},
               {FPanel.ceMotorRatedSpeed, "1500"},
               {FPanel.ceMotorMaxSpeed, "3000"},
               {FPanel.ceMotorRatedTorque, "9.5 N*m"},
               {FPanel.edtMM, "10mm"},
               {FPanel.edtPulse, "10000"}};
  // The object name in the message tells which field failed.
  for (const auto& s : shown)
    EXPECT_EQ(s.Field->text().toStdString(), s.Text) << s.Field->objectName().toStdString();

  EXPECT_TRUE(FPanel.cbReducerEn->isChecked());
  // Index 1 is the rack-and-pinion transmission, whose gear group is checked as visible below.
  EXPECT_EQ(FPanel.cbTransMech->currentIndex(), 1);
  EXPECT_EQ(FPanel.cbMotorType->currentIndex(), 1);
  EXPECT_EQ(FPanel.cbQ6RatedPower->currentIndex(), 0);
  EXPECT_EQ(FPanel.cbScrewClass->currentIndex(), 0);
  EXPECT_EQ(FPanel.cbInflexibility->currentText(), QStringLiteral("中"));
  // An X axis is never dual-driven: the box stays unchecked and locked whatever the record holds,
  // as the DualDrive cases show.
  EXPECT_FALSE(FPanel.cbGantryDualDrive->isChecked());
  EXPECT_FALSE(FPanel.cbGantryDualDrive->isEnabled());

  // The steps that end a load: the rack-and-pinion group shows, the reducer fields follow the box.
  EXPECT_TRUE(FPanel.gbGear->isVisibleTo(&FPanel));
  EXPECT_FALSE(FPanel.gbScrew->isVisibleTo(&FPanel));
  // Pixel position of the reducer panel below the gear group; the rotary panel puts it at 253.
  EXPECT_EQ(FPanel.pnlReducer->y(), 144);
  EXPECT_TRUE(FPanel.ceReducerInertia->isEnabled());
  EXPECT_FALSE(FPanel.ceReductionNumerator->isEnabled());
}

TEST_F(RecordTransfer, SavingWithoutEditsLeavesTheRecordUnchanged) {
  // Values with no more decimals than the fields show pass through exactly, speeds included
  // (1500 RPM × 2π/60 is the stored 50π again).
  for (const std::int32_t axis : {1, 2}) {
    TAxisMechConfig& record = FGlobals.Axis(axis);
    // A brand other than 0 keeps the motor fields at the record's values; with brand 0 the
    // house-series data would replace them and the comparison would fail.
    record.MotorType = 2;
    // A different value would be replaced on save and show up as a difference.
    record.FeedbackUmPerPulse = 1;  // what 10 mm for 10000 pulses gives
    // Y gets the screw transmission and other list entries and speeds, so both transmissions and
    // non-default values go through the round trip.
    if (axis == 2) {
      record.TransMech = 0;
      record.ReducerEn = 0;
      record.ScrewClass = 1;
      record.Inflexibility = 4;
      record.MotorRatedSpeed = 2000 * kRpm;
      record.MotorMaxSpeed = 4500 * kRpm;
      record.ReductionNominator = 25;
      // 25.4 mm, within the three decimals the pitch field shows.
      record.ScrewPitch = 0.0254;
    }
    // Taken before the load, so anything the load or the save alters in the record is caught.
    const std::unique_ptr<TAxisMechConfig> before = Snapshot(axis);
    // A new panel for each axis, destroyed at the end of each pass.
    TfrmAxisParam panel;
    FGlobals.Load(panel, axis);
    panel.SaveConfig();
    EXPECT_EQ(Differences(*before, FGlobals.Axis(axis)), std::vector<std::string>()) << "axis " << axis;
    // The save writes the pulse-equivalent attributes even though the element had none, from the
    // defaults 10 and 10000.
    EXPECT_EQ(Attribute(axis, "MM"), "10");
    EXPECT_EQ(Attribute(axis, "Pulse"), "10000");
  }
}

TEST_F(RecordTransfer, SaveSetsThePulseEquivalentFromTheFields) {
  // 7 is only a marker; the save replaces it with the value computed from the default fields.
  FGlobals.Axis(1).FeedbackUmPerPulse = 7;
  FGlobals.Load(FPanel, 1);
  FPanel.SaveConfig();
  EXPECT_EQ(FGlobals.Axis(1).FeedbackUmPerPulse, 1) << "10 mm × 1000 ÷ 10000 pulses";
}

TEST_F(RecordTransfer, ValuesPassThroughTheShownDecimals) {
  TAxisMechConfig& record = FGlobals.Axis(2);
  record.MotorType = 1;
  // Three decimals round 12.3456 mm to 12.346, so the saved pitch loses the last digits and
  // becomes 0.012346 m.
  record.ScrewPitch = 0.0123456;       // 12.3456 mm, shown with three decimals
  record.Range = 1.2345;               // 1234.5 mm
  record.MotorRotorInertia = 0.00021;  // 2.1 kg·cm²
  record.MotorRatedPower = 1234.6;     // 1.2346 kW, shown 1.235
  record.MotorMaxSpeed = 2500 * kRpm;
  FGlobals.Load(FPanel, 2);
  EXPECT_EQ(FPanel.ceScrewPitch->text(), QStringLiteral("12.346"));
  EXPECT_EQ(FPanel.ceRange->text(), QStringLiteral("1234.5"));
  EXPECT_EQ(FPanel.ceMotorRotorInertia->text(), QStringLiteral("2.1"));
  EXPECT_EQ(FPanel.ceMotorMaxSpeed->text(), QStringLiteral("2500"));
  FPanel.SaveConfig();
  EXPECT_DOUBLE_EQ(record.ScrewPitch, 0.012346);
  EXPECT_DOUBLE_EQ(record.Range, 1.2345);
  EXPECT_DOUBLE_EQ(record.MotorRotorInertia, 0.00021);
  // The saved power comes from the shown 1.235 kW, not from the recorded 1234.6 W.
  EXPECT_DOUBLE_EQ(record.MotorRatedPower, 1235);
  // Compared exactly: 2500 RPM must convert back to the same double, not just a close one.
  EXPECT_EQ(record.MotorMaxSpeed, static_cast<double>(2500 * kRpm));
}

TEST_F(RecordTransfer, EditedFieldsReachTheRecordInItsUnits) {
  FGlobals.Load(FPanel, 2);
  FPanel.cbMotorType->setCurrentIndex(3);
  // The timer slot is called directly because the test runs no event loop, so the refresh a tick
  // would bring happens before the motor fields are set.
  FPanel.tmr1Timer();
  // Screw transmission, so the screw fields typed below are the ones the save uses.
  FPanel.cbTransMech->setCurrentIndex(0);
  FPanel.ceScrewLength->SetValue(1200);
  FPanel.ceScrewDiameter->SetValue(32);
  FPanel.ceScrewPitch->SetValue(20);
  FPanel.ceReducerInertia->SetValue(2.5);
  FPanel.ceMotorRotorInertia->SetValue(7.7);
  // 3000 and 6000 RPM are saved as 100π and 200π rad/s.
  FPanel.ceMotorRatedSpeed->SetValue(3000);
  FPanel.ceMotorMaxSpeed->SetValue(6000);
  FPanel.ceRatedPower->SetValue(0.75);
  FPanel.ceLoadMass->SetValue(120);
  FPanel.cbReducerEn->setChecked(false);
  // Y can be dual-driven, so the box is enabled and its check reaches the record.
  FPanel.cbGantryDualDrive->setChecked(true);
  FPanel.cbScrewClass->setCurrentIndex(1);
  FPanel.cbInflexibility->setCurrentIndex(0);
  FPanel.SaveConfig();

  const TAxisMechConfig& record = FGlobals.Axis(2);
  EXPECT_EQ(record.MotorType, 3);
  EXPECT_EQ(record.TransMech, 0);
  EXPECT_DOUBLE_EQ(record.ScrewLength, 1.2);
  EXPECT_DOUBLE_EQ(record.ScrewDiameter, 0.032);
  EXPECT_DOUBLE_EQ(record.ScrewPitch, 0.02);
  // 2.5 kg·cm² × 10⁻⁴ = 0.00025 kg·m², and 7.7 gives 0.00077.
  EXPECT_DOUBLE_EQ(record.ReducerInertia, 0.00025);
  EXPECT_DOUBLE_EQ(record.MotorRotorInertia, 0.00077);
  EXPECT_DOUBLE_EQ(record.MotorRatedSpeed, 100 * std::numbers::pi);
  EXPECT_DOUBLE_EQ(record.MotorMaxSpeed, 200 * std::numbers::pi);
  EXPECT_DOUBLE_EQ(record.MotorRatedPower, 750);
  EXPECT_DOUBLE_EQ(record.LoadMass, 120);
  EXPECT_EQ(record.ReducerEn, 0);
  // A checked box is stored as -1, not 1.
  EXPECT_EQ(record.GantryDualDrive, -1);
  EXPECT_EQ(record.ScrewClass, 1);
  EXPECT_EQ(record.Inflexibility, 0);
}

TEST_F(RecordTransfer, AHouseSeriesAxisIsCompleteRightAfterTheLoad) {
  // The load ends with one run of the refresh: no timer tick is needed before a calculation.
  TAxisMechConfig& record = FGlobals.Axis(1);
  // Brand 0 takes the motor data from the house series; Q6RatedPower 3 picks the size.
  record.MotorType = 0;
  record.Q6RatedPower = 3;
  FGlobals.Load(FPanel, 1);
  // The series data for size 3 is filled in by the load itself.
  EXPECT_EQ(FPanel.ceRatedPower->text(), QStringLiteral("1.1"));
  EXPECT_EQ(FPanel.ceMotorRatedSpeed->text(), QStringLiteral("2000"));
  EXPECT_EQ(FPanel.ceMotorMaxSpeed->text(), QStringLiteral("5000"));
  EXPECT_EQ(FPanel.ceMotorRotorInertia->text(), QStringLiteral("14.8"));
  EXPECT_EQ(FPanel.pnlMachine->height(), 282) << "rack and pinion: the growth of one tick";
  FPanel.SaveConfig();
  // The save stores the series values: 2000 RPM in rad/s, 14.8 kg·cm² as 0.00148 kg·m², and 1.1 kW
  // as 1100 W.
  EXPECT_DOUBLE_EQ(record.MotorRatedSpeed, 2000 * static_cast<double>(kRpm));
  EXPECT_DOUBLE_EQ(record.MotorRotorInertia, 0.00148);
  EXPECT_DOUBLE_EQ(record.MotorRatedPower, 1100);
}

// ---------------------------------------------------------------------------------------------
// Pulse equivalent on the axis element
// ---------------------------------------------------------------------------------------------

struct TPulseCase {
  const char* Name;
  const char* MM;     // attribute text; nullptr: no attribute
  const char* Pulse;  // the same
  // Texts the two fields show after the load.
  const char* ShownMM;
  const char* ShownPulse;
  double Feedback;  // FeedbackUmPerPulse after the save
  // Attribute texts after the save.
  const char* SavedMM;
  const char* SavedPulse;
};

class PulseEquivalent : public RecordTransfer, public testing::WithParamInterface<TPulseCase> {};

TEST_P(PulseEquivalent, IsReadFromTheElementAndWrittenBack) {
  const TPulseCase& c = GetParam();
  // A marker that the save keeps only when it cannot compute a new value, as in the zero-pulse
  // case.
  FGlobals.Axis(1).FeedbackUmPerPulse = 3.5;
  pugi::xml_node node = Element(1);
  // Attributes are added to the default record's element, which has none of its own, as the
  // Missing case shows.
  if (c.MM != nullptr) node.append_attribute("MM").set_value(c.MM);
  if (c.Pulse != nullptr) node.append_attribute("Pulse").set_value(c.Pulse);
  FPanel.edtMM->SetValue(3);  // what the panel showed before: a load replaces it in any case
  FPanel.edtPulse->SetValue(500);

  FGlobals.Load(FPanel, 1);
  EXPECT_EQ(FPanel.edtMM->text().toStdString(), c.ShownMM);
  EXPECT_EQ(FPanel.edtPulse->text().toStdString(), c.ShownPulse);
  FPanel.SaveConfig();
  EXPECT_DOUBLE_EQ(FGlobals.Axis(1).FeedbackUmPerPulse, c.Feedback);
  EXPECT_EQ(Attribute(1, "MM"), c.SavedMM);
  EXPECT_EQ(Attribute(1, "Pulse"), c.SavedPulse);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, PulseEquivalent,
    testing::Values(
        TPulseCase{"FiveMmFor2000", "5", "2000", "5mm", "2000", 2.5, "5", "2000"},
        TPulseCase{"Missing", nullptr, nullptr, "10mm", "10000", 1, "10", "10000"},
        TPulseCase{"Unreadable", "5,5", "lots", "10mm", "10000", 1, "10", "10000"},
        TPulseCase{"ExponentAndFraction", "2.5E-1", "1000", "0.25mm", "1000", 0.25, ".25", "1000"},
        TPulseCase{"ThreeDecimalsShownWithTwo", "0.257", "10000", "0.26mm", "10000", 0.026, ".26", "10000"},
        // No pulse equivalent without pulses: the record keeps the one it had.
        TPulseCase{"ZeroPulses", "10", "0", "10mm", "0", 3.5, "10", "0"}),
    [](const testing::TestParamInfo<TPulseCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(RecordTransfer, PulseAttributesKeepTheirPlaceAndLetterCase) {
  pugi::xml_node node = Element(2);
  // Prepending pulse and then mm leaves mm first and pulse second, both in lower case.
  node.prepend_attribute("pulse").set_value("4000");
  node.prepend_attribute("mm").set_value("8");
  FGlobals.Load(FPanel, 2);
  EXPECT_EQ(FPanel.edtMM->text(), QStringLiteral("8mm"));
  FPanel.edtPulse->SetValue(8000);
  // The save updates the existing lower-case attribute in place instead of adding an upper-case
  // one.
  FPanel.SaveConfig();
  EXPECT_EQ(std::string(node.first_attribute().name()), "mm");
  EXPECT_EQ(std::string(node.first_attribute().next_attribute().name()), "pulse");
  EXPECT_EQ(Attribute(2, "pulse"), "8000");
  EXPECT_FALSE(node.attribute("Pulse")) << "no second attribute of another letter case";
  // 8 mm × 1000 ÷ 8000 pulses = 1 µm.
  EXPECT_DOUBLE_EQ(FGlobals.Axis(2).FeedbackUmPerPulse, 1);
}

// ---------------------------------------------------------------------------------------------
// Lists, dual drive and axis index
// ---------------------------------------------------------------------------------------------

TEST_F(RecordTransfer, ListValuesOutsideTheirListsShowNoSelectionAndSaveAsMinusOne) {
  TAxisMechConfig& record = FGlobals.Axis(2);
  // Each list value lies outside its list, negative ones included.
  record.TransMech = 2;
  record.MotorType = 7;
  record.Q6RatedPower = 12;
  record.ScrewClass = 5;
  record.Inflexibility = -3;
  FGlobals.Load(FPanel, 2);
  for (const QComboBox* list : {FPanel.cbTransMech, FPanel.cbMotorType, FPanel.cbQ6RatedPower,
                                FPanel.cbScrewClass, FPanel.cbInflexibility}) {
    EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
  }
  // With no transmission selected, neither the screw group nor the gear group is shown.
  EXPECT_FALSE(FPanel.gbScrew->isVisibleTo(&FPanel));
  EXPECT_FALSE(FPanel.gbGear->isVisibleTo(&FPanel));
  FPanel.SaveConfig();
  // The save stores -1 from the empty selection, so the original out-of-range values are not kept.
  EXPECT_EQ(record.TransMech, -1);
  EXPECT_EQ(record.MotorType, -1);
  EXPECT_EQ(record.Q6RatedPower, -1);
  EXPECT_EQ(record.ScrewClass, -1);
  EXPECT_EQ(record.Inflexibility, -1);
}

struct TDualDriveCase {
  const char* Name;
  std::int32_t AxisIdx;
  // GantryDualDrive as written to the record before the load.
  std::int32_t Recorded;
  bool Checked;
  bool Enabled;
  // Value the record holds after the save, where -1 stands for checked.
  std::int32_t Saved;
};

class DualDrive : public RecordTransfer, public testing::WithParamInterface<TDualDriveCase> {};

TEST_P(DualDrive, ShownAndSavedByAxis) {
  const TDualDriveCase& c = GetParam();
  FGlobals.Axis(c.AxisIdx).GantryDualDrive = c.Recorded;
  FGlobals.Load(FPanel, c.AxisIdx);
  EXPECT_EQ(FPanel.cbGantryDualDrive->isChecked(), c.Checked);
  EXPECT_EQ(FPanel.cbGantryDualDrive->isEnabled(), c.Enabled);
  FPanel.SaveConfig();
  EXPECT_EQ(FGlobals.Axis(c.AxisIdx).GantryDualDrive, c.Saved);
}

// X ignores the record and saves 0. Y shows any non-zero value as checked and saves -1 or 0. The
// rotary axis is always checked, locked and saved as -1.
INSTANTIATE_TEST_SUITE_P(Axes, DualDrive,
                         testing::Values(TDualDriveCase{"XNeverDualDriven", 1, 1, false, false, 0},
                                         TDualDriveCase{"YAsRecorded", 2, 1, true, true, -1},
                                         TDualDriveCase{"YAnyNonZeroIsTrue", 2, 5, true, true, -1},
                                         TDualDriveCase{"YSingle", 2, 0, false, true, 0},
                                         TDualDriveCase{"BAlwaysDualDriven", kRotary, 0, true, false, -1}),
                         [](const testing::TestParamInfo<TDualDriveCase>& AInfo) {
                           return std::string(AInfo.param.Name);
                         });

TEST_F(RecordTransfer, AxisLabelFollowsTheIndexAndAnIndexWithoutRecordChangesNothing) {
  FGlobals.Load(FPanel, 2);
  EXPECT_EQ(FPanel.Form().AxisLabel(), "Y");
  FGlobals.Load(FPanel, 3);  // Z has a record but no panel in the window
  EXPECT_EQ(FPanel.Form().AxisLabel(), "Z");
  // Indexes 4 and 6 have no record; the throw leaves the panel unchanged, so its index and label
  // stay those of Z.
  EXPECT_THROW(FPanel.LoadConfig(4), std::out_of_range);
  EXPECT_THROW(FPanel.LoadConfig(6), std::out_of_range);
  EXPECT_EQ(FPanel.FAxisIdx, 3);
  EXPECT_EQ(FPanel.Form().AxisLabel(), "Z");
}

TEST_F(RecordTransfer, ARecordReplacedByAFailedOpenIsFound) {
  // A file that cannot be read gives fresh records; the panel looks its record up anew.
  FGlobals.Load(FPanel, 2);
  // An edit made before the configuration's records are replaced.
  FPanel.ceLoadMass->SetValue(77);
  const QString broken = FGlobals.FilePath(QStringLiteral("broken.xml"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A truncated document, so parsing fails.
  file.write("<VardokConfiguration><Axis2 LoadMass=");
  file.close();
  std::string notice;
  FGlobals.Config().SetMessageHandler([&](const std::string& AText) { notice = AText; });
  // The failed load reports through the handler and leaves fresh records in place of the old ones.
  EXPECT_FALSE(FGlobals.Config().LoadFromFile(broken.toStdString()));
  ASSERT_FALSE(notice.empty());
  // The save looks record 2 up anew, so the edit lands in the fresh record rather than in the
  // replaced one.
  FPanel.SaveConfig();
  EXPECT_DOUBLE_EQ(FGlobals.Axis(2).LoadMass, 77);
  FGlobals.Load(FPanel, 2);
  EXPECT_EQ(FPanel.ceLoadMass->text(), QStringLiteral("77"));
}

// ---------------------------------------------------------------------------------------------
// Rotary axis
// ---------------------------------------------------------------------------------------------

TEST_F(RecordTransfer, RotaryPanelShowsTheChuckAsDiametersAndThePipe) {
  FGlobals.Load(FPanel, kRotary);
  EXPECT_EQ(FPanel.Form().AxisLabel(), "B");
  // Record radii of 0.1 and 0.25 m are shown as diameters in mm, 200 and 500; the inertia of
  // 3.2625 kg·m² is shown as 32625 kg·cm².
  const struct {
    const char* Name;
    const char* Text;
  } shown[] = {{"ceInnerRadius", "200"},
               {"ceOuterRadius", "500"},
               {"cbRotMass", "90"},
               {"ceLoadOuterRadius", "120"},
               {"ceMaxPipeLen", "6000"},
               {"cePipeThickness", "4"},
               // the chuck's inertia, worked out from its mass and diameters: (0.25² + 0.1²) × 90 / 2 kg·m²
               {"ceRotInertia", "32625"}};
  for (const auto& s : shown) EXPECT_EQ(Field(s.Name)->text().toStdString(), s.Text) << s.Name;
  // On the rotary axis the travel for the pulse count is shown in degrees.
  EXPECT_EQ(FPanel.edtMM->text(), QStringLiteral("10°"));
  // The load mass is worked out from the pipe, as the next test shows, so its field is locked.
  EXPECT_FALSE(FPanel.ceLoadMass->isEnabled());
  // With the inertia not known, the chuck fields are editable and the inertia field is locked.
  EXPECT_FALSE(CheckBox("cbRotInertiaKnown")->isChecked());
  EXPECT_FALSE(Field("ceRotInertia")->isEnabled());
  EXPECT_TRUE(Field("ceInnerRadius")->isEnabled());
  EXPECT_EQ(FPanel.pnlReducer->y(), 253);
}

TEST_F(RecordTransfer, RotarySaveWorksOutThePipe) {
  TAxisMechConfig& record = FGlobals.Axis(kRotary);
  // Both flags are false before the load; the rotary save sets them true.
  record.RotMassKnown = false;
  record.IsCircularPipe = false;
  FGlobals.Load(FPanel, kRotary);
  FPanel.SaveConfig();

  EXPECT_EQ(record.TransMech, 3);
  EXPECT_TRUE(record.RotMassKnown);
  EXPECT_TRUE(record.IsCircularPipe);
  EXPECT_DOUBLE_EQ(record.InnerRadius, 0.1);
  EXPECT_DOUBLE_EQ(record.OuterRadius, 0.25);
  EXPECT_DOUBLE_EQ(record.RotMass, 90);
  // The pipe values are stored in mm, unlike the chuck radii, which are stored in m.
  EXPECT_DOUBLE_EQ(record.PipeOuterDiameter, 120);
  EXPECT_DOUBLE_EQ(record.PipeMaxLen, 6000);
  EXPECT_DOUBLE_EQ(record.PipeThickness, 4);
  // Inner diameter = 120 − 2 × 4 mm.
  EXPECT_DOUBLE_EQ(record.PipeInnerDiameter, 112);
  // π × (0.06² − 0.056²) × 6 × 7900 = π × 0.000464 × 47400 ≈ 69.095 kg, with the pipe radii and
  // length in metres.
  const double pipeMass = std::numbers::pi * (0.06 * 0.06 - 0.056 * 0.056) * 6 * 7900;
  EXPECT_NEAR(record.LoadMass, pipeMass, 1e-9);
  EXPECT_NEAR(record.LoadMass, 69.1, 0.01);
  EXPECT_EQ(FPanel.ceLoadMass->text(), QStringLiteral("69.095")) << "the disabled field shows the pipe mass";
  EXPECT_FALSE(record.KnowRotInertia);
  // (0.0625 + 0.01) × 90 ÷ 2 = 3.2625 kg·m².
  EXPECT_DOUBLE_EQ(record.RotInertia, (0.25 * 0.25 + 0.1 * 0.1) * 90 / 2) << "the inertia the field shows";
  EXPECT_EQ(record.GantryDualDrive, -1);
}

TEST_F(RecordTransfer, RotaryKnownInertiaIsTypedInKgCm2) {
  TAxisMechConfig& record = FGlobals.Axis(kRotary);
  record.KnowRotInertia = true;
  // 0.5 kg·m² is shown as 5000 kg·cm², and the radii of 0.05 and 0.15 m as diameters of 100 and
  // 300 mm.
  record.RotInertia = 0.5;
  record.InnerRadius = 0.05;
  record.OuterRadius = 0.15;
  FGlobals.Load(FPanel, kRotary);
  EXPECT_TRUE(CheckBox("cbRotInertiaKnown")->isChecked());
  EXPECT_EQ(Field("ceRotInertia")->text(), QStringLiteral("5000"));
  EXPECT_TRUE(Field("ceRotInertia")->isEnabled());
  // With the inertia known, the chuck's diameters and mass are locked.
  for (const char* chuck : {"ceInnerRadius", "ceOuterRadius", "cbRotMass"}) {
    EXPECT_FALSE(Field(chuck)->isEnabled()) << chuck;
  }
  EXPECT_EQ(Field("ceInnerRadius")->text(), QStringLiteral("100"));
  EXPECT_EQ(Field("ceOuterRadius")->text(), QStringLiteral("300"));

  // 1234.5 kg·cm² is saved as 0.12345 kg·m².
  Field("ceRotInertia")->SetValue(1234.5);
  FPanel.SaveConfig();
  EXPECT_TRUE(record.KnowRotInertia);
  EXPECT_DOUBLE_EQ(record.RotInertia, 0.12345);
  EXPECT_DOUBLE_EQ(record.InnerRadius, 0.05);
  EXPECT_DOUBLE_EQ(record.OuterRadius, 0.15);

  // Loading a record with the inertia not known switches the fields back.
  record.KnowRotInertia = false;
  FGlobals.Load(FPanel, kRotary);
  EXPECT_FALSE(Field("ceRotInertia")->isEnabled());
  EXPECT_TRUE(Field("ceInnerRadius")->isEnabled());
}

TEST_F(RecordTransfer, RotaryPanelKeepsItsTransmissionAndSavesItAsRotary) {
  FGlobals.Load(FPanel, kRotary);  // the default record holds TransMech 1
  FPanel.SaveConfig();
  // The rotary panel saves transmission 3 whatever the record held.
  EXPECT_EQ(FGlobals.Axis(kRotary).TransMech, 3);
  FGlobals.Load(FPanel, kRotary);
  EXPECT_EQ(FPanel.cbTransMech->currentIndex(), -1) << "3 is not an item of the list";
  EXPECT_FALSE(FPanel.cbTransMech->isVisibleTo(&FPanel));
  // Height of the machine panel with the transmission list hidden, against 282 on the
  // rack-and-pinion X panel.
  EXPECT_EQ(FPanel.pnlMachine->height(), 356);
  // A second round trip keeps 3 even though the list shows no selection; on X and Y no selection
  // saves -1.
  FPanel.SaveConfig();
  EXPECT_EQ(FGlobals.Axis(kRotary).TransMech, 3);
}

TEST_F(RecordTransfer, XAndYSavesLeaveTheRotaryPropertiesAlone) {
  TAxisMechConfig& record = FGlobals.Axis(1);
  record.MotorType = 1;
  // Values an X save must leave as they are.
  record.RotMassKnown = false;
  record.PipeInnerDiameter = 50;
  record.RotInertia = 0.7;
  record.MaterialDensity = 2700;
  record.StopR = 0.3;
  record.RotWidth = 0.02;
  record.RotMaterial = 1;
  const std::unique_ptr<TAxisMechConfig> before = Snapshot(1);
  FGlobals.Load(FPanel, 1);
  FPanel.SaveConfig();
  // No property differs, so the X save writes none of these rotary properties and keeps every
  // other value.
  EXPECT_EQ(Differences(*before, record), std::vector<std::string>());
}

}  // namespace
