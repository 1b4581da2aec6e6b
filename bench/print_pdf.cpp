// The Print command (the checks, the save, the print to a PDF file) on a filled
// domestic registration form that passes the checks, beside its floor: the text
// runs and lines the command draws (noted on their way to a real printer
// surface) drawn plainly into a PDF by a minimal QPrinter program on the same
// paper, and the same filing bytes written, synced and renamed. On A4, on
// Letter (where the form keeps its own layout) and on A3 (where the A4 page
// prints scaled); then the same on A4 with a 40,000-character declaration.
#include "CommonDialog.h"
#include "FilingFile.h"
#include "FilingForm.h"
#include "FilledForms.h"
#include "QPrinterSurface.h"
#include "RecordingSurface.h"
#include "Services.h"
#include "Startup.h"
#include "frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

class Silent final : public qv::MessageBoxes {
public:
    void information(QWidget *, const QString &) override {}
};

// The dialogs answered at once: the proposed file name, and the printer as set.
class Accepting final : public qv::DialogBackend {
public:
    std::optional<QString> showOpen(QWidget *, const qv::CommonDialog &) override { return std::nullopt; }
    std::optional<QString> showSave(QWidget *, const qv::CommonDialog &d) override { return d.FileName; }
    bool showPrinter(QWidget *, const qv::CommonDialog &, QPrinter &) override { return true; }
};

void floorWrite(const QString &path, const QByteArray &bytes)
{
    QTemporaryFile temp(path + QStringLiteral(".XXXXXX"));
    temp.open();
    if (::write(temp.handle(), bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(temp.handle()) != 0)
        std::abort();
    temp.close();
    ::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData());
    temp.setAutoRemove(false);
}

// What the form draws on the Print command's printer: each text run in its
// face and size at its position, and each line, in the page's layout twips.
struct Drawing {
    using Run = qv::RecordingSurface::Text;
    using Stroke = qv::RecordingSurface::Stroke;
    QList<Run> runs;
    QList<Stroke> lines;
    double layoutScale = 1;   // layout twips per paper twip
};

// Notes every run and line on its way to the real printer surface, so that its
// metrics (and so the wrap) are the command's.
class Noting final : public qv::ForwardingSurface {
public:
    Noting(qv::PrinterSurface &target, Drawing &drawing) : ForwardingSurface(target), m_drawing(drawing) {}
    void Print(const QString &text) override
    {
        m_drawing.runs.append({m_page, CurrentX(), CurrentY(), FontName(), FontSize(), text});
        ForwardingSurface::Print(text);
    }
    void Line(double x1, double y1, double x2, double y2) override
    {
        m_drawing.lines.append({m_page, x1, y1, x2, y2});
        ForwardingSurface::Line(x1, y1, x2, y2);
    }
    void NewPage() override
    {
        ++m_page;
        ForwardingSurface::NewPage();
    }

private:
    Drawing &m_drawing;
    int m_page = 1;
};

// The form's pages drawn once as the command draws them: on a copy of its
// printer, on the page the form fits to its paper, into a scratch PDF.
Drawing record(const qv::FilingForm &form, const QPrinter &settings, const QString &scratch)
{
    std::unique_ptr<QPrinter> job = qv::copyOfPrinter(settings);
    job->setOutputFileName(scratch);
    qv::QPrinterSurface surface(std::move(job), form.paperFit());
    Drawing drawing;
    drawing.layoutScale = surface.layoutScale();
    Noting noting(surface, drawing);
    form.drawPages(noting);
    noting.EndDoc();
    return drawing;
}

