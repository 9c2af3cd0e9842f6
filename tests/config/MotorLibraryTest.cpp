// The motor library: the shipped Σ-7 rows as the maker rates them, the user's file written and read
// back, a file from a Chinese spreadsheet program, the import preview, repeats refused, and a damaged
// user file never written over.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AtomicFile.h"
#include "MotorLibrary.h"
#include "MotorTestRows.h"

namespace {

// Tests TMotorLibrary, which joins the compiled-in rows (BuiltInMotorRows, read from
// kBuiltInMotorFiles) with a user CSV file at the path given to its constructor. The constructor
// and LoadUserFile read that file and set UserFileState. AddRow, AddRows, ReplaceRow and DeleteRow
// change the user rows in memory and set Modified until SaveUserFile writes them. While the user
// file is damaged or unreadable, EditRefusal holds a message; each edit returns that message, and
// each save throws it, leaving the file's bytes as they were. ParseMotorImport only previews
// another file, whose rows join through AddRows. ReadAll returns an empty array when the file
// cannot be opened.
QByteArray ReadAll(const QString& APath) {
  QFile File(APath);
  if (!File.open(QIODevice::ReadOnly)) return {};
  return File.readAll();
}

// A failed ASSERT here returns only from this helper, not from the calling test.
void WriteAll(const QString& APath, const QByteArray& ABytes) {
  QFile File(APath);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(File.write(ABytes), ABytes.size());
}

// Has both a brake inertia and encoder bits, while Delta400 leaves both empty, so the pair covers
// both kinds of optional field.
TMotorRow Panasonic400() {
  return MakeMotorRow(mbPanasonic, "MHMF042L1", 400, 1.27, 4.46, 3000, 6500, 0.67, 0.70, 23);
}

TMotorRow Delta400() {
  return MakeMotorRow(mbDelta, "ECMA-C20604", 400, 1.27, 3.82, 3000, 5000, 0.277, std::nullopt, std::nullopt);
}

// Each test gets its own QTemporaryDir, removed when the fixture is destroyed, so no test sees
// another's files.
class MotorLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
  // The user's file in a folder that does not exist yet.
  QString UserFile() const { return FDir.filePath(QStringLiteral("应用数据/motors.csv")); }
  // Unlike UserFile, this names a file directly in the temporary folder, which already exists.
  QString Path(const QString& AName) const { return FDir.filePath(AName); }

 private:
  QTemporaryDir FDir;
};

}  // namespace

// The compiled-in resource must match the data file byte for byte. Its data lines are then counted
// by a rule that does not use the parser and compared with the parsed rows.
TEST(MotorLibraryBuiltIn, ShippedRowsAreTheWholeShippedFile) {
  const QString Resource = QString::fromLatin1(kBuiltInMotorFiles[0]);
  const QByteArray Bytes = ReadAll(Resource);
  ASSERT_FALSE(Bytes.isEmpty()) << "the catalogue is compiled in";
  EXPECT_EQ(Bytes, ReadAll(QStringLiteral(SERVO_MOTOR_DATA_DIR "/motors-sigma7.csv")))
      << "the compiled-in file is the shipped one, byte for byte";

  // Data lines counted by hand: not empty, not a comment, not the header line.
  int DataLines = 0;
  for (const QByteArray& Line : Bytes.split('\n')) {
    const QByteArray Trimmed = Line.trimmed();
    // A header line is recognised by its leading "brand,".
    if (Trimmed.isEmpty() || Trimmed.startsWith('#') || Trimmed.startsWith("brand,")) continue;
    ++DataLines;
  }
  EXPECT_EQ(DataLines, 19);
  EXPECT_EQ(BuiltInMotorRows().size(), static_cast<std::size_t>(DataLines));

  const TMotorCsvFile File = ReadMotorCsvFile(Resource);
  ASSERT_EQ(File.State, TMotorCsvFile::TState::Read);
  // Each parse error is reported as its own failure, with its line, rather than as a single count
  // mismatch.
  for (const TMotorLineError& Error : File.Csv.Errors) ADD_FAILURE() << Error.Line << ": " << Error.Reason;
  EXPECT_EQ(File.Csv.Rows, BuiltInMotorRows());

  const std::vector<TMotorRow>& Rows = BuiltInMotorRows();
  // Every shipped row must pass MotorRowProblem, and each pair of rows must differ under
  // SameMotor, so the compiled-in list holds no repeats.
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    SCOPED_TRACE(Rows[i].Model);
    EXPECT_EQ(MotorRowProblem(Rows[i]), std::nullopt);
    for (std::size_t k = 0; k < i; ++k)
      EXPECT_FALSE(SameMotor(Rows[i], Rows[k])) << "repeats " << Rows[k].Model;
  }
}

