// The motor file: how its bytes become text, how its lines become rows or named errors, and that
// what it writes reads back as the same rows.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "MotorCsv.h"
#include "MotorTestRows.h"

namespace {

// Checks the motor CSV code from both ends. DecodeMotorCsv turns raw bytes into text, and
// ParseMotorCsv splits that text into rows, the source line of each row, and per-line errors.
// MotorCsvBytes writes rows out again, and MotorRowFields and MotorRowOfFields turn one row into
// its ten text fields and back. The tests chain these the way the program does: bytes are decoded,
// then parsed, then compared with rows built by MakeMotorRow. kGoodLine is a valid mbYaskawa row;
// it sits around each bad line and supplies the model the first row must keep.
const char* const kGoodLine = "安川,SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,0.0739,24";

// QString::fromStdString reads the std::string as UTF-8, so the Chinese literals in this source
// reach the parser as the same characters.
QString Utf8(const std::string& AText) {
  return QString::fromStdString(AText);
}

}  // namespace

TEST(MotorCsv, EachBadLineIsLeftOutWithItsReason) {
  struct TCase {
    const char* Line;
    const char* Reason;
  };
  // Each case breaks exactly one rule, so each line yields one reason. An empty encoder field is
  // allowed, so the first case fails only on its brand. A trailing comma adds an eleventh, empty
  // column. An unquoted comma inside the model splits it into an extra column. The number cases
  // reject a unit suffix, a full-width comma, inf, nan, an overflowing 1e999 and hex.
  const TCase Cases[] = {
      {"西门子,1FK7032,750,2.4,7.2,3000,6000,0.6,,",
       "品牌“西门子”不是电机库的品牌（应为 安川、松下、台达 或 三洋）"},
      {"栎澜Q6,Q6-750,750,2.39,7.16,3000,5000,1.6,,", "栎澜Q6 为本公司系列，不属于电机库"},
      {",SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,0.0739,24", "品牌为空"},
      {"安川,,100,0.318,1.11,3000,6000,0.0659,0.0739,24", "型号为空"},
      {"安川,SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,0.0739", "应有 10 列，此行为 9 列"},
      {"安川,SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,0.0739,24,", "应有 10 列，此行为 11 列"},
      {"安川,SGM7J,01A,100,0.318,1.11,3000,6000,0.0659,0.0739,24", "应有 10 列，此行为 11 列"},
      {"安川,\"SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,0.0739,24", "第 2 列的引号未闭合"},
      {"安川,\"SGM7J\"-01A,100,0.318,1.11,3000,6000,0.0659,0.0739,24", "第 2 列的引号后有多余的字符"},
      {"安川,SGM7J-01A,100W,0.318,1.11,3000,6000,0.0659,0.0739,24", "额定功率“100W”不是有限的十进制数"},
      {"安川,SGM7J-01A,100,0，318,1.11,3000,6000,0.0659,0.0739,24", "额定转矩“0，318”不是有限的十进制数"},
      {"安川,SGM7J-01A,100,0.318,inf,3000,6000,0.0659,0.0739,24", "峰值转矩“inf”不是有限的十进制数"},
      {"安川,SGM7J-01A,100,0.318,1.11,nan,6000,0.0659,0.0739,24", "额定转速“nan”不是有限的十进制数"},
      {"安川,SGM7J-01A,100,0.318,1.11,3000,1e999,0.0659,0.0739,24", "最高转速“1e999”不是有限的十进制数"},
      {"安川,SGM7J-01A,100,0.318,1.11,3000,6000,0x10,0.0739,24", "转子惯量“0x10”不是有限的十进制数"},
      {"安川,SGM7J-01A,100,0.318,1.11,3000,6000,,0.0739,24", "转子惯量为空"},
      {"安川,SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,无,24", "带抱闸转子惯量“无”不是有限的十进制数"},
      {"安川,SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,0.0739,24bit", "编码器位数“24bit”不是有限的十进制数"},
      {"安川,SGM7J-01A,-100,0.318,1.11,3000,6000,0.0659,0.0739,24",
       "额定功率应为大于 0 的有限数（此处为 -100）"},
      {"安川,SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,0,24",
       "带抱闸转子惯量应为大于 0 的有限数（此处为 0）；无抱闸版本时应留空"},
      {"安川,SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,0.0739,24.5",
       "编码器位数应为 10～31 的整数（此处为 24.5）"},
      {"安川,SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,0.0739,8", "编码器位数应为 10～31 的整数（此处为 8）"},
      {"安川,SGM7J-01A,100,0.318,0.3,3000,6000,0.0659,0.0739,24", "峰值转矩 0.3 小于额定转矩 0.318"},
      {"安川,SGM7J-01A,100,0.318,1.11,3000,2000,0.0659,0.0739,24", "最高转速 2000 低于额定转速 3000"},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Line);
    // The bad line between a good one and a comment: only it is left out, named by its line.
    const QString Text = Utf8(std::string("# 安川 Σ-7\n") + kMotorHeader + "\n" + kGoodLine + "\n\n" +
                              c.Line + "\n# 完\n" + kGoodLine + "\n");
    const TMotorCsv Csv = ParseMotorCsv(Text);
    // The whole error vector is compared, so any second error for the line would also fail the
    // case.
    EXPECT_EQ(Csv.Errors, (std::vector<TMotorLineError>{{5, c.Reason}}));
    EXPECT_EQ(Csv.RowLines, (std::vector<std::int32_t>{3, 7}));
    // ASSERT ends the case before Rows[0] is read when fewer than two rows came back.
    ASSERT_EQ(Csv.Rows.size(), 2U);
    EXPECT_EQ(Csv.Rows[0].Model, "SGM7J-01A");
  }
}

