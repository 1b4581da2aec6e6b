// Every kind on common and unusual papers, as rows keyed by kind and paper:
// A4 prints the form's own layout whatever the boxes hold; a sheet smaller
// than A4 either way prints the A4 page scaled; a sheet at least A4's size
// both ways prints the form's own layout where the form's own content
// overlaps nothing there (checked here with an overlap test of our own: glyph
// outlines as Qt lays them out, lines as wide as drawn), else the A4 page
// scaled. A scaled page is the A4 page by the smaller of the paper's
// proportions to A4, centred on the printable area: every glyph and line of
// the PDF where A4's stands, scaled and moved. The decision draws the form's
// own content once per kind and paper; a job draws its pages once.

#include "DrawnPages.h"
#include "Fills.h"
#include "PdfReader.h"
#include "RecordingSurface.h"
#include "Startup.h"
#include "TestForms.h"
#include "PaperFit.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <optional>

using namespace qv;
using namespace qv::test;

namespace {

struct PaperRow {
    const char *name;
    QPageSize size;
    QPageLayout::Orientation orientation;
    // On a sheet at least A4's size both ways, the kinds whose own layout
    // overlaps nothing there, as measured; the others print the A4 page
    // scaled. A smaller sheet prints the A4 page whatever its layout does.
    const char *ownLayout;
};

const char *const kEveryKind = "JWZC JWBG JWCXZC JNZC JNBG JNCXZC";

const PaperRow kPapers[] = {
    {"A4", QPageSize(QPageSize::A4), QPageLayout::Portrait, kEveryKind},
    {"Letter", QPageSize(QPageSize::Letter), QPageLayout::Portrait, ""},
    {"Legal", QPageSize(QPageSize::Legal), QPageLayout::Portrait, "JNBG JNCXZC"},
    {"A3", QPageSize(QPageSize::A3), QPageLayout::Portrait, "JNBG JNCXZC"},
    {"A5", QPageSize(QPageSize::A5), QPageLayout::Portrait, ""},
    {"B5", QPageSize(QPageSize::B5), QPageLayout::Portrait, ""},
    {"Executive", QPageSize(QPageSize::Executive), QPageLayout::Portrait, ""},
    {"Tabloid", QPageSize(QPageSize::Tabloid), QPageLayout::Portrait, "JNBG JNCXZC"},
    {"Ledger", QPageSize(QPageSize::Ledger), QPageLayout::Portrait, ""},
    {"A6", QPageSize(QPageSize::A6), QPageLayout::Portrait, ""},
    {"DL envelope", QPageSize(QPageSize::EnvelopeDL), QPageLayout::Portrait, ""},
    {"A4 on its side", QPageSize(QPageSize::A4), QPageLayout::Landscape, ""},
    {"a strip 600 by 150 mm", QPageSize(QSizeF(600, 150), QPageSize::Millimeter, QStringLiteral("strip")),
     QPageLayout::Portrait, ""},
};

enum PaperIndex { A4 = 0, Letter = 1, Legal = 2, A3 = 3, A5 = 4 };

std::shared_ptr<QPrinter> pdfPrinter(const PaperRow &paper, const QString &file)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(paper.size);
    printer->setPageOrientation(paper.orientation);
    printer->setOutputFileName(file);
    return printer;
}

// The paper's size in whole twips, from its size in millimetres.
QSizeF twipsOf(const QPrinter &printer)
{
    const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    return {std::round(mm.width() / 25.4 * 1440), std::round(mm.height() / 25.4 * 1440)};
}

// Whether a sheet, as it stands, is narrower or shorter than A4 to the whole
// point (A4 is 595 by 842 points).
bool smallerThanA4(const QPrinter &printer)
{
    const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    return std::round(mm.width() / 25.4 * 72) < 595 || std::round(mm.height() / 25.4 * 72) < 842;
}

// The form's pages drawn on the paper's own page, never finished.
DrawnPages drawnOnThePaper(const FilingForm &form, QPrinter &printer)
{
    QPrinterSurface surface(printer);
    DrawnPages drawn(surface);
    form.drawPages(drawn);
    surface.KillDoc();
    return drawn;
}