TEST(MotorLibraryBuiltIn, ShippedRowsReproduceTheMakersFigures) {
  // The rated torque follows from the rated power and speed, P = T·ω with ω = 2π·n/60, within the
  // rounding of the maker's tables (3 %).
  for (const TMotorRow& Row : BuiltInMotorRows()) {
    SCOPED_TRACE(Row.Model);
    EXPECT_EQ(Row.Brand, mbYaskawa);
    // For example, 100 W at 3000 RPM gives ω = 2π·3000/60 ≈ 314.16 rad/s and a torque of ≈ 0.3183
    // N·m, against a listed 0.318: about 0.1 % off.
    const double Omega = 2 * std::numbers::pi * Row.RatedSpeed / 60;
    const double Torque = Row.RatedPower / Omega;
    EXPECT_LE(std::fabs(Torque - Row.RatedTorque) / Row.RatedTorque, 0.03)
        << Row.RatedPower << " W at " << Row.RatedSpeed << " RPM gives " << Torque << " N·m";
  }
  // One row as the manual gives it, field by field.
  const TMotorLibrary Library(QStringLiteral("不存在/motors.csv"));
  // The user path points into a folder that does not exist, so every entry found here is built-in.
  const std::optional<TMotorEntry> A70 = Library.Find(mbYaskawa, "SGM7A-70A");
  ASSERT_TRUE(A70.has_value());
  EXPECT_EQ(A70->Source, TMotorSource::BuiltIn);
  EXPECT_EQ(A70->Row,
            MakeMotorRow(mbYaskawa, "SGM7A-70A", 7000, 22.3, 54.0, 3000, 6000, 12.3, std::nullopt, 24));
  EXPECT_FALSE(HasBrakeVersion(A70->Row));
  // The expected ratio divides the peak torque by the torque derived from power and speed: 7000 /
  // (3000π/30) ≈ 22.28 N·m, giving 54 / 22.28 ≈ 2.424. It does not use the listed 22.3 N·m, which
  // gives ≈ 2.422. The 1e-12 tolerance tells the two apart.
  EXPECT_NEAR(PeakTorqueRatio(A70->Row), 54.0 / (7000 / (3000 * std::numbers::pi / 30)), 1e-12);
}

TEST_F(MotorLibraryTest, UserRowsAreWrittenAndReadBack) {
  TMotorLibrary Library(UserFile());
  EXPECT_EQ(Library.UserFileState(), TMotorLibrary::TUserFileState::Absent);
  EXPECT_EQ(Library.EditRefusal(), std::nullopt) << "a missing file is no error";
  EXPECT_TRUE(Library.UserRows().empty());

  // The comma and quotes in the model, and a torque of 1.0/3, check that the saved file reads back
  // to exactly the same row.
  TMotorRow Odd = Delta400();
  Odd.Model = "ECMA-C2,04\"S\"";
  Odd.RatedTorque = 1.0 / 3;
  EXPECT_EQ(Library.AddRow(Panasonic400()), std::nullopt);
  EXPECT_EQ(Library.AddRow(Odd), std::nullopt);
  EXPECT_TRUE(Library.Modified());
  // The user file's folder does not exist yet, so saving must create it. A successful save clears
  // Modified and sets the state to Read.
  Library.SaveUserFile();
  EXPECT_FALSE(Library.Modified());
  EXPECT_EQ(Library.UserFileState(), TMotorLibrary::TUserFileState::Read);
  EXPECT_TRUE(ReadAll(UserFile()).startsWith("\xEF\xBB\xBF")) << "UTF-8 with a byte order mark";

  const TMotorLibrary Again(UserFile());
  EXPECT_EQ(Again.UserFileState(), TMotorLibrary::TUserFileState::Read);
  EXPECT_EQ(Again.UserRows(), (std::vector<TMotorRow>{Panasonic400(), Odd}));

  // The library: built-in rows, then the user's, each with its source.
  const std::vector<TMotorEntry> Entries = Again.Entries();
  // Entries lists all built-in rows first, then the user rows in the order they were added.
  ASSERT_EQ(Entries.size(), BuiltInMotorRows().size() + 2);
  EXPECT_EQ(Entries.front(), (TMotorEntry{BuiltInMotorRows().front(), TMotorSource::BuiltIn}));
  EXPECT_EQ(Entries.back(), (TMotorEntry{Odd, TMotorSource::User}));
  EXPECT_EQ(Again.EntriesOfBrand(mbPanasonic),
            (std::vector<TMotorEntry>{{Panasonic400(), TMotorSource::User}}));
  EXPECT_EQ(Again.EntriesOfBrand(mbYaskawa).size(), BuiltInMotorRows().size());
  EXPECT_TRUE(Again.EntriesOfBrand(mbSanyo).empty());
  // The model is matched without regard to letter case, and the stored spelling is returned.
  EXPECT_EQ(Again.Find(mbPanasonic, "mhmf042l1"), (TMotorEntry{Panasonic400(), TMotorSource::User}));
  // The brand is part of a motor's identity: the same model under another brand is not found.
  EXPECT_EQ(Again.Find(mbDelta, "MHMF042L1"), std::nullopt) << "another brand, another motor";
  EXPECT_EQ(Again.Find(mbYaskawa, "SGM7J-01A")->Source, TMotorSource::BuiltIn);
}

