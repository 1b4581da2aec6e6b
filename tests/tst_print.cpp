#include "FilingFile.h"
#include "FilledForms.h"
#include "PaperFit.h"
#include "PdfReader.h"
#include "PdfText.h"
#include "PrintSteps.h"
#include "QPrinterSurface.h"
#include "RecordingSurface.h"
#include "Startup.h"
#include "TestFiles.h"
#include "TestForms.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QPrinter>

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace qv;
using namespace qv::test;

Q_DECLARE_METATYPE(void (*)(qv::PrinterSurface &))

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

// A single-line box in a frame 3000 wide: from 1000 across, 1500 wide and 315
// high, 500 down the frame.
struct FramedBox {
    Frame frame{QStringLiteral("FrameX"), 0, nullptr};
    TextBox box{QStringLiteral("TextX"), 0, false, 0, nullptr};
    FramedBox()
    {
        frame.Move(0, 0, 3000, 2000);
        box.setContainer(&frame);
        box.Move(1000, 500, 1500, 315);
    }
};

// The recorded lines of a fitted value, at one size, one under another from
// `top` (half a line higher where lifted), by the recording's metrics: lines
// 25 twips a point apart. Where a line's width decides the size, that size is
// found to a thousandth below the expected one.
void printedLines(const RecordingSurface &s, const QStringList &lines, double size, bool widthBound, QPointF top,
                  bool lifted)
{
    QCOMPARE(s.texts.size(), lines.size());
    const double printed = s.texts.first().size;
    if (widthBound)
        QVERIFY2(printed <= size && printed >= size * 0.999, qPrintable(QString::number(printed)));
    else
        QCOMPARE(printed, size);
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(s.texts[i].text, lines[i]);
        QCOMPARE(s.texts[i].size, printed);
        QCOMPARE(s.texts[i].x, top.x());
        QCOMPARE(s.texts[i].y, top.y() + printed * 25 * (i - (lifted ? 0.5 : 0)));
    }
}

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
    void linesStayInTheBox_data();
    void linesStayInTheBox();
    void theLargestSizeThatFits_data();
    void theLargestSizeThatFits();
    void fittingMeasuresEachCharacterABoundedNumberOfTimes();
    void risingLinesStopAtTheValueAbove_data();
    void risingLinesStopAtTheValueAbove();
    void textToTheFrame_data();
    void textToTheFrame();
    void longTextNeverStopsThePrint();
    void errorAbandonsTheJob();
    void pdfCutByAFullDiskIsAnError();
    void pdfTarget_data();
    void pdfTarget();
    void noPrinter();
    void paperRule_data();
    void paperRule();
    void spaceGlyphNamedSpace_data();
    void spaceGlyphNamedSpace();
    void textMapsLeftAlone_data();
    void textMapsLeftAlone();
    void pageOnThePaper_data();
    void pageOnThePaper();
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
    // The last character closes the line: one line that carries characters
    // stands at the box's top, as a text that fits does.
    QTest::newRow("one twip wider") << false << 2099.0 << ten << QStringList{ten, ""} << 0.0;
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
    PrintFittedTexts(page, {&b.box});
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
    // 50 full-width characters in a box 2100 wide and 315 high: 5 widths,
    // estimated 1312.5 high. At s points a character is 20s wide and "1" 10s,
    // so a line holds k characters while 20s(k - 1) + 10s <= 2100, and lines
    // are 25s high. Two lines hold the 50 at most at 2100 / 490 points (25 a
    // line, 214 twips high); three need 4.2 points (315 / 75), four 3.15.
    // The estimate's size (5.14 points) wraps into three lines, 386 twips.
    const QString text(50, QChar(u'长'));
    RecordingSurface s(14000, 19800);
    PrintPage page(s);
    Box low(true, 2100, 315);
    low.box.setText(text);
    PrintFittedTexts(page, {&low.box});
    QCOMPARE(s.texts.size(), 3);
    const double largest = 2100.0 / 490;
    QVERIFY2(s.texts.first().size <= largest && s.texts.first().size >= largest * 0.999,
             qPrintable(QString::number(s.texts.first().size)));
    QCOMPARE(s.texts[0].text, QString(25, QChar(u'长')));
    QCOMPARE(s.texts[1].text, QString(25, QChar(u'长')));
    QCOMPARE(s.texts[2].text, QString());
    // With room enough it keeps its size and just wraps.
    RecordingSurface t(14000, 19800);
    PrintPage roomy(t);
    Box high(true, 2100, 1400);
    high.box.setText(text);
    PrintFittedTexts(roomy, {&high.box});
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
    PrintFittedTexts(page, {&b.box});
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
    PrintFittedTexts(same, {&b.box});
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
    QPrinterSurface real(printer);
    RecordingSurface recording(14000, 19800);
    for (PrinterSurface *p : {static_cast<PrinterSurface *>(&real), static_cast<PrinterSurface *>(&recording)}) {
        p->setFontName(face);
        p->setFontSize(size);
        const QStringList expected = wrapByTheRule(*p, text, width);
        QVERIFY(expected.size() > 20);
        QCOMPARE(WrapLines(*p, text, width), expected);
    }
    // Unshaped, a line is as wide as its characters' advances in the faces'
    // own design units, at the exact size (not the whole pixel size the face
    // is drawn at). Qt keeps advances to a 64th of a pixel (1.2 twips at 1200
    // dpi): less than a fiftieth of a twip per character.
    QHash<char32_t, double> emsOf;   // each character's advance in ems, from the face that draws it
    auto ems = [&](const QString &character) {
        const char32_t c = character.toUcs4().value(0);
        if (!emsOf.contains(c)) {
            QFont f(face);
            f.setPixelSize(100);
            f.setStyleStrategy(QFont::PreferNoShaping);
            QTextLayout layout(character, f);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            double advance = 0;
            for (const QGlyphRun &run : layout.glyphRuns()) {
                QRawFont raw = run.rawFont();
                raw.setPixelSize(raw.unitsPerEm());
                for (const QPointF &a : raw.advancesForGlyphIndexes(run.glyphIndexes(), QRawFont::SeparateAdvances))
                    advance += a.x() / raw.unitsPerEm();
            }
            emsOf.insert(c, advance);
        }
        return emsOf.value(c);
    };
    for (const QString &line : WrapLines(real, text, width)) {
        double exact = 0;
        qsizetype characters = 0;
        for (qsizetype i = 0; i < line.size(); ++i, ++characters) {
            const qsizetype n = line.at(i).isHighSurrogate() ? 2 : 1;
            exact += ems(line.mid(i, n)) * size * 20;
            i += n - 1;
        }
        QVERIFY2(qAbs(real.TextWidth(line) - exact) <= 0.02 * double(characters) + 1e-6,
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(line).arg(real.TextWidth(line)).arg(exact)));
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

