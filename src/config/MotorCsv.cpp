/*
 * Reads and writes the motor library's CSV text. Bytes are decoded as UTF-8 (with or without a
 * byte order mark), or otherwise as code page 936. ParseMotorCsv then splits lines into fields,
 * skips blank lines, '#' lines and an optional first header line, and checks each remaining
 * ten-field line into a TMotorRow, recording a reason with its line number for every line it
 * rejects. MotorCsvBytes writes rows back as UTF-8 with a byte order mark, a key header and CR LF
 * line ends, a form that reads back as a header plus the same rows. MotorRowOfFields and
 * MotorRowFields carry one row to and from ten texts through the same checks and number form.
 */
#include "MotorCsv.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <variant>

#include "AtomicFile.h"
#include "ChineseCodePage.h"
#include "DriveBrands.h"

// The order here is the file's column order. It matches TColumnIndex and kFieldNames index by
// index, so all three must change together.
const std::array<TMotorColumn, kMotorColumnCount> kMotorColumns = {{
    {"brand", "品牌"},
    {"model", "型号"},
    {"rated_power_w", "额定功率(W)"},
    {"rated_torque_nm", "额定转矩(N·m)"},
    {"peak_torque_nm", "峰值转矩(N·m)"},
    {"rated_speed_rpm", "额定转速(RPM)"},
    {"max_speed_rpm", "最高转速(RPM)"},
    {"rotor_inertia_kgcm2", "转子惯量(kg·cm²)"},
    {"rotor_inertia_brake_kgcm2", "带抱闸转子惯量(kg·cm²)"},
    {"encoder_bits", "编码器位数"},
}};

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The Chinese name of each rating column in the reasons, by column index.
constexpr std::array<const char*, kMotorColumnCount> kFieldNames = {
    "品牌",     "型号",     "额定功率", "额定转矩",       "峰值转矩",
    "额定转速", "最高转速", "转子惯量", "带抱闸转子惯量", "编码器位数"};

enum TColumnIndex : std::size_t {
  ciBrand,
  ciModel,
  ciRatedPower,
  ciRatedTorque,
  ciPeakTorque,
  ciRatedSpeed,
  ciMaxSpeed,
  ciRotorInertia,
  ciBrakeInertia,
  ciEncoderBits
};

std::string Quoted(const std::string& AText) {
  return "“" + AText + "”";
}

// The fields of one line, or the reason it cannot be split.
std::variant<QStringList, std::string> SplitFields(const QString& ALine) {
  // Quoted fields keep their inner spaces and take "" as one quote; unquoted fields are trimmed.
  // For example, a, "b ""c""" ,d gives a, b "c" and d. A trailing comma adds an empty last field,
  // and an empty line gives one empty field.
  QStringList Fields;
  qsizetype i = 0;
  const qsizetype n = ALine.size();
  while (true) {
    while (i < n && (ALine[i] == u' ' || ALine[i] == u'\t')) ++i;
    QString Field;
    if (i < n && ALine[i] == u'"') {
      ++i;
      bool Closed = false;
      while (i < n) {
        if (ALine[i] == u'"') {
          if (i + 1 < n && ALine[i + 1] == u'"') {
            Field += u'"';
            i += 2;
            continue;
          }
          ++i;
          Closed = true;
          break;
        }
        Field += ALine[i++];
      }
      // Column numbers in reasons count from 1, the field being read being the one after those
      // already collected.
      if (!Closed) return std::string("第 ") + std::to_string(Fields.size() + 1) + " 列的引号未闭合";
      while (i < n && (ALine[i] == u' ' || ALine[i] == u'\t')) ++i;
      if (i < n && ALine[i] != u',') {
        return std::string("第 ") + std::to_string(Fields.size() + 1) + " 列的引号后有多余的字符";
      }
    } else {
      const qsizetype Comma = ALine.indexOf(u',', i);
      const qsizetype End = Comma < 0 ? n : Comma;
      Field = ALine.mid(i, End - i).trimmed();
      i = End;
    }
    Fields << Field;
    if (i >= n) break;
    ++i;  // the comma
  }
  return Fields;
}

bool SameAscii(std::string_view A, std::string_view B) {
  const auto Lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [&Lower](char x, char y) { return Lower(x) == Lower(y); });
}

