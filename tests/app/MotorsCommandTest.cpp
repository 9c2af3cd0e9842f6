// The motor library without the window (servocalc motors): the built-in and the user's rows as JSON
// and as an aligned table, the lines of the user's file that could not be read, and the exit status.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <set>

#include "AppFixture.h"
#include "MotorLibrary.h"
#include "ProgramIdentity.h"
#include "ServoCalcCommand.h"

namespace {

// Ten column names, so every data row needs ten comma-separated fields. The three literals join
// into one header line ending in CRLF.
const QByteArray kHeader =
    "brand,model,rated_power_w,rated_torque_nm,peak_torque_nm,rated_speed_rpm,max_speed_rpm,rotor_inertia_"
    "kgcm2,"
    "rotor_inertia_brake_kgcm2,encoder_bits\r\n";

// Compares a JSON object's keys as a set, so their order plays no part in the checks.
std::set<QString> KeysOf(const QJsonObject& object) {
  const QStringList keys = object.keys();
  return {keys.begin(), keys.end()};
}

// The object of the motor named model among the JSON's motors; empty when there is none.
QJsonObject MotorNamed(const QJsonArray& motors, const QString& model) {
  // Returns the first motor in array order whose model matches. Any later motor with the same
  // model is never seen.
  for (const QJsonValue& motor : motors) {
    if (motor.toObject().value("model").toString() == model) return motor.toObject();
  }
  return {};
}

// Terminal columns of a text: two for CJK ideographs and full-width forms, one for the others.
int Columns(const QString& text) {
  int columns = 0;
  // toUcs4 keeps a character outside the BMP at one count instead of two UTF-16 units. For
  // example, "品牌  型号" is 2+2+1+1+2+2 = 10 columns.
  for (const char32_t c : text.toUcs4()) {
    const bool wide =
        (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF60);
    columns += wide ? 2 : 1;
  }
  return columns;
}

// The command with the application-data folder under a folder of the test: where the freedesktop
// rules place it (XDG_DATA_HOME), which Qt follows on Linux and the other Unix systems but macOS.
class MotorsCommandTest : public AppTest {
 protected:
  // AppTest::SetUp runs before the skip, so the fixture is set up even on platforms where the test
  // body is skipped.
  void SetUp() override {
    AppTest::SetUp();
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
    GTEST_SKIP() << "the application-data folder of the command follows XDG_DATA_HOME only here";
#endif
  }

  static QString DataHome() {
    return ServoCalcDataHome();
  }
  // Where the command looks for the user's motor file.
  QString UserFile() const {
    // The folder under the data home is organization then program name, with the motor file inside
    // it.
    return DataHome() + "/" + kOrganizationName + "/" + kProgramName + "/" + kUserMotorFileName;
  }
  void WriteUserFile(const QByteArray& bytes) const {
    // A failed ASSERT returns only from this helper, not from the test. WriteFile is then not
    // reached, and the test goes on without a user file.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(UserFile()).absolutePath()));
    WriteFile(UserFile(), bytes);
  }

  static TToolRun RunMotors(const QStringList& args = {}) {
    // "motors" is put first, so callers pass only what follows the subcommand.
    return RunServoCalc(QStringList{QStringLiteral("motors")} + args);
  }
};

}  // namespace

