#include "PanelSetup.h"

#include <QTimer>
#include <stdexcept>

#include "frmAxisMechParams.h"

TPanelGlobals::TPanelGlobals() {
  if (MechConfig != nullptr || ErrorList != nullptr) {
    throw std::logic_error("the process-wide configuration or message list is set already");
  }
  if (!FDir.isValid()) throw std::runtime_error("no temporary folder for the configuration file");
  FConfig = std::make_unique<TQRX5060MechConfig>(FilePath(QStringLiteral("servo.xml")).toStdString());
  FConfig->LoadConfig();  // no file yet: the records keep their defaults
  MechConfig = FConfig.get();
  ErrorList = &FErrors;
}

TPanelGlobals::~TPanelGlobals() {
  MechConfig = nullptr;
  ErrorList = nullptr;
}

void LoadStopped(TfrmAxisParam& APanel, std::int32_t AAxisIdx) {
  APanel.tmr1->stop();
  APanel.LoadConfig(AAxisIdx);
}
