// The calculate command of the axis panel, end to end: the panel is saved into its record, the
// calculation writes the panel's report and ErrorList, and the message list shows the messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <ostream>
#include <string>
#include <vector>

#include "PanelSetup.h"
#include "QtPrinters.h"
#include "ReportReading.h"
#include "ReportWriter.h"
#include "frmAxisMechParams.h"

namespace {

constexpr int kRotary = TfrmAxisParam::kRotaryAxisIdx;
constexpr long double kRpm = 0.104719755119659774615L;  // rad/s per RPM

std::vector<TLine> ReportLines(const TfrmAxisParam& APanel) {
  return LinesOf(*APanel.mmAllResults->document());
}

std::vector<TMsg> Messages(const TNCErrorList& AList) {
  return MessagesOf(AList);
}

// A row of the panel's message list: icon (index into ilMsgs, -1 for none), the two columns and
// the item data.
struct TRow {
  int Icon = -1;
  QString Line;
  QString Text;
  int Data = -1;
  bool operator==(const TRow&) const = default;
};

void PrintTo(const TRow& ARow, std::ostream* AOut) {
  *AOut << "icon " << ARow.Icon << " " << ARow.Line.toStdString() << " \"" << ARow.Text.toStdString()
        << "\" data " << ARow.Data;
}

std::vector<TRow> MessageRows(const TfrmAxisParam& APanel) {
  std::vector<TRow> rows;
  for (int i = 0; i < APanel.lvMessages->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = APanel.lvMessages->topLevelItem(i);
    // The first icon of the list that is the row's (the errors button shares the error level's).
    int icon = -1;
    for (int k = 0; k < APanel.ilMsgs.size() && icon < 0; ++k) {
      if (!item->icon(0).isNull() && item->icon(0).cacheKey() == APanel.ilMsgs[k].cacheKey()) icon = k;
    }
    rows.push_back({icon, item->text(0), item->text(1), item->data(0, Qt::UserRole).toInt()});
  }
  return rows;
}

QStringList Captions(const TfrmAxisParam& APanel) {
  return {APanel.btnMsgNotes->text(), APanel.btnMsgWarnings->text(), APanel.btnMsgErrors->text()};
}

// The ball-screw example of the X axis: a 25 mm screw of 3 m without reducer under 400 kg, a motor
// of 1 kg·cm² of the brand "安川" at 1500/3000 RPM, 8000 pulses for 10 mm.
void SetScrewExample(TAxisMechConfig& ARecord) {
  ARecord.MotorType = 1;
  ARecord.TransMech = 0;
  ARecord.ScrewLength = 3.0;
  ARecord.ScrewDiameter = 0.025;
  ARecord.ReducerEn = 0;
  ARecord.LoadMass = 400;
  ARecord.MotorRotorInertia = 0.0001;
  ARecord.XmlNode().append_attribute("Pulse").set_value("8000");
}

// What a click on the example writes, line by line.
const std::vector<TLine> kExampleReport = {
    GreenBold(" X轴 机械性能指标:"),
    Red(" 惯量比: 29154.64 %"),
    Black(" 最大切割速度: 75.000 m/min"),
    Red(" 最大空移速度: 100.000 m/min"),
    Red(" 最大加速度: 0.15 g"),
    Red(" 脉冲当量: 800.00"),
    Black(" "),
    PurpleBold(" 注: 以下参数仅适用于 闭环卡 伺服参数设置"),
    GreenBold(" X轴 安川伺服参数:"),
    Black(" Pn000: 0000"),
    Black(" Pn100: 600"),
    Black(" Pn101: 1100"),
    Black(" Pn103: 29154.64%"),
    Black(" Pn170: 1400"),
    Black(" Pn212: 10000"),
    Black(" Pn300: 500"),
    Black(" Pn401: 38"),
    Black(" Pn50A: 8100"),
    Black(" Pn50B: 6548"),
    Black(" "),
    Black(""),
};

class CalculateCommand : public testing::Test {
 protected:
  void SetUp() override {
    SetScrewExample(FGlobals.Axis(1));
    FX.SetMessageHandler([this](const QString& AText) { FShown << AText; });
    FGlobals.Load(FX, 1);
  }

