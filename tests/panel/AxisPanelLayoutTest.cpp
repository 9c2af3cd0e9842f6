// Layout of the axis panel: every control with its name, place, caption, format, range and list
// items; what is never shown; the message area; and that nothing overlaps or is cut off.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "PanelSetup.h"
#include "QtPrinters.h"
#include "frmAxisMechParams.h"

namespace {

// Looks a control up by object name through the panel's own FindControl, converting the ASCII name
// to a QString. Callers that need the control assert it is non-null first.
QWidget* Control(const TfrmAxisParam& APanel, const char* AName) {
  return APanel.FindControl(QString::fromLatin1(AName));
}

// Group boxes report their title, and any button (check box, push or tool button) or label reports
// its text. Every other widget gives an empty string, which is why edits and lists carry a nullptr
// caption in kPlaces and are not compared.
QString Caption(const QWidget* AControl) {
  if (const auto* box = qobject_cast<const QGroupBox*>(AControl)) return box->title();
  if (const auto* button = qobject_cast<const QAbstractButton*>(AControl)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(AControl)) return label->text();
  return {};
}

// Expected state of one named control: the object name of its direct parent, its geometry in that
// parent's coordinates, and optionally its caption. An empty caption, as for gbReducer, is still
// compared and demands an empty title.
struct TPlace {
  const char* Name;
  const char* Parent;
  QRect Geometry;
  const char* Caption;  // nullptr: a control without caption
};

// Design-time places, at the panel's design size 738 × 564.
const TPlace kPlaces[] = {
    {"pnlLeft", "frmAxisParam", {0, 0, 447, 564}, nullptr},
    {"mmAllResults", "frmAxisParam", {447, 0, 291, 564}, nullptr},
    {"rckWithBreak", "frmAxisParam", {251, 145, 183, 15}, "带制动(有无制动电机惯量不同)"},
    {"pnlMachine", "pnlLeft", {0, 0, 447, 296}, nullptr},
    {"pnResult", "pnlLeft", {0, 296, 447, 268}, nullptr},
    {"gbMachine", "pnlMachine", {0, 0, 232, 296}, "机械结构"},
    {"cbGantryDualDrive", "gbMachine", {11, 27, 91, 15}, "使用龙门双驱"},
    {"cbTransMech", "gbMachine", {93, 48, 83, 22}, nullptr},
    {"gbScrew", "gbMachine", {11, 74, 204, 109}, " 滚珠丝杆参数"},
    {"gbGear", "gbMachine", {11, 75, 204, 68}, " 齿轮齿条参数"},
    {"pnlReducer", "gbMachine", {11, 190, 204, 99}, nullptr},
    {"ceRange", "gbMachine", {169, 382, 83, 21}, nullptr},
    {"ceScrewLength", "gbScrew", {78, 16, 83, 21}, nullptr},
    {"ceScrewDiameter", "gbScrew", {78, 39, 83, 21}, nullptr},
    {"ceScrewPitch", "gbScrew", {78, 62, 83, 21}, nullptr},
    {"cbScrewClass", "gbScrew", {78, 85, 83, 22}, nullptr},
    {"cePitchCircleDiameter", "gbGear", {78, 20, 81, 21}, nullptr},
    {"ceGearThick", "gbGear", {78, 43, 81, 21}, nullptr},
    {"ceLoadMass", "pnlReducer", {78, 0, 81, 21}, nullptr},
    {"cbReducerEn", "pnlReducer", {0, 27, 79, 15}, "使用减速机"},
    {"gbReducer", "pnlReducer", {0, 32, 204, 59}, ""},
    {"ceReductionNumerator", "gbReducer", {78, 11, 22, 21}, nullptr},
    {"ceReductionNominator", "gbReducer", {119, 11, 58, 21}, nullptr},
    {"ceReducerInertia", "gbReducer", {78, 34, 83, 21}, nullptr},
    {"gbServo", "pnlMachine", {239, -1, 298, 164}, "伺服选型"},
    {"cbMotorType", "gbServo", {72, 25, 75, 22}, nullptr},
    {"cbMotorModel", "gbServo", {72, 140, 118, 22}, nullptr},
    {"btnMotorLibrary", "gbServo", {192, 140, 20, 22}, "…"},
    {"ceRatedPower", "gbServo", {72, 49, 75, 21}, nullptr},
    {"cbQ6RatedPower", "gbServo", {73, 49, 75, 22}, nullptr},
    {"ceMotorRotorInertia", "gbServo", {72, 72, 75, 21}, nullptr},
    {"ceMotorRatedSpeed", "gbServo", {72, 95, 75, 21}, nullptr},
    {"ceMotorMaxSpeed", "gbServo", {72, 118, 75, 21}, nullptr},
    {"ceMotorRatedTorque", "gbServo", {240, 255, 75, 21}, nullptr},
    {"cbInflexibility", "pnlMachine", {310, 169, 75, 22}, nullptr},
    {"edtMM", "pnlMachine", {246, 212, 66, 21}, nullptr},
    {"edtPulse", "pnlMachine", {342, 212, 60, 21}, nullptr},
    {"btnCalc", "pnlMachine", {365, 251, 75, 25}, "开始计算"},
};

// Labels are matched by text and position rather than by name, because the same text such as "mm"
// appears several times in one group.
struct TLabelPlace {
  const char* Parent;
  const char* Text;
  QPoint Place;
};

// Positions are top-left corners in the coordinates of the named parent, and only direct children
// of that parent are searched.
const TLabelPlace kLabels[] = {
    {"gbMachine", "传动机构：", {11, 51}},
    {"gbScrew", "丝杆长度：", {14, 19}},
    {"gbScrew", "mm", {166, 19}},
    {"gbScrew", "丝杆直径：", {14, 42}},
    {"gbScrew", "mm", {166, 42}},
    {"gbScrew", "丝杆导程：", {14, 65}},
    {"gbScrew", "mm", {166, 65}},
    {"gbScrew", "丝杆级别：", {14, 88}},
    {"gbGear", "分度圆直径：", {10, 23}},
    {"gbGear", "mm", {166, 23}},
    {"gbGear", "齿轮厚度：", {10, 45}},
    {"gbGear", "mm", {166, 46}},
    {"pnlReducer", "负载质量：", {0, 3}},
    {"pnlReducer", "kg", {165, 3}},
    {"gbReducer", "减速比：", {6, 14}},
    {"gbReducer", "  :  ", {103, 14}},
    {"gbReducer", "减速机惯量：", {6, 37}},
    {"gbReducer", "kg·cm²", {166, 37}},
    {"gbServo", "电机品牌：", {11, 28}},
    {"gbServo", "型号：", {11, 144}},
    {"gbServo", "额定功率：", {11, 51}},
    {"gbServo", "kW", {154, 51}},
    {"gbServo", "电机惯量：", {11, 75}},
    {"gbServo", "kg·cm²", {154, 75}},
    {"gbServo", "额定转速：", {11, 97}},
    {"gbServo", "RPM", {154, 100}},
    {"gbServo", "最高转速：", {11, 121}},
    {"gbServo", "RPM", {154, 121}},
    {"gbServo", "额定扭矩：", {179, 258}},
    {"gbServo", "N·m", {324, 258}},
    {"pnlMachine", "机械刚性：", {249, 172}},
    {"pnlMachine", "脉冲当量：", {249, 194}},
    {"pnlMachine", "对应", {314, 215}},
    {"pnlMachine", "个脉冲", {404, 215}},
};

// Lo and Hi are read only when Ranged is true, so unranged entries carry zeros that are never
// compared.
struct TFieldKind {
  const char* Name;
  const char* Format;
  bool Ranged;
  double Lo;
  double Hi;
  bool IntegersOnly;
};

// The count of entries must equal the number of numeric fields anywhere in the panel, so a new
// numeric field on the form needs an entry here as well.
const TFieldKind kFields[] = {
    {"ceRange", "0.###", false, 0, 0, false},
    {"ceScrewLength", "0.###", true, 100, 5000, false},
    {"ceScrewDiameter", "0.###", true, 5, 200, false},
    {"ceScrewPitch", "0.###", true, 1, 200, false},
    {"cePitchCircleDiameter", "0.###", true, 5, 500, false},
    {"ceGearThick", "0.###", true, 5, 200, false},
    {"ceLoadMass", "0.###", true, 1, 9999, false},
    {"ceReductionNumerator", ",0;(,0)", false, 0, 0, true},
    {"ceReductionNominator", ",0;(,0)", true, 1, 99999, true},
    {"ceReducerInertia", "0.###", true, 0, 100, false},
    {"ceRatedPower", "0.###", true, 0.005, 20, false},
    {"ceMotorRotorInertia", "0.###", true, 0.001, 200, false},
    {"ceMotorRatedSpeed", "0.###", true, 600, 10000, false},
    {"ceMotorMaxSpeed", "0.###", true, 600, 10000, false},
    {"ceMotorRatedTorque", "0.### N*m", false, 0, 0, false},
    {"edtMM", "0.##mm", true, 0.01, 9999, false},
    {"edtPulse", "0.###", true, 1, 999999999, false},
};

// FGlobals is declared first, so it is constructed before the panel and destroyed after it. SetUp
// attaches the fresh panel to the globals before each test body runs.
class AxisPanelLayout : public testing::Test {
 protected:
  void SetUp() override { FGlobals.Attach(FPanel); }

