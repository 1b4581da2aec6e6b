#pragma once
// The program's main window as the command tests use it: scripted dialogs,
// message boxes and printer, and a program folder with a writable folder
// above it, as an unpacked program has.

#include "FormKinds.h"
#include "Startup.h"
#include "TestPrinting.h"
#include "TestServices.h"
#include "frmMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace qv::test {

struct Program {
    QTemporaryDir root;
    TestWorld world;
    std::shared_ptr<RecordingPrinter> printer = std::make_shared<RecordingPrinter>();
    std::unique_ptr<frmMain> main;
    // The services may be changed before the main window is made.
    explicit Program(const std::function<void(Services &)> &adjust = {})
    {
        QDir(root.path()).mkpath("bin");
        world.programFolder = root.filePath("bin");
        world.printers = printer;
        Services services = world.services();
        if (adjust)
            adjust(services);
        main.reset(Main(services));
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->resize(1000, 800);
    }
    // A form made by the New command, as a user makes one.
    ApplicationForm *newForm(const QString &kind = QStringLiteral("SQB_JNZC"))
    {
        main->menuItem(formKind(kind)->newItem())->trigger();
        return main->activeForm();
    }
    QString above() const { return QDir::cleanPath(root.path()); }
};

} // namespace qv::test