void TstPrint::linesStayInTheBox_data()
{
    // Recorded metrics at s points: a full-width character 20s twips wide,
    // "1" 10s, lines 25s high. A line holds characters while, with "1", they
    // are no wider than the box; the one that makes them wider stays on it.
    // The wrapped lines that carry characters are no taller than the box, at
    // the largest size that allows it; the worked sizes below are where two
    // line counts meet, or where one more character would close a line.
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("offset");   // the declaration's lowering; negative: a fitted text
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("widthBound");   // a line closing decides the size: found to a thousandth below it
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("lifted");   // half a line above the box's top
    const QString use = QStringLiteral("用于体外定性检测人尿液中的氯胺酮，适用于医疗机构及戒毒所初筛，阳性结果须经其他方法确认；本试剂盒采用"
                                       "竞争抑制免疫层析法，样本中的氯胺酮与膜上包被的偶联物竞争结合金标抗体");
    // 46 characters, 4.6 widths, in a box two lines high: the estimate gives
    // 6.92 points, at which lines hold 15 and four are needed (692 twips).
    // Three lines of 16 need 20s × 15 + 10s <= 2100: 2100 / 310 points, 63
    // twips high each at most.
    const QString t46 = use.left(46);
    QTest::newRow("shrunk, four lines left in a box of two: three")
        << true << 2100.0 << 525.0 << -1.0 << t46 << 2100.0 / 310 << true
        << QStringList{t46.left(16), t46.mid(16, 16), t46.mid(32)} << false;
    // 19 characters, under two widths, wrap 10 and 9 at 10.5 points: 525
    // twips in a box 500 high. Two lines fill it at 10 points, where a line
    // holds 11.
    const QString t19 = use.left(19);
    QTest::newRow("not shrunk, two lines taller than the box") << true << 2100.0 << 500.0 << -1.0 << t19 << 10.0 << false
                                                               << QStringList{t19.left(11), t19.mid(11)} << false;
    // 15 characters in a single-line box: one line holds them up to 2100 /
    // 290 points (the 15th closing it); two lines would be 315 twips at 6.3.
    const QString t15 = use.left(15);
    QTest::newRow("a single-line box, one and a half widths: one line")
        << false << 2100.0 << 315.0 << -1.0 << t15 << 2100.0 / 290 << true << QStringList{t15, QString()} << false;
    // Two characters and a closing line break: one line with characters, at
    // the box's size, at its top.
    QTest::newRow("a closing line break takes no room") << false << 2100.0 << 300.0 << -1.0 << QStringLiteral("甲乙\r\n")
                                                        << 10.5 << false << QStringList{"甲乙", ""} << false;
    QTest::newRow("two lines of a single-line box, lifted") << false << 2100.0 << 600.0 << -1.0
                                                            << QStringLiteral("甲乙\r\n丙丁") << 10.5 << false
                                                            << QStringList{"甲乙", "丙丁"} << true;
    // The declaration, 60 characters (120 bytes) 2110 wide and 600 high,
    // lowered by 1000: the estimate gives 6.5 points, where lines hold 16 and
    // four are 650 twips. At 6 points they hold 18 and four fill the box;
    // three would need 20, at 2110 / 390 points.
    const QString t60 = use.left(60);
    QTest::newRow("the declaration, shrunk, four lines filling the box")
        << true << 2110.0 << 600.0 << 1000.0 << t60 << 6.0 << false
        << QStringList{t60.left(18), t60.mid(18, 18), t60.mid(36, 18), t60.mid(54)} << false;
}

void TstPrint::linesStayInTheBox()
{
    QFETCH(bool, multiLine);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, offset);
    QFETCH(QString, text);
    QFETCH(double, size);
    QFETCH(bool, widthBound);
    QFETCH(QStringList, lines);
    QFETCH(bool, lifted);
    Box b(multiLine, float(width), float(height));
    b.box.setText(text);
    RecordingSurface s(14000, 19800);
    PrintPage page(s);
    page.BlockTop = 1000;
    if (offset < 0)
        PrintFittedTexts(page, {&b.box});
    else
        PrintDeclarationText(page, b.box, offset);
    printedLines(s, lines, size, widthBound, QPointF(1000, 1000 + std::max(offset, 0.0)), lifted);
}

void TstPrint::theLargestSizeThatFits_data()
{
    QTest::addColumn<bool>("real");   // the printer surface; else the recording
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("length");
    for (bool real : {true, false}) {
        for (int length : {40, 75, 130, 400, 2000}) {
            QTest::addRow("%s, a box two lines high, %d characters", real ? "printer" : "recording", length)
                << real << true << 7768.7 << 535.8 << length;
            QTest::addRow("%s, a single-line box, %d characters", real ? "printer" : "recording", length)
                << real << false << 5319.5 << 267.9 << length;
        }
        QTest::addRow("%s, a tall box, a text with line breaks", real ? "printer" : "recording")
            << real << true << 6850.3 << 931.2 << -1;
    }
}

