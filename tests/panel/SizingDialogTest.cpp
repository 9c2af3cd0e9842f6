// The sizing assistant: the dialog calculates and orders its table for the requirement as it is
// typed, shows the chart of the selected row, and "应用" or a double-click puts the chosen candidate
// into the panel without calculating or saving, asking first when the row fails; Enter in a field
// never applies; Cancel changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "AxisSizing.h"
#include "ExampleAxes.h"
#include "MotorLibrary.h"
#include "PanelSetup.h"
#include "SizingTable.h"
#include "TNumericField.h"
#include "TSizingDialog.h"
#include "frmAxisMechParams.h"

namespace {

class SizingDialogTest : public testing::Test {
 protected:
  // The worked screw example on the X panel: house size 2, reducer on at 1:2 (120 candidates: ten sizes,
  // twelve ratios).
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
  // Answers the question box that the next step opens with AButton, keeping its text in AText.
  static void AnswerQuestion(QMessageBox::StandardButton AButton, QString* AText) {
    QTimer::singleShot(0, [AButton, AText] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      *AText = box->text();
      box->button(AButton)->click();
    });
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

// At the axis's own requirement (its top speed 34.361 m/min, 0.5 g, 20 % margin, 5 times, no brake)
// the table shows the 120 candidates with the recommendation first and highlighted; typed targets
// calculate and order the table anew at once, and the chart shows the selected row.
TEST_F(SizingDialogTest, TypedTargetsReorderTheTable) {
  TSizingDialog dialog(FPanel.Form());
  dialog.show();
  QTableWidget* table = Table(dialog);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 120);
  EXPECT_EQ(Field(dialog, "ceTargetSpeed")->text(), QStringLiteral("34.361"));
  EXPECT_EQ(Field(dialog, "ceTargetAccel")->text(), QStringLiteral("0.5"));
  EXPECT_EQ(Field(dialog, "ceTorqueMargin")->text(), QStringLiteral("20"));
  EXPECT_EQ(Field(dialog, "ceInertiaLimit")->text(), QStringLiteral("5"));
  EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("cbNeedBrake"))->isChecked());
  ASSERT_TRUE(dialog.Recommended());

  // A target beyond every candidate: none passes, the selection stays on a candidate whose chart
  // shows.
  TypeTarget(Field(dialog, "ceTargetSpeed"), QStringLiteral("1000"));
  EXPECT_EQ(dialog.Targets().Speed, 1000);
  EXPECT_FALSE(dialog.Recommended());
  EXPECT_FALSE(table->item(0, 0)->font().bold());
  EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("lbRecommendation"))->text().startsWith("无满足条件"));
  const auto* chart = dialog.findChild<TTorqueSpeedChartView*>(QStringLiteral("pbChart"));
  ASSERT_FALSE(table->selectedItems().isEmpty());
  EXPECT_EQ(*chart->Chart(),
            dialog.Rows()[static_cast<std::size_t>(table->selectedItems().first()->row())].Chart);

  TypeTarget(Field(dialog, "ceTargetSpeed"), QStringLiteral("20"));
  ASSERT_TRUE(dialog.Recommended());
  EXPECT_EQ(*dialog.Recommended(), 0u);
  const TSizingRow& best = dialog.Rows().front();
  EXPECT_TRUE(SizingPasses(best, dialog.Targets()));
  const int verdict = static_cast<int>(TSizingColumn::Verdict);
  EXPECT_EQ(table->item(0, verdict)->text(), QStringLiteral("通过"));
  EXPECT_TRUE(table->item(0, 0)->font().bold()) << "the recommendation is highlighted";
  EXPECT_FALSE(table->item(1, 0)->font().bold());
  // The table shows the rows in their order.
  for (int r : {0, 1, 60, 119}) {
    EXPECT_EQ(table->item(r, 0)->text(), SizingCellText(dialog.Rows()[static_cast<std::size_t>(r)],
                                                        TSizingColumn::Motor, dialog.Targets()));
  }
  ASSERT_TRUE(dialog.SelectedCandidate());
  EXPECT_EQ(*dialog.SelectedCandidate(), best.Candidate);
  ASSERT_TRUE(chart->Chart());
  EXPECT_EQ(*chart->Chart(), best.Chart);
  table->selectRow(5);
  EXPECT_EQ(*chart->Chart(), dialog.Rows()[5].Chart);
}

