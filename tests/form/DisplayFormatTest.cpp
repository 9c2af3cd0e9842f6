// Display formats of the numeric fields: how numbers are shown, rounded and read back.
#include <gtest/gtest.h>

#include <QLocale>

#include "TDisplayFormat.h"

namespace {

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
  EXPECT_EQ(format.Format(c.Value, QLocale::c()).toStdString(), c.Shown);
  EXPECT_EQ(format.EditText(c.Value, QLocale::c()).toStdString(), c.Edit);
}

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

TEST(DisplayFormat, RoundsToTheShownDecimals) {
  EXPECT_DOUBLE_EQ(TDisplayFormat(QStringLiteral("0.###")).Round(1.23456), 1.235);
  EXPECT_DOUBLE_EQ(TDisplayFormat(QStringLiteral("0.##mm")).Round(1.237), 1.24);
  EXPECT_DOUBLE_EQ(TDisplayFormat(QStringLiteral(",0;(,0)")).Round(6.5001), 7);
  EXPECT_EQ(TDisplayFormat(QStringLiteral("0.##mm")).Decimals(), 2);
  EXPECT_EQ(TDisplayFormat(QStringLiteral(",0;(,0)")).Decimals(), 0);
}

struct TParseCase {
  const char* Text;
  bool Readable;
  double Value;
};

class DisplayFormatReads : public testing::TestWithParam<TParseCase> {};

TEST_P(DisplayFormatReads, IgnoresAllButDigitsSignAndPoint) {
  const TParseCase& c = GetParam();
  double value = -999;
  EXPECT_EQ(TDisplayFormat::Parse(QString::fromUtf8(c.Text), QLocale::c(), value), c.Readable) << c.Text;
  EXPECT_DOUBLE_EQ(value, c.Readable ? c.Value : -999) << c.Text;
}

INSTANTIATE_TEST_SUITE_P(Texts, DisplayFormatReads,
                         testing::Values(TParseCase{"12.5mm", true, 12.5}, TParseCase{"(3)", true, -3},
                                         TParseCase{"(1,234)", true, -1234},
                                         TParseCase{"99,999", true, 99999}, TParseCase{"9.5 N*m", true, 9.5},
                                         TParseCase{"360°", true, 360}, TParseCase{" -2.5 ", true, -2.5},
                                         TParseCase{".5", true, 0.5}, TParseCase{"", false, 0},
                                         TParseCase{"mm", false, 0}, TParseCase{"-", false, 0},
                                         TParseCase{"1.2.3", false, 0}, TParseCase{"1-2", false, 0}));

TEST(DisplayFormat, FollowsTheLocaleSeparators) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const TDisplayFormat grouped(QStringLiteral(",0;(,0)"));
  EXPECT_EQ(grouped.Format(1234567, german), QStringLiteral("1.234.567"));
  EXPECT_EQ(TDisplayFormat(QStringLiteral("0.##mm")).Format(12.5, german), QStringLiteral("12,5mm"));
  double value = 0;
  ASSERT_TRUE(TDisplayFormat::Parse(QStringLiteral("1.234,5"), german, value));
  EXPECT_DOUBLE_EQ(value, 1234.5);
}

}  // namespace
