// The axis panel: its appearance, the controls made at run time, the handlers, loading and saving
// its record through the form, the report, the message list and the calculate command.
#include "frmAxisMechParams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DriveBrands.h"
#include "FloatCheck.h"
#include "LibraryMotor.h"
#include "MotorLibrary.h"
#include "ServoConstants.h"
#include "TExtChecksDialog.h"
#include "TGroupBoxStyle.h"
#include "TMessageIcons.h"
#include "TSizingDialog.h"
#include "frmAxisFormView.h"
#include "uMechConfig.h"
#include "uQ6TechData.h"

namespace {

// Background of the panel, RGB (221, 235, 253).
const QColor kPanelColour(221, 235, 253);
// Control text: Tahoma 8 points (11 pixels), with a CJK face where Tahoma has no glyphs.
constexpr int kPanelFontPixels = 11;
// Report view: Tahoma 13 pixels.
constexpr int kReportFontPixels = 13;

constexpr int kMechGroupLeft = 11;
constexpr int kMechGroupTop = 72;
constexpr int kStackGap = 4;     // gap between stacked parts of the machine area
constexpr int kRackGrowth = 35;  // extra height of pnlMachine for rack and pinion
constexpr int kCounterButtonWidth = 80;
constexpr int kMessageRowColumnWidth = 60;
constexpr int kMessageTextColumnWidth = 600;
constexpr int kMessageIconSize = 16;
// The report's design width, and the widest the inputs' column (pnlLeft) gets: its width in the
// window at the window's design size.
constexpr int kReportWidth = 291;
constexpr int kLeftWidth = 454;
// Icons of the counter buttons in ilMsgs: note, warning, and the icon of the errors button.
constexpr int kNotesIcon = 0;
constexpr int kWarningsIcon = 1;
constexpr int kErrorsIcon = 3;

// Rotary-axis groups: rows of a label at left 10, a unit at left 176 and a field 3 above the label.
constexpr int kRotLabelLeft = 10;
constexpr int kRotUnitLeft = 176;
constexpr int kRotFieldLeft = 90;
constexpr int kRotFieldWidth = 81;
constexpr int kFieldHeight = 21;
// The known chuck inertia (up to 999999.999 kg·cm²) reaches to 2 pixels before its unit at 165.
constexpr int kRotInertiaFieldWidth = 74;

// Gives a label the size of its text, as adjustSize does. A label's size follows from its text and
// its look alone, so each text is measured once per application: the three panels have the same
// labels, and one panel repeats its units. Labels that wrap or show a picture are measured each time.
void FitLabelToText(QLabel* ALabel) {
  class TSizes final : public QObject {
   public:
    using QObject::QObject;
    QHash<QString, QSize> Sizes;
  };
  static QPointer<TSizes> sizes;
  const bool plain = ALabel->textFormat() == Qt::PlainText ||
                     (ALabel->textFormat() == Qt::AutoText && !Qt::mightBeRichText(ALabel->text()));
  if (QCoreApplication::instance() == nullptr || !plain || ALabel->wordWrap() || !ALabel->pixmap().isNull()) {
    ALabel->adjustSize();
    return;
  }
  if (sizes == nullptr) sizes = new TSizes(QCoreApplication::instance());
  ALabel->ensurePolished();
  const QChar sep(u'|');
  QString key = ALabel->font().key();
  for (const int part : {ALabel->logicalDpiX(), ALabel->logicalDpiY(), ALabel->margin(), ALabel->indent(),
                         ALabel->frameWidth(), static_cast<int>(ALabel->alignment()),
                         static_cast<int>(ALabel->textFormat())}) {
    key += sep + QString::number(part);
  }
  key += sep + ALabel->style()->name() + sep + ALabel->text();
  auto known = sizes->Sizes.constFind(key);
  if (known == sizes->Sizes.constEnd()) {
    ALabel->adjustSize();
    // Kept only when it is the label's own size hint (adjustSize gives a child without a layout that).
    if (ALabel->size() == ALabel->sizeHint()) sizes->Sizes.insert(key, ALabel->size());
    return;
  }
  ALabel->resize(*known);
}

constexpr int kRowRole = Qt::UserRole;  // item data of a message row: its report line

// Index into ilMsgs of a message level: the level minus one; elNone has no icon.
int IconIndexOf(TNCErrorLevel ALevel, qsizetype AIconCount) {
  const int index = static_cast<int>(ALevel) - 1;
  return index >= 0 && index < AIconCount ? index : -1;
}

std::unique_ptr<QTreeWidgetItem> MessageRow(const TNCErrorMsg& AMsg, const QList<QIcon>& AIcons) {
  auto item = std::make_unique<QTreeWidgetItem>();
  const int icon = IconIndexOf(AMsg.ErrorLevel, AIcons.size());
  if (icon >= 0) item->setIcon(0, AIcons[icon]);
  item->setText(0, QStringLiteral("行%1").arg(AMsg.Line));
  // The two-character marker backslash n is a line break.
  item->setText(1, QString::fromStdString(AMsg.Msg).replace(QLatin1String("\\n"), QLatin1String("\n")));
  item->setData(0, kRowRole, AMsg.Line);
  return item;
}

}  // namespace

