// The headless command under bad targets and odd files: it never reports a failed write as success,
// never replaces what is not its output, and names what it could not read.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "AppFixture.h"
#include "ServoCalcCommand.h"
#include "TAxisForm.h"
#include "frmAxisMechParams.h"

namespace {

// The command's run with its standard error as text.
struct TRun {
  // Copied from TToolRun, so -1 still means the command did not finish normally.
  int Status = -1;
  QByteArray Out;
  // Decoded from UTF-8 so the tests can search the command's Chinese messages with
  // QString::contains.
  QString Err;
};

// Every run goes through RunServoCalc, so it uses the data folder from ServoCalcDataHome().
// Standard output stays as bytes because tests compare it byte for byte or check that it is empty.
TRun RunCommandLine(const QStringList& args) {
  const TToolRun run = RunServoCalc(args);
  return {run.Status, run.Out, QString::fromUtf8(run.Err)};
}

// The command runs through sh -c. QProcess::execute returns -2 when it cannot start and -1 on a
// crash, so only a real exit status of 0 gives true.
bool RunShell(const QString& command) {
  return QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command}) == 0;
}

// A minimal configuration with CRLF line ends and a tab, written byte for byte so the kept-file
// checks can compare exact bytes.
const QByteArray kConfig =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<VardokConfiguration>\r\n"
    "\t<Axis1 TransMech=\"0\" MotorType=\"1\"/>\r\n</VardokConfiguration>\r\n";

}  // namespace

// Each case points the output at something the command must refuse. It expects the usage status,
// some text on standard error, and the named file unchanged to the byte.
TEST_F(AppTest, CommandRefusesTargetsItMustNotReplace) {
  const QString config = Path("cfg.xml");
  WriteFile(config, kConfig);
  WriteFile(Path("previous.json"), "previous report");
  // On Unix this is a symbolic link. The link and resave cases reach cfg.xml only through it, so
  // the command must resolve links before comparing the target with its input.
  ASSERT_TRUE(QFile::link(config, Path("link.xml")));
  struct Case {
    const char* Name;
    QStringList Args;
    QString Kept;  // a file that must stay as it was
    QByteArray KeptBytes;
  };
  // "./cfg.xml" is the input under another spelling. Path("") names the temporary folder itself,
  // which also holds previous.json.
  const Case cases[] = {
      {"the configuration itself", {"report", config, "--output", config}, config, kConfig},
      {"the configuration through a link", {"report", config, "--output", Path("link.xml")}, config, kConfig},
      {"the configuration through another path",
       {"report", config, "--output", Path("./cfg.xml")},
       config,
       kConfig},
      {"resave onto the configuration", {"resave", config, Path("link.xml")}, config, kConfig},
      {"a missing folder", {"report", config, "--output", Path("missing/out.json")}, config, kConfig},
      {"a folder", {"report", config, "--output", Path("")}, config, kConfig},
  };
  for (const Case& c : cases) {
    const TRun run = RunCommandLine(c.Args);
    EXPECT_EQ(run.Status, kExitUsage) << c.Name;
    EXPECT_FALSE(run.Err.isEmpty()) << c.Name;
    // ReadFile returns text, so it is turned back to UTF-8 to compare with the bytes; kConfig is
    // plain ASCII, so the round trip is exact.
    EXPECT_EQ(ReadFile(c.Kept).toUtf8(), c.KeptBytes) << c.Name;
  }
  // Failing on a missing folder must not create that folder on the way.
  EXPECT_FALSE(QFileInfo::exists(Path("missing")));
  // The folder case targets the folder that holds previous.json, so its content must come through
  // untouched.
  EXPECT_EQ(ReadFile(Path("previous.json")), QStringLiteral("previous report"));
}

// Writing to /dev/null must count as success. A write to a temporary file followed by a rename
// would replace the device with a regular file, and the check below would catch that.
TEST_F(AppTest, CommandWritesDevicesAndPipesAsStreams) {
  const QString config = Path("cfg.xml");
  WriteFile(config, kConfig);
  const TRun toNull = RunCommandLine({"report", config, "--output", QStringLiteral("/dev/null")});
  EXPECT_EQ(toNull.Status, kExitDone) << toNull.Err.toStdString();
  EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile()) << "the device is still a device";

  // GTEST_SKIP returns from the test, so the pipe part runs only where mkfifo exists.
  if (!RunShell(QStringLiteral("mkfifo '%1'").arg(Path("pipe")))) GTEST_SKIP() << "no mkfifo here";
  // The reader is started before the command. Opening a FIFO for writing blocks until a reader has
  // it open, so without cat the command would hang.
  QProcess reader;
  reader.start(QStringLiteral("cat"), {Path("pipe")});
  ASSERT_TRUE(reader.waitForStarted());
  const TRun toPipe = RunCommandLine({"report", config, "--format", "text", "--output", Path("pipe")});
  // cat ends when the writer closes the pipe. The 60 s limit bounds the wait if the command never
  // opens or closes it.
  ASSERT_TRUE(reader.waitForFinished(60000));
  EXPECT_EQ(toPipe.Status, kExitDone) << toPipe.Err.toStdString();
  EXPECT_TRUE(
      QString::fromUtf8(reader.readAllStandardOutput()).contains(QStringLiteral("X轴 机械性能指标:")));
  // As with /dev/null, the output must go through the pipe and must not replace it with a file.
  EXPECT_FALSE(QFileInfo(Path("pipe")).isFile()) << "the pipe is still a pipe";
}

