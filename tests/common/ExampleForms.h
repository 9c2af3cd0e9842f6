#pragma once
// The worked example axes as loaded panels hold them, shared by tests and benchmarks.
#include "ExampleAxes.h"
#include "TAxisForm.h"
#include "uMechConfig.h"

// The worked screw example on X with 1000 pulses per mm; its motor is the house series' size 2
// (1.62 kg·cm², 3000/6000 RPM, 0.75 kW, as the record's own motor values).
inline TAxisForm ScrewExampleForm() {
  TAxisMechConfig record(nullptr, "Axis1");
  SetScrewExample(record);
  record.MotorType = mbQ6;
  record.Q6RatedPower = 2;
  TAxisForm form;
  form.LoadConfig(record, aiX);
  form.SetValue(TFormField::edtMM, 1);
  form.SetValue(TFormField::edtPulse, 1000);
  return form;
}

// The same with its reducer on at 1:2, a ratio the sizing sweep adds to its list: 20 motors × 12
// ratios = 240 candidates.
inline TAxisForm ScrewExampleWithReducerForm() {
  TAxisForm form = ScrewExampleForm();
  form.SetChecked(TFormCheck::cbReducerEn, true);
  form.SetValue(TFormField::ceReductionNumerator, 1);
  form.SetValue(TFormField::ceReductionNominator, 2);
  return form;
}
