// The headless sizing sweep (servocalc size): the rows the sweep gives for the axis of the file,
// ordered and judged for the targets, as JSON and as an aligned table.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>

#include "AppFixture.h"
#include "AxisSizing.h"
#include "DriveBrands.h"
#include "MotorLibrary.h"
#include "ServoCalcCommand.h"
#include "ServoConstants.h"
#include "SizingTable.h"
#include "TAxisForm.h"
#include "uMechConfig.h"

namespace {

// The sweep of one axis of the file, opened as the window opens it, at its own requirement, ordered.
struct TLocalSweep {
  // The targets as the sweep settled them, which the JSON's "targets" object must echo.
  TSizingTargets Targets;
  // Rows after OrderSizingRows, compared index by index with the JSON rows.
  std::vector<TSizingRow> Rows;
};

// Redoes in-process what the command does for one axis, so each JSON figure can be checked against
// a value computed the same way. Axis(axis) is dereferenced without a check, so the file must have
// that axis.
TLocalSweep SweepOf(const QString& file, std::int32_t axis) {
  TQRX5060MechConfig config(file.toStdString());
  config.ReadFromFile(file.toStdString());
  TAxisForm form;
  form.LoadConfig(*config.Axis(axis), axis);
  // The command's library: the built-in rows (the test's data folder holds no user file).
  TSizingSweep sweep =
      RunSizingSweep(form, DefaultSizingTargets(form), DefaultSizingMotors(form, BuiltInMotorRows()));
  TLocalSweep local{sweep.Targets, std::move(sweep.Rows)};
  // The command orders its rows the same way. Without this the index-by-index comparison would
  // pair unrelated rows.
  OrderSizingRows(local.Rows, local.Targets);
  return local;
}

// The rules a row fails as the JSON names them, in rule order.
QJsonArray FailKeys(const TSizingFails& fails) {
  // The keys must stand in TSizingRule order with kSizingRuleCount entries, since i indexes both
  // the rule and the key.
  const char* const keys[] = {"speed", "peak_torque", "rms", "inertia_ratio", "error"};
  QJsonArray out;
  for (std::size_t i = 0; i < kSizingRuleCount; ++i) {
    if (fails.Has(static_cast<TSizingRule>(i))) out.append(QString::fromLatin1(keys[i]));
  }
  return out;
}

// A figure as the JSON holds it: null when it could not be had.
QJsonValue Figure(double value) {
  // NaN marks a figure that could not be computed. JSON has no NaN, so it becomes null.
  return std::isnan(value) ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

QString SampleCopy(const QString& name, const QString& target) {
  // QFile::copy refuses to overwrite an existing file, so any copy from an earlier case is removed
  // first.
  QFile::remove(target);
  EXPECT_TRUE(QFile::copy(QStringLiteral(SERVO_CONFIG_DATA_DIR "/") + name, target));
  return target;
}

std::set<QString> KeysOf(const QJsonObject& object) {
  const QStringList keys = object.keys();
  return {keys.begin(), keys.end()};
}

}  // namespace

// Each case compares the JSON of one axis with SweepOf on the same file: keys, targets, every
// row's figures, the order, and the recommendation.
TEST_F(AppTest, SizeJsonIsTheSweepOrderedForTheTargets) {
  struct Case {
    const char* File;
    const char* Axis;
    std::int32_t Index;
  };
  // A screw with another brand's motor and extended checks, a rack with reducer (every ratio), the
  // rotary axis.
  const Case cases[] = {{"ExtChecks.xml", "X", aiX}, {"FourAxes.xml", "X", aiX}, {"Default.xml", "B", aiB}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.File) + " " + c.Axis);
    const QString file = SampleCopy(c.File, Path("sample.xml"));
    const TToolRun run = RunServoCalc({"size", file, "--axis", c.Axis});
    // Either status is accepted here. Which one is right is checked at the end of the case,
    // against "recommended".
    ASSERT_TRUE(run.Status == kExitDone || run.Status == kExitFailOn) << run.Err.toStdString();
    QJsonParseError parse{};
    const QJsonObject json = QJsonDocument::fromJson(run.Out, &parse).object();
    ASSERT_EQ(parse.error, QJsonParseError::NoError) << parse.errorString().toStdString();
    EXPECT_EQ(KeysOf(json), (std::set<QString>{"file", "axis", "targets", "rows", "recommended"}));
    EXPECT_EQ(json["file"].toString(), file);
    EXPECT_EQ(json["axis"].toString(), c.Axis);