// The requirement shown in the dialog is the one its rows are calculated at: the brake box sweeps the
// braked motors, a stricter margin or inertia limit judges every row anew; the verdict's tooltip
// lists the messages of the row's run.
TEST_F(SizingDialogTest, RequirementFieldsCalculateTheRowsAnew) {
  TSizingDialog dialog(FPanel.Form());
  dialog.show();
  dialog.findChild<QCheckBox*>(QStringLiteral("cbNeedBrake"))->setChecked(true);
  TypeTarget(Field(dialog, "ceTorqueMargin"), QStringLiteral("45"));
  TypeTarget(Field(dialog, "ceInertiaLimit"), QStringLiteral("0.6"));
  const TSizingTargets targets = dialog.Targets();
  EXPECT_TRUE(targets.Brake);
  EXPECT_EQ(targets.TorqueMargin, 45);
  EXPECT_EQ(targets.InertiaLimit, 0.6);

  TSizingSweep expected = RunSizingSweep(FPanel.Form(), targets);
  OrderSizingRows(expected.Rows, targets);
  ASSERT_EQ(dialog.Rows().size(), expected.Rows.size());
  for (std::size_t i = 0; i < expected.Rows.size(); ++i) {
    const TSizingRow& row = dialog.Rows()[i];
    EXPECT_TRUE(row.Candidate.Brake);
    EXPECT_EQ(row.Candidate, expected.Rows[i].Candidate) << i;
    EXPECT_EQ(row.Verdicts.Notes, expected.Rows[i].Verdicts.Notes) << i;
    EXPECT_EQ(SizingFails(row, targets), SizingFails(expected.Rows[i], targets)) << i;
  }
  // The smallest motor's inertia ratio is far beyond 500 %: its run says so.
  const auto heavy = std::find_if(dialog.Rows().begin(), dialog.Rows().end(),
                                  [](const TSizingRow& r) { return r.InertiaRatio > 500; });
  ASSERT_NE(heavy, dialog.Rows().end());
  const int at = static_cast<int>(heavy - dialog.Rows().begin());
  const QTableWidgetItem* cell = Table(dialog)->item(at, static_cast<int>(TSizingColumn::Verdict));
  EXPECT_EQ(cell->text(), SizingVerdictText(*heavy, targets));
  EXPECT_TRUE(cell->text().contains(QStringLiteral("惯量比过大")));
  EXPECT_EQ(cell->toolTip(), SizingMessagesText(*heavy, QStringLiteral("X")));
  EXPECT_TRUE(cell->toolTip().contains(QStringLiteral("X 轴惯量比超过了500%")))
      << cell->toolTip().toStdString();
}

