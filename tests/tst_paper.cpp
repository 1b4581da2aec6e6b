// Every kind on common and unusual papers, as rows keyed by kind and paper:
// A4 prints the form's own layout whatever the boxes hold; a sheet smaller
// than A4 either way prints the A4 page scaled; a sheet at least A4's size
// both ways prints the form's own layout where the form's own content
// overlaps nothing there (checked here with an overlap test of our own: glyph
// outlines as Qt lays them out, lines as wide as drawn), else the A4 page
// scaled. A scaled page is the A4 print's image, scaled by the smaller of the
// paper's proportions to A4 and centred on the printable area as a viewer
// fits it: every glyph and line of the PDF where a viewer shows A4's. With the
// margins of the print dialog or a printer's driver (rows keyed by kind, paper
// and margins, printed by the Print command) the page stands inside the
// printable area, the A4 print's image fitted to it where the rule's page
// would not. The decision draws the form's own content once per kind, paper
// and printable area; a job draws its pages once. A print killed in another
// process leaves nothing behind; one running there is never disturbed.

#include "CodePage.h"
#include "DrawnPages.h"
#include "Fills.h"
#include "PaperFit.h"
#include "PdfReader.h"
#include "RecordingSurface.h"
#include "Startup.h"
#include "TestForms.h"
#include "TestProgram.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <map>
#include <optional>

#include <utime.h>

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
    {"A3 on its side", QPageSize(QPageSize::A3), QPageLayout::Landscape, kEveryKind},
};

enum PaperIndex { A4 = 0, Letter = 1, Legal = 2, A3 = 3, A5 = 4, A3OnItsSide = 13 };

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

// Points per millimetre.
constexpr double kPointsPerMm = 72 / 25.4;

// The A4 sheet in points: 210 by 297 millimetres.
const QSizeF kA4Sheet(210 * kPointsPerMm, 297 * kPointsPerMm);

// A printer's sheet in points, from its exact size in millimetres.
QSizeF sheetOf(const QPageLayout &layout)
{
    return layout.fullRect(QPageLayout::Millimeter).size() * kPointsPerMm;
}

// The printable area the job reports, in points from the sheet's corner: the
// sheet less its margins, taken in the unit they were given in.
QRectF printableOf(const QPageLayout &layout)
{
    const QSizeF sheet = sheetOf(layout);
    QMarginsF m = layout.margins();
    if (layout.units() == QPageLayout::Millimeter)
        m *= kPointsPerMm;
    else if (layout.units() != QPageLayout::Point)
        qFatal("margins in an unexpected unit");
    return QRectF(m.left(), m.top(), sheet.width() - m.left() - m.right(), sheet.height() - m.top() - m.bottom());
}

// Where a viewer that fits the A4 print to a box, scaled as given and centred
// on the box, shows a point of that print (in points from its sheet's corner).
QPointF viewerFit(const QPointF &onA4, const QRectF &box, double scale)
{
    return box.center() + (onA4 - QPointF(kA4Sheet.width(), kA4Sheet.height()) / 2) * scale;
}

// The scale of that fit: the smaller of the box's proportions to A4.
double fitScale(const QSizeF &box)
{
    return std::min(box.width() / kA4Sheet.width(), box.height() / kA4Sheet.height());
}

// The footer's sentence, with the two spaces before the code's label or
// without them, as a page has room.
const QStringList kFooterSentences{
    QStringLiteral("本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码："),
    QStringLiteral("本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。数据核对码："),
};

// A page's footer as a viewer's copy reads it: the glyphs that end the page
// and spell the sentence and the code, each glyph shown once; empty when the
// page does not end so.
QList<PdfReader::Shown> footerOf(const PdfReader &pdf, int page, const QString &code)
{
    const QList<PdfReader::Shown> shown = pdf.shown(page);
    for (const QString &sentence : kFooterSentences) {
        const QString footer = sentence + code;
        QString tail;
        qsizetype from = shown.size();
        while (from > 0 && tail.size() < footer.size())
            tail.prepend(shown[--from].text);
        if (tail == footer)
            return shown.mid(from);
    }
    return {};
}

// How the rows' margins are set: the print dialog's default (10 points each
// side), as its page setup sets them, or as a driver declares them (a
// queue whose ImageableArea leaves half an inch all round).
struct MarginRow {
    const char *name;
    bool set;
    QMarginsF margins;
    QPageLayout::Unit unit;
};

const MarginRow kMargins[] = {
    {"the dialog's 10 pt", false, {}, QPageLayout::Point},
    {"15 mm", true, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter},
    {"25 mm", true, QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter},
    {"a driver's 36 pt", true, QMarginsF(36, 36, 36, 36), QPageLayout::Point},
};