TEST_F(MotorLibraryTest, UserRowsAreReplacedAndDeleted) {
  TMotorLibrary Library(UserFile());
  ASSERT_TRUE(Library.AddRows({Panasonic400(), Delta400()}).empty());
  TMotorRow Changed = Panasonic400();
  Changed.PeakTorque = 4.5;
  // ReplaceRow finds the old row by brand and model. The row's own current name does not count as
  // a repeat, and the row keeps its place in the list.
  EXPECT_EQ(Library.ReplaceRow(mbPanasonic, "MHMF042L1", Changed), std::nullopt)
      << "its own name is no repeat";
  TMotorRow Renamed = Delta400();
  Renamed.Model = "ECMA-C20604RS";
  EXPECT_EQ(Library.ReplaceRow(mbDelta, "ECMA-C20604", Renamed), std::nullopt);
  EXPECT_EQ(Library.UserRows(), (std::vector<TMotorRow>{Changed, Renamed}));

  EXPECT_EQ(Library.DeleteRow(mbPanasonic, "MHMF042L1"), std::nullopt);
  // Deleting a row that is no longer there returns a message naming it instead of doing nothing
  // silently.
  EXPECT_EQ(Library.DeleteRow(mbPanasonic, "MHMF042L1"), "用户电机中没有 松下 MHMF042L1");
  EXPECT_EQ(Library.DeleteRow(mbYaskawa, "SGM7J-01A"), "用户电机中没有 安川 SGM7J-01A")
      << "built-in rows cannot be removed";
  EXPECT_TRUE(Library.Find(mbYaskawa, "SGM7J-01A").has_value());
  Library.SaveUserFile();
  // Only user rows are saved, so reading the file back gives just the renamed Delta row.
  EXPECT_EQ(TMotorLibrary(UserFile()).UserRows(), (std::vector<TMotorRow>{Renamed}));
}

