// One file, one set of values: what the window shows, calculates and saves is what the file its title
// names holds, and every unsaved change shows.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "AppFixture.h"
#include "frmAxisMechParams.h"
#include "uMechConfig.h"

namespace {

// Reads the path the window remembers from the fixture's own settings store; it is empty when
// nothing is remembered.
QString RememberedPath() {
  return QSettings(QStringLiteral("Velmaront"), QStringLiteral("Movadrix"))
      .value(QStringLiteral("XMLPath"))
      .toString();
}

// Wraps axis elements in the root element, with the XML header and CRLF line ends.
QByteArray Config(const QByteArray& axes) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<VardokConfiguration>" + axes +
         "</VardokConfiguration>\r\n";
}

// The text lines of a panel's report and the counts on its message buttons.
QString RunOf(const TfrmAxisParam& panel) {
  // The text and the three message counts are joined in one string, so a single comparison covers
  // both.
  return panel.mmAllResults->toPlainText() + "|" + panel.btnMsgNotes->text() + panel.btnMsgWarnings->text() +
         panel.btnMsgErrors->text();
}

// Joins the run texts of each JSON line and separates the lines with newlines, the same form as
// the panel's toPlainText.
QString ReportText(const QJsonObject& axis) {
  QStringList lines;
  for (const QJsonValue& line : axis["lines"].toArray()) {
    QString text;
    for (const QJsonValue& run : line.toArray()) text += run.toObject()["text"].toString();
    lines << text;
  }
  return lines.join('\n');
}

}  // namespace

