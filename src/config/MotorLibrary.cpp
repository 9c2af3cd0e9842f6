/*
 * Keeps the motor library: the shipped rows, read once from resources, and the user's rows, loaded
 * from one motor file, checked for repeats, changed in memory and written back whole. LoadUserFile
 * sets the state, errors and failure that EditRefusal reads. Every change and SaveUserFile asks
 * EditRefusal first, so a Damaged or Unreadable file blocks them until it is loaded anew.
 * RowRefusal is the one check of a new or replacing row, and FModified marks changes since the
 * last load or save.
 */
#include "MotorLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

#include "AtomicFile.h"
#include "DriveBrands.h"

namespace {

// Wraps a file or folder name in the curly quotes that the Chinese messages put around names.
std::string Quoted(const QString& AText) {
  return "“" + AText.toStdString() + "”";
}

// The first row of ARows that is the same motor as ARow, the one at ASkip left out.
const TMotorRow* SameMotorIn(const std::vector<TMotorRow>& ARows, const TMotorRow& ARow,
                             std::optional<std::size_t> ASkip = std::nullopt) {
  // ASkip is compared with each index; when it holds no value it matches no index, so no row is
  // left out.
  for (std::size_t i = 0; i < ARows.size(); ++i) {
    if (i != ASkip && SameMotor(ARows[i], ARow)) return &ARows[i];
  }
  return nullptr;
}

std::vector<TMotorRow> ReadBuiltInRows() {
  std::vector<TMotorRow> Rows;
  // Only each file's rows are taken, in file order, one file after another; its state and errors
  // are not looked at here.
  for (const char* Name : kBuiltInMotorFiles) {
    // The shipped files are checked by the tests: each reads whole, no row repeats another.
    TMotorCsvFile File = ReadMotorCsvFile(QString::fromLatin1(Name));
    for (TMotorRow& Row : File.Csv.Rows) Rows.push_back(std::move(Row));
  }
  return Rows;
}

}  // namespace

const std::vector<TMotorRow>& BuiltInMotorRows() {
  // A function-local static: the resource files are read on the first call only, and the language
  // runs that initialisation once even across threads.
  static const std::vector<TMotorRow> kRows = ReadBuiltInRows();
  return kRows;
}

QString DefaultUserMotorFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QString::fromLatin1(kUserMotorFileName));
}

TMotorCsvFile ParseMotorImport(const QString& AFileName) {
  TMotorCsvFile File = ReadMotorCsvFile(AFileName);
  // A missing import file gives no empty preview: it becomes Unreadable with a reason, so the
  // caller shows it as a failure.
  if (File.State == TMotorCsvFile::TState::Absent) {
    File.State = TMotorCsvFile::TState::Unreadable;
    File.Failure = "文件不存在";
  }
  return File;
}

TMotorLibrary::TMotorLibrary(QString AUserFile) : FUserFile(std::move(AUserFile)) {
  LoadUserFile();
}

void TMotorLibrary::LoadUserFile() {
  // Everything from the previous load is cleared first, so an Absent or Unreadable result leaves
  // no old user rows or errors behind.
  FUserRows.clear();
  FErrors.clear();
  FFailure.clear();
  FModified = false;
  TMotorCsvFile File = ReadMotorCsvFile(FUserFile);
  switch (File.State) {
    case TMotorCsvFile::TState::Absent:
      FState = TUserFileState::Absent;
      return;
    case TMotorCsvFile::TState::Unreadable:
      FState = TUserFileState::Unreadable;
      FFailure = std::move(File.Failure);
      return;
    case TMotorCsvFile::TState::Read:
      break;
  }
  FErrors = std::move(File.Csv.Errors);
  std::vector<std::int32_t> KeptLines;  // the line of each row kept
  for (std::size_t i = 0; i < File.Csv.Rows.size(); ++i) {
    TMotorRow& Row = File.Csv.Rows[i];
    const std::int32_t Line = File.Csv.RowLines[i];
    // Built-in rows are checked before earlier user rows, so a row repeating both is reported
    // against the built-in one.
    if (const TMotorRow* BuiltIn = SameMotorIn(BuiltInMotorRows(), Row)) {
      FErrors.push_back({Line, "与内置电机 " + MotorRowName(*BuiltIn) + " 重复"});
    } else if (const TMotorRow* Earlier = SameMotorIn(FUserRows, Row)) {
      const std::int32_t EarlierLine = KeptLines[static_cast<std::size_t>(Earlier - FUserRows.data())];
      FErrors.push_back(
          {Line, "与第 " + std::to_string(EarlierLine) + " 行的 " + MotorRowName(*Earlier) + " 重复"});
    } else {
      FUserRows.push_back(std::move(Row));
      KeptLines.push_back(Line);
    }
  }
  // Parse errors come first and repeat errors are appended after them, so sorting by line puts all
  // of them in file order; stable keeps errors of one line in the order they were added.
  std::stable_sort(FErrors.begin(), FErrors.end(),
                   [](const TMotorLineError& a, const TMotorLineError& b) { return a.Line < b.Line; });
  // Damaged exactly when some line gave no row; EditRefusal relies on this when it reads
  // FErrors.front().
  FState = FErrors.empty() ? TUserFileState::Read : TUserFileState::Damaged;
}

std::optional<std::string> TMotorLibrary::EditRefusal() const {
  const std::string Keep = "；为免丢失文件中的内容，修正该文件并重新载入之前不能修改或保存用户电机";
  if (FState == TUserFileState::Unreadable) {
    return "无法读取用户电机库文件" + Quoted(FUserFile) + "（" + FFailure + "）" + Keep;
  }
  if (FState == TUserFileState::Damaged) {
    // Not empty here: LoadUserFile sets Damaged only when FErrors holds an error.
    const TMotorLineError& First = FErrors.front();
    std::string Text = "用户电机库文件" + Quoted(FUserFile) + "第 " + std::to_string(First.Line) +
                       " 行无法读取（" + First.Reason + "）";
    // Example: three bad lines give the first one's line and reason, then a total of 3.
    if (FErrors.size() > 1) Text += "，共 " + std::to_string(FErrors.size()) + " 行有误";
    return Text + Keep;
  }
  return std::nullopt;
}