void TstPrint::theLargestSizeThatFits()
{
    // Real values in boxes of the forms' sizes on A4: the lines printed are
    // the rule's wrap at the size printed, no taller than the box; a
    // thousandth larger, the rule's wrap would be taller than the box.
    QFETCH(bool, real);
    QFETCH(bool, multiLine);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, length);
    const QString value = QStringLiteral(
        "检测卡：硝酸纤维素膜、金标垫、样品垫；检测线：氯胺酮-BSA偶联物；质控线：羊抗鼠IgG抗体；样品垫经PBS缓冲液（pH 7.4，"
        "含0.5% BSA）处理；每盒25人份。用于体外定性检测人尿液中的氯胺酮（Ketamine, KET），检测限为1000 ng/mL。");
    QString text;
    if (length < 0) {
        for (int i = 0; i < 12; ++i)
            text += value.mid(i * 7, 9 + i) + QStringLiteral("\r\n");
    } else {
        while (text.size() < length)
            text += value;
        text.truncate(length);
    }
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("unused.pdf"));
    std::unique_ptr<PrinterSurface> surface;
    if (real)
        surface = std::make_unique<QPrinterSurface>(printer);
    else
        surface = std::make_unique<RecordingSurface>(14000, 19800);
    struct Noting final : ForwardingSurface {
        using ForwardingSurface::ForwardingSurface;
        QStringList lines;
        double size = 0;
        void Print(const QString &t) override
        {
            lines << t;
            size = FontSize();
        }
    } noting(*surface);
    noting.setFontName(QStringLiteral("宋体"));
    Box b(multiLine, float(width), float(height));
    b.box.setText(text);
    PrintPage page(noting);
    const double W = double(b.box.Width()) * page.ScaleX, H = double(b.box.Height()) * page.ScaleY;
    PrintFittedTexts(page, {&b.box});
    const auto inkedHeight = [&](const QStringList &lines) {
        qsizetype n = lines.size();
        while (n > 0 && lines[n - 1].isEmpty())
            --n;
        return double(n) * noting.FontSize() * 20 * (real ? 1 : 1.25);
    };
    noting.setFontSize(noting.size);
    QCOMPARE(noting.lines, wrapByTheRule(noting, text, W));
    QVERIFY2(inkedHeight(noting.lines) <= H * (1 + 1e-9), qPrintable(QString::number(noting.size)));
    if (noting.size < 10.5) {
        noting.setFontSize(noting.size * 1.001);
        QVERIFY2(inkedHeight(wrapByTheRule(noting, text, W)) > H, qPrintable(QString::number(noting.size)));
    }
    if (real)
        static_cast<QPrinterSurface &>(*surface).KillDoc();
}

void TstPrint::fittingMeasuresEachCharacterABoundedNumberOfTimes()
{
    // However long the text and however far it shrinks, the fitting measures
    // each character a bounded number of times: time linear in the text.
    struct Counting final : ForwardingSurface {
        using ForwardingSurface::ForwardingSurface;
        qint64 measured = 0;
        double TextWidth(const QString &t) override
        {
            measured += t.size();
            return ForwardingSurface::TextWidth(t);
        }
    };
    const QString piece = QStringLiteral("检测卡：硝酸纤维素膜、金标垫；BSA 7.4\r\n");
    for (int length : {1000, 10000, 100000}) {
        QString text;
        while (text.size() < length)
            text += piece;
        text.truncate(length);
        for (bool multiLine : {true, false}) {
            RecordingSurface s(14000, 19800);
            Counting counting(s);
            PrintPage page(counting);
            Box b(multiLine, 2100, 315);
            b.box.setText(text);
            PrintFittedTexts(page, {&b.box});
            QVERIFY(s.texts.first().size < 1);
            QVERIFY2(counting.measured <= 40 * qint64(length),
                     qPrintable(QStringLiteral("%1 characters measured for %2").arg(counting.measured).arg(length)));
        }
        // Fitted into the room up to its frame, the widest character found at
        // each size the fitting tries as well.
        RecordingSurface s(14000, 19800);
        Counting counting(s);
        PrintPage page(counting);
        FramedBox b;
        b.box.setText(text);
        PrintTextToFrame(page, b.box);
        QVERIFY(s.texts.first().size < 1);
        QVERIFY2(counting.measured <= 40 * qint64(length),
                 qPrintable(QStringLiteral("%1 characters measured for %2").arg(counting.measured).arg(length)));
    }
}

void TstPrint::risingLinesStopAtTheValueAbove_data()
{
    // Recorded metrics at 10.5 points: lines 262.5 high, a full-width
    // character 210 wide. A single-line box 600 high at 1600 down holds two
    // lines at their size; they rise half a line (131.25) where nothing stands
    // there, and no higher than the lines of a value above them reach.
    QTest::addColumn<double>("left");           // of the multi-line box above, 1000 down
    QTest::addColumn<double>("height");         // its height
    QTest::addColumn<QString>("above");         // what it holds
    QTest::addColumn<double>("firstLineY");     // of the box below
    const struct {
        const char *name;
        double left, height;
        const char *above;
        double firstLineY;
    } rows[] = {
        // Two lines above end at 1525: 75 below them is all the rise left.
        {"two lines above, reaching into the rise", 0, 600, "甲乙\r\n丙丁", 1525},
        {"one line above, ending at 1262.5", 0, 600, "甲乙", 1468.75},
        {"nothing above", 0, 600, "", 1468.75},
        // The lines below are 420 wide, from 1000 across; those above from 3200.
        {"two lines above beside the lines", 2200, 600, "甲乙\r\n丙丁", 1468.75},
        // Three lines above, in a box 800 high, end at 1787.5, below the box's top.
        {"lines above past the box's top", 0, 800, "甲\r\n乙\r\n丙", 1600},
    };
    for (const auto &r : rows) {
        for (bool upperFirst : {true, false}) {
            QTest::addRow("%s, %s", r.name, upperFirst ? "printed first" : "printed after")
                << r.left << r.height << QString::fromUtf8(r.above) << r.firstLineY;
        }
    }
}

