#include "PanelSetup.h"

#include <QCheckBox>

#include "frmAxisMechParams.h"

namespace {

void SetField(const TfrmAxisParam& APanel, const char* AName, double AValue) {
  APanel.FindControl<TNumericField>(QString::fromLatin1(AName))->SetValue(AValue);
}

}  // namespace

void FillDefaultRecord(TfrmAxisParam& APanel) {
  APanel.ceRange->SetValue(3000);
  APanel.cbReducerEn->setChecked(true);
  APanel.ceReductionNumerator->SetValue(1);
  APanel.ceReductionNominator->SetValue(7);
  APanel.ceReducerInertia->SetValue(1.56);
  APanel.ceScrewLength->SetValue(1800);
  APanel.ceScrewDiameter->SetValue(50);
  APanel.ceScrewPitch->SetValue(50);
  APanel.cePitchCircleDiameter->SetValue(80);
  APanel.ceGearThick->SetValue(30);
  APanel.cbMotorType->setCurrentIndex(0);
  APanel.ceMotorRatedTorque->SetValue(9.5);
  APanel.ceMotorRotorInertia->SetValue(13.9);
  APanel.ceMotorRatedSpeed->SetValue(1500);
  APanel.ceMotorMaxSpeed->SetValue(3000);
  APanel.ceLoadMass->SetValue(40);
  APanel.ceRatedPower->SetValue(0.85);
  APanel.cbQ6RatedPower->setCurrentIndex(0);
  APanel.cbScrewClass->setCurrentIndex(0);
  APanel.edtMM->SetValue(10);
  APanel.edtPulse->SetValue(10000);
  APanel.cbInflexibility->setCurrentIndex(2);
  if (APanel.FindControl(QStringLiteral("ceInnerRadius")) == nullptr) return;
  SetField(APanel, "ceInnerRadius", 200);
  SetField(APanel, "ceOuterRadius", 500);
  SetField(APanel, "cbRotMass", 90);
  SetField(APanel, "ceLoadOuterRadius", 120);
  SetField(APanel, "ceMaxPipeLen", 6000);
  SetField(APanel, "cePipeThickness", 4);
  SetField(APanel, "ceRotInertia", 0);
}

void BindAxis(TfrmAxisParam& APanel, std::int32_t AAxisIdx, int ATransMechItem) {
  APanel.FAxisIdx = AAxisIdx;
  const bool rotary = AAxisIdx == TfrmAxisParam::kRotaryAxisIdx;
  if (rotary && APanel.FindControl(QStringLiteral("ceInnerRadius")) == nullptr)
    APanel.CreateRotParamControls();
  APanel.cbTransMech->setCurrentIndex(ATransMechItem);
  if (rotary) {
    APanel.ceLoadMass->setEnabled(false);
    const bool known = APanel.FindControl<QCheckBox>(QStringLiteral("cbRotInertiaKnown"))->isChecked();
    APanel.FindControl(QStringLiteral("ceRotInertia"))->setEnabled(known);
  }
  if (AAxisIdx == 1 || rotary) {
    APanel.cbGantryDualDrive->setChecked(rotary);
    APanel.cbGantryDualDrive->setEnabled(false);
  }
  APanel.cbTransMechChange(&APanel);
  APanel.UpdateReducerControls();
  if (rotary) APanel.AdjustPanelSize();
}
