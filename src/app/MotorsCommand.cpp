/*
 * Lists the motor library for the motors command, as JSON or as an aligned text table. RunMotors
 * builds the library and stops with a usage exit if the user's file cannot be read. It reports
 * each unreadable line on standard error, then writes one rendering to standard output through
 * WriteOutput. Both renderings take the entries in the order Entries() returns. JsonOf also lists
 * the line errors, and TextOf ends with a count of rows by source.
 */
#include "MotorsCommand.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "CommandMachine.h"
#include "DriveBrands.h"
#include "JsonWriter.h"
#include "MotorLibrary.h"

namespace {

QString Utf8(std::string_view text) {
  // Uses the pointer and the length, so the view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const char* SourceKey(TMotorSource source) {
  // Every source other than User is written as built-in.
  return source == TMotorSource::User ? "user" : "built-in";
}

// ---- JSON ---------------------------------------------------------------------------------------

template <typename T>
std::string OptionalJson(const std::optional<T>& value) {
  // An absent value becomes JSON null. A present one goes through JsonNumber, so encoder bits of
  // 17 print as 17.
  return value ? JsonNumber(static_cast<double>(*value)) : std::string("null");
}

std::string EntryJson(const TMotorEntry& entry) {
  const TMotorRow& r = entry.Row;
  return "{\"brand\": " + JsonQuote(Utf8(DriveBrandName(r.Brand))) +
         ", \"model\": " + JsonQuote(QString::fromStdString(r.Model)) +
         ", \"rated_power_w\": " + JsonNumber(r.RatedPower) +
         ", \"rated_torque_nm\": " + JsonNumber(r.RatedTorque) +
         ", \"peak_torque_nm\": " + JsonNumber(r.PeakTorque) +
         ", \"rated_speed_rpm\": " + JsonNumber(r.RatedSpeed) +
         ", \"max_speed_rpm\": " + JsonNumber(r.MaxSpeed) +
         ", \"rotor_inertia_kgcm2\": " + JsonNumber(r.RotorInertia) +
         ", \"rotor_inertia_brake_kgcm2\": " + OptionalJson(r.BrakeInertia) +
         ", \"encoder_bits\": " + OptionalJson(r.EncoderBits) + ", \"source\": \"" + SourceKey(entry.Source) +
         "\"}";
}

QByteArray JsonOf(const TMotorLibrary& library) {
  const std::vector<TMotorEntry> entries = library.Entries();
  std::string out = "{\"motors\": [";
  // Every entry starts on its own indented line, with a comma before each one after the first.
  // With no entries the array is just [].
  for (std::size_t i = 0; i < entries.size(); ++i) out += (i > 0 ? ",\n  " : "\n  ") + EntryJson(entries[i]);
  out += "],\n \"errors\": [";
  const std::vector<TMotorLineError>& errors = library.UserFileErrors();
  for (std::size_t i = 0; i < errors.size(); ++i) {
    // Every error names the same file, the user's motor file, together with its line number.
    out += (i > 0 ? ",\n  " : "\n  ") + std::string("{\"file\": ") + JsonQuote(library.UserFile()) +
           ", \"line\": " + std::to_string(errors[i].Line) +
           ", \"reason\": " + JsonQuote(QString::fromStdString(errors[i].Reason)) + "}";
  }
  return QByteArray::fromStdString(out + "]}\n");
}

// ---- Text ---------------------------------------------------------------------------------------

// The columns of the table: the motor file's ten, then the source.
constexpr std::size_t kTextColumns = kMotorColumnCount + 1;

QStringList CellsOf(const TMotorEntry& entry) {
  const TMotorRow& r = entry.Row;
  const auto number = [](double value) { return Utf8(MotorNumberText(value)); };
  // One cell per column, in the order of the titles. TextOf reads kTextColumns cells from each
  // list, so this list and the titles must both have that many. A missing brake inertia shows 无,
  // and unknown encoder bits show 未知.
  return {Utf8(DriveBrandName(r.Brand)),
          QString::fromStdString(r.Model),
          number(r.RatedPower),
          number(r.RatedTorque),
          number(r.PeakTorque),
          number(r.RatedSpeed),
          number(r.MaxSpeed),
          number(r.RotorInertia),
          r.BrakeInertia ? number(*r.BrakeInertia) : QStringLiteral("无"),
          r.EncoderBits ? QString::number(*r.EncoderBits) : QStringLiteral("未知"),
          entry.Source == TMotorSource::User ? QStringLiteral("用户") : QStringLiteral("内置")};
}

// The titles and one line per row, aligned by display width (figures right, brand, model and source
// left), then the count of rows by source.
QByteArray TextOf(const TMotorLibrary& library) {
  const std::vector<TMotorEntry> entries = library.Entries();
  std::vector<QStringList> table;
  QStringList titles;
  for (const TMotorColumn& column : kMotorColumns) titles << Utf8(column.Title);
  titles << QStringLiteral("来源");
  table.push_back(titles);
  for (const TMotorEntry& entry : entries) table.push_back(CellsOf(entry));
  // Each width is the largest display width in that column over the titles and all rows. For
  // example, if a column's title is 4 columns wide and its widest value is 750, the width is 4,
  // and 750 gets one blank on the left.
  std::array<int, kTextColumns> widths{};
  for (const QStringList& cells : table) {
    for (std::size_t c = 0; c < kTextColumns; ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(cells[static_cast<qsizetype>(c)]));
    }
  }
  QString out;
  for (const QStringList& cells : table) {
    QString line;
    for (std::size_t c = 0; c < kTextColumns; ++c) {
      const QString& cell = cells[static_cast<qsizetype>(c)];
      // Brand, model and the last column (the source) are left-aligned; the figures are
      // right-aligned.
      const bool right = c != 0 && c != 1 && c + 1 != kTextColumns;
      if (c > 0) line += QStringLiteral("  ");
      // The last column is not padded, so no line ends in blanks.
      line += c + 1 == kTextColumns ? cell : Padded(cell, widths[c], right);
    }
    out += line + u'\n';
  }
  const auto users = static_cast<std::size_t>(std::count_if(
      entries.begin(), entries.end(), [](const TMotorEntry& e) { return e.Source == TMotorSource::User; }));
  // The built-in count is the total less the user rows.
  out += QStringLiteral("共 %1 个型号（内置 %2，用户 %3）\n")
             .arg(entries.size())
             .arg(entries.size() - users)
             .arg(users);
  return out.toUtf8();
}

}  // namespace

int RunMotors(const TCommandOptions& options) {
  const TMotorLibrary library;
  // An unreadable file stops here, before anything is written to standard output.
  if (library.UserFileState() == TMotorLibrary::TUserFileState::Unreadable) {
    PrintError(QStringLiteral("无法读取用户电机库文件: %1（%2）")
                   .arg(library.UserFile(), QString::fromStdString(library.UserFileFailure())));
    return kExitUsage;
  }
  // Line errors are only reported; the rows that were read are still listed.
  for (const TMotorLineError& error : library.UserFileErrors()) {
    PrintError(QStringLiteral("用户电机库文件 %1 第 %2 行无法读取: %3")
                   .arg(library.UserFile())
                   .arg(error.Line)
                   .arg(QString::fromStdString(error.Reason)));
  }
  try {
    // Any format other than Text gives JSON.
    WriteOutput(QString(), options.Format == TReportFormat::Text ? TextOf(library) : JsonOf(library));
  } catch (const ESaveError& failure) {
    PrintError(failure);
    return kExitUsage;
  }
  return kExitDone;
}
