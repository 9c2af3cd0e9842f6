#pragma once
// Shared set-up of the panel tests and the screenshot program: a machine configuration and message
// list for the panels, and panels loaded from their axis records.
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

#include "ServoParamCalc.h"
#include "uMechConfig.h"

class TfrmAxisParam;

// A configuration bound to a file in a temporary folder (the records at their defaults; the file is
// written only if a test saves) and an empty message list, for the panels a test loads.
class TPanelGlobals final {
 public:
  TPanelGlobals();
  TPanelGlobals(const TPanelGlobals&) = delete;
  TPanelGlobals& operator=(const TPanelGlobals&) = delete;

  TQRX5060MechConfig& Config() { return *FConfig; }
  // The record of axis index 1, 2, 3 or 5, looked up anew (a failed load replaces the records).
  TAxisMechConfig& Axis(std::int32_t AAxisIdx) { return *FConfig->Axis(AAxisIdx); }
  TNCErrorList& Errors() { return FErrors; }
  QString FilePath(const QString& AName) const { return FDir.filePath(AName); }

  // Gives the panel this configuration and message list.
  void Attach(TfrmAxisParam& APanel);
  // Attaches the panel and loads it from the record of its axis.
  void Load(TfrmAxisParam& APanel, std::int32_t AAxisIdx);

 private:
  QTemporaryDir FDir;
  std::unique_ptr<TQRX5060MechConfig> FConfig;
  TNCErrorList FErrors;
};