// A filled form of the kind printed through the Print command's printer source
// to a PDF file on the paper: what was drawn, and the file.
struct PrintedPdf {
    QTemporaryDir dir;
    std::shared_ptr<QPrinter> printer;
    std::shared_ptr<ProbingSource> source;
    KindForm f;
    QByteArray pdf;
    PrintedPdf(const QString &kind, const PaperRow &paper, const std::function<void(FilingForm &)> &fill = {})
        : printer(pdfPrinter(paper, dir.filePath("form.pdf"))), source(std::make_shared<ProbingSource>(printer)),
          f(kind, kA4Paper, 9000, source)
    {
        fillForm(kind, *f);
        if (fill)
            fill(*f);
        f->subFilePrint();
        QFile file(dir.filePath("form.pdf"));
        if (file.open(QIODevice::ReadOnly))
            pdf = file.readAll();
    }
    const DrawnPages &drawn() const { return *source->drawn; }
};

// The printer's lines, 4 dots wide at 1200 dpi, in the layout's twips: on the
// A4 page scaled onto a paper they are scaled with it.
constexpr double kLineTwips = 4.0 * 1440 / 1200;

// What a job drew: its texts and lines in the layout's twips, where a box's
// value runs into the form's own content, and its PDF.
struct Job {
    QList<DrawnPages::Text> texts;
    QList<DrawnPages::Stroke> lines;
    QStringList valuesOverOwnContent;
    QByteArray pdf;
};

// The filled form of each kind printed on A4, once.
const Job &onA4(const QString &kind)
{
    static std::map<QString, Job> printed;
    auto it = printed.find(kind);
    if (it == printed.end()) {
        const PrintedPdf a4(kind, kPapers[0]);
        it = printed
                 .emplace(kind, Job{a4.drawn().texts, a4.drawn().lines, a4.drawn().valuesOverOwnContent(kLineTwips), a4.pdf})
                 .first;
    }
    return it->second;
}

// A box holding ideographs as wide as the box on A4 times the factor: from
// one to two widths a single-line box prints two lines centred on it, at its
// size, the first half a line above it.
void fillWider(TextBox &box, double factor)
{
    const double a4Width = box.Width() * (11906.0 / 14000);
    box.setText(QString(int(std::ceil(factor * a4Width / (box.fontSpec().size * 20))), QChar(u'国')));
}

// The long values the rows fill in.
enum Fill { AsFilled, OneBoxWider, EveryBoxWider, EveryBoxFull, CertificateAndDate };

void fillLong(FilingForm &f, Fill fill)
{
    switch (fill) {
    case AsFilled:
        break;
    case OneBoxWider:
        fillWider(*f.textBox(QStringLiteral("TextCPQK"), 7), 1.5);
        break;
    case EveryBoxWider:
    case EveryBoxFull:
        for (Control *c : f.Controls()) {
            auto *box = dynamic_cast<TextBox *>(c);
            if (!box || box == f.textVerifyCode())
                continue;
            if (fill == EveryBoxWider)
                fillWider(*box, 1.5);
            else
                box->setText(QString(2000, QChar(u'国')));
        }
        break;
    case CertificateAndDate:
        // The re-registration's certificate number and its date of approval.
        f.textBox(QStringLiteral("TextXGQK"), 0)->setText(QString(120, QChar(u'国')));
        f.textBox(QStringLiteral("TextXGQK"), 1)->setText(QString(60, QChar(u'国')));
        break;
    }
}

const char *const kFills[] = {"as filled", "the eighth product box one and a half times its width",
                              "every box one and a half times its width", "every box 2000 characters",
                              "a certificate number of 120 characters, a date of 60"};

QString differences(const QList<DrawnPages::Text> &a, const QList<DrawnPages::Text> &b)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 texts against %2").arg(a.size()).arg(b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i]))
            return QStringLiteral("\"%1\" at %2, %3 (%4 pt) against \"%5\" at %6, %7 (%8 pt)")
                .arg(a[i].text.left(16))
                .arg(a[i].x)
                .arg(a[i].y)
                .arg(a[i].size)
                .arg(b[i].text.left(16))
                .arg(b[i].x)
                .arg(b[i].y)
                .arg(b[i].size);
    }
    return {};
}

} // namespace

class TstPaper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareApplication(*qApp); }
    void layout_data();
    void layout();
    void a4KeepsItsLayout_data();
    void a4KeepsItsLayout();
    void valuesMoveNothing_data();
    void valuesMoveNothing();
    void valuesRunNoFurtherThanOnA4_data();
    void valuesRunNoFurtherThanOnA4();
    void pagesDrawnOnce_data();
    void pagesDrawnOnce();
    void everyPaperOffered_data();
    void everyPaperOffered();
};

