#pragma once
// The motor library without the window (servocalc motors): every row of the library, built-in and
// the user's, with its source, and the lines of the user's motor file that could not be read.
#include "ServoCalcCommand.h"

// Reads the library (the built-in rows and the user's file, DefaultUserMotorFile) and writes it to
// standard output as JSON or as an aligned table (options.Format). Each line of the user's file that
// gave no row is named on standard error (and in the JSON's "errors"). Returns kExitDone, or
// kExitUsage when the user's file cannot be read at all (nothing is written then) or the output
// cannot be written. A user's file that does not exist is no error.
int RunMotors(const TCommandOptions& options);