void TstPrint::risingLinesStopAtTheValueAbove()
{
    QFETCH(double, left);
    QFETCH(double, height);
    QFETCH(QString, above);
    QFETCH(double, firstLineY);
    const bool upperFirst = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("first"));
    Box upper(true, 2100, float(height));
    upper.box.Move(float(left), 0, 2100, float(height));
    upper.box.setText(above);
    Box lower(false, 2100, 600);
    lower.box.Move(0, 600, 2100, 600);
    lower.box.setText(QStringLiteral("戊己\r\n庚辛"));
    RecordingSurface s(14000, 19800);
    PrintPage page(s);
    page.BlockTop = 1000;
    if (upperFirst)
        PrintFittedTexts(page, {&upper.box, &lower.box});
    else
        PrintFittedTexts(page, {&lower.box, &upper.box});
    // The lines above stand from their box's top, as they always do.
    QList<RecordingSurface::Text> below, upperLines;
    for (const auto &t : s.texts)
        (t.text == u"戊己" || t.text == u"庚辛" ? below : upperLines) << t;
    for (qsizetype i = 0; i < upperLines.size(); ++i)
        QCOMPARE(upperLines[i].y, 1000 + 262.5 * double(i));
    QCOMPARE(below.size(), 2);
    QCOMPARE(below[0].text, QStringLiteral("戊己"));
    QCOMPARE(below[0].size, 10.5);
    QCOMPARE(below[0].y, firstLineY);
    QCOMPARE(below[1].y, firstLineY + 262.5);
}

void TstPrint::textToTheFrame_data()
{
    // The box stands at 2000 across and 1500 down; its frame's right line at
    // 4000, its room ends three points (60 twips) short of it: 1940 wide.
    // Recorded metrics at s points: a full-width character 20s wide, "1" 10s,
    // lines 25s high. A line closes once it and "1" pass the wrap's width,
    // 1940 less what the closing character may pass it by (20s - 10s): after
    // k characters when 20s(k + 1) > 1940. The box is 315 high.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("widthBound");   // a line closing decides the size: found to a thousandth below it
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("lifted");       // half a line above the box's top
    const QString nine(9, QChar(u'字')), ten(10, QChar(u'字')), twenty(20, QChar(u'字'));
    // 1890 wide, wider than the box (1500), inside the room: as it stands.
    QTest::newRow("nine ideographs, one line as they stand") << nine << 10.5 << false << QStringList{nine} << false;
    // 2100: past the room. One line holds ten up to 9.7 points (1940 wide);
    // two would be 50s high, more than 315 from 6.3 points.
    QTest::newRow("ten ideographs, one smaller line") << ten << 9.7 << true << QStringList{ten, QString()} << false;
    // Two lines of twenty up to 4.85 points (1940 wide each), 242.5 high;
    // three would need 4.2.
    QTest::newRow("forty ideographs, two lines, risen") << twenty + twenty << 4.85 << true
                                                       << QStringList{twenty, twenty, QString()} << true;
}

void TstPrint::textToTheFrame()
{
    QFETCH(QString, text);
    QFETCH(double, size);
    QFETCH(bool, widthBound);
    QFETCH(QStringList, lines);
    QFETCH(bool, lifted);
    FramedBox b;
    b.box.setText(text);
    RecordingSurface s(14000, 19800);
    s.setFontName(QStringLiteral("黑体"));   // the face before: the box's own is taken
    PrintPage page(s);
    page.BlockTop = 1000;
    PrintTextToFrame(page, b.box);
    printedLines(s, lines, size, widthBound, QPointF(2000, 1500), lifted);
    if (QTest::currentTestFailed())
        return;
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(s.texts[i].face, QString::fromUtf16(b.box.fontSpec().face));
        QVERIFY(2000 + double(lines[i].size()) * 20 * s.texts[i].size <= 3940 + 1e-9);
    }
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

namespace {

// A filled form printing to a PDF file through the printer of the print
// dialog, as the Print command does.
struct PdfJob {
    std::shared_ptr<QPrinter> printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    KindForm f;
    explicit PdfJob(const QString &pdf)
        : f(QStringLiteral("SQB_JNZC"), kA4Paper, 9000, std::make_shared<QPrinterSource>(printer))
    {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        fillDomesticRegistration(*f);
    }
    int print() { return errorOf([&] { f->subFilePrint(); }); }
};

QByteArray contentsOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TstPrint::pdfCutByAFullDiskIsAnError()
{
    // A disk that fills up while the PDF is written: the print fails with the
    // printer error instead of passing for done, and the PDF printed before
    // under that name stays whole, nothing left beside it.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cut.pdf");
    PdfJob job(pdf);
    QCOMPARE(job.print(), 0);
    const QByteArray earlier = contentsOf(pdf);
    QVERIFY(isCompletePdf(pdf));
    job.f->textVerifyCode()->setText(QStringLiteral("NEWCODE1"));
    int error = 0;
    {
        const LimitedResource fileSize(RLIMIT_FSIZE, 20000);
        error = job.print();
    }
    QCOMPARE(error, 482);
    QCOMPARE(contentsOf(pdf), earlier);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"cut.pdf"});

    // The same printer prints complete files again once there is room.
    QCOMPARE(job.print(), 0);
    QVERIFY(isCompletePdf(pdf));
    QVERIFY(contentsOf(pdf) != earlier);
}

void TstPrint::pdfTarget_data()
{
    QTest::addColumn<QString>("make");   // what stands at the PDF's name
    QTest::addColumn<int>("error");
    QTest::newRow("a named pipe") << "fifo" << 75;
    QTest::newRow("a link to a named pipe") << "link to fifo" << 75;
    QTest::newRow("a folder") << "folder" << 75;
    QTest::newRow("a read-only file") << "read-only" << 75;
    QTest::newRow("in a folder that is not there") << "no folder" << 75;
    QTest::newRow("nothing: a new file") << "nothing" << 0;
    QTest::newRow("a file of its own permissions") << "file 0640" << 0;
    QTest::newRow("a link to a file") << "link to file" << 0;
}