// The floor's drawing: the noted runs and lines, plainly, into a PDF on the paper.
void floorPrint(const Drawing &drawing, const QPageLayout &paper, const QString &file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageLayout(paper);
    QPainter p(&printer);
    const double k = printer.resolution() / 1440.0 / drawing.layoutScale;   // pixels per layout twip
    int page = 1;
    qsizetype li = 0;
    auto lines = [&] {
        for (; li < drawing.lines.size() && drawing.lines[li].page == page; ++li) {
            const auto &l = drawing.lines[li];
            p.drawLine(QPointF(l.x1 * k, l.y1 * k), QPointF(l.x2 * k, l.y2 * k));
        }
    };
    for (const auto &run : drawing.runs) {
        while (run.page > page) {
            lines();
            printer.newPage();
            ++page;
        }
        QFont f(run.face);
        f.setPointSizeF(run.size / drawing.layoutScale);
        p.setFont(f);
        p.drawText(QPointF(run.x * k, run.y * k + 200), run.text);
    }
    lines();
}

struct Figures {
    double ours, floor;
    qsizetype runs, lines;
};

Figures measure(qv::frmMain *main, qv::ApplicationForm &form, const QString &folder, int runs)
{
    // What the form draws, noted once, and the bytes it files.
    const QPrinter &printer = main->dlgCommonDialog().printer();
    const Drawing drawing = record(static_cast<qv::FilingForm &>(form), printer, folder + QStringLiteral("/scratch.pdf"));
    const QByteArray bytes = qv::FilingXmlBytes(form);
    std::vector<double> ours, floor;
    QElapsedTimer t;
    for (int i = 0; i < runs + 2; ++i) {
        QCoreApplication::processEvents();
        t.start();
        main->mnuFilePrint_Click();
        const double a = t.nsecsElapsed() / 1e6;

        QCoreApplication::processEvents();
        t.start();
        floorWrite(folder + QStringLiteral("/floor.xml"), bytes);
        floorPrint(drawing, printer.pageLayout(), folder + QStringLiteral("/floor.pdf"));
        const double b = t.nsecsElapsed() / 1e6;
        if (i >= 2) {
            ours.push_back(a);
            floor.push_back(b);
        }
        for (const QString &f : QDir(folder).entryList({QStringLiteral("体外*")}, QDir::Files))
            QFile::remove(folder + u'/' + f);
    }
    return {median(ours), median(floor), drawing.runs.size(), drawing.lines.size()};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qv::prepareApplication(app);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));   // on the project's disk
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    qv::Services services = qv::desktopServices();
    services.messages = std::make_shared<Silent>();
    services.dialogs = std::make_shared<Accepting>();
    services.programFolder = dir.filePath(QStringLiteral("bin"));
    qv::frmMain *main = qv::Main(services);
    QPrinter &printer = main->dlgCommonDialog().printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const int runs = argc > 1 ? std::atoi(argv[1]) : 30;

    qv::ApplicationForm *form = main->NewApplicationForm(QStringLiteral("SQB_JNZC"));
    qv::test::fillDomesticRegistration(*form);
    form->textBox(QStringLiteral("TextCPQK"), 2)->setText(QStringLiteral("商品"));   // passes the checks
    auto report = [&](const char *what, const Figures &f) {
        std::printf("Print command, %s (3 pages, %lld text runs, %lld lines): median %.2f ms over %d runs\n", what,
                    (long long)f.runs, (long long)f.lines, f.ours, runs);
        std::printf("floor, the same runs and lines drawn plainly, the same bytes written: median %.2f ms\n", f.floor);
        std::printf("ratio: %.2f\n", f.ours / f.floor);
    };
    const Figures a4 = measure(main, *form, dir.path(), runs);
    report("filled form, A4", a4);
    for (const auto &[name, size] : {std::pair{"filled form, Letter", QPageSize::Letter}, std::pair{"filled form, A3", QPageSize::A3}}) {
        printer.setPageSize(QPageSize(size));
        const Figures other = measure(main, *form, dir.path(), runs);
        report(name, other);
        std::printf("against A4: %.2f\n", other.ours / a4.ours);
    }
    printer.setPageSize(QPageSize(QPageSize::A4));

    form->textBox(QStringLiteral("TextSM"), 0)->setText(QString(40000, QChar(u'长')));
    report("a 40,000-character declaration, A4", measure(main, *form, dir.path(), runs));
    return 0;
}
