/*
 * Implements the keypad entry as a small editor over a number text, and the pop-up that drives it
 * from its keys and the keyboard. The pop-up turns the start text from its locale into a full stop
 * and a plain minus before the entry sees it, and turns them back on every display, so
 * TCalculatorEntry only ever holds "." and "-". Each key click or key press calls one entry method
 * and then ShowEntry. OK and Enter accept, Cancel rejects, and the caller reads Value once the
 * dialog has closed.
 */
#include "TCalculatorPopup.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {

constexpr int kMaxDigits = 15;  // what a double holds exactly
constexpr int kKeyWidth = 44;
constexpr int kKeyHeight = 34;
constexpr int kKeyFontPixels = 15;

// Counts digit characters only, so sign and point don't count: "-12.5" counts 3 against
// kMaxDigits.
int CountDigits(const QString& AText) {
  return static_cast<int>(std::count_if(AText.begin(), AText.end(), [](QChar ch) { return ch.isDigit(); }));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCalculatorEntry
// ---------------------------------------------------------------------------------------------

TCalculatorEntry::TCalculatorEntry(const QString& AStart) {
  // A start text that doesn't parse, including the empty default, becomes "0". FFresh stays true,
  // so the first digit or point still replaces whichever text is kept here.
  bool ok = false;
  AStart.toDouble(&ok);
  FText = ok ? AStart.trimmed() : QStringLiteral("0");
}

// Acts only once, on the first digit or point after construction. Sign, backspace and clear set
// FFresh false without resetting, so they edit the start value, and any digit typed after them is
// appended.
void TCalculatorEntry::StartTyping() {
  if (!FFresh) return;
  FText = QStringLiteral("0");
  FFresh = false;
}

// The length check comes after StartTyping, so a long fresh start value is replaced rather than
// blocking input. A leading zero is replaced: "0" then 5 gives "5", "-0" then 5 gives "-5".
void TCalculatorEntry::Digit(int ADigit) {
  if (ADigit < 0 || ADigit > 9) return;
  StartTyping();
  if (CountDigits(FText) >= kMaxDigits) return;
  const QChar digit(u'0' + ADigit);
  if (FText == u"0") {
    FText = digit;
  } else if (FText == u"-0") {
    FText = QStringLiteral("-") + digit;
  } else {
    FText += digit;
  }
}

// On a fresh entry this gives "0."; a second point is ignored.
void TCalculatorEntry::Point() {
  StartTyping();
  if (!FText.contains(u'.')) FText += u'.';
}

// On "0" this gives "-0", which Digit then turns into "-5" rather than "-05".
void TCalculatorEntry::ToggleSign() {
  FFresh = false;
  if (FText.startsWith(u'-')) {
    FText.remove(0, 1);
  } else {
    FText.prepend(u'-');
  }
}

// Chopping "-5" leaves "-", which becomes "0", so a lone sign or an empty text is never held.
void TCalculatorEntry::Backspace() {
  FFresh = false;
  FText.chop(1);
  if (FText.isEmpty() || FText == u"-") FText = QStringLiteral("0");
}

void TCalculatorEntry::Clear() {
  FFresh = false;
  FText = QStringLiteral("0");
}

double TCalculatorEntry::Value() const {
  bool ok = false;
  const double value = FText.toDouble(&ok);
  return ok ? value : 0.0;
}

// ---------------------------------------------------------------------------------------------
// TCalculatorPopup
// ---------------------------------------------------------------------------------------------

TCalculatorPopup::TCalculatorPopup(const QString& AStart, const QLocale& ALocale, QWidget* AParent)
    : QDialog(AParent, Qt::Popup), FLocale(ALocale) {
  // The start text is normalised first, e.g. "12,5" in a comma locale becomes "12.5"; without this
  // the entry would fail to parse it and start at "0". The font is set before BuildKeys so the
  // keys inherit it, and BuildKeys must come before ShowEntry because it creates FDisplay.
  setObjectName(QStringLiteral("TCalculatorPopup"));
  QString start = AStart.trimmed();
  start.replace(ALocale.decimalPoint(), QStringLiteral("."));
  start.replace(ALocale.negativeSign(), QStringLiteral("-"));
  FEntry = TCalculatorEntry(start);
  QFont keyFont = font();
  keyFont.setPixelSize(kKeyFontPixels);
  setFont(keyFont);
  BuildKeys();
  ShowEntry();
}

// Relies on layout() being the grid that BuildKeys installs before adding any key. NoFocus keeps
// keyboard focus on the dialog, so keyPressEvent receives the typed keys.
QPushButton* TCalculatorPopup::AddKey(const QString& AName, const QString& ACaption, int ARow, int AColumn) {
  auto* key = new QPushButton(ACaption, this);
  key->setObjectName(AName);
  key->setFocusPolicy(Qt::NoFocus);
  key->setFixedSize(kKeyWidth, kKeyHeight);
  static_cast<QGridLayout*>(layout())->addWidget(key, ARow, AColumn);
  return key;
}

void TCalculatorPopup::BuildKeys() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(3);
  FDisplay = new QLineEdit(this);
  FDisplay->setObjectName(QStringLiteral("edtDisplay"));
  FDisplay->setReadOnly(true);
  FDisplay->setFocusPolicy(Qt::NoFocus);
  FDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(FDisplay, 0, 0, 1, 4);

  // 7 8 9 / 4 5 6 / 1 2 3 in the usual keypad order, then sign, 0 and the decimal point.
  for (int digit = 1; digit <= 9; ++digit) {
    // Row 3 - (digit - 1) / 3 puts 1 at row 3, column 0, and 9 at row 1, column 2; row 0 holds the
    // display.
    QPushButton* key = AddKey(QStringLiteral("btnDigit%1").arg(digit), QString::number(digit),
                              3 - (digit - 1) / 3, (digit - 1) % 3);
    connect(key, &QPushButton::clicked, this, [this, digit] {
      FEntry.Digit(digit);
      ShowEntry();
    });
  }
  connect(AddKey(QStringLiteral("btnSign"), QStringLiteral("±"), 4, 0), &QPushButton::clicked, this, [this] {
    FEntry.ToggleSign();
    ShowEntry();
  });
  connect(AddKey(QStringLiteral("btnDigit0"), QStringLiteral("0"), 4, 1), &QPushButton::clicked, this,
          [this] {
            FEntry.Digit(0);
            ShowEntry();
          });
  connect(AddKey(QStringLiteral("btnPoint"), FLocale.decimalPoint(), 4, 2), &QPushButton::clicked, this,
          [this] {
            FEntry.Point();
            ShowEntry();
          });

  // The fourth column holds, from rows 1 to 4, backspace, clear, cancel and OK.
  connect(AddKey(QStringLiteral("btnBackspace"), QStringLiteral("←"), 1, 3), &QPushButton::clicked, this,
          [this] {
            FEntry.Backspace();
            ShowEntry();
          });
  connect(AddKey(QStringLiteral("btnClear"), QStringLiteral("清除"), 2, 3), &QPushButton::clicked, this,
          [this] {
            FEntry.Clear();
            ShowEntry();
          });
  connect(AddKey(QStringLiteral("btnCancel"), QStringLiteral("取消"), 3, 3), &QPushButton::clicked, this,
          &QDialog::reject);
  connect(AddKey(QStringLiteral("btnOK"), QStringLiteral("确定"), 4, 3), &QPushButton::clicked, this,
          &QDialog::accept);
}

