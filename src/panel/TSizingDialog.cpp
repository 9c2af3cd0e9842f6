/*
 * Builds the sizing assistant dialog and keeps its table, recommendation label and chart in step
 * with the requirement fields, the brake box and the brand choice. The constructor runs a first
 * sweep at the form's default requirement, builds the widgets, lays them out and calls Reorder
 * once. Each later change goes through Reorder. Reorder runs the sweep again only when the
 * requirement differs from FSweepTargets or FMotorsChanged is set; it then orders the rows,
 * refills the table and picks a selection. The selected row drives the chart view through
 * ShowSelectedChart, and "应用" or a double-click goes through ApplySelected.
 */
#include "TSizingDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "AxisSizing.h"
#include "LibraryMotor.h"
#include "MotorLibrary.h"
#include "ServoConstants.h"
#include "SizingTable.h"
#include "TMessageIcons.h"
#include "TNumericField.h"
#include "TorqueSpeedChart.h"

namespace {

// Least width of each requirement field, in pixels.
constexpr int kTargetFieldWidth = 100;
constexpr QSize kChartMinimumSize(360, 240);
constexpr QSize kDialogSize(860, 640);
// Light green background given to every cell of the recommended row.
const QColor kRecommendedBackground(214, 240, 214);

// Both targets show up to three decimals and are held to 0..1e9 when the user leaves the field.
TFieldRule TargetRule() {
  TFieldRule rule;
  rule.Format = "0.###";
  rule.Min = 0;
  rule.Max = 1e9;
  rule.CheckRange = true;
  return rule;
}

// A number of the requirement, held to the input's valid range (an open lower bound to the least
// value the format shows above it).
TFieldRule RequirementRule(TExtCheckInput AInput) {
  const TExtCheckInputInfo& info = ExtCheckInputInfo(AInput);
  TFieldRule rule;
  rule.Format = "0.###";
  // For example, an input with Min 0 and MinOpen gets the bound 0.001, so a typed 0 is raised to
  // 0.001 when the field is left.
  rule.Min = info.MinOpen ? info.Min + 0.001 : info.Min;
  rule.Max = info.Max;
  rule.CheckRange = true;
  return rule;
}

QLabel* Caption(const QString& AText, QWidget* AParent) {
  // Each caption ends with a full-width colon.
  return new QLabel(AText + QStringLiteral("："), AParent);
}

QString RecommendationText(const std::vector<TSizingRow>& Rows,
                           const std::optional<std::size_t>& Recommended) {
  // Rows is indexed only when a recommendation exists; callers pass the index RecommendedSizingRow
  // returned for these same rows.
  if (!Recommended) return QStringLiteral("无满足条件的方案：请放宽目标或修改机械设计。");
  return "推荐: " + SizingCandidateText(Rows[*Recommended]);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Chart view

TTorqueSpeedChartView::TTorqueSpeedChartView(QWidget* AParent) : QWidget(AParent) {
  // The splitter's children cannot collapse, so this minimum also bounds how far the chart pane
  // can shrink.
  setMinimumSize(kChartMinimumSize);
}

void TTorqueSpeedChartView::SetChart(const std::optional<TTorqueSpeedChart>& AChart) {
  FChart = AChart;
  update();
}

void TTorqueSpeedChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!FChart) {
    // With no chart, the view is filled with the window colour, so an earlier chart does not stay
    // on screen.
    painter.fillRect(rect(), palette().window());
    return;
  }
  PaintTorqueSpeedChart(painter, QRectF(rect()), *FChart);
}

// ---------------------------------------------------------------------------------------------
// Dialog

