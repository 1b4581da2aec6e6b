// Every fitted value stays inside its box, on the real printer surface: rows
// keyed by kind, paper and box, each box holding a real value (Chinese with
// ASCII mixed in) of a length near its limit, or of a few lengths where it has
// none, the rest of the form filled as usual. A value prints whole, at one
// size no larger than its box's, in lines no taller than its box, and its ink
// meets nothing else on its page: no other value, no caption, no line. Judged
// by the glyph outlines as Qt draws them. A4 for every kind; Legal, A3 and
// Tabloid for the kinds that keep their own layout there. Every box of a kind
// full at once (several short lines in a multi-line box, a one-line box's
// value wrapping) leaves each value clear of every other; the two 其他 boxes,
// the change items' and the document list's, keep their values inside the
// room up to their frame's right line and inside the printable area.

#include "DrawnPages.h"
#include "Fills.h"
#include "Startup.h"
#include "TestForms.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace qv;
using namespace qv::test;

namespace {

// Values as an applicant fills them in: a product's components, its use and
// its storage, with Latin letters, digits and units among the Chinese.
const QString kValue = QStringLiteral(
    "检测卡：硝酸纤维素膜、金标垫、样品垫；检测线：氯胺酮-BSA偶联物；质控线：羊抗鼠IgG抗体；金标垫：胶体金标记的抗氯胺酮单克隆抗体；"
    "样品垫经PBS缓冲液（pH 7.4，含0.5% BSA与0.05% Tween-20）处理后干燥；塑料卡壳、干燥剂、说明书1份；每盒25人份，"
    "另附一次性吸管25支。用于体外定性检测人尿液中的氯胺酮（Ketamine, KET），检测限为1000 ng/mL，适用于医疗机构及戒毒所初筛，"
    "阳性结果须经GC-MS等方法确认。本试剂盒采用竞争抑制免疫层析法，样本中的氯胺酮与膜上包被的偶联物竞争结合金标抗体，"
    "于5至10分钟内判读结果，超过20分钟判读无效。储存于4～30℃，避免阳光直射，有效期24个月；开封后请于1小时内使用。");

QString valueOf(int length)
{
    QString s;
    while (s.size() < length)
        s += kValue;
    return s.left(length);
}

struct PaperRow {
    const char *name;
    QPageSize size;
    const char *ownLayout;   // the kinds that print their own layout on it, as the README's table says
};

const PaperRow kPapers[] = {
    {"A4", QPageSize(QPageSize::A4), "JNZC JWZC JNCXZC JWCXZC JNBG JWBG"},
    {"Legal", QPageSize(QPageSize::Legal), "JNCXZC JNBG"},
    {"A3", QPageSize(QPageSize::A3), "JNCXZC JNBG"},
    {"Tabloid", QPageSize(QPageSize::Tabloid), "JNCXZC JNBG"},
};

// The boxes whose text the pages fit: the field boxes, and the declaration.
const char *const kFittedArrays[] = {"TextCPQK", "TextXGQK", "TextBGNR", "TextSQR", "TextDLR", "TextZCDLJG"};

// A form of a kind, filled as usual, printing through the Print command's
// printer source onto a paper; made once per kind and paper.
struct PaperJob {
    QTemporaryDir dir;
    std::shared_ptr<QPrinter> printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    std::shared_ptr<ProbingSource> source;
    KindForm f;
    PaperJob(const QString &kind, const PaperRow &paper)
        : source(std::make_shared<ProbingSource>(setUp(printer, paper, dir.filePath("form.pdf")))),
          f(kind, kA4Paper, 9000, source)
    {
        fillForm(kind, *f);
    }
    static std::shared_ptr<QPrinter> setUp(std::shared_ptr<QPrinter> printer, const PaperRow &paper, const QString &file)
    {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(paper.size);
        printer->setOutputFileName(file);
        return printer;
    }
    const DrawnPages &print()
    {
        f->subFilePrint();
        return *source->drawn;
    }
};

// The printer's lines, 4 dots wide at 1200 dpi, in twips.
constexpr double kLineTwips = 4.0 * 1440 / 1200;

// Short lines as an applicant writes them in a multi-line box, one under
// another: the use of a product, its users, its limits.
const QStringList kShortLines{
    QStringLiteral("用于体外定性检测人尿液中的吗啡。"), QStringLiteral("适用于医疗机构实验室。"),
    QStringLiteral("仅供专业人员使用。"),             QStringLiteral("不得用于家庭自测。"),
    QStringLiteral("检测限为300 ng/mL。"),            QStringLiteral("阳性结果须经GC-MS确认。"),
    QStringLiteral("每盒25人份，附吸管25支。"),       QStringLiteral("储存于2～30℃，避光。"),
    QStringLiteral("开封后1小时内使用。"),            QStringLiteral("样本为新鲜尿液。"),
    QStringLiteral("于5至10分钟内判读结果。"),        QStringLiteral("超过20分钟判读无效。"),
};

// How full the rows fill every box at once.
enum class Full {
    Ordinary,   // four short lines; a one-line value of two and a half of its box's widths
    Limits,     // short lines up to the limit; a one-line value at its limit (400 characters where none)
};

// Values that no two boxes share: the short lines from the n-th on, each
// starting a line of its own, as many as the limit takes; a run of the usual
// value from the n-th character on.
QString shortLines(int n, int lines, int limit)
{
    QString s;
    for (int i = 0; i < lines; ++i) {
        const QString next = (i ? QStringLiteral("\r\n") : QString()) + kShortLines[(n + i) % kShortLines.size()];
        if (limit && s.size() + next.size() > limit)
            break;
        s += next;
    }
    return s;
}

QString runFrom(int n, int length)
{
    QString s;
    while (s.size() < n + length)
        s += kValue;
    return s.mid(n, length);
}

// Fills every box of a form but the check code; the values each box holds.
QList<std::pair<const TextBox *, QString>> fillEveryBox(FilingForm &f, Full full)
{
    QList<std::pair<const TextBox *, QString>> filled;
    int n = 0;
    for (Control *c : f.Controls()) {
        auto *box = dynamic_cast<TextBox *>(c);
        if (!box || box == f.textVerifyCode())
            continue;
        const int limit = box->MaxLength();
        QString value;
        if (box->MultiLine()) {
            value = full == Full::Ordinary ? shortLines(n, 4, limit) : shortLines(n, 1000, limit ? limit : 400);
        } else {
            const double a4Width = box->Width() * (11906.0 / 14000);
            int length = full == Full::Ordinary ? int(std::ceil(2.5 * a4Width / (box->fontSpec().size * 20))) : 400;
            if (limit)
                length = full == Full::Ordinary ? std::min(length, limit) : limit;
            value = runFrom(n * 13, length);
        }
        box->setText(value);
        filled << std::pair<const TextBox *, QString>(box, value);
        ++n;
    }
    return filled;
}

// The printable area's size, in the twips of the paper's own page: the page
// is drawn from the area's corner.
QSizeF printableSize(const QPrinter &printer)
{
    return paperOf(printer).printableArea().size();
}

// The ink of the lines of a value, all of it.
QRectF inkOf(const QList<const DrawnPages::Text *> &lines)
{
    QRectF ink;
    for (const DrawnPages::Text *t : lines) {
        for (const QPainterPath &glyph : t->glyphs())
            ink |= glyph.boundingRect();
    }
    return ink;
}

// Where the ink of the lines of a value stands outside an area: empty when
// inside. Their outlines are made only where the rectangles that hold their
// ink are not inside.
QString inkOutside(const QList<const DrawnPages::Text *> &lines, const QRectF &area)
{
    QRectF bounds;
    for (const DrawnPages::Text *t : lines)
        bounds |= t->inkBounds();
    if (area.contains(bounds))
        return {};
    const QRectF ink = inkOf(lines);
    if (area.contains(ink))
        return {};
    return QStringLiteral("ink from %1, %2 to %3, %4").arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom());
}