  TPanelGlobals FGlobals;
  TfrmAxisParam FPanel;
};

// Geometry is compared exactly. For example, gbServo at x 239 with width 298 reaches to 537,
// beyond pnlMachine's width of 447, and the overlap checks later make an exception for exactly
// that.
TEST_F(AxisPanelLayout, ControlsStandInTheirPlacesWithTheirCaptions) {
  EXPECT_EQ(FPanel.objectName(), QStringLiteral("frmAxisParam"));
  EXPECT_EQ(FPanel.size(), QSize(738, 564));
  for (const TPlace& place : kPlaces) {
    const QWidget* control = Control(FPanel, place.Name);
    // ASSERT stops this test at the first missing control, so the parent and geometry lines never
    // dereference a null pointer.
    ASSERT_NE(control, nullptr) << place.Name;
    EXPECT_EQ(control->parentWidget()->objectName().toStdString(), place.Parent) << place.Name;
    EXPECT_EQ(control->geometry(), place.Geometry) << place.Name;
    if (place.Caption != nullptr) {
      EXPECT_EQ(Caption(control), QString::fromUtf8(place.Caption)) << place.Name;
    }
  }
}

// For each expected label, any_of over the parent's direct QLabel children requires both the text
// and the top-left position to match.
TEST_F(AxisPanelLayout, LabelsStandBesideTheirFields) {
  for (const TLabelPlace& expected : kLabels) {
    const QWidget* parent = Control(FPanel, expected.Parent);
    const QList<QLabel*> labels = parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    const bool found = std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
      return label->text() == QString::fromUtf8(expected.Text) && label->pos() == expected.Place;
    });
    EXPECT_TRUE(found) << expected.Parent << ": \"" << expected.Text << "\" at " << expected.Place.x() << ", "
                       << expected.Place.y();
  }
}

