#pragma once
#include "Services.h"

class QApplication;

namespace qv {

class frmMain;

// What the process needs before the application object exists: Qt reads the
// system's locale from the environment then, once, and its own dialogs write
// dates, sizes and file types in it. The program's is Chinese.
void prepareLocale();

// What the application needs before any window: the resources linked into the
// shell and the substitutes of the Chinese faces the forms ask for.
void prepareApplication(QApplication &app);

// The start-up procedure: creates the main window, loads it and shows it.
frmMain *Main(Services services);

} // namespace qv
