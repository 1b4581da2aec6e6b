// The Print command (the checks, the save, the print to a PDF file) on a filled
// domestic registration form that passes the checks, beside its floor: the text
// runs and lines the command draws (noted on their way to a real printer
// surface) drawn plainly into a PDF by a minimal QPrinter program on the same
// paper, and the same filing bytes written; each file synced, renamed into
// place and its folder synced, as the command puts its files. On A4, on
// Letter and on A3 (where the A4 page prints scaled), the papers taking turns
// within one loop so that a change of load touches each alike; then the same
// on A4 with a 40,000-character declaration.
#include "Measure.h"
#include "CommonDialog.h"
#include "FilingFile.h"
#include "FilingForm.h"
#include "FilledForms.h"
#include "FloorWrite.h"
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

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::median;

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

// The floor's drawing: the noted runs and lines, plainly, into a PDF on the
// paper, written beside the file and put in place as the filing file is.
void floorPrint(const Drawing &drawing, const QPageLayout &paper, const QString &file)
{
    const QString written = file + QStringLiteral(".floor");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(written);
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
    bench::floorPutInPlace(written, file);
}

struct Figures {
    double ours, floor;
    qsizetype runs, lines;
};

struct BenchPaper {
    const char *name;
    QPageSize::PageSizeId size;
};

// Each paper's figures, the papers taking turns in every run: a Print command
// and its floor for one paper, then for the next.
std::vector<Figures> measure(qv::frmMain *main, qv::ApplicationForm &form, const QString &folder, int runs,
                             const std::vector<BenchPaper> &papers)
{
    // What the form draws on each paper, noted once, and the bytes it files.
    QPrinter &printer = main->dlgCommonDialog().printer();
    std::vector<Drawing> drawings;
    for (const BenchPaper &paper : papers) {
        printer.setPageSize(QPageSize(paper.size));
        drawings.push_back(
            record(static_cast<qv::FilingForm &>(form), printer, folder + QStringLiteral("/scratch.pdf")));
    }
    const QByteArray bytes = qv::FilingXmlBytes(form);
    std::vector<std::vector<double>> ours(papers.size()), floor(papers.size());
    QElapsedTimer t;
    for (int i = 0; i < runs + 2; ++i) {
        for (size_t p = 0; p < papers.size(); ++p) {
            printer.setPageSize(QPageSize(papers[p].size));
            QCoreApplication::processEvents();
            t.start();
            main->mnuFilePrint_Click();
            const double a = t.nsecsElapsed() / 1e6;

            QCoreApplication::processEvents();
            t.start();
            bench::floorWrite(folder + QStringLiteral("/floor.xml"), bytes);
            floorPrint(drawings[p], printer.pageLayout(), folder + QStringLiteral("/floor.pdf"));
            const double b = t.nsecsElapsed() / 1e6;
            if (i >= 2) {
                ours[p].push_back(a);
                floor[p].push_back(b);
            }
            for (const QString &f : QDir(folder).entryList({QStringLiteral("体外*")}, QDir::Files))
                QFile::remove(folder + u'/' + f);
        }
    }
    std::vector<Figures> figures;
    for (size_t p = 0; p < papers.size(); ++p)
        figures.push_back({median(ours[p]), median(floor[p]), drawings[p].runs.size(), drawings[p].lines.size()});
    return figures;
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
    const int runs = argc > 1 ? std::atoi(argv[1]) : 30;

    qv::ApplicationForm *form = main->NewApplicationForm(QStringLiteral("SQB_JNZC"));
    qv::test::fillDomesticRegistration(*form);
    form->textBox(QStringLiteral("TextCPQK"), 2)->setText(QStringLiteral("商品"));   // passes the checks
    auto report = [&](const char *what, const Figures &f) {
        std::printf("Print command, %s (3 pages, %lld text runs, %lld lines): median %.2f ms over %d runs\n", what,
                    (long long)f.runs, (long long)f.lines, f.ours, runs);
        std::printf("floor, the same runs and lines drawn plainly, the same bytes written, both put in place: median %.2f ms\n", f.floor);
        std::printf("ratio: %.2f\n", f.ours / f.floor);
    };
    const std::vector<BenchPaper> papers{
        {"A4", QPageSize::A4}, {"Letter (the A4 page at 0.941)", QPageSize::Letter}, {"A3 (the A4 page at 1.414)", QPageSize::A3}};
    const std::vector<Figures> figures = measure(main, *form, dir.path(), runs, papers);
    for (size_t p = 0; p < papers.size(); ++p) {
        report((std::string("filled form, ") + papers[p].name).c_str(), figures[p]);
        if (p > 0)
            std::printf("against A4: %.2f\n", figures[p].ours / figures[0].ours);
    }

    form->textBox(QStringLiteral("TextSM"), 0)->setText(QString(40000, QChar(u'长')));
    report("a 40,000-character declaration, A4", measure(main, *form, dir.path(), runs, {{"A4", QPageSize::A4}})[0]);
    return 0;
}
