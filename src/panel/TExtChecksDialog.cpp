/*
 * Builds the extended-checks dialog from the input table, shows a field for each input that
 * ExtCheckInputApplies allows, and assembles the result in Inputs. Each numeric field gets a TRow
 * holding the last value it accepted; an entry refused by ExtCheckInputValid puts that value back
 * and shows RangeNote in the shared note label. FRows is filled only in the constructor, and the
 * lambdas capture a row index rather than a reference because push_back may reallocate the vector.
 * Inputs starts from the given inputs and overwrites only what the dialog shows and the user
 * changed.
 */
#include "TExtChecksDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "TNumericField.h"

namespace {

constexpr int kFieldWidth = 110;

using enum TExtCheckInput;

// The inputs of the design requirement, in the order of their group; the brake follows as a box.
constexpr TExtCheckInput kRequirementInputs[] = {TargetSpeed, MoveAccel, TorqueMargin, InertiaLimit};

// NeedBrake counts as a requirement even though it is not in kRequirementInputs, so the check loop
// skips it; AddBrake shows it as a box instead.
bool IsRequirement(TExtCheckInput AInput) {
  return AInput == NeedBrake || std::find(std::begin(kRequirementInputs), std::end(kRequirementInputs),
                                          AInput) != std::end(kRequirementInputs);
}

// The unit of an input as the axis shows it: the target speed of the rotary axis is in RPM.
QString UnitOf(const TExtCheckInputInfo& AInfo, TExtTransmission ATransmission) {
  // Only the target speed of a rotary axis changes its unit; every other input uses the table's
  // unit.
  if (AInfo.Input == TargetSpeed && ATransmission == TExtTransmission::Rotary) return QStringLiteral("RPM");
  return QString::fromUtf8(AInfo.Unit);
}

QString Caption(const TExtCheckInputInfo& AInfo, TExtTransmission ATransmission) {
  const QString unit = UnitOf(AInfo, ATransmission);
  // An empty unit gives no parentheses, e.g. "caption：" rather than "caption ()：".
  return QString::fromUtf8(AInfo.Caption) + (unit.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(unit)) +
         QStringLiteral("：");
}

// The field shows the input in its format and takes any number: the dialog judges the range.
TFieldRule RuleOf(const TExtCheckInputInfo& AInfo) {
  // No bounds are set, so the field passes any number to CheckEntry; an integer input shows format
  // "0" and is rounded on entry.
  TFieldRule rule;
  rule.Format = AInfo.Integer ? "0" : "0.####";
  rule.IntegersOnly = AInfo.Integer;
  return rule;
}

QString Bound(double AValue) {
  // An infinite bound prints as "∞", so an input with no upper limit reads "min～∞".
  return std::isinf(AValue) ? QStringLiteral("∞") : QString::number(AValue);
}

}  // namespace

const QStringList& TExtChecksDialog::SupportTypeNames() {
  // The list index is the SupportType code, so the order must match the codes 0..3.
  static const QStringList kNames = {QStringLiteral("固定-自由"), QStringLiteral("支撑-支撑"),
                                     QStringLiteral("固定-支撑"), QStringLiteral("固定-固定")};
  return kNames;
}

QString TExtChecksDialog::RangeNote(TExtCheckInput AInput, double AScrewDiameterMm) {
  const TExtCheckInputInfo& info = ExtCheckInputInfo(AInput);
  QString range;
  // The encoder range is written as "0 or 10 up to max" because the values between 0 and 10 are
  // not a continuous valid span.
  if (AInput == EncoderBits) {
    range = QStringLiteral("0 或 10～") + Bound(info.Max);  // 0 switches the check off
  } else {
    // The root diameter's upper bound is the smaller of the table maximum and the screw diameter.
    const double max = AInput == RootDiameter ? std::min(info.Max, AScrewDiameterMm) : info.Max;
    range = Bound(info.Min) + QStringLiteral("～") + Bound(max);
    if (info.MinOpen) range += QStringLiteral("（不含 %1）").arg(Bound(info.Min));
  }
  return QString::fromUtf8(info.Caption) + QStringLiteral("的有效范围为 ") + range;
}

