// The calculator pop-up of the numeric fields: its keypad entry, and the pop-up writing back into
// its field on OK only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "QtPrinters.h"
#include "TCalculatorPopup.h"
#include "TNumericField.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Keypad entry: digits, '.' point, 's' sign, 'b' backspace, 'c' clear.
// ---------------------------------------------------------------------------------------------

struct TEntryCase {
  const char* Start;
  const char* Keys;
  const char* Text;
};

class CalculatorEntry : public testing::TestWithParam<TEntryCase> {};

TEST_P(CalculatorEntry, Keys) {
  const TEntryCase& c = GetParam();
  TCalculatorEntry entry(QString::fromLatin1(c.Start));
  for (const char* key = c.Keys; *key != '\0'; ++key) {
    if (*key >= '0' && *key <= '9') entry.Digit(*key - '0');
    if (*key == '.') entry.Point();
    if (*key == 's') entry.ToggleSign();
    if (*key == 'b') entry.Backspace();
    if (*key == 'c') entry.Clear();
  }
  EXPECT_EQ(entry.Text().toStdString(), c.Text) << c.Start << " + " << c.Keys;
  EXPECT_DOUBLE_EQ(entry.Value(), QString::fromLatin1(c.Text).toDouble());
}

INSTANTIATE_TEST_SUITE_P(Sequences, CalculatorEntry,
                         testing::Values(TEntryCase{"12.5", "", "12.5"},   // starts with the field's value
                                         TEntryCase{"12.5", "3", "3"},     // the first digit replaces it
                                         TEntryCase{"12.5", ".5", "0.5"},  // so does the point
                                         TEntryCase{"12.5", "b", "12."},   // backspace edits it
                                         TEntryCase{"12.5", "s3",
                                                    "-12.53"},           // sign edits it, digits then append
                                         TEntryCase{"12.5", "c7", "7"},  // clear
                                         TEntryCase{"5", "b", "0"}, TEntryCase{"-5", "b", "0"},
                                         TEntryCase{"", "", "0"}, TEntryCase{"abc", "", "0"},
                                         TEntryCase{"0", "0042", "42"}, TEntryCase{"0", "1.2.3", "1.23"},
                                         TEntryCase{"0", "s5", "-5"}, TEntryCase{"0", "12ss", "12"},
                                         TEntryCase{"0", "1234567890123456789", "123456789012345"}));

// ---------------------------------------------------------------------------------------------
// The pop-up over a field
// ---------------------------------------------------------------------------------------------

class CalculatorPopupTest : public testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&FWindow);
    FField = new TNumericField(&FWindow);
    FField->setLocale(QLocale::c());
    FField->SetRange(100, 5000);
    FField->SetValue(1800);
    layout->addWidget(FField);
    layout->addWidget(new QLineEdit(&FWindow));
    FWindow.move(20, 20);
    FWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
  }

  // Opens the pop-up with the calculator button and runs AWork on it while it is shown; a guard
  // closes it should AWork leave it open, so that a fault cannot hang the test.
  void WithPopup(const std::function<void(TCalculatorPopup&)>& AWork) {
    bool ran = false;
    QTimer::singleShot(0, &FWindow, [&] {
      auto* popup = FField->findChild<TCalculatorPopup*>();
      ASSERT_NE(popup, nullptr);
      ran = true;
      AWork(*popup);
    });
    QTimer guard;
    guard.setSingleShot(true);
    bool guardClosed = false;
    QObject::connect(&guard, &QTimer::timeout, &FWindow, [this, &guardClosed] {
      if (auto* popup = FField->findChild<TCalculatorPopup*>()) {
        guardClosed = true;
        popup->reject();
      }
    });
    guard.start(3000);
    QTest::mouseClick(FField->CalculatorButton(), Qt::LeftButton);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(guardClosed) << "the pop-up did not close by itself";
    EXPECT_EQ(FField->findChild<TCalculatorPopup*>(), nullptr) << "the pop-up is released after use";
  }

  static void Press(TCalculatorPopup& APopup, const char* AKeys) {
    for (const char* key = AKeys; *key != '\0'; ++key) {
      QTest::mouseClick(APopup.findChild<QPushButton*>(QStringLiteral("btnDigit%1").arg(*key)),
                        Qt::LeftButton);
    }
  }

  QWidget FWindow;
  TNumericField* FField = nullptr;
};

