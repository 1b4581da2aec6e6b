// The floor: a minimal Qt program that shows an empty main window. Given the
// argument "text", the window shows one line of Chinese text and nothing else,
// which shows what Qt's fonts cost a program before its first painted text.
#include "StartupProbe.h"

#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && QByteArray(argv[1]) == "text")
        window.setCentralWidget(new QLabel(QStringLiteral("体外诊断试剂"), &window));
    window.resize(433, 433);
    window.show();
    StartupProbe probe(&window);
    return app.exec();
}
