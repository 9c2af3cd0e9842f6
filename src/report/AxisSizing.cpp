/*
 * Builds and runs the sizing sweep of one axis. RatiosOf and MotorsOf give the reducer ratios and
 * the motors, and SizingCandidates crosses them motor by motor. Each candidate is put into its own
 * copy of the form by SizingCandidateForm and is calculated through CalcInit and
 * EvaluateSizingCandidate, so the caller's form, taken by const reference, stays as it is.
 * DefaultSizingTargets first evaluates the current candidate to fill in a target speed that is not
 * given and, on a rotary axis, the target acceleration. RunSizingSweep then evaluates the current
 * candidate at the final targets, and after it every candidate in order.
 */
#include "AxisSizing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "AxisCalcRun.h"
#include "DriveBrands.h"
#include "PerformanceRules.h"
#include "ServoConstants.h"
#include "uMechConfig.h"
#include "uQ6TechData.h"

namespace {

// A reducer ratio as numerator over denominator; 1:N is {1, N}.
struct TRatio {
  double Numerator;
  double Denominator;
};

// Without the reducer the only ratio is 1:1. With it, the form's own ratio comes first, unless its
// value equals some 1/N of kSizingRatioDenominators, and then every 1:N in table order. Example:
// 2:20 has the value 0.1, which equals 1/10, so it is not added and eleven ratios result; 3:20
// (0.15) matches none, so twelve result.
std::vector<TRatio> RatiosOf(const TAxisForm& Form) {
  if (!Form.Checked(TFormCheck::cbReducerEn)) return {TRatio{1, 1}};
  std::vector<TRatio> ratios;
  const TRatio current{Form.Value(TFormField::ceReductionNumerator),
                       Form.Value(TFormField::ceReductionNominator)};
  // The comparison is by value, so ratios written differently but equal count as listed.
  const double value = current.Numerator / current.Denominator;
  const bool listed = std::any_of(kSizingRatioDenominators.begin(), kSizingRatioDenominators.end(),
                                  [value](double Denominator) { return value == 1 / Denominator; });
  if (!listed) ratios.push_back(current);
  for (const double denominator : kSizingRatioDenominators) ratios.push_back(TRatio{1, denominator});
  return ratios;
}

// Linear search of Motors.Brands.
bool Among(const TSizingMotors& Motors, std::int32_t Brand) {
  return std::find(Motors.Brands.begin(), Motors.Brands.end(), Brand) != Motors.Brands.end();
}

// Motors come out in this order: each house size from 0 to kQ6SizeCount-1 with its power from
// Q6PowerTable (when mbQ6 is listed), then the library rows of listed brands, then the form's own
// motor. Library candidates carry Size -1 and the row's RatedPower divided by 1000. When Brake is
// asked, rows without a brake version are dropped.
std::vector<TSizingCandidate> MotorsOf(const TAxisForm& Form, bool Brake, const TSizingMotors& Motors) {
  std::vector<TSizingCandidate> motors;
  if (Among(Motors, mbQ6)) {
    for (std::int32_t size = 0; size < kQ6SizeCount; ++size) {
      // Every house size takes the Brake passed in, not the form's brake box.
      motors.push_back(TSizingCandidate{.Brand = mbQ6,
                                        .Size = size,
                                        .Brake = Brake,
                                        .PowerKw = Q6PowerTable[static_cast<std::size_t>(size)]});
    }
  }
  for (const TMotorRow& row : Motors.Library) {
    if (!Among(Motors, row.Brand) || (Brake && !HasBrakeVersion(row))) continue;
    motors.push_back(TSizingCandidate{.Brand = row.Brand,
                                      .Size = -1,
                                      .LibraryMotor = row,
                                      .Brake = Brake,
                                      .PowerKw = row.RatedPower / 1000});
  }
  // The axis's own motor as it stands, unless it is a library entry already among the rows.
  const std::int32_t brand = Form.ListIndex(TFormList::cbMotorType);
  const std::optional<TMotorRow>& own = Form.MotorRow();
  // Checking the own row against the library keeps it from appearing twice when the same row was
  // also passed in Library.
  const bool listed =
      own && std::find(Motors.Library.begin(), Motors.Library.end(), *own) != Motors.Library.end();
  // The own motor's brake follows the form's motor row (false without one), not Brake, and its
  // power is the form's rated-power field.
  if (!Form.HouseSeries() && Among(Motors, brand) && !listed) {
    motors.push_back(TSizingCandidate{.Brand = brand,
                                      .Size = -1,
                                      .LibraryMotor = own,
                                      .Brake = own && Form.MotorRowBrake(),
                                      .PowerKw = Form.Value(TFormField::ceRatedPower)});
  }
  return motors;
}

// A figure as the targets take it: rounded to their decimals, 0 when there is none.
double TargetOf(double Figure) {
  return std::isnan(Figure) ? 0.0 : SizingRounded(Figure);
}

}  // namespace