    const TLocalSweep sweep = SweepOf(file, c.Index);
    const QJsonObject targets = json["targets"].toObject();
    EXPECT_EQ(targets, (QJsonObject{{"speed", sweep.Targets.Speed},
                                    {"accel", sweep.Targets.Accel},
                                    {"torque_margin", sweep.Targets.TorqueMargin},
                                    {"inertia_limit", sweep.Targets.InertiaLimit},
                                    {"brake", sweep.Targets.Brake}}));
    const QJsonArray rows = json["rows"].toArray();
    // The counts must match before rows are indexed together, and at least one row is needed for
    // the recommendation check.
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(sweep.Rows.size()));
    ASSERT_FALSE(rows.isEmpty());

    const std::set<QString> rowKeys{"motor",     "ratio",    "inertia_ratio", "top_speed", "limited_by",
                                    "acc_rated", "acc_peak", "peak_share",    "rms_share", "regen_j",
                                    "warnings",  "errors",   "passes",        "fails"};
    for (qsizetype i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      const QJsonObject row = rows[i].toObject();
      const TSizingRow& expected = sweep.Rows[static_cast<std::size_t>(i)];
      const TSizingCandidate& candidate = expected.Candidate;
      EXPECT_EQ(KeysOf(row), rowKeys);
      const QJsonObject motor = row["motor"].toObject();
      EXPECT_EQ(motor["brand"].toString(), QString::fromUtf8(DriveBrandName(candidate.Brand)));
      // Library motors have a negative Size and give a null "size". House-series candidates have
      // no LibraryMotor and give a null "model".
      EXPECT_EQ(motor["size"], candidate.Size >= 0 ? QJsonValue(candidate.Size) : QJsonValue());
      EXPECT_EQ(motor["model"], candidate.LibraryMotor
                                    ? QJsonValue(QString::fromStdString(candidate.LibraryMotor->Model))
                                    : QJsonValue());
      EXPECT_EQ(motor["power_kw"].toDouble(), candidate.PowerKw);
      EXPECT_EQ(motor["brake"], QJsonValue(candidate.Brake));
      // Without a reducer the ratio reads as [1, 1].
      const QJsonArray ratio{candidate.Reducer ? candidate.RatioNumerator : 1,
                             candidate.Reducer ? candidate.RatioDenominator : 1};
      EXPECT_EQ(row["ratio"].toArray(), ratio);
      EXPECT_EQ(row["inertia_ratio"], Figure(expected.InertiaRatio));
      EXPECT_EQ(row["top_speed"], Figure(expected.TopSpeed));
      EXPECT_EQ(row["acc_rated"], Figure(expected.AccRated));
      EXPECT_EQ(row["acc_peak"], Figure(expected.AccPeak));
      EXPECT_EQ(row["peak_share"], Figure(expected.PeakShare));
      EXPECT_EQ(row["rms_share"], Figure(expected.RmsShare));
      EXPECT_EQ(row["regen_j"], Figure(expected.RegenEnergy));
      // Fails are recomputed from the row and the targets, so the JSON must agree with SizingFails
      // rule by rule.
      EXPECT_EQ(row["fails"].toArray(), FailKeys(SizingFails(expected, sweep.Targets)));
      EXPECT_EQ(row["warnings"], QJsonValue(expected.Verdicts.Warnings));
      EXPECT_EQ(row["errors"], QJsonValue(expected.Verdicts.Errors));
      EXPECT_EQ(row["passes"], QJsonValue(SizingPasses(expected, sweep.Targets)));
      // The stable keys of TExtSpeedLimiter, in its order.
      const char* const limiters[] = {"motor", "screw_dn", "critical_speed", "feedback_rate"};
      // Limiter indexes the four stable keys. Without a top speed there is no limiter, and the key
      // is null.
      EXPECT_EQ(row["limited_by"], std::isnan(expected.TopSpeed)
                                       ? QJsonValue()
                                       : QJsonValue(limiters[static_cast<std::size_t>(expected.Limiter)]));

      // The order, from the JSON alone: passing rows first, then power, then peak-torque share,
      // then inertia ratio.
      if (i == 0) continue;
      const QJsonObject before = rows[i - 1].toObject();
      const auto key = [](const QJsonObject& r) {
        const auto figure = [&r](const char* name) {
          // A null figure sorts as infinity, after every computed one.
          return r[name].isNull() ? INFINITY : r[name].toDouble();
        };
        // Tuples compare element by element. A failing row has true as its first element, so it
        // sorts after every passing row regardless of power. For example, a passing 0.75 kW row
        // comes before a failing 0.4 kW row; only between two passing rows does the smaller power
        // come first.
        return std::tuple(!r["passes"].toBool(), r["motor"].toObject()["power_kw"].toDouble(),
                          figure("peak_share"), figure("inertia_ratio"));
      };
      // LE rather than LT, since two rows may tie on every key.
      EXPECT_LE(key(before), key(row));
    }
    // Passing rows sort first, so if any row passes, row 0 does. "recommended" is then index 0;
    // otherwise it is null.
    if (rows[0].toObject()["passes"].toBool()) {
      EXPECT_EQ(json["recommended"], QJsonValue(0));
    } else {
      EXPECT_TRUE(json["recommended"].isNull());
    }
    // Exit status follows the recommendation: none gives the fail-on status.
    EXPECT_EQ(run.Status, json["recommended"].isNull() ? kExitFailOn : kExitDone);
  }
}

