// Behaviour of the axis panel: the transmission switch and the stacking of the machine area, the
// reducer and known-inertia switches, the rotary-axis groups, and the periodic refresh with the
// house-series motor data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <vector>

#include "PanelSetup.h"
#include "QtPrinters.h"
#include "TExtChecksDialog.h"
#include "TNumericField.h"
#include "TXmlDocument.h"
#include "frmAxisMechParams.h"

namespace {

// The panel's index for the rotary axis; records 1 and 2 are the X and Y axes in the tests below.
constexpr int kRotary = TfrmAxisParam::kRotaryAxisIdx;

class AxisPanelBehaviour : public testing::Test {
 protected:
  // Runs after both members are built. FPanel is declared last, so it is destroyed before
  // FGlobals.
  void SetUp() override { FGlobals.Attach(FPanel); }

  // Finds a numeric field by object name; FindControl yields nullptr for a name the panel lacks.
  TNumericField* Field(const char* AName) const {
    return FPanel.FindControl<TNumericField>(QString::fromLatin1(AName));
  }
  // isVisibleTo asks whether the control would show if FPanel did. The panel itself is never
  // shown, so isVisible would be false for every child.
  bool Shown(const QWidget* AControl) const { return AControl->isVisibleTo(&FPanel); }
  // Loads FPanel from the record of AAxisIdx with the given transmission.
  void LoadWithTransMech(std::int32_t AAxisIdx, std::int32_t ATransMech) {
    // The transmission is written to the record first, because Load reads it from there.
    FGlobals.Axis(AAxisIdx).TransMech = ATransMech;
    FGlobals.Load(FPanel, AAxisIdx);
  }

