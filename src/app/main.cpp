// Entry of the window program. The main window is still being built: until then this shows a notice.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName("伺服工具");
  QLabel notice("伺服参数计算工具正在建设中。");
  notice.setAlignment(Qt::AlignCenter);
  notice.resize(420, 160);
  notice.show();
  return app.exec();
}