TEST_F(AppTest, SizeTargetsFaultsAndUnsupportedAxesDecideTheExitStatus) {
  const QString sample = SampleCopy(QStringLiteral("Default.xml"), Path("sample.xml"));
  WriteFile(Path("fault.xml"),  // another brand's motor without rotor inertia: a zero divisor
            "<VardokConfiguration><Axis1 TransMech=\"0\" MotorType=\"1\" MotorRotorInertia=\"0\"/>"
            "</VardokConfiguration>");
  // A reducer of 1:0 faults the file's own run and every candidate at that ratio; the listed ratios
  // calculate.
  WriteFile(Path("faultyRatio.xml"),
            "<VardokConfiguration><Axis1 TransMech=\"0\" ReducerEn=\"-1\" ReductionNominator=\"0\"/>"
            "</VardokConfiguration>");
  // TransMech 2 is a transmission the sizing does not support, but it still yields rows that say
  // so.
  WriteFile(Path("unsupported.xml"), "<VardokConfiguration><Axis1 TransMech=\"2\"/></VardokConfiguration>");
  struct Case {
    const char* Name;
    QStringList Args;
    int Status;
  };
  // Status per case: done when a row passes, fail-on when none does (including an unsupported
  // transmission), fault when the file's own motor or ratio faults.
  const Case cases[] = {
      {"defaults", {"size", sample, "--axis", "X"}, kExitDone},
      {"lower targets, rounded to 3 decimals",
       {"size", sample, "--axis", "X", "--speed", "10", "--accel", "0.12345"},
       kExitDone},
      {"a speed no candidate reaches", {"size", sample, "--axis", "X", "--speed", "100000"}, kExitFailOn},
      {"the file's own motor faults", {"size", Path("fault.xml"), "--axis", "X"}, kExitFault},
      {"the file's own ratio faults", {"size", Path("faultyRatio.xml"), "--axis", "X"}, kExitFault},
      {"an unsupported transmission", {"size", Path("unsupported.xml"), "--axis", "X"}, kExitFailOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TToolRun run = RunServoCalc(c.Args);
    EXPECT_EQ(run.Status, c.Status) << run.Err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.Out).object();
    const QJsonArray rows = json["rows"].toArray();
    ASSERT_FALSE(rows.isEmpty());
    // Outside the fault cases, a null recommendation goes exactly with fail-on.
    if (c.Status != kExitFault) {
      EXPECT_EQ(json["recommended"].isNull(), c.Status == kExitFailOn);
    } else {
      // The faulting motor or ratio fails its rows only; the others still give figures.
      const auto faulted = std::count_if(rows.begin(), rows.end(),
                                         [](const QJsonValue& r) { return r.toObject().contains("fault"); });
      EXPECT_GT(faulted, 0);
      EXPECT_LT(faulted, rows.size());
      EXPECT_FALSE(run.Err.isEmpty());
    }
  }
  // The speed given as 10 is kept as written. The acceleration 0.12345 is rounded to three
  // decimals, 0.123. The targets not given keep their defaults: margin 20, inertia limit 5, no
  // brake.
  const QJsonObject lower =
      QJsonDocument::fromJson(RunServoCalc(cases[1].Args).Out).object()["targets"].toObject();
  EXPECT_EQ(
      lower,
      (QJsonObject{
          {"speed", 10}, {"accel", 0.123}, {"torque_margin", 20}, {"inertia_limit", 5}, {"brake", false}}));
  // The rest of the requirement from the command line: every house-series row braked, as asked.
  const QJsonObject braked =
      QJsonDocument::fromJson(RunServoCalc({"size", sample, "--axis", "X", "--margin", "35",
                                            "--inertia-limit", "3", "--brake", "yes"})
                                  .Out)
          .object();
  EXPECT_EQ(braked["targets"].toObject()["torque_margin"], QJsonValue(35));
  EXPECT_EQ(braked["targets"].toObject()["inertia_limit"], QJsonValue(3));
  EXPECT_EQ(braked["targets"].toObject()["brake"], QJsonValue(true));
  for (const QJsonValue& row : braked["rows"].toArray()) {
    const QJsonObject motor = row.toObject()["motor"].toObject();
    // Only house-series rows, those with a size, are forced to braked. Library rows keep the brake
    // of their own entry.
    if (!motor["size"].isNull()) {
      EXPECT_TRUE(motor["brake"].toBool());
    }
    // The bounds follow from the options: a 35 margin leaves 100 − 35 = 65 for the rms share, and
    // an inertia limit of 3 is 3 × 100 = 300 as a ratio in percent.
    if (row.toObject()["passes"].toBool()) {
      EXPECT_LE(row.toObject()["rms_share"].toDouble(), 65);
      EXPECT_LE(row.toObject()["inertia_ratio"].toDouble(), 300);
    }
  }
  const QJsonArray unreached =
      QJsonDocument::fromJson(RunServoCalc(cases[2].Args).Out).object()["rows"].toArray();
  // At a speed of 100000 no row passes, which is why that case exits with fail-on.
  EXPECT_TRUE(std::none_of(unreached.begin(), unreached.end(),
                           [](const QJsonValue& r) { return r.toObject()["passes"].toBool(); }));
  // The unsupported transmission's first row names the fault and has neither a top speed nor a
  // limiter.
  const QJsonObject unsupported =
      QJsonDocument::fromJson(RunServoCalc(cases[5].Args).Out).object()["rows"].toArray()[0].toObject();
  EXPECT_EQ(unsupported["fault"].toString(), QStringLiteral("不支持的机械结构"));
  EXPECT_TRUE(unsupported["top_speed"].isNull());
  EXPECT_TRUE(unsupported["limited_by"].isNull());

  // Without a pulse count the run faults before it looks at the transmission: both commands stop
  // with a fault.
  WriteFile(Path("unsupportedNoPulses.xml"),
            "<VardokConfiguration><Axis1 TransMech=\"2\" Pulse=\"0\"/></VardokConfiguration>");
  // The missing pulse count faults the run before the transmission is looked at, so both size and
  // report exit with a fault rather than fail-on.
  EXPECT_EQ(RunServoCalc({"size", Path("unsupportedNoPulses.xml"), "--axis", "X"}).Status, kExitFault);
  EXPECT_EQ(RunServoCalc({"report", Path("unsupportedNoPulses.xml"), "--axis", "X"}).Status, kExitFault);
}

