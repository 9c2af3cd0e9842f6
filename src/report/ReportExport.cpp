#include "ReportExport.h"

#include <QFont>
#include <QTextDocument>
#include <memory>

#include "AxisCalcRun.h"
#include "ServoConstants.h"
#include "uMechConfig.h"

namespace {

// Empties the message list whichever way the composition ends.
class TClearOnExit final {
 public:
  explicit TClearOnExit(TNCErrorList& AErrors) : FErrors(AErrors) {}
  ~TClearOnExit() { FErrors.Clear(); }
  TClearOnExit(const TClearOnExit&) = delete;
  TClearOnExit& operator=(const TClearOnExit&) = delete;

 private:
  TNCErrorList& FErrors;
};

}  // namespace

void SetupExportDocument(QTextDocument& Document) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(kReportFontSize);
  Document.setDefaultFont(font);
}

void ComposeExport(TQRX5060MechConfig& Config, TAxisForm& FormX, TAxisForm& FormY, bool WithX, bool WithY,
                   TReportView& Report, TNCErrorList& Errors) {
  const TClearOnExit clearMessages(Errors);
  Errors.Clear();
  Report.SetFontSize(kExportFontSize);
  Report.Clear();
  std::unique_ptr<TMech> mech;
  if (WithX) CalcResults(mech, *Config.Axis(aiX), FormX, Report, Errors);
  if (WithY) CalcResults(mech, *Config.Axis(aiY), FormY, Report, Errors);
}
