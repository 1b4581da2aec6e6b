// The Print command (the checks, the save, the print to a PDF file) on a filled
// domestic registration form that passes the checks, beside its floor: the same
// text runs and lines drawn plainly into a PDF by a minimal QPrinter program,
// and the same filing bytes written, synced and renamed. Then the same with a
// 40,000-character declaration.
#include "CommonDialog.h"
#include "FilingFile.h"
#include "FilingForm.h"
#include "FilledForms.h"
#include "FormChecks.h"
#include "RecordingSurface.h"
#include "Services.h"
#include "Startup.h"
#include "frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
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

// The floor's drawing: the recorded runs and lines, plainly, into a PDF.
void floorPrint(const qv::RecordingSurface &recording, const QString &file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&printer);
    const double k = printer.resolution() / 1440.0;
    int page = 1;
    qsizetype li = 0;
    auto lines = [&] {
        for (; li < recording.lines.size() && recording.lines[li].page == page; ++li) {
            const auto &l = recording.lines[li];
            p.drawLine(QPointF(l.x1 * k, l.y1 * k), QPointF(l.x2 * k, l.y2 * k));
        }
    };
    for (const auto &text : recording.texts) {
        while (text.page > page) {
            lines();
            printer.newPage();
            ++page;
        }
        QFont f(text.face);
        f.setPointSizeF(text.size);
        p.setFont(f);
        p.drawText(QPointF(text.x * k, text.y * k + 200), text.text);
    }
    lines();
}

struct Figures {
    double ours, floor;
    qsizetype runs, lines;
};

Figures measure(qv::frmMain *main, qv::ApplicationForm &form, const QString &folder, int runs)
{
    // What the form draws, recorded once on A4 in twips, and the bytes it files.
    qv::RecordingSurface recording(11906, 16838);
    static_cast<qv::FilingForm &>(form).drawPages(recording);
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
        floorPrint(recording, folder + QStringLiteral("/floor.pdf"));
        const double b = t.nsecsElapsed() / 1e6;
        if (i >= 2) {
            ours.push_back(a);
            floor.push_back(b);
        }
        for (const QString &f : QDir(folder).entryList({QStringLiteral("体外*")}, QDir::Files))
            QFile::remove(folder + u'/' + f);
    }
    return {median(ours), median(floor), recording.texts.size(), recording.lines.size()};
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
    const Figures plain = measure(main, *form, dir.path(), runs);
    std::printf("Print command, filled form (3 pages, %lld text runs, %lld lines): median %.2f ms over %d runs\n",
                (long long)plain.runs, (long long)plain.lines, plain.ours, runs);
    std::printf("floor, the same runs and lines drawn plainly, the same bytes written: median %.2f ms\n",
                plain.floor);
    std::printf("ratio: %.2f\n", plain.ours / plain.floor);

    form->textBox(QStringLiteral("TextSM"), 0)->setText(QString(40000, QChar(u'长')));
    const Figures longer = measure(main, *form, dir.path(), runs);
    std::printf("Print command, a 40,000-character declaration (%lld text runs): median %.2f ms over %d runs\n",
                (long long)longer.runs, longer.ours, runs);
    std::printf("floor, the same runs and lines drawn plainly, the same bytes written: median %.2f ms\n",
                longer.floor);
    std::printf("ratio: %.2f\n", longer.ours / longer.floor);
    return 0;
}