// Each case must give usage status, empty output, and a message naming the argument at fault.
TEST_F(AppTest, SizeUsageErrorsNameTheArgument) {
  const QString sample = SampleCopy(QStringLiteral("FourAxes.xml"), Path("sample.xml"));
  struct Case {
    QStringList Args;
    const char* Named;
  };
  // Non-finite, negative and out-of-range values are rejected, as are a repeated --axis and an
  // option with no value. --speed and --margin belong to size only, so report rejects them.
  const Case cases[] = {
      {{"size", sample}, "--axis"},
      {{"size", sample, "--axis", "X", "--axis", "Y"}, "--axis"},
      {{"size", sample, "--axis", "X", "--speed", "abc"}, "--speed"},
      {{"size", sample, "--axis", "X", "--speed", "inf"}, "--speed"},
      {{"size", sample, "--axis", "X", "--accel", "-1"}, "--accel"},
      {{"size", sample, "--axis", "X", "--accel"}, "--accel"},
      {{"size", sample, "--axis", "X", "--margin", "95"}, "--margin"},
      {{"size", sample, "--axis", "X", "--inertia-limit", "0"}, "--inertia-limit"},
      {{"size", sample, "--axis", "X", "--brake", "maybe"}, "--brake"},
      {{"report", sample, "--margin", "10"}, "--margin"},
      {{"size", sample, "--axis", "X", "--format", "pdf"}, "pdf"},
      {{"size", sample, "--axis", "X", "--fail-on", "error"}, "--fail-on"},
      {{"report", sample, "--speed", "10"}, "--speed"},
      {{"size", "--axis", "X"}, "缺少配置文件"},
      {{"size", Path("missing.xml"), "--axis", "X"}, "missing.xml"},
  };
  for (const Case& c : cases) {
    const TToolRun run = RunServoCalc(c.Args);
    EXPECT_EQ(run.Status, kExitUsage) << c.Named;
    EXPECT_TRUE(QString::fromUtf8(run.Err).contains(QString::fromUtf8(c.Named)))
        << c.Named << ": " << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty()) << c.Named;
  }
  // The general help must list the size subcommand.
  EXPECT_TRUE(QString::fromUtf8(RunServoCalc({"--help"}).Out).contains(QStringLiteral("servocalc size")));
}

