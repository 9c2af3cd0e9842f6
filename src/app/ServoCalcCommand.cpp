#include "ServoCalcCommand.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "AtomicFile.h"
#include "AxisCalcRun.h"
#include "ReportExport.h"
#include "ReportLines.h"
#include "ReportPrint.h"
#include "RtfWriter.h"
#include "ServoConstants.h"
#include "ServoParamCalc.h"
#include "TAxisForm.h"
#include "TReportView.h"
#include "uMechConfig.h"

namespace {

void PrintError(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

void PrintError(const EServoError& failure) {
  PrintError(QString::fromStdString(failure.what()));
}

// Standard output when fileName is empty, else the file (written atomically, or as a stream to a
// device or pipe). Throws ESaveError.
void WriteOutput(const QString& fileName, const QByteArray& bytes) {
  if (fileName.isEmpty()) {
    const auto size = static_cast<std::size_t>(bytes.size());
    const bool written = std::fwrite(bytes.constData(), 1, size, stdout) == size;
    if (!written || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      throw ESaveError("无法写入标准输出");
    }
    return;
  }
  WriteFileAtomically(fileName.toStdString(),
                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The machine as the window holds it after opening the file: the configuration with its records, and
// the forms of the three panels loaded from them.
struct TMachine {
  explicit TMachine(const QString& path) : Config(path.toStdString()) {}

  TQRX5060MechConfig Config;
  TAxisForm FormX;
  TAxisForm FormY;
  TAxisForm FormB;
  TNCErrorList Errors;

  // Reads the file as Open does; throws EConfigReadError with the notice when it cannot be read.
  // Values that could not be read (the defaults stand in for them) are in Config.UnreadValues().
  void Open() {
    Config.ReadFromFile(Config.ConfigFilename());
    for (const std::int32_t axis : {aiX, aiY, aiB}) {
      FormOf(axis).LoadConfig(*Config.Axis(axis), axis, &Config.UnreadValues());
    }
  }
  // Writes the three forms into their records, as Save does before writing the file.
  void SaveForms() {
    for (const std::int32_t axis : {aiX, aiY, aiB}) FormOf(axis).SaveConfig(*Config.Axis(axis));
  }
  TAxisForm& FormOf(std::int32_t axis) { return axis == aiX ? FormX : axis == aiY ? FormY : FormB; }
};

std::int32_t AxisIndexOf(QChar axis) {
  return axis == u'X' ? aiX : axis == u'Y' ? aiY : aiB;
}

struct TAxisOutcome {
  QChar Axis;
  std::vector<TReportLine> Lines;
  std::string MessagesJson;
  std::string CountsJson;
  QString MessagesText;
  QString Fault;
  int WorstSeverity = 0;  // 0 none, else a TSeverity
};

int WorstSeverityOf(const TNCErrorList& list) {
  int worst = 0;
  for (int i = 0; i < list.Count(); ++i) worst = std::max<int>(worst, SeverityOf(list.Items(i).ErrorLevel));
  return worst;
}

// An axis whose transmission the analysis does not support is reported in one line without a
// message; nothing was calculated, which counts as an error.
bool Unsupported(const TAxisMechConfig& axis) {
  return axis.TransMech != tmBallScrew && axis.TransMech != tmRackPinion && axis.TransMech != tmRotary;
}

// Exactly what a click on the axis's calculate button does, then what it left behind.
TAxisOutcome RunAxis(TMachine& machine, QChar axis, QTextDocument& document) {
  const std::int32_t index = AxisIndexOf(axis);
  TReportView report(&document);
  std::unique_ptr<TMech> mech;
  TAxisOutcome outcome;
  outcome.Axis = axis;
  try {
    CalculateAxis(mech, *machine.Config.Axis(index), machine.FormOf(index), report, machine.Errors);
  } catch (const EFloatError& fault) {
    outcome.Fault = QString::fromStdString(fault.what());
    PrintError(fault);
  }
  outcome.Lines = ReportLines(document);
  outcome.MessagesJson = MessagesToJson(machine.Errors);
  outcome.CountsJson = CountsToJson(machine.Errors);
  outcome.MessagesText = MessagesToText(machine.Errors);
  outcome.WorstSeverity = WorstSeverityOf(machine.Errors);
  if (Unsupported(*machine.Config.Axis(index))) outcome.WorstSeverity = svError;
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
  // Each report ends with an empty line and each message with a line break; the whole text ends
  // with one in any case.
  for (const TAxisOutcome& o : outcomes) {
    for (const TReportLine& line : o.Lines) {
      for (const TReportRun& run : line) out += run.Text;
      out += u'\n';
    }
    out += u'\n';
    out += o.MessagesText;
  }
  if (!out.endsWith(u'\n')) out += u'\n';
  return out.toUtf8();
}

bool Contains(const std::vector<QChar>& axes, QChar axis) {
  return std::find(axes.begin(), axes.end(), axis) != axes.end();
}

// The export composition of X and Y (for a PDF the PDF composition, dated today), as "输出" writes it.
int RunExport(const TCommandOptions& options, TMachine& machine) {
  machine.SaveForms();
  QTextDocument document;
  SetupExportDocument(document);
  TReportView report(&document);
  const bool withX = Contains(options.Axes, u'X');
  const bool withY = Contains(options.Axes, u'Y');
  try {
    if (options.Format == TReportFormat::Pdf) {
      ComposePdfExport(machine.Config, machine.FormX, machine.FormY, withX, withY, options.ConfigFile,
                       QDate::currentDate(), report, machine.Errors);
    } else {
      ComposeExport(machine.Config, machine.FormX, machine.FormY, withX, withY, report, machine.Errors);
    }
  } catch (const EFloatError& fault) {
    PrintError(fault);
    return kExitFault;
  }
  try {
    WriteOutput(options.OutputFile,
                options.Format == TReportFormat::Rtf ? ReportToRtf(document) : ReportToPdf(document));
  } catch (const ESaveError& failure) {
    PrintError(failure);
    return kExitUsage;
  }
  return kExitDone;
}

int RunReport(const TCommandOptions& options, TMachine& machine) {
  if (options.Format == TReportFormat::Rtf || options.Format == TReportFormat::Pdf) {
    return RunExport(options, machine);
  }
  // One report per axis, as each panel has its own; asking for an axis twice clicks it twice.
  std::array<QTextDocument, 3> documents;
  std::vector<TAxisOutcome> outcomes;
  for (QChar axis : options.Axes) {
    QTextDocument& document = documents[axis == u'X' ? 0 : axis == u'Y' ? 1 : 2];
    outcomes.push_back(RunAxis(machine, axis, document));
  }
  try {
    WriteOutput(options.OutputFile, options.Format == TReportFormat::Json
                                        ? JsonOf(options.ConfigFile, outcomes)
                                        : TextOf(outcomes));
  } catch (const ESaveError& failure) {
    PrintError(failure);
    return kExitUsage;
  }

  bool fault = false;
  bool failed = false;
  for (const TAxisOutcome& o : outcomes) {
    fault = fault || !o.Fault.isEmpty();
    if (options.FailLevel && o.WorstSeverity >= *options.FailLevel) failed = true;
  }
  if (fault) return kExitFault;
  return failed ? kExitFailOn : kExitDone;
}

int RunResave(const TCommandOptions& options, TMachine& machine) {
  machine.SaveForms();
  try {
    machine.Config.SaveToFile(options.OutputFile.toStdString());
  } catch (const ESaveError& failure) {
    PrintError(failure);
    return kExitUsage;
  }
  return kExitDone;
}

}  // namespace

QString UsageText() {
  return QStringLiteral(
      "用法:\n"
      "  servocalc report CONFIG.xml [--axis X|Y|B]... [--format text|json|rtf|pdf] [--output FILE]\n"
      "                              [--fail-on warning|error] [--strict]\n"
      "  servocalc resave CONFIG.xml OUTPUT.xml [--strict]\n"
      "  servocalc --help\n"
      "  servocalc --version\n"
      "\n"
      "report  按窗口中打开配置文件并点击各轴\"开始计算\"的方式计算，输出报告（默认 X、Y、B 三轴，JSON "
      "格式）。\n"
      "        rtf 与 pdf 格式输出 X、Y 轴的合并报告，与窗口的\"输出\"相同（不含 B 轴）。\n"
      "resave  打开配置文件后另存为 OUTPUT.xml。\n"
      "--strict  配置文件中有无法读取的值时不计算、不写入（退出状态 2）；无此选项时这些值以默认值代替，\n"
      "          并在标准错误输出中逐一列出。\n"
      "\n"
      "退出状态: 0 完成; 1 出现 --fail-on 所指级别或更严重的信息（不支持的机械结构按错误计）; 2 用法错误、\n"
      "文件无法读取或无法写入; 3 计算中出现浮点错误。\n");
}

QString VersionText() {
  return "servocalc " + ProgramVersion() + "\n";
}

namespace {

bool TakesValue(const QString& arg) {
  return arg == "--axis" || arg == "--format" || arg == "--output" || arg == "--fail-on";
}

// Applies one option with its value; false with error set when the value is not one it takes.
bool ApplyOption(TCommandOptions& options, const QString& arg, const QString& value, QString& error) {
  if (arg == "--axis") {
    if (value != "X" && value != "Y" && value != "B") {
      error = QStringLiteral("--axis 的取值 %1 未知（应为 X、Y 或 B）").arg(value);
      return false;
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
      error = QStringLiteral("--format 的取值 %1 未知（应为 text、json、rtf 或 pdf）").arg(value);
      return false;
    }
  } else if (arg == "--output") {
    options.OutputFile = value;
  } else if (value == "warning") {
    options.FailLevel = svWarning;
  } else if (value == "error") {
    options.FailLevel = svError;
  } else {
    error = QStringLiteral("--fail-on 的取值应为 warning 或 error，而不是 %1").arg(value);
    return false;
  }
  return true;
}

}  // namespace

std::optional<TCommandOptions> ParseCommandLine(const QStringList& args, QString& error) {
  TCommandOptions options;
  if (args.isEmpty() || args.first() == "--help" || args.first() == "-h") return options;
  if (args.first() == "--version") {
    options.Kind = TCommandKind::Version;
    return options;
  }
  const QString verb = args.first();
  if (verb != "report" && verb != "resave") {
    error = QStringLiteral("未知的命令: %1").arg(verb);
    return std::nullopt;
  }
  options.Kind = verb == "report" ? TCommandKind::Report : TCommandKind::Resave;
  QStringList files;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      return TCommandOptions{};
    } else if (arg == "--strict") {
      options.Strict = true;
    } else if (options.Kind == TCommandKind::Report && TakesValue(arg)) {
      // An option's value is the next argument; another option there is no value.
      if (i + 1 >= args.size() || args[i + 1].startsWith("--")) {
        error = QStringLiteral("选项 %1 缺少取值。").arg(arg);
        return std::nullopt;
      }
      if (!ApplyOption(options, arg, args[++i], error)) return std::nullopt;
    } else if (arg.startsWith("--")) {
      error = QStringLiteral("未知的选项: %1").arg(arg);
      return std::nullopt;
    } else {
      files << arg;
    }
  }
  const qsizetype wanted = options.Kind == TCommandKind::Report ? 1 : 2;
  if (files.size() > wanted) {
    error = QStringLiteral("多余的参数: %1").arg(files[wanted]);
    return std::nullopt;
  }
  if (files.size() < wanted) {
    error = options.Kind == TCommandKind::Report
                ? QStringLiteral("缺少配置文件。")
                : QStringLiteral("resave 需要两个参数: 配置文件和输出文件。");
    return std::nullopt;
  }
  options.ConfigFile = files[0];
  if (options.Kind == TCommandKind::Resave) {
    options.OutputFile = files[1];
    return options;
  }
  const bool export_ = options.Format == TReportFormat::Rtf || options.Format == TReportFormat::Pdf;
  if (export_ && std::find(options.Axes.begin(), options.Axes.end(), u'B') != options.Axes.end()) {
    error = QStringLiteral("--axis B: rtf 与 pdf 格式只输出 X、Y 轴的合并报告。");
    return std::nullopt;
  }
  if (options.Axes.empty()) {
    options.Axes = export_ ? std::vector<QChar>{u'X', u'Y'} : std::vector<QChar>{u'X', u'Y', u'B'};
  }
  return options;
}

namespace {

// Names on standard error every value of the file that could not be read, with the value used instead.
void ReportUnreadValues(const TUnreadValues& unread) {
  for (const TUnreadValue& value : unread) {
    PrintError(QStringLiteral("无法读取 %1 的属性 %2=\"%3\"，使用 %4")
                   .arg(QString::fromStdString(value.Element), QString::fromStdString(value.Attribute),
                        QString::fromStdString(value.Text), QString::fromStdString(value.UsedText)));
  }
}

// The output names the configuration file itself (also through another path or a link).
bool SameFile(const QString& a, const QString& b) {
  const QFileInfo first(a);
  const QFileInfo second(b);
  if (!first.exists() || !second.exists()) return false;
  return first.canonicalFilePath() == second.canonicalFilePath();
}

}  // namespace

int RunCommand(const TCommandOptions& options) {
  const QFileInfo config(options.ConfigFile);
  if (!config.exists() || !config.isFile() || !config.isReadable() ||
      !QFile(options.ConfigFile).open(QIODevice::ReadOnly)) {
    PrintError(QStringLiteral("无法读取配置文件: %1").arg(options.ConfigFile));
    return kExitUsage;
  }
  if (!options.OutputFile.isEmpty() && SameFile(options.OutputFile, options.ConfigFile)) {
    PrintError(QStringLiteral("输出文件 %1 就是配置文件本身，未写入任何内容。").arg(options.OutputFile));
    return kExitUsage;
  }
  TMachine machine(options.ConfigFile);
  try {
    machine.Open();
  } catch (const EConfigReadError& failure) {
    // The window would go on with the defaults after this notice; a report of the defaults would
    // pass for the file's, so the command stops here.
    PrintError(failure);
    return kExitUsage;
  }
  ReportUnreadValues(machine.Config.UnreadValues());
  if (options.Strict && !machine.Config.UnreadValues().empty()) {
    PrintError(
        QStringLiteral("--strict: 配置文件 %1 中有无法读取的值，未计算也未写入。").arg(options.ConfigFile));
    return kExitUsage;
  }
  return options.Kind == TCommandKind::Resave ? RunResave(options, machine) : RunReport(options, machine);
}
