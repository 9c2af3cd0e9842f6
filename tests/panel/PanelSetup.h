#pragma once
// Shared set-up of the panel tests and the screenshot program: the process-wide machine
// configuration and message list, and panels loaded from their axis records.
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

#include "ServoParamCalc.h"
#include "uMechConfig.h"

class TfrmAxisParam;

// For the lifetime of the object, MechConfig and ErrorList point to a configuration bound to a file
// in a temporary folder (the records at their defaults; the file is written only if a test saves)
// and to an empty message list; afterwards both are nullptr again.
class TPanelGlobals final {
 public:
  TPanelGlobals();
  ~TPanelGlobals();
  TPanelGlobals(const TPanelGlobals&) = delete;
  TPanelGlobals& operator=(const TPanelGlobals&) = delete;

  TQRX5060MechConfig& Config() { return *FConfig; }
  // The record of axis index 1, 2, 3 or 5, looked up anew (a failed load replaces the records).
  TAxisMechConfig& Axis(std::int32_t AAxisIdx) { return *FConfig->Axis(AAxisIdx); }
  TNCErrorList& Errors() { return FErrors; }
  QString FilePath(const QString& AName) const { return FDir.filePath(AName); }

 private:
  QTemporaryDir FDir;
  std::unique_ptr<TQRX5060MechConfig> FConfig;
  TNCErrorList FErrors;
};

// Stops the panel's refresh timer (the refresh then runs where a test calls tmr1Timer) and loads
// the panel from the record of its axis.
void LoadStopped(TfrmAxisParam& APanel, std::int32_t AAxisIdx);
