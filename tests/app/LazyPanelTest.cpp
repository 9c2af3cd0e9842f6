// The Y and B panels are made when their tab is first shown or something asks for them; until then
// the window keeps their forms, and every command gives what it gives with the panels made.
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "AppFixture.h"
#include "OutputFormats.h"
#include "frmAxisMechParams.h"

namespace {

constexpr int kTabY = 1;
constexpr int kTabB = 2;

void Remember(const QString& path) {
  QSettings settings(QStringLiteral("Velmaront"), QStringLiteral("Movadrix"));
  if (path.isEmpty()) {
    settings.remove(QStringLiteral("XMLPath"));
  } else {
    settings.setValue(QStringLiteral("XMLPath"), path);
  }
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file whose Y axis names a Yaskawa model the library lacks, with 33 kg.
const QByteArray kEntryMissing =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Machine>\r\n"
    "\t<Axis2 MotorType=\"1\" MotorModel=\"SGM7X-99Z\" LoadMass=\"33\"/>\r\n</Machine>\r\n";

}  // namespace

class LazyPanelTest : public AppTest {
 protected:
  // Saves, with every panel made, a file whose Y and B values are not the defaults.
  QString EditedFile() {
    const QString file = Path("edited.xml");
    auto w = StartWindow();
    w->frmAxisParam2()->cbTransMech->setCurrentIndex(0);
    w->frmAxisParam2()->ceLoadMass->EnterValue(77);
    w->frmAxisParamB()->cbMotorType->setCurrentIndex(2);
    Dialogs->SaveAnswer = file;
    w->btnSaveAsParamsClick();
    Remember(QString());
    return file;
  }
};

TEST_F(LazyPanelTest, AStartMakesYAndBOnlyWhenTheirTabIsShownOrTheyAreAskedFor) {
  Remember(EditedFile());
  auto w = StartWindow();
  EXPECT_FALSE(w->PanelMade(kTabY));
  EXPECT_FALSE(w->PanelMade(kTabB));
  EXPECT_EQ(w->findChild<TfrmAxisParam*>(QStringLiteral("frmAxisParam2")), nullptr);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  EXPECT_FALSE(w->PanelMade(kTabY));
  EXPECT_FALSE(w->PanelMade(kTabB));
  EXPECT_FALSE(w->windowTitle().startsWith(u'*'));

  // Showing the Y tab makes its panel, with the file's values, in the place of the X panel.
  w->pcCalcTools->setCurrentIndex(kTabY);
  ASSERT_TRUE(w->PanelMade(kTabY));
  EXPECT_FALSE(w->PanelMade(kTabB));
  TfrmAxisParam* y = w->findChild<TfrmAxisParam*>(QStringLiteral("frmAxisParam2"));
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y, w->frmAxisParam2());
  EXPECT_TRUE(y->isVisible());
  EXPECT_EQ(y->ceLoadMass->Value(), 77);
  EXPECT_EQ(y->cbTransMech->currentIndex(), 0);
  EXPECT_EQ(y->mapTo(w.get(), QPoint(0, 0)), w->frmAxisParam1->mapTo(w.get(), QPoint(0, 0)));
  EXPECT_EQ(y->size(), w->frmAxisParam1->size());
  EXPECT_FALSE(w->Modified());
  EXPECT_FALSE(w->windowTitle().startsWith(u'*'));
  // It follows the window's size as the X panel does.
  const QSize before = y->size();
  w->resize(w->width() + 60, w->height() + 40);
  QTest::qWait(50);
  EXPECT_EQ(y->size(), before + QSize(60, 40));
  w->pcCalcTools->setCurrentIndex(0);
  EXPECT_EQ(w->frmAxisParam1->size(), y->size());

  // Asked for, B is made hidden, with its rotary groups and the file's motor.
  TfrmAxisParam* b = w->frmAxisParamB();
  ASSERT_TRUE(w->PanelMade(kTabB));
  EXPECT_EQ(b->objectName(), QStringLiteral("frmAxisParamB"));
  EXPECT_FALSE(b->isVisible());
  EXPECT_NE(b->FindControl(QStringLiteral("ceInnerRadius")), nullptr);
  EXPECT_EQ(b->cbMotorType->currentIndex(), 2);
  EXPECT_FALSE(w->Modified());
  w->pcCalcTools->setCurrentIndex(kTabB);
  EXPECT_TRUE(b->isVisible());
  EXPECT_EQ(b->size(), w->frmAxisParam1->size());
}

