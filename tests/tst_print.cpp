#include "FilledForms.h"
#include "PrintSteps.h"
#include "QPrinterSurface.h"
#include "RecordingSurface.h"
#include "Startup.h"
#include "TestPrinting.h"
#include "TestServices.h"
#include "domestic_registration/frmSQB_JNZC.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;
using namespace qv::test;

namespace {

const QSizeF kGrid = kDesignGrid;
const QSizeF kA4 = kA4Paper;

struct Printed {
    RecordingMessages messages;
    frmSQB_JNZC form{messages};
    RecordingPrinter printer;
    RecordingSurface *surface;
    double sx = 1, sy = 1, H = 0;

    explicit Printed(QSizeF paper, bool filled = false) : printer(paper), surface(printer.surface.get())
    {
        if (filled)
            fillDomesticRegistration(form);
        else
            form.textVerifyCode()->setText(QStringLiteral("ABCDEF12"));
        sx = std::trunc(paper.width()) / 14000;
        sy = std::trunc(paper.height()) / 19800;
        H = paper.height();
    }
    void print() { printer.print(form); }
    const RecordingSurface::Text *find(int page, const QString &text) const { return printer.find(page, text); }
    bool hasLine(int page, double x1, double y1, double x2, double y2) const
    {
        return printer.hasLine(page, x1, y1, x2, y2);
    }
};

struct Expect {
    int page;
    QString text;
    double x, y;
    QString face;
    double size;
};

void checkTexts(const Printed &p, const QList<Expect> &expected)
{
    for (const Expect &e : expected) {
        const auto *t = p.find(e.page, e.text);
        QVERIFY2(t, qPrintable(QStringLiteral("page %1 lacks \"%2\"").arg(e.page).arg(e.text)));
        QVERIFY2(qAbs(t->x - e.x) < 1e-6 && qAbs(t->y - e.y) < 1e-6,
                 qPrintable(QStringLiteral("\"%1\" at %2, %3 instead of %4, %5").arg(e.text).arg(t->x).arg(t->y).arg(e.x).arg(e.y)));
        QCOMPARE(t->face, e.face);
        QCOMPARE(t->size, e.size);
    }
}

void checkBox(const Printed &p, int page, double L, double R, double T, double B, std::optional<double> cell)
{
    QVERIFY(p.hasLine(page, L, T, R, T));
    QVERIFY(p.hasLine(page, L, B, R, B));
    QVERIFY(p.hasLine(page, L, T, L, B));
    QVERIFY(p.hasLine(page, R, T, R, B));
    if (cell) {
        QVERIFY(p.hasLine(page, L, T + 280, *cell, T + 280));
        QVERIFY(p.hasLine(page, *cell, T, *cell, T + 280));
    }
}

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
    void page1_data();
    void page1();
    void page2_data();
    void page2();
    void page3_data();
    void page3();
    void choiceMarks();
    void fittedText_data();
    void fittedText();
    void fittedTextShrinks();
    void fullWidthEstimate();
    void longTextNeverStopsThePrint();
    void errorAbandonsTheJob();
    void noPrinter();
    void layoutScaleForOtherPaper();
    void pdfText();
};

void TstPrint::driver()
{
    Printed p(kGrid);
    p.print();
    QCOMPARE(p.surface->pages(), 3);
    QVERIFY(p.surface->ended);
    QVERIFY(!p.surface->killed);
}

void TstPrint::page1_data()
{
    QTest::addColumn<QSizeF>("paper");
    QTest::newRow("design grid") << kGrid;
    QTest::newRow("A4") << kA4;
}

