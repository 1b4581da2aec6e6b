#include "FilingFile.h"
#include "FilledForms.h"
#include "PaperFit.h"
#include "PrintSteps.h"
#include "QPrinterSurface.h"
#include "RecordingSurface.h"
#include "Startup.h"
#include "TestFiles.h"
#include "TestForms.h"

#include <QFontMetricsF>
#include <QPrinter>

#include <QTemporaryDir>
#include <QtTest>

using namespace qv;
using namespace qv::test;

namespace {

const QSizeF kGrid = kDesignGrid;

// The domestic registration form, filled, printed into a recording.
struct Printed {
    KindForm f;
    RecordingPrinter &printer;
    explicit Printed(QSizeF paper) : f(QStringLiteral("SQB_JNZC"), paper), printer(*f.printer)
    {
        fillDomesticRegistration(*f);
    }
    void print() { f->subFilePrint(); }
    const RecordingSurface::Text *find(int page, const QString &text) const { return printer.find(page, text); }
};

// A text box outside any form, for the fitting rules.
struct Box {
    TextBox box;
    Box(bool multiLine, float w, float h) : box(QStringLiteral("TextX"), 0, multiLine, 0, nullptr)
    {
        box.Move(0, 0, w, h);
    }
};

} // namespace

class TstPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareApplication(*qApp); }
    void driver();
    void choiceMarks();
    void fittedText_data();
    void fittedText();
    void fittedTextShrinks();
    void printsWhatTheFileHolds();
    void lineBreaksShrinkToTheBox();
    void wrapFollowsTheCharacterRule_data();
    void wrapFollowsTheCharacterRule();
    void fullWidthEstimate();
    void longTextNeverStopsThePrint();
    void errorAbandonsTheJob();
    void pdfCutByAFullDiskIsAnError();
    void noPrinter();
    void paperRange();
    void layoutScaleForOtherPaper();
};

void TstPrint::driver()
{
    Printed p(kGrid);
    p.print();
    QCOMPARE(p.printer.jobs, 1);
    QCOMPARE(p.printer.surface->pages(), 3);
    QVERIFY(p.printer.surface->ended);
    QVERIFY(!p.printer.surface->killed);
}

void TstPrint::choiceMarks()
{
    Printed p(kGrid);
    p.f->checkBox("CheckXG", 1)->setValue(2);   // greyed prints as off
    p.print();
    QVERIFY(p.find(1, QStringLiteral("●麻醉药品")));
    QVERIFY(p.find(1, QStringLiteral("○精神药品")));
    QVERIFY(p.find(1, QStringLiteral("●医疗用毒性药品")));
    QVERIFY(p.find(1, QStringLiteral("○否")));
}

void TstPrint::fittedText_data()
{
    // Recorded metrics at 10.5 pt: a full-width character 210 twips, "1" 105, lines 262.5 high.
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("firstLineY");   // relative to the box's top
    const QString ten = QString(10, QChar(u'字'));
    QTest::newRow("empty") << false << 2100.0 << "" << QStringList{""} << 0.0;
    QTest::newRow("exactly the width") << false << 2100.0 << ten << QStringList{ten} << 0.0;
    QTest::newRow("one twip wider") << false << 2099.0 << ten << QStringList{ten, ""} << -131.25;
    QTest::newRow("line ending at the limit") << false << 1995.0 << ten + "字"
                                              << QStringList{ten, "字"} << -131.25;
    // The seventh character crosses the limit and stays on the first line.
    QTest::newRow("1.5 widths, single line") << false << 1400.0 << ten
                                             << QStringList{QString(7, QChar(u'字')), QString(3, QChar(u'字'))}
                                             << -131.25;
    QTest::newRow("1.5 widths, multi-line") << true << 1400.0 << ten
                                            << QStringList{QString(7, QChar(u'字')), QString(3, QChar(u'字'))}
                                            << 0.0;
    // A line break starts a new line, in a box of either kind, however short the text.
    QTest::newRow("break, multi-line") << true << 2100.0 << "甲乙\r\n丙丁" << QStringList{"甲乙", "丙丁"} << 0.0;
    QTest::newRow("break, single line") << false << 2100.0 << "甲乙\r\n丙丁" << QStringList{"甲乙", "丙丁"}
                                        << -131.25;
    QTest::newRow("LF and CR breaks") << true << 2100.0 << "甲\n乙\r丙" << QStringList{"甲", "乙", "丙"} << 0.0;
    QTest::newRow("a break right after a full line adds no empty line")
        << true << 1995.0 << ten + "\r\n字" << QStringList{ten, "字"} << 0.0;
    QTest::newRow("two breaks leave an empty line") << true << 2100.0 << "甲\r\n\r\n乙" << QStringList{"甲", "", "乙"}
                                                    << 0.0;
    QTest::newRow("a closing break") << true << 2100.0 << "甲乙\r\n" << QStringList{"甲乙", ""} << 0.0;
    // Measured as printed, as the filing file holds it: a character the code
    // page lacks (two halves, 210 as typed) is one "?" (105), and the text fits.
    QTest::newRow("a character the code page lacks") << false << 2000.0
                                                     << QString(9, QChar(u'字')) + QString::fromUcs4(U"\U0001F600")
                                                     << QStringList{QString(9, QChar(u'字')) + u'?'} << 0.0;
}

