/*
 * Parses the servocalc command line and runs its report, resave, size and motors commands without
 * showing the window. ParseCommandLine turns the arguments into TCommandOptions and reports the
 * first problem through its error parameter. RunCommand then checks the configuration file, opens
 * it in a TMachine, lists the values it could not read and hands the machine to the command. A
 * report either runs each named axis's calculation into a document of its own or, for the export
 * formats, composes the combined X/Y export. Failures end as exit codes: kExitUsage for usage and
 * file errors, kExitFault for floating-point faults and kExitFailOn for --fail-on hits.
 */
#include "ServoCalcCommand.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "AtomicFile.h"
#include "AxisCalcRun.h"
#include "CommandMachine.h"
#include "DriveBrands.h"
#include "MotorsCommand.h"
#include "OutputFormats.h"
#include "ReportExport.h"
#include "ServoConstants.h"
#include "ServoParamCalc.h"
#include "SizingCommand.h"
#include "SizingSweep.h"
#include "TAxisForm.h"
#include "TReportView.h"
#include "uMechConfig.h"

namespace {

// An axis whose transmission the analysis does not support is reported in one line without a
// message; nothing was calculated, which counts as an error.
bool Unsupported(const TAxisMechConfig& axis) {
  // WorstSeverityOf uses this to rate an axis as svError even when its calculation left no message
  // at all.
  return !TransmissionSupported(axis.TransMech);
}

// Exactly what a click on the axis's calculate button does, then what it left behind.
TAxisReport RunAxis(TMachine& machine, QChar axis, QTextDocument& document) {
  // The one index picks both the axis's configuration and its form, so the two always describe the
  // same axis.
  const std::int32_t index = AxisIndexOf(axis);
  TReportView report(&document);
  // mech lives only for the calculation; nothing after the call reads it, so the document and
  // machine.Errors carry the whole result.
  std::unique_ptr<TMech> mech;
  QString fault;
  try {
    CalculateAxis(mech, *machine.Config.Axis(index), machine.FormOf(index), report, machine.Errors);
  } catch (const EFloatError& failure) {
    fault = QString::fromStdString(failure.what());
    PrintError(failure);
  }
  // A non-empty fault marks the axis as faulted; RunReport turns any faulted axis into kExitFault.
  return ReadAxisReport(axis, document, machine.Errors, fault);
}

// The worst severity among the axis's messages; an unsupported transmission counts as an error.
int WorstSeverityOf(const TMachine& machine, const TAxisReport& axis) {
  // Starting at 0, an axis with no messages and a supported transmission keeps the lowest
  // severity.
  int worst = 0;
  for (const TNCErrorMsg& m : axis.Messages) worst = std::max<int>(worst, SeverityOf(m.ErrorLevel));
  // The unsupported case overrides milder messages, so --fail-on error also trips on an axis whose
  // transmission was not calculated.
  if (Unsupported(*machine.Config.Axis(AxisIndexOf(axis.Axis)))) worst = svError;
  return worst;
}

// Standard output when no output file is named, else the file, written atomically.
void Write(const TOutputFormat& format, const TReportOutput& output, const QString& outputFile) {
  // The empty name is passed on to WriteOutput together with the bytes the format makes.
  if (outputFile.isEmpty()) {
    WriteOutput(outputFile, format.ToBytes(output));
  } else {
    SaveReportOutput(format, output, outputFile);
  }
}

bool Contains(const std::vector<QChar>& axes, QChar axis) {
  return std::find(axes.begin(), axes.end(), axis) != axes.end();
}

// The export composition of X and Y (for a PDF the PDF composition, dated today), as "输出" writes it.
int RunExport(const TCommandOptions& options, const TOutputFormat& format, TMachine& machine) {
  // The forms go into the configuration records first, because the compositions read
  // machine.Config as well as FormX and FormY.
  machine.SaveForms();
  QTextDocument document;
  // The document gets the export setup before any text goes in, so the composition takes on that
  // setup.
  SetupExportDocument(document);
  TReportView report(&document);
  const bool withX = Contains(options.Axes, u'X');
  const bool withY = Contains(options.Axes, u'Y');
  // Only the composition is guarded here; a fault returns kExitFault before anything is written.
  try {
    if (format.Content == TReportContent::PdfExport) {
      // The PDF composition is also given the configuration file's path and today's date, so runs
      // on different days give different PDFs.
      ComposePdfExport(machine.Config, machine.FormX, machine.FormY, withX, withY, options.ConfigFile,
                       QDate::currentDate(), report, machine.Errors);
    } else {
      ComposeExport(machine.Config, machine.FormX, machine.FormY, withX, withY, report, machine.Errors);
    }
  } catch (const EFloatError& fault) {
    PrintError(fault);
    return kExitFault;
  }
  // This output has no per-axis reports, only the composition; it points at the local document,
  // which stays alive until Write returns.
  TReportOutput output;
  output.ConfigFile = options.ConfigFile;
  output.Composition = &document;
  try {
    Write(format, output, options.OutputFile);
  } catch (const ESaveError& failure) {
    PrintError(failure);
    return kExitUsage;
  }
  return kExitDone;
}

int RunReport(const TCommandOptions& options, TMachine& machine) {
  const TOutputFormat& format = OutputFormatOf(options.Format);
  // Formats whose content is not per-axis reports (rtf and pdf, going by the usage text) take the
  // combined export path.
  if (format.Content != TReportContent::AxisReports) return RunExport(options, format, machine);
  // One report per axis, as each panel has its own; asking for an axis twice clicks it twice.
  std::array<QTextDocument, 3> documents;
  TReportOutput output;
  output.ConfigFile = options.ConfigFile;
  for (QChar axis : options.Axes) {
    // Anything other than X or Y lands in slot 2; only X, Y and B get through ApplyOption.
    QTextDocument& document = documents[axis == u'X' ? 0 : axis == u'Y' ? 1 : 2];
    output.Axes.push_back(RunAxis(machine, axis, document));
  }
  // The report is written before the exit status is worked out, so a run that trips --fail-on
  // still leaves its output.
  try {
    Write(format, output, options.OutputFile);
  } catch (const ESaveError& failure) {
    PrintError(failure);
    return kExitUsage;
  }

  // A fault outranks --fail-on. For example, X with warnings and Y faulted under --fail-on warning
  // gives kExitFault, not kExitFailOn.
  bool fault = false;
  bool failed = false;
  for (const TAxisReport& axis : output.Axes) {
    fault = fault || !axis.Fault.isEmpty();
    // With no --fail-on, failed stays false; with svWarning, any axis whose worst severity is
    // svWarning or above sets it.
    if (options.FailLevel && WorstSeverityOf(machine, axis) >= *options.FailLevel) failed = true;
  }
  if (fault) return kExitFault;
  return failed ? kExitFailOn : kExitDone;
}

int RunResave(const TCommandOptions& options, TMachine& machine) {
  try {
    // The output path is the second positional argument. Only ESaveError is caught, so the forms'
    // save and the file write fail the same way.
    machine.SaveForms();
    machine.Config.SaveToFile(options.OutputFile.toStdString());
  } catch (const ESaveError& failure) {
    PrintError(failure);
    return kExitUsage;
  }
  return kExitDone;
}

}  // namespace

