#pragma once
// The sizing assistant of one axis: every candidate motor and ratio of the sweep in a table, judged
// against two targets the user can change, the recommendation highlighted, and the torque-speed
// chart of the selected row. "应用" (or a double-click on a row) closes it with that row's candidate
// chosen; the panel then puts the candidate into its form. Nothing is calculated or saved here.
#include <QDialog>
#include <QIcon>
#include <QList>
#include <QWidget>
#include <optional>
#include <vector>

#include "SizingSweep.h"
#include "TAxisForm.h"

class QLabel;
class QTableWidget;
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
  // Runs the sweep of AForm's axis and shows it ordered for the default targets.
  explicit TSizingDialog(const TAxisForm& AForm, QWidget* AParent = nullptr);

  // The targets as the two fields hold them.
  TSizingTargets Targets() const;
  // The rows in the order the table shows them.
  const std::vector<TSizingRow>& Rows() const { return FRows; }
  // The row the table shows first when it passes.
  std::optional<std::size_t> Recommended() const { return FRecommended; }
  // The candidate of the selected row; none when nothing is selected.
  std::optional<TSizingCandidate> SelectedCandidate() const;

 private:
  void BuildTargets(const TSizingTargets& ADefaults);
  void BuildTable(bool ARotary);
  void BuildButtons();
  // Orders the rows for the targets and shows them; the recommendation is selected when there is
  // one, else the selection stays on its candidate (the first row when none was selected).
  void Reorder();
  void FillTable();
  void SelectCandidate(const std::optional<TSizingCandidate>& ACandidate);
  void ShowSelectedChart();

  std::vector<TSizingRow> FRows;
  QList<QIcon> FIcons;  // the message icons, by severity minus one
  std::optional<std::size_t> FRecommended;
  TNumericField* ceTargetSpeed = nullptr;
  TNumericField* ceTargetAccel = nullptr;
  QTableWidget* lvCandidates = nullptr;
  QLabel* lbChartTitle = nullptr;
  TTorqueSpeedChartView* pbChart = nullptr;
  QLabel* lbRecommendation = nullptr;
};