// Enter in a field of the requirement enters the value and orders the table; it never applies a row.
TEST_F(SizingDialogTest, EnterInATargetFieldNeverAppliesARow) {
  const TAxisForm before = FPanel.Form();
  bool open = false;
  double speed = 0;
  OpenSizing([&](TSizingDialog& dialog) {
    TNumericField* field = Field(dialog, "ceTargetSpeed");
    TypeTarget(field, QStringLiteral("25"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    open = dialog.isVisible() && dialog.result() != QDialog::Accepted;
    speed = dialog.Targets().Speed;
  });
  EXPECT_TRUE(open);
  EXPECT_EQ(speed, 25);
  EXPECT_EQ(FPanel.Form(), before);
}

// "应用" on a failing row asks first, naming why it fails: "否" keeps the dialog open, "是" applies.
TEST_F(SizingDialogTest, ApplyingAFailingRowAsksFirst) {
  QString asked;
  std::optional<TSizingCandidate> chosen;
  bool openAfterNo = false;
  OpenSizing([&](TSizingDialog& dialog) {
    TypeTarget(Field(dialog, "ceTargetSpeed"), QStringLiteral("1000"));
    Table(dialog)->selectRow(0);
    chosen = dialog.SelectedCandidate();
    const TSizingRow row = dialog.Rows().front();
    QPushButton* apply = dialog.findChild<QPushButton*>(QStringLiteral("btnApply"));
    AnswerQuestion(QMessageBox::No, &asked);
    apply->click();
    openAfterNo = dialog.isVisible();
    EXPECT_EQ(asked, TSizingDialog::ApplyQuestion(SizingFailText(row, dialog.Targets())));
    EXPECT_TRUE(asked.contains(QStringLiteral("速度不足"))) << asked.toStdString();
    AnswerQuestion(QMessageBox::Yes, &asked);
    apply->click();
  });
  EXPECT_TRUE(openAfterNo);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(FPanel.Form().ListIndex(TFormList::cbQ6RatedPower), chosen->Size);
  EXPECT_EQ(FPanel.Form().Value(TFormField::ceReductionNominator), chosen->RatioDenominator);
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
    ASSERT_TRUE(dialog.Recommended());  // a passing row: applied without a question
    table->scrollToItem(table->item(0, 0));
    clicked = dialog.Rows()[0].Candidate;
    const QPoint centre = table->visualItemRect(table->item(0, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
  });
  ASSERT_TRUE(clicked);
  EXPECT_EQ(FPanel.Form().ListIndex(TFormList::cbQ6RatedPower), clicked->Size);
  EXPECT_EQ(FPanel.Form().Checked(TFormCheck::rckWithBreak), clicked->Brake);
  EXPECT_EQ(FPanel.Form().Value(TFormField::ceReductionNominator), clicked->RatioDenominator);
}

namespace {

// The brands the sweep tries, chosen in cbSizingBrands: at first the house series and the axis brand,
// "全部", or one brand alone; the library rows come from the panel's library.
class SizingBrandsTest : public SizingDialogTest {
 protected:
  void SetUp() override {
    SizingDialogTest::SetUp();
    FPanel.SetMotorLibrary(&FLibrary);
  }

  static QComboBox* Brands(const QDialog& ADialog) {
    return ADialog.findChild<QComboBox*>(QStringLiteral("cbSizingBrands"));
  }
  static QStringList Items(const QComboBox& ABox) {
    QStringList items;
    for (int i = 0; i < ABox.count(); ++i) items << ABox.itemText(i);
    return items;
  }
  // The brands of the rows, each once; and the models of the library rows among them.
  static std::set<std::int32_t> RowBrands(const TSizingDialog& ADialog) {
    std::set<std::int32_t> brands;
    for (const TSizingRow& row : ADialog.Rows()) brands.insert(row.Candidate.Brand);
    return brands;
  }
  static std::set<std::string> RowModels(const TSizingDialog& ADialog) {
    std::set<std::string> models;
    for (const TSizingRow& row : ADialog.Rows()) {
      if (row.Candidate.LibraryMotor) models.insert(row.Candidate.LibraryMotor->Model);
    }
    return models;
  }
  std::set<std::string> LibraryModels(TMotorBrand ABrand, bool ABrake) const {
    std::set<std::string> models;
    for (const TMotorEntry& entry : FLibrary.EntriesOfBrand(ABrand)) {
      if (!ABrake || HasBrakeVersion(entry.Row)) models.insert(entry.Row.Model);
    }
    return models;
  }

  TMotorLibrary FLibrary{FGlobals.FilePath(QStringLiteral("motors.csv"))};
};

TEST_F(SizingBrandsTest, AHouseSeriesAxisStartsWithTheHouseSeriesAlone) {
  OpenSizing([](TSizingDialog& dialog) {
    QComboBox* brands = Brands(dialog);
    ASSERT_NE(brands, nullptr);
    EXPECT_EQ(Items(*brands), (QStringList{"栎澜Q6", "全部", "安川", "松下", "台达", "三洋"}));
    EXPECT_EQ(RowBrands(dialog), std::set<std::int32_t>{mbQ6});
  });
}

TEST_F(SizingBrandsTest, TheDefaultIsTheHouseSeriesAndTheAxisBrandAndOneBrandListsOnlyItsRows) {
  FGlobals.Axis(aiX).MotorType = mbPanasonic;
  FGlobals.Load(FPanel, aiX);
  OpenSizing([this](TSizingDialog& dialog) {
    QComboBox* brands = Brands(dialog);
    ASSERT_NE(brands, nullptr);
    EXPECT_EQ(Items(*brands),
              (QStringList{"栎澜Q6 + 松下", "全部", "栎澜Q6", "安川", "松下", "台达", "三洋"}));
    EXPECT_EQ(brands->currentIndex(), 0);
    EXPECT_EQ(RowBrands(dialog), (std::set<std::int32_t>{mbQ6, mbPanasonic}));
    EXPECT_TRUE(RowModels(dialog).empty()) << "the library has no 松下 rows";

    const bool brake = dialog.Targets().Brake;
    brands->setCurrentIndex(brands->findText(QStringLiteral("安川")));
    EXPECT_EQ(RowBrands(dialog), std::set<std::int32_t>{mbYaskawa});
    const std::set<std::string> yaskawa = LibraryModels(mbYaskawa, brake);
    ASSERT_FALSE(yaskawa.empty());
    EXPECT_EQ(RowModels(dialog), yaskawa);
    EXPECT_TRUE(std::all_of(dialog.Rows().begin(), dialog.Rows().end(),
                            [](const TSizingRow& row) { return row.Candidate.LibraryMotor.has_value(); }));
    EXPECT_EQ(dialog.findChild<QTableWidget*>(QStringLiteral("lvCandidates"))->rowCount(),
              static_cast<int>(dialog.Rows().size()));

    brands->setCurrentIndex(brands->findText(QStringLiteral("全部")));
    EXPECT_EQ(RowBrands(dialog), (std::set<std::int32_t>{mbQ6, mbYaskawa, mbPanasonic}));
  });
}

TEST_F(SizingBrandsTest, WithoutALibraryABrandAloneHasNoLibraryRows) {
  TfrmAxisParam without;
  FGlobals.Axis(aiX).MotorType = mbDelta;
  FGlobals.Load(without, aiX);
  TSizingDialog dialog(without.Form(), nullptr, nullptr);
  QComboBox* brands = Brands(dialog);
  ASSERT_NE(brands, nullptr);
  brands->setCurrentIndex(brands->findText(QStringLiteral("安川")));
  EXPECT_TRUE(dialog.Rows().empty());
  brands->setCurrentIndex(0);
  EXPECT_EQ(RowBrands(dialog), (std::set<std::int32_t>{mbQ6, mbDelta}));
}

}  // namespace