TSizingDialog::TSizingDialog(const TAxisForm& AForm, QWidget* AParent, const TMotorLibrary* ALibrary)
    : QDialog(AParent),
      FForm(AForm),
      FMotors(DefaultSizingMotors(AForm,
                                  ALibrary != nullptr ? LibraryRows(*ALibrary) : std::vector<TMotorRow>{})),
      FBrandChoices(SizingBrandChoices(AForm)) {
  setObjectName(QStringLiteral("dlgSizing"));
  setWindowTitle("选型助手 - " + QString::fromStdString(AForm.AxisLabel()) + " 轴");
  // FSweepTargets records the requirement these rows were calculated at; Reorder compares the
  // fields' values against it to decide whether the sweep must run again.
  const TSizingSweep sweep = RunSizingSweep(AForm, DefaultSizingTargets(AForm), FMotors);
  FSweepTargets = sweep.Targets;
  FRows = sweep.Rows;
  // Indexed by severity minus one in FillTable.
  FIcons = MakeMessageIcons();
  const bool rotary = AForm.IsRotary();

  auto* layout = new QVBoxLayout(this);
  // The Build calls must come before the layout code below, which places the widgets they create.
  BuildTargets(sweep.Targets);
  BuildTable(rotary);
  BuildBrands();
  lbChartTitle = new QLabel(this);
  lbChartTitle->setObjectName(QStringLiteral("lbChartTitle"));
  pbChart = new TTorqueSpeedChartView(this);
  pbChart->setObjectName(QStringLiteral("pbChart"));
  lbRecommendation = new QLabel(this);
  lbRecommendation->setObjectName(QStringLiteral("lbRecommendation"));

  auto* targets = new QHBoxLayout;
  targets->addWidget(Caption("目标空移速度 (" + SizingSpeedUnit(rotary) + ")", this));
  targets->addWidget(ceTargetSpeed);
  targets->addSpacing(16);
  targets->addWidget(Caption("目标加速度 (" + SizingAccelUnit(rotary) + ")", this));
  targets->addWidget(ceTargetAccel);
  targets->addSpacing(16);
  targets->addWidget(Caption(QStringLiteral("品牌"), this));
  targets->addWidget(cbSizingBrands);
  targets->addStretch();
  layout->addLayout(targets);
  auto* requirement = new QHBoxLayout;
  requirement->addWidget(Caption(QStringLiteral("转矩余量 (%)"), this));
  requirement->addWidget(ceTorqueMargin);
  requirement->addSpacing(16);
  requirement->addWidget(Caption(QStringLiteral("惯量比上限 (倍)"), this));
  requirement->addWidget(ceInertiaLimit);
  requirement->addSpacing(16);
  requirement->addWidget(cbNeedBrake);
  requirement->addStretch();
  layout->addLayout(requirement);
  layout->addWidget(lbRecommendation);

  auto* chartPane = new QWidget(this);
  auto* chartLayout = new QVBoxLayout(chartPane);
  chartLayout->setContentsMargins(0, 0, 0, 0);
  chartLayout->addWidget(lbChartTitle);
  chartLayout->addWidget(pbChart, 1);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(lvCandidates);
  splitter->addWidget(chartPane);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  layout->addWidget(splitter, 1);
  // BuildButtons adds to layout(), which exists because the QVBoxLayout above was given this
  // dialog as its parent.
  BuildButtons();

  // Fills the table, the recommendation label and the selection for the first time.
  Reorder();
  const QScreen* screen = AParent != nullptr ? AParent->screen() : this->screen();
  const QSize available = screen != nullptr ? screen->availableGeometry().size() : kDialogSize;
  // Example: an available area of 1024x600 gives 922x540, and boundedTo turns that into 860x540.
  resize(kDialogSize.boundedTo(available * 9 / 10));
}

void TSizingDialog::BuildTargets(const TSizingTargets& ADefaults) {
  const auto makeField = [this](const char* AName, const TFieldRule& ARule, double AValue) {
    auto* field = new TNumericField(this);
    field->setObjectName(QString::fromLatin1(AName));
    field->setMinimumWidth(kTargetFieldWidth);
    field->SetRule(ARule);
    // The rule is set first, so the value is shown rounded to the rule's format.
    field->SetValue(AValue);
    // Every change of the requirement orders the table at once: typed text as it stands, a value
    // entered by leaving the field or through the calculator.
    connect(field, &QLineEdit::textEdited, this, &TSizingDialog::Reorder);
    connect(field, &TNumericField::ValueEntered, this, &TSizingDialog::Reorder);
    return field;
  };
  ceTargetSpeed = makeField("ceTargetSpeed", TargetRule(), ADefaults.Speed);
  ceTargetAccel = makeField("ceTargetAccel", TargetRule(), ADefaults.Accel);
  ceTorqueMargin =
      makeField("ceTorqueMargin", RequirementRule(TExtCheckInput::TorqueMargin), ADefaults.TorqueMargin);
  ceInertiaLimit =
      makeField("ceInertiaLimit", RequirementRule(TExtCheckInput::InertiaLimit), ADefaults.InertiaLimit);
  cbNeedBrake = new QCheckBox(QStringLiteral("需要抱闸"), this);
  cbNeedBrake->setObjectName(QStringLiteral("cbNeedBrake"));
  cbNeedBrake->setChecked(ADefaults.Brake);
  connect(cbNeedBrake, &QCheckBox::toggled, this, &TSizingDialog::Reorder);
}

