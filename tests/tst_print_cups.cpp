// Prints filled forms through the CUPS queues that tests/cups/run.sh sets up,
// so that the native print path is exercised: one whose driver can print the
// whole sheet, and one whose driver declares half an inch all round that it
// cannot print (its ImageableArea). The pages the queues produce are compared
// with the same forms printed straight to PDF on the same paper and margins.
#include "Fills.h"
#include "FilledForms.h"
#include "PdfReader.h"
#include "QPrinterSurface.h"
#include "Startup.h"
#include "TestForms.h"

#include <QCoreApplication>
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

// The pages of a PDF file as pdftoppm renders them in grey at the resolution.
QList<QImage> raster(const QString &file, int dpi)
{
    QTemporaryDir dir;
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), file,
                                           dir.filePath("page")});
    tool.waitForFinished(60000);
    QList<QImage> pages;
    for (const QString &n : QDir(dir.path()).entryList({QStringLiteral("page*.pgm")}, QDir::Files, QDir::Name))
        pages << QImage(dir.filePath(n)).convertToFormat(QImage::Format_Grayscale8);
    return pages;
}

// The job names this process gives, each its own: the queue names the PDF it
// produces after the job (and more after it), so that a file of another job
// is never taken.
QString jobName()
{
    static int jobs = 0;
    return QStringLiteral("quorvane%1job%2x").arg(QCoreApplication::applicationPid()).arg(++jobs);
}

// A form of the kind, filled, printed on the queue on the paper: the PDF the
// queue produced, once it is whole (five minutes only catch a queue that
// never delivers; it takes seconds), taken out of its folder; empty if none.
QByteArray printedByQueue(const QString &queue, const QString &kind, const QPageSize &paper, const QString &code,
                          QPageLayout *layout = nullptr)
{
    const QDir out(qEnvironmentVariable("QV_CUPS_OUTDIR"));
    auto native = std::make_shared<QPrinter>(QPrinter::HighResolution);
    native->setPrinterName(queue);
    if (native->outputFormat() != QPrinter::NativeFormat)
        return {};
    native->setPageSize(paper);
    const QString name = jobName();
    native->setDocName(name);
    if (layout)
        *layout = native->pageLayout();
    KindForm f(kind, kA4Paper, 9000, std::make_shared<QPrinterSource>(native));
    fillForm(kind, *f);
    f->textVerifyCode()->setText(code);
    f->subFilePrint();
    QString produced;
    QDeadlineTimer deadline(5 * 60 * 1000);
    while (!deadline.hasExpired() && produced.isEmpty()) {
        for (const QString &f : out.entryList({name + QStringLiteral("*.pdf")}, QDir::Files)) {
            if (isWholePdf(out.filePath(f)))
                produced = out.filePath(f);
        }
        if (produced.isEmpty())
            QTest::qWait(100);
    }
    QFile file(produced);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    file.remove();
    return pdf;
}

// The same form printed straight to a PDF file with the paper and margins.
QString printedStraight(const QTemporaryDir &dir, const QString &kind, const QPageLayout &layout, const QString &code)
{
    const QString file = dir.filePath(jobName() + QStringLiteral(".pdf"));
    auto pdf = std::make_shared<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setOutputFileName(file);
    pdf->setPageLayout(layout);
    KindForm f(kind, kA4Paper, 9000, std::make_shared<QPrinterSource>(pdf));
    fillForm(kind, *f);
    f->textVerifyCode()->setText(code);
    f->subFilePrint();
    return file;
}

// Whether the pages look alike: few of the inked pixels of the second differ.
QString unlike(const QList<QImage> &viaQueue, const QList<QImage> &straight)
{
    if (viaQueue.size() != straight.size() || straight.isEmpty())
        return QStringLiteral("%1 pages against %2").arg(viaQueue.size()).arg(straight.size());
    for (int page = 0; page < straight.size(); ++page) {
        const QImage &a = viaQueue[page], &b = straight[page];
        if (a.size() != b.size())
            return QStringLiteral("page %1: sizes differ").arg(page + 1);
        qint64 ink = 0, differ = 0;
        for (int y = 0; y < a.height(); ++y) {
            const uchar *ra = a.constScanLine(y), *rb = b.constScanLine(y);
            for (int x = 0; x < a.width(); ++x) {
                ink += rb[x] < 128;
                differ += qAbs(int(ra[x]) - int(rb[x])) > 96;
            }
        }
        if (ink <= 200)
            return QStringLiteral("page %1 printed straight to PDF is blank").arg(page + 1);
        if (differ * 10 >= ink)
            return QStringLiteral("page %1: %2 of %3 inked pixels differ").arg(page + 1).arg(differ).arg(ink);
    }
    return {};
}

} // namespace

class TstPrintCups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsThroughCups();
    void insideTheDriversMargins_data();
    void insideTheDriversMargins();
};

void TstPrintCups::initTestCase()
{
    prepareApplication(*qApp);
    if (qEnvironmentVariableIsEmpty("QV_CUPS_PRINTER"))
        QSKIP("run through tests/cups/run.sh, which sets up the queues");
    const QStringList queues = QPrinterInfo::availablePrinterNames();
    QVERIFY2(queues.contains(qEnvironmentVariable("QV_CUPS_PRINTER")) &&
                 queues.contains(qEnvironmentVariable("QV_CUPS_MARGINS_PRINTER")),
             "Qt does not see the CUPS queues");
}

