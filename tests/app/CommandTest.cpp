// The headless report command against the window: same file, same clicks, same report.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTextBlock>
#include <QTextEdit>

#include "AppFixture.h"
#include "ServoCalcCommand.h"
#include "ServoParamCalc.h"
#include "frmAxisMechParams.h"

namespace {

// The report lines of a panel as the JSON form holds them: text of every run, colour, bold, size.
QJsonArray LinesOfPanel(const TfrmAxisParam& panel) {
  // Builds the shape of the JSON "lines": one array per text block, and in each one object per run
  // with text, lower-case colour name, bold and point size. Fragments that differ only in other
  // format attributes are merged, so the comparison sees one run per look.
  QJsonArray lines;
  const QTextDocument& doc = *panel.mmAllResults->document();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    QJsonArray runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const QString color = f.foreground().color().name().toLower();
      // Bold means a weight of at least QFont::Bold.
      const bool bold = f.fontWeight() >= QFont::Bold;
      const double size = f.fontPointSize();
      if (!runs.isEmpty()) {
        QJsonObject last = runs.last().toObject();
        if (last["color"].toString() == color && last["bold"].toBool() == bold &&
            last["size"].toDouble() == size) {
          last["text"] = last["text"].toString() + it.fragment().text();
          // QJsonArray::last returns a copy, so the merged object has to be written back with
          // replace.
          runs.replace(runs.size() - 1, last);
          continue;
        }
      }
      runs.append(
          QJsonObject{{"text", it.fragment().text()}, {"color", color}, {"bold", bold}, {"size", size}});
    }
    // A block without fragments adds an empty array, so blank lines still count as lines.
    lines.append(runs);
  }
  return lines;
}

// Mirrors the JSON "messages": the level as an int, the row and column, and the text from
// std::string decoded as UTF-8.
QJsonArray MessagesOf(const TNCErrorList& list) {
  QJsonArray messages;
  for (int i = 0; i < list.Count(); ++i) {
    const TNCErrorMsg& m = list.Items(i);
    messages.append(QJsonObject{{"level", static_cast<int>(m.ErrorLevel)},
                                {"row", m.Line},
                                {"col", m.Col},
                                {"text", QString::fromStdString(m.Msg)}});
  }
  return messages;
}

}  // namespace

