/*
 * A proxy style that draws group boxes as a flat frame in one colour, with the caption set in a
 * gap on the frame's top line; every other control goes to the base style. subControlRect and
 * drawComplexControl work together: the frame starts half a text height down, so its top line runs
 * through the caption's middle. The caption rectangle is filled with the window colour after the
 * frame is drawn, which cuts the gap.
 */
#include "TGroupBoxStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

namespace {

const QColor kFrameColour(154, 172, 203);
constexpr int kCaptionIndent = 6;   // left edge of the caption from the frame's left edge
constexpr int kCaptionPadding = 2;  // gap in the frame line on either side of the caption

}  // namespace

// Over a fresh instance of the application's style (the proxy owns its base style).
TGroupBoxStyle::TGroupBoxStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void TGroupBoxStyle::drawComplexControl(ComplexControl AControl, const QStyleOptionComplex* AOption,
                                        QPainter* APainter, const QWidget* AWidget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(AOption);
  if (AControl != CC_GroupBox || box == nullptr) {
    QProxyStyle::drawComplexControl(AControl, AOption, APainter, AWidget);
    return;
  }
  // The frame is drawn before the caption fill; the reverse order would draw the line across the
  // caption text.
  const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, AWidget);
  APainter->save();
  APainter->setPen(kFrameColour);
  APainter->drawRect(frame.adjusted(0, 0, -1, -1));
  if (!box->text.isEmpty()) {
    const QRect caption = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, AWidget);
    APainter->fillRect(caption, box->palette.window());
    proxy()->drawItemText(APainter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                          box->state & State_Enabled, box->text, QPalette::WindowText);
  }
  APainter->restore();
}

QRect TGroupBoxStyle::subControlRect(ComplexControl AControl, const QStyleOptionComplex* AOption,
                                     SubControl ASubControl, const QWidget* AWidget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(AOption);
  if (AControl != CC_GroupBox || box == nullptr) {
    return QProxyStyle::subControlRect(AControl, AOption, ASubControl, AWidget);
  }
  // With a text height of 16, the frame starts 8 pixels down, the label sits 6 pixels in with the
  // text width plus 4, and the contents begin 16 down and 2 in from the sides and bottom.
  const int textHeight = box->fontMetrics.height();
  switch (ASubControl) {
    case SC_GroupBoxFrame:
      return box->rect.adjusted(0, textHeight / 2, 0, 0);
    case SC_GroupBoxLabel: {
      const int width = box->fontMetrics.horizontalAdvance(box->text) + 2 * kCaptionPadding;
      return {box->rect.left() + kCaptionIndent, box->rect.top(), width, textHeight};
    }
    case SC_GroupBoxContents:
      return box->rect.adjusted(2, textHeight, -2, -2);
    default:
      return QProxyStyle::subControlRect(AControl, AOption, ASubControl, AWidget);
  }
}
