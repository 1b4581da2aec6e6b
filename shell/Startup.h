#pragma once
#include "Services.h"

class QApplication;

namespace qv {

class frmMain;

// What the process needs before the application object exists: Qt reads the
// system's locale, in which its own dialogs write dates and sizes, here, once,
// as Chinese; the environment is then the desktop's again, exactly, and the C
// library takes the desktop's categories. Called first, before anything else
// reads or changes the environment.
void prepareLocale();

// What the application needs before any window: the resources linked into the
// shell and the substitutes of the Chinese faces the forms ask for.
void prepareApplication(QApplication &app);

// The start-up procedure: creates the main window, loads it and shows it.
frmMain *Main(Services services);

} // namespace qv