void TstPrint::pdfTarget()
{
    // Print refuses a PDF target that a save would not replace, before it
    // draws anything and without opening it (a named pipe would wait for a
    // reader for ever); other targets are replaced as a save replaces its
    // file: through a link, keeping a replaced file's permissions, giving a
    // new one those the process's mask leaves.
    QFETCH(QString, make);
    QFETCH(int, error);
    QTemporaryDir dir;
    QString pdf = dir.filePath("form.pdf");
    const QString real = dir.filePath("real.pdf");
    const QByteArray old = "an earlier file";
    if (make == u"fifo" || make == u"link to fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(real).constData(), 0600), 0);
        QVERIFY(QFile::link(real, pdf));
        if (make == u"fifo")
            pdf = real;
    } else if (make == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir("form.pdf"));
    } else if (make == u"read-only" || make == u"file 0640") {
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        f.close();
        QVERIFY(::chmod(QFile::encodeName(pdf).constData(), make == u"read-only" ? 0444 : 0640) == 0);
    } else if (make == u"no folder") {
        pdf = dir.filePath("missing/form.pdf");
    } else if (make == u"link to file") {
        QFile f(real);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        f.close();
        QVERIFY(QFile::link(real, pdf));
    }
    PdfJob job(pdf);
    ::alarm(30);   // a print that waits on the pipe ends the test here
    QCOMPARE(job.print(), error);
    ::alarm(0);
    struct stat st {};
    if (error) {
        if (make.endsWith(u"fifo")) {
            QCOMPARE(::lstat(QFile::encodeName(real).constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
        } else if (make == u"read-only") {
            QCOMPARE(contentsOf(pdf), old);
        } else if (make == u"folder") {
            QVERIFY(QFileInfo(pdf).isDir());
        }
        QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
        return;
    }
    QVERIFY(isCompletePdf(pdf));
    QCOMPARE(::stat(QFile::encodeName(pdf).constData(), &st), 0);
    if (make == u"file 0640") {
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    } else if (make == u"nothing") {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(st.st_mode & 07777, mode_t(0666 & ~mask));
    } else if (make == u"link to file") {
        QVERIFY(QFileInfo(pdf).isSymLink());
        QVERIFY(isCompletePdf(real));
    }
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

namespace {

// Drawings of a form's own content (and one value) whose overlaps on a paper
// are worked out by hand: sx and sy are the paper's width and height over the
// design grid's. 10.5-point ideographs are 210 twips wide.
using Drawing = void (*)(PrinterSurface &);

void box(PrinterSurface &p, double top, double bottom)
{
    p.Line(1000, top, 9000, top);
    p.Line(1000, top, 1000, bottom);
}

void text(PrinterSurface &p, double x, double y, const QString &t,
          PrinterSurface::TextKind kind = PrinterSurface::TextKind::Own)
{
    p.setFontName(QStringLiteral("宋体"));
    p.setFontSize(10.5);
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.setTextKind(kind);
    p.Print(t);
}

double sx(PrinterSurface &p) { return p.ScaleWidth() / 14000; }
double sy(PrinterSurface &p) { return p.ScaleHeight() / 19800; }

void footer(PrinterSurface &p, double fraction)
{
    p.setFontSize(9);
    p.setCurrentX(1000);
    p.setCurrentY(p.ScaleHeight() * fraction);
    p.Print(QStringLiteral("本表必须使用"));
}

Paper paperOfSize(double width, double height)
{
    Paper paper;
    paper.width = width;
    paper.height = height;
    paper.resolution = 1200;
    paper.lineDots = 4;   // 4.8 twips
    return paper;
}

} // namespace

void TstPrint::paperRule_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<double>("width");    // the paper, in twips
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("own");        // the paper's own page; else the A4 page

    const Drawing clear = [](PrinterSurface &p) {
        box(p, 1980, 1980 + 10000 * sy(p));
        text(p, 1500, 2500, QStringLiteral("中国体外诊断"));
        footer(p, 0.95);
    };
    QTest::newRow("nothing overlaps, Legal") << clear << 12240.0 << 20160.0 << true;
    QTest::newRow("nothing overlaps, A3") << clear << 16838.0 << 23811.0 << true;
    // A sheet smaller than A4 either way (to the point, as A4 is matched:
    // 595 by 842) prints the A4 page scaled, however well its own layout fits.
    QTest::newRow("nothing overlaps, Letter: shorter than A4") << clear << 12240.0 << 15840.0 << false;
    QTest::newRow("nothing overlaps, A5: smaller than A4") << clear << 8391.0 << 11906.0 << false;
    QTest::newRow("nothing overlaps, A4 on its side: shorter") << clear << 16838.0 << 11906.0 << false;
    QTest::newRow("nothing overlaps, Ledger: shorter than A4") << clear << 24480.0 << 15840.0 << false;
    QTest::newRow("nothing overlaps, 594 points wide") << clear << 11880.0 << 20160.0 << false;
    QTest::newRow("nothing overlaps, 595 points wide") << clear << 11900.0 << 20160.0 << true;
    QTest::newRow("nothing overlaps, 841 points high") << clear << 12240.0 << 16820.0 << false;
    QTest::newRow("nothing overlaps, 842 points high") << clear << 12240.0 << 16840.0 << true;
    // A box 9000 below the first one's top, unscaled, while the first grows
    // with the page: they cross where sy > 0.9, on Legal and not on a sheet
    // 8.5 by 12 inches.
    const Drawing unscaledBelow = [](PrinterSurface &p) {
        box(p, 1980, 1980 + 10000 * sy(p));
        box(p, 1980 + 9000, 1980 + 9000 + 2000 * sy(p));
        footer(p, 0.95);
    };
    QTest::newRow("boxes clear, 8.5 by 12 inches") << unscaledBelow << 12240.0 << 17280.0 << true;
    QTest::newRow("boxes crossing, Legal") << unscaledBelow << 12240.0 << 20160.0 << false;
    // A box ending a twip above the footer: its bottom line, 4.8 twips wide,
    // reaches the footer. Three twips above, half the line stops short of it.
    const Drawing lineOnFooter = [](PrinterSurface &p) {
        box(p, 1980, p.ScaleHeight() * 0.9 - 1);
        footer(p, 0.9);
    };
    const Drawing lineAboveFooter = [](PrinterSurface &p) {
        box(p, 1980, p.ScaleHeight() * 0.9 - 3);
        footer(p, 0.9);
    };
    QTest::newRow("the footer on a box's line") << lineOnFooter << 12240.0 << 20160.0 << false;
    QTest::newRow("the footer clear of a box's line") << lineAboveFooter << 12240.0 << 20160.0 << true;
    // Two rows 240 design twips apart: 144 twips on A5, less than the ink of
    // a line of ideographs; 289 on A3, more than their em. 120 apart: 122
    // twips on Legal.
    const Drawing rows = [](PrinterSurface &p) {
        text(p, 1000, 3000, QStringLiteral("中国体外诊断"));
        text(p, 1000, 3000 + 240 * sy(p), QStringLiteral("试剂注册申请"));
        footer(p, 0.95);
    };
    const Drawing closeRows = [](PrinterSurface &p) {
        text(p, 1000, 3000, QStringLiteral("中国体外诊断"));
        text(p, 1000, 3000 + 120 * sy(p), QStringLiteral("试剂注册申请"));
        footer(p, 0.95);
    };
    QTest::newRow("rows over rows, A5") << rows << 8391.0 << 11906.0 << false;
    QTest::newRow("rows apart, A3") << rows << 16838.0 << 23811.0 << true;
    QTest::newRow("rows over rows, Legal") << closeRows << 12240.0 << 20160.0 << false;
    // What a box holds never decides the page.
    const Drawing valueUnderRow = [](PrinterSurface &p) {
        text(p, 1000, 3000, QStringLiteral("中国体外诊断"));
        text(p, 1000, 3000 + 120 * sy(p), QStringLiteral("试剂注册申请"), PrinterSurface::TextKind::Value);
        footer(p, 0.95);
    };
    QTest::newRow("a box's value over a row, Legal") << valueUnderRow << 12240.0 << 20160.0 << true;
    QTest::newRow("a box's value over a row, Executive: smaller than A4") << valueUnderRow << 10440.0 << 15120.0 << false;
    // A mark printed where its box glyph stands is one text with it.
    const Drawing mark = [](PrinterSurface &p) {
        text(p, 1000, 3000, QStringLiteral("√"));
        text(p, 1000, 3000, QStringLiteral("＃"));
        text(p, 1000, 3000, QStringLiteral("□1．申请表"));
        footer(p, 0.95);
    };
    QTest::newRow("a mark in its box glyph") << mark << 12240.0 << 20160.0 << true;
    // Six ideographs from 1500 end at 2760; a line down at 1000 + 1500 sx
    // stands at 1899 on A5 and at 2311 on Legal (through them), at 2804 on A3
    // (beyond them).
    const Drawing textOverLine = [](PrinterSurface &p) {
        text(p, 1500, 3000, QStringLiteral("中国体外诊断"));
        p.Line(1000 + 1500 * sx(p), 2900, 1000 + 1500 * sx(p), 3400);
        footer(p, 0.95);
    };
    QTest::newRow("text across a line, A5") << textOverLine << 8391.0 << 11906.0 << false;
    QTest::newRow("text across a line, Legal") << textOverLine << 12240.0 << 20160.0 << false;
    QTest::newRow("text beside a line, A3") << textOverLine << 16838.0 << 23811.0 << true;
    // Rows overlapping on every paper: A4 prints its own page whatever
    // overlaps, also where a printer's A4 is whole points (595 by 842).
    const Drawing overlapping = [](PrinterSurface &p) {
        text(p, 1000, 3000, QStringLiteral("中国体外诊断"));
        text(p, 1000, 3100, QStringLiteral("试剂注册申请"));
        footer(p, 0.95);
    };
    QTest::newRow("overlapping, A4") << overlapping << 11906.0 << 16838.0 << true;
    QTest::newRow("overlapping, A4 in whole points") << overlapping << 11900.0 << 16840.0 << true;
    QTest::newRow("overlapping, A4 landscape") << overlapping << 16838.0 << 11906.0 << false;
    QTest::newRow("overlapping, Letter") << overlapping << 12240.0 << 15840.0 << false;
    QTest::newRow("overlapping, A3") << overlapping << 16838.0 << 23811.0 << false;
}

void TstPrint::paperRule()
{
    QFETCH(Drawing, drawing);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, own);
    const QSizeF page = FitPaper(paperOfSize(width, height), drawing).page;
    QCOMPARE(page, own ? QSizeF(width, height) : QSizeF(11906, 16838));
}