TEST_F(MotorLibraryTest, ARowRepeatingAnotherIsRefused) {
  TMotorLibrary Library(UserFile());
  ASSERT_EQ(Library.AddRow(Panasonic400()), std::nullopt);
  ASSERT_EQ(Library.AddRow(Delta400()), std::nullopt);
  TMotorRow Shipped = BuiltInMotorRows()[1];
  ASSERT_EQ(Shipped.Model, "SGM7J-01A");
  Shipped.PeakTorque = 1.2;  // other figures under a shipped name
  TMotorRow ShippedLower = Shipped;
  ShippedLower.Model = "sgm7j-01a";
  TMotorRow PanasonicAgain = Panasonic400();
  PanasonicAgain.Model = "mhmf042l1";
  TMotorRow Invalid = Panasonic400();
  Invalid.Model = "MHMF082L1";
  Invalid.MaxSpeed = 2000;

  struct TCase {
    const char* Name;
    TMotorRow Row;
    const char* Reason;
  };
  // The built-in check ignores letter case, and its message names the shipped spelling. A user
  // repeat names the stored row. A rule violation gives the same reason the file parser gives.
  const TCase Cases[] = {
      {"a shipped model", Shipped, "安川 SGM7J-01A 是内置电机，不能再作为用户电机添加"},
      {"a shipped model in small letters", ShippedLower, "安川 SGM7J-01A 是内置电机，不能再作为用户电机添加"},
      {"a user model", PanasonicAgain, "用户电机中已有 松下 MHMF042L1"},
      {"a row breaking a rule", Invalid, "最高转速 2000 低于额定转速 3000"},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Library.AddRow(c.Row), c.Reason);
  }
  // ReplaceRow runs the same repeat checks as AddRow and exempts only the row it replaces.
  EXPECT_EQ(Library.ReplaceRow(mbDelta, "ECMA-C20604", Shipped), Cases[0].Reason);
  EXPECT_EQ(Library.ReplaceRow(mbDelta, "ECMA-C20604", PanasonicAgain), Cases[2].Reason);
  // A refused add or replace leaves the user rows and the shipped row exactly as they were.
  EXPECT_EQ(Library.UserRows(), (std::vector<TMotorRow>{Panasonic400(), Delta400()}));
  EXPECT_EQ(Library.Find(mbYaskawa, "SGM7J-01A")->Row, BuiltInMotorRows()[1]);
}

TEST_F(MotorLibraryTest, AGbkFileFromASpreadsheetReads) {
  // What a spreadsheet program on Chinese Windows saves: code page 936, CR LF, Chinese titles.
  const QByteArray Gbk =
      "\xC6\xB7\xC5\xC6,\xD0\xCD\xBA\xC5,rated_power_w,rated_torque_nm,peak_torque_nm,rated_speed_rpm,"
      "max_speed_rpm,rotor_inertia_kgcm2,rotor_inertia_brake_kgcm2,encoder_bits\r\n"  // 品牌,型号,...
      "\xCB\xC9\xCF\xC2,MHMF042L1,400,1.27,4.46,3000,6500,0.67,0.7,23\r\n"            // 松下
      "\xCC\xA8\xB4\xEF,ECMA-C20604,400,1.27,3.82,3000,5000,0.277,,\r\n"              // 台达
      "\xB0\xB2\xB4\xA8,SGMXJ-04A,400,1.27,3.82,3000,6000,0.395,,20\r\n";             // 安川
  // The folder under UserFile does not exist until it is made here, and WriteAll would fail
  // without it.
  QDir().mkpath(QFileInfo(UserFile()).absolutePath());
  WriteAll(UserFile(), Gbk);
  const TMotorLibrary Library(UserFile());
  EXPECT_EQ(Library.UserFileState(), TMotorLibrary::TUserFileState::Read);
  // A header that mixes Chinese titles (as the trailing comment names them) with English keys is
  // accepted, and there are no line errors.
  EXPECT_TRUE(Library.UserFileErrors().empty());
  EXPECT_EQ(Library.UserRows(), (std::vector<TMotorRow>{Panasonic400(), Delta400(),
                                                        MakeMotorRow(mbYaskawa, "SGMXJ-04A", 400, 1.27, 3.82,
                                                                     3000, 6000, 0.395, std::nullopt, 20)}));
}