  TPanelGlobals FGlobals;
  TfrmAxisParam FPanel;
};

// ---------------------------------------------------------------------------------------------
// Transmission switch and stacking
// ---------------------------------------------------------------------------------------------

struct TStackCase {
  const char* Name;
  int AxisIdx;
  // The record's transmission, then the items the user picks one after the other.
  std::vector<int> TransMechItems;
  // Expected y of pnlReducer after the load or the last pick.
  int ReducerTop;
  int Height;  // of the machine area after the load or the last pick, without waiting for a refresh
};

// Value-parameterised, so each TStackCase runs on a fresh fixture.
class AxisPanelStacking : public AxisPanelBehaviour, public testing::WithParamInterface<TStackCase> {};

TEST_P(AxisPanelStacking, ReducerTopAndMachineHeight) {
  const TStackCase& c = GetParam();
  // The first item goes through the record and the load; the rest go through the combo box.
  LoadWithTransMech(c.AxisIdx, c.TransMechItems.front());
  for (std::size_t i = 1; i < c.TransMechItems.size(); ++i) {
    FPanel.cbTransMech->setCurrentIndex(c.TransMechItems[i]);  // as the user picks an item
  }
  EXPECT_EQ(FPanel.pnlReducer->y(), c.ReducerTop);
  EXPECT_EQ(FPanel.pnlMachine->height(), c.Height);
  // Calls the timer slot directly instead of waiting for the timer.
  FPanel.tmr1Timer();
  EXPECT_EQ(FPanel.pnlMachine->height(), c.Height) << "a further refresh adds nothing";
  EXPECT_EQ(FPanel.pnResult->y(), c.Height) << "the message area follows";
}

// Screw panels end with the reducer at 185 and a height of 288, and rack panels at 144 and 282,
// whatever the order of picks, so the growth is applied once. On the rotary panel, a rack item
// still adds 35 (356 to 391), though the choice is hidden.
INSTANTIATE_TEST_SUITE_P(Transmissions, AxisPanelStacking,
                         testing::Values(TStackCase{"BallScrew", 1, {0}, 185, 288},
                                         TStackCase{"RackAndPinionLoaded", 1, {1}, 144, 282},
                                         TStackCase{"ScrewThenRack", 2, {0, 1}, 144, 282},
                                         TStackCase{"XScrewThenRack", 1, {0, 1}, 144, 282},
                                         TStackCase{"RackThenScrew", 1, {1, 0}, 185, 288},
                                         TStackCase{"RackScrewRackGrowsOnce", 1, {1, 0, 1}, 144, 282},
                                         TStackCase{"Rotary", kRotary, {3}, 253, 356},
                                         TStackCase{"RotaryWithHiddenRackItem", kRotary, {1}, 253, 391}),
                         [](const testing::TestParamInfo<TStackCase>& AInfo) {
                           return std::string(AInfo.param.Name);
                         });

TEST_F(AxisPanelBehaviour, TransmissionSwitchShowsTheChosenGroup) {
  LoadWithTransMech(1, 0);
  EXPECT_TRUE(Shown(FPanel.gbScrew));
  EXPECT_FALSE(Shown(FPanel.gbGear));
  // Both groups take the same spot, so switching swaps one for the other in place.
  EXPECT_EQ(FPanel.gbScrew->pos(), QPoint(11, 72));
  EXPECT_TRUE(Shown(FPanel.cbTransMech));
  EXPECT_TRUE(Shown(FPanel.lbTransMech));

  FPanel.cbTransMech->setCurrentIndex(1);
  EXPECT_FALSE(Shown(FPanel.gbScrew));
  EXPECT_TRUE(Shown(FPanel.gbGear));
  EXPECT_EQ(FPanel.gbGear->pos(), QPoint(11, 72));
}

TEST_F(AxisPanelBehaviour, NoTransmissionChosenShowsNeitherGroupAndKeepsTheHeights) {
  LoadWithTransMech(1, 1);
  ASSERT_TRUE(FPanel.FMechPnlHChanged);
  // -1 is the combo box's no-selection index, which setCurrentIndex accepts.
  FPanel.cbTransMech->setCurrentIndex(-1);
  EXPECT_FALSE(Shown(FPanel.gbScrew));
  EXPECT_FALSE(Shown(FPanel.gbGear));
  EXPECT_EQ(FPanel.pnlReducer->y(), 144);
  EXPECT_EQ(FPanel.pnlMachine->height(), 282);
  EXPECT_FALSE(FPanel.FMechPnlHChanged) << "the flag is cleared all the same";
  FPanel.tmr1Timer();
  EXPECT_EQ(FPanel.pnlMachine->height(), 282) << "no growth without rack and pinion";
}

TEST_F(AxisPanelBehaviour, RotaryPanelHidesTheTransmissionChoice) {
  LoadWithTransMech(kRotary, 1);
  EXPECT_FALSE(Shown(FPanel.cbTransMech));
  EXPECT_FALSE(Shown(FPanel.lbTransMech));
  EXPECT_FALSE(Shown(FPanel.gbScrew));
  EXPECT_FALSE(Shown(FPanel.gbGear));
  // The rotary axis is shown as dual drive, with the box locked.
  EXPECT_TRUE(FPanel.cbGantryDualDrive->isChecked());
  EXPECT_FALSE(FPanel.cbGantryDualDrive->isEnabled());
}

TEST_F(AxisPanelBehaviour, TheRefreshRunsOnEveryChangeWithoutWaiting) {
  LoadWithTransMech(1, 0);
  FPanel.cbTransMech->setCurrentIndex(1);
  // Both checks are read before any tick, so the change handlers must refresh on their own.
  EXPECT_EQ(FPanel.pnlMachine->height(), 282) << "the rack-and-pinion growth at once";
  FPanel.cbQ6RatedPower->setCurrentIndex(3);
  EXPECT_EQ(FPanel.ceMotorRatedSpeed->text(), QStringLiteral("2000")) << "the house-series data at once";
}

// ---------------------------------------------------------------------------------------------
// Reducer and known-inertia switches, speed fields
// ---------------------------------------------------------------------------------------------

TEST_F(AxisPanelBehaviour, ReducerSwitchEnablesTheReducerGroupButNeverTheLeftRatio) {
  LoadWithTransMech(1, 0);
  // Direct children only, so widgets nested deeper are not counted.
  const QList<QWidget*> group = FPanel.gbReducer->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(group.size(), 7) << "three fields and four labels";
  FPanel.cbReducerEn->setChecked(true);
  for (const QWidget* control : group) {
    // ceReductionNumerator stays disabled even with the switch on, while every other member of the
    // group follows the switch.
    EXPECT_EQ(control->isEnabled(), control != FPanel.ceReductionNumerator)
        << control->objectName().toStdString();
  }
  // A value typed while the group is enabled must survive disabling.
  FPanel.ceReductionNominator->SetValue(7);
  FPanel.cbReducerEn->setChecked(false);
  for (const QWidget* control : group)
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  EXPECT_EQ(FPanel.ceReductionNominator->text(), QStringLiteral("7")) << "values stay";
  EXPECT_TRUE(FPanel.ceLoadMass->isEnabled()) << "the load mass is not part of the reducer";
}

TEST_F(AxisPanelBehaviour, KnownInertiaSwitchesBetweenTypedAndComputedInertia) {
  FGlobals.Load(FPanel, kRotary);
  // The rotary controls are made at run time, so they are found by object name.
  auto* known = FPanel.FindControl<QCheckBox>(QStringLiteral("cbRotInertiaKnown"));
  const char* chuck[] = {"ceInnerRadius", "ceOuterRadius", "cbRotMass"};
  EXPECT_FALSE(Field("ceRotInertia")->isEnabled()) << "loaded unchecked";

  // click() emits clicked as well as toggled, so handlers tied to either signal run as they would
  // for a real click; setChecked would emit only toggled.
  known->click();  // the user checks it
  EXPECT_TRUE(Field("ceRotInertia")->isEnabled());
  for (const char* name : chuck) EXPECT_FALSE(Field(name)->isEnabled()) << name;

  known->click();
  EXPECT_FALSE(Field("ceRotInertia")->isEnabled());
  for (const char* name : chuck) EXPECT_TRUE(Field(name)->isEnabled()) << name;

  // A record marking the inertia as known gives the same states right after loading.
  FGlobals.Axis(kRotary).KnowRotInertia = true;
  // A fresh panel, so no state from the clicks above carries over.
  TfrmAxisParam loaded;
  FGlobals.Load(loaded, kRotary);
  EXPECT_TRUE(loaded.FindControl(QStringLiteral("ceRotInertia"))->isEnabled());
  for (const char* name : chuck)
    EXPECT_FALSE(loaded.FindControl(QString::fromLatin1(name))->isEnabled()) << name;
  // With the inertia known, the load mass is disabled as well.
  EXPECT_FALSE(loaded.ceLoadMass->isEnabled());
}

TEST_F(AxisPanelBehaviour, TypingAMaximumSpeedBelowTheRatedSpeedChangesNothing) {
  // MotorType 1 is an outside brand, whose speed fields are typed freely.
  FGlobals.Axis(2).MotorType = 1;
  LoadWithTransMech(2, 0);
  FPanel.ceMotorMaxSpeed->setText(QStringLiteral("1000"));
  FPanel.ceMotorRatedSpeed->setText(QStringLiteral("3000"));
  // The tick neither raises the maximum nor lowers the rated speed; the pair stays as typed.
  FPanel.tmr1Timer();
  EXPECT_EQ(FPanel.ceMotorMaxSpeed->text(), QStringLiteral("1000"));
  EXPECT_EQ(FPanel.ceMotorRatedSpeed->text(), QStringLiteral("3000"));
}

// ---------------------------------------------------------------------------------------------
// Rotary-axis groups
// ---------------------------------------------------------------------------------------------

TEST_F(AxisPanelBehaviour, RotaryGroupsAreMadeOnceWithTheirNamedControls) {
  FGlobals.Load(FPanel, kRotary);
  // Loading twice and creating once more must still leave a single control of each name, so
  // creation has to skip controls that already exist.
  FGlobals.Load(FPanel, kRotary);  // a second load
  FPanel.CreateRotParamControls();
  for (const char* name :
       {"gpRotParam", "gpLoadParam", "cbRotInertiaKnown", "ceRotInertia", "ceInnerRadius", "ceOuterRadius",
        "cbRotMass", "ceLoadOuterRadius", "ceMaxPipeLen", "cePipeThickness"}) {
    EXPECT_EQ(FPanel.findChildren<QWidget*>(QString::fromLatin1(name)).size(), 1) << name;
  }
  auto* rot = FPanel.FindControl<QGroupBox>(QStringLiteral("gpRotParam"));
  auto* load = FPanel.FindControl<QGroupBox>(QStringLiteral("gpLoadParam"));
  EXPECT_EQ(rot->parentWidget(), FPanel.gbMachine);
  EXPECT_EQ(load->parentWidget(), FPanel.gbMachine);
  // The load group starts at 164, four below the rotary group's bottom at 160.
  EXPECT_EQ(rot->geometry(), QRect(11, 50, 204, 110));
  EXPECT_EQ(load->geometry(), QRect(11, 164, 204, 85));
  // The rotary title keeps its leading blank.
  EXPECT_EQ(rot->title(), QStringLiteral(" 旋转轴参数"));
  EXPECT_EQ(load->title(), QStringLiteral("圆管参数"));
  EXPECT_TRUE(Shown(rot));
  EXPECT_TRUE(Shown(load));
  // The rotary panel shows its position in degrees, where X and Y panels show mm.
  EXPECT_EQ(FPanel.edtMM->DisplayFormat(), QStringLiteral("0.##°"));
}

TEST_F(AxisPanelBehaviour, RotaryRowsAreMadeInOrderLabelUnitField) {
  FPanel.CreateRotParamControls();
  // Lists each direct child in creation order: labels by their text, other widgets by object name.
  const auto names = [](const QWidget* AGroup) {
    QStringList list;
    for (const QWidget* child : AGroup->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const auto* label = qobject_cast<const QLabel*>(child);
      list << (label != nullptr ? label->text() : child->objectName());
    }
    return list;
  };
  // Each row is its label, its unit and its field. The first row differs: the known-inertia box
  // comes first and the unit follows the field.
  EXPECT_EQ(
      names(FPanel.FindControl(QStringLiteral("gpRotParam"))),
      QStringList({"cbRotInertiaKnown", "ceRotInertia", "kg·cm²", "卡盘内圈直径：", "mm", "ceInnerRadius",
                   "卡盘外圈直径：", "mm", "ceOuterRadius", "卡盘质量：", "kg", "cbRotMass"}));
  EXPECT_EQ(names(FPanel.FindControl(QStringLiteral("gpLoadParam"))),
            QStringList({"圆管最大外径：", "mm", "ceLoadOuterRadius", "圆管最大长度：", "mm", "ceMaxPipeLen",
                         "圆管厚度", "mm", "cePipeThickness"}));

  // All seven fields accept decimals from 0 up to their own maximum and show up to three decimals.
  // Rows in each group are 23 pixels apart.
  const struct {
    const char* Name;
    QRect Geometry;
    double Hi;
  } fields[] = {{"ceRotInertia", {90, 17, 74, 21}, 1000000},    {"ceOuterRadius", {90, 40, 81, 21}, 2000},
                {"ceInnerRadius", {90, 63, 81, 21}, 2000},      {"cbRotMass", {90, 86, 81, 21}, 2000},
                {"ceLoadOuterRadius", {90, 16, 81, 21}, 50000}, {"ceMaxPipeLen", {90, 39, 81, 21}, 50000},
                {"cePipeThickness", {90, 62, 81, 21}, 50000}};
  for (const auto& f : fields) {
    const TNumericField* field = Field(f.Name);
    EXPECT_EQ(field->geometry(), f.Geometry) << f.Name;
    EXPECT_EQ(field->DisplayFormat(), QStringLiteral("0.###")) << f.Name;
    EXPECT_TRUE(field->CheckRange()) << f.Name;
    EXPECT_DOUBLE_EQ(field->Min(), 0) << f.Name;
    EXPECT_DOUBLE_EQ(field->Max(), f.Hi) << f.Name;
    EXPECT_FALSE(field->IntegersOnly()) << f.Name;
  }
  EXPECT_EQ(FPanel.FindControl(QStringLiteral("cbRotInertiaKnown"))->pos(), QPoint(10, 19));
}

TEST_F(AxisPanelBehaviour, XAndYPanelsHaveNoRotaryGroups) {
  for (const int axis : {1, 2}) {
    // A fresh panel per axis, loaded with both transmissions, so neither load path may create
    // rotary controls.
    TfrmAxisParam panel;
    FGlobals.Axis(axis).TransMech = 0;
    FGlobals.Load(panel, axis);
    FGlobals.Axis(axis).TransMech = 1;
    FGlobals.Load(panel, axis);
    for (const char* name : {"gpRotParam", "gpLoadParam", "ceInnerRadius", "cbRotInertiaKnown"}) {
      EXPECT_EQ(panel.FindControl(QString::fromLatin1(name)), nullptr) << axis << " " << name;
    }
    EXPECT_EQ(panel.edtMM->DisplayFormat(), QStringLiteral("0.##mm"));
    EXPECT_TRUE(panel.ceLoadMass->isEnabled());
    // Stacking the rotary groups on a panel that has none leaves it as it is.
    panel.AdjustPanelSize();
    // The last load was rack and pinion, so its heights stay.
    EXPECT_EQ(panel.pnlReducer->y(), 144);
    EXPECT_EQ(panel.pnlMachine->height(), 282);
  }
}

TEST_F(AxisPanelBehaviour, GantryDualDriveBoxByAxis) {
  FGlobals.Axis(1).GantryDualDrive = 1;
  FGlobals.Load(FPanel, 1);
  // On X the box stays clear and locked even though the record asks for dual drive; only Y follows
  // the record.
  EXPECT_FALSE(FPanel.cbGantryDualDrive->isChecked());
  EXPECT_FALSE(FPanel.cbGantryDualDrive->isEnabled());

  FGlobals.Axis(2).GantryDualDrive = 1;
  TfrmAxisParam y;
  FGlobals.Load(y, 2);
  EXPECT_TRUE(y.cbGantryDualDrive->isChecked());
  EXPECT_TRUE(y.cbGantryDualDrive->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// House-series motor inputs
// ---------------------------------------------------------------------------------------------

TEST_F(AxisPanelBehaviour, PowerListShowsTheHouseSeriesInTableOrder) {
  QStringList items;
  for (int i = 0; i < FPanel.cbQ6RatedPower->count(); ++i) items << FPanel.cbQ6RatedPower->itemText(i);
  // Powers are written with two decimals in table order, so 5.90 comes before 5.50, as in the
  // reference table.
  EXPECT_EQ(items,
            QStringList({"0.10", "0.40", "0.75", "1.10", "1.70", "2.40", "3.90", "5.90", "5.50", "7.50"}));
  EXPECT_EQ(FPanel.cbQ6RatedPower->currentIndex(), -1) << "the size comes from the axis record";
  EXPECT_FALSE(FPanel.FMechPnlHChanged);
}

// One size through the widgets: the chosen size and brake fill the motor fields' texts and decide
// what is shown and typed (the rule's cases by size: AxisFormHouseSeries in the form tests).
TEST_F(AxisPanelBehaviour, FillsTheMotorInputsFromTheChosenSize) {
  // Size 5 with the brake: the reference table gives 2.4, 2000, 5000 and a brake inertia of 28.1.
  FGlobals.Axis(1).Q6RatedPower = 5;
  LoadWithTransMech(1, 0);
  FPanel.rckWithBreak->setChecked(true);
  FPanel.tmr1Timer();
  EXPECT_EQ(FPanel.ceRatedPower->text(), QStringLiteral("2.4"));
  EXPECT_EQ(FPanel.ceMotorRatedSpeed->text(), QStringLiteral("2000"));
  EXPECT_EQ(FPanel.ceMotorMaxSpeed->text(), QStringLiteral("5000"));
  EXPECT_EQ(FPanel.ceMotorRotorInertia->text(), QStringLiteral("28.1"));

  // In the house series, the size and brake inputs are live and the power field is hidden. The
  // speed and inertia fields show the table values read-only.
  EXPECT_TRUE(Shown(FPanel.cbQ6RatedPower));
  EXPECT_TRUE(FPanel.cbQ6RatedPower->isEnabled());
  EXPECT_TRUE(Shown(FPanel.rckWithBreak));
  EXPECT_TRUE(FPanel.rckWithBreak->isEnabled());
  EXPECT_FALSE(Shown(FPanel.ceRatedPower));
  EXPECT_FALSE(FPanel.ceRatedPower->isEnabled());
  for (const TNumericField* field :
       {FPanel.ceMotorRotorInertia, FPanel.ceMotorRatedSpeed, FPanel.ceMotorMaxSpeed}) {
    EXPECT_TRUE(Shown(field)) << field->objectName().toStdString();
    EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
  }
}

TEST_F(AxisPanelBehaviour, BrakeBoxChangesOnlyTheInertiaWithinOneTick) {
  FGlobals.Axis(1).Q6RatedPower = 3;
  LoadWithTransMech(1, 0);
  // Size 3 loads with the plain inertia, 14.8. Ticking the brake swaps in 16 and changes nothing
  // else.
  EXPECT_EQ(FPanel.ceMotorRotorInertia->text(), QStringLiteral("14.8"));
  FPanel.rckWithBreak->setChecked(true);
  FPanel.tmr1Timer();
  EXPECT_EQ(FPanel.ceMotorRotorInertia->text(), QStringLiteral("16"));
  EXPECT_EQ(FPanel.ceRatedPower->text(), QStringLiteral("1.1"));
  EXPECT_EQ(FPanel.ceMotorRatedSpeed->text(), QStringLiteral("2000"));
  EXPECT_EQ(FPanel.ceMotorMaxSpeed->text(), QStringLiteral("5000"));
}

TEST_F(AxisPanelBehaviour, AnotherBrandKeepsTheValuesAndFreesTheFields) {
  FGlobals.Axis(1).Q6RatedPower = 3;
  LoadWithTransMech(1, 0);
  FPanel.rckWithBreak->setChecked(true);
  FPanel.tmr1Timer();

  FPanel.cbMotorType->setCurrentIndex(1);  // "安川"
  FPanel.tmr1Timer();
  EXPECT_EQ(FPanel.ceRatedPower->text(), QStringLiteral("1.1")) << "the power of the last size";
  EXPECT_EQ(FPanel.ceMotorRatedSpeed->text(), QStringLiteral("2000"));
  EXPECT_EQ(FPanel.ceMotorMaxSpeed->text(), QStringLiteral("5000"));
  EXPECT_EQ(FPanel.ceMotorRotorInertia->text(), QStringLiteral("16"));
  // The typed-power field returns and every motor field is freed, while the size list and the
  // brake box are hidden and disabled.
  EXPECT_TRUE(Shown(FPanel.ceRatedPower));
  EXPECT_TRUE(FPanel.ceRatedPower->isEnabled());
  for (const TNumericField* field :
       {FPanel.ceMotorRotorInertia, FPanel.ceMotorRatedSpeed, FPanel.ceMotorMaxSpeed}) {
    EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
  }
  for (const QWidget* houseOnly :
       {static_cast<QWidget*>(FPanel.cbQ6RatedPower), static_cast<QWidget*>(FPanel.rckWithBreak)}) {
    EXPECT_FALSE(Shown(houseOnly)) << houseOnly->objectName().toStdString();
    EXPECT_FALSE(houseOnly->isEnabled()) << houseOnly->objectName().toStdString();
  }

  // Free inputs: a typed value survives the following ticks.
  FPanel.ceMotorRatedSpeed->SetValue(1750);
  FPanel.tmr1Timer();
  EXPECT_EQ(FPanel.ceMotorRatedSpeed->text(), QStringLiteral("1750"));
}

TEST_F(AxisPanelBehaviour, HouseSeriesWithoutASizeLeavesTheMotorValues) {
  FGlobals.Axis(1).Q6RatedPower = 12;  // a file with a size outside 0..9: the list shows none
  LoadWithTransMech(1, 0);
  ASSERT_EQ(FPanel.cbQ6RatedPower->currentIndex(), -1);
  // No size is chosen, so the tick copies nothing and the loaded texts stay.
  EXPECT_EQ(FPanel.ceRatedPower->text(), QStringLiteral("0.85"));
  EXPECT_EQ(FPanel.ceMotorRotorInertia->text(), QStringLiteral("13.9"));
  EXPECT_EQ(FPanel.ceMotorRatedSpeed->text(), QStringLiteral("1500"));
  EXPECT_EQ(FPanel.ceMotorMaxSpeed->text(), QStringLiteral("3000"));
  EXPECT_FALSE(FPanel.ceMotorRatedSpeed->isEnabled()) << "still the house series";
}

TEST_F(AxisPanelBehaviour, RefreshBeforeAnyLoadIsHarmless) {
  // The timers can tick before the panels are loaded (a message box during start-up).
  FPanel.tmr1Timer();
  // 296 is the machine area's height before any load, above both loaded heights.
  EXPECT_EQ(FPanel.pnlMachine->height(), 296);
  EXPECT_TRUE(Shown(FPanel.cbQ6RatedPower));
  EXPECT_EQ(FPanel.cbQ6RatedPower->currentIndex(), -1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Extended-check dialog
// ---------------------------------------------------------------------------------------------

namespace {

// Answers the extended-check dialog once it is open: sets the field of AAttribute to AValue, ticks
// the switch and presses OK (or Cancel).
void AnswerExtChecksDialog(const char* AAttribute, double AValue, bool AAccept, QStringList* AFieldsSeen) {
  // singleShot(0) queues the answer, which runs once the dialog's own event loop starts. So this
  // must be called before the click that opens the dialog.
  QTimer::singleShot(0, [=] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // With no modal dialog open, nothing is answered and nothing is recorded.
    if (dialog == nullptr) return;
    // Every numeric field's name is recorded, so a test can check which inputs the dialog built.
    for (const TNumericField* field : dialog->findChildren<TNumericField*>())
      *AFieldsSeen << field->objectName();
    // The field is named ce plus the attribute. A missing one is skipped, but the switch and the
    // button still act.
    if (auto* field =
            dialog->findChild<TNumericField*>(QStringLiteral("ce") + QString::fromLatin1(AAttribute))) {
      field->EnterValue(AValue);
    }
    dialog->findChild<QCheckBox*>(QStringLiteral("cbExtChecks"))->setChecked(true);
    // accept or reject ends the dialog's loop and hands control back to the click.
    if (AAccept) {
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
}

}  // namespace

// The design requirement stands in its own group at the top; the support type is a drop-down whose
// index is the number kept; a value outside an input's valid range, or a text that is no number, is
// refused: the field turns back and the note under the fields says why. A brake requirement not
// given shows the brake box and stays not given unless the box is changed.
TEST(ExtChecksDialog, RequirementGroupDropDownAndRefusedValues) {
  TExtCheckInputs inputs;
  inputs.SupportType = 3;
  TExtChecksDialog dialog(inputs, true, TExtTransmission::Screw, 32, true);
  const auto* group = dialog.findChild<QGroupBox*>(QStringLiteral("gbRequirement"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), QStringLiteral("设计要求"));
  QStringList inGroup;
  for (const TNumericField* field : group->findChildren<TNumericField*>()) inGroup << field->objectName();
  EXPECT_EQ(inGroup, (QStringList{"ceTargetSpeed", "ceMoveAccel", "ceTorqueMargin", "ceInertiaLimit"}));
  auto* brake = group->findChild<QCheckBox*>(QStringLiteral("cbNeedBrake"));
  ASSERT_NE(brake, nullptr);
  EXPECT_TRUE(brake->isChecked()) << "not given: the brake box";

  auto* support = dialog.findChild<QComboBox*>(QStringLiteral("cbSupportType"));
  ASSERT_NE(support, nullptr);
  EXPECT_EQ(support->count(), 4);
  // SupportType 3 selects the fourth of the four items.
  EXPECT_EQ(support->currentText(), QStringLiteral("固定-固定"));
  support->setCurrentIndex(1);

  auto* margin = dialog.findChild<TNumericField*>(QStringLiteral("ceTorqueMargin"));
  auto* note = dialog.findChild<QLabel*>(QStringLiteral("lbInputNote"));
  margin->EnterValue(95);
  // 95 is above the 0 to 90 range, so the field goes back to its previous value.
  EXPECT_EQ(margin->Value(), 20) << "refused, not clamped to 90";
  EXPECT_EQ(note->text(), QStringLiteral("转矩余量的有效范围为 0～90"));
  // A valid value clears the note.
  margin->EnterValue(35);
  EXPECT_EQ(margin->Value(), 35);
  EXPECT_TRUE(note->text().isEmpty());
  auto* distance = dialog.findChild<TNumericField*>(QStringLiteral("ceMoveDistance"));
  // 0 is outside the open range, so the previous 1000 stays.
  distance->EnterValue(0);
  EXPECT_EQ(distance->Value(), 1000);
  EXPECT_EQ(note->text(), QStringLiteral("参考行程的有效范围为 0～∞（不含 0）"));
  // Text set directly is checked only when EndEdit runs; text that is no number is refused with
  // its own note.
  distance->setText(QStringLiteral("1a2"));
  distance->EndEdit();
  EXPECT_EQ(distance->Value(), 1000);
  EXPECT_EQ(note->text(), TExtChecksDialog::kNoNumberNote);

  // Inputs() reads the dialog's current values, with the refused entries left out.
  TExtCheckInputs shown = dialog.Inputs();
  EXPECT_EQ(shown.SupportType, 1);
  EXPECT_EQ(shown.TorqueMargin, 35);
  // NeedBrake keeps the marker kNeedBrakeFromBrakeBox until the box itself changes; clearing the
  // box writes 0.
  EXPECT_EQ(shown.NeedBrake, kNeedBrakeFromBrakeBox) << "the box as the brake box left it: still not given";
  brake->setChecked(false);
  EXPECT_EQ(dialog.Inputs().NeedBrake, 0);

  // The rotary axis: the requirement without the target acceleration, the target speed in RPM.
  TExtChecksDialog rotary(inputs, true, TExtTransmission::Rotary, 0, false);
  EXPECT_EQ(rotary.findChild<TNumericField*>(QStringLiteral("ceMoveAccel")), nullptr);
  EXPECT_NE(rotary.findChild<TNumericField*>(QStringLiteral("ceTargetSpeed")), nullptr);
  // The rotary dialog has no support-type list either.
  EXPECT_EQ(rotary.findChild<QComboBox*>(QStringLiteral("cbSupportType")), nullptr);
}

TEST_F(AxisPanelBehaviour, ExtendedCheckDialogShowsTheInputsOfTheTransmissionAndWritesOnOk) {
  LoadWithTransMech(1, 1);  // rack and pinion
  QStringList seen;
  // The answer must be queued before the click, whose dialog blocks until it is answered.
  AnswerExtChecksDialog("RackForce", 2500, true, &seen);
  FPanel.btnExtChecks->click();
  EXPECT_TRUE(seen.contains(QStringLiteral("ceRackForce")));
  // A rack record shows the rack force but no screw input, such as the support span.
  EXPECT_FALSE(seen.contains(QStringLiteral("ceSupportSpan"))) << "no screw inputs on a rack";
  EXPECT_TRUE(FPanel.Form().ExtChecks());
  EXPECT_EQ(FPanel.Form().ExtInputs().RackForce, 2500);
  const pugi::xml_node node = FGlobals.Axis(1).XmlNode();
  // OK writes both the form's inputs and the record's XML element, the latter as text.
  EXPECT_EQ(TXmlDocument::AttributeByName(node, "RackForce"), "2500") << "OK writes the record's element";

  seen.clear();
  // Cancel with a different value must leave both where OK put them; the non-empty list shows the
  // dialog did open.
  AnswerExtChecksDialog("RackForce", 100, false, &seen);
  FPanel.btnExtChecks->click();
  EXPECT_FALSE(seen.isEmpty());
  EXPECT_EQ(FPanel.Form().ExtInputs().RackForce, 2500) << "cancel changes nothing";
}