void TstPrint::page1()
{
    QFETCH(QSizeF, paper);
    Printed p(paper);
    p.print();
    const double sx = p.sx, sy = p.sy, W = paper.width();
    const QString song = QStringLiteral("宋体"), hei = QStringLiteral("黑体");
    const double t1 = 1980, t2 = 1980 + 975 * sy, t3 = t2 + 6975;
    // Headings centred on the page width: 9 half-width characters at 15.75 pt, 13 full-width at 21.75 pt.
    checkTexts(p, {
        {1, "Vashtorel", W / 2 - 9 * 157.5 / 2, 900, hei, 15.75},
        {1, "境内体外诊断试剂注册申请表", W / 2 - 13 * 435.0 / 2, 1450, song, 21.75},
        {1, "申请事项", 1020, t1 + 40, hei, 10.5},
        {1, "1.注册分类：", 1000 + 120 * sx, t1 + 480 * sy, song, 10.5},
        {1, "●三类", 1000 + 2760 * sx, t1 + 480 * sy, song, 10.5},
        {1, "产品情况", 1020, t2 + 40, hei, 10.5},
        {1, "2.产品名称：", 1000 + 120 * sx, t2 + 600 * sy, song, 10.5},
        {1, "11.与", 1000 + 120 * sx, t2 + 6600 * sy, song, 10.5},
        {1, "检测相关", 1000 + 6600 * sx, t2 + 6600 * sy, song, 10.5},
        {1, "●否", 1000 + 9480 * sx, t2 + 6600 * sy, song, 10.5},
        {1, "○麻醉药品", 1000 + 1080 * sx, t2 + 6600 * sy, song, 10.5},
        {1, "○精神药品", 1000 + 2520 * sx, t2 + 6600 * sy, song, 10.5},
        {1, "○医疗用毒性药品", 1000 + 4200 * sx, t2 + 6600 * sy, song, 10.5},
        {1, "申请人", 1020, t3 + 40, hei, 10.5},
        {1, "12.名    称：", 1000 + 120 * sx, t3 + 870 * sy, song, 10.5},
        {1, "邮政编码:", 1000 + 8040 * sx, t3 + 1920 * sy, song, 10.5},
        {1, "●本机构负责缴费", 1000 + 8040 * sx, t3 + 240 * sy, song, 10.5},
        {1, kFooterText + "ABCDEF12", 1000, p.H * 0.9, song, 9},
    });
    checkBox(p, 1, 1000, 1000 + 11295 * sx, t1, t1 + 975 * sy, 2100);
    checkBox(p, 1, 1000, 1000 + 11295 * sx, t2, t2 + 6975 * sy, 2100);
    checkBox(p, 1, 1000, 1000 + 11295 * sx, t3, t3 + 5415 * sy, 2100);
    // Not printed on page 1: the check-code label and box.
    QVERIFY(!p.find(1, QStringLiteral("数据核对码：")));
    int emptyFieldPrints = 0;
    for (const auto &t : p.surface->texts) {
        if (t.page != 1 || !t.text.isEmpty())
            continue;
        ++emptyFieldPrints;
        // The fitted texts set only the size and print in the face set before them.
        QCOMPARE(t.face, song);
        QCOMPARE(t.size, 10.5);
    }
    QCOMPARE(emptyFieldPrints, 21);   // every text box of the page, empty
    // Nothing runs into the footer.
    for (const auto &l : p.surface->lines)
        QVERIFY(l.y1 < p.H * 0.9 && l.y2 < p.H * 0.9);
}

void TstPrint::page2_data() { page1_data(); }

void TstPrint::page2()
{
    QFETCH(QSizeF, paper);
    Printed p(paper, true);
    p.form.textBox("TextSM", 0)->setText(QStringLiteral("无"));
    p.print();
    const double sx = p.sx, sy = p.sy;
    const QString song = QStringLiteral("宋体"), hei = QStringLiteral("黑体");
    checkBox(p, 2, 1000, 1000 + 11415 * sx, 1980, 1980 + p.H * 0.75, 2100);
    const double tops[] = {480, 888, 1296, 1704, 2112, 2520, 4920};
    QList<Expect> expected = {{2, "申 明", 1020, 2020, hei, 10.5},
                              {2, "无", 1000 + 2880 * sx, 1980 + 2520 * sy + 1000, song, 10.5},
                              {2, kFooterTextTight + "KQHDWA37", 1000, p.H * 0.9, song, 9}};
    for (int i = 0; i < 7; ++i) {
        expected.append({2, p.form.control("Label4", i)->Caption(), 1000 + 120 * sx, 1980 + tops[i] * sy + i * 200,
                         song, 10.5});
    }
    checkTexts(p, expected);
    QCOMPARE(kFooterTextTight.size(), 51);
    QCOMPARE(kFooterText.size(), 53);
}