// The first content line names the columns: each field is its column's key or title.
bool IsHeader(const QStringList& AFields) {
  if (AFields.size() != static_cast<qsizetype>(kMotorColumnCount)) return false;
  for (std::size_t c = 0; c < kMotorColumnCount; ++c) {
    const std::string Field = AFields[static_cast<qsizetype>(c)].toStdString();
    // A header field may be the key, letter case aside, or the exact Chinese title, and both kinds
    // may be mixed in one line.
    if (!SameAscii(Field, kMotorColumns[c].Key) && Field != kMotorColumns[c].Title) return false;
  }
  return true;
}

// A finite decimal number with nothing else in the text; nothing otherwise.
std::optional<double> NumberOf(std::string_view AText) {
  if (AText.empty()) return std::nullopt;
  double Value = 0;
  const char* End = AText.data() + AText.size();
  // The general format accepts forms like "1.5" and "2e3" but not a leading '+' or spaces.
  // Infinities and NaN are rejected by the finiteness check.
  const auto Result = std::from_chars(AText.data(), End, Value, std::chars_format::general);
  if (Result.ec != std::errc() || Result.ptr != End || !std::isfinite(Value)) return std::nullopt;
  return Value;
}

std::string NotANumber(std::size_t AColumn, const std::string& AText) {
  return std::string(kFieldNames[AColumn]) + Quoted(AText) + "不是有限的十进制数";
}

std::string BrandProblem(const std::string& AText) {
  if (AText.empty()) return "品牌为空";
  if (AText == DriveBrandName(mbQ6)) return AText + " 为本公司系列，不属于电机库";
  std::string Names;
  for (std::size_t b = 0; b < kLibraryBrands.size(); ++b) {
    // Joins the library brands as "A、B 或 C"; a single brand gets no separator.
    if (b > 0) Names += b + 1 == kLibraryBrands.size() ? " 或 " : "、";
    Names += DriveBrandName(kLibraryBrands[b]);
  }
  return "品牌" + Quoted(AText) + "不是电机库的品牌（应为 " + Names + "）";
}

// The row of ten fields, or the reason they are not one.
std::variant<TMotorRow, std::string> RowOf(const QStringList& AFields) {
  // AFields must hold exactly kMotorColumnCount entries, because they are indexed without a check.
  // ParseMotorCsv checks the count first, and MotorRowOfFields always passes ten.
  std::array<std::string, kMotorColumnCount> Texts;
  for (std::size_t c = 0; c < kMotorColumnCount; ++c)
    Texts[c] = AFields[static_cast<qsizetype>(c)].toStdString();

  TMotorRow Row;
  const std::optional<TMotorBrand> Brand = LibraryBrandByName(Texts[ciBrand]);
  if (!Brand) return BrandProblem(Texts[ciBrand]);
  Row.Brand = *Brand;
  Row.Model = Texts[ciModel];

  const std::pair<std::size_t, double*> Ratings[] = {
      {ciRatedPower, &Row.RatedPower}, {ciRatedTorque, &Row.RatedTorque}, {ciPeakTorque, &Row.PeakTorque},
      {ciRatedSpeed, &Row.RatedSpeed}, {ciMaxSpeed, &Row.MaxSpeed},       {ciRotorInertia, &Row.RotorInertia},
  };
  for (const auto& [Column, Target] : Ratings) {
    // The six ratings are required. An empty one and a non-numeric one get different reasons.
    if (Texts[Column].empty()) return std::string(kFieldNames[Column]) + "为空";
    const std::optional<double> Value = NumberOf(Texts[Column]);
    if (!Value) return NotANumber(Column, Texts[Column]);
    *Target = *Value;
  }
  // Brake inertia and encoder bits may be left empty; the row then holds no value for them.
  if (!Texts[ciBrakeInertia].empty()) {
    Row.BrakeInertia = NumberOf(Texts[ciBrakeInertia]);
    if (!Row.BrakeInertia) return NotANumber(ciBrakeInertia, Texts[ciBrakeInertia]);
  }
  if (!Texts[ciEncoderBits].empty()) {
    const std::optional<double> Bits = NumberOf(Texts[ciEncoderBits]);
    if (!Bits) return NotANumber(ciEncoderBits, Texts[ciEncoderBits]);
    // A whole number within reach of the rule; the rule itself names the ones outside 10..31.
    if (*Bits != std::floor(*Bits) || std::fabs(*Bits) > 1e6) return EncoderBitsProblem(Texts[ciEncoderBits]);
    Row.EncoderBits = static_cast<std::int32_t>(*Bits);
  }
  // Checks across fields that are not tied to a single column are left to MotorRowProblem, whose
  // reason is returned as it is.
  if (std::optional<std::string> Problem = MotorRowProblem(Row)) return *Problem;
  return Row;
}