// For each case, a window is edited and saved with Save As, and the command reports the file. A
// fresh window then opens it and calculates each axis. The lines, messages and counts must match
// axis by axis.
TEST_F(AppTest, CommandReportEqualsTheWindowsCalculateClicks) {
  struct Case {
    const char* name;
    std::function<void(TfrmServoCalc&)> edit;
  };
  const Case cases[] = {
      {"defaults", [](TfrmServoCalc&) {}},
      {"screw, Yaskawa, dual drive",
       [](TfrmServoCalc& w) {
         w.frmAxisParam2()->cbTransMech->setCurrentIndex(0);
         w.frmAxisParam2()->cbMotorType->setCurrentIndex(1);
         w.frmAxisParam2()->cbGantryDualDrive->setChecked(true);
         w.frmAxisParam1->cbMotorType->setCurrentIndex(3);
         w.frmAxisParam1->edtMM->SetValue(1);
       }},
      {"extended checks on the screw of X, the rack of Y and on B",
       [](TfrmServoCalc& w) {
         w.frmAxisParam1->cbTransMech->setCurrentIndex(0);
         TExtCheckInputs inputs;
         inputs.SupportType = 1;
         inputs.ExternalForce = 300;
         w.frmAxisParam1->ApplyExtChecks(true, inputs);
         TExtCheckInputs rack;
         rack.RackForce = 1500;
         rack.EncoderBits = 15;
         w.frmAxisParam2()->ApplyExtChecks(true, rack);
         w.frmAxisParamB()->ApplyExtChecks(true, TExtCheckInputs{});
       }},
      {"Sanyo with a numerator beyond its limit",
       [](TfrmServoCalc& w) {
         w.frmAxisParam1->cbMotorType->setCurrentIndex(4);
         w.frmAxisParam1->edtPulse->SetValue(100000);
         w.frmAxisParam1->edtMM->SetValue(0.5);
         w.frmAxisParamB()->cbMotorType->setCurrentIndex(2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = Path("case.xml");
    {
      // The block destroys the editing window before the command reads the file.
      auto w = StartWindow();
      c.edit(*w);
      Dialogs->SaveAnswer = file;
      w->btnSaveAsParamsClick();
    }
    // Without --format the output is JSON, which is what the checks parse.
    const TToolRun run = RunServoCalc({"report", file});
    // Every case must exit 0, so the case with a numerator beyond its limit may only add messages.
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.Out).object();
    EXPECT_EQ(json["file"].toString(), file);
    const QJsonArray axes = json["axes"].toArray();
    ASSERT_EQ(axes.size(), 3);

    // The window: a fresh start, then Open of the file and a click on each axis.
    QSettings(QStringLiteral("Velmaront"), QStringLiteral("Movadrix")).remove(QStringLiteral("XMLPath"));
    // Save As remembered case.xml. Clearing the remembered path and default.xml keeps StartWindow
    // from loading a file by itself, so the window's state comes only from the Open below.
    QFile::remove(Path("default.xml"));
    auto w = StartWindow();
    Dialogs->OpenAnswer = file;
    w->btnImportParamsClick();
    // The order X, Y, B matches the order of the "axes" array.
    TfrmAxisParam* panels[] = {w->frmAxisParam1, w->frmAxisParam2(), w->frmAxisParamB()};
    const char* letters[] = {"X", "Y", "B"};
    for (int a = 0; a < 3; ++a) {
      panels[a]->btnCalcClick();
      const QJsonObject axis = axes[a].toObject();
      EXPECT_EQ(axis["axis"].toString(), letters[a]);
      EXPECT_EQ(axis["lines"].toArray(), LinesOfPanel(*panels[a])) << letters[a];
      // Errors() is compared after each click, so each calculation must leave only its own axis's
      // messages.
      EXPECT_EQ(axis["messages"].toArray(), MessagesOf(w->Errors())) << letters[a];
      const QJsonObject counts = axis["counts"].toObject();
      EXPECT_EQ(counts["notes"].toInt(), w->Errors().NotesCount());
      EXPECT_EQ(counts["warnings"].toInt(), w->Errors().WarningCount());
      EXPECT_EQ(counts["errors"].toInt(), w->Errors().ErrorCount());
      // A run that completes carries no "fault" key.
      EXPECT_FALSE(axis.contains("fault"));
    }
    EXPECT_TRUE(Dialogs->Messages.isEmpty());
  }
}

// Every sample configuration of the tests, opened one after the other in one window and each given
// to the command: what a file lacks never comes from the file opened before it. The files go in
// order and then in reverse, so each follows files that hold more and files that hold less.
TEST_F(AppTest, CommandEqualsTheWindowOnEverySampleFile) {
  // SERVO_CONFIG_DATA_DIR is a folder given by the build. The files are sorted by name.
  const QDir samples(QStringLiteral(SERVO_CONFIG_DATA_DIR));
  QStringList files = samples.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(files.isEmpty());
  const QStringList forward = files;
  // The reversed list is appended, so for example a, b, c becomes a, b, c, c, b, a, and every file
  // follows both a neighbour before it and one after it.
  for (auto it = forward.rbegin(); it != forward.rend(); ++it) files << *it;
  auto w = StartWindow();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    const QString file = Path(name);
    // QFile::copy never overwrites, and each file comes twice, so the old copy is removed first.
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(samples.filePath(name), file));
    const TToolRun run = RunServoCalc({"report", file});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonArray axes = QJsonDocument::fromJson(run.Out).object()["axes"].toArray();
    ASSERT_EQ(axes.size(), 3);
    Dialogs->OpenAnswer = file;
    w->btnImportParamsClick();
    // One window serves the whole list. The count covers every earlier open and calculation, so
    // any of them leaving a change marked would ask here.
    ASSERT_EQ(Dialogs->SaveChangesQuestions, 0) << "calculating left nothing unsaved";
    TfrmAxisParam* panels[] = {w->frmAxisParam1, w->frmAxisParam2(), w->frmAxisParamB()};
    for (int a = 0; a < 3; ++a) {
      panels[a]->btnCalcClick();
      EXPECT_EQ(axes[a].toObject()["lines"].toArray(), LinesOfPanel(*panels[a])) << a;
      EXPECT_EQ(axes[a].toObject()["messages"].toArray(), MessagesOf(w->Errors())) << a;
    }
  }
}

