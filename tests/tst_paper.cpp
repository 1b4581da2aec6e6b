// Every kind on common papers, as rows keyed by kind and paper: the printed
// pages overlap nothing; where the forms' layout overlaps nothing on a paper,
// the job prints exactly that layout; where it overlaps, the job draws it on
// the page nearest the paper's height at which nothing does, and one twip
// nearer something would.

#include "DrawnPages.h"
#include "Fills.h"
#include "Startup.h"
#include "TestForms.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace qv;
using namespace qv::test;

namespace {

struct PaperSize {
    const char *name;
    QPageSize::PageSizeId id;
};

constexpr PaperSize kPapers[] = {
    {"A4", QPageSize::A4},   {"A5", QPageSize::A5}, {"Letter", QPageSize::Letter},       {"Legal", QPageSize::Legal},
    {"A3", QPageSize::A3},   {"B5", QPageSize::B5}, {"Executive", QPageSize::Executive}, {"A6", QPageSize::A6},
    {"A2", QPageSize::A2},
};

std::shared_ptr<QPrinter> pdfPrinter(QPageSize::PageSizeId size, const QString &file)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(size));
    printer->setOutputFileName(file);
    return printer;
}

// The form's pages drawn on a page (the paper's own without one), never finished.
DrawnPages drawAt(const ApplicationForm &form, QPrinter &printer, std::optional<QSizeF> page)
{
    QPrinterSurface surface(printer, page ? PaperFit([p = *page](const Paper &) { return p; }) : PaperFit());
    DrawnPages drawn(surface);
    static_cast<const FilingForm &>(form).drawPages(drawn);
    surface.KillDoc();
    return drawn;
}

} // namespace

class TstPaper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareApplication(*qApp); }
    void pages_data();
    void pages();
};

void TstPaper::pages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("size");
    for (const FormKind &k : formKinds()) {
        for (const PaperSize &p : kPapers)
            QTest::addRow("%s %s", k.key, p.name) << QString::fromLatin1(k.key) << QString::fromLatin1(p.name) << int(p.id);
    }
}

void TstPaper::pages()
{
    QFETCH(QString, kind);
    QFETCH(QString, paper);
    QFETCH(int, size);
    QTemporaryDir dir;
    auto printer = pdfPrinter(QPageSize::PageSizeId(size), dir.filePath("job.pdf"));
    auto source = std::make_shared<ProbingSource>(printer);
    KindForm f(kind, kA4Paper, 9000, source);
    fillForm(kind, *f);

    // The layout as the forms lay it out on this paper.
    const DrawnPages parts = drawAt(*f, *printer, std::nullopt);
    const QStringList partsOverlap = parts.overlaps();

    f->subFilePrint();
    QVERIFY(source->drawn);
    const DrawnPages &job = *source->drawn;
    QVERIFY2(job.pages() >= 2, qPrintable(QStringLiteral("%1 pages, %2 texts").arg(job.pages()).arg(job.texts.size())));
    const QStringList left = job.overlaps();
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("k = %1:\n").arg(job.layoutScale()) + left.join(u'\n')));

    if (partsOverlap.isEmpty()) {
        // Nothing to mend: the paper's own page, every text and line where the
        // forms put it, in its size.
        QCOMPARE(job.layoutScale(), 1.0);
        QCOMPARE(job.width, parts.width);
        QCOMPARE(job.height, parts.height);
        QCOMPARE(job.texts.size(), parts.texts.size());
        for (qsizetype i = 0; i < parts.texts.size(); ++i)
            QVERIFY2(job.texts[i] == parts.texts[i], qPrintable(parts.texts[i].text));
        QCOMPARE(job.lines, parts.lines);
        return;
    }
    // The smallest change: one twip nearer the paper's height, something
    // overlaps, on a page of the paper's shape or one as wide as the paper.
    const Paper own = paperOf(*printer);
    const bool asWide = job.width == own.width && job.height < own.height;
    QVERIFY(asWide || job.width == pageOfHeight(own, job.height).width());
    const double nearer = job.height + (job.height < own.height ? 1 : -1);
    const QSizeF nearerPage = asWide ? QSizeF(own.width, nearer) : pageOfHeight(own, nearer);
    QVERIFY2(!drawAt(*f, *printer, nearerPage).overlaps().isEmpty(),
             qPrintable(QStringLiteral("nothing overlaps at %1 either").arg(nearer)));
}

QTEST_MAIN(TstPaper)
#include "tst_paper.moc"