void TSizingDialog::BuildBrands() {
  cbSizingBrands = new QComboBox(this);
  cbSizingBrands->setObjectName(QStringLiteral("cbSizingBrands"));
  for (const TSizingBrandChoice& choice : FBrandChoices)
    cbSizingBrands->addItem(QString::fromStdString(choice.Name));
  // Set before the connection, so building the box calls no BrandsChanged; FMotors already holds
  // the constructor's motors.
  cbSizingBrands->setCurrentIndex(0);
  connect(cbSizingBrands, &QComboBox::currentIndexChanged, this, &TSizingDialog::BrandsChanged);
}

void TSizingDialog::BrandsChanged(int AIndex) {
  // Guards against -1, which the combo box reports when it has no current item.
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= FBrandChoices.size()) return;
  FMotors.Brands = FBrandChoices[static_cast<std::size_t>(AIndex)].Brands;
  // A brand change leaves the requirement as it was, so this flag alone makes Reorder run the
  // sweep again.
  FMotorsChanged = true;
  Reorder();
}

void TSizingDialog::BuildTable(bool ARotary) {
  lvCandidates = new QTableWidget(this);
  lvCandidates->setObjectName(QStringLiteral("lvCandidates"));
  // Columns follow kSizingColumns; FillTable uses the same index c for each column.
  lvCandidates->setColumnCount(static_cast<int>(kSizingColumnCount));
  QStringList titles;
  // The unit goes on a second header line, so that the columns are as narrow as their figures.
  for (const TSizingColumn column : kSizingColumns)
    titles << SizingColumnTitle(column, ARotary).replace(QStringLiteral(" ("), QStringLiteral("\n("));
  lvCandidates->setHorizontalHeaderLabels(titles);
  lvCandidates->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvCandidates->setSelectionMode(QAbstractItemView::SingleSelection);
  lvCandidates->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvCandidates->verticalHeader()->setVisible(false);
  lvCandidates->horizontalHeader()->setStretchLastSection(true);
  connect(lvCandidates, &QTableWidget::itemSelectionChanged, this, &TSizingDialog::ShowSelectedChart);
  // The row and column arguments are dropped; ApplySelected works on the current selection.
  connect(lvCandidates, &QTableWidget::cellDoubleClicked, this, &TSizingDialog::ApplySelected);
}