namespace {

// A PDF as Qt writes one: numbered objects, a cross-reference table giving
// each one's place, a trailer. Object 1 is a font naming its text map,
// object 2; object 3 a stream no font names, holding the same map.
QByteArray pdfFile(const QList<QByteArray> &objects)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> at;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        at << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : at)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " >>\nstartxref\n" +
           QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

QByteArray streamOf(const QByteArray &body, const QByteArray &extra = {})
{
    return "<< /Length " + QByteArray::number(body.size()) + extra + " >>\nstream\n" + body + "\nendstream";
}

// A stream whose length is an object of its own, by its number ("/Length 4 0 R").
QByteArray streamWithLengthObject(const QByteArray &body, int lengthObject)
{
    return "<< /Length " + QByteArray::number(lengthObject) + " 0 R >>\nstream\n" + body + "\nendstream";
}

// The font's map given as it was (object 2), and the stream no font names
// (object 3) holding the other. Where the map's length is an object of its
// own, that is object 4, holding the length.
QByteArray fontFile(const QByteArray &map, const QByteArray &other, bool lengthObject = false)
{
    const QByteArray font = "<< /Type /Font /Subtype /Type0 /ToUnicode 2 0 R >>";
    if (!lengthObject)
        return pdfFile({font, streamOf(map), streamOf(other)});
    return pdfFile({font, streamWithLengthObject(map, 4), streamOf(other), QByteArray::number(map.size())});
}

