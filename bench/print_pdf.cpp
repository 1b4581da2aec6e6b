// Printing a fully filled domestic registration form to PDF, beside the floor:
// a minimal QPrinter program drawing the same text runs (same texts, faces and
// sizes, same places) and the same lines into a PDF.
#include "FilledForm.h"
#include "QPrinterSurface.h"
#include "RecordingSurface.h"
#include "Services.h"
#include "Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void setUp(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qv::prepareApplication(app);
    auto pdf = std::make_shared<QPrinter>(QPrinter::HighResolution);
    FilledForm filled(std::make_shared<qv::QPrinterSource>(pdf));
    qv::FilingForm &form = filled.form;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    const int runs = argc > 1 ? std::atoi(argv[1]) : 30;

    // What the form draws, recorded once on A4 in twips.
    qv::RecordingSurface recording(11906, 16838);
    form.drawPages(recording);

    std::vector<double> ours, floor;
    QElapsedTimer t;
    for (int i = 0; i < runs + 2; ++i) {
        t.start();
        {
            setUp(*pdf, dir.filePath(QStringLiteral("form.pdf")));
            form.subFilePrint();
        }
        const double a = t.nsecsElapsed() / 1e6;

        t.start();
        {
            QPrinter printer(QPrinter::HighResolution);
            setUp(printer, dir.filePath(QStringLiteral("floor.pdf")));
            QPainter p(&printer);
            const double k = printer.resolution() / 1440.0;
            int page = 1;
            int li = 0;
            for (const auto &text : recording.texts) {
                while (text.page > page) {
                    for (; li < recording.lines.size() && recording.lines[li].page == page; ++li) {
                        const auto &l = recording.lines[li];
                        p.drawLine(QPointF(l.x1 * k, l.y1 * k), QPointF(l.x2 * k, l.y2 * k));
                    }
                    printer.newPage();
                    ++page;
                }
                QFont f(text.face);
                f.setPointSizeF(text.size);
                p.setFont(f);
                p.drawText(QPointF(text.x * k, text.y * k + 200), text.text);
            }
            for (; li < recording.lines.size(); ++li) {
                const auto &l = recording.lines[li];
                p.drawLine(QPointF(l.x1 * k, l.y1 * k), QPointF(l.x2 * k, l.y2 * k));
            }
        }
        const double b = t.nsecsElapsed() / 1e6;
        if (i >= 2) {
            ours.push_back(a);
            floor.push_back(b);
        }
    }
    std::printf("Print to PDF, filled form (3 pages, %lld text runs, %lld lines): median %.2f ms over %d runs\n",
                (long long)recording.texts.size(), (long long)recording.lines.size(), median(ours), runs);
    std::printf("floor, the same runs and lines drawn plainly:                     median %.2f ms over %d runs\n",
                median(floor), runs);
    std::printf("ratio: %.2f\n", median(ours) / median(floor));
    return 0;
}
