/*
 * Starts the program: the locale is prepared before the QApplication exists, the main window is
 * built from the desktop services, then the event loop runs.
 */
#include "Services.h"
#include "Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    qv::prepareLocale();
    QApplication app(argc, argv);
    qv::prepareApplication(app);
    qv::Main(qv::desktopServices());
    return app.exec();
}