// The run of consecutive texts that prints a value from a point across, its
// lines in order giving back the whole value; empty when there is none.
QList<const DrawnPages::Text *> linesOf(const DrawnPages &drawn, const QString &value, double x)
{
    const QList<DrawnPages::Text> &texts = drawn.texts;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts[i].kind != PrinterSurface::TextKind::Value || texts[i].text.isEmpty() || texts[i].x != x ||
            !value.startsWith(texts[i].text))
            continue;
        QList<const DrawnPages::Text *> run;
        QString joined;
        for (qsizetype j = i; j < texts.size() && texts[j].kind == PrinterSurface::TextKind::Value &&
                              texts[j].page == texts[i].page && texts[j].x == x && value.startsWith(joined + texts[j].text);
             ++j) {
            run << &texts[j];
            joined += texts[j].text;
        }
        if (joined == value)
            return run;
    }
    return {};
}

} // namespace

class TstFitting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareApplication(*qApp); }
    void cleanupTestCase() { m_jobs.clear(); }
    void valuesStayInTheirBoxes_data();
    void valuesStayInTheirBoxes();
    void shortValuesStandAsBefore_data();
    void shortValuesStandAsBefore();
    void everyBoxFull_data();
    void everyBoxFull();
    void otherValuesFitted_data();
    void otherValuesFitted();