// On a linear axis Accel comes from MoveAccel. On a rotary axis it stays at its default until the
// run of the axis as it is fills it from AccRated. Torque margin, inertia limit and brake are
// taken straight from the inputs.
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
  // The own run is made with Speed 0 even when a target speed is given; targets keeps the given
  // one.
  own.Speed = 0;
  const TSizingRow current = EvaluateSizingOnForm(Form, CurrentSizingCandidate(Form), own);
  // !(x > 0) also takes NaN, zero and negatives: a target speed of 0 or -5 is replaced by the
  // current run's TopSpeed, rounded by TargetOf.
  if (!(targetSpeed > 0)) targets.Speed = TargetOf(current.TopSpeed);
  if (Form.IsRotary()) targets.Accel = TargetOf(current.AccRated);
  return targets;
}

// The house series always comes first. The form's motor-type brand follows only when it differs
// from mbQ6 and is not negative; a form on mbQ6 gives Brands {mbQ6} alone.
TSizingMotors DefaultSizingMotors(const TAxisForm& Form, std::vector<TMotorRow> Library) {
  TSizingMotors motors;
  motors.Brands.push_back(mbQ6);
  const std::int32_t brand = Form.ListIndex(TFormList::cbMotorType);
  if (brand != mbQ6 && brand >= 0) motors.Brands.push_back(brand);
  motors.Library = std::move(Library);
  return motors;
}

// The choices come in this order: the default brand set, named by its brand names joined with " +
// "; then one holding every brand of kDriveBrands; then each table brand alone, skipping the
// single brand whose set equals the default. A default of {mbQ6} skips the lone mbQ6 choice, and a
// default of two brands skips none.
std::vector<TSizingBrandChoice> SizingBrandChoices(const TAxisForm& Form) {
  // A brand missing from the drive-brand table contributes an empty name.
  const auto nameOf = [](std::int32_t ABrand) {
    const TDriveBrand* brand = DriveBrandOf(ABrand);
    return brand != nullptr ? std::string(brand->Name) : std::string();
  };
  std::vector<TSizingBrandChoice> choices;
  TSizingBrandChoice standard{.Name = {}, .Brands = DefaultSizingMotors(Form).Brands};
  for (const std::int32_t brand : standard.Brands) {
    if (!standard.Name.empty()) standard.Name += " + ";
    standard.Name += nameOf(brand);
  }
  choices.push_back(standard);
  TSizingBrandChoice all{.Name = "全部", .Brands = {}};
  for (const TDriveBrand& brand : kDriveBrands) all.Brands.push_back(brand.Brand);
  choices.push_back(all);
  for (const TDriveBrand& brand : kDriveBrands) {
    if (standard.Brands == std::vector<std::int32_t>{brand.Brand}) continue;
    choices.push_back(TSizingBrandChoice{.Name = std::string(brand.Name), .Brands = {brand.Brand}});
  }
  return choices;
}

// Without Motors the default brands are used, with an empty library.
std::vector<TSizingCandidate> SizingCandidates(const TAxisForm& Form, bool Brake) {
  return SizingCandidates(Form, Brake, DefaultSizingMotors(Form));
}

