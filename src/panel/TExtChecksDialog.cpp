#include "TExtChecksDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "TNumericField.h"

namespace {

constexpr int kFieldWidth = 110;

QString Caption(const TExtCheckInputInfo& AInfo) {
  const QString unit = QString::fromUtf8(AInfo.Unit);
  return QString::fromUtf8(AInfo.Caption) + (unit.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(unit)) +
         QStringLiteral("：");
}

// The field's range is the input's valid range; an open lower bound is held to the bound itself
// (the check then names the input as invalid).
TFieldRule RuleOf(const TExtCheckInputInfo& AInfo, double AScrewDiameterMm) {
  TFieldRule rule;
  rule.Format = AInfo.Integer ? "0" : "0.####";
  rule.Min = AInfo.Min;
  rule.Max = AInfo.Input == TExtCheckInput::RootDiameter ? std::min(AInfo.Max, AScrewDiameterMm) : AInfo.Max;
  rule.CheckRange = true;
  rule.IntegersOnly = AInfo.Integer;
  return rule;
}

}  // namespace

TExtChecksDialog::TExtChecksDialog(const TExtCheckInputs& AInputs, bool AOn, TExtTransmission ATransmission,
                                   double AScrewDiameterMm, QWidget* AParent)
    : QDialog(AParent), FInputs(AInputs) {
  setObjectName(QStringLiteral("dlgExtChecks"));
  setWindowTitle(QStringLiteral("扩展校核"));
  auto* layout = new QVBoxLayout(this);
  FOn = new QCheckBox(QStringLiteral("写入扩展校核"), this);
  FOn->setObjectName(QStringLiteral("cbExtChecks"));
  FOn->setChecked(AOn);
  layout->addWidget(FOn);

  auto* form = new QFormLayout;
  for (const TExtCheckInputInfo& info : kExtCheckInputInfo) {
    if (!ExtCheckInputApplies(info.Input, ATransmission)) continue;
    auto* field = new TNumericField(this);
    field->setObjectName(QStringLiteral("ce") + QString::fromLatin1(info.Attribute));
    field->setMinimumWidth(kFieldWidth);
    field->SetRule(RuleOf(info, AScrewDiameterMm));
    field->SetValue(AInputs.*info.Field);
    form->addRow(Caption(info), field);
    FRows.push_back({info.Input, field});
  }
  layout->addLayout(form);
  if (FRows.empty()) {
    layout->addWidget(new QLabel(QStringLiteral("此传动机构没有扩展校核。"), this));
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

TExtCheckInputs TExtChecksDialog::Inputs() const {
  TExtCheckInputs inputs = FInputs;
  for (const TRow& row : FRows) inputs.*ExtCheckInputInfo(row.Input).Field = row.Field->Value();
  return inputs;
}

bool TExtChecksDialog::On() const {
  return FOn->isChecked();
}