private:
    // A job for each kind and paper, made once: the forms go before the application.
    PaperJob &jobFor(const QString &kind, int paper)
    {
        auto &job = m_jobs[{kind, paper}];
        if (!job)
            job = std::make_unique<PaperJob>(kind, kPapers[paper]);
        return *job;
    }
    std::map<std::pair<QString, int>, std::unique_ptr<PaperJob>> m_jobs;
};

void TstFitting::valuesStayInTheirBoxes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("ordinary");
    for (const FormKind &k : formKinds()) {
        KindForm f(QString::fromLatin1(k.key));
        for (int p = 0; p < int(std::size(kPapers)); ++p) {
            if (!QString::fromLatin1(kPapers[p].ownLayout).split(u' ').contains(QLatin1String(k.shortName)))
                continue;
            QList<const TextBox *> boxes;
            for (const char *array : kFittedArrays) {
                for (Control *c : f->Controls()) {
                    if (c->kind() == ControlKind::TextBox && c->Name() == QLatin1String(array))
                        boxes << static_cast<const TextBox *>(c);
                }
            }
            boxes << f->textBox(QStringLiteral("TextSM"), 0);
            for (const TextBox *b : boxes) {
                QList<int> lengths;
                if (const int limit = b->MaxLength()) {
                    for (int n : {100, 130}) {
                        if (n < limit)
                            lengths << n;
                    }
                    lengths << limit;
                } else {
                    lengths << 60 << 130 << 400;
                }
                // An ordinary value: half as many characters as the box holds on A4.
                const int ordinary = std::max(2, int(b->Width() * (11906.0 / 14000) / (b->fontSpec().size * 20) / 2));
                lengths.prepend(ordinary);
                for (int n : lengths) {
                    const bool usual = n == lengths.first();
                    QTest::addRow("%s %s %s(%d), %d characters%s", k.shortName, kPapers[p].name,
                                  qPrintable(b->Name()), b->Index(), n,
                                  usual ? ", ordinary" : b->MaxLength() == n ? ", its limit" : "")
                        << QString::fromLatin1(k.key) << p << b->Name() << b->Index() << n << usual;
                }
            }
        }
    }
}