bool AllEmpty(const QStringList& AFields) {
  // A line of nothing but commas and spaces counts as blank and is skipped without a reason.
  return std::all_of(AFields.begin(), AFields.end(), [](const QString& f) { return f.isEmpty(); });
}

// A field as the file writes it: in double quotes when it holds a comma or a quote.
std::string CsvField(const std::string& AText) {
  // say "x", y is written as "say ""x"", y", the form SplitFields reads back.
  if (AText.find_first_of(",\"") == std::string::npos) return AText;
  std::string Out = "\"";
  for (const char c : AText) {
    if (c == '"') Out += '"';
    Out += c;
  }
  return Out + "\"";
}

}  // namespace

std::variant<TMotorRow, std::string> MotorRowOfFields(const std::array<QString, kMotorColumnCount>& Fields) {
  QStringList fields;
  // Each text is trimmed like an unquoted file field, then checked by the same rules as a file
  // line.
  for (const QString& field : Fields) fields << field.trimmed();
  return RowOf(fields);
}

std::array<QString, kMotorColumnCount> MotorRowFields(const TMotorRow& Row) {
  std::array<QString, kMotorColumnCount> fields;
  const TDriveBrand* brand = DriveBrandOf(Row.Brand);
  // A brand that DriveBrandOf does not know leaves the brand field empty.
  if (brand != nullptr)
    fields[ciBrand] = QString::fromUtf8(brand->Name.data(), static_cast<qsizetype>(brand->Name.size()));
  fields[ciModel] = QString::fromStdString(Row.Model);
  const auto number = [](double AValue) { return QString::fromStdString(MotorNumberText(AValue)); };
  fields[ciRatedPower] = number(Row.RatedPower);
  fields[ciRatedTorque] = number(Row.RatedTorque);
  fields[ciPeakTorque] = number(Row.PeakTorque);
  fields[ciRatedSpeed] = number(Row.RatedSpeed);
  fields[ciMaxSpeed] = number(Row.MaxSpeed);
  fields[ciRotorInertia] = number(Row.RotorInertia);
  if (Row.BrakeInertia) fields[ciBrakeInertia] = number(*Row.BrakeInertia);
  if (Row.EncoderBits) fields[ciEncoderBits] = QString::number(*Row.EncoderBits);
  return fields;
}

std::optional<QString> DecodeMotorCsv(QByteArrayView Bytes) {
  // Any NUL byte means the bytes are not text in either encoding.
  if (std::find(Bytes.begin(), Bytes.end(), '\0') != Bytes.end()) return std::nullopt;
  if (Bytes.startsWith(QByteArrayView(kUtf8Bom.data(), static_cast<qsizetype>(kUtf8Bom.size())))) {
    Bytes = Bytes.sliced(static_cast<qsizetype>(kUtf8Bom.size()));
    // A byte order mark says UTF-8: bytes that are not are no text, not another code page.
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString Text = Utf8.decode(Bytes);
    if (Utf8.hasError()) return std::nullopt;
    return Text;
  }
  // Without a byte order mark, UTF-8 is tried first, so plain ASCII always decodes as UTF-8. Code
  // page 936 is tried only when UTF-8 fails.
  QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString Text = Utf8.decode(Bytes);
  if (!Utf8.hasError()) return Text;
  return DecodeCodePage936(Bytes);
}