TEST_F(MotorsCommandTest, JsonListsBuiltInAndUserRowsWithTheUnreadLines) {
  WriteUserFile("\xEF\xBB\xBF" + kHeader +
                "松下,MHMF042L1,400,1.27,4.46,3000,6500,0.67,,\r\n"
                "台达,ECMA-C20604,400,1.27,3.82,3000,5000,0.277,0.327\r\n"
                "台达,ECMA-C20604RS,400,1.27,3.82,3000,5000,0.277,0.327,20\r\n");
  const TToolRun run = RunMotors();
  ASSERT_EQ(run.Status, kExitDone) << run.Err.toStdString();
  QJsonParseError parse{};
  const QJsonObject json = QJsonDocument::fromJson(run.Out, &parse).object();
  ASSERT_EQ(parse.error, QJsonParseError::NoError) << parse.errorString().toStdString();
  EXPECT_EQ(KeysOf(json), (std::set<QString>{"motors", "errors"}));

  const QJsonArray motors = json["motors"].toArray();
  // With N built-in rows, the user file adds the two readable rows: N + 2.
  ASSERT_EQ(motors.size(), static_cast<qsizetype>(BuiltInMotorRows().size() + 2));
  // Comparing whole objects also checks that no key beyond these eleven appears, "source"
  // included.
  EXPECT_EQ(MotorNamed(motors, "SGM7J-01A"), (QJsonObject{{"brand", "安川"},
                                                          {"model", "SGM7J-01A"},
                                                          {"rated_power_w", 100},
                                                          {"rated_torque_nm", 0.318},
                                                          {"peak_torque_nm", 1.11},
                                                          {"rated_speed_rpm", 3000},
                                                          {"max_speed_rpm", 6000},
                                                          {"rotor_inertia_kgcm2", 0.0659},
                                                          {"rotor_inertia_brake_kgcm2", 0.0739},
                                                          {"encoder_bits", 24},
                                                          {"source", "built-in"}}));
  // value() on a missing key gives Undefined, so comparing with Null proves the key is present and
  // holds null.
  EXPECT_EQ(MotorNamed(motors, "SGM7A-70A").value("rotor_inertia_brake_kgcm2"), QJsonValue(QJsonValue::Null))
      << "no brake version";
  // Empty CSV fields come out as JSON null, not as zero.
  const QJsonObject user{{"brand", "松下"},
                         {"model", "MHMF042L1"},
                         {"rated_power_w", 400},
                         {"rated_torque_nm", 1.27},
                         {"peak_torque_nm", 4.46},
                         {"rated_speed_rpm", 3000},
                         {"max_speed_rpm", 6500},
                         {"rotor_inertia_kgcm2", 0.67},
                         {"rotor_inertia_brake_kgcm2", QJsonValue::Null},
                         {"encoder_bits", QJsonValue::Null},
                         {"source", "user"}};
  // Built-in rows first, then the user's in the order of the file.
  EXPECT_EQ(motors[motors.size() - 2].toObject(), user);
  const QJsonObject last = motors[motors.size() - 1].toObject();
  EXPECT_EQ(last.value("model").toString(), "ECMA-C20604RS");
  EXPECT_EQ(last.value("encoder_bits").toInt(), 20);
  EXPECT_EQ(last.value("source").toString(), "user");
  EXPECT_EQ(motors[0].toObject().value("source").toString(), "built-in");

  const QJsonArray errors{
      QJsonObject{{"file", UserFile()}, {"line", 3}, {"reason", "应有 10 列，此行为 9 列"}}};
  EXPECT_EQ(json["errors"].toArray(), errors);
  // The same unread line is also reported on standard error, worded as a line number followed by
  // the reason.
  EXPECT_TRUE(QString::fromUtf8(run.Err).contains(QStringLiteral("第 3 行无法读取: 应有 10 列，此行为 9 列")))
      << run.Err.toStdString();
}

TEST_F(MotorsCommandTest, TextIsATableAlignedForATerminal) {
  // Brake inertia is left empty and encoder bits are 17, to see how the table shows an empty
  // figure beside a present one.
  WriteUserFile(kHeader + "三洋,R2AA06040F,400,1.27,4.8,3000,6000,0.268,,17\r\n");
  const TToolRun run = RunMotors({"--format", "text"});
  ASSERT_EQ(run.Status, kExitDone) << run.Err.toStdString();
  QStringList lines = QString::fromUtf8(run.Out).split(u'\n');
  // Splitting at '\n' leaves an empty last element exactly when the output ends with a line break.
  // takeLast removes it, so only real lines remain.
  ASSERT_EQ(lines.takeLast(), QString()) << "the output ends with a line break";
  const std::size_t builtIn = BuiltInMotorRows().size();
  // One title line, N built-in rows plus one user row, and one count line: N + 3.
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(builtIn + 3));  // titles, rows, count
  EXPECT_EQ(lines.takeLast(),
            QStringLiteral("共 %1 个型号（内置 %2，用户 1）").arg(builtIn + 1).arg(builtIn));
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("品牌  型号")));
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("编码器位数  来源")));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("安川  SGM7J-A5A ")));
  EXPECT_TRUE(lines.last().startsWith(QStringLiteral("三洋  R2AA06040F ")));
  // The empty brake inertia is shown as a word, while the encoder bits end right-aligned just
  // before the source.
  EXPECT_TRUE(lines.last().endsWith(QStringLiteral(" 无          17  用户"))) << lines.last().toStdString();
  // Every column ends at the same terminal column in every line: the lines are equally wide, and
  // the source stands at the same place.
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    EXPECT_EQ(Columns(line), Columns(lines[0]));
    // Every source word (and the title's last word) is two CJK characters, four columns wide.
    // Dropping the last two characters must leave the same width on every line. For example, with
    // an 80-column title, each line without its source is 76 columns, so the source starts at the
    // same column.
    EXPECT_EQ(Columns(line.left(line.size() - 2)), Columns(lines[0]) - 4);
  }
}

