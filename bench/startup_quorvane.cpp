// Quorvane's start-up, from process start to the main window shown and painted.
#include "Services.h"
#include "Startup.h"
#include "StartupProbe.h"
#include "frmMain.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qv::prepareApplication(app);
    StartupProbe probe(qv::Main(qv::desktopServices()));
    return app.exec();
}