enum MarginIndex { DialogDefault = 0, Mm15 = 1, Mm25 = 2, Driver36 = 3 };

// A form of the kind, filled, printed to a PDF file by the Print command on the
// print dialog's printer, set up as a user sets it in the dialog: the paper,
// its side, the margins. The filing file is saved as Print saves it.
struct CommandPrint {
    Program program{[](Services &s) { s.printers = nullptr; }};
    QPageLayout layout;   // the job's, as the dialog left it
    QByteArray pdf;
    QString code;         // as the saved filing file holds it
    FilingForm *form = nullptr;

    CommandPrint(const QString &kind, const PaperRow &paper, const MarginRow &margins)
    {
        form = dynamic_cast<FilingForm *>(program.newForm(kind));
        if (!form)
            return;
        fillForm(kind, *form);
        // The fills hold a box of spaces only, which a save refuses.
        for (Control *c : form->Controls()) {
            auto *box = dynamic_cast<TextBox *>(c);
            if (box && !box->Text().isEmpty() && box->Text().trimmed().isEmpty())
                box->setText(QStringLiteral("有"));
        }
        program.world.dialogs->onSave = [](const CommonDialog &d) { return std::optional<QString>(d.FileName); };
        QString pdfName;
        program.world.dialogs->onPrint = [&](const CommonDialog &, QPrinter &printer) {
            printer.setPageSize(paper.size);
            printer.setPageOrientation(paper.orientation);
            if (margins.set)
                printer.setPageMargins(margins.margins, margins.unit);
            layout = printer.pageLayout();
            pdfName = printer.outputFileName();
            return true;
        };
        program.main->dlgCommonDialog().printer().setOutputFormat(QPrinter::PdfFormat);
        program.main->menuItem("mnuFilePrint")->trigger();
        QFile printed(pdfName);
        if (printed.open(QIODevice::ReadOnly))
            pdf = printed.readAll();
        const QStringList saved = QDir(program.above()).entryList({QStringLiteral("*.xml")}, QDir::Files);
        QFile filing(QDir(program.above()).filePath(saved.value(0)));
        if (saved.size() == 1 && filing.open(QIODevice::ReadOnly)) {
            const QString text = fromCodePage936(filing.readAll());
            const QString open = QStringLiteral("<VerifyCode><![CDATA["), close = QStringLiteral("]]></VerifyCode>");
            const qsizetype at = text.indexOf(open), end = text.indexOf(close, at);
            if (at >= 0 && end > at)
                code = text.mid(at + open.size(), end - at - open.size());
        }
    }
};

// What the Print command printed: the page layout, the PDF, the saved code.
struct CommandPrinted {
    QPageLayout layout;
    QByteArray pdf;
    QString code;
};

// Each kind printed so on A4 with the dialog's default margins, once: the A4
// print, whose image a viewer fits to another sheet.
const CommandPrinted &a4Print(const QString &kind)
{
    static std::map<QString, CommandPrinted> printed;
    auto it = printed.find(kind);
    if (it == printed.end()) {
        const CommandPrint a4(kind, kPapers[A4], kMargins[DialogDefault]);
        it = printed.emplace(kind, CommandPrinted{a4.layout, a4.pdf, a4.code}).first;
    }
    return it->second;
}