TEST(MotorCsv, CommentsHeadersQuotesAndEmptyLines) {
  // CR LF line ends, an indented comment, the Chinese titles as header, blanks around fields, a
  // quoted model with a comma and a quote, a line of separators only (spreadsheets write those), no
  // final line end.
  const QString Text = QStringLiteral(
      "  # 用户电机\r\n"
      "品牌,型号,额定功率(W),额定转矩(N·m),峰值转矩(N·m),额定转速(RPM),最高转速(RPM),转子惯量(kg·cm²),"
      "带抱闸转子惯量(kg·cm²),编码器位数\r\n"
      "\r\n"
      " 松下 , MHMF042L1 ,400, 1.27,4.46 ,3000,6500,0.67,,\r\n"
      ",,,,,,,,,\r\n"
      "台达,\"ECMA-C2,04\"\"S\"\"\",400,1.27,3.82,3000,5000,0.277,0.327,2E1\r\n"
      "三洋,R2AA06040F,400,1.27,4.8,3000,6000,0.268,, 17");
  const TMotorCsv Csv = ParseMotorCsv(Text);
  // The separator-only line gives no error; it is skipped like a blank line.
  EXPECT_EQ(Csv.Errors, std::vector<TMotorLineError>{});
  // Blanks around fields are trimmed (" 17" reads as 17). A doubled quote inside a quoted field
  // becomes one quote. The encoder field "2E1" is accepted as 20, so exponent notation passes both
  // the decimal check and the integer check.
  const std::vector<TMotorRow> Expected = {
      MakeMotorRow(mbPanasonic, "MHMF042L1", 400, 1.27, 4.46, 3000, 6500, 0.67, std::nullopt, std::nullopt),
      MakeMotorRow(mbDelta, "ECMA-C2,04\"S\"", 400, 1.27, 3.82, 3000, 5000, 0.277, 0.327, 20),
      MakeMotorRow(mbSanyo, "R2AA06040F", 400, 1.27, 4.8, 3000, 6000, 0.268, std::nullopt, 17),
  };
  EXPECT_EQ(Csv.Rows, Expected);
  EXPECT_EQ(Csv.RowLines, (std::vector<std::int32_t>{4, 6, 7}));
}