TEST_F(AppTest, SizeTextIsOneAlignedLinePerCandidate) {
  const QString file = SampleCopy(QStringLiteral("Default.xml"), Path("sample.xml"));
  const TToolRun run = RunServoCalc({"size", file, "--axis", "X", "--format", "text"});
  ASSERT_EQ(run.Status, kExitDone) << run.Err.toStdString();
  const TLocalSweep sweep = SweepOf(file, aiX);
  QStringList lines = QString::fromUtf8(run.Out).split('\n');
  ASSERT_EQ(lines.takeLast(), QString());  // the text ends with a line break
  // A line naming the file and axis, the column titles, one line per row, and the recommendation:
  // rows + 3.
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(sweep.Rows.size()) + 3);
  EXPECT_TRUE(lines.first().contains(file));
  EXPECT_TRUE(lines.first().contains(QStringLiteral("X 轴")));
  const TSizingRow& first = sweep.Rows[0];
  // The recommended row has a reducer, so the last line names both the motor and a ratio.
  ASSERT_TRUE(first.Candidate.Reducer);  // the sample's recommendation
  EXPECT_EQ(lines.last(), QStringLiteral("推荐方案: %1，减速比 %2")
                              .arg(SizingCellText(first, TSizingColumn::Motor, sweep.Targets),
                                   SizingCellText(first, TSizingColumn::Ratio, sweep.Targets)));

  // The title line and the rows: a marker column ("*" on the recommended first row), then each cell
  // after at least two blanks; words start, figures end, in the same terminal column on every line.
  // On the linear axis every character of the table beyond ASCII is a CJK one, two columns wide.
  const auto columns = [](const QString& text) {
    qsizetype width = 0;
    for (const QChar ch : text) width += ch.unicode() < 0x80 ? 1 : 2;
    return width;
  };
  // Sets of the terminal columns at which each column's cells start and end. One element per set
  // means every line agrees.
  std::array<std::set<qsizetype>, kSizingColumnCount> starts;
  std::array<std::set<qsizetype>, kSizingColumnCount> ends;
  // Lines from 1 up to the one before last: the column titles and the rows. The file line and the
  // recommendation are left out.
  for (qsizetype l = 1; l + 1 < lines.size(); ++l) {
    SCOPED_TRACE(lines[l].toStdString());
    const QString& line = lines[l];
    EXPECT_EQ(line.at(0), l == 2 ? u'*' : u' ');
    qsizetype at = 1;
    for (std::size_t c = 0; c < kSizingColumnCount; ++c) {
      const TSizingColumn column = kSizingColumns[c];
      const QString cell =
          l == 1 ? SizingColumnTitle(column, false)
                 : SizingCellText(sweep.Rows[static_cast<std::size_t>(l - 2)], column, sweep.Targets);
      // The search starts after the previous cell. A match at least two characters further on,
      // with only blanks between, proves the two-blank gap.
      const qsizetype found = line.indexOf(cell, at);
      ASSERT_GE(found, at + 2) << "column " << c;
      EXPECT_TRUE(line.mid(at, found - at).trimmed().isEmpty()) << "column " << c;
      starts[c].insert(columns(line.left(found)));
      ends[c].insert(columns(line.left(found + cell.size())));
      at = found + cell.size();
    }
    // The last cell must end the line, with no trailing blanks.
    EXPECT_EQ(at, line.size()) << "nothing after the last cell";
  }
  // Word columns are left-aligned, so each must start at one column on all lines.
  for (const TSizingColumn word :
       {TSizingColumn::Motor, TSizingColumn::Brake, TSizingColumn::Limiter, TSizingColumn::Verdict}) {
    EXPECT_EQ(starts[static_cast<std::size_t>(word)].size(), 1u) << static_cast<int>(word);
  }
  // Figure columns are right-aligned, so each must end at one column on all lines.
  for (const TSizingColumn figure :
       {TSizingColumn::Ratio, TSizingColumn::InertiaRatio, TSizingColumn::TopSpeed, TSizingColumn::AccRated,
        TSizingColumn::AccPeak, TSizingColumn::PeakShare, TSizingColumn::RmsShare}) {
    EXPECT_EQ(ends[static_cast<std::size_t>(figure)].size(), 1u) << static_cast<int>(figure);
  }
}

