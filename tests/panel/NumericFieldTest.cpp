// The numeric field: value kept as its shown text, range applied when the user leaves the field,
// whole-numbers-only fields, tolerant reading.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "QtPrinters.h"
#include "TNumericField.h"

namespace {

// A display format, an optional inclusive range, and whether only whole numbers are allowed.
struct TFieldSetup {
  const char* Format;
  std::optional<std::pair<double, double>> Range;
  bool IntegersOnly;
};

const TFieldSetup kScrewLength{"0.###", std::make_pair(100.0, 5000.0), false};
const TFieldSetup kPulseCount{"0", std::make_pair(1.0, 999999999.0), true};
// The second section formats negatives: -1234.4 set from code shows as "(1,234)".
const TFieldSetup kNominator{",0;(,0)", std::make_pair(1.0, 99999.0), true};
const TFieldSetup kPulseTravel{"0.##mm", std::make_pair(0.01, 9999.0), false};
// Without a range, an empty field reads 0 and a negative value is kept.
const TFieldSetup kNoRange{"0.###", std::nullopt, false};

// A shown window with the field under test and a second field that takes the focus from it.
class NumericFieldTest : public testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&FWindow);
    FField = new TNumericField(&FWindow);
    FOther = new TNumericField(&FWindow);
    // The C locale makes the point the decimal separator and the comma the group separator,
    // whatever the machine's settings.
    FField->setLocale(QLocale::c());
    layout->addWidget(FField);
    layout->addWidget(FOther);
    // Focus moves only in a shown, active window; otherwise setFocus does nothing and leaving the
    // field is never handled.
    FWindow.show();
    QApplication::setActiveWindow(&FWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
    FOther->setFocus(Qt::TabFocusReason);  // the field under test starts without the focus
  }

  // ClearRange is needed because one test can apply several setups to the same field.
  void Setup(const TFieldSetup& ASetup) {
    FField->SetDisplayFormat(QString::fromUtf8(ASetup.Format));
    if (ASetup.Range) {
      FField->SetRange(ASetup.Range->first, ASetup.Range->second);
    } else {
      FField->ClearRange();
    }
    FField->SetIntegersOnly(ASetup.IntegersOnly);
  }

  // The user enters the field, replaces its text by typing, and leaves it with the Tab key.
  void TypeAndLeave(const QString& ATyped) {
    FField->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FField->hasFocus());
    // Clearing first means the keystrokes replace the text instead of adding to it.
    FField->clear();
    QTest::keyClicks(FField, ATyped);
    // Moving the focus away is what applies the range and the rounding.
    FOther->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(FField->hasFocus());
  }

  QWidget FWindow;
  TNumericField* FField = nullptr;
  TNumericField* FOther = nullptr;
};

// Shown is the text after leaving the field; Value is what Value() returns then.
struct TTypedCase {
  const char* Name;
  TFieldSetup Setup;
  const char* Typed;
  const char* Shown;
  double Value;
};

class NumericFieldTyped : public NumericFieldTest, public testing::WithParamInterface<TTypedCase> {};

TEST_P(NumericFieldTyped, RangeAndRoundingApplyOnLeaving) {
  const TTypedCase& c = GetParam();
  Setup(c.Setup);
  TypeAndLeave(QString::fromUtf8(c.Typed));
  EXPECT_EQ(FField->text().toStdString(), c.Shown);
  EXPECT_DOUBLE_EQ(FField->Value(), c.Value);
}