TExtChecksDialog::TExtChecksDialog(const TExtCheckInputs& AInputs, bool AOn, TExtTransmission ATransmission,
                                   double AScrewDiameterMm, bool ABrakeBox, QWidget* AParent)
    : QDialog(AParent), FInputs(AInputs), FScrewDiameterMm(AScrewDiameterMm), FBrakeBox(ABrakeBox) {
  setObjectName(QStringLiteral("dlgExtChecks"));
  setWindowTitle(QStringLiteral("扩展校核"));
  auto* layout = new QVBoxLayout(this);
  FOn = new QCheckBox(QStringLiteral("写入扩展校核"), this);
  FOn->setObjectName(QStringLiteral("cbExtChecks"));
  FOn->setChecked(AOn);
  layout->addWidget(FOn);

  // Whether the brake requirement applies to this transmission decides whether either group is
  // built; otherwise only the notice label is shown.
  const bool any = ExtCheckInputApplies(NeedBrake, ATransmission);
  if (any) {
    auto* requirement = new QGroupBox(QStringLiteral("设计要求"), this);
    requirement->setObjectName(QStringLiteral("gbRequirement"));
    auto* form = new QFormLayout(requirement);
    // AddField skips inputs that don't apply, so the group may show fewer than four fields.
    for (const TExtCheckInput input : kRequirementInputs) AddField(form, input, ATransmission);
    AddBrake(form);
    layout->addWidget(requirement);

    auto* checks = new QGroupBox(QStringLiteral("校核参数"), this);
    checks->setObjectName(QStringLiteral("gbCheckInputs"));
    auto* checkForm = new QFormLayout(checks);
    // Walks the table in its own order, so the check fields appear in table order after the
    // requirement inputs are skipped.
    for (const TExtCheckInputInfo& info : kExtCheckInputInfo) {
      if (IsRequirement(info.Input)) continue;
      if (info.Input == SupportType) {
        if (ExtCheckInputApplies(SupportType, ATransmission)) AddSupportType(checkForm);
        continue;
      }
      AddField(checkForm, info.Input, ATransmission);
    }
    layout->addWidget(checks);
  } else {
    layout->addWidget(new QLabel(QStringLiteral("此传动机构没有扩展校核。"), this));
  }

  // One note label serves every row; each accepted entry clears it and each refused one replaces
  // it.
  lbInputNote = new QLabel(this);
  lbInputNote->setObjectName(QStringLiteral("lbInputNote"));
  lbInputNote->setStyleSheet(QStringLiteral("color: #b00000"));
  layout->addWidget(lbInputNote);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TExtChecksDialog::AddField(QFormLayout* AForm, TExtCheckInput AInput, TExtTransmission ATransmission) {
  if (!ExtCheckInputApplies(AInput, ATransmission)) return;
  const TExtCheckInputInfo& info = ExtCheckInputInfo(AInput);
  auto* field = new TNumericField(this);
  field->setObjectName(QStringLiteral("ce") + QString::fromLatin1(info.Attribute));
  field->setMinimumWidth(kFieldWidth);
  field->SetRule(RuleOf(info));
  field->SetValue(FInputs.*info.Field);
  AForm->addRow(Caption(info, ATransmission), field);
  const std::size_t index = FRows.size();
  // Accepted starts from the field's own Value after SetValue, so a refusal restores exactly what
  // the field first showed.
  FRows.push_back({AInput, field, field->Value()});
  connect(field, &TNumericField::ValueEntered, this, [this, index] { CheckEntry(FRows[index]); });
  // A text that is no number shows the note but leaves Accepted unchanged.
  connect(field, &TNumericField::TextRejected, this, [this] { ShowNote(kNoNumberNote); });
}

void TExtChecksDialog::AddSupportType(QFormLayout* AForm) {
  cbSupportType = new QComboBox(this);
  cbSupportType->setObjectName(QStringLiteral("cbSupportType"));
  cbSupportType->addItems(SupportTypeNames());
  // A code outside the list (from a file) shows nothing chosen and stays as it is until one is chosen.
  const double code = FInputs.SupportType;
  const bool listed = ExtCheckInputValid(SupportType, code, 0);
  // Index -1 shows no choice; Inputs then leaves SupportType as it was given.
  cbSupportType->setCurrentIndex(listed ? static_cast<int>(code) : -1);
  // Screw is passed only for the unit lookup, which differs only for the target speed of a rotary
  // axis.
  AForm->addRow(Caption(ExtCheckInputInfo(SupportType), TExtTransmission::Screw), cbSupportType);
}

void TExtChecksDialog::AddBrake(QFormLayout* AForm) {
  cbNeedBrake = new QCheckBox(QString::fromUtf8(ExtCheckInputInfo(NeedBrake).Caption), this);
  cbNeedBrake->setObjectName(QStringLiteral("cbNeedBrake"));
  cbNeedBrake->setChecked(ExtNeedsBrake(FInputs, FBrakeBox));
  AForm->addRow(QString(), cbNeedBrake);
}

void TExtChecksDialog::CheckEntry(TRow& ARow) {
  const double value = ARow.Field->Value();
  // A valid value becomes the row's new fallback and clears any note left by an earlier refusal.
  if (ExtCheckInputValid(ARow.Input, value, FScrewDiameterMm)) {
    ARow.Accepted = value;
    ShowNote(QString());
    return;
  }
  ARow.Field->SetValue(ARow.Accepted);
  ShowNote(RangeNote(ARow.Input, FScrewDiameterMm));
}

void TExtChecksDialog::ShowNote(const QString& AText) {
  lbInputNote->setText(AText);
}

TExtCheckInputs TExtChecksDialog::Inputs() const {
  TExtCheckInputs inputs = FInputs;
  // Writes each shown field's current value through the table's member pointer; inputs without a
  // row keep their given values.
  for (const TRow& row : FRows) inputs.*ExtCheckInputInfo(row.Input).Field = row.Field->Value();
  if (cbSupportType != nullptr && cbSupportType->currentIndex() >= 0) {
    inputs.SupportType = cbSupportType->currentIndex();
  }
  // The brake box as it was shown keeps a requirement that was not given (or not valid) as it is.
  if (cbNeedBrake != nullptr && cbNeedBrake->isChecked() != ExtNeedsBrake(FInputs, FBrakeBox)) {
    inputs.NeedBrake = cbNeedBrake->isChecked() ? 1 : 0;
  }
  return inputs;
}

bool TExtChecksDialog::On() const {
  return FOn->isChecked();
}