// Open F (Y without a pitch circle, a brake, reducer values, extended checks), then A that holds
// little: the window shows and calculates exactly what a fresh start with A gives, and what the
// command gives for A.
TEST_F(AppTest, OpeningAFileAfterAnotherLeavesNothingOfTheFirst) {
  const QString f = Path("f.xml");
  const QString a = Path("a.xml");
  WriteFile(
      f, Config("<Axis1 ReducerEn=\"0\" MotorType=\"0\" Q6RatedPower=\"4\" WithBrake=\"1\" ExtChecks=\"1\" "
                "RackForce=\"900\"/><Axis2 PitchCircleDiameter=\"0\" LoadMass=\"300\" Pulse=\"4096\"/>"
                "<AxisB PipeThickness=\"9\" KnowRotInertia=\"1\" RotInertia=\"0.2\"/>"));
  WriteFile(a, Config("<Axis2 LoadMass=\"55\"/>"));

  auto fresh = StartWindow();
  Dialogs->OpenAnswer = a;
  fresh->btnImportParamsClick();
  TfrmAxisParam* freshPanels[] = {fresh->frmAxisParam1, fresh->frmAxisParam2(), fresh->frmAxisParamB()};

  auto w = StartWindow();
  Dialogs->OpenAnswer = f;
  w->btnImportParamsClick();
  // These asserts show that F really loaded, so clearing its values later means something.
  ASSERT_EQ(w->frmAxisParam2()->cePitchCircleDiameter->Value(), 0);
  ASSERT_TRUE(w->frmAxisParam1->rckWithBreak->isChecked());
  // Calculating X and B leaves reports and messages that the next Open has to clear.
  for (TfrmAxisParam* panel : {w->frmAxisParam1, w->frmAxisParamB()}) panel->btnCalcClick();
  Dialogs->OpenAnswer = a;
  w->btnImportParamsClick();
  TfrmAxisParam* panels[] = {w->frmAxisParam1, w->frmAxisParam2(), w->frmAxisParamB()};

  const TToolRun run = RunServoCalc({"report", a, "--format", "json"});
  ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
  const QJsonArray axes = QJsonDocument::fromJson(run.Out).object()["axes"].toArray();
  ASSERT_EQ(axes.size(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Each panel's form must equal the form of a window that only ever opened A.
    EXPECT_TRUE(panels[i]->Form() == freshPanels[i]->Form());
    EXPECT_TRUE(panels[i]->mmAllResults->toPlainText().isEmpty()) << "no report of the file before";
    EXPECT_EQ(panels[i]->lvMessages->topLevelItemCount(), 0) << "no message of the file before";
    panels[i]->btnCalcClick();
    freshPanels[i]->btnCalcClick();
    EXPECT_EQ(RunOf(*panels[i]), RunOf(*freshPanels[i]));
    EXPECT_EQ(panels[i]->mmAllResults->toPlainText(), ReportText(axes[i].toObject()));
  }
  EXPECT_TRUE(w->frmAxisParam2()->mmAllResults->toPlainText().contains(QStringLiteral("107.712 m/min")));
  // Calculations fill reports but must not mark the document changed.
  EXPECT_FALSE(w->Modified()) << "calculating changes no input";

  // Saving A writes none of F's values into it.
  w->frmAxisParam2()->ceLoadMass->EnterValue(56);
  w->btnSaveParamsClick();
  const QString saved = ReadFile(a);
  for (const char* leftover : {"PitchCircleDiameter=\"0\"", "WithBrake", "RackForce", "Pulse=\"4096\"",
                               "PipeThickness=\"9\"", "Q6RatedPower=\"4\""})
    EXPECT_FALSE(saved.contains(QLatin1String(leftover))) << leftover;
}

TEST_F(AppTest, TheBrakeChoiceIsStoredOnlyWhenCheckedAndSurvivesALoad) {
  const QString file = Path("brake.xml");
  {
    auto w = StartWindow();
    // Checking the brake box must raise the rotor inertia shown for this motor.
    w->frmAxisParam1->cbQ6RatedPower->setCurrentIndex(3);
    const double without = w->frmAxisParam1->ceMotorRotorInertia->Value();
    w->frmAxisParam1->rckWithBreak->setChecked(true);
    ASSERT_NE(w->frmAxisParam1->ceMotorRotorInertia->Value(), without);
    Dialogs->SaveAnswer = file;
    w->btnSaveAsParamsClick();
  }
  const QString text = ReadFile(file);
  // Only the X panel had the box checked, so the attribute is written once.
  EXPECT_EQ(text.count(QStringLiteral("WithBrake")), 1) << "X only: Y and B never had the box checked";
  // Save As made the file the remembered one, so a new window loads it by itself.
  auto w = StartWindow();  // the remembered file
  ASSERT_EQ(w->FileName(), file);
  EXPECT_TRUE(w->frmAxisParam1->rckWithBreak->isChecked());
  const double brakeInertia = w->frmAxisParam1->ceMotorRotorInertia->Value();
  const TToolRun withBrake = RunServoCalc({"report", file, "--axis", "X", "--format", "text"});

  // Cleared, it is written as 0 where the file has it, and the command follows.
  w->frmAxisParam1->rckWithBreak->setChecked(false);
  EXPECT_LT(w->frmAxisParam1->ceMotorRotorInertia->Value(), brakeInertia);
  w->btnSaveParamsClick();
  EXPECT_TRUE(ReadFile(file).contains(QStringLiteral("WithBrake=\"0\"")));
  const TToolRun without = RunServoCalc({"report", file, "--axis", "X", "--format", "text"});
  EXPECT_NE(withBrake.Out, without.Out);
  w->frmAxisParam1->btnCalcClick();
  const QString report = w->frmAxisParam1->mmAllResults->toPlainText();
  // The command's text adds the messages after the report, so the window's report must be its
  // prefix.
  EXPECT_TRUE(QString::fromUtf8(without.Out).startsWith(report)) << report.toStdString();
}

TEST_F(AppTest, OpenWithUnsavedEditsAsksFirst) {
  const QString other = Path("other.xml");
  WriteFile(other, Config("<Axis2 LoadMass=\"55\"/>"));
  struct Case {
    TSaveChoice Answer;
    bool Opens;
  };
  // Cancel keeps the edit and opens nothing. Discard opens other.xml and leaves 77 unsaved. Save
  // writes 77 into mine.xml before opening.
  for (const Case c :
       {Case{TSaveChoice::Cancel, false}, Case{TSaveChoice::Discard, true}, Case{TSaveChoice::Save, true}}) {
    SCOPED_TRACE(int(c.Answer));
    const QString mine = Path("mine.xml");
    // The file is removed so that a Save from an earlier iteration cannot pass the check.
    QFile::remove(mine);
    auto w = StartWindow();
    Dialogs->SaveAnswer = mine;
    w->btnSaveAsParamsClick();
    w->frmAxisParam2()->ceLoadMass->EnterValue(77);
    Dialogs->SaveChangesAnswer = c.Answer;
    Dialogs->OpenAnswer = other;
    w->btnImportParamsClick();
    EXPECT_EQ(Dialogs->SaveChangesQuestions, 1);
    EXPECT_EQ(Dialogs->OpenDialogs, c.Opens ? 1 : 0);
    EXPECT_EQ(w->frmAxisParam2()->ceLoadMass->Value(), c.Opens ? 55 : 77);
    EXPECT_EQ(ReadFile(mine).contains(QStringLiteral("LoadMass=\"77\"")), c.Answer == TSaveChoice::Save);
  }
  // Without edits, no question.
  auto w = StartWindow();
  // The window is not edited, so Open must not ask.
  Dialogs->OpenAnswer = other;
  w->btnImportParamsClick();
  EXPECT_EQ(Dialogs->SaveChangesQuestions, 0);
}

// A start without a file of the user's: the first Save asks where, starting in the documents folder
// with the usual name, and remembers the absolute path.
TEST_F(AppTest, TheFirstSaveWithoutAFileAsksForANameAndRemembersItAbsolutely) {
  auto w = StartWindow();
  // An empty answer cancels, so nothing may be written.
  Dialogs->SaveAnswer.clear();
  w->btnSaveParamsClick();
  ASSERT_EQ(Dialogs->StartFolders.size(), 1);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The dialog starts at default.xml in the documents folder, or in the home folder when the
  // platform gives no documents folder.
  EXPECT_EQ(Dialogs->StartFolders[0],
            QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(QStringLiteral("default.xml")));
  EXPECT_TRUE(QDir(Path("")).entryList(QDir::Files).isEmpty()) << "nothing written on cancel";

  QDir(Path("")).mkdir(QStringLiteral("sub"));
  // A name relative to the working directory at the time of saving must be resolved and stored as
  // an absolute path, both in the settings and in the title.
  QDir::setCurrent(Path("sub"));
  Dialogs->SaveAnswer = QStringLiteral("mine.xml");  // a name relative to the working directory
  w->btnSaveParamsClick();
  const QString absolute = QFileInfo(Path("sub/mine.xml")).absoluteFilePath();
  EXPECT_EQ(RememberedPath(), absolute);
  EXPECT_EQ(w->FileName(), absolute);
  EXPECT_EQ(w->windowTitle(), absolute + MainTitle);
  // Back in the temporary folder, sub/mine.xml would no longer be found by its relative name. The
  // new window still finds it through the absolute path.
  QDir::setCurrent(Path(""));
  EXPECT_TRUE(StartWindow()->FileName() == absolute) << "found from another folder";
}

TEST_F(AppTest, AMissingRememberedFileIsNamedInTheStatusBarForTenSeconds) {
  const QString gone = Path("gone.xml");
  // The remembered path names a file that does not exist.
  QSettings(QStringLiteral("Velmaront"), QStringLiteral("Movadrix"))
      .setValue(QStringLiteral("XMLPath"), gone);
  auto w = StartWindow();
  const QString usual = QStringLiteral("此工具仅供粗略计算！如需获得精确数据请使用专业软件进行测算！");
  EXPECT_EQ(w->lbStatusHint->text(), QStringLiteral("上次的配置文件不存在：") + gone);
  EXPECT_TRUE(w->tmStatusNote->isActive());
  EXPECT_EQ(w->tmStatusNote->interval(), 10000);
  // Emitting the timer's timeout directly checks what happens at the end without waiting 10 s. The
  // usual hint returns, and the title names no file.
  QMetaObject::invokeMethod(w->tmStatusNote, "timeout", Qt::DirectConnection);
  EXPECT_EQ(w->lbStatusHint->text(), usual);
  EXPECT_EQ(w->windowTitle(), MainTitle);

  QSettings(QStringLiteral("Velmaront"), QStringLiteral("Movadrix")).remove(QStringLiteral("XMLPath"));
  auto plain = StartWindow();
  EXPECT_EQ(plain->lbStatusHint->text(), usual) << "nothing remembered: nothing to say";
}

TEST_F(AppTest, OnlyInputsMarkTheDocumentModifiedAndTheTitleShowsIt) {
  const QString file = Path("calc.xml");
  // LoadMass 40 and RotInertia 0 are values the panel derives from the pipe, so the window must
  // replace them on load.
  WriteFile(file, Config("<AxisB PipeThickness=\"5\" RotInertia=\"0\" LoadMass=\"40\"/>"));
  auto w = StartWindow();
  Dialogs->OpenAnswer = file;
  w->btnImportParamsClick();
  TfrmAxisParam& b = *w->frmAxisParamB();
  // The derived values are shown at once, not 40 and 0 until a calculation.
  const double pipeMass = b.ceLoadMass->Value();
  // The field is found by its object name.
  const double chuckInertia = b.FindControl<TNumericField>(QStringLiteral("ceRotInertia"))->Value();
  EXPECT_NE(pipeMass, 40);
  EXPECT_GT(chuckInertia, 0);
  EXPECT_EQ(w->windowTitle(), file + MainTitle);

  b.btnCalcClick();
  EXPECT_EQ(b.ceLoadMass->Value(), pipeMass);
  EXPECT_EQ(b.FindControl<TNumericField>(QStringLiteral("ceRotInertia"))->Value(), chuckInertia);
  EXPECT_FALSE(w->Modified());
  EXPECT_EQ(w->windowTitle(), file + MainTitle);

  // An input: the derived value follows at once, the title marks the change; saving clears the mark.
  b.FindControl<TNumericField>(QStringLiteral("cePipeThickness"))->EnterValue(6);
  EXPECT_GT(b.ceLoadMass->Value(), pipeMass);
  EXPECT_EQ(w->windowTitle(), "*" + file + MainTitle);
  w->btnSaveParamsClick();
  EXPECT_EQ(w->windowTitle(), file + MainTitle);
  // The close event is sent directly. With the change saved, closing must not ask.
  QCloseEvent close;
  QApplication::sendEvent(w.get(), &close);
  EXPECT_EQ(Dialogs->SaveChangesQuestions, 0);
}

TEST_F(AppTest, ExportDialogTitleShortcutAndTheSheetOfAnUnreadableFile) {
  // The file is cut off, so the load fails and the window keeps no file.
  WriteFile(Path("bad.xml"), "<VardokConfiguration><Axis2");
  auto w = StartWindow();
  Dialogs->OpenAnswer = Path("bad.xml");
  w->btnImportParamsClick();
  Dialogs->SaveAnswer = Path("sheet.pdf");
  w->btnExportParamsClick();
  ASSERT_EQ(Dialogs->SaveCaptions.size(), 1);
  EXPECT_EQ(Dialogs->SaveCaptions[0], QStringLiteral("输出"));
  const QString sheet = w->mmPrint->toPlainText();
  // The sheet names the configuration as unsaved, not after the file that failed to load.
  EXPECT_TRUE(sheet.contains(QStringLiteral("配置文件: (未保存的配置)"))) << sheet.left(200).toStdString();
  EXPECT_FALSE(sheet.contains(QStringLiteral("bad.xml")));
  // The tooltips show the shortcuts.
  EXPECT_EQ(w->btnExportParams->toolTip(), QStringLiteral("输出 (Ctrl+E)"));
  EXPECT_EQ(w->frmAxisParam2()->btnCalc->toolTip(), QStringLiteral("开始计算 (F5)"));
}

TEST_F(AppTest, APulseCountWithDecimalsSurvivesALoadAndASave) {
  const QString file = Path("pulse.xml");
  // A pulse count with decimals must keep its decimals through the panel, the text field, a save
  // and the command's report.
  WriteFile(file, Config("<Axis1 Pulse=\"3000.3\" MM=\"3.83\"/>"));
  const TToolRun before = RunServoCalc({"report", file, "--axis", "X", "--format", "text"});
  ASSERT_EQ(before.Status, 0);
  auto w = StartWindow();
  Dialogs->OpenAnswer = file;
  w->btnImportParamsClick();
  EXPECT_EQ(w->frmAxisParam1->edtPulse->Value(), 3000.3);
  EXPECT_EQ(w->frmAxisParam1->edtPulse->text(), QStringLiteral("3000.3"));
  w->btnSaveParamsClick();
  EXPECT_TRUE(ReadFile(file).contains(QStringLiteral("Pulse=\"3000.3\"")));
  EXPECT_EQ(RunServoCalc({"report", file, "--axis", "X", "--format", "text"}).Out, before.Out);
}

// A transmission dimension of 0 from a file stops the run as a fault, in the window and the command.
TEST_F(AppTest, AZeroTransmissionDimensionFaultsTheRun) {
  // A pitch circle diameter or screw pitch of 0, or a negative screw diameter.
  struct Case {
    const char* axis;
    const char* fault;
  };
  const Case cases[] = {
      {"<Axis1 TransMech=\"1\" PitchCircleDiameter=\"0\"/>", "分度圆直径无效"},
      {"<Axis1 TransMech=\"0\" ScrewPitch=\"0\"/>", "丝杆导程无效"},
      {"<Axis1 TransMech=\"0\" ScrewDiameter=\"-5\"/>", "丝杆直径无效"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const QString file = Path("zero.xml");
    WriteFile(file, Config(c.axis));
    const TToolRun run = RunServoCalc({"report", file, "--axis", "X"});
    // The run ends with status 3, and the fault text may come on either stream.
    EXPECT_EQ(run.Status, 3);
    EXPECT_TRUE(QString::fromUtf8(run.Out + run.Err).contains(QString::fromUtf8(c.fault)));

    auto w = StartWindow();
    Dialogs->OpenAnswer = file;
    w->btnImportParamsClick();
    w->frmAxisParam1->btnCalcClick();
    // In the window the fault is exactly one Error message with the same text.
    ASSERT_EQ(Dialogs->Messages.size(), 1);
    EXPECT_EQ(Dialogs->Messages[0], QString::fromUtf8(c.fault));
    EXPECT_EQ(Dialogs->MessageKinds[0], TMessageKind::Error);
    w->frmAxisParam2()->btnCalcClick();  // the window stays usable
    EXPECT_FALSE(w->frmAxisParam2()->mmAllResults->toPlainText().isEmpty());
  }
}

// The window may be made larger: the report takes the room, the inputs keep their place and size.
TEST_F(AppTest, TheReportTakesTheRoomOfALargerWindow) {
  auto w = StartWindow();
  // The window must be allowed to maximize. It is then shown and its exposure awaited, so the
  // layout has real sizes.
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  TfrmAxisParam& x = *w->frmAxisParam1;
  const int designReport = x.mmAllResults->width();
  w->resize(w->width() + 300, w->height() + 100);
  // The short waits let resize and layout events run.
  QTest::qWait(50);
  const QRect inputs = x.pnlLeft->geometry();
  const int reportWidth = x.mmAllResults->width();
  // The first resize allows 10 px of the 300 to go elsewhere. The second one must give all of its
  // 300 px to the report.
  EXPECT_GE(reportWidth, designReport + 290);
  w->resize(w->width() + 300, w->height());
  QTest::qWait(50);
  EXPECT_EQ(x.pnlLeft->geometry(), inputs) << "the inputs keep their place and size";
  EXPECT_EQ(x.mmAllResults->width(), reportWidth + 300) << "the report takes all of the room";
  // QRect::right is left + width − 1, so the report starts right next to the inputs.
  EXPECT_EQ(x.mmAllResults->x(), inputs.right() + 1);
  EXPECT_EQ(x.mmAllResults->lineWrapMode(), QTextEdit::NoWrap);
}

// A click on a message's text keeps its icon and row in view.
TEST_F(AppTest, AClickOnAMessageKeepsTheRowColumnInView) {
  // A calculation on X produces messages to click.
  auto w = StartWindow();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  TfrmAxisParam& x = *w->frmAxisParam1;
  x.btnCalcClick();
  ASSERT_GT(x.lvMessages->topLevelItemCount(), 0);
  QTreeWidgetItem* item = x.lvMessages->topLevelItem(0);
  const QRect text = x.lvMessages->visualItemRect(item);
  // The click lands 20 px into the second column, on the message text and not on the icon column.
  QTest::mouseClick(x.lvMessages->viewport(), Qt::LeftButton, {},
                    QPoint(x.lvMessages->columnWidth(0) + 20, text.center().y()));
  EXPECT_EQ(x.lvMessages->currentItem(), item);
  // The view would scroll once the time for a double click has passed.
  QTest::qWait(QApplication::doubleClickInterval() + 200);
  EXPECT_EQ(x.lvMessages->horizontalScrollBar()->value(), 0);
}