void TstPrint::page3_data() { page1_data(); }

void TstPrint::page3()
{
    QFETCH(QSizeF, paper);
    Printed p(paper, true);
    p.print();
    const double sx = p.sx, sy = p.sy, W = paper.width(), H = p.H;
    const QString song = QStringLiteral("宋体");
    const double top = H / 10 + 600;
    QList<Expect> expected = {
        {3, "注册申报资料清单", W / 2 - 8 * 315.0 / 2, H / 10, song, 15.75},
        {3, "补充说明材料", 1000 + 1440 * sx, top + 7440 * sy, song, 10.5},
        {3, kFooterText + "KQHDWA37", 1000, H * 0.9, song, 9},
    };
    checkTexts(p, expected);
    checkBox(p, 3, 1000, 1000 + 11415 * sx, top, top + H * 0.75, std::nullopt);
    // Every document: the mark, then the box glyph with the caption, at one point.
    QList<const RecordingSurface::Text *> marks, captions;
    for (const auto &t : p.surface->texts) {
        if (t.page != 3)
            continue;
        if (t.text == u"√" || t.text == u"＃")
            marks << &t;
        else if (t.text.startsWith(u'□'))
            captions << &t;
    }
    QCOMPARE(marks.size(), 16);
    QCOMPARE(captions.size(), 16);
    for (int i = 0; i < 16; ++i) {
        const bool ticked = i == 0 || i == 1 || i == 3 || i == 15;
        QCOMPARE(marks[i]->text, ticked ? QStringLiteral("√") : QStringLiteral("＃"));
        QCOMPARE(captions[i]->text, u'□' + p.form.control("CheckZLQD", i)->Caption());
        QCOMPARE(marks[i]->x, 1000 + 120 * sx);
        QCOMPARE(marks[i]->y, top + (240 + 480 * i) * sy);
        QCOMPARE(captions[i]->x, marks[i]->x);
        QCOMPARE(captions[i]->y, marks[i]->y);
    }
    // No choice marks and no box bottom in the footer's way.
    QVERIFY(!p.find(3, QStringLiteral("●")) && top + H * 0.75 < H * 0.9);
}

void TstPrint::choiceMarks()
{
    Printed p(kGrid, true);
    p.form.checkBox("CheckXG", 1)->setValue(2);   // greyed prints as off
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
    PrintFittedTextFullWidth(page, b.box, 1000);
    QCOMPARE(s.texts.size(), 1);
    QCOMPARE(s.texts[0].text, QStringLiteral("abcdefghijkl"));
    QCOMPARE(s.texts[0].y, 1980 + 2520 + 1000.0);
    QCOMPARE(s.texts[0].x, 1000 + 2880.0);
}

void TstPrint::longTextNeverStopsThePrint()
{
    Printed p(kGrid, true);
    p.form.textBox("TextCPQK", 0)->setText(QString(3000, QChar(u'长')));   // far beyond 100 lines
    p.form.textBox("TextSM", 0)->setText(QString(30000, QChar(u'长')));
    p.print();
    QVERIFY(p.surface->ended);
    QCOMPARE(p.surface->pages(), 3);
}

void TstPrint::errorAbandonsTheJob()
{
    Printed p(kGrid, true);
    p.printer.failAtPage = 3;
    int error = 0;
    try {
        p.print();
    } catch (const VbError &e) {
        error = e.number();
    }
    QCOMPARE(error, 482);
    QVERIFY(p.surface->killed);
    QVERIFY(!p.surface->ended);
    QCOMPARE(p.surface->pages(), 2);
}

