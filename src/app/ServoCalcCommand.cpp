#include "ServoCalcCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <cstdio>
#include <string>

#include "ReportLines.h"
#include "ServoCalc.h"
#include "ServoParamCalc.h"
#include "frmAxisMechParams.h"

namespace {

void PrintError(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

// Dialog answers of the command: no questions, messages to standard error, and the file of a
// save-as or export named on the command line.
class TCommandDialogs final : public TServoDialogs {
 public:
  QString SaveTarget;
  QStringList Messages;

  QString OpenFileName(QWidget*, const QString&) override { return QString(); }
  QString SaveFileName(QWidget*, const QString&, const QString&) override { return SaveTarget; }
  bool PrinterSetup(QWidget*, QPrinter&) override { return false; }
  void ShowMessage(QWidget*, const QString& text) override {
    Messages << text;
    PrintError(text);
  }
};

bool WriteOutput(const QString& fileName, const QByteArray& bytes) {
  if (fileName.isEmpty()) {
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return std::fflush(stdout) == 0;
  }
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    PrintError(QStringLiteral("无法写入输出文件 %1：%2").arg(fileName, file.errorString()));
    return false;
  }
  return true;
}

TfrmAxisParam* PanelOf(TfrmServoCalc& window, QChar axis) {
  if (axis == u'X') return window.frmAxisParam1;
  if (axis == u'Y') return window.frmAxisParam2;
  return window.frmAxisParamB;
}

struct TAxisOutcome {
  QChar Axis;
  std::vector<TReportLine> Lines;
  std::string MessagesJson;
  std::string CountsJson;
  QString MessagesText;
  QString Fault;
  int WorstSeverity = 0;  // 0 none, 1 note, 2 warning, 3 error
};

// Severity of the worst message: 1 note, 2 warning, 3 error (every other level counts as an error).
int WorstSeverityOf(const TNCErrorList& list) {
  int worst = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const TNCErrorLevel level = list.Items(i).ErrorLevel;
    worst = std::max(worst, level == elHint ? 1 : level == elWarning ? 2 : 3);
  }
  return worst;
}

// Exactly what a click on the axis's calculate button does, then what it left behind.
TAxisOutcome RunAxis(TfrmServoCalc& window, TCommandDialogs& dialogs, QChar axis) {
  TfrmAxisParam* panel = PanelOf(window, axis);
  const qsizetype messagesBefore = dialogs.Messages.size();
  panel->btnCalcClick();
  TAxisOutcome outcome;
  outcome.Axis = axis;
  outcome.Lines = ReportLines(*panel->mmAllResults->document());
  outcome.MessagesJson = MessagesToJson(window.Errors());
  outcome.CountsJson = CountsToJson(window.Errors());
  outcome.MessagesText = MessagesToText(window.Errors());
  outcome.WorstSeverity = WorstSeverityOf(window.Errors());
  if (dialogs.Messages.size() > messagesBefore) outcome.Fault = dialogs.Messages.constLast();
  return outcome;
}

QByteArray JsonOf(const QString& configFile, const std::vector<TAxisOutcome>& outcomes) {
  std::string out = "{\"file\": " + JsonQuote(configFile) + ", \"axes\": [";
  for (std::size_t a = 0; a < outcomes.size(); ++a) {
    const TAxisOutcome& o = outcomes[a];
    if (a > 0) out += ", ";
    out += "\n  {\"axis\": " + JsonQuote(QString(o.Axis)) + ", \"lines\": [";
    for (std::size_t i = 0; i < o.Lines.size(); ++i)
      out += (i > 0 ? ",\n    " : "\n    ") + LineToJson(o.Lines[i]);
    out += "],\n   \"messages\": " + o.MessagesJson + ",\n   \"counts\": " + o.CountsJson;
    if (!o.Fault.isEmpty()) out += ",\n   \"fault\": " + JsonQuote(o.Fault);
    out += "}";
  }
  out += "]}\n";
  return QByteArray::fromStdString(out);
}

QByteArray TextOf(const std::vector<TAxisOutcome>& outcomes) {
  QString out;
  for (const TAxisOutcome& o : outcomes) {
    for (const TReportLine& line : o.Lines) {
      for (const TReportRun& run : line) out += run.Text;
      out += u'\n';
    }
    out += u'\n';
    out += o.MessagesText;
  }
  return out.toUtf8();
}

int RunReport(const TCommandOptions& options, TfrmServoCalc& window, TCommandDialogs& dialogs) {
  if (options.Format == TReportFormat::Rtf || options.Format == TReportFormat::Pdf) {
    QTemporaryDir dir;
    const QString target =
        options.OutputFile.isEmpty()
            ? dir.filePath(options.Format == TReportFormat::Rtf ? "report.rtf" : "report.pdf")
            : options.OutputFile;
    QString error;
    const bool withX = std::find(options.Axes.begin(), options.Axes.end(), u'X') != options.Axes.end();
    const bool withY = std::find(options.Axes.begin(), options.Axes.end(), u'Y') != options.Axes.end();
    const bool ok = options.Format == TReportFormat::Rtf ? window.ExportRtf(target, withX, withY, &error)
                                                         : window.ExportPdf(target, withX, withY, &error);
    if (!ok) {
      if (!error.isEmpty()) PrintError(error);
      return error.isEmpty() ? kExitFault : kExitUsage;
    }
    if (options.OutputFile.isEmpty()) {
      QFile file(target);
      if (!file.open(QIODevice::ReadOnly) || !WriteOutput(QString(), file.readAll())) return kExitUsage;
    }
    return kExitDone;
  }

  std::vector<TAxisOutcome> outcomes;
  for (QChar axis : options.Axes) outcomes.push_back(RunAxis(window, dialogs, axis));
  const QByteArray bytes =
      options.Format == TReportFormat::Json ? JsonOf(options.ConfigFile, outcomes) : TextOf(outcomes);
  if (!WriteOutput(options.OutputFile, bytes)) return kExitUsage;

  bool fault = false;
  bool failed = false;
  for (const TAxisOutcome& o : outcomes) {
    fault = fault || !o.Fault.isEmpty();
    if (options.FailLevel && o.WorstSeverity >= *options.FailLevel) failed = true;
  }
  if (fault) return kExitFault;
  return failed ? kExitFailOn : kExitDone;
}

}  // namespace

