/*
 * Sets up a configuration bound to servo.xml in a temporary folder and loaded at its defaults, and
 * hands it with the message list to panels; Load attaches before the panel's LoadConfig.
 */
#include "PanelSetup.h"

#include <stdexcept>

#include "frmAxisMechParams.h"

TPanelGlobals::TPanelGlobals() {
  if (!FDir.isValid()) throw std::runtime_error("no temporary folder for the configuration file");
  FConfig = std::make_unique<TQRX5060MechConfig>(FilePath(QStringLiteral("servo.xml")).toStdString());
  FConfig->LoadConfig();  // no file yet: the records keep their defaults
}

void TPanelGlobals::Attach(TfrmAxisParam& APanel) {
  APanel.SetConfiguration(FConfig.get(), &FErrors);
}

void TPanelGlobals::Load(TfrmAxisParam& APanel, std::int32_t AAxisIdx) {
  Attach(APanel);
  APanel.LoadConfig(AAxisIdx);
}