TfrmAxisParam::TfrmAxisParam(QWidget* AParent) : QWidget(AParent) {
  // The panel font is set before the controls exist, so each is made with it once instead of every
  // control laying out its text again when the panel's font changes.
  setFont(PanelFont(font()));
  setupUi(this);
  FView = std::make_unique<TAxisFormView>(FForm, *this, [this] { ShowLayout(); });
  connect(FView.get(), &TAxisFormView::Edited, this, &TfrmAxisParam::FormEdited);
  for (const TDriveBrand& brand : kDriveBrands) {
    cbMotorType->addItem(QString::fromUtf8(brand.Name.data(), static_cast<qsizetype>(brand.Name.size())));
  }
  FillQ6PowerList();
  SetupAppearance();
  SetupReport();
  CreateMessageArea();
  WireHandlers();
  AlignControls();
  // The machine area keeps its design stacking until a transmission is chosen or loaded.
  FShownTransMech = cbTransMech->currentIndex();
  FView->BindControls();
  FormChanged();
}

TfrmAxisParam::~TfrmAxisParam() = default;

// ---------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------

QFont TfrmAxisParam::PanelFont(QFont ABase) {
  ABase.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("WenQuanYi Micro Hei")});
  ABase.setPixelSize(kPanelFontPixels);
  return ABase;
}

void TfrmAxisParam::SetupAppearance() {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kPanelColour);
  setPalette(colours);
  setAutoFillBackground(true);

  // Owned by the panel as its last child, so it outlives the group boxes that use it.
  FGroupBoxStyle = new TGroupBoxStyle;
  FGroupBoxStyle->setParent(this);
  for (QGroupBox* group : findChildren<QGroupBox*>()) group->setStyle(FGroupBoxStyle);

  QFont reportFont(QStringLiteral("Tahoma"));
  reportFont.setPixelSize(kReportFontPixels);
  mmAllResults->setFont(reportFont);
  // A report line stays one line ("107.712 m/min" never parts at its slash); a line wider than the
  // view scrolls, and a wider window shows more of it.
  mmAllResults->setLineWrapMode(QTextEdit::NoWrap);

  // cbReducerEn stands in for the caption of gbReducer: it covers the frame line.
  cbReducerEn->setAutoFillBackground(true);
  cbReducerEn->raise();
  // The brake box lies on the panel itself, over the lower part of the servo group.
  rckWithBreak->raise();

  // Labels take the size of their text.
  for (QLabel* label : findChildren<QLabel*>()) FitLabelToText(label);
}

