/*
 * Checks the report's number formatting. FormatFloat is tested for its rounding over a parameter
 * table, for taking the decimal separator from the default locale without grouping, and for
 * throwing EFloatError on non-finite values. FormatInt is tested for zero padding to a minimum
 * digit count. LocaleGuard sets the default locale for one test and restores the earlier default
 * when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <numbers>
#include <ostream>
#include <tuple>
#include <vector>

#include "FloatCheck.h"
#include "ReportFormat.h"

namespace {

// Restores the default locale that a test changes.
class LocaleGuard final {
 public:
  explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
  ~LocaleGuard() { QLocale::setDefault(FSaved); }

 private:
  // Member initialisers run before the constructor body, so this captures the default locale that
  // was in force before setDefault.
  QLocale FSaved = QLocale();
};

struct FloatCase {
  double value;
  int decimals;
  const char* text;
};

// GoogleTest calls this to name the failing parameter in its output.
void PrintTo(const FloatCase& c, std::ostream* os) {
  *os << c.value << " with " << c.decimals << " decimals";
}

class FormatFloatTable : public ::testing::TestWithParam<FloatCase> {};

}  // namespace

TEST_P(FormatFloatTable, RoundsToNearestWithHalvesAwayFromZero) {
  // The C locale fixes the separator as a point, so the table does not depend on the machine's
  // locale.
  const LocaleGuard c(QLocale::c());
  EXPECT_EQ(FormatFloat(GetParam().value, GetParam().decimals), GetParam().text);
}

// Halves go away from zero: 2.5 gives 3 and −2.5 gives −3. Round-half-to-even would give 2 for
// 2.5.
INSTANTIATE_TEST_SUITE_P(Report, FormatFloatTable,
                         ::testing::Values(FloatCase{2.5, 0, "3"}, FloatCase{-2.5, 0, "-3"},
                                           FloatCase{0.5, 0, "1"}, FloatCase{1.5, 0, "2"},
                                           FloatCase{0.25, 1, "0.3"}, FloatCase{0.125, 2, "0.13"},
                                           FloatCase{-0.375, 2, "-0.38"}, FloatCase{2500.5, 0, "2501"},
                                           // 2.675 is stored below the half: it rounds down
                                           FloatCase{2.675, 2, "2.67"}, FloatCase{2.4999, 0, "2"},
                                           FloatCase{250.0, 2, "250.00"}, FloatCase{9.0, 1, "9.0"},
                                           FloatCase{1.0 / 3.0, 3, "0.333"},
                                           FloatCase{1234567.891, 3, "1234567.891"}));

TEST(ReportFormat, FloatUsesTheDecimalSeparatorOfTheLocaleAndNoGroupSeparator) {
  const LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FormatFloat(22.3, 2), "22,30");
  // Grouping is off: 1234567.5 stays 1234567,5 with no thousands separator.
  EXPECT_EQ(FormatFloat(1234567.5, 1), "1234567,5");
  EXPECT_EQ(FormatFloat(7.0, 0), "7");
}

TEST(ReportFormat, NonFiniteValueIsAFloatingPointFault) {
  EXPECT_THROW(FormatFloat(std::nan(""), 2), EFloatError);
  // HUGE_VAL is positive infinity, so both NaN and infinity throw.
  EXPECT_THROW(FormatFloat(HUGE_VAL, 0), EFloatError);
}

TEST(ReportFormat, IntegersArePaddedToTheirMinimumDigits) {
  // The sign goes before the padding, so −7 with 3 digits is −007. A digit count below the
  // number's length never truncates it, as with 12345 and 2 digits.
  const std::vector<std::tuple<std::int64_t, int, const char*>> cases = {
      {0, 4, "0000"}, {2, 4, "0002"},    {7, 3, "007"},       {1, 2, "01"},   {0, 1, "0"},
      {0, 0, "0"},    {1400, 1, "1400"}, {12345, 2, "12345"}, {-7, 3, "-007"}};
  for (const auto& [value, digits, text] : cases) {
    EXPECT_EQ(FormatInt(value, digits), text) << value << " with " << digits << " digits";
  }
}