void TstPaper::layout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("own");
    QTest::addColumn<double>("scale");     // of the A4 page onto the paper
    QTest::addColumn<QPointF>("offset");   // of the scaled page, in paper twips from the printable area's corner
    for (int p = 0; p < int(std::size(kPapers)); ++p) {
        const auto printer = pdfPrinter(kPapers[p], QString());
        const QSizeF paper = twipsOf(*printer);
        const bool smaller = smallerThanA4(*printer);
        // The A4 page scaled by the smaller proportion, centred on the
        // printable area: the PDF printer's margins are in points.
        const double s = std::min(paper.width() / 11906, paper.height() / 16838);
        const QMarginsF margins = printer->pageLayout().margins(QPageLayout::Point) * 20;
        const QPointF offset((paper.width() - margins.left() - margins.right() - 11906 * s) / 2,
                             (paper.height() - margins.top() - margins.bottom() - 16838 * s) / 2);
        for (const FormKind &k : formKinds()) {
            const bool own =
                !smaller && QString::fromLatin1(kPapers[p].ownLayout).split(u' ').contains(QLatin1String(k.shortName));
            QTest::addRow("%s %s", k.shortName, kPapers[p].name)
                << QString::fromLatin1(k.key) << p << own << (own ? 1.0 : s) << (own ? QPointF() : offset);
        }
    }
}

void TstPaper::layout()
{
    QFETCH(QString, kind);
    QFETCH(int, paper);
    QFETCH(bool, own);
    QFETCH(double, scale);
    QFETCH(QPointF, offset);
    const PaperRow &row = kPapers[paper];
    const PrintedPdf printed(kind, row);
    QVERIFY(printed.source->drawn);
    const DrawnPages &job = printed.drawn();
    QVERIFY2(job.pages() >= 2, qPrintable(QStringLiteral("%1 pages").arg(job.pages())));
    const QSizeF paperTwips = twipsOf(*printed.printer);
    QCOMPARE(printed.printer->resolution(), 1200);
    const double lineWidth = kLineTwips;

    if (own) {
        // The form's own layout on the paper's own page, and nothing of the
        // form's own content overlaps there.
        QCOMPARE(job.layoutScale(), 1.0);
        QCOMPARE(QSizeF(job.width, job.height), paperTwips);
        const QStringList left = job.overlaps(lineWidth);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
        return;
    }
    // On a sheet at least A4's size both ways, the form's own content would
    // overlap on the paper's own page (a smaller sheet is scaled whatever it
    // does there).
    if (!smallerThanA4(*printed.printer)) {
        QVERIFY2(!drawnOnThePaper(*printed.f, *printed.printer).overlaps(lineWidth).isEmpty(),
                 "the form's own layout overlaps nothing on this paper");
    }

    // The A4 page, drawn as on A4, scaled.
    QVERIFY2(std::abs(job.layoutScale() * scale - 1) < 1e-12,
             qPrintable(QStringLiteral("scaled by %1 instead of %2").arg(1 / job.layoutScale()).arg(scale)));
    QCOMPARE(QSizeF(job.width, job.height), QSizeF(11906, 16838));
    const Job &a4 = onA4(kind);
    const QString moved = differences(job.texts, a4.texts);
    QVERIFY2(moved.isEmpty(), qPrintable(moved));
    QCOMPARE(job.lines, a4.lines);

    // In the PDF, every glyph and line where A4's stands, scaled and moved
    // by the offset (the printer's pixels from the printable area's corner).
    const QPointF moveBy = offset * (1200.0 / 1440);
    const PdfReader here(printed.pdf), there(a4.pdf);
    QCOMPARE(here.pageCount(), there.pageCount());
    for (int page = 1; page <= here.pageCount(); ++page) {
        const auto glyphs = here.shown(page), a4Glyphs = there.shown(page);
        QCOMPARE(glyphs.size(), a4Glyphs.size());
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QString where = QStringLiteral("page %1 \"%2\"").arg(page).arg(glyphs[i].text);
            QCOMPARE(glyphs[i].text, a4Glyphs[i].text);
            // Qt places each glyph to a 64th of a pixel of the whole pixel
            // size it draws the face at, across by the advances of the glyphs
            // before it in its run: a pixel at most over a line.
            const QPointF off = glyphs[i].device - (a4Glyphs[i].device * scale + moveBy);
            QVERIFY2(std::abs(off.x()) < 1 && std::abs(off.y()) < 1.0 / 32,
                     qPrintable(where + QStringLiteral(" off by %1, %2 pixels").arg(off.x()).arg(off.y())));
            QVERIFY2(std::abs(glyphs[i].size - a4Glyphs[i].size * scale) < 1e-3, qPrintable(where));
        }
        const auto strokes = here.strokes(page), a4Strokes = there.strokes(page);
        QCOMPARE(strokes.size(), a4Strokes.size());
        QVERIFY(!strokes.isEmpty());
        for (qsizetype i = 0; i < strokes.size(); ++i) {
            const QLineF &l = strokes[i].device, &m = a4Strokes[i].device;
            QVERIFY((l.p1() - (m.p1() * scale + moveBy)).manhattanLength() < 1e-3);
            QVERIFY((l.p2() - (m.p2() * scale + moveBy)).manhattanLength() < 1e-3);
            QVERIFY(std::abs(strokes[i].width - a4Strokes[i].width * scale) < 1e-3);
        }
    }
}

