// The reference of the start-up benchmark (bench/app/time_startup.sh): a plain Qt main window with
// the captions of servotool's window — toolbar buttons, toolbar notice, tab titles, status panes and
// window title, all in Chinese — and nothing else: no icons, fonts, style sheets, translations,
// panels or configuration. With SERVO_EXIT_ON_SHOW=1 it prints the time of its first painted frame
// and quits, as servotool does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "FirstPaintProbe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral(" 栎澜 - 伺服参数计算工具 V1.0"));

  auto* toolbar = window.addToolBar(QStringLiteral("tbMain"));
  for (const char* caption : {"打开", "保存", "另存为", "输出", "打印"}) {
    auto* button = new QToolButton(toolbar);
    button->setText(QString::fromUtf8(caption));
    toolbar->addWidget(button);
  }
  toolbar->addWidget(new QLabel(QStringLiteral("此参数仅供闭环卡使用！"), toolbar));

  auto* tabs = new QTabWidget(&window);
  for (const char* title : {"  X  轴 ", "  Y  轴 ", "  B  轴 "})
    tabs->addTab(new QWidget, QString::fromUtf8(title));
  window.setCentralWidget(tabs);

  for (const char* text : {"此工具仅供粗略计算！如需获得精确数据请使用专业软件进行测算！",
                           "此参数仅供闭环卡使用！", "栎澜科技"}) {
    window.statusBar()->addWidget(new QLabel(QString::fromUtf8(text)));
  }

  window.resize(747, 604);
  ExitOnFirstPaint(window);
  window.show();
  return app.exec();
}
