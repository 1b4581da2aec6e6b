// Every kind on common papers, as rows keyed by kind and paper: the printed
// pages overlap nothing; where the forms' layout overlaps nothing on a paper,
// the job prints exactly that layout; where it overlaps, the job draws it on
// a page at which nothing does, and one twip nearer the paper's height
// something would. Boxes far too full move the page little; on every paper
// the print dialog offers, boxes never cross and never reach the footer.

#include "DrawnPages.h"
#include "RecordingSurface.h"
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
    void longTextsMoveThePageLittle_data();
    void longTextsMoveThePageLittle();
    void boxesNeverCross_data();
    void boxesNeverCross();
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

void TstPaper::longTextsMoveThePageLittle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    for (const FormKind &k : formKinds()) {
        for (const PaperSize &p : {kPapers[0], kPapers[2]})
            QTest::addRow("%s %s", k.key, p.name) << QString::fromLatin1(k.key) << int(p.id);
    }
}

void TstPaper::longTextsMoveThePageLittle()
{
    // Boxes holding far more than they show (2000 characters each) change the
    // page by no more than a tenth from the page of the same form filled as
    // usual: their text runs on as the form's fitting lets it, on any paper.
    QFETCH(QString, kind);
    QFETCH(int, size);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(size)));
    const Paper paper = paperOf(printer);
    KindForm f(kind);
    fillForm(kind, *f);
    const double usual = layoutScale(paper, f->paperFit()(paper));
    for (Control *c : f->Controls()) {
        auto *box = dynamic_cast<TextBox *>(c);
        if (box && box != f->textVerifyCode())
            box->setText(QString(2000, QChar(u'国')));
    }
    const double full = layoutScale(paper, f->paperFit()(paper));
    QVERIFY2(std::abs(std::log(full / usual)) <= std::log(1.1) + 1e-9, qPrintable(QStringLiteral("%1 against %2").arg(full).arg(usual)));
}

void TstPaper::boxesNeverCross_data()
{
    QTest::addColumn<QString>("kind");
    for (const FormKind &k : formKinds())
        QTest::newRow(k.key) << QString::fromLatin1(k.key);
}

void TstPaper::boxesNeverCross()
{
    // On every paper the print dialog offers, the page the layout is drawn on
    // has no box starting inside the one before it and no box reaching the
    // footer (drawn on a recording with the page's size).
    QFETCH(QString, kind);
    KindForm f(kind);
    fillForm(kind, *f);
    const PaperFit fit = f->paperFit();
    QStringList crossing;
    for (int id = 0; id < QPageSize::LastPageSize; ++id) {
        const QPageSize size{QPageSize::PageSizeId(id)};
        if (!size.isValid() || id == QPageSize::Custom)
            continue;
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(size);
        const QSizeF page = fit(paperOf(printer));
        RecordingSurface drawn(page.width(), page.height());
        f->drawPages(drawn);
        for (int pg = 1; pg <= drawn.pages(); ++pg) {
            QList<std::pair<double, double>> boxes;
            for (const auto &l : drawn.lines) {
                if (l.page == pg && l.x1 == 1000 && l.x2 == 1000)
                    boxes.append({std::min(l.y1, l.y2), std::max(l.y1, l.y2)});
            }
            double footer = 0;
            for (const auto &t : drawn.texts) {
                if (t.page == pg)
                    footer = t.y;
            }
            for (qsizetype i = 0; i < boxes.size(); ++i) {
                if (boxes[i].second > footer + 1e-6 || (i > 0 && boxes[i].first < boxes[i - 1].second - 1e-6))
                    crossing << QStringLiteral("%1 page %2 box %3").arg(size.name()).arg(pg).arg(i + 1);
            }
        }
    }
    QVERIFY2(crossing.isEmpty(), qPrintable(crossing.join(u'\n')));
}

QTEST_MAIN(TstPaper)
#include "tst_paper.moc"
