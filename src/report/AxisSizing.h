#pragma once
// The sizing sweep of one axis: every house-series motor size in the brake state the requirement asks
// for (and the axis's own motor when it is of another brand), each with the reducer ratios to try,
// calculated as the calculate button calculates the axis at the requirement, extended checks
// included. The model of each candidate is built by CalcInit from the form with the candidate and
// the requirement put in; no report is written.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "SizingSweep.h"
#include "TAxisForm.h"

// The ratios tried with the reducer on, as 1:N, after the form's own ratio.
inline constexpr std::array<double, 11> kSizingRatioDenominators = {3, 4, 5, 7, 10, 15, 20, 25, 30, 40, 50};

// Which motors the sweep tries: the house series when its brand is among Brands; the rows of
// Library whose brand is among Brands; and the axis's own typed motor when its brand (another than
// the house series) is among them.
struct TSizingMotors {
  std::vector<std::int32_t> Brands;
  std::vector<TMotorRow> Library;
};

// The default motors of Form's axis: the house series and the axis's own brand, with the rows of
// Library.
TSizingMotors DefaultSizingMotors(const TAxisForm& Form, std::vector<TMotorRow> Library = {});

// One choice of the brands the sweep tries: its name as the brand list shows it, and the brands.
struct TSizingBrandChoice {
  std::string Name;
  std::vector<std::int32_t> Brands;

  bool operator==(const TSizingBrandChoice&) const = default;
};

// The brand choices of Form's axis, the default first: "栎澜Q6 + <the axis brand>" (the brands of
// DefaultSizingMotors; "栎澜Q6" alone for the house series), then "全部" (every brand of the drive-brand
// table), then each brand alone in the table's order, leaving out a brand alone that is the default.
std::vector<TSizingBrandChoice> SizingBrandChoices(const TAxisForm& Form);

struct TSizingSweep {
  TSizingTargets Targets;        // the requirement every row was calculated at
  TSizingRow Current;            // the axis as the form holds it, at Targets
  std::vector<TSizingRow> Rows;  // one per candidate, in the order of SizingCandidates
};

// The requirement of Form's axis as its extended-check inputs state it: the target speed when it is
// given (even above the current motor's top speed), else the commanded speed of the axis as it is; the
// target acceleration MoveAccel (on the rotary axis the acceleration of the rated torque as it is);
// the torque margin, inertia limit and brake (NeedBrake, else the brake box). Invalid inputs give
// their defaults.
TSizingTargets DefaultSizingTargets(const TAxisForm& Form);

// The candidates of Form's axis: motors (house sizes 0..9 with the brake Brake asks for; the library
// rows of Motors, each in that brake state, a row without brake version left out when a brake is
// asked for; then the current typed motor when its brand is another) times ratios (with the reducer
// on: the form's ratio when it differs in value from all of 1:3 .. 1:50, then those; without: 1:1
// only). Without Motors: the house series and the axis's own brand, no library rows.
std::vector<TSizingCandidate> SizingCandidates(const TAxisForm& Form, bool Brake);
std::vector<TSizingCandidate> SizingCandidates(const TAxisForm& Form, bool Brake,
                                               const TSizingMotors& Motors);

// The candidate that stands for the form as it is.
TSizingCandidate CurrentSizingCandidate(const TAxisForm& Form);

// The form Form with Candidate and the requirement Targets put in and corrected as before a run: its
// calculate run is the candidate's run.
TAxisForm SizingCandidateForm(const TAxisForm& Form, const TSizingCandidate& Candidate,
                              const TSizingTargets& Targets);

// Calculates one candidate at Targets (SizingCandidateForm); a floating-point fault gives a row with
// the fault's text and one error.
TSizingRow EvaluateSizingOnForm(const TAxisForm& Form, const TSizingCandidate& Candidate,
                                const TSizingTargets& Targets);

// The whole sweep of Form's axis at Targets; the rows are not yet ordered (OrderSizingRows orders
// them).
TSizingSweep RunSizingSweep(const TAxisForm& Form, const TSizingTargets& Targets);
TSizingSweep RunSizingSweep(const TAxisForm& Form, const TSizingTargets& Targets,
                            const TSizingMotors& Motors);
// The same at the axis's own requirement (DefaultSizingTargets).
TSizingSweep RunSizingSweep(const TAxisForm& Form);