// Each command lists exactly the options TakesValue accepts for it plus --strict; for example,
// --fail-on appears only under report and --strict not under motors.
QString UsageText() {
  return QStringLiteral(
      "用法:\n"
      "  servocalc report CONFIG.xml [--axis X|Y|B]... [--format text|json|rtf|pdf] [--output FILE]\n"
      "                              [--fail-on warning|error] [--strict]\n"
      "  servocalc resave CONFIG.xml OUTPUT.xml [--strict]\n"
      "  servocalc size CONFIG.xml --axis X|Y|B [--speed V] [--accel A] [--margin P]\n"
      "                            [--inertia-limit X] [--brake yes|no] [--brand NAME]...\n"
      "                            [--motors FILE.csv] [--format json|text] [--output FILE] [--strict]\n"
      "  servocalc motors [--format json|text]\n"
      "  servocalc --help\n"
      "  servocalc --version\n"
      "\n"
      "report  按窗口中打开配置文件并点击各轴\"开始计算\"的方式计算，输出报告（默认 X、Y、B 三轴，JSON "
      "格式）。\n"
      "        rtf 与 pdf 格式输出 X、Y 轴的合并报告，与窗口的\"输出\"相同（不含 B 轴）。\n"
      "resave  打开配置文件后另存为 OUTPUT.xml。\n"
      "size    伺服选型: 对 --axis 所指的一个轴，按设计要求试算栎澜Q6 各规格电机（按要求\n"
      "        带或不带制动；当前电机为其他品牌时也含电机库中该品牌的电机及手动输入的当前\n"
      "        电机）与各减速比（使用减速机时为\n"
      "        当前减速比及 1:3 至 1:50，否则 1:1），计算方式同\"开始计算\"及扩展校核，以目标\n"
      "        作为目标空移速度与目标加速度。方案通过: 空移速度上限不低于目标速度；目标加速度\n"
      "        所需转矩不超过目标速度下峰值转矩的 (100-余量)%；参考行程的有效转矩不超过额定\n"
      "        转矩的 (100-余量)%（B 轴不校核）；惯量比不超过上限；除惯量比错误外无错误。\n"
      "        警告与提示不影响通过。排序: 通过的在前，再按额定功率、峰值转矩占比、惯量比\n"
      "        由小到大；排在第一且通过的方案为推荐方案。\n"
      "  --speed V  目标空移速度，m/min（B 轴为 RPM）；默认为扩展校核的目标空移速度，\n"
      "             未设置时为当前配置的空移速度。\n"
      "  --accel A  目标加速度，g（B 轴为 rad/s²）；默认为扩展校核的目标加速度\n"
      "             （B 轴为当前配置的加速度）。\n"
      "  --margin P         转矩余量，%（0～90）；默认为扩展校核的转矩余量（20）。\n"
      "  --inertia-limit X  惯量比上限，倍（大于 0，至多 100）；默认为扩展校核的值（5）。\n"
      "  --brake yes|no     是否需要抱闸；默认为扩展校核的设置，未设置时同当前制动选项。\n"
      "  --brand NAME       参与试算的品牌（可重复）：栎澜Q6 为自有系列，其他品牌为电机库中\n"
      "                     该品牌的电机；默认为栎澜Q6 与当前品牌。\n"
      "  --motors FILE.csv  另加一个电机文件中的电机（格式同电机库，无法读取的行在标准错误\n"
      "                     输出中按行号列出并跳过）。\n"
      "  json（默认）的键: file, axis, targets {speed, accel, torque_margin, inertia_limit,\n"
      "    brake}, rows [{motor {brand, size, model, power_kw, brake}, ratio [分子, 分母],\n"
      "    inertia_ratio, top_speed, limited_by, acc_rated, acc_peak, peak_share, rms_share,\n"
      "    regen_j, warnings, errors, passes, fails, fault（仅计算出错的方案）}, ...],\n"
      "    recommended（推荐方案在 rows 中的序号，无则 null）。速度与加速度的单位同目标，\n"
      "    inertia_ratio、peak_share 与 rms_share 为 %，regen_j 为每次停止的制动能量 J；\n"
      "    fails 为未通过的规则: speed、peak_torque、rms、inertia_ratio、error；size 为\n"
      "    栎澜Q6 规格序号 0..9（其他品牌为 null），model 为电机库中的型号（其他为 null）；\n"
      "    limited_by 为 motor、screw_dn、\n"
      "    critical_speed 或 feedback_rate；无法得到的数值为 null。\n"
      "  text: 目标、表头、每方案一行（推荐方案以 * 标出），最后一行为推荐方案或\n"
      "    \"无满足条件的方案\"。\n"
      "motors  列出电机库: 内置的外购品牌电机（只读）与用户电机库文件（应用数据文件夹中的\n"
      "        motors.csv）中的电机，每个型号一行。json（默认）的键: motors [{brand, model,\n"
      "        rated_power_w, rated_torque_nm, peak_torque_nm, rated_speed_rpm, max_speed_rpm,\n"
      "        rotor_inertia_kgcm2, rotor_inertia_brake_kgcm2（无抱闸版本为 null）,\n"
      "        encoder_bits（未知为 null）, source（built-in 或 user）}, ...], errors [{file, line,\n"
      "        reason}, ...]（用户电机库文件中无法读取的行，亦在标准错误输出中列出）；text: 对齐的\n"
      "        表格。用户电机库文件不存在时只列出内置电机；该文件完全无法读取时退出状态为 2。\n"
      "--strict  配置文件中有无法读取的值时不计算、不写入（退出状态 2）；无此选项时这些值以默认值代替，\n"
      "          并在标准错误输出中逐一列出。\n"
      "\n"
      "退出状态: 0 完成（size: 有推荐方案）; 1 report: 出现 --fail-on 所指级别或更严重的\n"
      "信息（不支持的机械结构按错误计），size: 无满足条件的方案（不支持的机械结构亦然）;\n"
      "2 用法错误、文件无法读取或无法写入; 3 计算中出现浮点错误（size: "
      "按文件中的当前配置计算时；个别方案出错只使该方案不通过）。\n");
}