void TstPrintCups::printsThroughCups()
{
    // The queue re-distils the job, so its text layer is not the program's; the
    // pages are compared with those of the same form printed straight to PDF.
    const QString code = QStringLiteral("CUPSAB12");
    QPageLayout layout;
    const QByteArray viaQueue = printedByQueue(qEnvironmentVariable("QV_CUPS_PRINTER"), QStringLiteral("SQB_JNZC"),
                                               QPageSize(QPageSize::A4), code, &layout);
    QVERIFY2(!viaQueue.isEmpty(), "the CUPS queue produced no whole PDF within five minutes");
    QTemporaryDir dir;
    QFile produced(dir.filePath("queue.pdf"));
    QVERIFY(produced.open(QIODevice::WriteOnly) && produced.write(viaQueue) == viaQueue.size());
    produced.close();
    const QString straight = printedStraight(dir, QStringLiteral("SQB_JNZC"), layout, code);
    QCOMPARE(raster(produced.fileName(), 20).size(), 3);
    const QString differ = unlike(raster(produced.fileName(), 20), raster(straight, 20));
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

void TstPrintCups::insideTheDriversMargins_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QRectF>("printable");   // in points from the sheet's corner, as the driver declares it
    for (const FormKind &k : formKinds()) {
        // ImageableArea "36 36 559 806" on A4 (595 by 842 points), "36 36 576
        // 756" on Letter (612 by 792), from the sheet's bottom-left corner.
        QTest::addRow("%s A4", k.shortName) << QString::fromLatin1(k.key) << int(QPageSize::A4)
                                            << QRectF(QPointF(36, 842 - 806), QPointF(559, 842 - 36));
        QTest::addRow("%s Letter", k.shortName) << QString::fromLatin1(k.key) << int(QPageSize::Letter)
                                                << QRectF(QPointF(36, 792 - 756), QPointF(576, 792 - 36));
    }
}

void TstPrintCups::insideTheDriversMargins()
{
    // A queue whose driver declares half an inch all round that it cannot
    // print: Qt takes that as the job's margins, and every page the queue
    // produces holds its ink inside the area the driver can print, the
    // footer and its check code with it, and looks as the same form printed
    // straight to PDF with those margins, whose footer reads back with the
    // code through its text map.
    QFETCH(QString, kind);
    QFETCH(int, paper);
    QFETCH(QRectF, printable);
    const QString code = QStringLiteral("MARGIN36");
    QPageLayout layout;
    const QByteArray viaQueue = printedByQueue(qEnvironmentVariable("QV_CUPS_MARGINS_PRINTER"), kind,
                                               QPageSize(QPageSize::PageSizeId(paper)), code, &layout);
    QCOMPARE(layout.margins(QPageLayout::Point), QMarginsF(36, 36, 36, 36));
    QVERIFY2(!viaQueue.isEmpty(), "the CUPS queue produced no whole PDF within five minutes");
    QTemporaryDir dir;
    QFile produced(dir.filePath("queue.pdf"));
    QVERIFY(produced.open(QIODevice::WriteOnly) && produced.write(viaQueue) == viaQueue.size());
    produced.close();

    // At 72 dots per inch a pixel is a point square: none inked outside.
    const QList<QImage> pages = raster(produced.fileName(), 72);
    QVERIFY(pages.size() >= 2);
    for (int page = 0; page < pages.size(); ++page) {
        qint64 outside = 0, ink = 0;
        for (int y = 0; y < pages[page].height(); ++y) {
            const uchar *row = pages[page].constScanLine(y);
            for (int x = 0; x < pages[page].width(); ++x) {
                if (row[x] >= 128)
                    continue;
                ++ink;
                outside += !QRectF(x, y, 1, 1).intersects(printable);
            }
        }
        QVERIFY2(ink > 1000, qPrintable(QStringLiteral("page %1 is blank").arg(page + 1)));
        QVERIFY2(outside == 0, qPrintable(QStringLiteral("page %1: %2 inked points outside what the driver can print")
                                              .arg(page + 1)
                                              .arg(outside)));
    }

    const QString straight = printedStraight(dir, kind, layout, code);
    const QString differ = unlike(raster(produced.fileName(), 20), raster(straight, 20));
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    QFile file(straight);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const PdfReader pdf(file.readAll());
    QCOMPARE(pdf.pageCount(), pages.size());
    for (int page = 1; page <= pdf.pageCount(); ++page) {
        const QList<PdfReader::Shown> shown = pdf.shown(page);
        QString footer;
        qsizetype from = shown.size();
        while (from > 0 && !footer.startsWith(QStringLiteral("本表必须使用")))
            footer.prepend(shown[--from].text);
        QVERIFY2(footer.endsWith(QStringLiteral("数据核对码：") + code), qPrintable(footer));
        for (qsizetype i = from; i < shown.size(); ++i)
            QVERIFY2(printable.contains(shown[i].sheet),
                     qPrintable(QStringLiteral("page %1: the footer's \"%2\" at %3, %4 pt")
                                    .arg(page)
                                    .arg(shown[i].text)
                                    .arg(shown[i].sheet.x())
                                    .arg(shown[i].sheet.y())));
    }
}

QTEST_MAIN(TstPrintCups)
#include "tst_print_cups.moc"
