#include "TNumericField.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "TCalculatorPopup.h"

namespace {

// Width of the calculator button: a quarter of the field, kept between 8 and 14 pixels; the least
// width when the text needs the room.
constexpr int kButtonMinWidth = 8;
constexpr int kButtonMaxWidth = 14;
constexpr int kFrameWidth = 1;
// QLineEdit keeps this many pixels free on either side of its text (its private horizontalMargin).
constexpr int kLineEditInnerMargin = 2;
// The note below a field that rejected its text: how long it stays and its inner margin.
constexpr int kNoteMilliseconds = 4000;
constexpr int kNoteMargin = 2;

// Tool button that draws a small calculator: an outline, a display bar and four keys.
class TCalculatorButton final : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void paintEvent(QPaintEvent* AEvent) override {
    QToolButton::paintEvent(AEvent);
    QPainter painter(this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor ink = palette().color(group, QPalette::ButtonText);
    const int w = std::min(7, width() - 2);
    const int h = std::min(9, height() - 4);
    const int x = (width() - w) / 2;
    const int y = (height() - h) / 2;
    painter.setPen(ink);
    painter.drawRect(x, y, w - 1, h - 1);
    painter.fillRect(x + 2, y + 2, w - 4, 1, ink);
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 2; ++col) painter.fillRect(x + 2 + 2 * col, y + 4 + 2 * row, 1, 1, ink);
    }
  }
};

}  // namespace

TNumericField::TNumericField(QWidget* AParent)
    : QLineEdit(AParent), FFormatText(FFormat.Text().toStdString()), FButton(new TCalculatorButton(this)) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FButton->setObjectName(QStringLiteral("btnCalculator"));
  FButton->setFocusPolicy(Qt::NoFocus);
  FButton->setCursor(Qt::ArrowCursor);
  FButton->setAutoRaise(true);
  FButton->setToolTip(QStringLiteral("计算器"));
  connect(FButton, &QToolButton::clicked, this, &TNumericField::OpenCalculator);
  connect(this, &QLineEdit::textChanged, this, &TNumericField::FitText);
  FOwnFont = font();
  SetValue(0.0);
  FitText();
}

double TNumericField::Value() const {
  double value = 0.0;
  switch (TDisplayFormat::Parse(text(), locale(), value)) {
    case TDisplayFormat::TReading::Number:
      return value;
    case TDisplayFormat::TReading::Empty:
      return Rule().EmptyValue();
    case TDisplayFormat::TReading::NoNumber:
      break;
  }
  return FHeldValue;
}

void TNumericField::SetValue(double AValue) {
  FHeldValue = std::isfinite(AValue) ? FFormat.Round(AValue) : Rule().EmptyValue();
  ShowText(hasFocus() ? FFormat.EditText(AValue, locale()) : FFormat.Format(AValue, locale()));
}

void TNumericField::EnterValue(double AValue) {
  SetValue(Rule().UserValue(AValue));
  emit ValueEntered();
}

void TNumericField::EndEdit() {
  double read = 0.0;
  const bool noNumber = TDisplayFormat::Parse(text(), locale(), read) == TDisplayFormat::TReading::NoNumber;
  EnterValue(Value());
  if (!noNumber) return;
  ShowNote(kNoNumberNote);
  emit TextRejected(kNoNumberNote);
}

void TNumericField::ShowNote(const QString& AText) {
  if (FNote == nullptr) {
    FNote = new QLabel(this, Qt::ToolTip);
    FNote->setObjectName(QStringLiteral("lblFieldNote"));
    FNote->setForegroundRole(QPalette::ToolTipText);
    FNote->setBackgroundRole(QPalette::ToolTipBase);
    FNote->setPalette(QToolTip::palette());
    FNote->setFont(QToolTip::font());
    FNote->setAutoFillBackground(true);
    FNote->setFrameStyle(QFrame::Box | QFrame::Plain);
    FNote->setMargin(kNoteMargin);
    FNoteTimer = new QTimer(this);
    FNoteTimer->setSingleShot(true);
    connect(FNoteTimer, &QTimer::timeout, FNote, &QWidget::hide);
  }
  FNote->setText(AText);
  FNote->adjustSize();
  FNote->move(mapToGlobal(QPoint(0, height())));
  FNote->show();
  FNoteTimer->start(kNoteMilliseconds);
}

TFieldRule TNumericField::Rule() const {
  return TFieldRule{FFormatText, FMin, FMax, FCheckRange, FIntegersOnly};
}

void TNumericField::SetRule(const TFieldRule& ARule) {
  FMin = ARule.Min;
  FMax = ARule.Max;
  FCheckRange = ARule.CheckRange;
  FIntegersOnly = ARule.IntegersOnly;
  SetDisplayFormat(QString::fromUtf8(ARule.Format.data(), static_cast<qsizetype>(ARule.Format.size())));
}

void TNumericField::SetDisplayFormat(const QString& AFormat) {
  const double value = Value();
  const bool empty = text().isEmpty();
  FFormat = TDisplayFormat(AFormat);
  FFormatText = AFormat.toStdString();
  if (!empty) SetValue(value);
}

void TNumericField::SetRange(double ALo, double AHi) {
  FMin = ALo;
  FMax = AHi;
  FCheckRange = true;
}

