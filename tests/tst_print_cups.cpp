// Prints a filled domestic registration form through the CUPS queue that
// tests/cups/run.sh sets up, so the native print path is exercised, and reads
// the text of the PDF that the queue produced.
#include "FilledForms.h"
#include "QPrinterSurface.h"
#include "Startup.h"
#include "TestForms.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QtTest>

using namespace qv;
using namespace qv::test;

namespace {

// A PDF written whole: it ends in its end-of-file marker, and a reader takes
// its cross-reference table and its pages.
bool isWholePdf(const QString &file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly) || pdf.size() < 64 || !pdf.seek(pdf.size() - 64) ||
        !pdf.readAll().trimmed().endsWith("%%EOF"))
        return false;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    return info.waitForFinished(60000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

} // namespace

class TstPrintCups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareApplication(*qApp); }
    void printsThroughCups();
};

void TstPrintCups::printsThroughCups()
{
    const QString queue = qEnvironmentVariable("QV_CUPS_PRINTER");
    const QDir out(qEnvironmentVariable("QV_CUPS_OUTDIR"));
    if (queue.isEmpty())
        QSKIP("run through tests/cups/run.sh, which sets up the queue");
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue), "Qt does not see the CUPS queue");

    auto native = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QPrinter &printer = *native;
    printer.setPrinterName(queue);
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("quorvane-cups-test"));
    KindForm viaQueue(QStringLiteral("SQB_JNZC"), kA4Paper, 9000, std::make_shared<QPrinterSource>(native));
    fillDomesticRegistration(*viaQueue);
    const QString code = QStringLiteral("CUPSAB12");
    viaQueue->textVerifyCode()->setText(code);

    const QStringList before = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    viaQueue->subFilePrint();

    // The queue converts the job in the background and writes the PDF where
    // it is seen while it grows: it is taken once it is whole. Five minutes
    // only catch a queue that never delivers (it takes seconds).
    QString produced;
    QDeadlineTimer deadline(5 * 60 * 1000);
    while (!deadline.hasExpired()) {
        for (const QString &f : out.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (!before.contains(f) && isWholePdf(out.filePath(f)))
                produced = out.filePath(f);
        }
        if (!produced.isEmpty())
            break;
        QTest::qWait(100);
    }
    QVERIFY2(!produced.isEmpty(), "the CUPS queue produced no whole PDF within five minutes");

    // The queue re-distils the job, so its text layer is not the program's; the
    // pages are compared with those of the same form printed straight to PDF.
    QTemporaryDir dir;
    const QString direct = dir.filePath("direct.pdf");
    auto pdf = std::make_shared<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setOutputFileName(direct);
    pdf->setPageSize(QPageSize(QPageSize::A4));
    pdf->setPageMargins(printer.pageLayout().margins(QPageLayout::Millimeter), QPageLayout::Millimeter);
    KindForm straightToPdf(QStringLiteral("SQB_JNZC"), kA4Paper, 9000, std::make_shared<QPrinterSource>(pdf));
    fillDomesticRegistration(*straightToPdf);
    straightToPdf->textVerifyCode()->setText(code);
    straightToPdf->subFilePrint();

    auto raster = [&](const QString &file, const QString &prefix) {
        QProcess tool;
        tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-gray"),
                                               file, dir.filePath(prefix)});
        tool.waitForFinished(60000);
        QList<QImage> pages;
        QStringList names = QDir(dir.path()).entryList({prefix + QStringLiteral("*.pgm")}, QDir::Files, QDir::Name);
        for (const QString &n : names)
            pages << QImage(dir.filePath(n)).convertToFormat(QImage::Format_Grayscale8);
        return pages;
    };
    const QList<QImage> viaCups = raster(produced, QStringLiteral("cups"));
    const QList<QImage> straight = raster(direct, QStringLiteral("direct"));
    QFile::remove(produced);
    QCOMPARE(viaCups.size(), 3);
    QCOMPARE(straight.size(), 3);
    for (int page = 0; page < 3; ++page) {
        const QImage &a = viaCups[page], &b = straight[page];
        QCOMPARE(a.size(), b.size());
        qint64 ink = 0, differ = 0;
        for (int y = 0; y < a.height(); ++y) {
            const uchar *ra = a.constScanLine(y), *rb = b.constScanLine(y);
            for (int x = 0; x < a.width(); ++x) {
                ink += rb[x] < 128;
                differ += qAbs(int(ra[x]) - int(rb[x])) > 96;
            }
        }
        QVERIFY2(ink > 200, "the page printed straight to PDF is blank");
        QVERIFY2(differ * 10 < ink, qPrintable(QStringLiteral("page %1: %2 of %3 inked pixels differ").arg(page + 1).arg(differ).arg(ink)));
    }
}

QTEST_MAIN(TstPrintCups)
#include "tst_print_cups.moc"