QByteArray fontFile(const QByteArray &map) { return fontFile(map, map); }

} // namespace

void TstPrint::spaceGlyphNamedSpace_data()
{
    // A font's text map as Qt's PDF writer makes it, and what it becomes.
    QTest::addColumn<QByteArray>("map");
    QTest::addColumn<QByteArray>("becomes");
    QTest::addColumn<int>("renamed");
    QTest::addColumn<bool>("lengthObject");   // the map's length an object of its own ("/Length 4 0 R")
    const QByteArray head = "beginbfchar\n";
    const auto row = [](const char *name, const QByteArray &map, const QByteArray &becomes, int renamed) {
        QTest::newRow(name) << map << becomes << renamed << false;
        QTest::addRow("%s, its length an object of its own", name) << map << becomes << renamed << true;
    };
    row("the space glyph named a tab", head + "<0003> <0009>\n<0004> <4E2D>\nendbfchar\n",
        head + "<0003> <0020>\n<0004> <4E2D>\nendbfchar\n", 1);
    row("a face with a glyph of its own for the space", head + "<0003> <0009>\n<0005> <0020>\nendbfchar\n",
        head + "<0003> <0009>\n<0005> <0020>\nendbfchar\n", 0);
    row("in a range of one glyph", "beginbfrange\n<0003> <0003> <0009>\nendbfrange\n",
        "beginbfrange\n<0003> <0003> <0020>\nendbfrange\n", 1);
    row("in a range's list", "beginbfrange\n<0002> <0004> [<4E2D> <0009> <56FD>]\nendbfrange\n",
        "beginbfrange\n<0002> <0004> [<4E2D> <0020> <56FD>]\nendbfrange\n", 1);
    row("a range counting up from a tab is left", "beginbfrange\n<0003> <0004> <0009>\nendbfrange\n",
        "beginbfrange\n<0003> <0004> <0009>\nendbfrange\n", 0);
    row("a source code 0009 is not a destination", head + "<0009> <4E2D>\nendbfchar\n",
        head + "<0009> <4E2D>\nendbfchar\n", 0);
}

void TstPrint::spaceGlyphNamedSpace()
{
    // The map a font names, found through the cross-reference table, is
    // renamed in place; the stream no font names is left as it is.
    QFETCH(QByteArray, map);
    QFETCH(QByteArray, becomes);
    QFETCH(int, renamed);
    QFETCH(bool, lengthObject);
    QByteArray file = fontFile(map, map, lengthObject);
    const QByteArray expected = fontFile(becomes, map, lengthObject);
    QCOMPARE(expected.size(), file.size());
    const TextMapRenaming done = mapSpaceGlyphsToSpace(file);
    QCOMPARE(done.renamed, renamed);
    QCOMPARE(done.maps, 1);
    QCOMPARE(done.untouched, QStringList());
    QCOMPARE(file, expected);
}

void TstPrint::textMapsLeftAlone_data()
{
    // Shapes of file or map that the renaming does not read: each is left
    // byte for byte as it was and named, never half changed.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("why");
    const QByteArray map = "beginbfchar\n<0003> <0009>\nendbfchar\n";
    const QByteArray font = "<< /Type /Font /ToUnicode 2 0 R >>";
    QTest::newRow("compressed") << pdfFile({font, streamOf(map, " /Filter /FlateDecode")}) << "text map 2: compressed";
    QByteArray longer = pdfFile({font, "<< /Length " + QByteArray::number(map.size() + 5) + " >>\nstream\n" + map +
                                           "\nendstream"});
    QTest::newRow("a length past the stream's end") << longer << "text map 2: its length does not end at the stream's end";
    QByteArray shorter = pdfFile({font, "<< /Length 10 >>\nstream\n" + map + "\nendstream"});
    QTest::newRow("a length short of the stream's end") << shorter << "text map 2: its length does not end at the stream's end";
    QByteArray moved = fontFile(map);
    const qsizetype entry = moved.indexOf(" 00000 n \n", moved.indexOf("xref")) + 10;   // object 2's entry
    const QByteArray wrong = QByteArray::number(moved.indexOf("3 0 obj")).rightJustified(10, '0');
    moved.replace(entry, 10, wrong);
    QTest::newRow("an object not where the table says") << moved << "text map 2: not where the cross-reference table says";
    // A length that is an object of its own, found through the table: one
    // the table lacks, one not where the table says (there stands another
    // object holding the right length), one short of the stream's end.
    QByteArray noLength = fontFile(map, map, true);
    noLength.replace(noLength.indexOf("/Length 4 0 R"), 13, "/Length 7 0 R");
    QTest::newRow("a length object the table lacks") << noLength << "text map 2: no stream of a known length";
    QByteArray lengthMoved = pdfFile({font, streamWithLengthObject(map, 4), streamOf(map), "10",
                                      QByteArray::number(map.size())});
    const auto entryOf = [&](const char *object) {
        return QByteArray::number(lengthMoved.indexOf(object)).rightJustified(10, '0') + " 00000 n";
    };
    lengthMoved.replace(lengthMoved.indexOf(entryOf("4 0 obj"), lengthMoved.indexOf("xref")), 10,
                        entryOf("5 0 obj").left(10));
    QTest::newRow("a length object not where the table says") << lengthMoved << "text map 2: no stream of a known length";
    QTest::newRow("a length object short of the stream's end")
        << pdfFile({font, streamWithLengthObject(map, 4), streamOf(map), "10"})
        << "text map 2: its length does not end at the stream's end";
    QByteArray noTable = fontFile(map);
    noTable.replace(noTable.indexOf("startxref"), 9, "startxreF");
    QTest::newRow("no cross-reference table") << noTable << "the file: no cross-reference table";
    QByteArray updated = fontFile(map);
    updated.replace(updated.indexOf("<< /Size"), 8, "<< /Prev 9 /Size");
    QTest::newRow("an updated file") << updated << "the file: updated after it was written";
}