// --brand chooses whose motors take part: the gantry Y with the library's 安川 rows alone recommends
// a Σ-7 model that meets every rule; --motors adds the rows of a file, naming its bad lines.
TEST_F(AppTest, SizeWithLibraryMotorsByBrandAndFromAFile) {
  const QString file = SampleCopy(QStringLiteral("LaserCutter1530.xml"), Path("sample.xml"));
  // With --brand, only that brand's library rows take part. Every row then carries a model string,
  // and no house-series row remains.
  const TToolRun run = RunServoCalc({"size", file, "--axis", "Y", "--brand", "安川"});
  ASSERT_EQ(run.Status, kExitDone) << run.Err.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(run.Out).object();
  const QJsonArray rows = json["rows"].toArray();
  ASSERT_FALSE(rows.isEmpty());
  for (const QJsonValue& row : rows) {
    EXPECT_EQ(row.toObject()["motor"].toObject()["brand"].toString(), QStringLiteral("安川"));
    EXPECT_TRUE(row.toObject()["motor"].toObject()["model"].isString());
  }
  // "recommended" is used as an index here. It must point at a row that passes with no failed
  // rule.
  const QJsonObject best = rows[json["recommended"].toInt()].toObject();
  EXPECT_TRUE(best["passes"].toBool());
  EXPECT_TRUE(best["fails"].toArray().isEmpty());
  EXPECT_TRUE(best["motor"].toObject()["model"].toString().startsWith(QStringLiteral("SGM7")));

  // Two rows of a file: one good, one with its peak torque below the rated torque (line 3).
  WriteFile(Path("extra.csv"),
            "# own motors\n"
            "安川,TEST-900,900,2.86,8.6,3000,6000,2.5,,20\n"
            "安川,TEST-BAD,900,2.86,2,3000,6000,2.5,,20\n");
  const TToolRun extra =
      RunServoCalc({"size", file, "--axis", "Y", "--brand", "安川", "--motors", Path("extra.csv")});
  // A rejected line is reported but does not change the exit status. The good row joins the sweep,
  // and the bad one is left out.
  ASSERT_EQ(extra.Status, kExitDone) << extra.Err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(extra.Err).contains(QStringLiteral("第 3 行"))) << extra.Err.toStdString();
  const QJsonArray extraRows = QJsonDocument::fromJson(extra.Out).object()["rows"].toArray();
  const auto hasModel = [&extraRows](const QString& model) {
    return std::any_of(extraRows.begin(), extraRows.end(), [&model](const QJsonValue& r) {
      return r.toObject()["motor"].toObject()["model"].toString() == model;
    });
  };
  EXPECT_TRUE(hasModel(QStringLiteral("TEST-900")));
  EXPECT_FALSE(hasModel(QStringLiteral("TEST-BAD")));

  // An unknown brand and a missing motors file are both usage errors.
  EXPECT_EQ(RunServoCalc({"size", file, "--axis", "Y", "--brand", "西门子"}).Status, kExitUsage);
  EXPECT_EQ(RunServoCalc({"size", file, "--axis", "Y", "--motors", Path("missing.csv")}).Status, kExitUsage);
}
