// The floor: a minimal Qt program that shows an empty main window.
#include "StartupProbe.h"

#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(433, 433);
    window.show();
    StartupProbe probe(&window);
    return app.exec();
}
