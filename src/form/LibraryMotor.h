#pragma once
// A form's motor entry ("MotorModel") looked up in the motor library. The panel and servocalc both
// load a file and then look its entries up here, so both calculate with the same row.
#include <cstdint>
#include <string>
#include <vector>

#include "MotorLibrary.h"
#include "TAxisForm.h"

// Looks Form's entry up in Library: the row of its brand and model (the brake version for an entry
// ending in " 带制动") becomes the form's motor row; the values stay the file's. True when the form
// names no entry or the library has it; false when the library lacks it (the form then keeps the
// name, for the file, and calculates as typed: a row it was given before is dropped).
bool ResolveLibraryMotor(TAxisForm& Form, const TMotorLibrary& Library);

// Fills Form from the record of axis AxisIdx (TAxisForm::LoadConfig) and looks its entry up in Library
// (none: the entry counts as missing). Returns the entry the library lacks, kept in the form for the
// file; empty when the record names none or the library has it. The panel and the main window (for
// an axis whose panel is not made yet) load an axis through this alone, so both hold the same form.
std::string LoadAxisForm(TAxisForm& Form, TAxisMechConfig& Axis, std::int32_t AxisIdx,
                         const TMotorLibrary* Library);

// The rows of every entry of Library, built-in first.
std::vector<TMotorRow> LibraryRows(const TMotorLibrary& Library);