TEST_F(CalculatorPopupTest, OpensBelowTheFieldWithItsValue) {
  WithPopup([this](TCalculatorPopup& popup) {
    // Right below the field, left edges aligned (give or take a window frame the platform adds).
    const QPoint below = FField->mapToGlobal(QPoint(0, FField->height()));
    EXPECT_NEAR(popup.frameGeometry().top(), below.y(), 3);
    EXPECT_NEAR(popup.frameGeometry().left(), below.x(), 3);
    EXPECT_EQ(popup.findChild<QLineEdit*>(QStringLiteral("edtDisplay"))->text(), QStringLiteral("1800"));
    EXPECT_TRUE(popup.isModal());
    popup.reject();
  });
}

TEST_F(CalculatorPopupTest, OkWritesBackThroughTheRange) {
  WithPopup([](TCalculatorPopup& popup) {
    Press(popup, "2500");
    QTest::mouseClick(popup.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
  });
  EXPECT_EQ(FField->text(), QStringLiteral("2500"));

  WithPopup([](TCalculatorPopup& popup) {
    Press(popup, "50");  // below the range: held to the lower bound, as when leaving the field
    QTest::keyClick(&popup, Qt::Key_Return);
  });
  EXPECT_EQ(FField->text(), QStringLiteral("100"));
  EXPECT_DOUBLE_EQ(FField->Value(), 100);
}

TEST_F(CalculatorPopupTest, CancelEscapeAndAClickOutsideChangeNothing) {
  WithPopup([](TCalculatorPopup& popup) {
    Press(popup, "42");
    QTest::mouseClick(popup.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
  });
  EXPECT_EQ(FField->text(), QStringLiteral("1800"));

  WithPopup([](TCalculatorPopup& popup) {
    Press(popup, "42");
    QTest::keyClick(&popup, Qt::Key_Escape);
  });
  EXPECT_EQ(FField->text(), QStringLiteral("1800"));

  WithPopup([](TCalculatorPopup& popup) {
    Press(popup, "42");
    // A press beside the pop-up, on its own window: a pop-up closes on any press outside it.
    QTest::mousePress(&popup, Qt::LeftButton, {}, QPoint(popup.width() + 30, popup.height() + 30));
  });
  EXPECT_EQ(FField->text(), QStringLiteral("1800"));
}

// A whole-number field takes 7.5 from the keypad as 7.5 and rounds it when it is entered, as it does
// with a typed one: 8, never 75.
TEST_F(CalculatorPopupTest, WholeNumberFieldRoundsADecimalEntry) {
  FField->SetDisplayFormat(QStringLiteral(",0;(,0)"));
  FField->SetRange(1, 99999);
  FField->SetIntegersOnly(true);
  FField->SetValue(7);
  WithPopup([](TCalculatorPopup& popup) {
    auto* point = popup.findChild<QPushButton*>(QStringLiteral("btnPoint"));
    ASSERT_TRUE(point->isEnabled());
    Press(popup, "7");
    QTest::mouseClick(point, Qt::LeftButton);
    Press(popup, "5");
    EXPECT_EQ(popup.findChild<QLineEdit*>(QStringLiteral("edtDisplay"))->text(), QStringLiteral("7.5"));
    QTest::mouseClick(popup.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
  });
  EXPECT_EQ(FField->text(), QStringLiteral("8"));
  EXPECT_DOUBLE_EQ(FField->Value(), 8);
}

TEST_F(CalculatorPopupTest, DisabledFieldHasADisabledButton) {
  FField->setEnabled(false);
  EXPECT_FALSE(FField->CalculatorButton()->isEnabled());
  FField->OpenCalculator();  // returns at once: nothing to wait for
  EXPECT_EQ(FField->findChild<TCalculatorPopup*>(), nullptr);
  FField->setEnabled(true);
  EXPECT_TRUE(FField->CalculatorButton()->isEnabled());
}

}  // namespace
