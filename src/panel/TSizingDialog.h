#pragma once
// The sizing assistant of one axis: every candidate motor and ratio of the sweep in a table, each
// calculated at the requirement the user can change here (target speed and acceleration, torque
// margin, inertia limit, brake; not stored), the recommendation highlighted, and the torque-speed
// chart of the selected row. "应用" (or a double-click on a row) closes it with that row's candidate
// chosen, after asking when the row fails; the panel then puts the candidate into its form. Enter in
// a field of the requirement only re-orders. Nothing is calculated into the panel or saved here.
#include <QDialog>
#include <QIcon>
#include <QList>
#include <QWidget>
#include <optional>
#include <vector>

#include "AxisSizing.h"
#include "SizingSweep.h"
#include "TAxisForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;
class TMotorLibrary;
class TNumericField;

// Paints the chart of one row with PaintTorqueSpeedChart; empty until a chart is set.
class TTorqueSpeedChartView final : public QWidget {
  Q_OBJECT

 public:
  explicit TTorqueSpeedChartView(QWidget* AParent = nullptr);
  void SetChart(const std::optional<TTorqueSpeedChart>& AChart);
  const std::optional<TTorqueSpeedChart>& Chart() const { return FChart; }

 protected:
  void paintEvent(QPaintEvent* AEvent) override;

 private:
  std::optional<TTorqueSpeedChart> FChart;
};

class TSizingDialog final : public QDialog {
  Q_OBJECT

 public:
  // Runs the sweep of AForm's axis at its own requirement and shows it ordered. The motors tried are
  // those of the brands chosen in cbSizingBrands (at first the house series and the axis brand), with
  // the rows of ALibrary (not owned; none without a library).
  explicit TSizingDialog(const TAxisForm& AForm, QWidget* AParent = nullptr,
                         const TMotorLibrary* ALibrary = nullptr);

  // The requirement as the fields and the brake box hold it.
  TSizingTargets Targets() const;
  // The motors the rows were calculated for: the chosen brands and the library's rows.
  const TSizingMotors& Motors() const { return FMotors; }
  // The rows in the order the table shows them.
  const std::vector<TSizingRow>& Rows() const { return FRows; }
  // The row the table shows first when it passes.
  std::optional<std::size_t> Recommended() const { return FRecommended; }
  // The candidate of the selected row; none when nothing is selected.
  std::optional<TSizingCandidate> SelectedCandidate() const;

  // The question asked before a failing row is applied.
  static QString ApplyQuestion(const QString& AReasons);

 protected:
  void keyPressEvent(QKeyEvent* AEvent) override;

 private:
  void BuildTargets(const TSizingTargets& ADefaults);
  void BuildTable(bool ARotary);
  void BuildBrands();
  // The brand choice changed: the rows are calculated anew for its brands.
  void BrandsChanged(int AIndex);
  void BuildButtons();
  // Calculates the candidates anew when the requirement changed, orders the rows and shows them;
  // the recommendation is selected when there is one, else the selection stays on its candidate (the
  // first row when none was selected).
  void Reorder();
  // Closes the dialog with the selected row, after asking when it fails.
  void ApplySelected();
  const TSizingRow* SelectedRow() const;
  void FillTable();
  void SelectCandidate(const std::optional<TSizingCandidate>& ACandidate);
  void ShowSelectedChart();

  TAxisForm FForm;
  TSizingTargets FSweepTargets;  // the requirement FRows were calculated at
  TSizingMotors FMotors;         // the motors FRows were calculated for
  std::vector<TSizingBrandChoice> FBrandChoices;
  bool FMotorsChanged = false;  // FRows are to be calculated anew for FMotors
  std::vector<TSizingRow> FRows;
  QList<QIcon> FIcons;  // the message icons, by severity minus one
  std::optional<std::size_t> FRecommended;
  TNumericField* ceTargetSpeed = nullptr;
  TNumericField* ceTargetAccel = nullptr;
  TNumericField* ceTorqueMargin = nullptr;
  TNumericField* ceInertiaLimit = nullptr;
  QCheckBox* cbNeedBrake = nullptr;
  QComboBox* cbSizingBrands = nullptr;
  QTableWidget* lvCandidates = nullptr;
  QLabel* lbChartTitle = nullptr;
  TTorqueSpeedChartView* pbChart = nullptr;
  QLabel* lbRecommendation = nullptr;
};
