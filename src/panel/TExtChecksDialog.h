#pragma once
// The dialog of the extended checks of one axis: the check box "写入扩展校核" and one numeric field per
// input that the axis's transmission uses, each held to the input's valid range.
#include <QDialog>
#include <vector>

#include "ExtChecks.h"

class QCheckBox;
class TNumericField;

class TExtChecksDialog final : public QDialog {
  Q_OBJECT

 public:
  // Shows AInputs and AOn for an axis of the given transmission; the root diameter is held to
  // AScrewDiameterMm.
  TExtChecksDialog(const TExtCheckInputs& AInputs, bool AOn, TExtTransmission ATransmission,
                   double AScrewDiameterMm, QWidget* AParent = nullptr);

  // What the dialog shows now: the inputs it does not show keep the values it was given.
  TExtCheckInputs Inputs() const;
  bool On() const;

 private:
  struct TRow {
    TExtCheckInput Input;
    TNumericField* Field;
  };

  TExtCheckInputs FInputs;
  QCheckBox* FOn = nullptr;
  std::vector<TRow> FRows;
};
