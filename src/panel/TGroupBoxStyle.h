#pragma once
// Look of the panel's group boxes: a thin frame with the caption standing on its top line.
#include <QProxyStyle>

// Proxy over the application style that changes only how group boxes are drawn and divided; set
// on each group box of the panel (a widget's style does not pass to its children).
class TGroupBoxStyle final : public QProxyStyle {
 public:
  TGroupBoxStyle();

  void drawComplexControl(ComplexControl AControl, const QStyleOptionComplex* AOption, QPainter* APainter,
                          const QWidget* AWidget) const override;
  QRect subControlRect(ComplexControl AControl, const QStyleOptionComplex* AOption, SubControl ASubControl,
                       const QWidget* AWidget) const override;
};
