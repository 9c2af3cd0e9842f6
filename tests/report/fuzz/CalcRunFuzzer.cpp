// libFuzzer target of the whole calculation: the bytes are opened as a configuration file, the forms
// of axes X, Y, B and Z are loaded from their records, and each axis is calculated as its calculate
// button does (CalculateAxis, extended checks included where the record asks for them) into a fresh
// report. What must hold for every input:
//   - a file that cannot be read fails with EConfigReadError, and nothing else escapes the load;
//   - only EFloatError comes out of a run;
//   - every message names an existing report line;
//   - the counts per severity equal the messages of that severity and add up to the message count;
//   - no report line prints a number as "nan" or "inf".
// Build with clang and -DSERVO_BUILD_FUZZ=ON, then run
//   bin/calc_run_fuzzer -max_total_time=60 <corpus dir> tests/config/data
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "AxisCalcRun.h"
#include "ServoConstants.h"
#include "ServoParamCalc.h"
#include "TAxisForm.h"
#include "TReportView.h"
#include "uMechConfig.h"

namespace {

[[noreturn]] void Fail(const std::string& AWhat) {
  std::fprintf(stderr, "calculation run unsound: %s\n", AWhat.c_str());
  std::abort();
}

// A number the report printed as not-a-number or infinity, as QLocale writes them ("nan", "inf"), in
// any case, standing alone (ASCII word boundaries: Chinese text around it still counts as a boundary).
const QRegularExpression& NonFiniteNumber() {
  static const QRegularExpression Pattern(QStringLiteral("\\b(nan|inf|infinity)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  return Pattern;
}

void CheckMessages(const TNCErrorList& AErrors, const TReportView& AReport, const std::string& AAxis) {
  std::array<std::int32_t, 4> BySeverity{};  // indexed by TSeverity
  for (std::int32_t i = 0; i < AErrors.Count(); ++i) {
    const TNCErrorMsg& Msg = AErrors.Items(i);
    if (Msg.Line < 0 || Msg.Line >= AReport.LineCount()) {
      Fail("axis " + AAxis + ": message " + std::to_string(i) + " names line " + std::to_string(Msg.Line) +
           " of a report of " + std::to_string(AReport.LineCount()) + " lines: " + Msg.Msg);
    }
    ++BySeverity[SeverityOf(Msg.ErrorLevel)];
  }
  if (AErrors.NotesCount() + AErrors.WarningCount() + AErrors.ErrorCount() != AErrors.Count()) {
    Fail("axis " + AAxis + ": counts " + std::to_string(AErrors.NotesCount()) + "+" +
         std::to_string(AErrors.WarningCount()) + "+" + std::to_string(AErrors.ErrorCount()) + " for " +
         std::to_string(AErrors.Count()) + " messages");
  }
  if (AErrors.NotesCount() != BySeverity[svNote] || AErrors.WarningCount() != BySeverity[svWarning] ||
      AErrors.ErrorCount() != BySeverity[svError]) {
    Fail("axis " + AAxis + ": counts " + std::to_string(AErrors.NotesCount()) + "/" +
         std::to_string(AErrors.WarningCount()) + "/" + std::to_string(AErrors.ErrorCount()) +
         " but messages " + std::to_string(BySeverity[svNote]) + "/" + std::to_string(BySeverity[svWarning]) +
         "/" + std::to_string(BySeverity[svError]));
  }
}

void CheckLines(const TReportView& AReport, const std::string& AAxis) {
  for (int Line = 0; Line < AReport.LineCount(); ++Line) {
    const QString Text = AReport.LineText(Line);
    if (NonFiniteNumber().match(Text).hasMatch()) {
      Fail("axis " + AAxis + ": line " + std::to_string(Line) +
           " prints a non-finite number: " + Text.toStdString());
    }
  }
}

// One click on the calculate button of the axis, then the checks of what it left.
void RunAxis(TQRX5060MechConfig& AConfig, TAxisForm& AForm, std::int32_t AAxisIdx) {
  const std::string Axis(AxisLetter(AAxisIdx));
  QTextDocument Document;
  TReportView Report(&Document);
  TNCErrorList Errors;
  std::unique_ptr<TMech> Mech;
  try {
    CalculateAxis(Mech, *AConfig.Axis(AAxisIdx), AForm, Report, Errors);
  } catch (const EFloatError&) {
    // A floating-point fault stops the run; what it wrote so far must still be sound.
  } catch (const std::exception& E) {
    Fail("axis " + Axis + ": " + typeid(E).name() + " escaped the run: " + E.what());
  } catch (...) {
    Fail("axis " + Axis + ": an exception of unknown type escaped the run");
  }
  CheckMessages(Errors, Report, Axis);
  CheckLines(Report, Axis);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The report layer works on QTextDocument, which needs a GUI application; no window is ever shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "minimal");
  static int Argc = 1;
  static char Name[] = "calc_run_fuzzer";
  static char* Argv[] = {Name, nullptr};
  static QGuiApplication App(Argc, Argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  static const QTemporaryDir Dir;
  const QString Input = Dir.filePath("input.xml");
  {
    QFile File(Input);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    if (File.write(reinterpret_cast<const char*>(AData), static_cast<qint64>(ASize)) !=
        static_cast<qint64>(ASize)) {
      std::abort();
    }
  }

  TQRX5060MechConfig Config(Input.toStdString());
  try {
    Config.ReadFromFile(Config.ConfigFilename());
  } catch (const EConfigReadError&) {
    return 0;  // an unreadable file: the window shows the notice and calculates nothing
  } catch (const std::exception& E) {
    Fail(std::string(typeid(E).name()) + " escaped the load: " + E.what());
  }

  // The forms as the window holds them after opening the file, and one for the Z record, which has no
  // panel in the window but is read from the same file and runs through the same calculation.
  constexpr std::array<std::int32_t, 4> kAxes = {aiX, aiY, aiB, aiZ};
  std::array<TAxisForm, kAxes.size()> Forms;
  try {
    for (std::size_t i = 0; i < kAxes.size(); ++i) {
      Forms[i].LoadConfig(*Config.Axis(kAxes[i]), kAxes[i], &Config.UnreadValues());
    }
  } catch (const std::exception& E) {
    Fail(std::string(typeid(E).name()) + " escaped loading the forms: " + E.what());
  }
  for (std::size_t i = 0; i < kAxes.size(); ++i) RunAxis(Config, Forms[i], kAxes[i]);
  return 0;
}