TEST(MotorCsv, OnlyTheFirstLineOfContentMayNameTheColumns) {
  const TMotorCsv Csv = ParseMotorCsv(Utf8(std::string(kGoodLine) + "\n" + kMotorHeader + "\n"));
  EXPECT_EQ(Csv.Rows.size(), 1U);
  EXPECT_EQ(
      Csv.Errors,
      (std::vector<TMotorLineError>{{2, "品牌“brand”不是电机库的品牌（应为 安川、松下、台达 或 三洋）"}}));
}

// UTF-8 is tried first and a leading byte order mark is dropped; otherwise the bytes are read as
// code page 936. A byte order mark followed by bytes that are not UTF-8 is rejected instead of
// falling back. A NUL byte, a UTF-16 byte order mark and a lead byte cut off at the end are
// rejected too.
TEST(MotorCsv, BytesAreUtf8OrElseCodePage936) {
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    // std::nullopt is the expected result when the bytes are refused as text.
    std::optional<QString> Text;
  };
  const TCase Cases[] = {
      {"UTF-8", QByteArray("安川,X"), QStringLiteral("安川,X")},
      {"UTF-8 with byte order mark", QByteArray("\xEF\xBB\xBF安川,X"), QStringLiteral("安川,X")},
      {"GBK", QByteArray("\xB0\xB2\xB4\xA8,X\r\n\xCB\xC9\xCF\xC2"), QStringLiteral("安川,X\r\n松下")},
      {"ASCII", QByteArray("# x\n"), QStringLiteral("# x\n")},
      {"GBK behind a byte order mark", QByteArray("\xEF\xBB\xBF\xB0\xB2\xB4\xA8"), std::nullopt},
      {"a NUL byte", QByteArray("a\0b", 3), std::nullopt},
      {"UTF-16", QByteArray("\xFF\xFE\x89\x5B", 4), std::nullopt},
      {"a GBK lead byte cut off", QByteArray("\xB0\xB2\xB4"), std::nullopt},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DecodeMotorCsv(c.Bytes), c.Text);
  }
}

TEST(MotorCsv, WrittenRowsReadBackAsTheSameRows) {
  // These rows test what the writer must get right. The model with a comma and quotes must be
  // quoted. The values 1.0/3 and 0.1+0.2 must be written with enough digits to compare equal as
  // doubles. 1e-7 and 6.02e23 need exponent form. The model with an inner space must keep that
  // space.
  const std::vector<TMotorRow> Rows = {
      MakeMotorRow(mbYaskawa, "SGM7J-A5A", 50, 0.159, 0.557, 3000, 6000, 0.0395, 0.0475, 24),
      MakeMotorRow(mbDelta, "ECMA-C2,04\"S\"", 400, 1.0 / 3, 1 + 0.1 + 0.2, 2999.999, 5000, 1e-7,
                   std::nullopt, std::nullopt),
      MakeMotorRow(mbSanyo, "R2 AA06040F", 123456.789, 1.27, 4.8, 3000, 6000, 6.02e23, 0.3, std::nullopt),
  };
  const QByteArray Bytes = MotorCsvBytes(Rows);
  EXPECT_TRUE(Bytes.startsWith("\xEF\xBB\xBF" + QByteArray(kMotorHeader) + "\r\n"));
  EXPECT_TRUE(Bytes.endsWith("\r\n"));
  // Four CR LF pairs: the header plus three rows.
  EXPECT_EQ(Bytes.count("\r\n"), 4);
  // The '\n' count matches the CR LF count, so no line, including the quoted model's, ends in a
  // bare LF.
  EXPECT_EQ(Bytes.count('\n'), 4) << "every line ends in CR LF";
  EXPECT_TRUE(Bytes.contains("\r\n安川,SGM7J-A5A,50,0.159,0.557,3000,6000,0.0395,0.0475,24\r\n"));
  // 6.02e23 is written as "6.02e+23", and a missing encoder value is written as an empty last
  // field.
  EXPECT_TRUE(Bytes.contains("\r\n三洋,R2 AA06040F,123456.789,1.27,4.8,3000,6000,6.02e+23,0.3,\r\n"));

  const std::optional<QString> Text = DecodeMotorCsv(Bytes);
  ASSERT_TRUE(Text.has_value());
  const TMotorCsv Csv = ParseMotorCsv(*Text);
  EXPECT_EQ(Csv.Errors, std::vector<TMotorLineError>{});
  EXPECT_EQ(Csv.Rows, Rows);
  // With no rows, only the byte order mark and the header line are written.
  EXPECT_EQ(MotorCsvBytes({}), "\xEF\xBB\xBF" + QByteArray(kMotorHeader) + "\r\n");
}

