// Save and Open of a fully filled domestic registration form, beside the floor:
// the same bytes written to a temporary file, synced, renamed into place and
// the folder synced.
#include "Measure.h"
#include "FilingFile.h"
#include "FloorWrite.h"
#include "FilledForm.h"
#include "Services.h"
#include "Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::median;
using bench::memoryKb;
using bench::resetPeakMemory;

} // namespace

// Times Save of the filled form against floorWrite of the same bytes, then Open of that file, Open
// of a file with an 80,000-character value, and Open of ten files one byte under the size limit,
// printing medians. The first argument, read by atoi, sets the count of runs, 200 when absent.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qv::prepareApplication(app);
    FilledForm filled;
    qv::FilingForm &form = filled.form;
    // QTemporaryDir removes the folder and every file written below it when main returns.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));   // on the project's disk, not tmpfs
    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    const QString floor = dir.filePath(QStringLiteral("floor.xml"));
    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;

    std::vector<double> save, bare, open;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        qv::WriteFilingXml(saved, form);
        save.push_back(t.nsecsElapsed() / 1e6);

        // The bytes are built outside the timed span, so the floor's time holds no XML building.
        const QByteArray bytes = qv::FilingXmlBytes(form);
        t.start();
        bench::floorWrite(floor, bytes);
        bare.push_back(t.nsecsElapsed() / 1e6);
    }
    // Open: read the saved file into a new form (the form's creation is New's cost, not Open's).
    for (int i = 0; i < runs; ++i) {
        qv::test::KindForm fresh(QStringLiteral("SQB_JNZC"));
        t.start();
        // Each read goes into a form made fresh in this iteration, so no run reads into values a
        // previous Open left.
        qv::ReadFilingXml(saved, *fresh);
        open.push_back(t.nsecsElapsed() / 1e6);
    }
    // Open of a file whose declaration holds 80,000 characters.
    FilledForm longer;
    // Only this field differs from the filled form, and it is one character repeated, so its
    // length is what the read meets.
    longer.form.textBox(QStringLiteral("TextSM"), 0)->setText(QString(80000, QChar(u'长')));
    const QString longFile = dir.filePath(QStringLiteral("long.xml"));
    qv::WriteFilingXml(longFile, longer.form);
    std::vector<double> openLong;
    // A quarter as many runs by integer division: 50 at the default 200.
    for (int i = 0; i < runs / 4; ++i) {
        qv::test::KindForm fresh(QStringLiteral("SQB_JNZC"));
        t.start();
        qv::ReadFilingXml(longFile, *fresh);
        openLong.push_back(t.nsecsElapsed() / 1e6);
    }
    // Open of the largest files read, of hostile shapes: time and the peak of
    // memory above what the process held before.
    struct Shape {
        const char *name;
        QByteArray unit;
    };
    const Shape shapes[] = {
        {"line breaks only, LF", "\n"},
        {"line breaks only, CR", "\r"},
        {"line breaks only, CR LF", "\r\n"},
        {"line breaks only, CR CR CR LF", "\r\r\r\n"},
        {"\"<\" on every line", "<\n"},
        {"an element on every line", "<CPMC>x</CPMC>\r\n"},
        {"a CDATA value on every line", "<CPMC><![CDATA[x]]></CPMC>\r\n"},
        {"documents on every line", "<XH>1</XH>\r\n<SFTJ>1</SFTJ>\r\n"},
        {"closing markers only", "]]></"},
        {"unclosed values on every line", "<a><![CDATA[\n"},
    };
    std::vector<std::pair<std::string, std::pair<double, long>>> hostile;
    for (const Shape &shape : shapes) {
        const qsizetype size = qv::kMaxFilingFileSize - 1;
        const QString path = dir.filePath(QStringLiteral("hostile.xml"));
        {
            QFile f(path);
            // WriteOnly truncates, so each shape replaces the previous shape's file at the same
            // path.
            f.open(QIODevice::WriteOnly);
            // Enough copies to cover `size`, then cut to exactly `size` bytes. For the 4-byte CR
            // CR CR LF unit and 16,777,215 bytes: 4,194,303 + 1 copies give 16,777,216, trimmed by
            // one.
            f.write(shape.unit.repeated(size / shape.unit.size() + 1).left(size));
        }
        std::vector<double> times;
        long peak = 0;
        for (int i = 0; i < 5; ++i) {
            qv::test::KindForm fresh(QStringLiteral("SQB_JNZC"));
            // Resident memory is read before the peak is reset, so VmHWM minus it is the rise
            // during this read alone. The largest of the five is kept, not the median.
            const long before = memoryKb("VmRSS:");
            resetPeakMemory();
            t.start();
            // A SystemError from a refused file is swallowed, so the time up to the refusal is
            // still recorded.
            try {
                qv::ReadFilingXml(path, *fresh);
            } catch (const qv::SystemError &) {
            }
            times.push_back(t.nsecsElapsed() / 1e6);
            peak = std::max(peak, memoryKb("VmHWM:") - before);
        }
        hostile.push_back({shape.name, {median(times), peak}});
    }
    std::printf("Save, filled form:                median %.3f ms over %d runs\n", median(save), runs);
    std::printf("floor (write, fsync, rename, fsync folder): median %.3f ms over %d runs\n", median(bare), runs);
    // Above 1 means Save takes longer than the bare write, sync, rename and folder sync.
    std::printf("ratio: %.2f\n", median(save) / median(bare));
    std::printf("Open of the same file:            median %.3f ms over %d runs\n", median(open), runs);
    std::printf("Open, an 80,000-character value:  median %.3f ms over %d runs\n", median(openLong), runs / 4);
    for (const auto &[name, figures] : hostile)
        std::printf("Open, 16 MiB - 1, %-30s median %.1f ms over 5 runs, peak %ld MB above before\n", name.c_str(),
                    figures.first, figures.second / 1024);
    return 0;
}