void TfrmAxisParam::CreateMessageArea() {
  ilMsgs = SharedMessageIcons();
  btnMsgNotes = AddCounterButton(QStringLiteral("btnMsgNotes"), QStringLiteral("提醒0个"), kNotesIcon);
  btnMsgWarnings =
      AddCounterButton(QStringLiteral("btnMsgWarnings"), QStringLiteral("警告0个"), kWarningsIcon);
  btnMsgErrors = AddCounterButton(QStringLiteral("btnMsgErrors"), QStringLiteral("错误0个"), kErrorsIcon);
  lvMessages->setColumnWidth(0, kMessageRowColumnWidth);
  lvMessages->setColumnWidth(1, kMessageTextColumnWidth);
  lvMessages->setIconSize(QSize(kMessageIconSize, kMessageIconSize));
  // A click on a message's text would scroll the view sideways (a moment later, to tell a double
  // click) until the whole 600-pixel text column shows, hiding icon and row. The view scrolls only to
  // the current message's first column instead, which keeps the row in view when the keys move on.
  lvMessages->setAutoScroll(false);
  connect(lvMessages, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (current != nullptr) lvMessages->scrollToItem(current);
  });
}

QToolButton* TfrmAxisParam::AddCounterButton(const QString& AName, const QString& ACaption, int AIcon) {
  auto* button = new QToolButton(tbMessages);
  button->setObjectName(AName);
  button->setText(ACaption);
  button->setIcon(ilMsgs.value(AIcon));
  // Leaving the button releases the counter buttons (btnMsgNotesMouseLeave).
  button->installEventFilter(this);
  button->setCheckable(true);  // each button toggles on its own; all may be up
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setFixedWidth(kCounterButtonWidth);
  tbMessages->addWidget(button);
  return button;
}

void TfrmAxisParam::WireHandlers() {
  // The named handlers pass the changes of their controls to the form; the other lists, check boxes
  // and fields reach it through the view's own binding. The form's rules then decide what the panel
  // shows.
  for (QWidget* control : std::initializer_list<QWidget*>{cbReducerEn, ceMotorRatedSpeed, ceMotorMaxSpeed}) {
    FView->HandledByPanel(control->objectName());
  }
  connect(cbReducerEn, &QCheckBox::toggled, this, [this] { cbReducerEnClick(cbReducerEn); });
  connect(ceMotorRatedSpeed, &QLineEdit::textChanged, this,
          [this] { ceMotorMaxSpeedChange(ceMotorRatedSpeed); });
  connect(ceMotorMaxSpeed, &QLineEdit::textChanged, this, [this] { ceMotorMaxSpeedChange(ceMotorMaxSpeed); });
  // The panel is the receiver: the main window can take the button over with
  // btnCalc->disconnect(panel) and connect its own forwarder.
  connect(btnCalc, &QPushButton::clicked, this, &TfrmAxisParam::btnCalcClick);
  connect(btnExtChecks, &QPushButton::clicked, this, &TfrmAxisParam::btnExtChecksClick);
  connect(btnSizing, &QPushButton::clicked, this, &TfrmAxisParam::btnSizingClick);
  connect(lvMessages, &QTreeWidget::itemDoubleClicked, this, [this] { lvMessagesDblClick(); });
  // Filling the drop-down from code blocks its signals, so only the user's choice arrives here.
  connect(cbMotorModel, &QComboBox::currentIndexChanged, this, &TfrmAxisParam::cbMotorModelChange);
  connect(btnMotorLibrary, &QToolButton::clicked, this, [this] {
    if (FLibraryHandler) FLibraryHandler();
  });
}

void TfrmAxisParam::FillQ6PowerList() {
  FMechPnlHChanged = false;
  cbQ6RatedPower->clear();
  const QLocale numbers = locale();
  for (const double power : Q6PowerTable) cbQ6RatedPower->addItem(numbers.toString(power, 'f', 2));
  // The size comes from the axis record; until then nothing is chosen.
  cbQ6RatedPower->setCurrentIndex(-1);
}

// ---------------------------------------------------------------------------------------------
// Alignment: pnlLeft at its design width on the left, mmAllResults the rest; in pnlLeft pnlMachine
// on top (gbMachine its full height) and pnResult filling the space below.
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  AlignControls();
}

void TfrmAxisParam::AlignControls() {
  // The report keeps at least its design width; beyond the window's design size it takes the extra
  // room, and the inputs keep their column.
  const int reportWidth = std::max(kReportWidth, width() - kLeftWidth);
  const int leftWidth = std::max(0, width() - reportWidth);
  pnlLeft->setGeometry(0, 0, leftWidth, height());
  mmAllResults->setGeometry(leftWidth, 0, reportWidth, height());
  AlignLeftColumn();
}