TEST_F(AppTest, CommandTextFormatAndAxisChoice) {
  const QString file = Path("text.xml");
  {
    auto w = StartWindow();
    w->frmAxisParam2()->edtMM->SetValue(100);  // 100 pulses per mm: a warning on the pulse equivalent line
    w->frmAxisParam1->cbQ6RatedPower->setCurrentIndex(9);  // the largest house motor: X raises nothing
    Dialogs->SaveAnswer = file;
    w->btnSaveAsParamsClick();
  }
  // The report is limited to Y and written as plain text.
  const TToolRun run = RunServoCalc({"report", file, "--axis", "Y", "--format", "text"});
  ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
  const QStringList lines = QString::fromUtf8(run.Out).split('\n');
  // The first output line is Y's heading, with a leading space.
  EXPECT_EQ(lines.value(0), QStringLiteral(" Y轴 机械性能指标:"));
  EXPECT_FALSE(QString::fromUtf8(run.Out).contains(QStringLiteral("X轴")));
  // The regular expression finds a warning line of the form 行<n>, tab, 警告, tab, then text. It must
  // come after at least one report line.
  const qsizetype message =
      lines.indexOf(QRegularExpression(QStringLiteral("^行\\d+\\t警告\\tY 轴脉冲当量小于500.*")));
  ASSERT_GT(message, 0);
  EXPECT_TRUE(lines.value(message - 1).isEmpty() || lines.mid(0, message).contains(QString()));
  // mid(1, …) skips the one-character prefix and keeps the digits up to the first tab, so "行12\t…"
  // gives 12. The number is used directly as an index into the output lines.
  const int row = lines[message].mid(1, lines[message].indexOf('\t') - 1).toInt();
  EXPECT_TRUE(lines.value(row).contains(QStringLiteral("脉冲当量: 100.00")));

  // Only Y has the warning, and X raises nothing. So --fail-on warning fails for Y and passes for
  // X, and --axis may be given twice.
  EXPECT_EQ(RunServoCalc({"report", file, "--axis", "Y", "--fail-on", "warning"}).Status, kExitFailOn);
  EXPECT_EQ(RunServoCalc({"report", file, "--axis", "X", "--fail-on", "warning"}).Status, kExitDone);
  EXPECT_EQ(RunServoCalc({"report", file, "--axis", "X", "--axis", "Y"}).Status, kExitDone);
}

// A rotor inertia of 0 faults X. The JSON is still complete for all three axes: X has its fault
// text and the lines written before it, Y has no fault, and standard error repeats the fault.
TEST_F(AppTest, CommandFaultUsageAndMissingFile) {
  const QString file = Path("fault.xml");
  {
    auto w = StartWindow();
    w->frmAxisParam1->cbMotorType->setCurrentIndex(1);  // a free motor input: the rotor inertia stays 0
    w->frmAxisParam1->ceMotorRotorInertia->SetValue(0);
    Dialogs->SaveAnswer = file;
    w->btnSaveAsParamsClick();
  }
  const TToolRun run = RunServoCalc({"report", file});
  EXPECT_EQ(run.Status, kExitFault);
  const QJsonArray axes = QJsonDocument::fromJson(run.Out).object()["axes"].toArray();
  ASSERT_EQ(axes.size(), 3);
  EXPECT_FALSE(axes[0].toObject()["fault"].toString().isEmpty());
  EXPECT_FALSE(axes[0].toObject()["lines"].toArray().isEmpty());  // the heading was written before the fault
  EXPECT_FALSE(axes[1].toObject().contains("fault"));
  EXPECT_TRUE(QString::fromUtf8(run.Err).contains(axes[0].toObject()["fault"].toString()));

  EXPECT_EQ(RunServoCalc({"--help"}).Status, 0);
  EXPECT_TRUE(QString::fromUtf8(RunServoCalc({"--help"}).Out).contains(QStringLiteral("servocalc report")));
  // A missing input is a usage error, and no output file is created.
  const TToolRun missing = RunServoCalc({"report", Path("nothing.xml"), "--output", Path("out.json")});
  EXPECT_EQ(missing.Status, kExitUsage);
  EXPECT_FALSE(missing.Err.isEmpty());
  EXPECT_FALSE(QFile::exists(Path("out.json")));
  // The XML is cut off inside an attribute. Both report and resave refuse it and write nothing.
  WriteFile(Path("broken.xml"), "<VardokConfiguration><Axis1 TransMech=");
  const TToolRun broken = RunServoCalc({"report", Path("broken.xml"), "--output", Path("out.json")});
  EXPECT_EQ(broken.Status, kExitUsage);
  EXPECT_TRUE(QString::fromUtf8(broken.Err).contains(QStringLiteral(", 读取参数失败，使用默认参数初始化")));
  EXPECT_FALSE(QFile::exists(Path("out.json")));
  EXPECT_EQ(RunServoCalc({"resave", Path("broken.xml"), Path("out.xml")}).Status, kExitUsage);
  EXPECT_FALSE(QFile::exists(Path("out.xml")));
  // The cases are an unknown format, no input file, and an unknown command.
  EXPECT_EQ(RunServoCalc({"report", file, "--format", "xml"}).Status, kExitUsage);
  EXPECT_EQ(RunServoCalc({"report"}).Status, kExitUsage);
  EXPECT_EQ(RunServoCalc({"frobnicate", file}).Status, kExitUsage);
}

