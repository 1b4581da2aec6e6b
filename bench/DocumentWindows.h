#pragma once
// The program's main window as the rich-text benchmarks use it: shown
// maximized and active, document windows (新建) opened in it one at a time,
// each settled before it is measured and closed after.
#include "Measure.h"
#include "Services.h"
#include "Startup.h"
#include "frmDocument.h"
#include "frmMain.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdio>
#include <cstdlib>

namespace bench {

[[noreturn]] inline void fail(const char *program, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", program, what);
    std::exit(1);
}

// Answered, then idle a while: the layout's and the cursor's timers have had their turn.
inline void settle()
{
    answer();
    QEventLoop idle;
    QTimer::singleShot(30, &idle, &QEventLoop::quit);
    idle.exec();
    answer();
}

inline qv::frmMain *maximizedMain(QApplication &app, const char *program)
{
    qv::prepareApplication(app);
    qv::frmMain *main = qv::Main(qv::desktopServices());
    main->setGeometry(main->screen()->availableGeometry());
    main->showMaximized();
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main))
        fail(program, "the main window does not become active");
    answer();
    return main;
}

// A new document window's editor, focused and settled.
inline QTextEdit *newDocument(qv::frmMain *main, const char *program)
{
    main->toolbarButton(QStringLiteral("新建"))->trigger();
    qv::frmDocument *doc = main->activeDocument();
    if (!doc)
        fail(program, "no document window");
    QTextEdit *editor = doc->rtfText();
    editor->setFocus();
    settle();
    if (QApplication::focusWidget() != editor)
        fail(program, "the document window's editor is not focused");
    return editor;
}

inline void closeDocument(qv::frmMain *main)
{
    main->mdiArea()->activeSubWindow()->close();
    answer();
}

} // namespace bench