void TfrmAxisParam::AlignLeftColumn() {
  const int machineHeight = pnlMachine->height();
  pnlMachine->setGeometry(0, 0, pnlLeft->width(), machineHeight);
  gbMachine->setGeometry(gbMachine->x(), 0, gbMachine->width(), machineHeight);
  pnResult->setGeometry(0, machineHeight, pnlLeft->width(), std::max(0, pnlLeft->height() - machineHeight));
}

void TfrmAxisParam::SetMachineHeight(int AHeight) {
  pnlMachine->resize(pnlMachine->width(), AHeight);
  AlignLeftColumn();
}

void TfrmAxisParam::StackBelow(const QWidget* AAbove) {
  pnlReducer->move(pnlReducer->x(), AAbove->y() + AAbove->height() + kStackGap);
  SetMachineHeight(pnlReducer->y() + pnlReducer->height() + kStackGap);
}

// ---------------------------------------------------------------------------------------------
// Handlers
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::cbTransMechChange(QObject* Sender) {
  Q_UNUSED(Sender);
  gbScrew->hide();
  gbGear->hide();
  lbTransMech->setVisible(FForm.Visible(TFormGroup::lbTransMech));
  cbTransMech->setVisible(FForm.Visible(TFormList::cbTransMech));
  if (FForm.IsRotary()) return;  // the rotary axis stacks its own groups (AdjustPanelSize)

  QGroupBox* group = nullptr;
  if (FForm.Visible(TFormGroup::gbScrew)) group = gbScrew;
  if (FForm.Visible(TFormGroup::gbGear)) group = gbGear;
  if (group != nullptr) {
    group->move(kMechGroupLeft, kMechGroupTop);
    group->show();
    StackBelow(group);
  }
  // The next refresh applies the rack-and-pinion growth again, from the height just set.
  FMechPnlHChanged = false;
}

void TfrmAxisParam::cbReducerEnClick(QObject* Sender) {
  Q_UNUSED(Sender);
  // The form decides: the reducer's inputs as cbReducerEn says, the left number of the ratio never.
  FView->CheckToggled(TFormCheck::cbReducerEn, cbReducerEn->isChecked());
}

void TfrmAxisParam::DoKnowRotInertiaClick(QObject* Sender) {
  // The form decides which of the inertia and the chuck's size and mass are typed.
  if (const auto* known = qobject_cast<const QCheckBox*>(Sender)) {
    FView->CheckToggled(TFormCheck::cbRotInertiaKnown, known->isChecked());
  }
}

void TfrmAxisParam::ceMotorMaxSpeedChange(QObject* Sender) {
  // The typed speed goes into the form; that the maximum speed is not below the rated speed is
  // ensured when a calculation starts.
  if (Sender == ceMotorRatedSpeed) FView->FieldTextChanged(TFormField::ceMotorRatedSpeed, *ceMotorRatedSpeed);
  if (Sender == ceMotorMaxSpeed) FView->FieldTextChanged(TFormField::ceMotorMaxSpeed, *ceMotorMaxSpeed);
}

// ---------------------------------------------------------------------------------------------
// Rotary-axis groups
// ---------------------------------------------------------------------------------------------

QGroupBox* TfrmAxisParam::AddRotGroup(const QString& AName, const QString& ACaption, const QRect& AGeometry) {
  auto* group = new QGroupBox(ACaption, gbMachine);
  group->setObjectName(AName);
  group->setGeometry(AGeometry);
  group->setStyle(FGroupBoxStyle);
  group->show();
  return group;
}

QLabel* TfrmAxisParam::AddRotLabel(QWidget* AParent, const QString& AName, const QString& ACaption, int ALeft,
                                   int ATop) {
  auto* label = new QLabel(ACaption, AParent);
  label->setObjectName(AName);
  label->move(ALeft, ATop);
  FitLabelToText(label);
  label->show();
  return label;
}