TEST_F(AxisPanelLayout, NumericFieldsHaveTheirFormatsAndRanges) {
  for (const TFieldKind& kind : kFields) {
    // The typed lookup yields the control as a TNumericField, so a control of another kind under
    // that name fails the non-null assertion.
    const auto* field = FPanel.FindControl<TNumericField>(QString::fromLatin1(kind.Name));
    ASSERT_NE(field, nullptr) << kind.Name;
    EXPECT_EQ(field->DisplayFormat(), QString::fromUtf8(kind.Format)) << kind.Name;
    EXPECT_EQ(field->CheckRange(), kind.Ranged) << kind.Name;
    if (kind.Ranged) {
      // EXPECT_DOUBLE_EQ allows a few units in the last place, so limits such as 0.005 and 0.001
      // compare reliably.
      EXPECT_DOUBLE_EQ(field->Min(), kind.Lo) << kind.Name;
      EXPECT_DOUBLE_EQ(field->Max(), kind.Hi) << kind.Name;
    }
    EXPECT_EQ(field->IntegersOnly(), kind.IntegersOnly) << kind.Name;
  }
  // findChildren searches recursively by default, so hidden fields such as ceRange are counted
  // too. The total must be 17, the size of kFields.
  EXPECT_EQ(FPanel.findChildren<TNumericField*>().size(), std::size(kFields)) << "no numeric field left out";
}