// For example, "50" is raised to the lower bound 100, an empty text also becomes 100, "7.5" in a
// whole-number field rounds to 8, "-3" rises to 1, and "12a.5m" loses its letters as they are
// typed, then gains the "mm" suffix.
INSTANTIATE_TEST_SUITE_P(
    Typed, NumericFieldTyped,
    testing::Values(TTypedCase{"ScrewLengthBelowRange", kScrewLength, "50", "100", 100},
                    TTypedCase{"ScrewLengthAboveRange", kScrewLength, "5000.5", "5000", 5000},
                    TTypedCase{"ScrewLengthInRange", kScrewLength, "1234.5678", "1234.568", 1234.568},
                    TTypedCase{"ScrewLengthEmpty", kScrewLength, "", "100", 100},
                    TTypedCase{"PulseCountZero", kPulseCount, "0", "1", 1},
                    TTypedCase{"NominatorAboveRange", kNominator, "100000", "99,999", 99999},
                    TTypedCase{"NominatorRoundsAPointHalfUp", kNominator, "7.5", "8", 8},
                    TTypedCase{"NominatorRoundsAPointDown", kNominator, "12.4", "12", 12},
                    TTypedCase{"NominatorNegative", kNominator, "-3", "1", 1},
                    TTypedCase{"PulseTravelTwoDecimals", kPulseTravel, "1.237", "1.24mm", 1.24},
                    TTypedCase{"LettersAreNotTyped", kPulseTravel, "12a.5m", "12.5mm", 12.5},
                    TTypedCase{"NoRangeKeepsNegative", kNoRange, "-5.5", "-5.5", -5.5}),
    [](const testing::TestParamInfo<TTypedCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(NumericFieldTest, ValueFromCodeIsShownAsIsButRounded) {
  Setup(kScrewLength);
  FField->SetValue(50);  // outside the range: shown as it is
  EXPECT_EQ(FField->text(), QStringLiteral("50"));
  EXPECT_DOUBLE_EQ(FField->Value(), 50);
  // 1.23456 is rounded to the three decimals of "0.###", and Value returns the rounded 1.235, not
  // the number that was set.
  FField->SetValue(1.23456);
  EXPECT_EQ(FField->text(), QStringLiteral("1.235"));
  EXPECT_DOUBLE_EQ(FField->Value(), 1.235);

  Setup(kPulseTravel);
  FField->SetValue(1.237);  // three decimals into a two-decimal field: shown and read with two
  EXPECT_EQ(FField->text(), QStringLiteral("1.24mm"));
  EXPECT_DOUBLE_EQ(FField->Value(), 1.24);

  Setup(kNominator);
  FField->SetValue(-1234.4);
  EXPECT_EQ(FField->text(), QStringLiteral("(1,234)"));
  EXPECT_DOUBLE_EQ(FField->Value(), -1234);
}

TEST_F(NumericFieldTest, OutOfRangeValueIsCorrectedOnlyWhenTheUserEntersAndLeaves) {
  Setup(kScrewLength);
  FField->SetValue(50);
  // The field never had the focus, so nothing is left and 50 stays; only an enter and a leave
  // correct it to 100.
  FOther->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(FField->text(), QStringLiteral("50"));
  FField->setFocus(Qt::TabFocusReason);
  FOther->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(FField->text(), QStringLiteral("100"));
}

TEST_F(NumericFieldTest, FocusShowsThePlainNumberAndLeavingFormatsItAgain) {
  Setup(kNominator);
  FField->SetValue(12345);
  EXPECT_EQ(FField->text(), QStringLiteral("12,345"));
  // With the focus, the group separator goes away.
  FField->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(FField->text(), QStringLiteral("12345"));
  FField->SetValue(678);  // set from code while focused: still plain
  EXPECT_EQ(FField->text(), QStringLiteral("678"));
  // 678 has no thousands, so the formatted text equals the plain one.
  FOther->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(FField->text(), QStringLiteral("678"));

  Setup(kPulseTravel);
  FField->SetValue(10);
  FField->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(FField->text(), QStringLiteral("10"));
  FOther->setFocus(Qt::TabFocusReason);
  // The suffix is shown only without the focus.
  EXPECT_EQ(FField->text(), QStringLiteral("10mm"));
}

TEST_F(NumericFieldTest, ReadsShownTextsTolerantly) {
  Setup(kScrewLength);
  FField->SetValue(1800);
  const struct {
    const char* Text;
    double Value;
  } cases[] = {{"12.5mm", 12.5}, {"(3)", -3},    {"1,234", 1234},
               {"9.5 N*m", 9.5}, {"", 100},         // empty: the lower bound
               {"abc", 1800},    {"12..5", 1800}};  // no number: the value it held
  for (const auto& c : cases) {
    FField->setText(QString::fromUtf8(c.Text));
    EXPECT_DOUBLE_EQ(FField->Value(), c.Value) << c.Text;
  }
  Setup(kNoRange);
  FField->clear();
  EXPECT_DOUBLE_EQ(FField->Value(), 0) << "no range: an empty field reads 0";
}

TEST_F(NumericFieldTest, ChangingTheFormatReshowsTheValue) {
  Setup(kPulseTravel);
  FField->SetValue(12.5);
  FField->SetDisplayFormat(QStringLiteral("0.##°"));
  EXPECT_EQ(FField->text(), QStringLiteral("12.5°"));
}

// A text too long for the field is shown whole: the button narrows first, then the font shrinks;
// a short text gets the field's own font and button back. A read-only field has no button.
TEST_F(NumericFieldTest, ALongTextNarrowsTheButtonThenTheFontAndAShortOneRestoresBoth) {
  Setup(kPulseCount);
  QFont windowFont = FWindow.font();
  windowFont.setPixelSize(11);
  // The field inherits the window font, so its own font has 11 pixels.
  FWindow.setFont(windowFont);  // the field takes it as its own font
  // A fixed width of 70 leaves too little room for nine digits.
  FField->setFixedWidth(70);
  const QFont own = FField->font();
  ASSERT_EQ(QFontInfo(own).pixelSize(), 11);
  const int ownPixels = QFontInfo(own).pixelSize();
  FField->SetValue(5);
  // 14 is the button's width while the text fits.
  EXPECT_EQ(FField->CalculatorButton()->width(), 14);

  FField->SetValue(999999999);
  // Nine digits first narrow the button to 8, then shrink the font, but never below kMinFitPixels.
  EXPECT_EQ(FField->CalculatorButton()->width(), 8);
  EXPECT_LT(QFontInfo(FField->font()).pixelSize(), ownPixels);
  EXPECT_GE(QFontInfo(FField->font()).pixelSize(), TNumericField::kMinFitPixels);
  // The text, rounded up plus one pixel, must fit the text area.
  EXPECT_LE(std::ceil(QFontMetricsF(FField->font()).horizontalAdvance(FField->text())) + 1,
            FField->TextRect().width());

  FField->SetValue(12345);
  // A short text brings back exactly the inherited font, not just one of the same size.
  EXPECT_EQ(FField->font(), own);
  EXPECT_FALSE(FField->testAttribute(Qt::WA_SetFont)) << "the field inherits its font again";
  EXPECT_EQ(FField->CalculatorButton()->width(), 14);

  FField->setReadOnly(true);
  EXPECT_TRUE(FField->CalculatorButton()->isHidden());
  // Without the button, no right margin is kept for it.
  EXPECT_EQ(FField->textMargins().right(), 0);
}

// A text that reads as no number leaves the value the field had: leaving the field shows it again
// and says so at the field. Letters cannot be typed, so the second kind comes in by pasting.
struct TRejectedCase {
  const char* Name;
  const char* Text;
  // Letters are dropped when typed, so a text containing them can only arrive by insert, as a
  // paste does.
  bool Pasted;
};

class NumericFieldRejects : public NumericFieldTest, public testing::WithParamInterface<TRejectedCase> {};

TEST_P(NumericFieldRejects, TextOfNoNumberRestoresThePreviousValueWithANote) {
  const TRejectedCase& c = GetParam();
  Setup(kScrewLength);
  FField->SetValue(1800);
  QStringList notes;
  // FField is the context object, so the connection ends with the field; notes is captured by
  // reference.
  QObject::connect(FField, &TNumericField::TextRejected, FField,
                   [&](const QString& ANote) { notes << ANote; });

  FField->setFocus(Qt::TabFocusReason);
  // Selecting everything makes the new text replace the old one.
  FField->selectAll();
  if (c.Pasted) {
    FField->insert(QString::fromUtf8(c.Text));  // what a paste does
  } else {
    QTest::keyClicks(FField, QString::fromUtf8(c.Text));
  }
  // The typed or pasted text must reach the field unchanged, or the test would not be testing a
  // rejected text.
  ASSERT_EQ(FField->text().toStdString(), c.Text);
  EXPECT_DOUBLE_EQ(FField->Value(), 1800) << "while it is typed the text reads as the value held";
  FOther->setFocus(Qt::TabFocusReason);

  // Leaving shows the held value's text again in place of the rejected one.
  EXPECT_EQ(FField->text(), QStringLiteral("1800"));
  EXPECT_DOUBLE_EQ(FField->Value(), 1800);
  EXPECT_EQ(notes, QStringList({QStringLiteral("无法识别的数值，已恢复原值")}));
  const QLabel* note = FField->Note();
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible()) << "the note outlives the focus change that ended the edit";
  EXPECT_EQ(note->text(), QStringLiteral("无法识别的数值，已恢复原值"));
  EXPECT_EQ(note->pos(), FField->mapToGlobal(QPoint(0, FField->height()))) << "right below the field";
}

// The first three can be typed yet read as no number; the fourth holds several numbers and comes
// in by paste.
INSTANTIATE_TEST_SUITE_P(Texts, NumericFieldRejects,
                         testing::Values(TRejectedCase{"TwoPoints", "12..5", false},
                                         TRejectedCase{"LoneMinus", "-", false},
                                         TRejectedCase{"LonePoint", ".", false},
                                         TRejectedCase{"SeveralNumbers", "1a2b,3.4.5", true}),
                         [](const testing::TestParamInfo<TRejectedCase>& AInfo) {
                           return std::string(AInfo.param.Name);
                         });

TEST_F(NumericFieldTest, TheNoteGoesAwayByItself) {
  Setup(kScrewLength);
  FField->SetValue(1800);
  TypeAndLeave(QStringLiteral("12..5"));
  ASSERT_NE(FField->Note(), nullptr);
  EXPECT_TRUE(FField->Note()->isVisible());
  // qWaitFor polls for up to 6000 ms until the note hides itself.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !FField->Note()->isVisible(); }, 6000));
}

TEST_F(NumericFieldTest, ANumberOrAnEmptyTextIsEnteredWithoutANote) {
  Setup(kScrewLength);
  FField->SetValue(1800);
  int notes = 0;
  QObject::connect(FField, &TNumericField::TextRejected, FField, [&] { ++notes; });
  TypeAndLeave(QStringLiteral("2500"));
  EXPECT_EQ(FField->text(), QStringLiteral("2500"));
  TypeAndLeave(QString());
  EXPECT_EQ(FField->text(), QStringLiteral("100")) << "empty still reads as the lower bound";
  EXPECT_EQ(notes, 0);
  // No note was ever made, because a number or an empty text is never rejected.
  EXPECT_EQ(FField->Note(), nullptr);
}

}  // namespace