TEST_F(MotorLibraryTest, AnImportIsAPreviewUntilItsRowsAreAdded) {
  const QString Import = Path(QStringLiteral("导入.csv"));
  WriteAll(Import, QByteArray(kMotorHeader) +
                       "\n"
                       "松下,MHMF042L1,400,1.27,4.46,3000,6500,0.67,0.7,23\n"        // 2
                       "西门子,1FK7032,750,2.4,7.2,3000,6000,0.6,,\n"                // 3
                       "# 台达 ECMA\n"                                               // 4
                       "台达,ECMA-C20604,400,1.27,3.82,3000,5000,0.277\n"            // 5
                       "台达,ECMA-C20604,400,1.27,3.82,3000,5000,0.277,,\n"          // 6
                       "三洋,R2AA06040F,400,1.27,4.8,3000,6000,0.268,,40\n"          // 7
                       "安川,SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,0.0739,24\n"  // 8
                       "松下,MHMF042L1,400,1.27,4.46,3000,6500,0.67,0.7,23\n");      // 9
  TMotorLibrary Library(UserFile());
  const TMotorCsvFile Preview = ParseMotorImport(Import);
  ASSERT_EQ(Preview.State, TMotorCsvFile::TState::Read);
  EXPECT_EQ(Preview.Csv.Errors, (std::vector<TMotorLineError>{
                                    {3, "品牌“西门子”不是电机库的品牌（应为 安川、松下、台达 或 三洋）"},
                                    {5, "应有 10 列，此行为 8 列"},
                                    {7, "编码器位数应为 10～31 的整数（此处为 40）"}}));
  EXPECT_EQ(Preview.Csv.RowLines, (std::vector<std::int32_t>{2, 6, 8, 9}));
  EXPECT_EQ(Library.UserRows().size(), 0U) << "a preview adds nothing";
  EXPECT_EQ(Library.Entries().size(), BuiltInMotorRows().size());
  EXPECT_FALSE(Library.Modified());

  // Confirmed: the shipped model and the second MHMF042L1 are refused, the others join.
  const std::vector<TMotorRefusal> Refusals = Library.AddRows(Preview.Csv.Rows);
  // A refusal's first number is the 0-based position in the vector passed to AddRows. Here the
  // rows are [MHMF042L1, ECMA-C20604, SGM7J-01A, MHMF042L1], so index 2 is a built-in model. Index
  // 3 repeats the row just added from index 0 in the same call.
  EXPECT_EQ(Refusals, (std::vector<TMotorRefusal>{{2, "安川 SGM7J-01A 是内置电机，不能再作为用户电机添加"},
                                                  {3, "用户电机中已有 松下 MHMF042L1"}}));
  EXPECT_EQ(Library.UserRows(), (std::vector<TMotorRow>{Panasonic400(), Delta400()}));

  // A missing import file is reported as Unreadable with the failure text "文件不存在", not as an empty
  // preview.
  const TMotorCsvFile Missing = ParseMotorImport(Path(QStringLiteral("没有.csv")));
  EXPECT_EQ(Missing.State, TMotorCsvFile::TState::Unreadable);
  EXPECT_EQ(Missing.Failure, "文件不存在");
}