void TNumericField::OpenCalculator() {
  if (!isEnabled() || isReadOnly()) return;
  const QPointer<TNumericField> self(this);
  const QPointer<TCalculatorPopup> popup =
      new TCalculatorPopup(FFormat.EditText(Value(), locale()), locale(), this);
  popup->PlaceBelow(this);
  const int result = popup->exec();
  // The pop-up is a child of the field: if the field went away while it was open, so did the pop-up.
  if (!self || !popup) return;
  const double value = popup->Value();
  delete popup;
  if (result == QDialog::Accepted) EnterValue(value);
}

void TNumericField::focusInEvent(QFocusEvent* AEvent) {
  if (!text().isEmpty()) ShowText(FFormat.EditText(Value(), locale()));
  QLineEdit::focusInEvent(AEvent);
}

void TNumericField::focusOutEvent(QFocusEvent* AEvent) {
  QLineEdit::focusOutEvent(AEvent);
  // Opening the calculator or switching windows does not leave the field.
  if (AEvent->reason() == Qt::PopupFocusReason || AEvent->reason() == Qt::ActiveWindowFocusReason) return;
  EndEdit();
}

void TNumericField::keyPressEvent(QKeyEvent* AEvent) {
  const QString typed = AEvent->text();
  const bool command = AEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!command && !typed.isEmpty() && typed.at(0).isPrint() && !AcceptsTypedText(typed)) {
    AEvent->accept();
    return;
  }
  QLineEdit::keyPressEvent(AEvent);
}

void TNumericField::resizeEvent(QResizeEvent* AEvent) {
  QLineEdit::resizeEvent(AEvent);
  FitText();
}

void TNumericField::changeEvent(QEvent* AEvent) {
  QLineEdit::changeEvent(AEvent);
  switch (AEvent->type()) {
    case QEvent::FontChange:
      if (FFitting) return;  // the fitted font being applied
      FOwnFont = font();
      FOwnFontSet = testAttribute(Qt::WA_SetFont);
      FFontFitted = false;
      FitText();
      break;
    case QEvent::ReadOnlyChange:
    case QEvent::StyleChange:
      FitText();
      break;
    default:
      break;
  }
}

bool TNumericField::AcceptsTypedText(const QString& AText) const {
  const QString point = locale().decimalPoint();
  const QString minus = locale().negativeSign();
  return std::all_of(AText.begin(), AText.end(), [&](QChar ch) {
    if (ch >= u'0' && ch <= u'9') return true;
    return ch == u'-' || minus == ch || point == ch;
  });
}

QRect TNumericField::TextRect() const {
  return TextRectBeside(textMargins().right());
}

QRect TNumericField::TextRectBeside(int AButtonWidth) const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  return contents.adjusted(kLineEditInnerMargin, 0, -AButtonWidth - kLineEditInnerMargin, 0);
}

int TNumericField::NormalButtonWidth() const {
  return isReadOnly() ? 0 : std::clamp(width() / 4, kButtonMinWidth, kButtonMaxWidth);
}

void TNumericField::FitText() {
  if (FFitting) return;
  FFitting = true;
  const QString shown = text();
  QFont font = FOwnFont;
  int pixels = QFontInfo(FOwnFont).pixelSize();
  int button = NormalButtonWidth();
  // The text's width in the font tried, and the room beside the button; each is measured again only
  // when the font or the button changes.
  const auto textWidth = [&] { return std::ceil(QFontMetricsF(font).horizontalAdvance(shown)); };
  double width = textWidth();
  int room = TextRectBeside(button).width();
  // QLineEdit scrolls a text once it and the cursor after it are wider than its text rectangle.
  const auto fits = [&] { return width + 1 <= room; };
  if (!fits() && button > kButtonMinWidth) {
    button = kButtonMinWidth;
    room = TextRectBeside(button).width();
  }
  while (!fits() && pixels > kMinFitPixels) {
    font.setPixelSize(--pixels);
    width = textWidth();
  }
  // Then the digits narrow (the longest pulse counts with three decimals), as tall as before.
  for (int stretch = 100 - kStretchStep; !fits() && stretch >= kMinFitStretch; stretch -= kStretchStep) {
    font.setStretch(stretch);
    width = textWidth();
  }
  PlaceButton(button);
  ApplyFont(font);
  FFitting = false;
}

void TNumericField::ApplyFont(const QFont& AFont) {
  const bool fitted = AFont != FOwnFont;
  if (!fitted && !FFontFitted) return;
  // Back to its own font: the inherited one again unless the field had a font of its own.
  setFont(fitted || FOwnFontSet ? AFont : QFont());
  FFontFitted = fitted;
}

void TNumericField::PlaceButton(int AWidth) {
  FButton->setVisible(AWidth > 0);
  if (AWidth > 0)
    FButton->setGeometry(width() - kFrameWidth - AWidth, kFrameWidth, AWidth, height() - 2 * kFrameWidth);
  if (textMargins().right() != AWidth) setTextMargins(0, 0, AWidth, 0);
}

void TNumericField::ShowText(const QString& AText) {
  // The refresh of the panel sets values many times a second: leave an unchanged text alone.
  if (AText != text()) setText(AText);
}