TEST_F(AxisPanelLayout, ListsAndCheckBoxesHoldTheirDesignState) {
  // Selected is the expected current index after construction. A value of -1 means no item is
  // chosen yet.
  const struct {
    QComboBox* List;
    QStringList Items;
    int Selected;
  } lists[] = {
      {FPanel.cbTransMech, {"滚珠丝杆", "齿轮齿条"}, -1},
      {FPanel.cbScrewClass, {"轧制级", "精密级"}, -1},
      {FPanel.cbMotorType, {"栎澜Q6", "安川", "松下", "台达", "三洋"}, 0},
      {FPanel.cbInflexibility, {"弱", "较弱", "中", "较强", "强"}, 2},
  };
  for (const auto& list : lists) {
    QStringList items;
    // Items are read one by one into a QStringList, so order and spelling are compared together
    // against the expected list.
    for (int i = 0; i < list.List->count(); ++i) items << list.List->itemText(i);
    EXPECT_EQ(items, list.Items) << list.List->objectName().toStdString();
    EXPECT_EQ(list.List->currentIndex(), list.Selected) << list.List->objectName().toStdString();
    // A non-editable list lets the user pick only from the listed items.
    EXPECT_FALSE(list.List->isEditable()) << list.List->objectName().toStdString();
  }
  // All three check boxes start unchecked.
  for (const QCheckBox* box : {FPanel.cbGantryDualDrive, FPanel.cbReducerEn, FPanel.rckWithBreak}) {
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  }
  // The tooltip is compared character for character, including the spaces that line up the level
  // numbers.
  EXPECT_EQ(FPanel.cbInflexibility->toolTip(),
            QStringLiteral("弱：   15级\n较弱：16级\n中：   17级\n较强：18级\n强：   19级"));
}

// focusPolicy is a bit set. Qt::ClickFocus alone lacks the TabFocus bit that StrongFocus contains,
// so these fields take focus by mouse but the tab chain passes over them.
TEST_F(AxisPanelLayout, TabKeySkipsTheScrewGroupAndThePulseEquivalent) {
  for (const char* name :
       {"ceScrewLength", "ceScrewDiameter", "ceScrewPitch", "cbScrewClass", "edtMM", "edtPulse"}) {
    EXPECT_FALSE(Control(FPanel, name)->focusPolicy() & Qt::TabFocus) << name;
    EXPECT_TRUE(Control(FPanel, name)->focusPolicy() & Qt::ClickFocus) << name;
  }
  // A sample of the neighbouring controls shows that the tab chain still runs through the rest of
  // the panel.
  for (const char* name : {"cePitchCircleDiameter", "ceLoadMass", "ceMotorMaxSpeed", "cbInflexibility"}) {
    EXPECT_TRUE(Control(FPanel, name)->focusPolicy() & Qt::TabFocus) << name;
  }
}

// isVisible is true only when all ancestors are shown, so the panel is shown before loading. Each
// transmission value is then loaded in turn.
TEST_F(AxisPanelLayout, RangeAndRatedTorqueAreNeverShown) {
  const char* hidden[] = {"ceRange",
                          "lbRange",
                          "lbRangeUnit",
                          "ceMotorRatedTorque",
                          "lbMotorRatedTorque",
                          "lbMotorRatedTorqueUnit"};
  FPanel.show();
  for (const int transMech : {0, 1}) {
    // Values 0 and 1 follow the order of the cbTransMech items, ball screw then rack and pinion.
    // Loading axis 1 with each must leave all six controls hidden.
    FGlobals.Axis(1).TransMech = transMech;
    FGlobals.Load(FPanel, 1);
    for (const char* name : hidden) EXPECT_FALSE(Control(FPanel, name)->isVisible()) << name;
  }
  // The hidden labels still keep their design text.
  EXPECT_EQ(FPanel.lbRange->text(), QStringLiteral("行程范围："));
  EXPECT_EQ(FPanel.lbMotorRatedTorque->text(), QStringLiteral("额定扭矩："));
}

