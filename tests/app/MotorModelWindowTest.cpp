// The window's motor library: the panels look a loaded file's entries up in it, an entry it lacks is
// named in the status bar for ten seconds and kept for the file, and the toolbar opens its dialog.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "AppFixture.h"
#include "MotorLibrary.h"
#include "TMotorLibraryDialog.h"
#include "frmAxisMechParams.h"

namespace {

// Both axes use MotorType 1. Axis2's model is one the test expects the library not to have, while
// Axis1's matches a library entry character for character. The lines end in CRLF, as a saved file
// does.
const QByteArray kConfig =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Machine>\r\n"
    "\t<Axis1 MotorType=\"1\" MotorModel=\"SGM7J-04A 带制动\"/>\r\n"
    "\t<Axis2 MotorType=\"1\" MotorModel=\"SGM7X-99Z\"/>\r\n</Machine>\r\n";

}  // namespace

TEST_F(AppTest, AnEntryTheLibraryLacksIsNamedInTheStatusBarAndKeptOnSave) {
  const QString file = Path("models.xml");
  WriteFile(file, kConfig);
  auto w = StartWindow();
  // OpenAnswer must be set before btnImportParamsClick, because the click takes the path to open
  // from Dialogs rather than showing a file dialog.
  Dialogs->OpenAnswer = file;
  w->btnImportParamsClick();

  EXPECT_EQ(w->frmAxisParam1->cbMotorModel->currentText(), QStringLiteral("SGM7J-04A 带制动"));
  // The second panel's combo falls back to its manual-entry item. The model text itself is not
  // lost, as the save below shows.
  EXPECT_EQ(w->frmAxisParam2()->cbMotorModel->currentText(), QStringLiteral("手动输入"));
  EXPECT_EQ(w->lbStatusHint->text(), QStringLiteral("Y 轴电机型号“SGM7X-99Z”不在电机库中"));
  // 10000 ms is the ten seconds the note stays in the status bar.
  EXPECT_EQ(w->tmStatusNote->interval(), 10000);
  EXPECT_TRUE(w->tmStatusNote->isActive());

  Dialogs->SaveAnswer = Path("saved.xml");
  w->btnSaveAsParamsClick();
  const QString saved = ReadFile(Path("saved.xml"));
  EXPECT_TRUE(saved.contains(QStringLiteral("MotorModel=\"SGM7X-99Z\""))) << saved.toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("MotorModel=\"SGM7J-04A 带制动\""))) << saved.toStdString();
}

TEST_F(AppTest, TheToolbarAndThePanelButtonOpenTheLibraryDialog) {
  auto w = StartWindow();
  ASSERT_NE(w->btnMotorLibrary, nullptr);
  EXPECT_EQ(w->btnMotorLibrary->text(), QStringLiteral("电机库…"));
  int shown = 0;
  const TMotorLibrary& library = w->MotorLibrary();
  // Each call only schedules a zero-delay timer. The click opens a modal dialog with its own event
  // loop, so the timer fires while that dialog is up, and accept() lets click() return. If the
  // active modal widget is not a TMotorLibraryDialog, the timer returns without counting, and the
  // count check after the click fails.
  const auto closeWhenShown = [&shown, &library] {
    QTimer::singleShot(0, [&shown, &library] {
      auto* dialog = qobject_cast<TMotorLibraryDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      ++shown;
      EXPECT_EQ(dialog->Table()->rowCount(), static_cast<int>(library.Entries().size()));
      dialog->accept();
    });
  };
  closeWhenShown();
  w->btnMotorLibrary->click();
  EXPECT_EQ(shown, 1);

  // The library button is asserted visible after the type change, so the click that follows is one
  // a user could make.
  w->frmAxisParam1->cbMotorType->setCurrentIndex(mbYaskawa);
  ASSERT_TRUE(w->frmAxisParam1->btnMotorLibrary->isVisibleTo(w->frmAxisParam1));
  closeWhenShown();
  w->frmAxisParam1->btnMotorLibrary->click();
  EXPECT_EQ(shown, 2);
}