void TstPaper::a4KeepsItsLayout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("fill");
    for (const FormKind &k : formKinds()) {
        for (int fill = AsFilled; fill <= EveryBoxFull; ++fill)
            QTest::addRow("%s, %s", k.shortName, kFills[fill]) << QString::fromLatin1(k.key) << fill;
    }
}

void TstPaper::a4KeepsItsLayout()
{
    // On A4 the job draws exactly the form's own layout on the paper's own
    // page, every text and line where the pages put it, whatever the boxes
    // hold: a long text wraps and runs on as the form fits it.
    QFETCH(QString, kind);
    QFETCH(int, fill);
    const PrintedPdf printed(kind, kPapers[0], [&](FilingForm &f) { fillLong(f, Fill(fill)); });
    const DrawnPages &job = printed.drawn();
    QCOMPARE(job.layoutScale(), 1.0);
    QCOMPARE(QSizeF(job.width, job.height), QSizeF(11906, 16838));
    const DrawnPages parts = drawnOnThePaper(*printed.f, *printed.printer);
    const QString moved = differences(job.texts, parts.texts);
    QVERIFY2(moved.isEmpty(), qPrintable(moved));
    QCOMPARE(job.lines, parts.lines);
}

void TstPaper::valuesMoveNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("fill");
    for (const FormKind &k : formKinds()) {
        for (int paper : {Letter, A5, Legal})
            QTest::addRow("%s %s, %s", k.shortName, kPapers[paper].name, kFills[EveryBoxWider])
                << QString::fromLatin1(k.key) << paper << int(EveryBoxWider);
    }
    QTest::addRow("JNCXZC Letter, %s", kFills[CertificateAndDate]) << "SQB_JNCXZC" << int(Letter) << int(CertificateAndDate);
    QTest::addRow("JNCXZC Legal, %s", kFills[CertificateAndDate]) << "SQB_JNCXZC" << int(Legal) << int(CertificateAndDate);
}

void TstPaper::valuesMoveNothing()
{
    // Whatever the boxes hold, a paper prints the same page at the same scale
    // as for the form filled as usual, the form's own content where it stands
    // there; the values wrap and run on as the form fits them.
    QFETCH(QString, kind);
    QFETCH(int, paper);
    QFETCH(int, fill);
    const PrintedPdf usual(kind, kPapers[paper]);
    const PrintedPdf filled(kind, kPapers[paper], [&](FilingForm &f) { fillLong(f, Fill(fill)); });
    QCOMPARE(filled.drawn().layoutScale(), usual.drawn().layoutScale());
    QCOMPARE(QSizeF(filled.drawn().width, filled.drawn().height), QSizeF(usual.drawn().width, usual.drawn().height));
    auto own = [](const DrawnPages &d) {
        QList<DrawnPages::Text> texts;
        for (const DrawnPages::Text &t : d.texts) {
            if (t.kind == PrinterSurface::TextKind::Own)
                texts << t;
        }
        return texts;
    };
    const QString moved = differences(own(filled.drawn()), own(usual.drawn()));
    QVERIFY2(moved.isEmpty(), qPrintable(moved));
    QCOMPARE(filled.drawn().lines, usual.drawn().lines);
}

void TstPaper::valuesRunNoFurtherThanOnA4_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("paper");
    for (const FormKind &k : formKinds()) {
        for (int p = 0; p < int(std::size(kPapers)); ++p)
            QTest::addRow("%s %s", k.shortName, kPapers[p].name) << QString::fromLatin1(k.key) << p;
    }
}

