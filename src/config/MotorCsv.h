#pragma once
// The motor file: rows of the motor library as comma-separated text, one motor a line, in the ten
// columns of kMotorColumns. This is the form of the shipped catalogue (data/), of the user's own
// rows and of a file to import, so that a spreadsheet program can write and read it.
//
// Reading:
// - the bytes are UTF-8 (with or without a byte order mark) or, when they are not valid UTF-8,
//   code page 936 (GBK, what spreadsheet programs on Chinese Windows write), decoded by the
//   program's own table (ChineseCodePage.h); bytes that are neither, or hold a NUL byte, are not a
//   motor file at all;
// - lines end in LF or CR LF; a line whose first character other than blanks is "#" is a comment;
//   an empty line, or one of blanks and commas only (spreadsheets write those), is skipped; the
//   first other line may name the columns (their keys or their Chinese titles) and is then skipped;
// - a field may stand in double quotes (a quote inside doubled), blanks around an unquoted field
//   are dropped; numbers are decimal with a full stop and an optional exponent, in any locale; an
//   empty brake inertia means no brake version, an empty encoder field an unknown encoder;
// - every other line is one row; a line that is not a row meeting MotorRowProblem's rules is left
//   out and named, with its line number (1-based, every physical line counted) and the reason.
//
// Writing: UTF-8 with a byte order mark (so that spreadsheet programs on Windows see UTF-8), CR LF
// line ends (as they write them, and as the configuration file has them), the line of column keys
// first, numbers in MotorNumberText's form, which reads back as the same double.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "MotorRow.h"

// A column of the motor file: the key the header line names it by and its Chinese title (also
// accepted as a header).
struct TMotorColumn {
  std::string_view Key;
  std::string_view Title;
};
inline constexpr std::size_t kMotorColumnCount = 10;
extern const std::array<TMotorColumn, kMotorColumnCount> kMotorColumns;

// A line of a motor file that gave no row.
struct TMotorLineError {
  std::int32_t Line = 0;  // 1-based, every physical line counted (comments and empty lines too)
  std::string Reason;     // Chinese

  bool operator==(const TMotorLineError&) const = default;
};

// The rows a motor file's text gives, with the line each came from, and the lines that gave none.
struct TMotorCsv {
  std::vector<TMotorRow> Rows;
  std::vector<std::int32_t> RowLines;  // the line of Rows[i], 1-based
  std::vector<TMotorLineError> Errors;
};

// The text of a motor file's bytes as described above; nothing when they are not text.
std::optional<QString> DecodeMotorCsv(QByteArrayView Bytes);

// The rows and the errors of a motor file's text. Duplicates are not looked for here: whether a row
// may join the library is the library's question (MotorLibrary.h).
TMotorCsv ParseMotorCsv(const QString& Text);

// The row that the ten field texts of one line give (in kMotorColumns' order, blanks around each
// dropped), read as a line of a motor file is; otherwise the reason (Chinese). A row editor checks
// what the user typed with the same rules as the file.
std::variant<TMotorRow, std::string> MotorRowOfFields(const std::array<QString, kMotorColumnCount>& Fields);

// The ten field texts of Row as a motor file writes them (an empty brake inertia or encoder when none).
std::array<QString, kMotorColumnCount> MotorRowFields(const TMotorRow& Row);

// The bytes of a motor file holding Rows, in their order, as described above. Rows are written as
// they are: only rows that meet MotorRowProblem's rules read back.
QByteArray MotorCsvBytes(const std::vector<TMotorRow>& Rows);

// A motor file read from disk.
struct TMotorCsvFile {
  enum class TState : std::uint8_t {
    Absent,      // no file of that name (nor a folder)
    Read,        // read as text; Csv holds its rows and errors
    Unreadable,  // a folder, a file that cannot be opened or read, or bytes that are not text
  };
  TState State = TState::Absent;
  std::string Failure;  // Unreadable: the reason, in Chinese
  TMotorCsv Csv;
};

// Reads and parses the motor file AFileName.
TMotorCsvFile ReadMotorCsvFile(const QString& AFileName);