void TstFitting::valuesStayInTheirBoxes()
{
    QFETCH(QString, kind);
    QFETCH(int, paper);
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(int, length);
    QFETCH(bool, ordinary);
    PaperJob &job = jobFor(kind, paper);
    TextBox *b = job.f->textBox(box, index);
    const QString usual = b->Text();
    const QString value = valueOf(length);
    b->setText(value);
    const DrawnPages &drawn = job.print();
    b->setText(usual);

    // The paper's own page, where the form's own layout is drawn.
    QCOMPARE(drawn.layoutScale(), 1.0);
    const double sx = drawn.width / 14000, sy = drawn.height / 19800;
    const QList<const DrawnPages::Text *> lines = linesOf(drawn, value, 1000 + double(b->Left()) * sx);
    QVERIFY2(!lines.isEmpty(), "the value is not printed whole at its box's left");
    // At one size, no larger than the box's, from the box's left edge; one
    // line or more, one em apart.
    const double size = lines.first()->size;
    QVERIFY2(size <= b->fontSpec().size, qPrintable(QString::number(size)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QCOMPARE(lines[i]->size, size);
        QCOMPARE(lines[i]->x, 1000 + double(b->Left()) * sx);
        QVERIFY(qAbs(lines[i]->y - (lines.first()->y + size * 20 * double(i))) < 1e-6);
    }
    qsizetype inked = lines.size();
    while (lines[inked - 1]->text.isEmpty())
        --inked;
    if (ordinary) {
        // An ordinary value takes one line at the box's own size.
        QCOMPARE(inked, 1);
        QCOMPARE(size, b->fontSpec().size);
    }
    // The lines that carry characters are no taller than the box, and their
    // ink meets nothing else on the page.
    QStringList wrong;
    const double tall = double(inked) * size * 20, high = double(b->Height()) * sy;
    if (tall > high * (1 + 1e-9))
        wrong << QStringLiteral("%1 twips of lines in a box %2 high").arg(tall).arg(high);
    wrong << drawn.whatMeets(lines, kLineTwips);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 lines at %2 pt:\n").arg(inked).arg(size) + wrong.join(u'\n')));
}

void TstFitting::shortValuesStandAsBefore_data()
{
    // Worked out from the forms' layouts and page order: a box's value stands
    // at 1000 + Left × sx across and at its frame's top + Top × sy down, its
    // frame's top 1980 down the page and below the frames printed above it
    // (each Height × sy, the registration's product frame unscaled). An ideograph
    // is one em wide: 210 twips at 10.5 points; a line is closed once it and
    // "1" (half an em) are wider than the box, and the next starts one em
    // lower.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("page");
    QTest::addColumn<QPointF>("at");          // the first line's print position
    QTest::addColumn<QStringList>("lines");   // each one em below the one before
    const QString ideographs = QStringLiteral(
        "用于体外定性检测人尿液中的氯胺酮，适用于医疗机构及戒毒所初筛，阳性结果须经其他方法确认；本试剂盒采用竞争抑制免疫层析法，"
        "样本中的氯胺酮与膜上包被的偶联物竞争结合金标抗体");
    const QString seventy = ideographs.left(70), thirtySeven = ideographs.left(37);
    const double a4x = 11906.0 / 14000, a4y = 16838.0 / 19800;
    const double legalX = 12240.0 / 14000, legalY = 20160.0 / 19800;
    const QString components = QStringLiteral("硝酸纤维素膜、金标垫");
    // The change form: the application frame 5655 high, the product frame 6255.
    QTest::newRow("JNBG A4 TextCPQK(5), one line") << "SQB_JNBG" << 0 << "TextCPQK" << 5 << components << 1
                                                   << QPointF(1000 + 2040 * a4x, 1980 + (5655 + 2445) * a4y)
                                                   << QStringList{components};
    QTest::newRow("JNBG Legal TextCPQK(5), one line") << "SQB_JNBG" << 1 << "TextCPQK" << 5 << components << 1
                                                      << QPointF(1000 + 2040 * legalX, 1980 + (5655 + 2445) * legalY)
                                                      << QStringList{components};
    // The change content, 8055 wide: 6850.3 twips on A4, 33 ideographs a
    // line; 7042.4 on Legal, 34.
    QTest::newRow("JNBG A4 TextBGNR(0), three lines at its size")
        << "SQB_JNBG" << 0 << "TextBGNR" << 0 << seventy << 1
        << QPointF(1000 + 3120 * a4x, 1980 + (5655 + 6255 + 600) * a4y)
        << QStringList{seventy.left(33), seventy.mid(33, 33), seventy.mid(66)};
    QTest::newRow("JNBG Legal TextBGNR(0), three lines at its size")
        << "SQB_JNBG" << 1 << "TextBGNR" << 0 << seventy << 1
        << QPointF(1000 + 3120 * legalX, 1980 + (5655 + 6255 + 600) * legalY)
        << QStringList{seventy.left(34), seventy.mid(34, 34), seventy.mid(68)};
    // Page 2: the applicant frame 3975 high above the declaration, whose
    // text stands 1000 lower.
    QTest::newRow("JNBG A4 TextSQR(0), one line") << "SQB_JNBG" << 0 << "TextSQR" << 0 << components << 2
                                                  << QPointF(1000 + 1680 * a4x, 1980 + 855 * a4y)
                                                  << QStringList{components};
    QTest::newRow("JNBG A4 TextSM(0), one line") << "SQB_JNBG" << 0 << "TextSM" << 0 << components << 2
                                                 << QPointF(1000 + 2880 * a4x, 1980 + (3975 + 1950) * a4y + 1000)
                                                 << QStringList{components};
    // The registration form: the application frame 975 high, the product
    // frame 6975 unscaled; the declaration alone on page 2.
    QTest::newRow("JNZC A4 TextSQR(0), one line") << "SQB_JNZC" << 0 << "TextSQR" << 0 << components << 1
                                                  << QPointF(1000 + 1680 * a4x, 1980 + 975 * a4y + 6975 + 855 * a4y)
                                                  << QStringList{components};
    QTest::newRow("JNZC A4 TextSM(0), one line") << "SQB_JNZC" << 0 << "TextSM" << 0 << components << 2
                                                 << QPointF(1000 + 2880 * a4x, 1980 + 2520 * a4y + 1000)
                                                 << QStringList{components};
    // 37 ideographs, 7770 twips, in a single-line box 7768.7 wide: the last
    // one closes the line and leaves the next empty. One line that carries
    // characters stands at the box's top, as one that fits does; half a
    // line higher it would run into the row above.
    QTest::newRow("JNBG A4 TextCPQK(2), one line and an empty one")
        << "SQB_JNBG" << 0 << "TextCPQK" << 2 << thirtySeven << 1
        << QPointF(1000 + 2040 * a4x, 1980 + (5655 + 1305) * a4y) << QStringList{thirtySeven, QString()};
}

void TstFitting::shortValuesStandAsBefore()
{
    QFETCH(QString, kind);
    QFETCH(int, paper);
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(QString, value);
    QFETCH(int, page);
    QFETCH(QPointF, at);
    QFETCH(QStringList, lines);
    PaperJob &job = jobFor(kind, paper);
    TextBox *b = job.f->textBox(box, index);
    const QString usual = b->Text();
    b->setText(value);
    const DrawnPages &drawn = job.print();
    b->setText(usual);
    const QList<const DrawnPages::Text *> printed = linesOf(drawn, value, at.x());
    QVERIFY2(!printed.isEmpty(), "the value is not printed whole at its box's left");
    QStringList texts;
    for (const DrawnPages::Text *t : printed)
        texts << t->text;
    QCOMPARE(texts, lines);
    for (qsizetype i = 0; i < printed.size(); ++i) {
        QCOMPARE(printed[i]->page, page);
        QCOMPARE(printed[i]->size, 10.5);
        QCOMPARE(printed[i]->x, at.x());
        QCOMPARE(printed[i]->y, at.y() + 210 * double(i));
    }
    const QStringList met = drawn.whatMeets(printed, kLineTwips);
    QVERIFY2(met.isEmpty(), qPrintable(met.join(u'\n')));
}

void TstFitting::everyBoxFull_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("full");
    for (const FormKind &k : formKinds()) {
        for (int p = 0; p < int(std::size(kPapers)); ++p) {
            if (!QString::fromLatin1(kPapers[p].ownLayout).split(u' ').contains(QLatin1String(k.shortName)))
                continue;
            QTest::addRow("%s %s, short lines beside values of two and a half widths", k.shortName, kPapers[p].name)
                << QString::fromLatin1(k.key) << p << int(Full::Ordinary);
            QTest::addRow("%s %s, every box at its limit", k.shortName, kPapers[p].name)
                << QString::fromLatin1(k.key) << p << int(Full::Limits);
        }
    }
}