// A row editor's fields are read by the rules of a file's line: a row's own fields give it back,
// and a field the file would not read gives that line's reason.
TEST(MotorCsv, FieldsOfARowReadBackAndBadFieldsGiveTheLinesReason) {
  const std::vector<TMotorRow> Rows = {
      MakeMotorRow(mbYaskawa, "SGM7J-A5A", 50, 0.159, 0.557, 3000, 6000, 0.0395, 0.0475, 24),
      MakeMotorRow(mbDelta, "ECMA-C2,04\"S\"", 400, 1.0 / 3, 1.3, 2999.999, 5000, 1e-7, std::nullopt,
                   std::nullopt),
  };
  for (const TMotorRow& Row : Rows) {
    // The fields follow the column order, so index 8 is the brake rotor inertia.
    const std::array<QString, kMotorColumnCount> Fields = MotorRowFields(Row);
    const std::variant<TMotorRow, std::string> Read = MotorRowOfFields(Fields);
    ASSERT_TRUE(std::holds_alternative<TMotorRow>(Read)) << std::get<std::string>(Read);
    EXPECT_EQ(std::get<TMotorRow>(Read), Row);
  }
  // A row without a brake version gives a null QString at index 8, not "0".
  EXPECT_EQ(MotorRowFields(Rows[1])[8], QString()) << "no brake version: empty";

  // Each line makes ParseMotorCsv report exactly one error, so Errors[0] is that line's reason.
  const std::vector<std::string> BadLines = {
      "安川,SGM7J-01A,100,0.318,1.11,3000,6000,0.0659,0.0739,40",  // encoder bits out of range
      "安川,SGM7J-01A,100,0.318,0.2,3000,6000,0.0659,,24",         // peak below rated torque
      "栎澜Q6,Q6-01,100,0.318,1.11,3000,6000,0.0659,,24",          // not a library brand
      "安川,SGM7J-01A,1 00,0.318,1.11,3000,6000,0.0659,,24",       // not a number
  };
  for (const std::string& Line : BadLines) {
    const TMotorCsv Csv = ParseMotorCsv(Utf8(Line));
    ASSERT_EQ(Csv.Errors.size(), 1U) << Line;
    // A plain split on commas works here because none of these lines uses quotes, and each gives
    // ten parts.
    const QStringList Parts = Utf8(Line).split(QLatin1Char(','));
    std::array<QString, kMotorColumnCount> Fields;
    // The fields are padded with spaces to show that MotorRowOfFields trims them as the parser
    // does. The inner space of "1 00" stays, so it is still not a number.
    for (std::size_t c = 0; c < kMotorColumnCount; ++c) Fields[c] = QStringLiteral(" ") + Parts[c] + " ";
    const std::variant<TMotorRow, std::string> Read = MotorRowOfFields(Fields);
    ASSERT_TRUE(std::holds_alternative<std::string>(Read)) << Line;
    // The field reader and the file reader give the same reason string for the same bad values.
    EXPECT_EQ(std::get<std::string>(Read), Csv.Errors[0].Reason) << Line;
  }
}
