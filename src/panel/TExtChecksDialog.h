#pragma once
// The dialog of the extended checks of one axis: the check box "写入扩展校核", the design requirement
// of the axis in a group "设计要求" (target speed, target acceleration, torque margin, inertia limit,
// brake), and one field per further input that the axis's transmission uses (the support type as a
// drop-down). A field refuses a value outside the input's valid range, or a text that is no number:
// it turns back to its value and a note under the fields says why.
#include <QDialog>
#include <vector>

#include "ExtChecks.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QFormLayout;
class TNumericField;

class TExtChecksDialog final : public QDialog {
  Q_OBJECT

 public:
  // Shows AInputs and AOn for an axis of the given transmission; the root diameter is held to
  // AScrewDiameterMm; a brake requirement not given shows the panel's brake box ABrakeBox.
  TExtChecksDialog(const TExtCheckInputs& AInputs, bool AOn, TExtTransmission ATransmission,
                   double AScrewDiameterMm, bool ABrakeBox, QWidget* AParent = nullptr);

  // What the dialog shows now: the inputs it does not show keep the values it was given, and so does
  // a brake requirement not given while the box shows what the brake box gives.
  TExtCheckInputs Inputs() const;
  bool On() const;

  // The support type names of the drop-down, by SupportType 0..3.
  static const QStringList& SupportTypeNames();
  // The note of a value outside Input's valid range: "<caption>的有效范围为 <min>～<max>".
  static QString RangeNote(TExtCheckInput AInput, double AScrewDiameterMm);
  // The note of a text that is no number.
  static inline const QString kNoNumberNote = QStringLiteral("无法识别的数值");

 private:
  struct TRow {
    TExtCheckInput Input;
    TNumericField* Field;
    double Accepted;  // the value last accepted: what a refused entry turns back to
  };

  void AddField(QFormLayout* AForm, TExtCheckInput AInput, TExtTransmission ATransmission);
  void AddSupportType(QFormLayout* AForm);
  void AddBrake(QFormLayout* AForm);
  // Accepts the value the user entered in the row's field, or turns the field back with a note.
  void CheckEntry(TRow& ARow);
  void ShowNote(const QString& AText);

  TExtCheckInputs FInputs;
  double FScrewDiameterMm;
  bool FBrakeBox;
  QCheckBox* FOn = nullptr;
  QComboBox* cbSupportType = nullptr;
  QCheckBox* cbNeedBrake = nullptr;
  QLabel* lbInputNote = nullptr;
  std::vector<TRow> FRows;
};
