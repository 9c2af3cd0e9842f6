#pragma once
// The sizing sweep of one axis: every house-series motor size with and without brake (and the
// axis's own motor when it is of another brand), each with the reducer ratios to try, calculated as
// the calculate button calculates the axis, extended checks included. The model of each candidate
// is built by CalcInit from the form with the candidate put in; no report is written.
#include <array>
#include <vector>

#include "SizingSweep.h"
#include "TAxisForm.h"

// The ratios tried with the reducer on, as 1:N, after the form's own ratio.
inline constexpr std::array<double, 11> kSizingRatioDenominators = {3, 4, 5, 7, 10, 15, 20, 25, 30, 40, 50};

struct TSizingSweep {
  TSizingRow Current;             // the axis as the form holds it
  std::vector<TSizingRow> Rows;   // one per candidate, in the order of SizingCandidates
  TSizingTargets DefaultTargets;  // the current top speed; the analysis's acceleration limit (the
                                  // current acceleration on the rotary axis)
};

// The candidates of Form's axis: motors (house sizes 0..9, each without then with brake; then the
// current motor when the brand is another) times ratios (with the reducer on: the form's ratio when
// it differs in value from all of 1:3 .. 1:50, then those; without: 1:1 only).
std::vector<TSizingCandidate> SizingCandidates(const TAxisForm& Form);

// The candidate that stands for the form as it is.
TSizingCandidate CurrentSizingCandidate(const TAxisForm& Form);

// Calculates one candidate on a copy of Form (corrected as before a run); a floating-point fault
// gives a row with the fault's text and one error.
TSizingRow EvaluateSizingOnForm(const TAxisForm& Form, const TSizingCandidate& Candidate);

// The whole sweep of Form's axis; the rows are not yet ordered (OrderSizingRows orders them for
// targets).
TSizingSweep RunSizingSweep(const TAxisForm& Form);