void TstPaper::valuesRunNoFurtherThanOnA4()
{
    // The reference values run into the form's own texts and lines on no
    // paper where they do not on A4: a scaled page is A4's, and where a sheet
    // at least A4's size keeps the form's own layout, every row has at least
    // A4's room. (A sheet shorter than A4 would give each row less height
    // than A4 at the same type size.)
    QFETCH(QString, kind);
    QFETCH(int, paper);
    const PrintedPdf printed(kind, kPapers[paper]);
    const QStringList here = printed.drawn().valuesOverOwnContent(kLineTwips), onA4Paper = onA4(kind).valuesOverOwnContent;
    QVERIFY2(here == onA4Paper, qPrintable(QStringLiteral("here:\n%1\non A4:\n%2").arg(here.join(u'\n'), onA4Paper.join(u'\n'))));
}

void TstPaper::pagesDrawnOnce_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("decisions");   // drawings of the kind's own content by the first job
    QTest::newRow("A4") << int(A4) << 0;
    QTest::newRow("Letter") << int(Letter) << 0;
    QTest::newRow("A5") << int(A5) << 0;
    QTest::newRow("Legal") << int(Legal) << 1;
    QTest::newRow("A3") << int(A3) << 1;
}

void TstPaper::pagesDrawnOnce()
{
    // The form's own content decides the page: drawn once for the kind and
    // paper (on a sheet at least A4's size, other than A4), without what the
    // boxes hold, however often, by whichever form of the kind and with
    // whatever values it prints; each job draws its three pages once.
    QFETCH(int, paper);
    QFETCH(int, decisions);
    PageDecisions::shared().forget();
    QTemporaryDir dir;
    const auto source = std::make_shared<ProbingSource>(pdfPrinter(kPapers[paper], dir.filePath("form.pdf")));
    const QString kind = QStringLiteral("SQB_JNZC");
    KindForm f(kind, kA4Paper, 9000, source);
    fillForm(kind, *f);
    f->subFilePrint();
    QCOMPARE(PageDecisions::shared().drawings(), decisions);
    QCOMPARE(source->drawn->pages(), 3);
    fillLong(*f, EveryBoxFull);
    f->subFilePrint();
    QCOMPARE(PageDecisions::shared().drawings(), decisions);
    QCOMPARE(source->drawn->pages(), 3);
    KindForm other(kind, kA4Paper, 9000, source);
    fillForm(kind, *other);
    other->subFilePrint();
    QCOMPARE(PageDecisions::shared().drawings(), decisions);
    QCOMPARE(source->drawn->pages(), 3);
}

void TstPaper::everyPaperOffered_data()
{
    QTest::addColumn<QString>("kind");
    for (const FormKind &k : formKinds())
        QTest::newRow(k.shortName) << QString::fromLatin1(k.key);
}

void TstPaper::everyPaperOffered()
{
    // On every paper the print dialog offers, upright or on its side, the
    // layout is drawn on the paper's own page or on A4, on A4 where the sheet
    // is smaller than A4 either way; on the paper's own, no box starts inside
    // the one before it and none reaches the footer (drawn on a recording of
    // the page's size).
    QFETCH(QString, kind);
    KindForm f(kind);
    fillForm(kind, *f);
    const PaperFit fit = f->paperFit();
    QStringList wrong;
    for (int id = 0; id < QPageSize::LastPageSize; ++id) {
        const QPageSize size{QPageSize::PageSizeId(id)};
        if (!size.isValid() || id == QPageSize::Custom)
            continue;
        for (auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setPageSize(size);
            printer.setPageOrientation(orientation);
            const Paper paper = paperOf(printer);
            const QSizeF page = fit(paper);
            const QString name = size.name() + (orientation == QPageLayout::Landscape ? QStringLiteral(" landscape") : QString());
            if (page == QSizeF(11906, 16838))
                continue;
            if (smallerThanA4(printer)) {
                wrong << QStringLiteral("%1: smaller than A4, a page %2 by %3").arg(name).arg(page.width()).arg(page.height());
                continue;
            }
            if (page != QSizeF(paper.width, paper.height)) {
                wrong << QStringLiteral("%1: a page %2 by %3").arg(name).arg(page.width()).arg(page.height());
                continue;
            }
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
                        wrong << QStringLiteral("%1 page %2 box %3").arg(name).arg(pg).arg(i + 1);
                }
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

QTEST_MAIN(TstPaper)
#include "tst_paper.moc"