void TstPrint::fittedText()
{
    QFETCH(bool, multiLine);
    QFETCH(double, width);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(double, firstLineY);
    Box b(multiLine, float(width), 5000);
    b.box.setText(text);
    RecordingSurface s(14000, 19800);
    PrintPage page(s);
    page.BlockTop = 1000;
    PrintFittedText(page, b.box);
    QCOMPARE(s.texts.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(s.texts[i].text, lines[i]);
        QCOMPARE(s.texts[i].x, 1000.0);
        QCOMPARE(s.texts[i].y, 1000 + firstLineY + 262.5 * i);
        QCOMPARE(s.texts[i].size, 10.5);
    }
}

void TstPrint::printsWhatTheFileHolds()
{
    // Paper and file agree: a character the code page lacks is "?" in the file
    // and "?" on paper, in plain, fitted and declaration texts and the footer.
    Printed p(kGrid);
    const QChar thai(0x0E01);
    p.f->textBox("TextQTZL", 0)->setText(QStringLiteral("补充") + thai + QStringLiteral("材料"));
    p.f->textBox("TextSQR", 5)->setText(QStringLiteral("张") + thai);
    p.f->textVerifyCode()->setText(QStringLiteral("KQHDWA3") + thai);
    p.print();
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.xml");
    WriteFilingXml(path, *p.f);
    KindForm read(QStringLiteral("SQB_JNZC"));
    ReadFilingXml(path, *read);
    const struct {
        int page;
        const char *box;
        int index;
    } printed[] = {{3, "TextQTZL", 0}, {1, "TextSQR", 5}, {2, "TextSM", 0}};
    for (const auto &r : printed) {
        const QString filed = read->textBox(QString::fromLatin1(r.box), r.index)->Text();
        QVERIFY2(filed.contains(u'?'), r.box);
        QVERIFY2(p.find(r.page, filed), qPrintable(filed));
    }
    int footers = 0;
    for (const auto &t : p.printer.surface->texts) {
        QVERIFY2(!t.text.contains(thai), qPrintable(t.text));
        footers += t.text.endsWith(QStringLiteral("数据核对码：KQHDWA3?"));
    }
    QCOMPARE(footers, 3);
}

void TstPrint::fittedTextShrinks()
{
    // 50 full-width characters in a box 2100 wide: 5 widths, estimated 1312.5 high.
    const QString text(50, QChar(u'长'));
    RecordingSurface s(14000, 19800);
    PrintPage page(s);
    Box low(true, 2100, 315);
    low.box.setText(text);
    PrintFittedText(page, low.box);
    const double shrunk = 10.5 * std::sqrt(315 / (262.5 * 10500 / 2100));
    QCOMPARE(s.texts.first().size, shrunk);
    // With room enough it keeps its size and just wraps.
    RecordingSurface t(14000, 19800);
    PrintPage roomy(t);
    Box high(true, 2100, 1400);
    high.box.setText(text);
    PrintFittedText(roomy, high.box);
    QCOMPARE(t.texts.first().size, 10.5);
    QVERIFY(t.texts.size() >= 5);
}

void TstPrint::lineBreaksShrinkToTheBox()
{
    // Three lines of a box 500 high, 262.5 each at 10.5 pt: the font shrinks
    // so that the three fit, then the text wraps at that size.
    RecordingSurface s(14000, 19800);
    PrintPage page(s);
    page.BlockTop = 1000;
    Box b(true, 2100, 500);
    b.box.setText(QStringLiteral("包被板\r\n酶结合物\r\n显色液"));
    PrintFittedText(page, b.box);
    QCOMPARE(s.texts.size(), 3);
    const double size = 10.5 * 500 / (3 * 262.5);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(s.texts[i].size, size);
        QCOMPARE(s.texts[i].y, 1000 + i * size * 25);
    }
    QCOMPARE(s.texts[2].text, QStringLiteral("显色液"));
    // Without breaks the width rule alone decides: a short text stays at its size.
    RecordingSurface t(14000, 19800);
    PrintPage same(t);
    b.box.setText(QStringLiteral("包被板酶结合物显色液"));
    PrintFittedText(same, b.box);
    QCOMPARE(t.texts.size(), 1);
    QCOMPARE(t.texts[0].size, 10.5);
}

