#include "frmAxisMechParams.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstddef>

#include "TGroupBoxStyle.h"
#include "TMessageIcons.h"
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

}  // namespace

TfrmAxisParam::TfrmAxisParam(QWidget* AParent) : QWidget(AParent) {
  // The panel font is set before the controls exist, so each is made with it once instead of every
  // control laying out its text again when the panel's font changes.
  setFont(PanelFont(font()));
  setupUi(this);
  for (const std::string_view brand : kMotorBrandNames) {
    cbMotorType->addItem(QString::fromUtf8(brand.data(), static_cast<qsizetype>(brand.size())));
  }
  FillQ6PowerList();
  SetupAppearance();
  SetupReport();
  CreateMessageArea();
  WireHandlers();
  AlignControls();
  // The machine area keeps its design stacking until a transmission is chosen or loaded.
  FShownTransMech = cbTransMech->currentIndex();
  BindControls();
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
  // Lists, check boxes and fields reach the form through BindControls; the form's rules then decide
  // what the panel shows.
  connect(ceMotorRatedSpeed, &QLineEdit::textChanged, this,
          [this] { ceMotorMaxSpeedChange(ceMotorRatedSpeed); });
  connect(ceMotorMaxSpeed, &QLineEdit::textChanged, this, [this] { ceMotorMaxSpeedChange(ceMotorMaxSpeed); });
  // The panel is the receiver: the main window can take the button over with
  // btnCalc->disconnect(panel) and connect its own forwarder.
  connect(btnCalc, &QPushButton::clicked, this, &TfrmAxisParam::btnCalcClick);
  connect(btnExtChecks, &QPushButton::clicked, this, &TfrmAxisParam::btnExtChecksClick);
  connect(btnSizing, &QPushButton::clicked, this, &TfrmAxisParam::btnSizingClick);
  connect(lvMessages, &QTreeWidget::itemDoubleClicked, this, [this] { lvMessagesDblClick(); });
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
  UpdateReducerControls();
}

void TfrmAxisParam::UpdateReducerControls() {
  // The form decides: the reducer's inputs as cbReducerEn says, the left number of the ratio never.
  FormChanged();
}

void TfrmAxisParam::DoKnowRotInertiaClick(QObject* Sender) {
  Q_UNUSED(Sender);
  // The form decides which of the inertia and the chuck's size and mass are typed.
  FormChanged();
}

void TfrmAxisParam::ceMotorMaxSpeedChange(QObject* Sender) {
  // Nothing happens while the speeds are typed: that the maximum speed is not below the rated
  // speed is ensured when a calculation starts.
  Q_UNUSED(Sender);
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
  BindControls();
  ApplyFieldRules();
}

void TfrmAxisParam::AdjustPanelSize() {
  const auto* load = FindControl<QGroupBox>(QStringLiteral("gpLoadParam"));
  if (load == nullptr) return;  // only the rotary-axis panel has the groups to stack
  StackBelow(load);
}

// ---------------------------------------------------------------------------------------------
// Periodic refresh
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
