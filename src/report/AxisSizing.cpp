#include "AxisSizing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "AxisCalcRun.h"
#include "PerformanceRules.h"
#include "ServoConstants.h"
#include "uMechConfig.h"
#include "uQ6TechData.h"

namespace {

struct TRatio {
  double Numerator;
  double Denominator;
};

std::vector<TRatio> RatiosOf(const TAxisForm& Form) {
  if (!Form.Checked(TFormCheck::cbReducerEn)) return {TRatio{1, 1}};
  std::vector<TRatio> ratios;
  const TRatio current{Form.Value(TFormField::ceReductionNumerator),
                       Form.Value(TFormField::ceReductionNominator)};
  const double value = current.Numerator / current.Denominator;
  const bool listed = std::any_of(kSizingRatioDenominators.begin(), kSizingRatioDenominators.end(),
                                  [value](double Denominator) { return value == 1 / Denominator; });
  if (!listed) ratios.push_back(current);
  for (const double denominator : kSizingRatioDenominators) ratios.push_back(TRatio{1, denominator});
  return ratios;
}

std::vector<TSizingCandidate> MotorsOf(const TAxisForm& Form, bool Brake) {
  std::vector<TSizingCandidate> motors;
  for (std::int32_t size = 0; size < kQ6SizeCount; ++size) {
    motors.push_back(TSizingCandidate{.Brand = mbQ6,
                                      .Size = size,
                                      .Brake = Brake,
                                      .PowerKw = Q6PowerTable[static_cast<std::size_t>(size)]});
  }
  if (!Form.HouseSeries()) {
    motors.push_back(TSizingCandidate{.Brand = Form.ListIndex(TFormList::cbMotorType),
                                      .Size = -1,
                                      .Brake = false,
                                      .PowerKw = Form.Value(TFormField::ceRatedPower)});
  }
  return motors;
}

// A figure as the targets take it: rounded to their decimals, 0 when there is none.
double TargetOf(double Figure) {
  return std::isnan(Figure) ? 0.0 : SizingRounded(Figure);
}

}  // namespace

TSizingTargets DefaultSizingTargets(const TAxisForm& Form) {
  const TExtCheckInputs& inputs = Form.ExtInputs();
  TSizingTargets targets;
  targets.TorqueMargin = ExtRequirement(inputs, TExtCheckInput::TorqueMargin);
  targets.InertiaLimit = ExtRequirement(inputs, TExtCheckInput::InertiaLimit);
  targets.Brake = ExtNeedsBrake(inputs, Form.Checked(TFormCheck::rckWithBreak));
  const double targetSpeed = ExtRequirement(inputs, TExtCheckInput::TargetSpeed);
  targets.Speed = targetSpeed;
  if (!Form.IsRotary()) targets.Accel = ExtRequirement(inputs, TExtCheckInput::MoveAccel);
  // The axis as it is, at its own requirement: its top speed stands for a target speed not given,
  // and on the rotary axis its acceleration for the target acceleration.
  TSizingTargets own = targets;
  own.Speed = 0;
  const TSizingRow current = EvaluateSizingOnForm(Form, CurrentSizingCandidate(Form), own);
  if (!(targetSpeed > 0)) targets.Speed = TargetOf(current.TopSpeed);
  if (Form.IsRotary()) targets.Accel = TargetOf(current.AccRated);
  return targets;
}

std::vector<TSizingCandidate> SizingCandidates(const TAxisForm& Form, bool Brake) {
  const bool reducer = Form.Checked(TFormCheck::cbReducerEn);
  const std::vector<TRatio> ratios = RatiosOf(Form);
  std::vector<TSizingCandidate> candidates;
  for (const TSizingCandidate& motor : MotorsOf(Form, Brake)) {
    for (const TRatio& ratio : ratios) {
      TSizingCandidate candidate = motor;
      candidate.RatioNumerator = ratio.Numerator;
      candidate.RatioDenominator = ratio.Denominator;
      candidate.Reducer = reducer;
      candidates.push_back(candidate);
    }
  }
  return candidates;
}

TSizingCandidate CurrentSizingCandidate(const TAxisForm& Form) {
  TSizingCandidate candidate;
  candidate.Brand = Form.ListIndex(TFormList::cbMotorType);
  const bool house = Form.HouseSeries() && Form.ListIndex(TFormList::cbQ6RatedPower) >= 0;
  candidate.Size = house ? Form.ListIndex(TFormList::cbQ6RatedPower) : -1;
  candidate.Brake = house && Form.Checked(TFormCheck::rckWithBreak);
  candidate.PowerKw = Form.Value(TFormField::ceRatedPower);
  candidate.Reducer = Form.Checked(TFormCheck::cbReducerEn);
  if (candidate.Reducer) {
    candidate.RatioNumerator = Form.Value(TFormField::ceReductionNumerator);
    candidate.RatioDenominator = Form.Value(TFormField::ceReductionNominator);
  }
  return candidate;
}

TAxisForm SizingCandidateForm(const TAxisForm& Form, const TSizingCandidate& Candidate,
                              const TSizingTargets& Targets) {
  TAxisForm form = Form;
  form.ApplySizingCandidate(Candidate);
  form.SetExtInputs(SizingRunInputs(Form.ExtInputs(), Targets, Form.Transmission()));
  form.CheckParamValid();
  return form;
}

TSizingRow EvaluateSizingOnForm(const TAxisForm& Form, const TSizingCandidate& Candidate,
                                const TSizingTargets& Targets) {
  TAxisForm form = SizingCandidateForm(Form, Candidate, Targets);
  TAxisMechConfig record(nullptr, std::string());
  form.SaveValues(record);
  try {
    const std::unique_ptr<TMech> mech = CalcInit(record, form);
    return EvaluateSizingCandidate(Candidate, *mech, form.ExtInputs(), form.PulseCount(),
                                   TuningOfStiffness(form.ListIndex(TFormList::cbInflexibility)), Targets);
  } catch (const EFloatError& fault) {
    TSizingRow row;
    row.Candidate = Candidate;
    row.Transmission = ExtTransmissionOfTransMech(record.TransMech);
    row.SetFault(TSizingFault::Arithmetic, fault.what());
    return row;
  }
}

TSizingSweep RunSizingSweep(const TAxisForm& Form, const TSizingTargets& Targets) {
  TSizingSweep sweep;
  sweep.Targets = Targets;
  sweep.Current = EvaluateSizingOnForm(Form, CurrentSizingCandidate(Form), Targets);
  const std::vector<TSizingCandidate> candidates = SizingCandidates(Form, Targets.Brake);
  sweep.Rows.reserve(candidates.size());
  for (const TSizingCandidate& candidate : candidates) {
    sweep.Rows.push_back(EvaluateSizingOnForm(Form, candidate, Targets));
  }
  return sweep;
}

TSizingSweep RunSizingSweep(const TAxisForm& Form) {
  return RunSizingSweep(Form, DefaultSizingTargets(Form));
}
