#pragma once
// Checks shared by the configuration tests, the random-mutation test and the fuzz target.
#include <string>

#include "uMechConfig.h"

enum class TCompareMode {
  cmExact,     // every value identical
  cmAsWritten  // identical once written to the file: doubles to six decimals, 32-bit booleans by truth
};

// The value of the property AName of AConfig as text: exact, or as the file would hold it.
std::string PropertyValueText(const TXmlSubConfig& AConfig, std::string_view AName, TCompareMode AMode);

// Empty when A and B (same class) hold the same persistent values, else the first difference.
std::string DescribeDifference(const TXmlSubConfig& A, const TXmlSubConfig& B, TCompareMode AMode);

// Empty when the four records of AConfig hold the same values as ARef's, else the first difference.
std::string DescribeRecordsDifference(const TQRX5060MechConfig& AConfig, const TQRX5060MechConfig& ARef,
                                      TCompareMode AMode);

// Loads AFile into a fresh machine configuration and checks that the outcome is sound: either the load
// succeeds without a message and the configuration survives a save and a reload unchanged (the second
// save giving the same bytes, the reload listing no unread value), or it fails with exactly one notice ending
// in the load-failure suffix and everything at its defaults. AWorkDir receives the saved files. Empty when
// sound, else what went wrong.
std::string CheckLoadOutcome(const std::string& AFile, const std::string& AWorkDir);