// The candidates are grouped by motor: each motor from MotorsOf is repeated for every ratio, so a
// motor gives eleven or twelve rows with the reducer on and one row without it. The Reducer flag
// is copied from the form's check box.
std::vector<TSizingCandidate> SizingCandidates(const TAxisForm& Form, bool Brake,
                                               const TSizingMotors& Motors) {
  const bool reducer = Form.Checked(TFormCheck::cbReducerEn);
  const std::vector<TRatio> ratios = RatiosOf(Form);
  std::vector<TSizingCandidate> candidates;
  for (const TSizingCandidate& motor : MotorsOf(Form, Brake, Motors)) {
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

// The house series is used only when the form is of the house series and a power size is selected:
// then Size is that index and the brake comes from the brake box. Otherwise Size is -1 and the
// brake comes from the form's motor row, or stays false without one. The ratio fields are set only
// with the reducer on; otherwise they keep their defaults.
TSizingCandidate CurrentSizingCandidate(const TAxisForm& Form) {
  TSizingCandidate candidate;
  candidate.Brand = Form.ListIndex(TFormList::cbMotorType);
  const bool house = Form.HouseSeries() && Form.ListIndex(TFormList::cbQ6RatedPower) >= 0;
  candidate.Size = house ? Form.ListIndex(TFormList::cbQ6RatedPower) : -1;
  candidate.Brake = house && Form.Checked(TFormCheck::rckWithBreak);
  if (!house && Form.MotorRow()) {
    candidate.LibraryMotor = *Form.MotorRow();
    candidate.Brake = Form.MotorRowBrake();
  }
  candidate.PowerKw = Form.Value(TFormField::ceRatedPower);
  candidate.Reducer = Form.Checked(TFormCheck::cbReducerEn);
  if (candidate.Reducer) {
    candidate.RatioNumerator = Form.Value(TFormField::ceReductionNumerator);
    candidate.RatioDenominator = Form.Value(TFormField::ceReductionNominator);
  }
  return candidate;
}

// The order matters. The candidate is applied first, then the run inputs derived from the original
// form's inputs and transmission, and CheckParamValid corrects the result last.
TAxisForm SizingCandidateForm(const TAxisForm& Form, const TSizingCandidate& Candidate,
                              const TSizingTargets& Targets) {
  TAxisForm form = Form;
  form.ApplySizingCandidate(Candidate);
  form.SetExtInputs(SizingRunInputs(Form.ExtInputs(), Targets, Form.Transmission()));
  form.CheckParamValid();
  return form;
}

// Saves the candidate form into a fresh record, builds the model with CalcInit from that record
// and the form, and evaluates it. Only EFloatError is caught: it becomes a row holding the
// candidate, the transmission read back from the saved record, and an Arithmetic fault. Any other
// exception reaches the caller.
TSizingRow EvaluateSizingOnForm(const TAxisForm& Form, const TSizingCandidate& Candidate,
                                const TSizingTargets& Targets) {
  TAxisForm form = SizingCandidateForm(Form, Candidate, Targets);
  TAxisMechConfig record(nullptr, std::string());
  form.SaveValues(record);
  try {
    const std::unique_ptr<TMech> mech = CalcInit(record, form);
    return EvaluateSizingCandidate(Candidate, *mech, form.RunExtInputs(), form.PulseCount(),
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
  return RunSizingSweep(Form, Targets, DefaultSizingMotors(Form));
}

// Current is evaluated before the candidates, at the same Targets. Each row is evaluated on its
// own copy of Form, so a floating-point fault in one candidate becomes that row and the sweep goes
// on.
TSizingSweep RunSizingSweep(const TAxisForm& Form, const TSizingTargets& Targets,
                            const TSizingMotors& Motors) {
  TSizingSweep sweep;
  sweep.Targets = Targets;
  sweep.Current = EvaluateSizingOnForm(Form, CurrentSizingCandidate(Form), Targets);
  const std::vector<TSizingCandidate> candidates = SizingCandidates(Form, Targets.Brake, Motors);
  sweep.Rows.reserve(candidates.size());
  for (const TSizingCandidate& candidate : candidates) {
    sweep.Rows.push_back(EvaluateSizingOnForm(Form, candidate, Targets));
  }
  return sweep;
}

// The current candidate is calculated twice here: once inside DefaultSizingTargets with Speed 0,
// and once more in the sweep at the final targets.
TSizingSweep RunSizingSweep(const TAxisForm& Form) {
  return RunSizingSweep(Form, DefaultSizingTargets(Form));
}