// Open, Save, the unsaved-changes answer, the status note and the export composition (which reads
// the Y form) give the same with the Y and B panels never made as with both made at the start.
TEST_F(LazyPanelTest, FilesAnswersAndExportAreTheSameWithoutTheYAndBPanels) {
  struct Case {
    const char* name;
    std::function<QString()> file;  // empty: a start without a file of the user's
  };
  const Case cases[] = {
      {"defaults", [] { return QString(); }},
      {"edited Y and B", [this] { return EditedFile(); }},
      {"an entry the library lacks",
       [this] {
         WriteFile(Path("missing.xml"), kEntryMissing);
         return Path("missing.xml");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = c.file();
    struct Outcome {
      QString title;
      QString status;
      bool modified = true;
      QByteArray exported;
      QByteArray saved;
      TAxisForm y;  // the forms the panels show once made after the save
      TAxisForm b;
      bool modifiedOnceMade = true;
    };
    const auto run = [&](bool made, const QString& tag) {
      Remember(file);
      auto w = StartWindow();
      if (made) {
        w->frmAxisParam2();
        w->frmAxisParamB();
      }
      Outcome o;
      o.title = w->windowTitle();
      o.status = w->lbStatusHint->text();
      o.modified = w->Modified();
      const QString exported = Path(tag + ".rtf");
      w->Export(ExportFormatOfSuffix(QStringLiteral("rtf")), exported, true, true);
      o.exported = Bytes(exported);
      Dialogs->SaveAnswer = Path(tag + ".xml");
      w->btnSaveAsParamsClick();
      o.saved = Bytes(Path(tag + ".xml"));
      EXPECT_EQ(w->PanelMade(kTabY), made);
      EXPECT_EQ(w->PanelMade(kTabB), made);
      EXPECT_FALSE(w->Modified());
      o.y = w->frmAxisParam2()->Form();
      o.b = w->frmAxisParamB()->Form();
      o.modifiedOnceMade = w->Modified();
      return o;
    };
    const Outcome lazy = run(false, QStringLiteral("lazy"));
    const Outcome made = run(true, QStringLiteral("made"));
    EXPECT_EQ(lazy.title, made.title);
    EXPECT_EQ(lazy.status, made.status);
    EXPECT_FALSE(lazy.modified);
    EXPECT_FALSE(made.modified);
    ASSERT_FALSE(made.exported.isEmpty());
    EXPECT_EQ(lazy.exported, made.exported);
    ASSERT_FALSE(made.saved.isEmpty());
    EXPECT_EQ(lazy.saved, made.saved);
    EXPECT_TRUE(lazy.y == made.y);
    EXPECT_TRUE(lazy.b == made.b);
    EXPECT_FALSE(lazy.modifiedOnceMade);
  }
}

TEST_F(LazyPanelTest, OpenWhileYIsNotMadeShowsTheOpenedFileOnceYIsShown) {
  Remember(EditedFile());
  WriteFile(Path("missing.xml"), kEntryMissing);
  auto w = StartWindow();
  Dialogs->OpenAnswer = Path("missing.xml");
  w->btnImportParamsClick();
  EXPECT_FALSE(w->PanelMade(kTabY));
  EXPECT_EQ(w->lbStatusHint->text(), QStringLiteral("Y 轴电机型号“SGM7X-99Z”不在电机库中"));
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  w->pcCalcTools->setCurrentIndex(kTabY);
  ASSERT_TRUE(w->PanelMade(kTabY));
  EXPECT_EQ(w->frmAxisParam2()->ceLoadMass->Value(), 33);
  EXPECT_EQ(w->frmAxisParam2()->cbMotorType->currentIndex(), 1);
  EXPECT_EQ(w->frmAxisParam2()->cbMotorModel->currentText(), QStringLiteral("手动输入"));
  EXPECT_EQ(w->frmAxisParam2()->UnknownMotorModel(), "SGM7X-99Z");
  EXPECT_FALSE(w->Modified());
  EXPECT_FALSE(w->windowTitle().startsWith(u'*'));
}
