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

std::vector<TSizingCandidate> MotorsOf(const TAxisForm& Form) {
  std::vector<TSizingCandidate> motors;
  for (std::int32_t size = 0; size < kQ6SizeCount; ++size) {
    for (const bool brake : {false, true}) {
      motors.push_back(TSizingCandidate{.Brand = mbQ6,
                                        .Size = size,
                                        .Brake = brake,
                                        .PowerKw = Q6PowerTable[static_cast<std::size_t>(size)]});
    }
  }
  if (!Form.HouseSeries()) {
    motors.push_back(TSizingCandidate{.Brand = Form.ListIndex(TFormList::cbMotorType),
                                      .Size = -1,
                                      .Brake = false,
                                      .PowerKw = Form.Value(TFormField::ceRatedPower)});
  }
  return motors;
}

TSizingTargets DefaultTargetsOf(const TAxisForm& Form, const TSizingRow& Current) {
  const auto shown = [](double Figure) { return std::isnan(Figure) ? 0.0 : SizingRounded(Figure); };
  TSizingTargets targets;
  targets.Speed = shown(Current.TopSpeed);
  if (Form.IsRotary()) {
    targets.Accel = shown(Current.AccRated);
  } else if (Form.ListIndex(TFormList::cbTransMech) == tmBallScrew) {
    targets.Accel = kScrewMinAccelG;
  } else if (Form.ListIndex(TFormList::cbTransMech) == tmRackPinion) {
    targets.Accel = kRackMinAccelG;
  }
  return targets;
}

}  // namespace

std::vector<TSizingCandidate> SizingCandidates(const TAxisForm& Form) {
  const bool reducer = Form.Checked(TFormCheck::cbReducerEn);
  const std::vector<TRatio> ratios = RatiosOf(Form);
  std::vector<TSizingCandidate> candidates;
  for (const TSizingCandidate& motor : MotorsOf(Form)) {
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

TSizingRow EvaluateSizingOnForm(const TAxisForm& Form, const TSizingCandidate& Candidate) {
  TAxisForm form = Form;
  form.ApplySizingCandidate(Candidate);
  form.CheckParamValid();
  TAxisMechConfig record(nullptr, std::string());
  form.SaveValues(record);
  try {
    const std::unique_ptr<TMech> mech = CalcInit(record, form);
    return EvaluateSizingCandidate(Candidate, *mech, form.ExtInputs(), form.PulseCount(),
                                   TuningOfStiffness(form.ListIndex(TFormList::cbInflexibility)));
  } catch (const EFloatError& fault) {
    TSizingRow row;
    row.Candidate = Candidate;
    row.Transmission = ExtTransmissionOfTransMech(record.TransMech);
    row.SetFault(TSizingFault::Arithmetic, fault.what());
    return row;
  }
}

TSizingSweep RunSizingSweep(const TAxisForm& Form) {
  TSizingSweep sweep;
  sweep.Current = EvaluateSizingOnForm(Form, CurrentSizingCandidate(Form));
  for (const TSizingCandidate& candidate : SizingCandidates(Form)) {
    sweep.Rows.push_back(EvaluateSizingOnForm(Form, candidate));
  }
  sweep.DefaultTargets = DefaultTargetsOf(Form, sweep.Current);
  return sweep;
}