namespace {

// The wrap as the rule reads: one character at a time, the whole line measured
// after each; a line break starts a new line unless the width rule just did.
QStringList wrapByTheRule(PrinterSurface &p, const QString &text, double width)
{
    QStringList lines{QString()};
    const double one = p.TextWidth(QStringLiteral("1"));
    bool wrapped = false;
    const QList<uint> points = text.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < points.size() && points[i + 1] == u'\n')
                ++i;
            if (!wrapped)
                lines.append(QString());
            wrapped = false;
            continue;
        }
        lines.last() += QString::fromUcs4(&c, 1);
        wrapped = p.TextWidth(lines.last()) + one > width;
        if (wrapped)
            lines.append(QString());
    }
    return lines;
}

} // namespace

void TstPrint::wrapFollowsTheCharacterRule_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("width");
    for (const char16_t *face : {u"宋体", u"黑体"}) {
        for (double size : {7.3, 9.0, 10.5, 15.75}) {
            for (double width : {1995.0, 3333.3, 7152.75}) {
                QTest::addRow("%s %.2f pt, %.1f wide", qPrintable(QString::fromUtf16(face)), size, width)
                    << QString::fromUtf16(face) << size << width;
            }
        }
    }
}

void TstPrint::wrapFollowsTheCharacterRule()
{
    // The wrap measures each character once and adds; its lines are exactly
    // those of the rule, on the recording's metrics and on the real faces.
    QFETCH(QString, face);
    QFETCH(double, size);
    QFETCH(double, width);
    QString text;
    for (int i = 0; i < 40; ++i) {
        text += QStringLiteral("乙型肝炎病毒表面抗原检测试剂盒（酶联免疫法）HBsAg ELISA Kit 96人份/盒，12个月；");
        if (i % 7 == 3)
            text += QStringLiteral("\r\n");
        if (i % 11 == 5)
            text += QStringLiteral("𠀀𠀁 WWW iii 1234567890，。");
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QTemporaryDir dir;
    printer.setOutputFileName(dir.filePath("unused.pdf"));
    QPrinterSurface real(printer, PaperRange{});
    RecordingSurface recording(14000, 19800);
    for (PrinterSurface *p : {static_cast<PrinterSurface *>(&real), static_cast<PrinterSurface *>(&recording)}) {
        p->setFontName(face);
        p->setFontSize(size);
        const QStringList expected = wrapByTheRule(*p, text, width);
        QVERIFY(expected.size() > 20);
        QCOMPARE(WrapLines(*p, text, width), expected);
    }
    // Unshaped, the widths of the characters add up to the width Qt gives the
    // whole line in the printer's font.
    QFont f(face);
    f.setPointSizeF(size);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferNoShaping);
    const QFontMetricsF fm(f, &printer);
    for (const QString &line : WrapLines(real, text, width)) {
        const double whole = fm.horizontalAdvance(line) * 1440.0 / printer.resolution();
        QVERIFY2(qAbs(real.TextWidth(line) - whole) < 1e-6 * qMax(1.0, whole), qPrintable(line));
    }
    real.KillDoc();
}

void TstPrint::fullWidthEstimate()
{
    // Twelve letters count as 24 bytes: more than the 20 that fit 2100 twips,
    // so the wrap runs, and its real widths give one line, lowered by the offset.
    RecordingSurface s(14000, 19800);
    PrintPage page(s);
    page.BlockTop = 1980;
    Box b(true, 2100, 1575);
    b.box.Move(2880, 2520, 2100, 1575);
    b.box.setText(QStringLiteral("abcdefghijkl"));
    PrintDeclarationText(page, b.box, 1000);
    QCOMPARE(s.texts.size(), 1);
    QCOMPARE(s.texts[0].text, QStringLiteral("abcdefghijkl"));
    QCOMPARE(s.texts[0].y, 1980 + 2520 + 1000.0);
    QCOMPARE(s.texts[0].x, 1000 + 2880.0);
}

void TstPrint::longTextNeverStopsThePrint()
{
    Printed p(kGrid);
    p.f->textBox("TextCPQK", 0)->setText(QString(3000, QChar(u'长')));   // far beyond 100 lines
    p.f->textBox("TextSM", 0)->setText(QString(40000, QChar(u'长')));   // beyond 16-bit counters
    p.print();
    QVERIFY(p.printer.surface->ended);
    QCOMPARE(p.printer.surface->pages(), 3);
}