TMotorCsv ParseMotorCsv(const QString& Text) {
  TMotorCsv Csv;
  // Splitting on LF and dropping one trailing CR per line reads LF and CR LF files alike.
  const QStringList Lines = Text.split(u'\n');
  bool HeaderPossible = true;
  for (qsizetype i = 0; i < Lines.size(); ++i) {
    // Line numbers count every physical line from 1, including blank and comment lines, so a
    // reason points at the line an editor shows.
    const auto LineNo = static_cast<std::int32_t>(i + 1);
    QString Line = Lines[i];
    if (Line.endsWith(u'\r')) Line.chop(1);
    const QString Trimmed = Line.trimmed();
    if (Trimmed.isEmpty() || Trimmed.startsWith(u'#')) continue;
    const std::variant<QStringList, std::string> Split = SplitFields(Line);
    if (const auto* Reason = std::get_if<std::string>(&Split)) {
      Csv.Errors.push_back({LineNo, *Reason});
      HeaderPossible = false;
      continue;
    }
    const QStringList& Fields = std::get<QStringList>(Split);
    if (AllEmpty(Fields)) continue;
    // Only the first line with content may be a header. std::exchange returns the old flag and
    // clears it, and a first line that failed to split also uses up that chance. A header with the
    // wrong column count is reported like any other line.
    if (std::exchange(HeaderPossible, false) && IsHeader(Fields)) continue;
    if (Fields.size() != static_cast<qsizetype>(kMotorColumnCount)) {
      Csv.Errors.push_back({LineNo, "应有 " + std::to_string(kMotorColumnCount) + " 列，此行为 " +
                                        std::to_string(Fields.size()) + " 列"});
      continue;
    }
    std::variant<TMotorRow, std::string> Row = RowOf(Fields);
    if (auto* Reason = std::get_if<std::string>(&Row)) {
      Csv.Errors.push_back({LineNo, std::move(*Reason)});
      continue;
    }
    Csv.Rows.push_back(std::move(std::get<TMotorRow>(Row)));
    // RowLines runs in parallel with Rows, giving each accepted row the line it came from.
    Csv.RowLines.push_back(LineNo);
  }
  return Csv;
}

QByteArray MotorCsvBytes(const std::vector<TMotorRow>& Rows) {
  const auto Optional = [](const auto& Value) {
    // Encoder bits are integers and are converted to double so that both optional columns use the
    // same number form.
    return Value ? MotorNumberText(static_cast<double>(*Value)) : std::string();
  };
  // The byte order mark makes DecodeMotorCsv read the file back as UTF-8 only.
  std::string Out(kUtf8Bom);
  for (std::size_t c = 0; c < kMotorColumnCount; ++c) {
    if (c > 0) Out += ',';
    Out += kMotorColumns[c].Key;
  }
  Out += "\r\n";
  for (const TMotorRow& Row : Rows) {
    Out += std::string(DriveBrandName(Row.Brand)) + ',' + CsvField(Row.Model);
    for (const double Value :
         {Row.RatedPower, Row.RatedTorque, Row.PeakTorque, Row.RatedSpeed, Row.MaxSpeed, Row.RotorInertia}) {
      Out += ',' + MotorNumberText(Value);
    }
    Out += ',' + Optional(Row.BrakeInertia) + ',' + Optional(Row.EncoderBits) + "\r\n";
  }
  return QByteArray::fromStdString(Out);
}

TMotorCsvFile ReadMotorCsvFile(const QString& AFileName) {
  TMotorCsvFile Result;
  const QFileInfo Info(AFileName);
  // A missing file returns the result as constructed, with no failure text.
  if (!Info.exists()) return Result;
  // Unreadable is set before the checks, so every early return below reports it with a failure
  // reason.
  Result.State = TMotorCsvFile::TState::Unreadable;
  if (Info.isDir()) {
    Result.Failure = "这是一个文件夹";
    return Result;
  }
  QFile File(AFileName);
  if (!File.open(QIODevice::ReadOnly)) {
    Result.Failure = FileErrorText(File);
    return Result;
  }
  const QByteArray Bytes = File.readAll();
  if (File.error() != QFileDevice::NoError) {
    Result.Failure = FileErrorText(File);
    return Result;
  }
  const std::optional<QString> Text = DecodeMotorCsv(Bytes);
  if (!Text) {
    Result.Failure = "不是 UTF-8 或 GBK 编码的文本";
    return Result;
  }
  // Read means only that the file decoded. Rejected lines are still listed in Csv.Errors.
  Result.State = TMotorCsvFile::TState::Read;
  Result.Csv = ParseMotorCsv(*Text);
  return Result;
}