TNumericField* TfrmAxisParam::AddRotField(QWidget* AParent, const QString& AName, const QRect& AGeometry) {
  auto* field = new TNumericField(AParent);
  field->setObjectName(AName);
  field->setGeometry(AGeometry);
  field->show();
  return field;
}

void TfrmAxisParam::AddRotRow(QWidget* AParent, const QString& AFieldName, const QString& ACaption,
                              const QString& AUnit, int ATop) {
  const QString base = AFieldName.mid(2);  // "ceInnerRadius" -> "InnerRadius"
  AddRotLabel(AParent, QStringLiteral("lb") + base, ACaption, kRotLabelLeft, ATop);
  AddRotLabel(AParent, QStringLiteral("lb") + base + QStringLiteral("Unit"), AUnit, kRotUnitLeft, ATop);
  AddRotField(AParent, AFieldName, QRect(kRotFieldLeft, ATop - 3, kRotFieldWidth, kFieldHeight));
}

void TfrmAxisParam::CreateRotParamControls() {
  if (FindControl(QStringLiteral("ceInnerRadius")) != nullptr) return;  // made once per panel

  QGroupBox* rot =
      AddRotGroup(QStringLiteral("gpRotParam"), QStringLiteral(" 旋转轴参数"), QRect(11, 50, 204, 110));
  auto* known = new QCheckBox(QStringLiteral("已知惯量"), rot);
  known->setObjectName(QStringLiteral("cbRotInertiaKnown"));
  known->move(10, 19);
  known->adjustSize();
  known->show();
  FView->HandledByPanel(known->objectName());
  connect(known, &QCheckBox::toggled, this, [this, known] { DoKnowRotInertiaClick(known); });
  AddRotField(rot, QStringLiteral("ceRotInertia"), QRect(90, 17, kRotInertiaFieldWidth, kFieldHeight));
  AddRotLabel(rot, QStringLiteral("lbRotInertiaUnit"), QStringLiteral("kg·cm²"), 165, 19);

  QGroupBox* load = AddRotGroup(QStringLiteral("gpLoadParam"), QStringLiteral("圆管参数"),
                                QRect(11, rot->y() + rot->height() + kStackGap, 204, 85));

  AddRotRow(rot, QStringLiteral("ceInnerRadius"), QStringLiteral("卡盘内圈直径："), QStringLiteral("mm"), 66);
  AddRotRow(rot, QStringLiteral("ceOuterRadius"), QStringLiteral("卡盘外圈直径："), QStringLiteral("mm"), 43);
  AddRotRow(rot, QStringLiteral("cbRotMass"), QStringLiteral("卡盘质量："), QStringLiteral("kg"), 89);

  AddRotRow(load, QStringLiteral("ceLoadOuterRadius"), QStringLiteral("圆管最大外径："), QStringLiteral("mm"),
            19);
  AddRotRow(load, QStringLiteral("ceMaxPipeLen"), QStringLiteral("圆管最大长度："), QStringLiteral("mm"), 42);
  AddRotRow(load, QStringLiteral("cePipeThickness"), QStringLiteral("圆管厚度"), QStringLiteral("mm"), 65);

  // The new fields and the check box show the form and write into it, with the form's rules.
  FView->BindControls();
  FView->ApplyFieldRules();
}

void TfrmAxisParam::AdjustPanelSize() {
  const auto* load = FindControl<QGroupBox>(QStringLiteral("gpLoadParam"));
  if (load == nullptr) return;  // only the rotary-axis panel has the groups to stack
  StackBelow(load);
}

// ---------------------------------------------------------------------------------------------
// House-series refresh and the rack-and-pinion growth
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::tmr1Timer() {
  FForm.RefreshHouseSeries();
  FormChanged();
}

void TfrmAxisParam::GrowMachineAreaForRack() {
  // The rack-and-pinion re-layout leaves btnCalc below the machine area: grow it once per switch.
  if (FMechPnlHChanged || FForm.ListIndex(TFormList::cbTransMech) != tmRackPinion) return;
  SetMachineHeight(pnlMachine->height() + kRackGrowth);
  FMechPnlHChanged = true;
}