TEST_F(AxisPanelLayout, BackgroundReportViewAndMessageArea) {
  EXPECT_EQ(FPanel.palette().color(QPalette::Window), QColor(221, 235, 253));
  // A child widget paints its palette's Window colour only with autoFillBackground set, so both
  // the colour and the flag are checked.
  EXPECT_TRUE(FPanel.autoFillBackground());

  EXPECT_TRUE(FPanel.mmAllResults->isReadOnly());
  EXPECT_EQ(FPanel.mmAllResults->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(FPanel.mmAllResults->font().pixelSize(), 13);
  EXPECT_EQ(FPanel.mmAllResults->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  FPanel.show();
  // Layouts normally recompute on a posted request. Activating them here fixes the geometry before
  // positions and widths are read, otherwise they could still be stale.
  FPanel.pnResult->layout()->activate();
  FPanel.tbMessages->layout()->activate();
  EXPECT_EQ(FPanel.tbMessages->parentWidget(), FPanel.pnResult);
  EXPECT_EQ(FPanel.tbMessages->y(), 0);
  const QToolButton* buttons[] = {FPanel.btnMsgNotes, FPanel.btnMsgWarnings, FPanel.btnMsgErrors};
  const char* captions[] = {"提醒0个", "警告0个", "错误0个"};
  // The three message buttons must read with zero counts, be 80 pixels wide and checkable, and lie
  // in order from left to right.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i]->text(), QString::fromUtf8(captions[i]));
    EXPECT_EQ(buttons[i]->width(), 80);
    EXPECT_TRUE(buttons[i]->isCheckable());
    EXPECT_EQ(buttons[i]->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    if (i > 0) {
      EXPECT_GT(buttons[i]->x(), buttons[i - 1]->x()) << "left to right";
    }
  }
  EXPECT_EQ(FPanel.lvMessages->columnCount(), 2);
  EXPECT_TRUE(FPanel.lvMessages->isHeaderHidden());
  EXPECT_EQ(FPanel.lvMessages->columnWidth(0), 60);
  EXPECT_EQ(FPanel.lvMessages->columnWidth(1), 600);
  EXPECT_EQ(FPanel.lvMessages->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(FPanel.lvMessages->editTriggers(), QAbstractItemView::NoEditTriggers);
  // geometry().bottom() is y plus height minus one, so GE lets the list start right under the
  // toolbar.
  EXPECT_GE(FPanel.lvMessages->y(), FPanel.tbMessages->geometry().bottom());
}

// The panel sits inside a parent widget rather than as a top-level window. The tab owns it through
// Qt parenting and deletes it, and showing the tab shows the panel.
TEST(AxisPanelAlignment, ReportOnTheRightTakesTheExtraRoomAndMessagesBelowFollowTheHeight) {
  TPanelGlobals globals;
  QWidget tab;  // an axis tab of the main window holds the panel
  auto* panel = new TfrmAxisParam(&tab);
  globals.Attach(*panel);
  tab.show();
  panel->resize(745, 535);
  // Resized to 745 × 535, the report keeps its width of 291 and sits at 745 − 291 = 454. The left
  // column gets 454, and the result area 535 − 296 = 239.
  EXPECT_EQ(panel->mmAllResults->geometry(), QRect(454, 0, 291, 535));
  EXPECT_EQ(panel->pnlLeft->geometry(), QRect(0, 0, 454, 535));
  EXPECT_EQ(panel->pnlMachine->geometry(), QRect(0, 0, 454, 296));
  EXPECT_EQ(panel->pnResult->geometry(), QRect(0, 296, 454, 239));

  panel->LoadConfig(1);  // rack and pinion: the load ends with the growth of one refresh
  // After loading, the machine area shrinks to 282, so the result area starts at 282 and grows to
  // 535 − 282 = 253.
  EXPECT_EQ(panel->gbMachine->height(), 282) << "the mechanism group spans the machine area";
  EXPECT_EQ(panel->pnResult->geometry(), QRect(0, 282, 454, 253));

  panel->resize(1045, 636);  // a larger window: the inputs keep their column
  // Only the report widens, to 1045 − 454 = 591, and the result area takes the new height, 636 −
  // 282 = 354.
  EXPECT_EQ(panel->mmAllResults->geometry(), QRect(454, 0, 591, 636));
  EXPECT_EQ(panel->pnlLeft->geometry(), QRect(0, 0, 454, 636));
  EXPECT_EQ(panel->pnResult->geometry(), QRect(0, 282, 454, 354));
}

// ---------------------------------------------------------------------------------------------
// Nothing overlaps and nothing is cut off, in the three states the panel is used in.
// ---------------------------------------------------------------------------------------------

// The text of a check box fits beside its indicator.
bool CheckBoxTextFits(const QCheckBox& ABox) {
  // The width needed is the style's indicator width plus the label spacing plus the text's
  // horizontal advance in the box's own font. The text fits when this sum is no more than the box
  // width.
  const QStyle* style = ABox.style();
  const int needed = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &ABox) +
                     style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &ABox) +
                     ABox.fontMetrics().horizontalAdvance(ABox.text());
  return needed <= ABox.width();
}

// Only direct children are collected, and windows are left out. isVisibleTo measures against the
// panel, so the result does not depend on whether the panel itself is on screen, and controls
// hidden by a load are dropped.
QList<QWidget*> ShownChildren(const TfrmAxisParam& APanel, const QWidget& AContainer) {
  QList<QWidget*> shown;
  for (QWidget* child : AContainer.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow() && child->isVisibleTo(&APanel)) shown << child;
  }
  return shown;
}