QString UsageText() {
  return QStringLiteral(
      "用法:\n"
      "  servocalc report CONFIG.xml [--axis X|Y|B]... [--format text|json|rtf|pdf] [--output FILE]\n"
      "                              [--fail-on warning|error]\n"
      "  servocalc resave CONFIG.xml OUTPUT.xml\n"
      "  servocalc --help\n"
      "\n"
      "report  按窗口中打开配置文件并点击各轴\"开始计算\"的方式计算，输出报告（默认 X、Y、B 三轴，JSON "
      "格式）。\n"
      "        rtf 与 pdf 格式输出 X、Y 轴的合并报告，与窗口的\"输出\"相同。\n"
      "resave  打开配置文件后另存为 OUTPUT.xml。\n"
      "\n"
      "退出状态: 0 完成; 1 出现 --fail-on 所指级别或更严重的信息; 2 用法错误或文件无法读取; 3 "
      "计算中出现浮点错误。\n");
}

std::optional<TCommandOptions> ParseCommandLine(const QStringList& args, QString& error) {
  TCommandOptions options;
  if (args.isEmpty() || args.contains("--help") || args.contains("-h")) return options;
  const QString verb = args.first();
  if (verb == "resave") {
    if (args.size() != 3) {
      error = QStringLiteral("resave 需要两个参数: 配置文件和输出文件。");
      return std::nullopt;
    }
    options.Kind = TCommandKind::Resave;
    options.ConfigFile = args[1];
    options.OutputFile = args[2];
    return options;
  }
  if (verb != "report") {
    error = QStringLiteral("未知的命令: %1").arg(verb);
    return std::nullopt;
  }
  options.Kind = TCommandKind::Report;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--axis" || arg == "--format" || arg == "--output" || arg == "--fail-on") {
      if (!hasValue) {
        error = QStringLiteral("选项 %1 缺少取值。").arg(arg);
        return std::nullopt;
      }
      const QString value = args[++i];
      if (arg == "--axis") {
        if (value != "X" && value != "Y" && value != "B") {
          error = QStringLiteral("未知的轴: %1（应为 X、Y 或 B）").arg(value);
          return std::nullopt;
        }
        options.Axes.push_back(value.at(0));
      } else if (arg == "--format") {
        if (value == "json") {
          options.Format = TReportFormat::Json;
        } else if (value == "text") {
          options.Format = TReportFormat::Text;
        } else if (value == "rtf") {
          options.Format = TReportFormat::Rtf;
        } else if (value == "pdf") {
          options.Format = TReportFormat::Pdf;
        } else {
          error = QStringLiteral("未知的格式: %1（应为 text、json、rtf 或 pdf）").arg(value);
          return std::nullopt;
        }
      } else if (arg == "--output") {
        options.OutputFile = value;
      } else if (value == "warning") {
        options.FailLevel = 2;
      } else if (value == "error") {
        options.FailLevel = 3;
      } else {
        error = QStringLiteral("--fail-on 的取值应为 warning 或 error，而不是 %1").arg(value);
        return std::nullopt;
      }
    } else if (arg.startsWith("--")) {
      error = QStringLiteral("未知的选项: %1").arg(arg);
      return std::nullopt;
    } else if (options.ConfigFile.isEmpty()) {
      options.ConfigFile = arg;
    } else {
      error = QStringLiteral("多余的参数: %1").arg(arg);
      return std::nullopt;
    }
  }
  if (options.ConfigFile.isEmpty()) {
    error = QStringLiteral("缺少配置文件。");
    return std::nullopt;
  }
  if (options.Axes.empty()) options.Axes = {u'X', u'Y', u'B'};
  return options;
}

int RunCommand(const TCommandOptions& options) {
  const QFileInfo config(options.ConfigFile);
  if (!config.exists() || !config.isFile() || !config.isReadable() ||
      !QFile(options.ConfigFile).open(QIODevice::ReadOnly)) {
    PrintError(QStringLiteral("无法读取配置文件: %1").arg(options.ConfigFile));
    return kExitUsage;
  }
  auto dialogs = std::make_unique<TCommandDialogs>();
  TCommandDialogs& answers = *dialogs;
  TServoCalcOptions windowOptions;
  windowOptions.Dialogs = std::move(dialogs);
  windowOptions.StartFile = options.ConfigFile;
  windowOptions.RememberFile = false;
  TfrmServoCalc window(std::move(windowOptions));
  // The window would go on with the defaults after its read-failure notice; a report of the
  // defaults would pass for the file's, so the command stops there (the notice is on stderr).
  if (!answers.Messages.isEmpty()) return kExitUsage;

  if (options.Kind == TCommandKind::Resave) {
    answers.SaveTarget = options.OutputFile;
    const qsizetype messagesBefore = answers.Messages.size();
    window.btnSaveAsParamsClick();
    return answers.Messages.size() > messagesBefore || window.FileName() != options.OutputFile ? kExitUsage
                                                                                               : kExitDone;
  }
  return RunReport(options, window, answers);
}