// There are two parts. /dev/full fails every write, which checks a stream that cannot take the
// output. A nearly full tmpfs checks that a file target keeps its old content.
TEST_F(AppTest, CommandReportsAFullDiskAndKeepsThePreviousFile) {
  const QString config = Path("cfg.xml");
  WriteFile(config, kConfig);
  // Standard output that cannot take the report.
  if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
    // The shell's `test $? -eq 2` makes RunShell true only for exit status 2. SERVOCALC_PATH is
    // the command's path, given by the build. Even --help must report that its text could not be
    // written.
    EXPECT_TRUE(RunShell(QStringLiteral("'%1' report '%2' --format pdf > /dev/full; test $? -eq 2")
                             .arg(QStringLiteral(SERVOCALC_PATH), config)));
    EXPECT_TRUE(RunShell(
        QStringLiteral("'%1' --help > /dev/full; test $? -eq 2").arg(QStringLiteral(SERVOCALC_PATH))));
  }
  // A small file system that fills up: only as root, where mounting a tmpfs is allowed.
  const QString mount = Path("small");
  QDir().mkpath(mount);
  // Mounting fails without root, and its error output is discarded. The test then skips and has
  // already run the /dev/full part.
  if (!RunShell(QStringLiteral("mount -t tmpfs -o size=64k tmpfs '%1' 2>/dev/null").arg(mount))) {
    GTEST_SKIP() << "mounting a small file system needs root: the full-disk case is not run here";
  }
  // The target gets its "previous" content before the filler. 65536 − 60000 leaves at most 5536
  // bytes, before page rounding, for every write that follows.
  const QString target = mount + QStringLiteral("/report.json");
  WriteFile(target, "previous");
  RunShell(QStringLiteral("head -c 60000 /dev/zero > '%1/filler'").arg(mount));
  // Each format must fail with the usage status and the disk-full message, and must leave the old
  // content of the target in place.
  for (const char* format : {"json", "text", "rtf", "pdf"}) {
    const TRun run = RunCommandLine({"report", config, "--format", format, "--output", target});
    EXPECT_EQ(run.Status, kExitUsage) << format;
    EXPECT_TRUE(run.Err.contains(QStringLiteral("写入失败（磁盘空间不足）")))
        << format << ": " << run.Err.toStdString();
    EXPECT_EQ(ReadFile(target), QStringLiteral("previous")) << format;
  }
  // The unmount result is not checked. The mount must go before the temporary folder is removed.
  RunShell(QStringLiteral("umount '%1'").arg(mount));
}

// For every bad command line, standard error must contain the named part and standard output must
// stay empty, so that no partial report leaks out.
TEST_F(AppTest, CommandUsageErrorsNameTheArgument) {
  const QString config = Path("cfg.xml");
  WriteFile(config, kConfig);
  struct Case {
    QStringList Args;
    const char* Named;
  };
  // "--output --help" takes an option word as a path, and "--axis" has no value. The pair "--axis
  // B" with rtf is refused as a pair. The other cases cover an unknown axis, format, fail-on level
  // and option, a second input file, and resave without a target.
  const Case cases[] = {
      {{"report", config, "--output", "--help"}, "--output"},
      {{"report", config, "--axis"}, "--axis"},
      {{"report", config, "--axis", "B", "--format", "rtf"}, "--axis B"},
      {{"report", config, "--axis", "Z"}, "Z"},
      {{"report", config, "--format", "xml"}, "xml"},
      {{"report", config, "--fail-on", "note"}, "note"},
      {{"report", config, "--frobnicate"}, "--frobnicate"},
      {{"report", config, "other.xml"}, "other.xml"},
      {{"resave", config}, "resave"},
  };
  for (const Case& c : cases) {
    const TRun run = RunCommandLine(c.Args);
    EXPECT_EQ(run.Status, kExitUsage) << c.Named;
    EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Named))) << c.Named << ": " << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty()) << c.Named;
  }
  // The version text is built from SERVO_TEST_VERSION_PATCH and SERVO_TEST_VERSION_TWEAK, which
  // the build defines for the tests.
  const TRun version = RunCommandLine({"--version"});
  EXPECT_EQ(version.Status, kExitDone);
  EXPECT_EQ(
      QString::fromUtf8(version.Out),
      QStringLiteral("servocalc 1.0.%1.%2\n").arg(SERVO_TEST_VERSION_PATCH).arg(SERVO_TEST_VERSION_TWEAK));
  const TRun text = RunCommandLine({"report", config, "--format", "text"});
  EXPECT_TRUE(text.Out.endsWith('\n'));
}

