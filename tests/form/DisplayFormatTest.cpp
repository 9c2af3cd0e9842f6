// Display formats of the numeric fields: how numbers are shown, rounded and read back.
#include <gtest/gtest.h>

#include <QLocale>
#include <ostream>

#include "TDisplayFormat.h"

namespace {

// One row of the format table: a format text, the value given to it, the text the field shows and
// the plain text it offers for editing, both compared under the C locale.
struct TFormatCase {
  const char* Format;
  double Value;
  const char* Shown;
  const char* Edit;  // the plain text offered while the field has the focus
};

class DisplayFormatShows : public testing::TestWithParam<TFormatCase> {};

TEST_P(DisplayFormatShows, FormatsAndOffersPlainTextForEditing) {
  const TFormatCase& c = GetParam();
  const TDisplayFormat format(QString::fromUtf8(c.Format));
  // The shown text carries the format's grouping, parentheses and units, as ",0;(,0)" turns -1234
  // into "(1,234)". The edit text drops them and keeps only the sign and the rounded digits, so
  // -1234 edits as "-1234".
  EXPECT_EQ(format.Format(c.Value, QLocale::c()).toStdString(), c.Shown);
  EXPECT_EQ(format.EditText(c.Value, QLocale::c()).toStdString(), c.Edit);
}

// The cases include -0.0001 under "0.###", which rounds to zero and is expected as a bare "0" with
// no minus sign. They also include 1234567.6 under ",0;(,0)", rounded up to "1,234,568".
INSTANTIATE_TEST_SUITE_P(
    Formats, DisplayFormatShows,
    testing::Values(
        TFormatCase{"0.###", 12.5, "12.5", "12.5"}, TFormatCase{"0.###", 1800, "1800", "1800"},
        TFormatCase{"0.###", 1.23456, "1.235", "1.235"}, TFormatCase{"0.###", 0.05, "0.05", "0.05"},
        TFormatCase{"0.###", 0, "0", "0"}, TFormatCase{"0.###", -2.5, "-2.5", "-2.5"},
        TFormatCase{"0.###", -0.0001, "0", "0"}, TFormatCase{"0.###", 123456789, "123456789", "123456789"},
        TFormatCase{",0;(,0)", 7, "7", "7"}, TFormatCase{",0;(,0)", 99999, "99,999", "99999"},
        TFormatCase{",0;(,0)", 1234567.6, "1,234,568", "1234568"}, TFormatCase{",0;(,0)", -3, "(3)", "-3"},
        TFormatCase{",0;(,0)", -1234, "(1,234)", "-1234"}, TFormatCase{"0.##mm", 12.5, "12.5mm", "12.5"},
        TFormatCase{"0.##mm", 1.237, "1.24mm", "1.24"}, TFormatCase{"0.##mm", 10, "10mm", "10"},
        TFormatCase{"0.##°", 360, "360°", "360"}, TFormatCase{"0.### N*m", 9.5, "9.5 N*m", "9.5"},
        TFormatCase{"0.### N*m", 0.12345, "0.123 N*m", "0.123"}));

// Decimals counts the places after the point in the format: two for "0.##mm" and none for
// ",0;(,0)". Round rounds to that count, so 6.5001 under ",0;(,0)" becomes 7.
TEST(DisplayFormat, RoundsToTheShownDecimals) {
  EXPECT_DOUBLE_EQ(TDisplayFormat(QStringLiteral("0.###")).Round(1.23456), 1.235);
  EXPECT_DOUBLE_EQ(TDisplayFormat(QStringLiteral("0.##mm")).Round(1.237), 1.24);
  EXPECT_DOUBLE_EQ(TDisplayFormat(QStringLiteral(",0;(,0)")).Round(6.5001), 7);
  EXPECT_EQ(TDisplayFormat(QStringLiteral("0.##mm")).Decimals(), 2);
  EXPECT_EQ(TDisplayFormat(QStringLiteral(",0;(,0)")).Decimals(), 0);
}

// A value is rounded as the field's fixed text reads back, whether it already has few decimals
// (taken as it is) or not: table values, ties of the binary value, negatives, large and tiny ones.
TEST(DisplayFormat, RoundsAsTheFixedTextReadsBack) {
  // The values include decimal ties such as 0.125 and 2.5, 1.0005 whose binary form lies near a
  // tie, 1e-5 below the last place of every format, and large ones whose fixed text runs to many
  // digits.
  const double values[] = {0.05,    1.62, 28.1,    136.6,         0.125, 0.0625, 2.5,    -0.5,
                           -1.2345, 1e-5, 6.02e22, 123456789.123, 3000,  0.1,    1.0005, 1e9 + 0.5};
  for (const int decimals : {0, 2, 3}) {
    // Zero decimals uses the format "0". Otherwise that many '#' follow "0.", giving "0.##" and
    // "0.###".
    const QString format = decimals == 0 ? QStringLiteral("0") : "0." + QString(decimals, u'#');
    const TDisplayFormat display(format);
    for (const double v : values) {
      // The expected value is the fixed text with the same decimals read back as a double. Round
      // must therefore agree with that text even where the binary value lies just beside a tie.
      const double expected = QString::number(v, 'f', decimals).toDouble();
      EXPECT_EQ(display.Round(v), expected == 0.0 ? 0.0 : expected) << v << " with " << decimals;
    }
  }
}

using TReading = TDisplayFormat::TReading;

// One text to read, the reading Parse should report, and the number it should store.
struct TParseCase {
  const char* Text;
  TReading Reading;
  double Value;  // for a Number
};

// gtest prints each parameter through this overload, so a failing case is named by its quoted
// text.
void PrintTo(const TParseCase& ACase, std::ostream* AOut) {
  *AOut << '"' << ACase.Text << '"';
}

class DisplayFormatReads : public testing::TestWithParam<TParseCase> {};

TEST_P(DisplayFormatReads, OneNumberAmongOtherTextOrNoNumber) {
  const TParseCase& c = GetParam();
  // The value starts at -999, which no case reads. The check below thus shows that Parse writes it
  // only for a Number reading and leaves it untouched for Empty and NoNumber.
  double value = -999;
  EXPECT_EQ(TDisplayFormat::Parse(QString::fromUtf8(c.Text), QLocale::c(), value), c.Reading);
  EXPECT_DOUBLE_EQ(value, c.Reading == TReading::Number ? c.Value : -999) << "the value is left alone";
}

// A text reads as a Number only when it holds one number with at most one decimal separator and a
// sign or parentheses around it. "1 234" and "1e5" are NoNumber because a space or a letter splits
// the digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayFormatReads,
    testing::Values(
        // Units, grouping, parentheses and signs around one number, as the fields show them.
        TParseCase{"12.5mm", TReading::Number, 12.5}, TParseCase{"(3)", TReading::Number, -3},
        TParseCase{"(1,234)", TReading::Number, -1234}, TParseCase{"99,999", TReading::Number, 99999},
        TParseCase{"9.5 N*m", TReading::Number, 9.5}, TParseCase{"360°", TReading::Number, 360},
        TParseCase{" -2.5 ", TReading::Number, -2.5}, TParseCase{"-12.5mm", TReading::Number, -12.5},
        TParseCase{".5", TReading::Number, 0.5}, TParseCase{"12.", TReading::Number, 12},
        TParseCase{"7.5", TReading::Number, 7.5}, TParseCase{"0", TReading::Number, 0},
        // Nothing but white space: the lower bound of the field.
        TParseCase{"", TReading::Empty, 0}, TParseCase{"   ", TReading::Empty, 0},
        // No digit.
        TParseCase{"-", TReading::NoNumber, 0}, TParseCase{".", TReading::NoNumber, 0},
        TParseCase{"mm", TReading::NoNumber, 0}, TParseCase{"()", TReading::NoNumber, 0},
        // Too many separators or signs, or one out of place.
        TParseCase{"12..5", TReading::NoNumber, 0}, TParseCase{"1.2.3", TReading::NoNumber, 0},
        TParseCase{"--5", TReading::NoNumber, 0}, TParseCase{"1-2", TReading::NoNumber, 0},
        TParseCase{"5-", TReading::NoNumber, 0}, TParseCase{"No. 5", TReading::NoNumber, 0},
        TParseCase{"1.2,5", TReading::NoNumber, 0},
        // Digits split into several numbers.
        TParseCase{"1a2b,3.4.5", TReading::NoNumber, 0}, TParseCase{"1a2", TReading::NoNumber, 0},
        TParseCase{"1 234", TReading::NoNumber, 0}, TParseCase{"1e5", TReading::NoNumber, 0}));

// Under the German locale the separators swap: '.' groups digits and ',' marks decimals, both when
// formatting and when parsing.
TEST(DisplayFormat, FollowsTheLocaleSeparators) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const TDisplayFormat grouped(QStringLiteral(",0;(,0)"));
  EXPECT_EQ(grouped.Format(1234567, german), QStringLiteral("1.234.567"));
  EXPECT_EQ(TDisplayFormat(QStringLiteral("0.##mm")).Format(12.5, german), QStringLiteral("12,5mm"));
  double value = 0;
  ASSERT_EQ(TDisplayFormat::Parse(QStringLiteral("1.234,5"), german, value), TReading::Number);
  EXPECT_DOUBLE_EQ(value, 1234.5);
  EXPECT_EQ(TDisplayFormat::Parse(QStringLiteral("12,,5"), german, value), TReading::NoNumber);
  // Read with German separators, "1,234.5" puts a group separator after the decimal one, so it is
  // no number.
  EXPECT_EQ(TDisplayFormat::Parse(QStringLiteral("1,234.5"), german, value), TReading::NoNumber);
}

}  // namespace
