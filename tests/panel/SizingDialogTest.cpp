// The sizing assistant: the dialog orders its table for the targets as they are typed, shows the
// chart of the selected row, and "应用" or a double-click puts the chosen candidate into the panel
// without calculating or saving; Cancel changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ExampleAxes.h"
#include "PanelSetup.h"
#include "SizingTable.h"
#include "TNumericField.h"
#include "TSizingDialog.h"
#include "frmAxisMechParams.h"

namespace {

class SizingDialogTest : public testing::Test {
 protected:
  // The worked screw example on the X panel: house size 2, reducer on at 1:2 (240 candidates).
  void SetUp() override {
    TAxisMechConfig& axis = FGlobals.Axis(aiX);
    SetScrewExample(axis);
    axis.MotorType = mbQ6;
    axis.Q6RatedPower = 2;
    axis.ReducerEn = -1;
    axis.ReductionNumerator = 1;
    axis.ReductionNominator = 2;
    FGlobals.Load(FPanel, aiX);
  }

  static QTableWidget* Table(const QDialog& ADialog) {
    return ADialog.findChild<QTableWidget*>(QStringLiteral("lvCandidates"));
  }
  static TNumericField* Field(const QDialog& ADialog, const char* AName) {
    return ADialog.findChild<TNumericField*>(QString::fromLatin1(AName));
  }
  // Types AText over the field's text, as a user does.
  static void TypeTarget(TNumericField* AField, const QString& AText) {
    AField->setFocus();
    AField->selectAll();
    QTest::keyClicks(AField, AText);
  }
  // Runs AAnswer on the dialog once the panel's button has opened it, then clicks the button.
  void OpenSizing(const std::function<void(TSizingDialog&)>& AAnswer) {
    QTimer::singleShot(0, [AAnswer] {
      auto* dialog = qobject_cast<TSizingDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      AAnswer(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    FPanel.btnSizing->click();
  }

  TPanelGlobals FGlobals;
  TfrmAxisParam FPanel;
};

}  // namespace

// At the default targets (the current top speed 34.361 m/min, a quarter g) no candidate passes;
// typing a lower speed orders the passing rows first at once, the first is the highlighted
// recommendation, and the chart shows the selected row.
TEST_F(SizingDialogTest, TypedTargetsReorderTheTable) {
  TSizingDialog dialog(FPanel.Form());
  dialog.show();
  QTableWidget* table = Table(dialog);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 240);
  EXPECT_EQ(Field(dialog, "ceTargetSpeed")->text(), QStringLiteral("34.361"));
  EXPECT_EQ(Field(dialog, "ceTargetAccel")->text(), QStringLiteral("0.25"));
  EXPECT_FALSE(dialog.Recommended());
  EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("lbRecommendation"))->text().startsWith("无满足条件"));

  TypeTarget(Field(dialog, "ceTargetSpeed"), QStringLiteral("20"));
  EXPECT_EQ(dialog.Targets().Speed, 20);
  ASSERT_TRUE(dialog.Recommended());
  EXPECT_EQ(*dialog.Recommended(), 0u);
  const TSizingRow& best = dialog.Rows().front();
  EXPECT_TRUE(SizingPasses(best, dialog.Targets()));
  const int verdict = static_cast<int>(TSizingColumn::Verdict);
  EXPECT_EQ(table->item(0, verdict)->text(), QStringLiteral("通过"));
  EXPECT_TRUE(table->item(0, 0)->font().bold()) << "the recommendation is highlighted";
  EXPECT_FALSE(table->item(1, 0)->font().bold());
  // The table shows the rows in their order.
  for (int r : {0, 1, 100, 239}) {
    EXPECT_EQ(table->item(r, 0)->text(), SizingCellText(dialog.Rows()[static_cast<std::size_t>(r)],
                                                        TSizingColumn::Motor, dialog.Targets()));
  }
  ASSERT_TRUE(dialog.SelectedCandidate());
  EXPECT_EQ(*dialog.SelectedCandidate(), best.Candidate);
  const auto* chart = dialog.findChild<TTorqueSpeedChartView*>(QStringLiteral("pbChart"));
  ASSERT_TRUE(chart->Chart());
  EXPECT_EQ(*chart->Chart(), best.Chart);

  table->selectRow(5);
  EXPECT_EQ(*chart->Chart(), dialog.Rows()[5].Chart);
  // A target beyond every candidate: none passes, the selection stays on a candidate whose chart
  // shows.
  TypeTarget(Field(dialog, "ceTargetSpeed"), QStringLiteral("1000"));
  EXPECT_FALSE(dialog.Recommended());
  EXPECT_FALSE(table->item(0, 0)->font().bold());
  ASSERT_FALSE(table->selectedItems().isEmpty());
  EXPECT_EQ(*chart->Chart(),
            dialog.Rows()[static_cast<std::size_t>(table->selectedItems().first()->row())].Chart);
}

// "应用" puts the recommended candidate into the panel's controls; the record and the report stay as
// they were until the user calculates or saves.
TEST_F(SizingDialogTest, ApplyWritesThePanelOnly) {
  std::optional<TSizingCandidate> chosen;
  OpenSizing([&chosen](TSizingDialog& dialog) {
    TypeTarget(dialog.findChild<TNumericField*>(QStringLiteral("ceTargetSpeed")), QStringLiteral("20"));
    chosen = dialog.SelectedCandidate();
    dialog.findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
  });
  ASSERT_TRUE(chosen);
  ASSERT_GE(chosen->Size, 0);
  EXPECT_EQ(FPanel.cbMotorType->currentIndex(), mbQ6);
  EXPECT_EQ(FPanel.cbQ6RatedPower->currentIndex(), chosen->Size);
  EXPECT_EQ(FPanel.rckWithBreak->isChecked(), chosen->Brake);
  EXPECT_EQ(FPanel.FindControl<TNumericField>(QStringLiteral("ceReductionNominator"))->Value(),
            chosen->RatioDenominator);
  EXPECT_EQ(FPanel.Form().ListIndex(TFormList::cbQ6RatedPower), chosen->Size);
  const TAxisMechConfig& record = FGlobals.Axis(aiX);
  EXPECT_EQ(record.Q6RatedPower, 2) << "nothing saved";
  EXPECT_EQ(record.ReductionNominator, 2);
  EXPECT_TRUE(FPanel.mmAllResults->toPlainText().isEmpty()) << "nothing calculated";
}

// Cancel leaves the form as it was; a double-click on a row applies that row.
TEST_F(SizingDialogTest, CancelChangesNothingAndDoubleClickApplies) {
  const TAxisForm before = FPanel.Form();
  OpenSizing([](TSizingDialog& dialog) {
    Table(dialog)->selectRow(7);
    dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
  });
  EXPECT_EQ(FPanel.Form(), before);

  std::optional<TSizingCandidate> clicked;
  OpenSizing([&clicked](TSizingDialog& dialog) {
    QTableWidget* table = Table(dialog);
    table->scrollToItem(table->item(3, 0));
    clicked = dialog.Rows()[3].Candidate;
    const QPoint centre = table->visualItemRect(table->item(3, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
  });
  ASSERT_TRUE(clicked);
  EXPECT_EQ(FPanel.Form().ListIndex(TFormList::cbQ6RatedPower), clicked->Size);
  EXPECT_EQ(FPanel.Form().Checked(TFormCheck::rckWithBreak), clicked->Brake);
  EXPECT_EQ(FPanel.Form().Value(TFormField::ceReductionNominator), clicked->RatioDenominator);
}