// ---------------------------------------------------------------------------------------------
// Configuration and records
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::SetConfiguration(TQRX5060MechConfig* AConfig, TNCErrorList* AErrors) {
  FConfig = AConfig;
  FErrors = AErrors;
}

void TfrmAxisParam::SetMotorLibrary(const TMotorLibrary* ALibrary) {
  FLibrary = ALibrary;
  RefreshMotorModels();
}

void TfrmAxisParam::RefreshMotorModels() {
  // An entry of the form follows its row's new values (or stays unresolved when the row is gone).
  if (FLibrary != nullptr) ResolveLibraryMotor(FForm, *FLibrary);
  FModelListBrand = -2;
  FormChanged();
}

void TfrmAxisParam::SetMotorLibraryHandler(std::function<void()> AHandler) {
  FLibraryHandler = std::move(AHandler);
  FormChanged();
}

// The record of an axis index; a panel without configuration or an index without record is a
// programming error.
TAxisMechConfig& TfrmAxisParam::RecordOf(std::int32_t AAxisIdx) const {
  if (FConfig == nullptr) throw std::logic_error("axis panel used without a machine configuration");
  return FConfig->AxisRecord(AAxisIdx);
}

TAxisMechConfig& TfrmAxisParam::AxisRecord() const {
  return RecordOf(FAxisIdx);
}

// ---------------------------------------------------------------------------------------------
// Load and save
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::LoadConfig(std::int32_t axisIdx) {
  // The record is looked up before the panel changes, so a wrong index leaves the panel as it was.
  TAxisMechConfig& axis = RecordOf(axisIdx);
  BindAxis(axisIdx);
  // The file's entry is looked up in the library; one the library lacks stays in the form, so the
  // save writes it back, and the drop-down shows 手动输入.
  FUnknownMotorModel = LoadAxisForm(FForm, axis, axisIdx, FLibrary);
  ShowLoadedForm();
}

void TfrmAxisParam::AdoptForm(std::int32_t axisIdx, const TAxisForm& AForm,
                              const std::string& AUnknownMotorModel) {
  RecordOf(axisIdx);  // the same failures as a load, before the panel changes
  BindAxis(axisIdx);
  FForm = AForm;
  FUnknownMotorModel = AUnknownMotorModel;
  ShowLoadedForm();
}

void TfrmAxisParam::BindAxis(std::int32_t AAxisIdx) {
  FAxisIdx = AAxisIdx;
  FMech.reset();  // the model of a calculation of the values before
  if (FAxisIdx == kRotaryAxisIdx) CreateRotParamControls();  // once per panel
}

void TfrmAxisParam::ShowLoadedForm() {
  FView->InvalidateRules();  // the rotary axis shows its pulse travel in degrees
  FShownTransMech = -2;      // a load stacks the machine area anew
  FormChanged();
}

void TfrmAxisParam::SaveConfig() {
  CommitEdit();
  FForm.SaveConfig(AxisRecord());
  FormChanged();  // the rotary axis shows the pipe mass it worked out
}

void TfrmAxisParam::CommitEdit() {
  // The field that has (or last had) the focus in this panel: entering its text again changes
  // nothing when its edit has ended already.
  auto* field = qobject_cast<TNumericField*>(focusWidget());
  if (field != nullptr && isAncestorOf(field)) field->EndEdit();
}

// ---------------------------------------------------------------------------------------------
// The panel's part of showing the form
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::FormChanged() {
  FView->FormChanged();
}

void TfrmAxisParam::ShowLayout() {
  // The machine area is stacked anew when the transmission changes (and after a load); the growth
  // for rack and pinion follows once per stacking.
  if (FShownTransMech != FForm.ListIndex(TFormList::cbTransMech)) {
    FShownTransMech = FForm.ListIndex(TFormList::cbTransMech);
    cbTransMechChange(this);
    if (FAxisIdx == kRotaryAxisIdx) AdjustPanelSize();
  }
  GrowMachineAreaForRack();
  ShowMotorModels();
}