// Each case sets LoadMass to the given text next to a TransMech that can never be read. TransMech
// must always be named. LoadMass is named only for the texts marked Unread: surrounding spaces and
// a leading plus are accepted, while a comma decimal, nan, overflow, hex, empty text and an inner
// space are not.
TEST_F(AppTest, CommandNamesTheValuesItCouldNotRead) {
  struct Case {
    const char* Text;
    bool Unread;
  };
  const Case cases[] = {{"55 ", false},  {" 55", false}, {"+55", false}, {"1,5", true}, {"nan", true},
                        {"1e999", true}, {"0x1A", true}, {"", true},     {"5 5", true}};
  for (const Case& c : cases) {
    const QString config = Path("odd.xml");
    WriteFile(config, QByteArray("<VardokConfiguration><Axis2 LoadMass=\"") + c.Text +
                          "\" TransMech=\"2147483648\"/></VardokConfiguration>");
    // Axis2 is the element read for --axis Y.
    const TRun run = RunCommandLine({"report", config, "--axis", "Y"});
    EXPECT_TRUE(run.Err.contains(QStringLiteral("Axis2 的属性 TransMech=\"2147483648\"")))
        << run.Err.toStdString();
    EXPECT_EQ(run.Err.contains(QStringLiteral("属性 LoadMass=")), c.Unread)
        << c.Text << run.Err.toStdString();
    // With --strict the same warnings end the run as a usage error, and no output file may appear.
    // The file name is reused in every loop, so the check holds case by case.
    const TRun strict = RunCommandLine({"report", config, "--strict", "--output", Path("strict.json")});
    EXPECT_EQ(strict.Status, kExitUsage);
    EXPECT_FALSE(QFileInfo::exists(Path("strict.json")));
  }
}

// A pipe so thick that its inner diameter and mass come out infinite: neither the command nor the
// window writes them, and the file written before stays whole.
TEST_F(AppTest, ASaveThatWouldWriteANumberThatIsNotFiniteFails) {
  // 1e308 is close to the largest double, so the derived inner diameter comes out as -INF. The
  // expected message names that derived attribute, not the thickness.
  const QByteArray source = "<VardokConfiguration><AxisB PipeThickness=\"1e308\"/></VardokConfiguration>";
  const QString config = Path("pipe.xml");
  WriteFile(config, source);
  WriteFile(Path("previous.xml"), "previous");
  // There are two targets: an existing one must keep its content, and a new one must never be
  // created.
  for (const QString& target : {Path("previous.xml"), Path("new.xml")}) {
    const TRun run = RunCommandLine({"resave", config, target});
    EXPECT_EQ(run.Status, kExitUsage) << target.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("AxisB 的属性 PipeInnerDiameter 的值 -INF 不是有限的数")))
        << run.Err.toStdString();
  }
  EXPECT_EQ(ReadFile(Path("previous.xml")), QStringLiteral("previous"));
  EXPECT_FALSE(QFileInfo::exists(Path("new.xml")));

  auto w = StartWindow();
  Dialogs->OpenAnswer = config;
  w->btnImportParamsClick();
  // The open itself must not complain. The non-finite value only blocks writing.
  ASSERT_TRUE(Dialogs->Messages.isEmpty()) << Dialogs->Messages.join(u'\n').toStdString();
  const QString title = w->windowTitle();
  // Save needs no dialog because the window has a file, so the first warning names config.
  // SaveAnswer is set only afterwards, for Save As.
  w->btnSaveParamsClick();
  Dialogs->SaveAnswer = Path("saved-as.xml");
  w->btnSaveAsParamsClick();
  ASSERT_EQ(Dialogs->Messages.size(), 2);
  for (const QString& message : Dialogs->Messages) {
    EXPECT_TRUE(message.contains(QStringLiteral("PipeInnerDiameter"))) << message.toStdString();
  }
  EXPECT_TRUE(Dialogs->Messages[0].contains(config));
  EXPECT_TRUE(Dialogs->Messages[1].contains(Path("saved-as.xml")));
  // Both failures are warnings, not errors.
  EXPECT_EQ(Dialogs->MessageKinds, (QList<TMessageKind>{TMessageKind::Warning, TMessageKind::Warning}));
  EXPECT_EQ(ReadFile(config).toUtf8(), source);
  EXPECT_FALSE(QFileInfo::exists(Path("saved-as.xml")));
  // A failed Save As must not rename the window after the file it did not write.
  EXPECT_EQ(w->windowTitle(), title);  // still the file it had
}