// Where the pages of a PDF hold ink, as pdftoppm renders them at 72 dots per
// inch (a pixel a point square): the pixels of each page darker than
// half-grey, each a square of points from the sheet's corner.
QList<QList<QRectF>> inkedPoints(const QByteArray &pdf)
{
    QList<QList<QRectF>> pages;
    QTemporaryDir dir;
    QFile file(dir.filePath("ink.pdf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return pages;
    file.close();
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                           file.fileName(), dir.filePath("page")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return pages;
    for (const QString &name : QDir(dir.path()).entryList({QStringLiteral("page*.pgm")}, QDir::Files, QDir::Name)) {
        const QImage page = QImage(dir.filePath(name)).convertToFormat(QImage::Format_Grayscale8);
        QList<QRectF> ink;
        for (int y = 0; y < page.height(); ++y) {
            const uchar *row = page.constScanLine(y);
            for (int x = 0; x < page.width(); ++x) {
                if (row[x] < 128)
                    ink << QRectF(x, y, 1, 1);
            }
        }
        pages << ink;
    }
    return pages;
}

// Whether a rectangle lies inside another, to a thousandth of a point.
bool within(const QRectF &inner, const QRectF &outer)
{
    return inner.left() >= outer.left() - 1e-3 && inner.top() >= outer.top() - 1e-3 &&
           inner.right() <= outer.right() + 1e-3 && inner.bottom() <= outer.bottom() + 1e-3;
}

// A stroke as wide as drawn, its ends squared off, in points on the sheet.
QRectF strokeArea(const PdfReader::Stroke &stroke)
{
    const double half = stroke.sheetWidth / 2;
    return QRectF(stroke.sheet.p1(), stroke.sheet.p2()).normalized().adjusted(-half, -half, half, half);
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
    void oneMarginChanged_data();
    void oneMarginChanged();
    void everyPaperOffered_data();
    void everyPaperOffered();
    void placedOnTheSheet_data();
    void placedOnTheSheet();
    void printInAnotherProcess_data();
    void printInAnotherProcess();
    void printUntilTold();
};

void TstPaper::layout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("own");
    QTest::addColumn<double>("scale");     // of the A4 page onto the paper
    for (int p = 0; p < int(std::size(kPapers)); ++p) {
        const auto printer = pdfPrinter(kPapers[p], QString());
        const QSizeF paper = twipsOf(*printer);
        const bool smaller = smallerThanA4(*printer);
        // The A4 page scaled by the smaller proportion.
        const double s = std::min(paper.width() / 11906, paper.height() / 16838);
        for (const FormKind &k : formKinds()) {
            const bool own =
                !smaller && QString::fromLatin1(kPapers[p].ownLayout).split(u' ').contains(QLatin1String(k.shortName));
            QTest::addRow("%s %s", k.shortName, kPapers[p].name)
                << QString::fromLatin1(k.key) << p << own << (own ? 1.0 : s);
        }
    }
}

void TstPaper::layout()
{
    QFETCH(QString, kind);
    QFETCH(int, paper);
    QFETCH(bool, own);
    QFETCH(double, scale);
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

    // In the PDF, every glyph and line where A4's stands, scaled as one: to
    // the printer's pixels as Qt places them, from the first glyph and line.
    // And where a viewer fitting the A4 print to the sheet shows it: scaled
    // by the smaller of the sheet's proportions to A4 and centred on the
    // printable area (the print dialog's 10 points all round), to a
    // twentieth of a point (the program's A4 is whole twips, a viewer's
    // 210 by 297 mm; Qt draws from 167 pixels, 10.02 points).
    const QRectF area = printableOf(printed.printer->pageLayout());
    const double fit = fitScale(sheetOf(printed.printer->pageLayout()));
    const PdfReader here(printed.pdf), there(a4.pdf);
    QCOMPARE(here.pageCount(), there.pageCount());
    for (int page = 1; page <= here.pageCount(); ++page) {
        const auto glyphs = here.shown(page), a4Glyphs = there.shown(page);
        QCOMPARE(glyphs.size(), a4Glyphs.size());
        QVERIFY(!glyphs.isEmpty());
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QString where = QStringLiteral("page %1 \"%2\"").arg(page).arg(glyphs[i].text);
            QCOMPARE(glyphs[i].text, a4Glyphs[i].text);
            // Qt places each glyph to a 64th of a pixel of the whole pixel
            // size it draws the face at, across by the advances of the glyphs
            // before it in its run: a pixel at most over a line.
            const QPointF off = (glyphs[i].device - glyphs[0].device) - (a4Glyphs[i].device - a4Glyphs[0].device) * scale;
            QVERIFY2(std::abs(off.x()) < 1 && std::abs(off.y()) < 1.0 / 32,
                     qPrintable(where + QStringLiteral(" off by %1, %2 pixels").arg(off.x()).arg(off.y())));
            QVERIFY2(std::abs(glyphs[i].size - a4Glyphs[i].size * scale) < 1e-3, qPrintable(where));
            const QPointF shown = glyphs[i].sheet - viewerFit(a4Glyphs[i].sheet, area, fit);
            QVERIFY2(std::abs(shown.x()) < 0.05 + 0.06 && std::abs(shown.y()) < 0.05,
                     qPrintable(where + QStringLiteral(" %1, %2 pt from where a viewer shows it").arg(shown.x()).arg(shown.y())));
        }
        const auto strokes = here.strokes(page), a4Strokes = there.strokes(page);
        QCOMPARE(strokes.size(), a4Strokes.size());
        QVERIFY(!strokes.isEmpty());
        const QPointF from = strokes[0].device.p1(), a4From = a4Strokes[0].device.p1();
        for (qsizetype i = 0; i < strokes.size(); ++i) {
            const QLineF &l = strokes[i].device, &m = a4Strokes[i].device;
            QVERIFY((l.p1() - from - (m.p1() - a4From) * scale).manhattanLength() < 1e-3);
            QVERIFY((l.p2() - from - (m.p2() - a4From) * scale).manhattanLength() < 1e-3);
            QVERIFY(std::abs(strokes[i].width - a4Strokes[i].width * scale) < 1e-3);
            for (const auto &[at, a4At] : {std::pair(strokes[i].sheet.p1(), a4Strokes[i].sheet.p1()),
                                           std::pair(strokes[i].sheet.p2(), a4Strokes[i].sheet.p2())}) {
                const QPointF shown = at - viewerFit(a4At, area, fit);
                QVERIFY2(std::abs(shown.x()) < 0.05 && std::abs(shown.y()) < 0.05,
                         qPrintable(QStringLiteral("page %1: a line %2, %3 pt from where a viewer shows it")
                                        .arg(page)
                                        .arg(shown.x())
                                        .arg(shown.y())));
            }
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
    // The A4 page, whose content a scaled page or A4 itself puts on the
    // paper, is drawn to see how far it reaches; a sheet at least A4's size
    // draws its own page too, to see whether anything overlaps there.
    QTest::newRow("A4") << int(A4) << 1;
    QTest::newRow("Letter") << int(Letter) << 1;
    QTest::newRow("A5") << int(A5) << 1;
    QTest::newRow("Legal") << int(Legal) << 2;
    QTest::newRow("A3") << int(A3) << 2;
}

void TstPaper::pagesDrawnOnce()
{
    // The form's own content decides the page: drawn once for the kind, paper
    // and printable area, without what the boxes hold, however often, by
    // whichever form of the kind and with whatever values it prints; each
    // job draws its three pages once.
    QFETCH(int, paper);
    QFETCH(int, decisions);
    PageDecisions::shared().forget();
    QTemporaryDir dir;
    const auto printer = pdfPrinter(kPapers[paper], dir.filePath("form.pdf"));
    const auto source = std::make_shared<ProbingSource>(printer);
    const QString kind = QStringLiteral("SQB_JNZC");
    KindForm f(kind, kA4Paper, 9000, source);
    fillForm(kind, *f);
    f->subFilePrint();
    QCOMPARE(PageDecisions::shared().drawings(), decisions);
    QCOMPARE(source->drawn->pages(), 3);
    const double scale = source->drawn->layoutScale();
    fillLong(*f, EveryBoxFull);
    f->subFilePrint();
    QCOMPARE(PageDecisions::shared().drawings(), decisions);
    QCOMPARE(source->drawn->pages(), 3);
    KindForm other(kind, kA4Paper, 9000, source);
    fillForm(kind, *other);
    other->subFilePrint();
    QCOMPARE(PageDecisions::shared().drawings(), decisions);
    QCOMPARE(source->drawn->pages(), 3);

    // Margins of 25 mm are another printable area, too small for the page
    // there: decided again, once, the A4 print's image drawn smaller; the
    // decision for the first margins still holds.
    printer->setPageMargins(QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter);
    f->subFilePrint();
    const int again = PageDecisions::shared().drawings();
    QVERIFY2(again > decisions, "the page was not decided again for the other margins");
    QVERIFY2(source->drawn->layoutScale() > scale, qPrintable(QString::number(source->drawn->layoutScale())));
    other->subFilePrint();
    QCOMPARE(PageDecisions::shared().drawings(), again);
    printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    f->subFilePrint();
    QCOMPARE(PageDecisions::shared().drawings(), again);
    QCOMPARE(source->drawn->layoutScale(), scale);
}

void TstPaper::oneMarginChanged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QMarginsF>("margins");   // in points, after the dialog's 10 each side
    const double mm25 = 25 * kPointsPerMm;
    QTest::newRow("JNBG A4, the right margin 25 mm") << "SQB_JNBG" << QMarginsF(10, 10, mm25, 10);
    QTest::newRow("JNBG A4, the bottom margin 25 mm") << "SQB_JNBG" << QMarginsF(10, 10, 10, mm25);
}

void TstPaper::oneMarginChanged()
{
    // In one session a form prints on A4 with the dialog's margins, then with
    // only its right or its bottom margin wider: the printable area's corner
    // stays where it was and the area is smaller. The page is decided again
    // for that area, and the second print's ink, footers and frames included,
    // lies inside it.
    QFETCH(QString, kind);
    QFETCH(QMarginsF, margins);
    PageDecisions::shared().forget();
    QTemporaryDir dir;
    const auto printer = pdfPrinter(kPapers[A4], dir.filePath("form.pdf"));
    printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    const auto source = std::make_shared<ProbingSource>(printer);
    KindForm f(kind, kA4Paper, 9000, source);
    fillForm(kind, *f);
    f->subFilePrint();
    const int decided = PageDecisions::shared().drawings();
    QVERIFY(decided > 0);

    printer->setPageMargins(margins, QPageLayout::Point);
    const QRectF area = printableOf(printer->pageLayout());
    QCOMPARE(area.topLeft(), QPointF(10, 10));
    f->subFilePrint();
    QVERIFY2(PageDecisions::shared().drawings() > decided, "the page was not decided again for the smaller area");
    QFile file(dir.filePath("form.pdf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QList<QRectF>> ink = inkedPoints(file.readAll());
    QCOMPARE(ink.size(), 3);
    for (qsizetype page = 0; page < ink.size(); ++page) {
        QVERIFY(!ink[page].isEmpty());
        qsizetype outside = 0;
        for (const QRectF &pixel : ink[page])
            outside += !pixel.intersects(area);
        QVERIFY2(outside == 0,
                 qPrintable(QStringLiteral("page %1: %2 inked points outside the printable area").arg(page + 1).arg(outside)));
    }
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
            const QSizeF page = fit(paper).page;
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

// Where a row expects the layout: the paper's own page at the printable
// area's corner, the A4 print's image scaled by the smaller of the sheet's
// proportions to A4 and centred on the printable area, or that image as large
// as the printable area holds (where the others would put some of the form
// off it).
enum Placed { Own, Scaled, Fitted };

void TstPaper::placedOnTheSheet_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("margins");
    QTest::addColumn<int>("placed");
    // As measured, each way justified by the test: the kinds printing their
    // own layout, and those whose page the rule would place partly off the
    // printable area; the others print the A4 print's image scaled.
    struct Row {
        int paper, margins;
        const char *ownLayout, *fitted;
    };
    const Row rows[] = {
        {A4, DialogDefault, kEveryKind, ""},
        {A4, Mm15, "", kEveryKind},
        {A4, Mm25, "", kEveryKind},
        {A4, Driver36, "", kEveryKind},
        {Letter, DialogDefault, "", ""},
        {Letter, Mm15, "", "JNBG JWBG"},
        {Letter, Mm25, "", kEveryKind},
        {Letter, Driver36, "", "JNBG JWBG"},
        {A3, DialogDefault, "JNBG JNCXZC", ""},
        {A3, Mm15, "JNCXZC", "JNBG"},
        {A3, Mm25, "", kEveryKind},
        {A3, Driver36, "JNCXZC", "JNBG"},
        {A5, DialogDefault, "", ""},
        {A5, Mm15, "", kEveryKind},
        {A5, Mm25, "", kEveryKind},
        {A3OnItsSide, DialogDefault, kEveryKind, ""},
        {A3OnItsSide, Mm25, "", kEveryKind},
    };
    const auto names = [](const char *kinds, const FormKind &k) {
        return QString::fromLatin1(kinds).split(u' ').contains(QLatin1String(k.shortName));
    };
    for (const Row &r : rows) {
        for (const FormKind &k : formKinds()) {
            const Placed placed = names(r.ownLayout, k) ? Own : names(r.fitted, k) ? Fitted : Scaled;
            QTest::addRow("%s %s, %s", k.shortName, kPapers[r.paper].name, kMargins[r.margins].name)
                << QString::fromLatin1(k.key) << r.paper << r.margins << int(placed);
        }
    }
}

void TstPaper::placedOnTheSheet()
{
    // Printed by the Print command on the paper with the margins the print
    // dialog (or the printer's driver) gives, the form's frames and footer
    // stand where the A4 print has them, moved or fitted as a viewer fits
    // that print to the sheet, and all of the page's ink, the footer with the
    // saved file's code, lies inside the printable area.
    QFETCH(QString, kind);
    QFETCH(int, paper);
    QFETCH(int, margins);
    QFETCH(int, placed);
    const CommandPrinted &a4 = a4Print(kind);
    const CommandPrint printed(kind, kPapers[paper], kMargins[margins]);
    QVERIFY(!a4.pdf.isEmpty());
    QVERIFY(!printed.pdf.isEmpty());
    QCOMPARE(printed.code.size(), 8);
    const PdfReader reference(a4.pdf), here(printed.pdf);
    QCOMPARE(here.pageCount(), reference.pageCount());
    QVERIFY(here.pageCount() >= 2);
    const QRectF area = printableOf(printed.layout), a4Area = printableOf(a4.layout);
    const QSizeF sheet = sheetOf(printed.layout);
    const bool a4Paper = paper == A4;

    // Every glyph of the footer (the saved file's code read back through the
    // text map) and every line inside the printable area, and no ink outside.
    const QList<QList<QRectF>> ink = inkedPoints(printed.pdf);
    QCOMPARE(ink.size(), here.pageCount());
    for (int page = 1; page <= here.pageCount(); ++page) {
        const QList<PdfReader::Shown> footer = footerOf(here, page, printed.code);
        QVERIFY2(!footer.isEmpty(), qPrintable(QStringLiteral("page %1 ends with \"%2\"")
                                                    .arg(page)
                                                    .arg(here.text(page).right(60))));
        for (const PdfReader::Shown &g : footer) {
            QVERIFY2(within(QRectF(g.sheet, QSizeF()), area),
                     qPrintable(QStringLiteral("page %1: the footer's \"%2\" at %3, %4 pt, outside %5, %6 to %7, %8")
                                    .arg(page)
                                    .arg(g.text)
                                    .arg(g.sheet.x())
                                    .arg(g.sheet.y())
                                    .arg(area.left())
                                    .arg(area.top())
                                    .arg(area.right())
                                    .arg(area.bottom())));
        }
        for (const PdfReader::Stroke &stroke : here.strokes(page)) {
            const QRectF a = strokeArea(stroke);
            QVERIFY2(within(a, area), qPrintable(QStringLiteral("page %1: a line from %2, %3 to %4, %5 pt")
                                                    .arg(page)
                                                    .arg(a.left())
                                                    .arg(a.top())
                                                    .arg(a.right())
                                                    .arg(a.bottom())));
        }
        qsizetype outside = 0;
        for (const QRectF &pixel : ink[page - 1])
            outside += !pixel.intersects(area);
        QVERIFY2(outside == 0, qPrintable(QStringLiteral("page %1: %2 inked points outside the printable area").arg(page).arg(outside)));
    }

    // Where the rule's page placed on the sheet would put the A4 print's
    // frames and footer, before the printable area is looked at: the own
    // layout from the printable area's corner, or the viewer's fit of the A4
    // print to the sheet. On a larger sheet the own layout is the paper's own,
    // drawn here on it.
    const bool ownChosen = a4Paper || (!smallerThanA4(*pdfPrinter(kPapers[paper], QString())) &&
                                       QString::fromLatin1(kPapers[paper].ownLayout)
                                           .split(u' ')
                                           .contains(QString::fromLatin1(formKind(kind)->shortName)));
    if (placed == Fitted) {
        QStringList offTheArea;
        if (ownChosen && !a4Paper) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            QTemporaryDir dir;
            printer.setOutputFileName(dir.filePath("own.pdf"));
            printer.setPageLayout(printed.layout);
            const DrawnPages own = drawnOnThePaper(*printed.form, printer);
            for (const auto &l : own.lines) {
                const QRectF a = QRectF(l.line.p1() / 20, l.line.p2() / 20).normalized().translated(area.topLeft());
                if (!within(a, area))
                    offTheArea << QStringLiteral("page %1: a line at %2, %3 pt").arg(l.page).arg(a.left()).arg(a.top());
            }
            for (const auto &t : own.texts) {
                for (const QPainterPath &glyph : t.glyphs()) {
                    const QRectF g = QRectF(glyph.boundingRect().topLeft() / 20, glyph.boundingRect().size() / 20)
                                         .translated(area.topLeft());
                    if (!within(g, area))
                        offTheArea << QStringLiteral("page %1: \"%2\" at %3, %4 pt").arg(t.page).arg(t.text.left(8)).arg(g.left()).arg(g.top());
                }
            }
        } else {
            const auto chosen = [&](const QPointF &p) {
                return ownChosen ? p - a4Area.topLeft() + area.topLeft() : viewerFit(p, area, fitScale(sheet));
            };
            for (int page = 1; page <= reference.pageCount(); ++page) {
                for (const PdfReader::Shown &g : footerOf(reference, page, a4.code)) {
                    if (!within(QRectF(chosen(g.sheet), QSizeF()), area))
                        offTheArea << QStringLiteral("page %1: the footer's \"%2\"").arg(page).arg(g.text);
                }
                for (const PdfReader::Stroke &stroke : reference.strokes(page)) {
                    if (!within(QRectF(chosen(stroke.sheet.p1()), chosen(stroke.sheet.p2())).normalized(), area))
                        offTheArea << QStringLiteral("page %1: a line").arg(page);
                }
            }
        }
        QVERIFY2(!offTheArea.isEmpty(), "the rule's own placement would keep the frames and the footer inside the printable area");
    }

    // Where the frames and the footer stand: the A4 print's, moved to the
    // printable area's corner, or scaled and centred as a viewer fits it.
    // Qt draws from the printable area's corner rounded to whole points (15
    // mm, 42.52 pt, from 43): half a point is allowed for that where the
    // margins are not the dialog's.
    const double tolerance = kMargins[margins].set ? 0.55 : 0.1;
    const double scale = placed == Own ? 1 : placed == Scaled ? fitScale(sheet) : fitScale(area.size());
    const auto expected = [&](const QPointF &p) {
        return placed == Own ? p - a4Area.topLeft() + area.topLeft() : viewerFit(p, area, scale);
    };
    const auto near = [&](const QPointF &at, const QPointF &want) {
        return std::abs(at.x() - want.x()) <= tolerance && std::abs(at.y() - want.y()) <= tolerance;
    };
    const auto where = [](const QPointF &p) { return QStringLiteral("%1, %2").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2); };
    for (int page = 1; page <= here.pageCount(); ++page) {
        const QList<PdfReader::Shown> footer = footerOf(here, page, printed.code),
                                      a4Footer = footerOf(reference, page, a4.code);
        QCOMPARE(footer.size(), a4Footer.size());
        const QList<PdfReader::Stroke> strokes = here.strokes(page), a4Strokes = reference.strokes(page);
        if (placed == Own && !a4Paper) {
            // The own layout is the paper's: only its left margin is A4's.
            double left = 1e9, a4Left = 1e9;
            for (const auto &l : strokes)
                left = std::min({left, l.sheet.x1(), l.sheet.x2()});
            for (const auto &l : a4Strokes)
                a4Left = std::min({a4Left, l.sheet.x1(), l.sheet.x2()});
            QVERIFY2(std::abs(left - expected(QPointF(a4Left, 0)).x()) <= tolerance,
                     qPrintable(QStringLiteral("page %1: the frames from %2 pt").arg(page).arg(left)));
            QVERIFY2(std::abs(footer[0].sheet.x() - expected(a4Footer[0].sheet).x()) <= tolerance,
                     qPrintable(QStringLiteral("page %1: the footer from %2 pt").arg(page).arg(footer[0].sheet.x())));
            continue;
        }
        QCOMPARE(strokes.size(), a4Strokes.size());
        for (qsizetype i = 0; i < strokes.size(); ++i) {
            const QLineF want(expected(a4Strokes[i].sheet.p1()), expected(a4Strokes[i].sheet.p2()));
            QVERIFY2(near(strokes[i].sheet.p1(), want.p1()) && near(strokes[i].sheet.p2(), want.p2()),
                     qPrintable(QStringLiteral("page %1: a line from %2 to %3 pt instead of from %4 to %5")
                                    .arg(page)
                                    .arg(where(strokes[i].sheet.p1()), where(strokes[i].sheet.p2()),
                                         where(want.p1()), where(want.p2()))));
            QVERIFY(std::abs(strokes[i].sheetWidth - a4Strokes[i].sheetWidth * scale) < 1e-3);
        }
        // The sentence, up to the code, whose letters differ.
        for (qsizetype i = 0; i + 8 < footer.size(); ++i) {
            const QPointF want = expected(a4Footer[i].sheet);
            QVERIFY2(near(footer[i].sheet, want),
                     qPrintable(QStringLiteral("page %1: the footer's \"%2\" at %3 pt instead of %4")
                                    .arg(page)
                                    .arg(footer[i].text, where(footer[i].sheet), where(want))));
            QVERIFY(std::abs(footer[i].sheetSize - a4Footer[i].sheetSize * scale) < 1e-3);
        }
    }
}

namespace {

// What the print in another process says once it has drawn its first page.
const QByteArray kDrawing = "QV-PRINT-DRAWING";

// Every name in a folder, hidden ones too.
QStringList everythingIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

void TstPaper::printInAnotherProcess_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("killed while it draws") << true;
    QTest::newRow("running while another prints beside it") << false;
}

void TstPaper::printInAnotherProcess()
{
    // A print to a PDF file in another process of the program, stopped while
    // it draws: killed, it leaves nothing that the next print does not
    // clear, in the PDF's folder or the system's temporary folder; running,
    // a print beside it (which clears what killed prints left, however old
    // the files of the running one look) never disturbs it, and it ends
    // with its whole PDF.
    QFETCH(bool, killed);
    QTemporaryDir dir;
    const QString folder = dir.filePath("papers"), temporary = dir.filePath("tmp");
    QVERIFY(QDir(dir.path()).mkdir("papers"));
    QVERIFY(QDir(dir.path()).mkdir("tmp"));
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QV_PRINT_TO"), folder + QStringLiteral("/other.pdf"));
    env.insert(QStringLiteral("TMPDIR"), temporary);
    // Qt would make its runtime folder in the temporary one without this.
    QVERIFY(QDir(dir.path()).mkdir("runtime"));
    QVERIFY(QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath("runtime"));
    other.setProcessEnvironment(env);
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("printUntilTold")});
    QByteArray said;
    // A minute only catches a process that never draws (it takes a second).
    QDeadlineTimer deadline(60 * 1000);
    while (!said.contains(kDrawing) && other.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        other.waitForReadyRead(1000);
        said += other.readAllStandardOutput();
    }
    QVERIFY2(said.contains(kDrawing), said.constData());

    // Whatever it has written so far is made to look long abandoned.
    const time_t then = ::time(nullptr) - 3600;
    const struct utimbuf times {then, then};
    for (const QString &name : everythingIn(folder))
        ::utime(QFile::encodeName(QDir(folder).filePath(name)).constData(), &times);
    if (killed) {
        other.kill();
        QVERIFY(other.waitForFinished(60 * 1000));
    }

    // The next print, into the same folder.
    const QString pdf = folder + QStringLiteral("/form.pdf");
    const auto printer = pdfPrinter(kPapers[A4], pdf);
    KindForm f(QStringLiteral("SQB_JNZC"), kA4Paper, 9000, std::make_shared<QPrinterSource>(printer));
    fillForm(QStringLiteral("SQB_JNZC"), *f);
    f->textVerifyCode()->setText(QStringLiteral("NEXTAB12"));
    f->subFilePrint();
    QVERIFY(isCompletePdf(pdf));

    if (!killed) {
        other.write("go on\n");
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(60 * 1000));
        QCOMPARE(other.exitStatus(), QProcess::NormalExit);
        QVERIFY2(other.exitCode() == 0, (said + other.readAll()).constData());
        QFile written(folder + QStringLiteral("/other.pdf"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const PdfReader theOther(written.readAll());
        QCOMPARE(theOther.pageCount(), 3);
        for (int page = 1; page <= 3; ++page)
            QVERIFY(!footerOf(theOther, page, QStringLiteral("OTHERA12")).isEmpty());
    }
    const QStringList left = killed ? QStringList{"form.pdf"} : QStringList{"form.pdf", "other.pdf"};
    QCOMPARE(everythingIn(folder), left);
    QCOMPARE(everythingIn(temporary), QStringList());
}