void TfrmAxisParam::ShowMotorModels() {
  const std::int32_t brand = FForm.ListIndex(TFormList::cbMotorType);
  const bool outside = IsLibraryBrand(brand);
  lbMotorModel->setVisible(outside);
  cbMotorModel->setVisible(outside);
  btnMotorLibrary->setVisible(outside && FLibraryHandler != nullptr);
  const QSignalBlocker blocker(cbMotorModel);
  if (brand != FModelListBrand) {
    FModelListBrand = brand;
    FModelEntries.clear();
    cbMotorModel->clear();
    cbMotorModel->addItem(QStringLiteral("手动输入"));
    if (outside && FLibrary != nullptr) {
      for (const TMotorEntry& entry : FLibrary->EntriesOfBrand(static_cast<TMotorBrand>(brand))) {
        FModelEntries.emplace_back(entry.Row, false);
        if (HasBrakeVersion(entry.Row)) FModelEntries.emplace_back(entry.Row, true);
      }
    }
    for (const auto& [row, brake] : FModelEntries) {
      cbMotorModel->addItem(QString::fromStdString(TAxisForm::MotorEntryName(row, brake)));
    }
  }
  // The form's entry when the library has it; 手动输入 otherwise (none, or one the library lacks).
  int shown = 0;
  if (!FForm.MotorModel().empty() && FForm.MotorRow()) {
    for (std::size_t i = 0; i < FModelEntries.size(); ++i) {
      const auto& [row, brake] = FModelEntries[i];
      if (SameMotor(row, *FForm.MotorRow()) && brake == FForm.MotorRowBrake()) {
        shown = static_cast<int>(i) + 1;
        break;
      }
    }
  }
  cbMotorModel->setCurrentIndex(shown);
}

void TfrmAxisParam::cbMotorModelChange(int AIndex) {
  if (AIndex <= 0 || static_cast<std::size_t>(AIndex) > FModelEntries.size()) {
    FForm.ClearMotorModel();  // the values stay as they are
  } else {
    const auto& [row, brake] = FModelEntries[static_cast<std::size_t>(AIndex) - 1];
    FForm.ChooseLibraryMotor(row, brake);
  }
  FormChanged();
}

// ---------------------------------------------------------------------------------------------
// Report view
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::SetupReport() {
  FReport = std::make_unique<TReportView>(mmAllResults->document());
  FReport->SetScrollHook([this] {
    QScrollBar* bar = mmAllResults->verticalScrollBar();
    bar->setValue(bar->maximum());
  });
  FReport->SetFocusHook([this] {
    mmAllResults->setTextCursor(FReport->Cursor());
    mmAllResults->setFocus(Qt::OtherFocusReason);
  });
}

TReportView& TfrmAxisParam::Report() {
  return *FReport;
}

// ---------------------------------------------------------------------------------------------
// Message panel
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::ListErrors(const TNCErrorList& ErrList) {
  lvMessages->clear();
  // The rows are made first and handed to the list in one step (one update of the view); if making
  // them fails, the list stays empty.
  std::vector<std::unique_ptr<QTreeWidgetItem>> rows;
  for (std::int32_t i = 0; i < ErrList.Count(); ++i) rows.push_back(MessageRow(ErrList.Items(i), ilMsgs));
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (std::unique_ptr<QTreeWidgetItem>& row : rows) items.append(row.release());
  lvMessages->addTopLevelItems(items);

  btnMsgNotes->setText(QStringLiteral("提醒%1个").arg(ErrList.NotesCount()));
  btnMsgWarnings->setText(QStringLiteral("警告%1个").arg(ErrList.WarningCount()));
  btnMsgErrors->setText(QStringLiteral("错误%1个").arg(ErrList.ErrorCount()));
}

void TfrmAxisParam::lvMessagesDblClick() {
  const QList<QTreeWidgetItem*> selected = lvMessages->selectedItems();
  if (selected.isEmpty()) return;
  const int row = selected.first()->data(0, kRowRole).toInt();
  // The report may have been cleared (a configuration was opened) while the list still shows the
  // messages of the last run: a row that names no line of the report selects nothing.
  const int start = FReport->LineStart(row);
  if (start < 0) return;
  FReport->SetSelStart(start);
  FReport->SetSelLength(static_cast<int>(FReport->LineText(row).size()));
  FReport->Focus();
}