void TstPrint::textMapsLeftAlone()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, why);
    const QByteArray before = file;
    const TextMapRenaming done = mapSpaceGlyphsToSpace(file);
    QCOMPARE(done.untouched, QStringList{why});
    QCOMPARE(done.renamed, 0);
    QCOMPARE(file, before);
}

void TstPrint::pageOnThePaper_data()
{
    // The paper in whole twips from its exact size; the layout drawn on the
    // page the fit gives: the paper's own, or A4 scaled onto the paper by the
    // smaller of its proportions to A4, its lines (4 dots at 1200 dpi) too.
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<double>("k");   // layout twips per paper twip
    // Where the page's corner stands, in paper twips from the printable
    // area's: a scaled page is the A4 print's image (the A4 sheet, the page
    // 200 twips from its corner as the print dialog's 10-point margins put
    // it), centred on the printable area. The PDF printer leaves 10 points
    // (200 twips) all round, so the printable area is the paper less 400
    // twips each way.
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("wholeSheet");   // the printer set to draw on the whole sheet
    const QSizeF a4(11906, 16838);
    QTest::newRow("A4") << int(QPageSize::A4) << 11906.0 << 16838.0 << a4 << 1.0 << QPointF() << false;
    QTest::newRow("Legal, its own") << int(QPageSize::Legal) << 12240.0 << 20160.0 << QSizeF(12240, 20160) << 1.0
                                    << QPointF() << false;
    // The A4 sheet at 15840 / 16838: 11200.3 by 15840, on 11840 by 15440.
    const double letter = 15840 / 16838.0;
    QTest::newRow("Letter, A4 by its height") << int(QPageSize::Letter) << 12240.0 << 15840.0 << a4 << 1 / letter
                                              << QPointF((11840 - 11906 * letter) / 2 + 200 * letter, -200 + 200 * letter)
                                              << false;
    // At 8391 / 11906: 8391 by 11867.0, on 7991 by 11506.
    const double a5 = 8391 / 11906.0;
    QTest::newRow("A5, A4 by its width") << int(QPageSize::A5) << 8391.0 << 11906.0 << a4 << 1 / a5
                                         << QPointF(-200 + 200 * a5, (11506 - 16838 * a5) / 2 + 200 * a5) << false;
    // At 23811 / 16838: 16836.6 by 23811, on 16438 by 23411.
    const double a3 = 23811 / 16838.0;
    QTest::newRow("A3, A4 by its height") << int(QPageSize::A3) << 16838.0 << 23811.0 << a4 << 1 / a3
                                          << QPointF((16438 - 11906 * a3) / 2 + 200 * a3, -200 + 200 * a3) << false;
    // A printer set to draw on the whole sheet: the printable area is the paper.
    QTest::newRow("Letter, the whole sheet printable") << int(QPageSize::Letter) << 12240.0 << 15840.0 << a4
                                                       << 1 / letter
                                                       << QPointF((12240 - 11906 * letter) / 2 + 200 * letter, 200 * letter)
                                                       << true;
}

void TstPrint::pageOnThePaper()
{
    QFETCH(int, size);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QSizeF, page);
    QFETCH(double, k);
    QFETCH(QPointF, offset);
    QFETCH(bool, wholeSheet);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(size)));
    printer.setFullPage(wholeSheet);
    Paper seen;
    QPrinterSurface surface(printer, [&](const Paper &paper) {
        seen = paper;
        return page == QSizeF(paper.width, paper.height) ? ownPage(paper) : scaledA4(paper);
    });
    QCOMPARE(seen.width, width);
    QCOMPARE(seen.height, height);
    QCOMPARE(seen.resolution, printer.resolution());
    QVERIFY2(std::abs(surface.layoutScale() / k - 1) < 1e-12, qPrintable(QString::number(surface.layoutScale())));
    QCOMPARE(surface.ScaleWidth(), page.width());
    QCOMPARE(surface.ScaleHeight(), page.height());
    surface.Line(1000, 2000, 9000, 2000);
    surface.EndDoc();
    QFile file(printer.outputFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto strokes = PdfReader(file.readAll()).strokes(1);
    QCOMPARE(strokes.size(), 1);
    QVERIFY(qAbs(strokes[0].width - 4 / k) < 1e-6);
    // In the printer's pixels from the printable area's corner, to a
    // thousandth of a pixel (a thousandth of a twip and more).
    QCOMPARE(printer.pageLayout().margins(QPageLayout::Point), QMarginsF(10, 10, 10, 10));
    QCOMPARE(printer.fullPage(), wholeSheet);
    const auto pixels = [](double twips) { return twips * 1200 / 1440; };
    const QLineF expected(pixels(offset.x() + 1000 / k), pixels(offset.y() + 2000 / k), pixels(offset.x() + 9000 / k),
                          pixels(offset.y() + 2000 / k));
    QVERIFY2((strokes[0].device.p1() - expected.p1()).manhattanLength() < 1e-3 &&
                 (strokes[0].device.p2() - expected.p2()).manhattanLength() < 1e-3,
             qPrintable(QStringLiteral("drawn from %1, %2 to %3, %4 instead of %5, %6 to %7, %8")
                            .arg(strokes[0].device.x1())
                            .arg(strokes[0].device.y1())
                            .arg(strokes[0].device.x2())
                            .arg(strokes[0].device.y2())
                            .arg(expected.x1())
                            .arg(expected.y1())
                            .arg(expected.x2())
                            .arg(expected.y2())));
    QVERIFY((surface.pageOffset() - offset).manhattanLength() < 1e-6);
}

QTEST_MAIN(TstPrint)
#include "tst_print.moc"