void TstPrint::noPrinter()
{
    Printed p(kGrid);
    setPrinterFactory([](double) { return std::unique_ptr<PrinterSurface>(); });
    p.form.subFilePrint();   // nothing printed, nothing raised
    setPrinterFactory({});
    QVERIFY(p.surface->texts.isEmpty());
}

void TstPrint::layoutScaleForOtherPaper()
{
    // On any paper the page the layout is drawn on keeps every box above the
    // footer and each page-1 box below the one before it; A4 and Letter are
    // drawn at their own size.
    struct Case {
        QPageSize::PageSizeId size;
        bool scaled;
    };
    for (const Case c : {Case{QPageSize::A4, false}, Case{QPageSize::Letter, false}, Case{QPageSize::A5, true},
                         Case{QPageSize::A3, true}, Case{QPageSize::Legal, true}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(c.size));
        RecordingMessages m;
        frmSQB_JNZC form(m);
        QPrinterSurface surface(printer, form.minPageHeight());
        QCOMPARE(surface.layoutScale() != 1.0, c.scaled);
        const QSizeF page(surface.ScaleWidth(), surface.ScaleHeight());
        surface.KillDoc();

        RecordingPrinter recording(page);
        recording.print(form);
        const double H = page.height(), sy = std::trunc(H) / 19800;
        for (const auto &l : recording.surface->lines)
            QVERIFY2(l.y1 <= H * 0.9 && l.y2 <= H * 0.9, qPrintable(QPageSize(c.size).name()));
        // Page 1: the applicant box starts at or below the product box's bottom.
        const double productBottom = 1980 + 975 * sy + 6975 * sy;
        const double applicantTop = 1980 + 975 * sy + 6975;
        QVERIFY2(applicantTop >= productBottom - 1e-6, qPrintable(QPageSize(c.size).name()));
    }
}

void TstPrint::pdfText()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    RecordingMessages m;
    frmSQB_JNZC form(m);
    fillDomesticRegistration(form);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("form.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    setPrinterFactory([&printer](double minHeight) { return std::make_unique<QPrinterSurface>(printer, minHeight); });
    form.subFilePrint();
    setPrinterFactory({});

    QFile::remove(QDir::temp().filePath("quorvane_print.pdf"));
    QFile::copy(pdf, QDir::temp().filePath("quorvane_print.pdf"));
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY(tool.waitForFinished(60000));
    auto squeeze = [](QString s) {
        s = s.normalized(QString::NormalizationForm_KC);
        s.remove(QRegularExpression(QStringLiteral("\\s")));
        return s;
    };
    const QString raw = QString::fromUtf8(tool.readAllStandardOutput());
    QFile dump(QDir::temp().filePath("quorvane_pdftext.txt"));
    if (dump.open(QIODevice::WriteOnly))
        dump.write(raw.toUtf8());
    const QString text = squeeze(raw);
    for (const QString &expected : {QStringLiteral("Vashtorel"), QStringLiteral("境内体外诊断试剂注册申请表"),
                                    QStringLiteral("申请事项"), QStringLiteral("●三类"), QStringLiteral("○否"),
                                    QStringLiteral("●麻醉药品"), QStringLiteral("乙型肝炎病毒表面抗原检测试剂盒"),
                                    QStringLiteral("北京示例生物技术有限公司&Co<Ltd>"), QStringLiteral("申明"),
                                    QStringLiteral("注册申报资料清单"), QStringLiteral("补充说明材料"),
                                    QStringLiteral("数据核对码:KQHDWA37")}) {
        QVERIFY2(text.contains(squeeze(expected)), qPrintable(expected));
    }
    QCOMPARE(text.count(squeeze(QStringLiteral("数据核对码：KQHDWA37"))), 3);   // every page's footer
}

QTEST_MAIN(TstPrint)
#include "tst_print.moc"