TEST_F(MotorLibraryTest, ADamagedUserFileIsNeverWrittenOver) {
  const QByteArray Good = "松下,MHMF042L1,400,1.27,4.46,3000,6500,0.67,0.7,23\r\n";
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    TMotorLibrary::TUserFileState State;
    std::vector<TMotorLineError> Errors;
    const char* Named;  // what the refusal names
  };
  const TCase Cases[] = {
      {"a bad number",
       "# 我的电机\r\n" + Good + "台达,ECMA-C20604,400,1,27,3.82,3000,5000,0.277,,\r\n",
       TMotorLibrary::TUserFileState::Damaged,
       {{3, "应有 10 列，此行为 11 列"}},
       "第 3 行无法读取（应有 10 列，此行为 11 列）"},
      {"a shipped model and a repeat",
       Good + "安川,SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,0.0739,24\r\n\r\n" + Good,
       TMotorLibrary::TUserFileState::Damaged,
       {{2, "与内置电机 安川 SGM7J-01A 重复"}, {4, "与第 1 行的 松下 MHMF042L1 重复"}},
       "第 2 行无法读取（与内置电机 安川 SGM7J-01A 重复），共 2 行有误"},
      {"not text",
       QByteArray("\xFF\xFE\x00\x62\x00\x72", 6),
       TMotorLibrary::TUserFileState::Unreadable,
       {},
       "（不是 UTF-8 或 GBK 编码的文本）"},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    QDir().mkpath(QFileInfo(UserFile()).absolutePath());
    WriteAll(UserFile(), c.Bytes);
    TMotorLibrary Library(UserFile());
    EXPECT_EQ(Library.UserFileState(), c.State);
    EXPECT_EQ(Library.UserFileErrors(), c.Errors);
    // A damaged file keeps its readable rows, here the one Good line. An unreadable file keeps
    // none.
    EXPECT_EQ(Library.UserRows().size(), c.State == TMotorLibrary::TUserFileState::Damaged ? 1U : 0U);

    ASSERT_TRUE(Library.EditRefusal().has_value());
    EXPECT_NE(Library.EditRefusal()->find(c.Named), std::string::npos) << *Library.EditRefusal();
    // The refusal also contains the user file's path.
    EXPECT_NE(Library.EditRefusal()->find(UserFile().toStdString()), std::string::npos);
    EXPECT_EQ(Library.AddRow(Delta400()), Library.EditRefusal());
    // AddRows returns a single refusal at index 0 carrying the message, and adds none of the rows.
    EXPECT_EQ(Library.AddRows({Delta400()}), (std::vector<TMotorRefusal>{{0, *Library.EditRefusal()}}));
    EXPECT_EQ(Library.DeleteRow(mbPanasonic, "MHMF042L1"), Library.EditRefusal());
    EXPECT_FALSE(Library.Modified());
    // SaveUserFile refuses by throwing EMotorSaveRefused, whose text equals EditRefusal.
    try {
      Library.SaveUserFile();
      ADD_FAILURE() << "the save went through";
    } catch (const EMotorSaveRefused& Refused) {
      EXPECT_EQ(std::string(Refused.what()), *Library.EditRefusal());
    }
    // None of the refused calls changed the damaged file's bytes.
    EXPECT_EQ(ReadAll(UserFile()), c.Bytes) << "the file is untouched";
  }

  // A folder in place of the file: unreadable, and it stays a folder.
  QFile::remove(UserFile());
  // The folder is created at the file's own path.
  ASSERT_TRUE(QDir().mkpath(UserFile()));
  TMotorLibrary Library(UserFile());
  EXPECT_EQ(Library.UserFileState(), TMotorLibrary::TUserFileState::Unreadable);
  // The failure text says the path is a folder ("这是一个文件夹").
  EXPECT_EQ(Library.UserFileFailure(), "这是一个文件夹");
  EXPECT_THROW(Library.SaveUserFile(), EMotorSaveRefused);
  // The refused save did not replace the folder with a file.
  EXPECT_TRUE(QFileInfo(UserFile()).isDir());

  // Mended, and loaded anew: the rows can change and be saved again.
  ASSERT_TRUE(QDir(UserFile()).removeRecursively());
  WriteAll(UserFile(), Good);
  // LoadUserFile re-reads the mended file and clears the refusal, so edits and saves work again.
  Library.LoadUserFile();
  EXPECT_EQ(Library.EditRefusal(), std::nullopt);
  EXPECT_EQ(Library.AddRow(Delta400()), std::nullopt);
  Library.SaveUserFile();
  EXPECT_EQ(TMotorLibrary(UserFile()).UserRows(), (std::vector<TMotorRow>{Panasonic400(), Delta400()}));
}

TEST_F(MotorLibraryTest, LoadingAnewDropsChangesNotSaved) {
  TMotorLibrary Library(UserFile());
  ASSERT_EQ(Library.AddRow(Panasonic400()), std::nullopt);
  Library.SaveUserFile();
  ASSERT_EQ(Library.AddRow(Delta400()), std::nullopt);
  // Reloading drops the unsaved Delta row and clears Modified, leaving only what was last saved.
  Library.LoadUserFile();
  EXPECT_FALSE(Library.Modified());
  EXPECT_EQ(Library.UserRows(), (std::vector<TMotorRow>{Panasonic400()}));
}

TEST_F(MotorLibraryTest, ASaveThatCannotWriteSaysWhy) {
  // A file where the user's folder should be: the folder cannot be made, nothing is written.
  WriteAll(Path(QStringLiteral("占位")), "x");
  // A file, not a folder, sits where the user file's folder should be, so the folder cannot be
  // created. The file is only opened when saving, so the state is still Absent.
  TMotorLibrary Library(Path(QStringLiteral("占位/motors.csv")));
  EXPECT_EQ(Library.UserFileState(), TMotorLibrary::TUserFileState::Absent);
  ASSERT_EQ(Library.AddRow(Panasonic400()), std::nullopt);
  // A failed write throws ESaveError, separate from the EMotorSaveRefused thrown for a damaged
  // file.
  EXPECT_THROW(Library.SaveUserFile(), ESaveError);
  // The unsaved rows and Modified survive the failure, so the save can be tried again.
  EXPECT_TRUE(Library.Modified()) << "the rows stay for another try";
  // The file standing in the folder's place keeps its contents.
  EXPECT_EQ(ReadAll(Path(QStringLiteral("占位"))), "x");
}