void TfrmAxisParam::btnMsgNotesMouseLeave() {
  for (QToolButton* button : {btnMsgErrors, btnMsgWarnings, btnMsgNotes}) button->setChecked(false);
}

bool TfrmAxisParam::eventFilter(QObject* AWatched, QEvent* AEvent) {
  const bool counterButton =
      AWatched == btnMsgNotes || AWatched == btnMsgWarnings || AWatched == btnMsgErrors;
  if (counterButton && AEvent->type() == QEvent::Leave) btnMsgNotesMouseLeave();
  return QWidget::eventFilter(AWatched, AEvent);
}

// ---------------------------------------------------------------------------------------------
// Calculate command
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::CheckParamValid() {
  FForm.CheckParamValid();
  FormChanged();
}

void TfrmAxisParam::FocusNextAfterLoadMass() {
  // A field still being edited loses the focus, and with it applies its range, before the save.
  for (QWidget* next = ceLoadMass->nextInFocusChain(); next != ceLoadMass; next = next->nextInFocusChain()) {
    if (!isAncestorOf(next)) continue;
    if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(this)) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool TfrmAxisParam::IsBound() const {
  if (FConfig == nullptr || FAxisIdx < aiX || FAxisIdx > aiB) return false;
  return FConfig->Axis(FAxisIdx) != nullptr;
}

void TfrmAxisParam::btnCalcClick() {
  // The main window loads every panel before it shows them; a panel without its axis has nothing
  // to calculate.
  if (!IsBound() || FErrors == nullptr) {
    qWarning("calculate command on an axis panel without its axis record or message list");
    return;
  }
  CommitEdit();
  FocusNextAfterLoadMass();
  try {
    CalculateAxis(FMech, AxisRecord(), FForm, *FReport, *FErrors);
  } catch (const EFloatError& fault) {
    // The run stops here: the report keeps what was written, the list the previous click's rows.
    FormChanged();
    ShowMessage(QString::fromStdString(fault.what()));
    return;
  }
  FormChanged();
  ListErrors(*FErrors);
}

void TfrmAxisParam::btnExtChecksClick() {
  CommitEdit();
  TExtChecksDialog dialog(FForm.ExtInputs(), FForm.ExtChecks(), FForm.Transmission(),
                          FForm.Value(TFormField::ceScrewDiameter), FForm.Checked(TFormCheck::rckWithBreak),
                          this);
  if (dialog.exec() != QDialog::Accepted) return;
  ApplyExtChecks(dialog.On(), dialog.Inputs());
}

void TfrmAxisParam::ApplyExtChecks(bool AOn, const TExtCheckInputs& AInputs) {
  FForm.SetExtChecks(AOn);
  FForm.SetExtInputs(AInputs);
  if (IsBound()) FForm.SaveExtChecks(AxisRecord());
  emit FormEdited();
}

void TfrmAxisParam::ClearRun() {
  FMech.reset();
  FReport->Clear();
  ListErrors(TNCErrorList());
}

void TfrmAxisParam::btnSizingClick() {
  CommitEdit();
  TSizingDialog dialog(FForm, this, FLibrary);
  if (dialog.exec() != QDialog::Accepted) return;
  if (const auto candidate = dialog.SelectedCandidate()) ApplySizingCandidate(*candidate);
}

void TfrmAxisParam::ApplySizingCandidate(const TSizingCandidate& ACandidate) {
  FForm.ApplySizingCandidate(ACandidate);
  FormChanged();
}

void TfrmAxisParam::SetMessageHandler(std::function<void(const QString&)> handler) {
  FMessageHandler = std::move(handler);
}

void TfrmAxisParam::ShowMessage(const QString& AText) {
  if (FMessageHandler) {
    FMessageHandler(AText);
    return;
  }
  QMessageBox::critical(this, QString::fromUtf8(kAppTitle.data(), static_cast<qsizetype>(kAppTitle.size())),
                        AText);
}