void TstFitting::everyBoxFull()
{
    // Every box of the form full at once: each value is printed whole, and
    // its ink meets no other value, no caption and no line, inside the
    // printable area.
    QFETCH(QString, kind);
    QFETCH(int, paper);
    QFETCH(int, full);
    QTemporaryDir dir;
    const auto printer = PaperJob::setUp(std::make_shared<QPrinter>(QPrinter::HighResolution), kPapers[paper],
                                         dir.filePath("form.pdf"));
    const auto source = std::make_shared<ProbingSource>(printer);
    KindForm f(kind, kA4Paper, 9000, source);
    fillForm(kind, *f);
    const auto filled = fillEveryBox(*f, Full(full));
    f->subFilePrint();
    const DrawnPages &drawn = *source->drawn;
    QCOMPARE(drawn.layoutScale(), 1.0);
    const QRectF area(QPointF(), printableSize(*printer));
    const double sx = drawn.width / 14000;
    QStringList wrong;
    for (const auto &[box, value] : filled) {
        const QString name = QStringLiteral("%1(%2)").arg(box->Name()).arg(box->Index());
        QString printed = value;
        printed.remove(QStringLiteral("\r\n"));
        const QList<const DrawnPages::Text *> lines = linesOf(drawn, printed, 1000 + double(box->Left()) * sx);
        if (lines.isEmpty()) {
            wrong << name + QStringLiteral(": not printed whole at its box's left");
            continue;
        }
        for (const QString &met : drawn.whatMeets(lines, kLineTwips))
            wrong << name + QStringLiteral(": ") + met;
        if (const QString outside = inkOutside(lines, area); !outside.isEmpty())
            wrong << name + QStringLiteral(": ") + outside + QStringLiteral(" outside the printable area");
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TstFitting::otherValuesFitted_data()
{
    // The other change items (其他) beside the change items, and the other
    // documents (其他资料) beside the document list's last item: an ordinary
    // value, the limit where there is one, else 100 and 400 characters. An
    // ordinary value that fits up to the frame's right line prints on one
    // line at the box's size and place, as it always did: in the change
    // forms' wide boxes, and the document list's; not in the narrow box at
    // the end of the re-registration forms' change items row, where 15
    // ideographs (3150 twips at 10.5 points) pass the frame's line 2360
    // twips from the box's left on A4.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("asBefore");
    const QString changeItem = QStringLiteral("变更产品说明书中储存条件的表述");
    const QString documents = QStringLiteral("境外上市证明文件及其中文译本");
    for (const FormKind &k : formKinds()) {
        KindForm f(QString::fromLatin1(k.key));
        for (int p = 0; p < int(std::size(kPapers)); ++p) {
            if (!QString::fromLatin1(kPapers[p].ownLayout).split(u' ').contains(QLatin1String(k.shortName)))
                continue;
            for (const char *array : {"TextSQSX", "TextQTZL"}) {
                const TextBox *b = nullptr;
                for (Control *c : f->Controls()) {
                    if (c->kind() == ControlKind::TextBox && c->Name() == QLatin1String(array))
                        b = static_cast<const TextBox *>(c);
                }
                if (!b)
                    continue;
                const bool items = QLatin1String(array) == QLatin1String("TextSQSX");
                const bool wide = !items || b->Width() > 5000;
                struct Length {
                    QString value;
                    const char *name;
                };
                QList<Length> lengths{{items ? changeItem : documents, "ordinary"}};
                if (const int limit = b->MaxLength())
                    lengths << Length{valueOf(limit), "its limit"};
                else
                    lengths << Length{valueOf(100), "100 characters"} << Length{valueOf(400), "400 characters"};
                for (const Length &l : lengths) {
                    QTest::addRow("%s %s %s(0), %s", k.shortName, kPapers[p].name, array, l.name)
                        << QString::fromLatin1(k.key) << p << QString::fromLatin1(array) << l.value
                        << (wide && l.value == lengths.first().value);
                }
            }
        }
    }
}

void TstFitting::otherValuesFitted()
{
    // The value is printed whole, at one size no larger than its box's, in
    // lines one em apart no taller than its box; its ink stays between the
    // box's left and its frame's right line, clear of the line by a gap that
    // shows, inside the printable area, and meets nothing else on the page.
    QFETCH(QString, kind);
    QFETCH(int, paper);
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(bool, asBefore);
    PaperJob &job = jobFor(kind, paper);
    TextBox *b = job.f->textBox(box, 0);
    const QString usual = b->Text();
    // The paper's own page, where the form's own layout is drawn.
    const double sx = paperOf(*job.printer).width / 14000;
    const double left = 1000 + double(b->Left()) * sx;
    double top = 0;   // where a single character stands, at the box's place as ever
    if (asBefore) {
        b->setText(QStringLiteral("甲"));
        const QList<const DrawnPages::Text *> one = linesOf(job.print(), QStringLiteral("甲"), left);
        QCOMPARE(one.size(), 1);
        top = one.first()->y;
    }
    b->setText(value);
    const DrawnPages &drawn = job.print();
    b->setText(usual);
    QCOMPARE(drawn.layoutScale(), 1.0);
    const double sy = drawn.height / 19800;
    const QList<const DrawnPages::Text *> lines = linesOf(drawn, value, left);
    QVERIFY2(!lines.isEmpty(), "the value is not printed whole at its box's left");
    const double size = lines.first()->size;
    QVERIFY2(size <= b->fontSpec().size, qPrintable(QString::number(size)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QCOMPARE(lines[i]->size, size);
        QCOMPARE(lines[i]->x, left);
        QVERIFY(qAbs(lines[i]->y - (lines.first()->y + size * 20 * double(i))) < 1e-6);
    }
    qsizetype inked = lines.size();
    while (lines[inked - 1]->text.isEmpty())
        --inked;
    if (asBefore) {
        // At the box's place and size, on one line, the box's own face.
        QCOMPARE(lines.first()->y, top);
        QCOMPARE(inked, 1);
        QCOMPARE(size, b->fontSpec().size);
        QCOMPARE(lines.first()->face, QString::fromUtf16(b->fontSpec().face));
    }
    const double tall = double(inked) * size * 20, high = double(b->Height()) * sy;
    QVERIFY2(tall <= high * (1 + 1e-9), qPrintable(QStringLiteral("%1 twips of lines in a box %2 high").arg(tall).arg(high)));

    // The frame's right line: the first upright line right of the box's left
    // that passes the box's first line.
    const int page = lines.first()->page;
    const double y = lines.first()->y;
    double frameRight = 1e9;
    for (const DrawnPages::Stroke &l : drawn.lines) {
        if (l.page == page && l.line.x1() == l.line.x2() && l.line.x1() > left &&
            std::min(l.line.y1(), l.line.y2()) <= y && std::max(l.line.y1(), l.line.y2()) >= y)
            frameRight = std::min(frameRight, l.line.x1());
    }
    QVERIFY(frameRight < 1e9);
    // A gap that shows on paper (two points) between the ink and the line.
    const QRectF ink = inkOf(lines);
    QVERIFY2(ink.left() >= left && ink.right() <= frameRight - kLineTwips / 2 - 40,
             qPrintable(QStringLiteral("ink from %1 to %2 across, the box from %3, the frame's line at %4")
                            .arg(ink.left())
                            .arg(ink.right())
                            .arg(left)
                            .arg(frameRight)));
    const QString outside = inkOutside(lines, QRectF(QPointF(), printableSize(*job.printer)));
    QVERIFY2(outside.isEmpty(), qPrintable(outside + QStringLiteral(" outside the printable area")));
    const QStringList met = drawn.whatMeets(lines, kLineTwips);
    QVERIFY2(met.isEmpty(), qPrintable(QStringLiteral("%1 lines at %2 pt:\n").arg(inked).arg(size) + met.join(u'\n')));
}

QTEST_MAIN(TstFitting)
#include "tst_fitting.moc"