std::vector<TMotorEntry> TMotorLibrary::Entries() const {
  std::vector<TMotorEntry> Out;
  Out.reserve(BuiltInRows().size() + FUserRows.size());
  for (const TMotorRow& Row : BuiltInRows()) Out.push_back({Row, TMotorSource::BuiltIn});
  for (const TMotorRow& Row : FUserRows) Out.push_back({Row, TMotorSource::User});
  return Out;
}

std::vector<TMotorEntry> TMotorLibrary::EntriesOfBrand(TMotorBrand Brand) const {
  std::vector<TMotorEntry> Out = Entries();
  std::erase_if(Out, [Brand](const TMotorEntry& e) { return e.Row.Brand != Brand; });
  return Out;
}

std::optional<TMotorEntry> TMotorLibrary::Find(TMotorBrand Brand, std::string_view Model) const {
  // Built-in rows are searched first, so a match among them is returned before any user row.
  for (const TMotorRow& Row : BuiltInRows()) {
    if (Row.Brand == Brand && SameMotorModel(Row.Model, Model))
      return TMotorEntry{Row, TMotorSource::BuiltIn};
  }
  if (const std::optional<std::size_t> i = UserIndex(Brand, Model)) {
    return TMotorEntry{FUserRows[*i], TMotorSource::User};
  }
  return std::nullopt;
}

std::optional<std::size_t> TMotorLibrary::UserIndex(TMotorBrand Brand, std::string_view Model) const {
  for (std::size_t i = 0; i < FUserRows.size(); ++i) {
    if (FUserRows[i].Brand == Brand && SameMotorModel(FUserRows[i].Model, Model)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> TMotorLibrary::RowRefusal(const TMotorRow& Row,
                                                     std::optional<std::size_t> Skip) const {
  // The checks run in this order: the file's refusal outranks any problem of the row, and a broken
  // rule of the row outranks a repeat.
  if (std::optional<std::string> Refusal = EditRefusal()) return Refusal;
  if (std::optional<std::string> Problem = MotorRowProblem(Row)) return Problem;
  if (const TMotorRow* BuiltIn = SameMotorIn(BuiltInRows(), Row)) {
    return MotorRowName(*BuiltIn) + " 是内置电机，不能再作为用户电机添加";
  }
  // Skip leaves out the row being replaced, so a replacement may keep its own brand and model.
  if (const TMotorRow* User = SameMotorIn(FUserRows, Row, Skip)) {
    return "用户电机中已有 " + MotorRowName(*User);
  }
  return std::nullopt;
}

std::optional<std::string> TMotorLibrary::AddRow(const TMotorRow& Row) {
  if (std::optional<std::string> Refusal = RowRefusal(Row, std::nullopt)) return Refusal;
  FUserRows.push_back(Row);
  FModified = true;
  return std::nullopt;
}

std::vector<TMotorRefusal> TMotorLibrary::AddRows(const std::vector<TMotorRow>& Rows) {
  std::vector<TMotorRefusal> Refusals;
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    // Each AddRow sees the rows added before it, so a repeat within Rows is refused; the index is
    // the position in Rows, not in the library.
    if (std::optional<std::string> Refusal = AddRow(Rows[i])) Refusals.push_back({i, std::move(*Refusal)});
  }
  return Refusals;
}

std::optional<std::string> TMotorLibrary::ReplaceRow(TMotorBrand Brand, std::string_view Model,
                                                     const TMotorRow& Row) {
  // Checked before the lookup, so a blocked file reports its own reason rather than a missing row.
  if (std::optional<std::string> Refusal = EditRefusal()) return Refusal;
  const std::optional<std::size_t> Index = UserIndex(Brand, Model);
  if (!Index) {
    return "用户电机中没有 " + std::string(DriveBrandName(Brand)) + " " + std::string(Model);
  }
  if (std::optional<std::string> Refusal = RowRefusal(Row, Index)) return Refusal;
  FUserRows[*Index] = Row;
  FModified = true;
  return std::nullopt;
}

std::optional<std::string> TMotorLibrary::DeleteRow(TMotorBrand Brand, std::string_view Model) {
  if (std::optional<std::string> Refusal = EditRefusal()) return Refusal;
  const std::optional<std::size_t> Index = UserIndex(Brand, Model);
  if (!Index) {
    return "用户电机中没有 " + std::string(DriveBrandName(Brand)) + " " + std::string(Model);
  }
  FUserRows.erase(FUserRows.begin() + static_cast<std::ptrdiff_t>(*Index));
  FModified = true;
  return std::nullopt;
}

void TMotorLibrary::SaveUserFile() {
  if (std::optional<std::string> Refusal = EditRefusal()) throw EMotorSaveRefused(*Refusal);
  const QString Folder = QFileInfo(FUserFile).absolutePath();
  // mkpath also succeeds when the folder already exists; it is needed for the first save, when the
  // file is Absent.
  if (!QDir().mkpath(Folder)) {
    throw ESaveError("无法保存文件" + Quoted(FUserFile) + "：无法创建文件夹" + Quoted(Folder));
  }
  // When the write throws, the state and FModified stay as they were; only a finished write turns
  // an Absent file into Read.
  WriteFileAtomically(FUserFile, MotorCsvBytes(FUserRows));
  FState = TUserFileState::Read;
  FModified = false;
}