  TPanelGlobals FGlobals;
  TfrmAxisParam FX;
  QStringList FShown;  // what the panel's message handler received
};

TEST_F(CalculateCommand, ClickWritesTheReportAndListsTheMessages) {
  FX.btnCalcClick();

  EXPECT_EQ(ReportLines(FX), kExampleReport);
  const std::vector<TMsg> expected = {
      {elError, 1, "X 轴惯量比超过了500%！该设备的设计存在严重的缺陷。"},
      {elWarning, 3, "当 X 轴电机达到最大转速时，丝杆转速超出了最高容许转速2000.000PRM"},
      {elHint, 4, "该设备所能达到的最大加速度偏小，建议改进设计。"},
      {elHint, 5, "X 轴脉冲当量设计偏小，建议设置在1000~2000范围内。"},
  };
  EXPECT_EQ(Messages(FGlobals.Errors()), expected);

  std::vector<TRow> rows;
  for (const TMsg& msg : expected) {
    rows.push_back({static_cast<int>(msg.Level) - 1, QStringLiteral("行%1").arg(msg.Row),
                    QString::fromStdString(msg.Text), msg.Row});
    EXPECT_EQ(ReportLines(FX)[static_cast<std::size_t>(msg.Row)].Color, clRed)
        << "a message names a red line";
  }
  EXPECT_EQ(MessageRows(FX), rows);
  EXPECT_EQ(Captions(FX), QStringList({"提醒2个", "警告1个", "错误1个"}));
  EXPECT_TRUE(FShown.isEmpty());

  // The click saved the panel into the record, not into the file.
  EXPECT_DOUBLE_EQ(FGlobals.Axis(1).FeedbackUmPerPulse, 1.25);
  EXPECT_FALSE(QFile::exists(FGlobals.FilePath(QStringLiteral("servo.xml"))));
}

TEST_F(CalculateCommand, TwoClicksGiveIdenticalResults) {
  FX.btnCalcClick();
  const std::vector<TLine> report = ReportLines(FX);
  const std::vector<TMsg> messages = Messages(FGlobals.Errors());
  const std::vector<TRow> rows = MessageRows(FX);
  FX.btnCalcClick();
  EXPECT_EQ(ReportLines(FX), report);
  EXPECT_EQ(Messages(FGlobals.Errors()), messages);
  EXPECT_EQ(MessageRows(FX), rows);
  EXPECT_EQ(Captions(FX), QStringList({"提醒2个", "警告1个", "错误1个"}));

  // Also after the main window has cleared the report view itself (an open).
  FX.mmAllResults->clear();
  FX.btnCalcClick();
  EXPECT_EQ(ReportLines(FX), report);
  EXPECT_EQ(MessageRows(FX), rows);
}

TEST_F(CalculateCommand, MaximumSpeedBelowTheRatedSpeedIsRaisedBeforeTheRun) {
  FX.ceMotorRatedSpeed->SetValue(3000);
  FX.ceMotorMaxSpeed->SetValue(1500);
  FX.btnCalcClick();
  EXPECT_EQ(FX.ceMotorMaxSpeed->text(), QStringLiteral("3000"));
  const double speed = static_cast<double>(3000 * kRpm);
  EXPECT_EQ(FGlobals.Axis(1).MotorRatedSpeed, speed);
  EXPECT_EQ(FGlobals.Axis(1).MotorMaxSpeed, speed);
  EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(CalculateCommand, ListsWithoutSelectionTakeMediumStiffnessAndRolledScrew) {
  FX.cbInflexibility->setCurrentIndex(2);
  FX.btnCalcClick();
  const std::vector<TLine> medium = ReportLines(FX);
  FX.cbInflexibility->setCurrentIndex(4);
  FX.btnCalcClick();
  ASSERT_NE(ReportLines(FX), medium) << "the stiffness reaches the drive parameters";

  FX.cbInflexibility->setCurrentIndex(-1);
  FX.cbScrewClass->setCurrentIndex(-1);
  FX.btnCalcClick();
  EXPECT_EQ(FX.cbInflexibility->currentText(), QStringLiteral("中"));
  EXPECT_EQ(FX.cbScrewClass->currentText(), QStringLiteral("轧制级"));
  EXPECT_EQ(FGlobals.Axis(1).Inflexibility, 2);
  EXPECT_EQ(FGlobals.Axis(1).ScrewClass, 0);
  EXPECT_EQ(ReportLines(FX), medium);
}

TEST_F(CalculateCommand, AYClickReplacesTheMessagesOfAnXClickInErrorList) {
  FX.btnCalcClick();
  const std::vector<TRow> xRows = MessageRows(FX);
  ASSERT_EQ(xRows.size(), 4U);

  TfrmAxisParam y;  // the default record: house series size 0 under 40 kg
  FGlobals.Load(y, 2);
  y.btnCalcClick();
  const std::vector<TMsg> messages = Messages(FGlobals.Errors());
  ASSERT_FALSE(messages.empty());
  for (const TMsg& msg : messages) EXPECT_EQ(msg.Text.find("X 轴"), std::string::npos) << msg.Text;
  EXPECT_NE(messages.front().Text.find("Y 轴"), std::string::npos);
  EXPECT_EQ(MessageRows(y).size(), messages.size());
  EXPECT_EQ(ReportLines(y).front().Text, QStringLiteral(" Y轴 机械性能指标:"));

  EXPECT_EQ(MessageRows(FX), xRows) << "the X list keeps its own messages";
  EXPECT_EQ(Captions(FX), QStringList({"提醒2个", "警告1个", "错误1个"}));
  EXPECT_EQ(ReportLines(FX), kExampleReport);
}

TEST_F(CalculateCommand, AFloatingPointFaultEndsInTheMessageHandlerAndThePanelStaysUsable) {
  FX.btnCalcClick();
  const std::vector<TRow> rows = MessageRows(FX);

  FX.ceMotorRotorInertia->SetValue(0);  // the inertia ratio divides by it
  FX.btnCalcClick();
  ASSERT_EQ(FShown.size(), 1);
  EXPECT_EQ(FShown.front(), QStringLiteral("浮点数除以零"));
  // The report keeps what was written before the fault; the list the previous click's messages.
  const std::vector<TLine> partial = ReportLines(FX);
  ASSERT_FALSE(partial.empty());
  EXPECT_EQ(partial.front(), GreenBold(" X轴 机械性能指标:"));
  EXPECT_LT(partial.size(), kExampleReport.size());
  EXPECT_EQ(MessageRows(FX), rows);
  EXPECT_EQ(Captions(FX), QStringList({"提醒2个", "警告1个", "错误1个"}));
  EXPECT_EQ(FGlobals.Errors().Count(), 0) << "nothing was raised before the fault";
  ASSERT_NE(FX.FMech, nullptr) << "the model of the failed run stays";

  FX.ceMotorRotorInertia->SetValue(1);
  FX.btnCalcClick();
  EXPECT_EQ(ReportLines(FX), kExampleReport);
  EXPECT_EQ(MessageRows(FX), rows);
  EXPECT_EQ(FShown.size(), 1);
}

TEST_F(CalculateCommand, WithoutAHandlerTheFaultIsShownInAMessageBox) {
  TfrmAxisParam panel;
  FGlobals.Load(panel, 1);
  panel.ceMotorRotorInertia->SetValue(0);
  QString title;
  QString text;
  // The box is modal: look at it and close it from its own event loop.
  QTimer::singleShot(0, &panel, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    title = box->windowTitle();
    text = box->text();
    box->accept();
  });
  panel.btnCalcClick();
  EXPECT_EQ(title, QStringLiteral("伺服工具"));
  EXPECT_EQ(text, QStringLiteral("浮点数除以零"));
  EXPECT_TRUE(panel.isEnabled());
}

// A pulse count of 0 from a file defines no pulse equivalent: the click stops with the
// division-by-zero fault instead of reporting drive parameters from the record's stale
// FeedbackUmPerPulse, which stays; the panel stays usable.
TEST_F(CalculateCommand, ZeroPulsesFromAFileStopTheRunWithADivisionByZero) {
  FX.btnCalcClick();
  const std::vector<TRow> rows = MessageRows(FX);
  ASSERT_FALSE(rows.empty());

  FGlobals.Axis(1).XmlNode().attribute("Pulse").set_value("0");
  FGlobals.Axis(1).FeedbackUmPerPulse = 4;
  FGlobals.Load(FX, 1);
  ASSERT_EQ(FX.edtPulse->text(), QStringLiteral("0"));
  FX.btnCalcClick();
  EXPECT_EQ(FShown, QStringList({QStringLiteral("浮点数除以零")}));
  EXPECT_DOUBLE_EQ(FGlobals.Axis(1).FeedbackUmPerPulse, 4);
  EXPECT_TRUE(FX.mmAllResults->document()->isEmpty()) << "no value derived from the stale pulse equivalent";
  EXPECT_EQ(FX.FMech, nullptr);
  EXPECT_EQ(MessageRows(FX), rows) << "the list keeps the previous click's messages";

  FX.edtPulse->EnterValue(8000);
  FX.btnCalcClick();
  EXPECT_EQ(FShown.size(), 1);
  EXPECT_EQ(ReportLines(FX), kExampleReport);
  EXPECT_DOUBLE_EQ(FGlobals.Axis(1).FeedbackUmPerPulse, 1.25);
}

TEST_F(CalculateCommand, RotaryClickWritesTheChuckInertiaBack) {
  TfrmAxisParam b;
  b.SetMessageHandler([this](const QString& AText) { FShown << AText; });
  FGlobals.Load(b, kRotary);  // chuck 200/500 mm, 90 kg, inertia not known
  b.btnCalcClick();
  ASSERT_TRUE(FShown.isEmpty()) << FShown.join(u'\n').toStdString();
  // (0.25² + 0.1²) m² × 90 kg / 2 = 3.2625 kg·m²
  EXPECT_DOUBLE_EQ(FGlobals.Axis(kRotary).RotInertia, 3.2625);
  EXPECT_EQ(b.FindControl<TNumericField>(QStringLiteral("ceRotInertia"))->text(), QStringLiteral("32625"));
  EXPECT_EQ(b.FindControl<TNumericField>(QStringLiteral("cbRotMass"))->text(), QStringLiteral("90"))
      << "the chuck mass is given on this panel";
  EXPECT_EQ(ReportLines(b).front(), GreenBold(" B轴 机械性能指标:"));
  EXPECT_NE(dynamic_cast<const TRot*>(b.FMech.get()), nullptr);
}

TEST_F(CalculateCommand, ButtonIsWiredToThePanelAndCanBeTakenOver) {
  FX.btnCalc->click();
  EXPECT_EQ(ReportLines(FX), kExampleReport);

  // The main window takes the X panel's button over with its own forwarder.
  FX.Report().Clear();
  int forwarded = 0;
  FX.btnCalc->disconnect(&FX);
  QObject forwarder;
  QObject::connect(FX.btnCalc, &QPushButton::clicked, &forwarder, [&] { ++forwarded; });
  FX.btnCalc->click();
  EXPECT_EQ(forwarded, 1);
  EXPECT_EQ(FX.mmAllResults->document()->isEmpty(), true) << "the panel's own wiring is gone";
}

TEST_F(CalculateCommand, AFieldBeingEditedAppliesItsRangeBeforeTheSave) {
  FX.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&FX));
  FX.cbTransMech->setCurrentIndex(0);
  FX.ceScrewLength->setFocus();
  ASSERT_TRUE(FX.ceScrewLength->hasFocus());
  FX.ceScrewLength->setText(QStringLiteral("50"));  // typed, below the range 100..5000
  FX.btnCalcClick();
  EXPECT_FALSE(FX.ceScrewLength->hasFocus());
  EXPECT_EQ(FX.ceScrewLength->text(), QStringLiteral("100"));
  EXPECT_DOUBLE_EQ(FGlobals.Axis(1).ScrewLength, 0.1);
}

TEST(CalculateCommandUnbound, APanelWithoutItsAxisCalculatesNothing) {
  {
    TfrmAxisParam panel;  // no configuration, no message list
    panel.btnCalcClick();
    EXPECT_TRUE(panel.mmAllResults->document()->isEmpty());
  }
  TPanelGlobals globals;
  globals.Errors().AddMsg(elHint, 0, 0, "kept");
  TfrmAxisParam panel;  // never loaded
  panel.btnCalcClick();
  EXPECT_TRUE(panel.mmAllResults->document()->isEmpty());
  EXPECT_EQ(globals.Errors().Count(), 1);
  EXPECT_EQ(panel.btnMsgNotes->text(), QStringLiteral("提醒0个"));
}

}  // namespace