// Child geometries are in their container's coordinates, so containment is tested against the
// container's rect() at origin 0,0. Pairwise tests compare only siblings, each pair once through j
// > i. Containers that are absent or hidden in the current state are skipped.
void ExpectNothingOverlaps(const TfrmAxisParam& APanel) {
  const char* containers[] = {"pnlMachine", "gbMachine", "gbScrew",    "gbGear",     "pnlReducer",
                              "gbReducer",  "gbServo",   "gpRotParam", "gpLoadParam"};
  for (const char* name : containers) {
    const QWidget* container = APanel.FindControl(QString::fromLatin1(name));
    if (container == nullptr || !container->isVisibleTo(&APanel)) continue;
    const QList<QWidget*> children = ShownChildren(APanel, *container);
    for (qsizetype i = 0; i < children.size(); ++i) {
      const QWidget* a = children[i];
      const std::string aName = a->objectName().toStdString();
      // The servo group reaches past the machine area and is cut there on purpose.
      if (a != APanel.gbServo) {
        EXPECT_TRUE(container->rect().contains(a->geometry())) << name << " cuts off " << aName;
      }
      if (const auto* box = qobject_cast<const QCheckBox*>(a)) {
        EXPECT_TRUE(CheckBoxTextFits(*box)) << aName;
      }
      for (qsizetype j = i + 1; j < children.size(); ++j) {
        const QWidget* b = children[j];
        // The reducer switch stands on the frame of the reducer group, in place of its caption.
        if (a == APanel.cbReducerEn || b == APanel.cbReducerEn) continue;
        EXPECT_FALSE(a->geometry().intersects(b->geometry()))
            << name << ": " << aName << " overlaps " << b->objectName().toStdString();
      }
    }
  }
  // The brake box lies on the panel, inside the servo group, clear of the servo controls.
  if (!APanel.rckWithBreak->isVisibleTo(&APanel)) return;
  // The brake box is a direct child of the panel while the servo group sits inside pnlMachine, so
  // both are mapped to panel coordinates first. At the design places, the group's origin maps to
  // 239, −1, and the box spans 251..433 by 145..159, inside the group's 239..536 by −1..162.
  EXPECT_TRUE(CheckBoxTextFits(*APanel.rckWithBreak));
  const QRect brake = APanel.rckWithBreak->geometry();
  const QPoint servoOrigin = APanel.gbServo->mapTo(&APanel, QPoint(0, 0));
  EXPECT_TRUE(QRect(servoOrigin, APanel.gbServo->size()).contains(brake));
  for (const QWidget* control : ShownChildren(APanel, *APanel.gbServo)) {
    const QRect onPanel(control->mapTo(&APanel, QPoint(0, 0)), control->size());
    EXPECT_FALSE(onPanel.intersects(brake))
        << "rckWithBreak overlaps " << control->objectName().toStdString();
  }
}

// The assertion guards the early return in ExpectNothingOverlaps, so the brake box checks are
// really run in this state.
TEST_F(AxisPanelLayout, NothingOverlapsWithBallScrewAndTheHouseSeries) {
  FGlobals.Axis(1).TransMech = 0;
  FGlobals.Load(FPanel, 1);
  ASSERT_TRUE(FPanel.rckWithBreak->isVisibleTo(&FPanel));
  ExpectNothingOverlaps(FPanel);
}

// ceRatedPower and cbQ6RatedPower share nearly the same design place, 72, 49 and 73, 49. Asserting
// the field is shown confirms this state differs from the one with motor type 0, and showing both
// would fail the overlap check.
TEST_F(AxisPanelLayout, NothingOverlapsWithRackAndPinionAndAnotherBrand) {
  FGlobals.Axis(1).MotorType = 1;
  FGlobals.Load(FPanel, 1);
  ASSERT_TRUE(FPanel.ceRatedPower->isVisibleTo(&FPanel));
  ExpectNothingOverlaps(FPanel);
}

TEST_F(AxisPanelLayout, NothingOverlapsOnTheRotaryAxis) {
  // The rotary axis index can bring up gpRotParam and gpLoadParam, which the container list covers
  // and skips when they are absent or hidden.
  FGlobals.Load(FPanel, TfrmAxisParam::kRotaryAxisIdx);
  ExpectNothingOverlaps(FPanel);
}

}  // namespace