// Only the shown text is localised; Text keeps the full stop, so Value always parses it the same
// way.
void TCalculatorPopup::ShowEntry() {
  QString shown = FEntry.Text();
  shown.replace(u'.', FLocale.decimalPoint());
  shown.replace(u'-', FLocale.negativeSign());
  FDisplay->setText(shown);
}

// adjustSize first, so height and width are the real size. The pop-up moves above the field only
// when it overflows the bottom and the space above fits; otherwise it stays below. QRect's right
// and bottom are inclusive, hence the +1. The std::max keeps the upper clamp bound no lower than
// area.left(), so a pop-up wider than the screen is aligned to its left edge.
void TCalculatorPopup::PlaceBelow(const QWidget* AField) {
  adjustSize();
  QPoint pos = AField->mapToGlobal(QPoint(0, AField->height()));
  const QScreen* screen = AField->screen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    if (pos.y() + height() > area.bottom() + 1) {
      const int above = AField->mapToGlobal(QPoint(0, 0)).y() - height();
      if (above >= area.top()) pos.setY(above);
    }
    pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
  }
  move(pos);
}

void TCalculatorPopup::paintEvent(QPaintEvent* AEvent) {
  QDialog::paintEvent(AEvent);
  // A pop-up has no window frame of its own: draw a thin border so it stands out from the panel.
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Dark));
  // The -1 adjustment keeps the one-pixel outline inside the widget, because drawRect draws one
  // pixel past the rectangle's right and bottom.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TCalculatorPopup::keyPressEvent(QKeyEvent* AEvent) {
  const int key = AEvent->key();
  const QString typed = AEvent->text();
  // Digits are matched by key code; point and sign by typed text, so both "." and the locale's
  // character work. Enter returns without ShowEntry because the dialog closes.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    FEntry.Digit(key - Qt::Key_0);
  } else if (typed == u"." || typed == FLocale.decimalPoint()) {
    FEntry.Point();
  } else if (typed == u"-" || typed == FLocale.negativeSign()) {
    FEntry.ToggleSign();
  } else if (key == Qt::Key_Backspace) {
    FEntry.Backspace();
  } else if (key == Qt::Key_Delete) {
    FEntry.Clear();
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    accept();
    return;
  } else {
    QDialog::keyPressEvent(AEvent);  // Escape rejects
    return;
  }
  ShowEntry();
}