TEST_F(AppTest, CommandResaveWritesWhatSaveAsWrites) {
  const QString file = Path("source.xml");
  // The root is not VardokConfiguration, and the file has a comment and CRLF line ends. Resave and
  // the window's Open plus Save As must still write the same text, keeping the comment.
  const QByteArray source =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Machine>\r\n\t<!-- kept -->\r\n"
      "\t<Axis2 LoadMass=\"55\" MM=\"5\" Pulse=\"2000\"/>\r\n</Machine>\r\n";
  WriteFile(file, source);
  const TToolRun run = RunServoCalc({"resave", file, Path("by-command.xml")});
  ASSERT_EQ(run.Status, 0) << run.Err.toStdString();

  auto w = StartWindow();
  Dialogs->OpenAnswer = file;
  w->btnImportParamsClick();
  Dialogs->SaveAnswer = Path("by-window.xml");
  w->btnSaveAsParamsClick();
  const QString byCommand = ReadFile(Path("by-command.xml"));
  EXPECT_EQ(byCommand, ReadFile(Path("by-window.xml")));
  EXPECT_TRUE(byCommand.contains(QStringLiteral("<!-- kept -->")));
  // A derived value the source lacks: 5 mm over 2000 pulses is 0.0025 mm, so 2.5 per pulse.
  EXPECT_TRUE(byCommand.contains(QStringLiteral("FeedbackUmPerPulse=\"2.5\"")));
  EXPECT_EQ(ReadFile(file), QString::fromUtf8(source));  // the source is never written
}

TEST_F(AppTest, CommandRtfAndPdfAreTheExportComposition) {
  const QString file = Path("export.xml");
  {
    auto w = StartWindow();
    Dialogs->SaveAnswer = file;
    w->btnSaveAsParamsClick();
  }
  // The extension of the answer chooses the file type, so the window's export writes RTF here and
  // PDF below.
  ASSERT_EQ(RunServoCalc({"report", file, "--format", "rtf", "--output", Path("cmd.rtf")}).Status, 0);
  auto w = StartWindow();
  Dialogs->SaveAnswer = Path("win.rtf");
  w->btnExportParamsClick();
  EXPECT_EQ(ReadFile(Path("cmd.rtf")), ReadFile(Path("win.rtf")));

  // The PDF composition: the same pages, drawn the same (the files differ in their creation time).
  ASSERT_EQ(RunServoCalc({"report", file, "--format", "pdf", "--output", Path("cmd.pdf")}).Status, 0);
  Dialogs->SaveAnswer = Path("win.pdf");
  w->btnExportParamsClick();
  const QString cmdText = RunTool("pdftotext", {"-layout", Path("cmd.pdf"), "-"});
  EXPECT_TRUE(cmdText.contains(QStringLiteral("配置文件: export.xml"))) << cmdText.toStdString();
  EXPECT_TRUE(cmdText.contains(QStringLiteral("Y轴 选型助手（前五项）")));
  EXPECT_EQ(cmdText, RunTool("pdftotext", {"-layout", Path("win.pdf"), "-"}));
  RunTool("pdftoppm", {"-r", "30", "-png", Path("cmd.pdf"), Path("cmd")});
  RunTool("pdftoppm", {"-r", "30", "-png", Path("win.pdf"), Path("win")});
  // pdftoppm names the pages cmd-<n>.png. At least two pages are expected, and each one is matched
  // with the win- page of the same number.
  const QStringList pages = QDir(Path(".")).entryList({QStringLiteral("cmd-*.png")}, QDir::Files, QDir::Name);
  ASSERT_GE(pages.size(), 2);
  for (const QString& page : pages) {
    QFile cmdPage(Path(page));
    QFile winPage(Path(QString(page).replace(QStringLiteral("cmd-"), QStringLiteral("win-"))));
    ASSERT_TRUE(cmdPage.open(QIODevice::ReadOnly) && winPage.open(QIODevice::ReadOnly)) << page.toStdString();
    // The renders must match byte for byte.
    EXPECT_TRUE(cmdPage.readAll() == winPage.readAll()) << page.toStdString();
  }

  // A PDF for Y alone must leave X's heading out.
  ASSERT_EQ(
      RunServoCalc({"report", file, "--format", "pdf", "--axis", "Y", "--output", Path("y.pdf")}).Status, 0);
  const QString text = RunTool("pdftotext", {Path("y.pdf"), "-"});
  EXPECT_TRUE(text.contains(QStringLiteral("Y轴 机械性能指标:")));
  EXPECT_TRUE(text.contains(QStringLiteral("Y轴 选型助手（前五项）")));
  EXPECT_FALSE(text.contains(QStringLiteral("X轴")));
}