void TstPrint::errorAbandonsTheJob()
{
    Printed p(kGrid);
    p.printer.failAtPage = 3;
    QCOMPARE(errorOf([&] { p.print(); }), 482);
    QVERIFY(p.printer.surface->killed);
    QVERIFY(!p.printer.surface->ended);
    QCOMPARE(p.printer.surface->pages(), 2);
}

void TstPrint::pdfCutByAFullDiskIsAnError()
{
    // A disk that fills up while the PDF is written: the print fails with the
    // printer error instead of passing for done.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cut.pdf");
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    KindForm f(QStringLiteral("SQB_JNZC"), kA4Paper, 9000, std::make_shared<QPrinterSource>(printer));
    fillDomesticRegistration(*f);
    int error = 0;
    {
        const LimitedResource fileSize(RLIMIT_FSIZE, 20000);
        error = errorOf([&] { f->subFilePrint(); });
    }
    QCOMPARE(error, 482);
    QVERIFY(QFileInfo(pdf).size() <= 20000);
    QVERIFY(!isCompletePdf(pdf));

    // The same printer prints complete files again once there is room.
    QCOMPARE(errorOf([&] { f->subFilePrint(); }), 0);
    QVERIFY(isCompletePdf(pdf));
}

void TstPrint::noPrinter()
{
    // The form's own printer source has no printer: asked once, nothing drawn, nothing raised.
    Printed p(kGrid);
    p.printer.absent = true;
    p.print();
    QCOMPARE(p.printer.jobs, 1);
    QVERIFY(p.printer.surface->texts.isEmpty() && p.printer.surface->lines.isEmpty());
    QVERIFY(!p.printer.surface->ended);
}

void TstPrint::paperRange()
{
    // Page 1 of the domestic registration form: the applicant box ends at
    // 1980 + 6975 + (975 + 5415) s and the footer stands at 0.9 × 19800 s, so
    // the pages fit from s = 8955 / 11430 up; nothing limits them from above.
    Printed p(kGrid);
    const PaperRange range = p.f->paperRange();
    QCOMPARE(range.lowest, 19800.0 * 8955 / 11430);
    QCOMPARE(range.highest, 19800.0);
    QCOMPARE(p.printer.jobs, 0);   // found without printing anything
    // The print job asks the printer to fit that range.
    p.print();
    QCOMPARE(p.printer.range.lowest, range.lowest);
    QCOMPARE(p.printer.range.highest, range.highest);

    // A layout whose boxes only fit between two heights: a box placed unscaled
    // below one that grows with the page, over a footer at 0.9 of the page.
    const PaperRange between = FindPaperRange([](PrinterSurface &s) {
        const double sy = s.ScaleHeight() / 19800;
        s.Line(1000, 1980, 1000, 1980 + 10000 * sy);   // the first box
        s.Line(1000, 1980 + 9000, 1000, 1980 + 9000 + 4000 * sy);   // starts 9000 below the first's top
        s.setCurrentY(0.9 * s.ScaleHeight());
        s.Print(QStringLiteral("footer"));
    });
    QCOMPARE(between.lowest, 19800 * (1980.0 + 9000) / (0.9 * 19800 - 4000));
    QCOMPARE(between.highest, 19800 * 9000.0 / 10000);
}

void TstPrint::layoutScaleForOtherPaper()
{
    // The page in whole twips from the paper's exact size. Paper within the
    // range is drawn at its own size; other paper at the scale that brings it
    // to the nearest end of the range.
    const PaperRange range{15000, 18000};
    struct Case {
        QPageSize::PageSizeId size;
        double width, height;   // the paper in whole twips
        double drawnHeight;     // 0: the paper's own
    };
    for (const Case c : {Case{QPageSize::A4, 11906, 16838, 0}, Case{QPageSize::Letter, 12240, 15840, 0},
                         Case{QPageSize::A5, 8391, 11906, 15000}, Case{QPageSize::A3, 16838, 23811, 18000}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(c.size));
        QPrinterSurface surface(printer, range);
        const double k = c.drawnHeight > 0 ? c.drawnHeight / c.height : 1.0;
        QCOMPARE(surface.layoutScale(), k);
        QCOMPARE(surface.ScaleHeight(), c.drawnHeight > 0 ? c.drawnHeight : c.height);
        QCOMPARE(surface.ScaleWidth(), std::floor(c.width * k));
        surface.KillDoc();
    }
}

QTEST_MAIN(TstPrint)
#include "tst_print.moc"