// Values the record takes but the panel's units cannot hold are named as unreadable ones; the
// calculation goes on with the record defaults in their place.
TEST_F(AppTest, CommandNamesValuesTooLargeForThePanelUnits) {
  struct Case {
    const char* Attribute;
    const char* Text;
    const char* Used;
  };
  // Used is the record default as the message prints it. The panel shows it in other units: 0.05 ×
  // 1000 = 50, 3 × 1000 = 3000, and 157.079633 = 1500 × 2π / 60. The values are chosen so that the
  // conversion overflows, since 1e306 × 1000 exceeds the largest double of about 1.8e308.
  const Case cases[] = {{"ScrewPitch", "1e306", "0.05"},
                        {"Range", "1e306", "3"},
                        {"MotorRatedSpeed", "1e308", "157.079633"},
                        {"MotorMaxSpeed", "-1e308", "314.159265"}};
  const QByteArray start = "<VardokConfiguration><Axis1 TransMech=\"0\" MotorType=\"1\"";
  const QByteArray end = "/></VardokConfiguration>";
  QByteArray huge = start;
  // All four attributes go on the one Axis1 element, after TransMech and MotorType.
  for (const Case& c : cases) huge += QByteArray(" ") + c.Attribute + "=\"" + c.Text + "\"";
  WriteFile(Path("huge.xml"), huge + end);
  WriteFile(Path("plain.xml"), start + end);

  const TRun run = RunCommandLine({"report", Path("huge.xml"), "--axis", "X", "--format", "text"});
  // Values it could not read do not stop the report; only --strict makes them fatal.
  EXPECT_EQ(run.Status, kExitDone) << run.Err.toStdString();
  for (const Case& c : cases) {
    EXPECT_TRUE(run.Err.contains(
        QStringLiteral("无法读取 Axis1 的属性 %1=\"%2\"，使用 %3")
            .arg(QString::fromUtf8(c.Attribute), QString::fromUtf8(c.Text), QString::fromUtf8(c.Used))))
        << c.Attribute << ": " << run.Err.toStdString();
  }
  const TRun plain = RunCommandLine({"report", Path("plain.xml"), "--axis", "X", "--format", "text"});
  ASSERT_EQ(plain.Status, kExitDone) << plain.Err.toStdString();
  // A report identical to that of plain.xml shows that the defaults took the place of all four
  // values.
  EXPECT_EQ(run.Out, plain.Out) << "the report of the defaults";

  const TRun strict = RunCommandLine(
      {"report", Path("huge.xml"), "--strict", "--axis", "X", "--output", Path("strict.json")});
  EXPECT_EQ(strict.Status, kExitUsage);
  EXPECT_FALSE(QFileInfo::exists(Path("strict.json")));
  // Resave with --strict also refuses and writes nothing.
  EXPECT_EQ(RunCommandLine({"resave", Path("huge.xml"), Path("out.xml"), "--strict"}).Status, kExitUsage);
  EXPECT_FALSE(QFileInfo::exists(Path("out.xml")));

  // The window shows the defaults in those fields, as for an unreadable value.
  auto w = StartWindow();
  Dialogs->OpenAnswer = Path("huge.xml");
  w->btnImportParamsClick();
  // The panel values are in the panel's units, matching the conversions in the cases above.
  const TAxisForm& form = w->frmAxisParam1->Form();
  EXPECT_EQ(form.Value(TFormField::ceScrewPitch), 50);
  EXPECT_EQ(form.Value(TFormField::ceRange), 3000);
  EXPECT_EQ(form.Value(TFormField::ceMotorRatedSpeed), 1500);
  EXPECT_EQ(form.Value(TFormField::ceMotorMaxSpeed), 3000);
}

// With --fail-on error, the unsupported-transmission line counts as an error. The run then ends
// with kExitFailOn even though the report is written.
TEST_F(AppTest, CommandCountsAnUnsupportedTransmissionAsAnError) {
  const QString config = Path("cfg.xml");
  WriteFile(config, "<VardokConfiguration><Axis1 TransMech=\"2\"/></VardokConfiguration>");
  const TRun run =
      RunCommandLine({"report", config, "--axis", "X", "--fail-on", "error", "--format", "text"});
  // The list has no item 2: the panel shows none and saves -1, which the analysis does not support.
  EXPECT_TRUE(QString::fromUtf8(run.Out).contains(QStringLiteral("不支持的机械结构: -1")));
  EXPECT_EQ(run.Status, kExitFailOn);
}
