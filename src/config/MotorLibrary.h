#pragma once
// The motor library: the outside brands' motors a user can choose by model. It holds
//  - the built-in rows: the shipped catalogue files (data/, compiled in as resources under
//    ":/motors/"), read-only, never changed by the program;
//  - the user's rows: one motor file (MotorCsv.h), motors.csv in the user's application-data
//    folder, which the user adds to, edits and imports into through TMotorLibrary.
// A brand and model (SameMotor) names one motor: a user row never repeats a built-in row or another
// user row. A user file with a line that cannot be read is never written over: the program would
// drop that line, so changes and saves are refused until the user mends the file.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MotorCsv.h"
#include "MotorRow.h"
#include "ServoError.h"

// Where a row of the library comes from.
enum class TMotorSource : std::uint8_t {
  BuiltIn,  // a shipped catalogue file
  User,     // the user's motor file
};

// A row of the library with its source.
struct TMotorEntry {
  TMotorRow Row;
  TMotorSource Source = TMotorSource::BuiltIn;

  bool operator==(const TMotorEntry&) const = default;
};

// A row the library did not take: its index among the rows given, and the reason (Chinese).
struct TMotorRefusal {
  std::size_t Index = 0;
  std::string Reason;

  bool operator==(const TMotorRefusal&) const = default;
};

// A save of the user's rows refused because the user's file could not be read whole: the reason
// names the file and its first bad line (or why it could not be read at all). The file is left as
// it is; the user mends it (the dialog offers its folder) and the library is loaded anew.
class EMotorSaveRefused final : public EServoError {
 public:
  explicit EMotorSaveRefused(const std::string& description) : EServoError(description) {}
};

// The shipped catalogue files, as resource names.
inline constexpr std::array<const char*, 1> kBuiltInMotorFiles = {":/motors/motors-sigma7.csv"};

// The rows of the shipped catalogue files, in file order; read once.
const std::vector<TMotorRow>& BuiltInMotorRows();

// The name of the user's motor file in the application-data folder.
inline constexpr const char* kUserMotorFileName = "motors.csv";
// The user's motor file: kUserMotorFileName in QStandardPaths' writable AppDataLocation, which
// depends on the organisation and program names (ProgramIdentity.h) that both programs set.
QString DefaultUserMotorFile();

// A file to import, read as a preview: its rows and the lines that gave none (State Read), or why
// it could not be read at all (State Unreadable, a missing file included). Nothing joins the library
// until the caller passes the rows to TMotorLibrary::AddRows.
TMotorCsvFile ParseMotorImport(const QString& AFileName);

class TMotorLibrary final {
 public:
  // What became of the last read of the user's file.
  enum class TUserFileState : std::uint8_t {
    Absent,      // there is none yet: no user rows; the first save creates it and its folder
    Read,        // every line read (or the file was saved since)
    Damaged,     // lines that gave no row: UserFileErrors() names them; changes and saves refused
    Unreadable,  // not read at all: UserFileFailure() says why; changes and saves refused
  };

  // The library over the built-in rows and the user's file AUserFile, read at once.
  explicit TMotorLibrary(QString AUserFile = DefaultUserMotorFile());

  TMotorLibrary(const TMotorLibrary&) = delete;
  TMotorLibrary& operator=(const TMotorLibrary&) = delete;

  // Reads the user's file anew; changes not saved are dropped. A line that gives no row, and a row
  // that repeats a built-in one or one of an earlier line, is an error of its line.
  void LoadUserFile();

  const QString& UserFile() const { return FUserFile; }
  TUserFileState UserFileState() const { return FState; }
  // Damaged: the lines that gave no row, by line number.
  const std::vector<TMotorLineError>& UserFileErrors() const { return FErrors; }
  // Unreadable: why (Chinese); empty otherwise.
  const std::string& UserFileFailure() const { return FFailure; }
  // Why the user's rows can neither change nor be saved now (the file is Damaged or Unreadable),
  // naming the file and its first bad line; nothing when they can.
  std::optional<std::string> EditRefusal() const;
  // The user's rows changed since the file was read or saved.
  bool Modified() const { return FModified; }

  const std::vector<TMotorRow>& BuiltInRows() const { return BuiltInMotorRows(); }
  const std::vector<TMotorRow>& UserRows() const { return FUserRows; }

  // Every row with its source: the built-in rows, then the user's, each in its order.
  std::vector<TMotorEntry> Entries() const;
  // The rows of one brand, in the same order.
  std::vector<TMotorEntry> EntriesOfBrand(TMotorBrand Brand) const;
  // The row of that brand and model (SameMotorModel); nothing when the library has none.
  std::optional<TMotorEntry> Find(TMotorBrand Brand, std::string_view Model) const;

  // Adds Row at the end of the user's rows; returns the reason when it is refused: EditRefusal, a
  // rule of MotorRowProblem, or the brand and model of a built-in or user row.
  std::optional<std::string> AddRow(const TMotorRow& Row);
  // Adds each of Rows in turn as AddRow does (so a later row repeating an earlier one of Rows is
  // refused); returns the refused ones, by index, in order.
  std::vector<TMotorRefusal> AddRows(const std::vector<TMotorRow>& Rows);
  // Puts Row in place of the user row of brand Brand and model Model; refused as AddRow, with the
  // replaced row itself not counting as a repeat, or when there is no such user row.
  std::optional<std::string> ReplaceRow(TMotorBrand Brand, std::string_view Model, const TMotorRow& Row);
  // Removes the user row of brand Brand and model Model; refused on EditRefusal or when there is no
  // such user row (a built-in row cannot be removed).
  std::optional<std::string> DeleteRow(TMotorBrand Brand, std::string_view Model);

  // Writes the user's rows to the user's file atomically (AtomicFile.h), creating its folder when
  // missing. Throws EMotorSaveRefused on EditRefusal (nothing is written) and ESaveError when the
  // file cannot be written (the previous file stays whole).
  void SaveUserFile();

 private:
  // Why Row cannot stand among the user's rows, the one at Skip (when given) left out.
  std::optional<std::string> RowRefusal(const TMotorRow& Row, std::optional<std::size_t> Skip) const;
  std::optional<std::size_t> UserIndex(TMotorBrand Brand, std::string_view Model) const;

  QString FUserFile;
  std::vector<TMotorRow> FUserRows;
  TUserFileState FState = TUserFileState::Absent;
  std::vector<TMotorLineError> FErrors;
  std::string FFailure;
  bool FModified = false;
};