void TSizingDialog::BuildButtons() {
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* apply = buttons->addButton(QStringLiteral("应用"), QDialogButtonBox::AcceptRole);
  apply->setObjectName(QStringLiteral("btnApply"));
  QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  // Neither button is the default: Enter belongs to the fields of the requirement.
  for (QPushButton* button : {apply, cancel}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // accepted goes to ApplySelected, not accept: with no row selected, "应用" leaves the dialog open.
  connect(buttons, &QDialogButtonBox::accepted, this, &TSizingDialog::ApplySelected);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout()->addWidget(buttons);
}

TSizingTargets TSizingDialog::Targets() const {
  TSizingTargets targets;
  // An empty field reads as its lower bound; a text that is not a number reads as the value the
  // field held before.
  targets.Speed = ceTargetSpeed->Value();
  targets.Accel = ceTargetAccel->Value();
  targets.TorqueMargin = ceTorqueMargin->Value();
  targets.InertiaLimit = ceInertiaLimit->Value();
  targets.Brake = cbNeedBrake->isChecked();
  return targets;
}

const TSizingRow* TSizingDialog::SelectedRow() const {
  const QList<QTableWidgetItem*> items = lvCandidates->selectedItems();
  if (items.isEmpty()) return nullptr;
  // Selection is by whole rows, one at a time, so every selected item lies in the same row.
  const int row = items.first()->row();
  if (row < 0 || static_cast<std::size_t>(row) >= FRows.size()) return nullptr;
  return &FRows[static_cast<std::size_t>(row)];
}

std::optional<TSizingCandidate> TSizingDialog::SelectedCandidate() const {
  const TSizingRow* row = SelectedRow();
  if (row == nullptr) return std::nullopt;
  return row->Candidate;
}

QString TSizingDialog::ApplyQuestion(const QString& AReasons) {
  return QStringLiteral("该方案未通过校核（%1），仍要应用吗？").arg(AReasons);
}

void TSizingDialog::ApplySelected() {
  const TSizingRow* row = SelectedRow();
  if (row == nullptr) return;
  const TSizingTargets targets = Targets();
  if (!SizingPasses(*row, targets)) {
    // A faulted row gives its verdict text as the reason; any other failing row gives its fail
    // text.
    const QString reasons = row->Faulted() ? SizingVerdictText(*row, targets) : SizingFailText(*row, targets);
    const auto answer = QMessageBox::question(this, windowTitle(), ApplyQuestion(reasons),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
  }
  // The selection stays after accept; the caller reads SelectedCandidate afterwards.
  accept();
}

void TSizingDialog::keyPressEvent(QKeyEvent* AEvent) {
  const bool enter = AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter;
  if (enter) {
    // In a field: the value is entered (which re-orders); never a row applied.
    if (auto* field = qobject_cast<TNumericField*>(focusWidget())) field->EndEdit();
    // Enter is always consumed, so QDialog's own handling never reaches a button; EndEdit emits
    // ValueEntered, which calls Reorder.
    AEvent->accept();
    return;
  }
  QDialog::keyPressEvent(AEvent);
}

void TSizingDialog::Reorder() {
  // Read before FillTable clears the selection, so SelectCandidate can find the same candidate
  // again.
  const std::optional<TSizingCandidate> selected = SelectedCandidate();
  const TSizingTargets targets = Targets();
  // Typing a new value and then restoring the old one gives equal targets, so the rows are kept
  // and only ordered again.
  if (!(targets == FSweepTargets) || FMotorsChanged) {
    FRows = RunSizingSweep(FForm, targets, FMotors).Rows;
    FSweepTargets = targets;
    FMotorsChanged = false;
  }
  // Ordering runs on every call, whether or not the sweep ran again.
  OrderSizingRows(FRows, targets);
  FRecommended = RecommendedSizingRow(FRows, targets);
  FillTable();
  lbRecommendation->setText(RecommendationText(FRows, FRecommended));
  SelectCandidate(selected);
}

void TSizingDialog::FillTable() {
  const TSizingTargets targets = Targets();
  // The blocker stops itemSelectionChanged while the selection is cleared and the items are
  // replaced, so ShowSelectedChart cannot act on a half-filled table.
  const QSignalBlocker block(lvCandidates);
  lvCandidates->clearSelection();
  lvCandidates->setRowCount(static_cast<int>(FRows.size()));
  for (std::size_t r = 0; r < FRows.size(); ++r) {
    const TSizingRow& row = FRows[r];
    const bool recommended = FRecommended == r;
    for (std::size_t c = 0; c < kSizingColumnCount; ++c) {
      const TSizingColumn column = kSizingColumns[c];
      auto* item = new QTableWidgetItem(SizingCellText(row, column, targets));
      // Text columns stay left-aligned; columns of figures are right-aligned.
      if (column != TSizingColumn::Motor && column != TSizingColumn::Verdict &&
          column != TSizingColumn::Limiter)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (column == TSizingColumn::Verdict) {
        const int severity = SizingVerdictSeverity(row, targets);
        // Severity 0 gets no icon; severity n takes FIcons[n-1], and value() returns an empty icon
        // when n-1 is out of range.
        if (severity > 0) item->setIcon(FIcons.value(severity - 1));
        item->setToolTip(SizingMessagesText(row, QString::fromStdString(FForm.AxisLabel())));
      }
      if (recommended) {
        item->setBackground(kRecommendedBackground);
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
      }
      lvCandidates->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  lvCandidates->resizeColumnsToContents();
}

void TSizingDialog::SelectCandidate(const std::optional<TSizingCandidate>& ACandidate) {
  // With no rows, row stays -1 and nothing is selected; otherwise the first row is the fallback.
  int row = FRows.empty() ? -1 : 0;
  // The recommendation wins over the previous selection: if the user had picked row 5 and row 0 is
  // recommended, row 0 is selected after the change.
  if (FRecommended) {
    row = static_cast<int>(*FRecommended);
  } else if (ACandidate) {
    const auto found = std::find_if(FRows.begin(), FRows.end(), [&ACandidate](const TSizingRow& r) {
      return r.Candidate == *ACandidate;
    });
    // A previous candidate that is no longer in FRows leaves the selection on the first row.
    if (found != FRows.end()) row = static_cast<int>(found - FRows.begin());
  }
  if (row >= 0) {
    lvCandidates->selectRow(row);
    lvCandidates->scrollToItem(lvCandidates->item(row, 0));
  }
  // Called directly because selectRow emits nothing when no row is chosen; the chart must still be
  // emptied.
  ShowSelectedChart();
}

void TSizingDialog::ShowSelectedChart() {
  const QList<QTableWidgetItem*> items = lvCandidates->selectedItems();
  if (items.isEmpty()) {
    lbChartTitle->setText(QStringLiteral("转矩-转速特性"));
    pbChart->SetChart(std::nullopt);
    return;
  }
  // The table has exactly one row per FRows entry, so a selected row index is always in range.
  const TSizingRow& row = FRows[static_cast<std::size_t>(items.first()->row())];
  lbChartTitle->setText("转矩-转速特性: " + SizingCandidateText(row));
  // A faulted row shows its title but an empty chart.
  if (row.Faulted()) {
    pbChart->SetChart(std::nullopt);
  } else {
    pbChart->SetChart(row.Chart);
  }
}