void TstPaper::printUntilTold()
{
    // The print in another process of printInAnotherProcess: a filled form
    // printed to the PDF file named, which says when it has drawn its first
    // page and then waits for a line on its input before it draws the rest.
    const QString target = qEnvironmentVariable("QV_PRINT_TO");
    if (target.isEmpty())
        QSKIP("a print in another process, started by printInAnotherProcess");
    struct Waiting final : PrinterSource {
        QPrinterSource real;
        explicit Waiting(std::shared_ptr<QPrinter> printer) : real(std::move(printer)) {}
        std::unique_ptr<PrinterSurface> open(const PaperFit &fit) override
        {
            struct Job final : ForwardingSurface {
                std::unique_ptr<PrinterSurface> real;
                bool told = false;
                explicit Job(std::unique_ptr<PrinterSurface> r) : ForwardingSurface(*r), real(std::move(r)) {}
                void NewPage() override
                {
                    if (!told) {
                        told = true;
                        std::fputs(kDrawing.constData(), stdout);
                        std::fputc('\n', stdout);
                        std::fflush(stdout);
                        char line[64];
                        if (!std::fgets(line, sizeof line, stdin))
                            throw SystemError(482, "not told to go on");
                    }
                    ForwardingSurface::NewPage();
                }
            };
            return std::make_unique<Job>(real.open(fit));
        }
    };
    KindForm f(QStringLiteral("SQB_JNZC"), kA4Paper, 9000, std::make_shared<Waiting>(pdfPrinter(kPapers[A4], target)));
    fillForm(QStringLiteral("SQB_JNZC"), *f);
    f->textVerifyCode()->setText(QStringLiteral("OTHERA12"));
    f->subFilePrint();
    QVERIFY(isCompletePdf(target));
}

QTEST_MAIN(TstPaper)
#include "tst_paper.moc"