TEST_F(MotorsCommandTest, ExitStatusIsTwoOnlyForAUserFileThatCannotBeReadAtAll) {
  struct Case {
    const char* Name;
    std::optional<QByteArray> File;  // none: no file; empty: a folder in its place
    int Status;
    const char* Said;  // on standard error
  };
  // A file with a bad line is still a readable library: exit done, one error. A folder at the
  // file's path, or bytes that are not text, make the whole file unreadable: usage status.
  const Case cases[] = {
      {"no file", std::nullopt, kExitDone, ""},
      {"a damaged file", kHeader + "台达,ECMA-C20604,400,1.27,3.82,3000,5000,0.277,,32\r\n", kExitDone,
       "第 2 行无法读取: 编码器位数应为 10～31 的整数（此处为 32）"},
      {"a folder", QByteArray(), kExitUsage, "这是一个文件夹"},
      {"not text", QByteArray("\xFF\xFE\x00\x62\x00\x72\x00", 7), kExitUsage, "不是 UTF-8 或 GBK 编码的文本"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The data home is cleared before each case, so a file or folder from an earlier case cannot
    // leak into the next.
    QDir(DataHome()).removeRecursively();
    if (c.File && c.File->isEmpty()) {
      // mkpath on the file's own path puts a folder where the command expects the file.
      ASSERT_TRUE(QDir().mkpath(UserFile()));
    } else if (c.File) {
      WriteUserFile(*c.File);
    }
    const TToolRun run = RunMotors();
    EXPECT_EQ(run.Status, c.Status) << run.Err.toStdString();
    // The command only reads: no file is made, none is changed.
    if (!c.File) {
      EXPECT_FALSE(QFileInfo::exists(UserFile()));
    } else if (!c.File->isEmpty()) {
      QFile file(UserFile());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      // A byte-for-byte compare shows the command neither rewrote nor converted the file.
      EXPECT_EQ(file.readAll(), *c.File);
    }
    EXPECT_TRUE(QString::fromUtf8(run.Err).contains(QString::fromUtf8(c.Said))) << run.Err.toStdString();
    // Status tells the branches apart: an unreadable library gives no JSON at all and names the
    // path it tried.
    if (c.Status == kExitUsage) {
      EXPECT_TRUE(run.Out.isEmpty()) << "nothing is listed from a library that cannot be read";
      EXPECT_TRUE(QString::fromUtf8(run.Err).contains(UserFile())) << run.Err.toStdString();
    } else {
      const QJsonObject json = QJsonDocument::fromJson(run.Out).object();
      // The damaged file's only row is rejected, so just the built-in rows are listed. Errors hold
      // one entry when a file exists and none when it does not.
      EXPECT_EQ(json["motors"].toArray().size(), static_cast<qsizetype>(BuiltInMotorRows().size()));
      EXPECT_EQ(json["errors"].toArray().size(), c.File ? 1 : 0);
    }
  }

  struct Usage {
    QStringList Args;
    const char* Named;
  };
  // Each bad argument list must give usage status, empty output, and a message that starts
  // standard error.
  const Usage usages[] = {
      {{"extra"}, "多余的参数: extra"},
      {{"--format", "pdf"}, "--format 的取值 pdf 未知（motors 应为 json 或 text）"},
      {{"--format"}, "选项 --format 缺少取值。"},
      {{"--strict"}, "未知的选项: --strict"},
      {{"--output", "x.json"}, "未知的选项: --output"},
  };
  for (const Usage& u : usages) {
    SCOPED_TRACE(u.Named);
    const TToolRun run = RunMotors(u.Args);
    EXPECT_EQ(run.Status, kExitUsage);
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(run.Err).startsWith(QString::fromUtf8(u.Named))) << run.Err.toStdString();
  }
  // The general help must list the motors subcommand.
  EXPECT_TRUE(QString::fromUtf8(RunServoCalc({"--help"}).Out).contains(QStringLiteral("servocalc motors")));
}