QString VersionText() {
  return "servocalc " + ProgramVersion() + "\n";
}

namespace {

// These are the options that take the next argument as their value, per command. An option missing
// here for the command is reported as unknown, for example --speed with report. Resave takes no
// valued option at all.
bool TakesValue(TCommandKind kind, const QString& arg) {
  if (kind == TCommandKind::Motors) return arg == "--format";
  // These three are shared by report and size.
  const bool both = arg == "--axis" || arg == "--format" || arg == "--output";
  if (kind == TCommandKind::Report) return both || arg == "--fail-on";
  if (kind == TCommandKind::Size) {
    return both || arg == "--speed" || arg == "--accel" || arg == "--margin" || arg == "--inertia-limit" ||
           arg == "--brake" || arg == "--brand" || arg == "--motors";
  }
  return false;
}

// A target of the sizing sweep: a finite number not below 0, rounded as the sweep compares it.
bool ApplyTarget(std::optional<double>& target, const QString& arg, const QString& value, QString& error) {
  bool ok = false;
  const double number = value.toDouble(&ok);
  // Rounding happens only after a successful parse. The finiteness check uses the rounded value,
  // while the sign check uses the number as typed.
  const double rounded = ok ? SizingRounded(number) : 0;
  if (!ok || !std::isfinite(rounded) || number < 0) {
    error = QStringLiteral("%1 的取值 %2 无效（应为不小于 0 的有限数）").arg(arg, value);
    return false;
  }
  // -0 compares equal to 0, so a negative zero is stored as plain 0.0.
  target = rounded == 0 ? 0.0 : rounded;  // "-0" is 0
  return true;
}

// A number of the requirement within its valid range as the extended checks define it.
bool ApplyRequirement(std::optional<double>& target, TExtCheckInput input, const QString& arg,
                      const QString& value, QString& error) {
  bool ok = false;
  const double number = value.toDouble(&ok);
  // The message takes its bounds from the input's table. With MinOpen the minimum is excluded and
  // the text reads "大于 min 至 max", as for --inertia-limit, which the usage text gives as above 0
  // and at most 100.
  if (!ok || !ExtCheckInputValid(input, number, 0)) {
    const TExtCheckInputInfo& info = ExtCheckInputInfo(input);
    error = QStringLiteral("%1 的取值 %2 无效（应为 %3%4 至 %5 的数）")
                .arg(arg, value, info.MinOpen ? QStringLiteral("大于 ") : QString(),
                     QString::number(info.Min), QString::number(info.Max));
    return false;
  }
  // Unlike ApplyTarget, the number is kept as parsed, without rounding.
  target = number;
  return true;
}

// The keys of the output formats as a sentence: "text、json、rtf 或 pdf".
QString FormatKeyList() {
  QStringList keys;
  for (const TOutputFormat& format : OutputFormats())
    keys << QString::fromUtf8(format.Key.data(), static_cast<qsizetype>(format.Key.size()));
  // The last key is joined with "或", the rest with "、". Two keys "a" and "b" give "a 或 b".
  const QString last = keys.takeLast();
  return keys.join(QStringLiteral("、")) + QStringLiteral(" 或 ") + last;
}

// The formats of report come from the table of output formats; size and motors write JSON or text
// only.
bool ApplyFormat(TCommandOptions& options, const QString& value, QString& error) {
  // Motors checks the two keys itself and ignores the table of output formats.
  if (options.Kind == TCommandKind::Motors) {
    if (value != "json" && value != "text") {
      error = QStringLiteral("--format 的取值 %1 未知（motors 应为 json 或 text）").arg(value);
      return false;
    }
    options.Format = value == "json" ? TReportFormat::Json : TReportFormat::Text;
    return true;
  }
  const bool size = options.Kind == TCommandKind::Size;
  const TOutputFormat* format = OutputFormatByKey(value);
  // For size, a known key whose content is not per-axis reports (rtf, pdf) is refused like an
  // unknown one.
  if (format != nullptr && (!size || format->Content == TReportContent::AxisReports)) {
    options.Format = format->Format;
    return true;
  }
  error = size ? QStringLiteral("--format 的取值 %1 未知（size 应为 json 或 text）").arg(value)
               : QStringLiteral("--format 的取值 %1 未知（应为 %2）").arg(value, FormatKeyList());
  return false;
}

// Applies one option with its value; false with error set when the value is not one it takes.
bool ApplyOption(TCommandOptions& options, const QString& arg, const QString& value, QString& error) {
  if (arg == "--axis") {
    if (value != "X" && value != "Y" && value != "B") {
      error = QStringLiteral("--axis 的取值 %1 未知（应为 X、Y 或 B）").arg(value);
      return false;
    }
    // The value is one of the single letters, so its first character is the axis. Repeated --axis
    // options append, duplicates included.
    options.Axes.push_back(value.at(0));
  } else if (arg == "--format") {
    return ApplyFormat(options, value, error);
  } else if (arg == "--output") {
    options.OutputFile = value;
  } else if (arg == "--speed") {
    return ApplyTarget(options.Speed, arg, value, error);
  } else if (arg == "--accel") {
    return ApplyTarget(options.Accel, arg, value, error);
  } else if (arg == "--margin") {
    return ApplyRequirement(options.Margin, TExtCheckInput::TorqueMargin, arg, value, error);
  } else if (arg == "--inertia-limit") {
    return ApplyRequirement(options.InertiaLimit, TExtCheckInput::InertiaLimit, arg, value, error);
  } else if (arg == "--brake") {
    if (value != "yes" && value != "no") {
      error = QStringLiteral("--brake 的取值应为 yes 或 no，而不是 %1").arg(value);
      return false;
    }
    options.Brake = value == "yes";
  } else if (arg == "--brand") {
    // The brand names are matched exactly, case and all, against the names in kDriveBrands.
    const auto known = std::find_if(kDriveBrands.begin(), kDriveBrands.end(), [&value](const TDriveBrand& b) {
      return QString::fromUtf8(b.Name.data(), static_cast<qsizetype>(b.Name.size())) == value;
    });
    if (known == kDriveBrands.end()) {
      error = QStringLiteral("--brand 的取值 %1 未知（应为 栎澜Q6、安川、松下、台达 或 三洋）").arg(value);
      return false;
    }
    // Repeating a brand appends it again.
    options.Brands.push_back(known->Brand);
  } else if (arg == "--motors") {
    options.MotorsFile = value;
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
  // No arguments, or a leading --help or -h, return default options, the same result as --help
  // given after the verb.
  if (args.isEmpty() || args.first() == "--help" || args.first() == "-h") return options;
  if (args.first() == "--version") {
    options.Kind = TCommandKind::Version;
    return options;
  }
  // The command word must come first. "--strict report" fails as an unknown command.
  const QString verb = args.first();
  if (verb == "report") {
    options.Kind = TCommandKind::Report;
  } else if (verb == "resave") {
    options.Kind = TCommandKind::Resave;
  } else if (verb == "size") {
    options.Kind = TCommandKind::Size;
  } else if (verb == "motors") {
    options.Kind = TCommandKind::Motors;
  } else {
    error = QStringLiteral("未知的命令: %1").arg(verb);
    return std::nullopt;
  }
  QStringList files;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    // --help discards all parsing so far and skips the rest: "report a.xml --help --bogus" returns
    // help without an error.
    if (arg == "--help" || arg == "-h") {
      return TCommandOptions{};
    } else if (arg == "--strict" && options.Kind != TCommandKind::Motors) {
      options.Strict = true;
    } else if (TakesValue(options.Kind, arg)) {
      // An option's value is the next argument; another option there is no value.
      if (i + 1 >= args.size() || args[i + 1].startsWith("--")) {
        error = QStringLiteral("选项 %1 缺少取值。").arg(arg);
        return std::nullopt;
      }
      // The pre-increment consumes the value, so the loop continues after it.
      if (!ApplyOption(options, arg, args[++i], error)) return std::nullopt;
    } else if (arg.startsWith("--")) {
      error = QStringLiteral("未知的选项: %1").arg(arg);
      return std::nullopt;
    } else {
      // Every other argument is positional, including one with a single dash such as "-x".
      files << arg;
    }
  }
  if (options.Kind == TCommandKind::Motors) {
    // The library is the user's and the built-in one: no file to name.
    if (!files.isEmpty()) {
      error = QStringLiteral("多余的参数: %1").arg(files[0]);
      return std::nullopt;
    }
    return options;
  }
  // Resave needs the configuration file and the output file; report and size need only the
  // configuration file.
  const qsizetype wanted = options.Kind == TCommandKind::Resave ? 2 : 1;
  if (files.size() > wanted) {
    // The first surplus argument is named. "report a.xml b.xml" complains about b.xml.
    error = QStringLiteral("多余的参数: %1").arg(files[wanted]);
    return std::nullopt;
  }
  if (files.size() < wanted) {
    error = options.Kind == TCommandKind::Resave ? QStringLiteral("resave 需要两个参数: 配置文件和输出文件。")
                                                 : QStringLiteral("缺少配置文件。");
    return std::nullopt;
  }
  options.ConfigFile = files[0];
  if (options.Kind == TCommandKind::Resave) {
    options.OutputFile = files[1];
    return options;
  }
  if (options.Kind == TCommandKind::Size) {
    // The sweep is of one axis: its targets are in that axis's units.
    if (options.Axes.size() != 1) {
      error = options.Axes.empty()
                  ? QStringLiteral("size 需要 --axis X|Y|B。")
                  : QStringLiteral("size 只接受一个 --axis，而不是 %1 个。").arg(options.Axes.size());
      return std::nullopt;
    }
    return options;
  }
  // Format holds its default value when no --format was given.
  const bool export_ = OutputFormatOf(options.Format).Content != TReportContent::AxisReports;
  // This check runs before the default axes are filled in, so only an explicit --axis B is
  // refused.
  if (export_ && std::find(options.Axes.begin(), options.Axes.end(), u'B') != options.Axes.end()) {
    error = QStringLiteral("--axis B: rtf 与 pdf 格式只输出 X、Y 轴的合并报告。");
    return std::nullopt;
  }
  if (options.Axes.empty()) {
    // Export formats default to X and Y, because the combined report has no B axis.
    options.Axes = export_ ? std::vector<QChar>{u'X', u'Y'} : std::vector<QChar>{u'X', u'Y', u'B'};
  }
  return options;
}

namespace {

// Names on standard error every value of the file that could not be read, with the value used instead.
void ReportUnreadValues(const TUnreadValues& unread) {
  // Every unread value is printed, whether or not --strict is set. RunCommand prints them before
  // it checks --strict.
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
  // A path that does not exist yet, such as a new output file, never counts as the configuration
  // file.
  if (!first.exists() || !second.exists()) return false;
  // Canonical paths resolve links and ".." parts, so two different spellings of one file compare
  // equal.
  return first.canonicalFilePath() == second.canonicalFilePath();
}

}  // namespace

int RunCommand(const TCommandOptions& options) {
  // Motors reads only the motor library, so it skips every check of a configuration file.
  if (options.Kind == TCommandKind::Motors) return RunMotors(options);
  const QFileInfo config(options.ConfigFile);
  // The open attempt also rejects a file that exists and looks readable but cannot actually be
  // opened. The temporary QFile is closed when it is destroyed.
  if (!config.exists() || !config.isFile() || !config.isReadable() ||
      !QFile(options.ConfigFile).open(QIODevice::ReadOnly)) {
    PrintError(QStringLiteral("无法读取配置文件: %1").arg(options.ConfigFile));
    return kExitUsage;
  }
  // The check runs before anything is opened or written, so neither resave nor --output can
  // overwrite the input.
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
  // The list goes out before the --strict check, so a strict run still names each unreadable
  // value.
  ReportUnreadValues(machine.Config.UnreadValues());
  if (options.Strict && !machine.Config.UnreadValues().empty()) {
    PrintError(
        QStringLiteral("--strict: 配置文件 %1 中有无法读取的值，未计算也未写入。").arg(options.ConfigFile));
    return kExitUsage;
  }
  switch (options.Kind) {
    case TCommandKind::Resave:
      return RunResave(options, machine);
    case TCommandKind::Size:
      return RunSize(options, machine);
    default:
      // Every kind not handled above runs the report.
      return RunReport(options, machine);
  }
}
