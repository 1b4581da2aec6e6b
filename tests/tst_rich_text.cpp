// Rich text (HTML) from outside pasted or dropped into the document window
// (toolbar 新建): whatever its markup, it costs what its length costs —
// tables in tables, tags that are none, text that holds tags, long lists and
// megabytes of paragraphs take no more than pasting the same text as plain
// text — it keeps bold, italic, underline and alignment, and it reads
// nothing it names. Every paste of a crafted input runs under a bound of
// memory and time of its own (support/HeapCap.h).

#include "HeapCap.h"
#include "HeapWatch.h"
#include "Pasting.h"
#include "RichShapes.h"
#include "frmDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qv;
using namespace qv::test;

Q_DECLARE_METATYPE(qv::test::Pieces)

namespace {

constexpr qint64 kMB = 1 << 20;

// The text of a document as a reader sees it, objects (images) included.
QString rawText(const QTextEdit *editor)
{
    QString t = editor->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    return t;
}


// What a document holds besides paragraphs of text: a table or another
// frame, a list (whose bullets and numbers the toolkit lays out item by
// item), an image; empty when nothing.
QString otherThanText(const QTextDocument *doc)
{
    if (!doc->rootFrame()->childFrames().isEmpty())
        return QStringLiteral("a frame (a table)");
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.textList())
            return QStringLiteral("a list, at paragraph %1").arg(b.blockNumber());
        if (b.text().contains(QChar::ObjectReplacementCharacter))
            return QStringLiteral("an object (an image), in paragraph %1").arg(b.blockNumber());
    }
    return {};
}

// Where two long texts first differ, with a little of each around it.
QString firstDifference(const QString &actual, const QString &expected)
{
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    if (i == actual.size() && i == expected.size())
        return {};
    const qsizetype from = qMax<qsizetype>(0, i - 20);
    return QStringLiteral("at %1 of %2 (expected %3): \"%4\" where \"%5\" was expected")
        .arg(i)
        .arg(actual.size())
        .arg(expected.size())
        .arg(actual.mid(from, 60), expected.mid(from, 60));
}

// Where a document differs from the pieces of text it should show, each
// character with its bold, italic and underline, every paragraph aligned
// left; empty where it shows them. Long documents are compared character
// by character without a copy of each run.
QString differsFrom(const QTextDocument &doc, const Pieces &pieces)
{
    const auto marksOf = [](const QTextCharFormat &f) {
        return quint8((f.fontWeight() >= QFont::Bold ? 1 : 0) | (f.fontItalic() ? 2 : 0) | (f.fontUnderline() ? 4 : 0));
    };
    std::vector<quint8> expected;
    QString text;
    for (const Piece &p : pieces) {
        const quint8 m = quint8((p.marks.contains(u'b') ? 1 : 0) | (p.marks.contains(u'i') ? 2 : 0) |
                                (p.marks.contains(u'u') ? 4 : 0));
        expected.insert(expected.end(), size_t(p.text.size()), m);
        text += p.text;
    }
    QString raw = doc.toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    bool same = raw == text;
    for (QTextBlock b = doc.begin(); same && b.isValid(); b = b.next()) {
        if (b.blockFormat().alignment() & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify))
            same = false;
        for (auto it = b.begin(); same && !it.atEnd(); ++it) {
            const quint8 m = marksOf(it.fragment().charFormat());
            const size_t from = size_t(it.fragment().position()), to = from + size_t(it.fragment().length());
            same = std::all_of(expected.begin() + qsizetype(from), expected.begin() + qsizetype(to),
                               [m](quint8 e) { return e == m; });
        }
    }
    if (same)
        return {};
    const QString shown = described(doc), wanted = describedOf(pieces);
    return shown == wanted ? QStringLiteral("the same described, yet not the same") : firstDifference(shown, wanted);
}

// A named pipe nobody writes, and whether anybody opened it to read: a
// writer that does not wait can open a pipe only while a reader has it open
// (or waits in opening it), and its opening lets the reader go on.
class WatchedPipe {
public:
    explicit WatchedPipe(const QString &path) : m_path(QFile::encodeName(path))
    {
        if (::mkfifo(m_path.constData(), 0600) != 0)
            qFatal("no named pipe");
        m_watch = std::thread([this] {
            while (!m_done) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~WatchedPipe()
    {
        m_done = true;
        m_watch.join();
    }
    bool opened() const { return m_opened; }

private:
    QByteArray m_path;
    std::atomic<bool> m_done{false}, m_opened{false};
    std::thread m_watch;
};

// Whether anybody opened a file while it was watched.
class WatchedFile {
public:
    explicit WatchedFile(const QString &path)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd < 0 || ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS) < 0)
            qFatal("no watch on the file");
    }
    ~WatchedFile() { ::close(m_fd); }
    bool opened() const
    {
        char events[4096];
        return ::read(m_fd, events, sizeof events) > 0;
    }

private:
    int m_fd;
};

// Puts data on the system clipboard, as another program's copy does.
void offer(const QString &text, const QString &html)
{
    auto *data = new QMimeData;
    if (!text.isNull())
        data->setText(text);
    if (!html.isNull())
        data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data);
}

// The document window the toolbar's 新建 opens, its editor focused.
QTextEdit *newDocument(ProgramWithClipboard &p)
{
    p.main->toolbarButton(QStringLiteral("新建"))->trigger();
    QTextEdit *editor = p.main->activeDocument()->rtfText();
    editor->setFocus();
    return editor;
}

// What a paste took: heap blocks, the peak above where it began, and all it
// took (under the address sanitizer; nothing elsewhere).
struct Cost {
    qint64 blocks = 0, peak = 0, taken = 0;
};

// Pastes by ctrl+v what the clipboard holds, or by the toolbar's 粘贴 where
// it is given, and has the window paint it, as a user waits for it; within a
// bound of memory of its own.
Cost paste(QTextEdit *editor, const std::string &what, qint64 cap, std::chrono::seconds hang = std::chrono::seconds(60),
           QAction *toolbarPaste = nullptr)
{
    Cost cost;
    const auto paste = [editor, toolbarPaste] {
        if (toolbarPaste)
            toolbarPaste->trigger();
        else
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        editor->viewport()->repaint();
        QCoreApplication::processEvents();
    };
    capped(what, cap, [&] {
#ifdef QV_HEAP_WATCH
        const HeapWatch watch(paste);
        cost = {watch.blocks, watch.peak, watch.taken};
#else
        paste();
#endif
    }, hang);
    return cost;
}

// A new document window into which HTML from outside was pasted by ctrl+v.
QTextEdit *pastedHtml(ProgramWithClipboard &p, const QString &html)
{
    QTextEdit *editor = newDocument(p);
    offer({}, html);
    paste(editor, QTest::currentDataTag(), 256 * kMB);
    return editor;
}

// A new document window into which RTF carried as text was pasted by the
// toolbar's 粘贴.
QTextEdit *pastedRtf(ProgramWithClipboard &p, const QString &rtf, const std::string &what)
{
    QTextEdit *editor = newDocument(p);
    offer(rtf, {});
    paste(editor, what, 256 * kMB, std::chrono::seconds(60), p.main->toolbarButton(QStringLiteral("粘贴")));
    return editor;
}

// The text pasted plainly into one new document window and the formatted
// source into another (HTML by ctrl+v; RTF carried as plain text by the
// toolbar's 粘贴, the text then by the same way), and what each took.
struct Beside {
    QTextEdit *plain, *rich;
    Cost floor, cost;
};

Beside pasteBeside(ProgramWithClipboard &p, const QString &html, const QString &rtf, const QString &text,
                   const std::string &row, qint64 cap, std::chrono::seconds hang)
{
    QAction *toolbarPaste = rtf.isEmpty() ? nullptr : p.main->toolbarButton(QStringLiteral("粘贴"));
    Beside b;
    b.plain = newDocument(p);
    offer(text, {});
    b.floor = paste(b.plain, "the plain paste of " + row, cap, hang, toolbarPaste);
    b.rich = newDocument(p);
    if (rtf.isEmpty())
        offer({}, html);
    else
        offer(rtf, {});
    b.cost = paste(b.rich, "the rich paste of " + row, cap, hang, toolbarPaste);
    return b;
}

} // namespace

class TstRichText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void shapesCostWhatTheirTextCosts_data();
    void shapesCostWhatTheirTextCosts();
    void paragraphsCostWhatTheirTextCosts_data();
    void paragraphsCostWhatTheirTextCosts();
    void unbrokenStretches_data();
    void unbrokenStretches();
    void repeatedPastesIntoOneLine();
    void fontsAPasteBrings();
    void formattingKept_data();
    void formattingKept();
    void formattedParagraphKeptByEveryRoute_data();
    void formattedParagraphKeptByEveryRoute();
    void keepOrGiveUp_data();
    void keepOrGiveUp();
    void personsDocumentsKept_data();
    void personsDocumentsKept();
    void windowBuiltByPastesCopiedWhole_data();
    void windowBuiltByPastesCopiedWhole();
    void markupBesideFormatting_data();
    void markupBesideFormatting();
    void givenUpInItsOwnFormat_data();
    void givenUpInItsOwnFormat();
    void fifteenFonts();
    void stretchesAtTheirSizes_data();
    void stretchesAtTheirSizes();
    void ownCopyKeepsFormatting_data();
    void ownCopyKeepsFormatting();
    void toolbarCopyKeepsFormatting_data();
    void toolbarCopyKeepsFormatting();
    void pasteKeepsTheLineAligned_data();
    void pasteKeepsTheLineAligned();
    void listItems_data();
    void listItems();
    void preformattedLineBreaks_data();
    void preformattedLineBreaks();
    void readsNothingItNames_data();
    void readsNothingItNames();
    void familiesAndSizesComeWhole_data();
    void familiesAndSizesComeWhole();
};

void TstRichText::initTestCase()
{
    // What any first paste takes once (fonts, the layout's caches) is taken
    // here, before anything is counted.
    ProgramWithClipboard p;
    QTextEdit *editor = newDocument(p);
    offer(QStringLiteral("字 a\nb"), {});
    paste(editor, "a first plain paste", 512 * kMB);
    offer({}, QStringLiteral("<p><b>字</b> <i>a</i></p><p align=center><u>b</u></p>"));
    paste(editor, "a first rich paste", 512 * kMB);
    QCOMPARE(rawText(editor), QStringLiteral("字 a\nb字 a\nb"));
}

void TstRichText::shapesCostWhatTheirTextCosts_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("rtf");     // instead of HTML, for the toolbar's 粘贴
    QTest::addColumn<QString>("text");    // what the window shows, as plain text
    QTest::addColumn<QString>("shown");   // the same with its formatting, as described()
    QTest::addColumn<qint64>("cap");      // of the memory either paste may take
    QTest::addColumn<int>("hang");        // seconds: what catches a hang
    // Format changes at 20,000 places in a paragraph: the toolkit took four
    // to eight times the memory of the text for them, and time that grows
    // with the square of the paragraph's length.
    for (const RichShape &shape : richShapes() + formatChangeShapes(20000)) {
        const bool large = shape.html.size() > 1000 * 1000;
        QTest::newRow(qPrintable(shape.name)) << shape.html << shape.rtf << shape.text << shape.shown
                                              << (large ? 1024 : 256) * kMB << (large ? 180 : 60);
    }
}

void TstRichText::shapesCostWhatTheirTextCosts()
{
    // HTML alone on the clipboard, pasted by ctrl+v into the document
    // window, shows its text as a browser does, with its formatting, in
    // paragraphs of text and nothing else, and takes no more than three times the memory and the heap blocks (the
    // work) of pasting its text as plain text, and a few more for the
    // reading itself. The toolkit's own HTML reader took time that doubled
    // with each table level, and grew with the square of unclosed elements
    // and of list items.
    // RTF as plain text goes by the toolbar's 粘贴 (as the toolbar's 复制
    // carries it), beside its text by the same way.
    QFETCH(QString, html);
    QFETCH(QString, rtf);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(qint64, cap);
    QFETCH(int, hang);
    ProgramWithClipboard p;
    const auto [plain, rich, floor, cost] =
        pasteBeside(p, html, rtf, text, QTest::currentDataTag(), cap, std::chrono::seconds(hang));
    QVERIFY2(rawText(plain) == text, qPrintable(firstDifference(rawText(plain), text)));
#ifdef QV_HEAP_WATCH
    const auto report = [&](const char *what, qint64 mine, qint64 plainOne) {
        return QStringLiteral("%1: %2 for the rich text, %3 for its plain text")
            .arg(QLatin1StringView(what))
            .arg(mine)
            .arg(plainOne);
    };
    QVERIFY2(cost.peak <= 3 * floor.peak + 256 * 1024, qPrintable(report("peak bytes", cost.peak, floor.peak)));
    QVERIFY2(cost.taken <= 3 * floor.taken + 256 * 1024, qPrintable(report("bytes taken", cost.taken, floor.taken)));
    QVERIFY2(cost.blocks <= 3 * floor.blocks + 2000, qPrintable(report("heap blocks", cost.blocks, floor.blocks)));
#endif
    QVERIFY2(rawText(rich) == text, qPrintable(firstDifference(rawText(rich), text)));
    const QString d = described(*rich->document());
    QVERIFY2(d == shown, qPrintable(firstDifference(d, shown)));
    const QString other = otherThanText(rich->document());
    QVERIFY2(other.isEmpty(), qPrintable(other));
    // Still answering: it takes the next key at the end.
    rich->moveCursor(QTextCursor::End);
    QTest::keyClicks(rich, "c");
    QVERIFY(rawText(rich).endsWith(text.right(20) + u'c'));
}

// Each paragraph of a document as it was formatted or, where its formatting
// was given up, its text alone (in its most common format, here the plain
// one); a message naming the first that is neither, empty when none.
QString paragraphsWholeOrPlain(const QTextDocument &doc, const QString &shown, const QString &text)
{
    const QStringList described = qv::test::described(doc).split(u'\n');
    const QStringList formatted = shown.split(u'\n'), plain = text.split(u'\n');
    if (described.size() != formatted.size())
        return QStringLiteral("%1 paragraphs where %2 were pasted").arg(described.size()).arg(formatted.size());
    for (qsizetype i = 0; i < described.size(); ++i) {
        if (described[i] != formatted[i] && described[i] != plain[i])
            return QStringLiteral("paragraph %1 is \"%2\", neither \"%3\" nor \"%4\"")
                .arg(i)
                .arg(described[i].left(80), formatted[i].left(80), plain[i].left(80));
    }
    return {};
}

// The changes of format within the paragraphs of a document.
qint64 formatChanges(const QTextDocument &doc)
{
    qint64 changes = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        qint64 fragments = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            ++fragments;
        changes += std::max<qint64>(0, fragments - 1);
    }
    return changes;
}

// What a formatted paste took beside its text pasted plainly: three times
// the memory at the peak at most, beside what its reading takes (`source`
// characters, held twice more); and the bytes the heap gave and its blocks
// of three plain pastes, 4 KB and a dozen blocks for each change of format
// the document shows (what the toolkit takes to lay it out and paint it),
// and a block for every few characters of the source, which its reading walks.
// A message where it took more; empty where not.
QString overPlain([[maybe_unused]] const Cost &cost, [[maybe_unused]] const Cost &floor,
                  [[maybe_unused]] qint64 source, [[maybe_unused]] qint64 changes)
{
#ifdef QV_HEAP_WATCH
    const auto report = [](const char *what, qint64 mine, qint64 plainOne, qint64 bound) {
        return QStringLiteral("%1: %2 for the formatted text, %3 for its plain text, %4 at most")
            .arg(QLatin1StringView(what))
            .arg(mine)
            .arg(plainOne)
            .arg(bound);
    };
    const qint64 slack = 4 * source + 256 * 1024;
    if (cost.peak > 3 * floor.peak + slack)
        return report("peak bytes", cost.peak, floor.peak, 3 * floor.peak + slack);
    const qint64 taken = 3 * floor.taken + 4096 * changes + slack;
    if (cost.taken > taken)
        return report("bytes taken", cost.taken, floor.taken, taken);
    const qint64 blocks = 3 * floor.blocks + 12 * changes + source / 4 + 2000;
    if (cost.blocks > blocks)
        return report("heap blocks", cost.blocks, floor.blocks, blocks);
#endif
    return {};
}

void TstRichText::paragraphsCostWhatTheirTextCosts_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("rtf");     // instead of HTML, for the toolbar's 粘贴
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");   // every paragraph with its formatting, as described()
    for (const RichShape &shape : paragraphShapes(2000))
        QTest::newRow(qPrintable(shape.name)) << shape.html << shape.rtf << shape.text << shape.shown;
}

void TstRichText::unbrokenStretches_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown");
    // 20,000 letters bold by turns every ten: 2,000 changes of format,
    // within the budget where the letters are words of fifty.
    const QString ten = QStringLiteral("abcdefghij");
    const QString word = QString("<b>" + ten + "</b>" + ten).repeated(2) + "<b>" + ten + "</b> ";
    const QString wordShown = QString("[b:" + ten + "]" + ten).repeated(2) + "[b:" + ten + "] ";
    QTest::newRow("words of fifty letters, bold by turns every ten")
        << "<p>" + word.repeated(400).trimmed() << wordShown.repeated(400).chopped(2) + "]";
    QTest::newRow("one word of 20,000 letters, bold by turns every ten")
        << "<p>" + QString("<b>" + ten + "</b>" + ten).repeated(1000) << ten.repeated(2000);
}

void TstRichText::unbrokenStretches()
{
    // A stretch with no place to break a line wider than a line has each of
    // its lines laid out to its end, each of its changes of format looked at
    // again for every one: 20,000 letters with no space fill some 170 lines
    // of a document window, and their 2,000 changes would cost what 340,000
    // plain characters do; they are given up. The same letters in words keep
    // them.
    QFETCH(QString, html);
    QFETCH(QString, shown);
    ProgramWithClipboard p;
    const QString d = described(*pastedHtml(p, html)->document());
    QVERIFY2(d == shown, qPrintable(firstDifference(d, shown)));
}

void TstRichText::paragraphsCostWhatTheirTextCosts()
{
    // Many paragraphs that change format often, each of them short, cost
    // (the toolkit's layout and paint of every change of format) no more
    // than three times their text pasted plainly, at the peak of memory:
    // a paragraph whose formatting costs more than twice its text gives it
    // up, each either as it was formatted or in one format (here the plain
    // one, which most of their characters have, or as many as have any other
    // and fewer marks), and alike paragraphs alike.
    QFETCH(QString, html);
    QFETCH(QString, rtf);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    ProgramWithClipboard p;
    const auto [plain, rich, floor, cost] =
        pasteBeside(p, html, rtf, text, QTest::currentDataTag(), 512 * kMB, std::chrono::seconds(120));
    QVERIFY2(rawText(plain) == text, qPrintable(firstDifference(rawText(plain), text)));
    QVERIFY2(rawText(rich) == text, qPrintable(firstDifference(rawText(rich), text)));
    const QString whole = paragraphsWholeOrPlain(*rich->document(), shown, text);
    QVERIFY2(whole.isEmpty(), qPrintable(whole));
    // Its paragraphs are alike: all keep their formatting or none does.
    const QString d = described(*rich->document());
    QVERIFY2(d == shown || d == text, qPrintable(firstDifference(d, d.startsWith(shown.left(200)) ? shown : text)));
    const QString over = overPlain(cost, floor, (rtf.isEmpty() ? html : rtf).size(), formatChanges(*rich->document()));
    QVERIFY2(over.isEmpty(), qPrintable(over));
    // Still answering: it takes the next key at the end.
    rich->moveCursor(QTextCursor::End);
    QTest::keyClicks(rich, "c");
    QVERIFY(rawText(rich).endsWith(text.right(20) + u'c'));
}

// The rule as the README states it, in nanoseconds of the toolkit's time: a
// paragraph's text costs 330 a character, 2,500 a tab or line break and
// 10,000; its formatting 5,000 a change of format. A paste keeps all its
// formatting where all of it costs at most three times its text and
// 1,800,000 (what any paste costs); else each paragraph keeps its own where
// it costs at most three times its text. Where the paste joins text in the
// line at the cursor, twice instead of three times.
constexpr qint64 kChar = 330, kTab = 2500, kParagraph = 10000, kChange = 5000, kPaste = 1800000;
constexpr qint64 kKeep = 3, kKeepJoined = 2;

// The rule's prices of a stretch with no place to break a line, wider than
// a line: each of its lines laid out to its end, every character and every
// run in it looked at again.
constexpr qint64 kScan = 7, kRunLine = 300;

void TstRichText::repeatedPastesIntoOneLine()
{
    // A snippet of 64 changes of format and no place to break a line pasted
    // again and again into one line (ctrl+v held down): the line, laid out
    // again at every paste, counts against each paste with its changes of
    // format and its runs looked at again on each of its lines, so it never
    // holds formatting that costs more than twice its text and a paste; the
    // last pastes cost what the same pastes of plain text into a line as
    // long cost, three times over at most, in memory.
    const QString snippet = QStringLiteral("<b>a</b>b").repeated(32);
    const QString text = QStringLiteral("ab").repeated(32);
    constexpr int kPastes = 200, kCounted = 20;
    ProgramWithClipboard p;
    Cost plain, rich;
    qint64 changes = 0;
    for (const bool formatted : {false, true}) {
        QTextEdit *editor = newDocument(p);
        if (formatted)
            offer({}, snippet);
        else
            offer(text, {});
        Cost &counted = formatted ? rich : plain;
        for (int i = 0; i < kPastes; ++i) {
            const Cost c = paste(editor, "a paste into one line", 64 * kMB);
            if (i >= kPastes - kCounted) {
                counted.blocks += c.blocks;
                counted.peak = std::max(counted.peak, c.peak);
                counted.taken += c.taken;
                // The line laid out again, each change of format in it.
                if (formatted)
                    changes += formatChanges(*editor->document());
            }
        }
        QCOMPARE(rawText(editor), text.repeated(kPastes));
        if (!formatted)
            continue;
        // What the line costs by the rule's prices, from what the window
        // shows: its lines as laid out, its runs. A quarter over for the
        // lines the rule counts by the font's average width.
        const QTextBlock line = editor->document()->begin();
        const qint64 lines = line.layout()->lineCount(), characters = line.length() - 1;
        const qint64 runs = formatChanges(*editor->document()) + 1;
        QVERIFY2(lines > 10, "the line wraps");
        const qint64 lineText = characters * kChar + kParagraph + lines * (characters * kScan + kRunLine);
        const qint64 lineFormatting = (runs - 1) * kChange + lines * (runs - 1) * kRunLine;
        QVERIFY2(4 * lineFormatting <= 5 * kKeepJoined * (lineText + kPaste),
                 qPrintable(QStringLiteral("%1 runs in %2 characters and %3 lines: formatting %4 ns, text %5 ns")
                                .arg(runs)
                                .arg(characters)
                                .arg(lines)
                                .arg(lineFormatting)
                                .arg(lineText)));
    }
    const QString over = overPlain(rich, plain, snippet.size(), changes);
    QVERIFY2(over.isEmpty(), qPrintable(over));
}

void TstRichText::fontsAPasteBrings()
{
    // RTF whose runs each name another of 8,000 entries of its font table
    // (by the toolbar's 粘贴, as also plain text beginning "{\rtf" comes):
    // the first ten fonts are kept, every later run comes in the first's;
    // it costs what its text costs pasted plainly, three times over at most.
    const RichShape shape = manyFontsShape(8000, 80);
    ProgramWithClipboard p;
    const auto [plain, rich, floor, cost] =
        pasteBeside(p, {}, shape.rtf, shape.text, "RTF of 8,000 fonts", 512 * kMB, std::chrono::seconds(120));
    QVERIFY2(rawText(plain) == shape.text, qPrintable(firstDifference(rawText(plain), shape.text)));
    QVERIFY2(rawText(rich) == shape.text, qPrintable(firstDifference(rawText(rich), shape.text)));
    // The first paragraph's ten runs are each in its own font, every later one in the first's.
    QStringList families;
    for (QTextBlock b = rich->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString family = it.fragment().charFormat().fontFamilies().toStringList().value(0);
            if (families.isEmpty() || families.back() != family)
                families << family;
        }
    }
    QStringList expected;
    for (int f = 0; f <= 10; ++f)
        expected << QStringLiteral("Font %1").arg(f < 10 ? f : 0, 5, 10, QLatin1Char('0'));
    QCOMPARE(families, expected);
    const QString over = overPlain(cost, floor, shape.rtf.size(), formatChanges(*rich->document()));
    QVERIFY2(over.isEmpty(), qPrintable(over));
}

void TstRichText::formattingKept_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("attribute");   // frmDocument::Attribute, or -1
    QTest::addColumn<int>("alignment");   // as frmDocument::alignment(): left 0, right 1, centre 2
    const int none = -1;
    QTest::newRow("bold by <b>") << "<b>粗体</b>" << "粗体" << int(frmDocument::Bold) << 0;
    QTest::newRow("bold by <strong>") << "<p><strong>粗体</strong></p>" << "粗体" << int(frmDocument::Bold) << 0;
    QTest::newRow("bold by font-weight:700") << "<span style=\"font-weight:700\">粗体</span>" << "粗体"
                                             << int(frmDocument::Bold) << 0;
    QTest::newRow("bold by font-weight:600") << "<span style=\" font-weight:600;\">粗体</span>" << "粗体"
                                             << int(frmDocument::Bold) << 0;
    QTest::newRow("bold by font-weight:bold") << "<span style=\"font-weight: bold\">粗体</span>" << "粗体"
                                              << int(frmDocument::Bold) << 0;
    QTest::newRow("italic by <i>") << "<i>斜体</i>" << "斜体" << int(frmDocument::Italic) << 0;
    QTest::newRow("italic by <em>") << "<em>斜体</em>" << "斜体" << int(frmDocument::Italic) << 0;
    QTest::newRow("italic by font-style") << "<span style=\" font-style:italic;\">斜体</span>" << "斜体"
                                          << int(frmDocument::Italic) << 0;
    QTest::newRow("underline by <u>") << "<u>下划线</u>" << "下划线" << int(frmDocument::Underline) << 0;
    QTest::newRow("underline by text-decoration")
        << "<span style=\" text-decoration: underline;\">下划线</span>" << "下划线" << int(frmDocument::Underline) << 0;
    QTest::newRow("centred by align") << "<p align=\"center\">居中</p>" << "居中" << none << 2;
    QTest::newRow("centred by <center>") << "<center>居中</center>" << "居中" << none << 2;
    QTest::newRow("centred by text-align") << "<div style=\"text-align: center\"><p>居中</p></div>" << "居中" << none << 2;
    QTest::newRow("right by align") << "<p align=right>靠右</p>" << "靠右" << none << 1;
    QTest::newRow("right by text-align") << "<p style=\"text-align:right;\">靠右</p>" << "靠右" << none << 1;
    QTest::newRow("a plain paragraph") << "<p>普通</p>" << "普通" << none << 0;
}

void TstRichText::formattingKept()
{
    // Rich text as a web page or a word processor offers it keeps what the
    // window's toolbar shows: bold, italic, underline and the alignment.
    QFETCH(QString, html);
    QFETCH(QString, text);
    QFETCH(int, attribute);
    QFETCH(int, alignment);
    ProgramWithClipboard p;
    QTextEdit *editor = newDocument(p);
    offer({}, html);
    paste(editor, QTest::currentDataTag(), 256 * kMB);
    QCOMPARE(rawText(editor), text);
    editor->selectAll();
    frmDocument *doc = p.main->activeDocument();
    for (const auto a : {frmDocument::Bold, frmDocument::Italic, frmDocument::Underline})
        QVERIFY2(doc->selectionHas(a) == (a == attribute), qPrintable(QString::number(a)));
    QCOMPARE(doc->alignment(), alignment);
    // The toolbar shows it as well.
    const char *buttons[] = {"粗体", "斜体", "下划线"};
    for (int a = 0; a < 3; ++a)
        QCOMPARE(p.main->toolbarButton(QString::fromUtf8(buttons[a]))->isChecked(), a == attribute);
    QVERIFY(p.main->toolbarButton(alignment == 2 ? QStringLiteral("置中") : alignment == 1 ? QStringLiteral("右对齐")
                                                                                            : QStringLiteral("左对齐"))
                ->isChecked());
}

enum Route { HtmlFromOutside, OwnCopy, ToolbarCopy };

void TstRichText::formattedParagraphKeptByEveryRoute_data()
{
    QTest::addColumn<Pieces>("pieces");
    QTest::addColumn<int>("route");
    const std::pair<const char *, Pieces> shapes[] = {
        {"300 characters, 35 bold terms", termsParagraph(300, 35)},
        {"252 characters, 34 bold terms", termsParagraph(252, 34)},
        {"500 characters, 34 bold terms, about every third word", termsParagraph(500, 34)},
        {"1,000 characters, 40 bold terms", termsParagraph(1000, 40)},
        {"5,000 characters, every tenth word bold", everyNthWord(5000, 10)},
        {"100,000 characters, a bold or italic term every fourth word",
         everyNthWord(100000, 4, {QStringLiteral("b"), QStringLiteral("i")})},
        {"100 paragraphs of 1,000 characters, a bold, italic or underlined term every fourth word",
         paragraphs(everyNthWord(1000, 4, {QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("u")}), 100)},
        // Chinese, whose RTF spells each character in eight bytes.
        {"20,000 Chinese characters, a bold term of two every 24", chineseTerms(20000, 24)},
    };
    for (const auto &[name, pieces] : shapes) {
        QTest::addRow("%s, HTML from outside by ctrl+v", name) << pieces << int(HtmlFromOutside);
        QTest::addRow("%s, ctrl+c and ctrl+v between windows", name) << pieces << int(OwnCopy);
        QTest::addRow("%s, 复制 and 粘贴 between windows", name) << pieces << int(ToolbarCopy);
    }
}

void TstRichText::formattedParagraphKeptByEveryRoute()
{
    // What a person formats keeps every change of format by every route: a
    // paragraph of a few hundred characters with a bold term every few
    // words, a bold or italic term every fourth word at any length; pasted
    // from a web page by ctrl+v, or formatted term by term with the toolbar
    // in one document window and copied into another by ctrl+c and ctrl+v
    // or by the toolbar's 复制 and 粘贴.
    QFETCH(Pieces, pieces);
    QFETCH(int, route);
    ProgramWithClipboard p;
    const auto button = [&](const char *key) { p.main->toolbarButton(QString::fromUtf8(key))->trigger(); };
    if (route == HtmlFromOutside) {
        offer({}, htmlOf(pieces));
    } else {
        QTextEdit *source = newDocument(p);
        source->setPlainText(textOf(pieces));
        // Term by term with the toolbar where a person would; where there
        // are thousands, as the toolbar does it.
        const bool byHand = pieces.size() <= 500;
        QTextCursor edit(source->document());
        if (!byHand)
            edit.beginEditBlock();
        int at = 0;
        for (const Piece &piece : pieces) {
            QTextCursor c(source->document());
            c.setPosition(at);
            c.setPosition(at + int(piece.text.size()), QTextCursor::KeepAnchor);
            at += int(piece.text.size());
            if (piece.marks.isEmpty())
                continue;
            QTextCharFormat f;
            if (byHand)
                source->setTextCursor(c);
            if (piece.marks.contains(u'b'))
                byHand ? button("粗体") : f.setFontWeight(QFont::Bold);
            if (piece.marks.contains(u'i'))
                byHand ? button("斜体") : f.setFontItalic(true);
            if (piece.marks.contains(u'u'))
                byHand ? button("下划线") : f.setFontUnderline(true);
            if (!byHand)
                c.mergeCharFormat(f);
        }
        if (!byHand)
            edit.endEditBlock();
        const QString formatted = differsFrom(*source->document(), pieces);
        QVERIFY2(formatted.isEmpty(), qPrintable(formatted));
        source->selectAll();
        if (route == OwnCopy)
            QTest::keyClick(source, Qt::Key_C, Qt::ControlModifier);
        else
            button("复制");
    }
    QTextEdit *into = newDocument(p);
    paste(into, QTest::currentDataTag(), 512 * kMB, std::chrono::seconds(120),
          route == ToolbarCopy ? p.main->toolbarButton(QStringLiteral("粘贴")) : nullptr);
    const QString shown = differsFrom(*into->document(), pieces);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
}

// Bold letters parted by spaces, `changes` changes of format in all (an
// odd number: the plain words go on from a space), then plain words:
// `length` characters.
Pieces denseThenPlain(int changes, int length)
{
    Pieces p;
    for (int c = 0; c <= changes; ++c)
        add(p, c % 2 ? QStringLiteral(" ") : QStringLiteral("a"), c % 2 ? QString() : QStringLiteral("b"));
    add(p, noticeWords(length - textOf(p).size()), QString());
    return p;
}

// Paragraphs whose formatting costs far more than three times their text:
// the paste they are in cannot keep all of it, so every other paragraph of
// it is judged alone.
QString denseParagraphs() { return QStringLiteral("<p>") + QStringLiteral("<b>a</b> ").repeated(40) + "</p>"; }
constexpr int kDense = 40;

void TstRichText::keepOrGiveUp_data()
{
    QTest::addColumn<QString>("line");          // typed before the paste, its last character bold where [b:]
    QTest::addColumn<QString>("html");          // pasted by ctrl+v
    QTest::addColumn<QString>("expected");      // the window, as described()
    QTest::addColumn<qint64>("formatting");     // of the paragraph judged, by the rule
    QTest::addColumn<qint64>("text");
    QTest::addColumn<qint64>("factor");         // how many times its text it may cost
    QTest::addColumn<int>("side");              // 0: at the threshold, 1: one character past it, -1: inside
    const QString dense = denseParagraphs().repeated(kDense);
    // Given up, each in bold, which most of its characters are.
    const QString denseShown = (QStringLiteral("\n[b:") + QStringLiteral("a ").repeated(40).chopped(1) + u']').repeated(kDense);
    // A paragraph of 105 changes: kept with 500 characters (330 × 500 +
    // 10,000, three times, is 105 × 5,000), given up with 499, in the format
    // most of its characters have.
    for (const int length : {500, 499}) {
        const Pieces p = denseThenPlain(105, length);
        QTest::addRow("a paragraph of 105 changes, %d characters", length)
            << QString() << htmlOf(p) + dense << (length == 500 ? describedOf(p) : textOf(p)) + denseShown
            << 105 * kChange << kChar * length + kParagraph << kKeep << 500 - length;
    }
    // Joining a line of two plain characters, twice its text: they count
    // with its text, and the change where the bold first letter meets them
    // with its formatting (69 and that one: 5,000 × 70 = 2 × (330 × 500 +
    // 10,000)).
    for (const int length : {498, 497}) {
        const Pieces p = denseThenPlain(69, length);
        QTest::addRow("joining a plain line of two, %d characters", length)
            << "xy" << htmlOf(p) + dense << "xy" + (length == 498 ? describedOf(p) : textOf(p)) + denseShown
            << 70 * kChange << kChar * (length + 2) + kParagraph << kKeepJoined << 498 - length;
    }
    // The line's own change of format counts too, and the bold letter meets
    // bold; given up, the paragraph comes in the format of the line's text
    // it joins, as a plain paste brings it.
    for (const int length : {498, 497}) {
        const Pieces p = denseThenPlain(69, length);
        QTest::addRow("joining a line of a plain and a bold character, %d characters", length)
            << "x[b:y]" << htmlOf(p) + dense
            << "x[b:y" + (length == 498 ? u']' + describedOf(p) : textOf(p) + u']') + denseShown
            << 70 * kChange << kChar * (length + 2) + kParagraph << kKeepJoined << 498 - length;
    }
    // A table row: 32 cells, bold by turns, 31 changes; each tab costs the
    // text what a run of its own costs, so the row is kept (its characters
    // alone would not keep it).
    {
        QString html = QStringLiteral("<table><tr>");
        for (int c = 0; c < 32; ++c)
            html += c % 2 ? QStringLiteral("<td>b</td>") : QStringLiteral("<td><b>a</b></td>");
        html += QStringLiteral("</tr></table>");
        const QString shown = QStringLiteral("[b:a]") + QStringLiteral("\tb\t[b:a]").repeated(15) + QStringLiteral("\tb");
        QTest::newRow("a table row of 32 cells, bold by turns")
            << QString() << html + dense << shown + denseShown << 31 * kChange << kChar * 63 + kTab * 31 + kParagraph
            << kKeep << -1;
    }
    // The whole paste: one paragraph of 1,383 changes keeps them with 1,500
    // characters (5,000 × 1,383 = 3 × (330 × 1,500 + 10,000 + 1,800,000)),
    // gives them up with 1,499.
    for (const int length : {1500, 1499}) {
        const Pieces p = denseThenPlain(1383, length);
        QTest::addRow("a paste of one paragraph of 1,383 changes, %d characters", length)
            << QString() << htmlOf(p) << (length == 1500 ? describedOf(p) : textOf(p))
            << 1383 * kChange << kChar * length + kParagraph + kPaste << kKeep << 1500 - length;
    }
    // The same joining a plain line of two: twice its text and a paste.
    // 5,000 × 988 = 2 × (330 × (1,998 + 2) + 10,000 + 1,800,000), the change
    // where it meets the line one of the 988.
    for (const int length : {1998, 1997}) {
        const Pieces p = denseThenPlain(987, length);
        QTest::addRow("a paste of one paragraph of 987 changes joining a plain line of two, %d characters", length)
            << "xy" << htmlOf(p) << "xy" + (length == 1998 ? describedOf(p) : textOf(p))
            << 988 * kChange << kChar * (length + 2) + kParagraph + kPaste << kKeepJoined << 1998 - length;
    }
}

void TstRichText::keepOrGiveUp()
{
    // Each row on one side of a threshold of the rule: at equality a
    // paragraph keeps its formatting, one character short of it it gives it
    // up, coming in whole in one format. The dense paragraphs after it are
    // given up alike, every one of them.
    QFETCH(QString, line);
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QFETCH(qint64, formatting);
    QFETCH(qint64, text);
    QFETCH(qint64, factor);
    QFETCH(int, side);
    // The row stands where it says by the rule's own arithmetic.
    if (side >= 0)
        QCOMPARE(formatting - factor * text, side * factor * kChar);
    else
        QVERIFY(formatting < factor * text);
    ProgramWithClipboard p;
    QTextEdit *editor = newDocument(p);
    const qsizetype bold = line.indexOf(QStringLiteral("[b:"));
    if (bold >= 0) {
        QTest::keyClicks(editor, qPrintable(line.left(bold)));
        p.main->toolbarButton(QStringLiteral("粗体"))->trigger();
        QTest::keyClicks(editor, qPrintable(line.mid(bold + 3).chopped(1)));
    } else {
        QTest::keyClicks(editor, qPrintable(line));
    }
    offer({}, html);
    paste(editor, QTest::currentDataTag(), 256 * kMB);
    const QString shown = described(*editor->document());
    QVERIFY2(shown == expected, qPrintable(firstDifference(shown, expected)));
}

// Pastes what a copy left on the clipboard into a new document window, by
// ctrl+v or by the toolbar's 粘贴 as it was copied.
QTextEdit *pasteCopy(ProgramWithClipboard &p, int route)
{
    QTextEdit *into = newDocument(p);
    paste(into, QTest::currentDataTag(), 512 * kMB, std::chrono::seconds(120),
          route == ToolbarCopy ? p.main->toolbarButton(QStringLiteral("粘贴")) : nullptr);
    return into;
}

void TstRichText::personsDocumentsKept_data()
{
    QTest::addColumn<int>("shape");   // in personShapeNames()
    QTest::addColumn<int>("pages");
    const QStringList names = personShapeNames();
    for (const int pages : {5, 20, 100}) {
        for (int i = 0; i < int(names.size()); ++i) {
            // At 100 pages where length counts: the longest paragraph, and
            // the densest (a change every five characters), which the rule
            // prices nearest its threshold.
            if (pages == 100 && !names[i].startsWith(u"Chinese, a bold term of two every 10") &&
                !names[i].contains(u"one paragraph"))
                continue;
            QTest::addRow("%s, %d pages", qPrintable(names[i]), pages) << i << pages;
        }
    }
}

void TstRichText::personsDocumentsKept()
{
    // What a person formats keeps every change of format at any length, by
    // every route: from another program by ctrl+v, however it writes its
    // HTML (the markup read is never paid for with the formatting), and from
    // one document window into another, by ctrl+c and ctrl+v or by 复制 and
    // 粘贴.
    QFETCH(int, shape);
    QFETCH(int, pages);
    const QString name = personShapeNames()[shape];
    const Pieces pieces = personShape(shape, pages);
    // Markup is never counted, however long: how other programs write it
    // is shown at 5 and 20 pages.
    QList<std::pair<Writer, const char *>> writers{{Writer::Tags, "HTML from outside by ctrl+v"}};
    if (pages < 100)
        writers.append({Writer::Browser, "a browser's copy, each paragraph's computed style inline, by ctrl+v"});
    if (name.contains(u"every eighth"))
        writers.append({Writer::WordProcessor, "a word processor's copy, a span of style for each word, by ctrl+v"});
    if (name.contains(u"600"))
        writers.append({Writer::WebEditor, "a web editor's copy, a span of style for each run, by ctrl+v"});
    ProgramWithClipboard p;
    const auto check = [&](const QTextEdit *window, const char *route) {
        const QString wrong = differsFrom(*window->document(), pieces);
        return wrong.isEmpty() ? wrong : QString::fromUtf8(route) + QStringLiteral(": ") + wrong;
    };
    QTextEdit *source = nullptr;
    for (const auto &[writer, route] : writers) {
        QTextEdit *into = newDocument(p);
        offer({}, htmlOf(pieces, writer));
        paste(into, route, 512 * kMB, std::chrono::seconds(120));
        const QString wrong = check(into, route);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (!source) {
            source = into;
            // The window the first paste made, all of it copied into
            // another by the toolbar, while it is the active one.
            source->selectAll();
            p.main->toolbarButton(QStringLiteral("复制"))->trigger();
            const QString copied = check(pasteCopy(p, ToolbarCopy), "复制 and 粘贴 between windows");
            QVERIFY2(copied.isEmpty(), qPrintable(copied));
        }
    }
    // And by ctrl+c and ctrl+v.
    QTest::keyClick(source, Qt::Key_C, Qt::ControlModifier);
    const QString copied = check(pasteCopy(p, OwnCopy), "ctrl+c and ctrl+v between windows");
    QVERIFY2(copied.isEmpty(), qPrintable(copied));
}

void TstRichText::windowBuiltByPastesCopiedWhole_data()
{
    QTest::addColumn<int>("route");   // OwnCopy, ToolbarCopy; -1: cut and pasted back
    QTest::newRow("ctrl+a, ctrl+c, ctrl+v into another window") << int(OwnCopy);
    QTest::newRow("ctrl+a, 复制, 粘贴 into another window") << int(ToolbarCopy);
    QTest::newRow("ctrl+a, ctrl+x, ctrl+v back into the same window") << -1;
}

void TstRichText::windowBuiltByPastesCopiedWhole()
{
    // A glossary of 1,200 entries (20 pages) put together in a document
    // window by 12 pastes of 100, Return before each after the first, shows
    // every run; all of it copied into another window comes in whole, as
    // several pastes kept it one paste of the whole keeps it.
    QFETCH(int, route);
    ProgramWithClipboard p;
    QTextEdit *source = newDocument(p);
    for (int i = 0; i < 12; ++i) {
        if (i > 0)
            QTest::keyClick(source, Qt::Key_Return);
        offer({}, htmlOf(glossary(100, 100 * i)));
        paste(source, "a paste of 100 entries", 256 * kMB);
    }
    const Pieces expected = glossary(1200);
    QString shown = differsFrom(*source->document(), expected);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    source->selectAll();
    QTextEdit *into = source;
    if (route < 0) {
        QTest::keyClick(source, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(source->document()->characterCount(), 1);
        paste(source, "the cut pasted back", 256 * kMB);
    } else {
        if (route == OwnCopy)
            QTest::keyClick(source, Qt::Key_C, Qt::ControlModifier);
        else
            p.main->toolbarButton(QStringLiteral("复制"))->trigger();
        into = pasteCopy(p, route);
    }
    shown = differsFrom(*into->document(), expected);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
}

void TstRichText::markupBesideFormatting_data()
{
    QTest::addColumn<QString>("html");
    const QString paragraph = htmlOf(termsParagraph(300, 35));
    QByteArray png(48 * 1024, '\0');
    for (int i = 0; i < png.size(); ++i)
        png[i] = char(i * 7919 % 251);
    QTest::newRow("a 64 KB image inline after it") << paragraph + "<p><img src=\"data:image/png;base64," +
                                                          QString::fromLatin1(png.toBase64()) + "\"></p>";
    QTest::newRow("a 64 KB comment after it") << paragraph + "<!--" + QString(64 * 1024, u'x') + "-->";
    QTest::newRow("its text naming its font in every run")
        << QString(paragraph)
               .replace(QStringLiteral("<b>"), QStringLiteral("<b style=\"font-family: 'Noto Sans CJK SC'\">"))
               .replace(QStringLiteral("<p>"), QStringLiteral("<p style=\"font-family: 'Noto Sans CJK SC'\">"));
}

void TstRichText::markupBesideFormatting()
{
    // Markup beside a formatted paragraph, however long, takes none of its
    // formatting: reading it is the program's own work.
    QFETCH(QString, html);
    ProgramWithClipboard p;
    const QString expected = describedOf(termsParagraph(300, 35));
    const QString shown = described(*pastedHtml(p, html)->document());
    QVERIFY2(shown == expected || shown == expected + u'\n', qPrintable(firstDifference(shown, expected)));
}

void TstRichText::givenUpInItsOwnFormat_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");   // the pasted paragraphs, as described()
    // 100 paragraphs of 60 characters with 39 changes of format each: far
    // more than three times their text; each comes in the format most of
    // its characters have.
    QTest::newRow("mostly plain") << QString("<p>" + QStringLiteral("<b>字</b>文文").repeated(20) + "</p>").repeated(100)
                                  << QStringList(100, QStringLiteral("字文文").repeated(20)).join(u'\n');
    QTest::newRow("mostly italic") << QString("<p>" + QStringLiteral("<i>文文</i>字").repeated(20) + "</p>").repeated(100)
                                   << QStringList(100, "[i:" + QStringLiteral("文文字").repeated(20) + u']').join(u'\n');
}

void TstRichText::givenUpInItsOwnFormat()
{
    // 新建, 粗体, a heading typed, Return, then a paste whose paragraphs give
    // their formatting up: each comes in its own most common format, never
    // the bold the cursor holds.
    QFETCH(QString, html);
    QFETCH(QString, expected);
    ProgramWithClipboard p;
    QTextEdit *editor = newDocument(p);
    p.main->toolbarButton(QStringLiteral("粗体"))->trigger();
    QTest::keyClicks(editor, QStringLiteral("Heading"));
    QTest::keyClick(editor, Qt::Key_Return);
    offer({}, html);
    paste(editor, QTest::currentDataTag(), 256 * kMB);
    const QString shown = described(*editor->document());
    QVERIFY2(shown == "[b:Heading]\n" + expected, qPrintable(firstDifference(shown, "[b:Heading]\n" + expected)));
}

void TstRichText::fifteenFonts()
{
    // A word processor's RTF of 15 fonts (a family at a size, bold or
    // italic): chapter headings at 22 pt, sections at 16 and 14, the body at
    // 12, code at 10, a table at 10.5, captions, footnotes at 9. By 粘贴 it
    // brings ten fonts, the first it uses; the table, the captions and the
    // footnotes, past them, come in the body's family and size (the one most
    // characters have), still bold or italic, never a heading's.
    struct Style {
        const char *rtf;
        const char *marks;
        QString family;
        double size;
    };
    const Style heading{"\\f3\\fs44\\b ", "b", "Heading D", 22}, number{"\\f1\\fs32 ", "", "Sans B", 16},
        section{"\\f1\\fs32\\b ", "b", "Sans B", 16}, subsection{"\\f1\\fs28\\b\\i ", "bi", "Sans B", 14},
        body{"\\f0\\fs24 ", "", "Serif A", 12}, bodyB{"\\f0\\fs24\\b ", "b", "Serif A", 12},
        bodyI{"\\f0\\fs24\\i ", "i", "Serif A", 12}, bodyBI{"\\f0\\fs24\\b\\i ", "bi", "Serif A", 12},
        code{"\\f2\\fs20 ", "", "Mono C", 10}, codeB{"\\f2\\fs20\\b ", "b", "Mono C", 10},
        tableHead{"\\f1\\fs21\\b ", "b", "Sans B", 10.5}, table{"\\f1\\fs21 ", "", "Sans B", 10.5},
        caption{"\\f0\\fs21\\i ", "i", "Serif A", 10.5}, note{"\\f0\\fs18 ", "", "Serif A", 9},
        noteI{"\\f0\\fs18\\i ", "i", "Serif A", 9};
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Serif A;}{\\f1 Sans B;}{\\f2 Mono C;}{\\f3 Heading D;}}");
    Pieces pieces;
    // What each run should come in: its own family and size, or the body's.
    QList<std::pair<QString, double>> fonts;
    bool first = true;
    const auto paragraph = [&](QList<std::pair<const Style *, QString>> runs) {
        if (!first) {
            rtf += QStringLiteral("\\par ");
            add(pieces, QStringLiteral("\n"), QString());
        }
        first = false;
        for (const auto &[style, text] : runs) {
            rtf += QStringLiteral("{") + QString::fromLatin1(style->rtf) + QString(text).replace(u'\t', "\\tab ") + u'}';
            add(pieces, text, QString::fromLatin1(style->marks));
            const bool past = style == &tableHead || style == &table || style == &caption || style == &note ||
                              style == &noteI;
            for (qsizetype c = 0; c < text.size(); ++c)
                fonts.append(past ? std::pair{body.family, body.size} : std::pair{style->family, style->size});
        }
    };
    const QString words = noticeWords(400);
    for (int chapter = 1; chapter <= 3; ++chapter) {
        paragraph({{&heading, QStringLiteral("Chapter %1").arg(chapter)}});
        paragraph({{&number, QStringLiteral("%1.1 ").arg(chapter)}, {&section, QStringLiteral("Scope")}});
        paragraph({{&subsection, QStringLiteral("Reagents")}});
        for (int k = 0; k < 3; ++k)
            paragraph({{&body, words.left(120)}, {&bodyB, QStringLiteral("bold term")}, {&body, words.mid(120, 80)},
                       {&bodyI, QStringLiteral("italic term")}, {&body, words.mid(200, 90)},
                       {&bodyBI, QStringLiteral("both")}, {&body, words.mid(290)}});
        paragraph({{&code, QStringLiteral("kit.store(2, 8);")}, {&codeB, QStringLiteral(" // cold")}});
        paragraph({{&tableHead, QStringLiteral("Lot\tTemperature\tDays")}});
        for (int row = 0; row < 5; ++row)
            paragraph({{&table, QStringLiteral("L%1\t2 to 8\t%2").arg(row).arg(30 + row)}});
        paragraph({{&caption, QStringLiteral("Table %1. Storage").arg(chapter)}});
        paragraph({{&note, QStringLiteral("1 Measured at the site, ")}, {&noteI, QStringLiteral("in vitro")},
                   {&note, QStringLiteral(".")}});
    }
    rtf += u'}';
    ProgramWithClipboard p;
    QTextEdit *editor = pastedRtf(p, rtf, "the 15-font RTF");
    const QString expected = describedOf(pieces);
    const QString shown = described(*editor->document());
    QVERIFY2(shown == expected, qPrintable(firstDifference(shown, expected)));
    QSet<QString> distinct;
    qsizetype at = 0;
    for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString family = f.fontFamilies().toStringList().value(0);
            distinct.insert(QStringLiteral("%1 %2 %3 %4").arg(family).arg(f.fontPointSize()).arg(f.fontWeight()).arg(f.fontItalic()));
            for (int c = 0; c < it.fragment().length(); ++c, ++at) {
                QCOMPARE(family, fonts[at].first);
                QCOMPARE(f.fontPointSize(), fonts[at].second);
            }
        }
    }
    QCOMPARE(distinct.size(), 10);
}

void TstRichText::stretchesAtTheirSizes_data()
{
    QTest::addColumn<QString>("rtf");            // by the toolbar's 粘贴
    QTest::addColumn<QString>("expected");       // as described()
    QTest::addColumn<double>("size");            // of every fragment; 0: none, the window's
    const QString letters = QStringLiteral("abcdefghij").repeated(800);
    QString words;
    for (int i = 0; i < 8000; i += 4)
        words += letters.mid(i, 4) + u' ';
    words.chop(1);
    // At 72 pt, 8,000 letters with no place to break fill eight times the
    // lines they fill at the window's size, each laid out to their end: the
    // size is given up. The same letters in words keep it.
    QTest::newRow("8,000 letters at 72 pt with no break")
        << "{\\rtf1\\ansi\\fs144 " + letters + u'}' << letters << 0.0;
    QTest::newRow("8,000 letters at 72 pt in words of four")
        << "{\\rtf1\\ansi\\fs144 " + words + u'}' << words << 72.0;
    // At 36 pt, 40,000 letters with no place to break fill four times the
    // lines, which cost some three times their text: past the twice a
    // stretch's lines may cost, though within the three times changes of
    // format may.
    const QString more = QStringLiteral("abcdefghij").repeated(4000);
    QTest::newRow("40,000 letters at 36 pt with no break")
        << "{\\rtf1\\ansi\\fs72 " + more + u'}' << more << 0.0;
    // 40,000 letters with no place to break, bold by turns every 100: the
    // 400 runs cost little beside the lines that lay them out at 12 pt.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\fs24 "), shown;
    for (int i = 0; i < 400; ++i) {
        const QString hundred = QStringLiteral("abcdefghij").repeated(10);
        rtf += (i % 2 ? QStringLiteral("\\b0 ") : QStringLiteral("\\b ")) + hundred;
        shown += i % 2 ? hundred : "[b:" + hundred + u']';
    }
    QTest::newRow("40,000 letters at 12 pt with no break, bold by turns every 100") << rtf + u'}' << shown << 12.0;
}

void TstRichText::stretchesAtTheirSizes()
{
    // A stretch with no place to break a line is counted at its runs' own sizes.
    QFETCH(QString, rtf);
    QFETCH(QString, expected);
    QFETCH(double, size);
    ProgramWithClipboard p;
    QTextEdit *editor = pastedRtf(p, rtf, QTest::currentDataTag());
    const QString shown = described(*editor->document());
    QVERIFY2(shown == expected, qPrintable(firstDifference(shown, expected)));
    for (auto it = editor->document()->begin().begin(); !it.atEnd(); ++it) {
        QCOMPARE(it.fragment().charFormat().fontPointSize(), size);
    }
}

void TstRichText::ownCopyKeepsFormatting_data()
{
    QTest::addColumn<bool>("drop");   // the copy dropped, else pasted by ctrl+v
    QTest::newRow("ctrl+c, ctrl+v") << false;
    QTest::newRow("ctrl+c, dropped") << true;
}

void TstRichText::ownCopyKeepsFormatting()
{
    // A text formatted with the toolbar in one document window, copied by
    // the editor's own ctrl+c and pasted or dropped into another, comes back
    // as it was: each character bold, italic or underlined as it was, each
    // paragraph aligned as it was, its spaces, tabs, line breaks and empty
    // paragraphs kept.
    QFETCH(bool, drop);
    ProgramWithClipboard p;
    QTextEdit *from = newDocument(p);
    const QString typed = QStringLiteral("粗 斜  下\t线\n居中的一行\u2028第二行\n\n靠右的一行\n两端  普通");
    from->setPlainText(QString(typed).replace(QChar::LineSeparator, u'\n'));
    // The line break within the second paragraph, as shift+Return types it.
    QTextCursor c(from->document());
    c.setPosition(typed.indexOf(QChar::LineSeparator));
    c.deleteChar();
    c.insertText(QString(QChar::LineSeparator));
    const auto select = [&](int start, int length) {
        QTextCursor s(from->document());
        s.setPosition(start);
        s.setPosition(start + length, QTextCursor::KeepAnchor);
        from->setTextCursor(s);
    };
    const auto button = [&](const char *key) { p.main->toolbarButton(QString::fromUtf8(key))->trigger(); };
    select(0, 1);
    button("粗体");
    select(2, 1);
    button("斜体");
    select(5, 1);
    button("下划线");
    select(5, 3);
    button("粗体");
    select(typed.indexOf(u'居'), 1);
    button("置中");
    select(typed.indexOf(u'靠'), 1);
    button("右对齐");
    select(typed.indexOf(u'两'), 6);
    button("斜体");
    button("下划线");
    const QString expected = QStringLiteral("[b:粗] [i:斜]  [bu:下][b:\t线]\n[centre]居中的一行|第二行\n\n[right]靠右的一行\n[iu:两端  普通]");
    QCOMPARE(described(*from->document()), expected);   // as the toolbar made it

    from->selectAll();
    QTest::keyClick(from, Qt::Key_C, Qt::ControlModifier);
    QTextEdit *into = newDocument(p);
    if (drop) {
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QMimeData data;
        data.setText(copied->text());
        data.setHtml(copied->html());
        QVERIFY(dropOn(into, data) != Qt::IgnoreAction);
    } else {
        paste(into, "the own copy", 256 * kMB);
    }
    QCOMPARE(described(*into->document()), expected);
}

void TstRichText::toolbarCopyKeepsFormatting_data()
{
    QTest::addColumn<QString>("typed");        // paragraphs
    QTest::addColumn<QString>("alignments");   // one a paragraph: l, c, r, as the toolbar's buttons set them
    QTest::addColumn<int>("from");             // the selection copied
    QTest::addColumn<int>("length");           // -1: all
    QTest::addColumn<QString>("expected");     // in the other window, as described()
    QTest::newRow("a centred paragraph") << "居中的一行" << "c" << 0 << -1 << "[centre]居中的一行";
    QTest::newRow("a right-aligned paragraph") << "靠右的一行" << "r" << 0 << -1 << "[right]靠右的一行";
    QTest::newRow("part of a centred paragraph") << "居中的一行" << "c" << 1 << 3 << "[centre]中的一";
    QTest::newRow("centred, then right-aligned") << "第一段\n第二段" << "cr" << 0 << -1
                                                 << "[centre]第一段\n[right]第二段";
    QTest::newRow("left, then centred") << "第一段\n第二段" << "lc" << 0 << -1 << "第一段\n[centre]第二段";
    QTest::newRow("right, left, centred") << "一\n二\n三" << "rlc" << 0 << -1 << "[right]一\n二\n[centre]三";
}

void TstRichText::toolbarCopyKeepsFormatting()
{
    // The toolbar's 复制 in one document window and its 粘贴 in another
    // bring each paragraph's alignment along, as ctrl+c and ctrl+v do.
    QFETCH(QString, typed);
    QFETCH(QString, alignments);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, expected);
    ProgramWithClipboard p;
    const auto button = [&](const char *key) { p.main->toolbarButton(QString::fromUtf8(key))->trigger(); };
    QTextEdit *source = newDocument(p);
    source->setPlainText(typed);
    QTextBlock b = source->document()->begin();
    for (const QChar a : std::as_const(alignments)) {
        QTextCursor c(b);
        source->setTextCursor(c);
        button(a == u'c' ? "置中" : a == u'r' ? "右对齐" : "左对齐");
        b = b.next();
    }
    QTextCursor selection(source->document());
    if (length < 0) {
        selection.select(QTextCursor::Document);
    } else {
        selection.setPosition(from);
        selection.setPosition(from + length, QTextCursor::KeepAnchor);
    }
    source->setTextCursor(selection);
    button("复制");
    QTextEdit *target = newDocument(p);
    button("粘贴");
    QCOMPARE(described(*target->document()), expected);
}

void TstRichText::pasteKeepsTheLineAligned_data()
{
    QTest::addColumn<bool>("toolbar");     // RTF by the toolbar's 粘贴, else HTML by ctrl+v
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("line");     // typed, then aligned by the toolbar
    QTest::addColumn<QString>("button");   // that aligns it
    QTest::addColumn<int>("at");           // where the cursor stands in it
    QTest::addColumn<QString>("expected");
    // A centred paragraph; a centred and a left-aligned one; a right-aligned,
    // an unaligned and a left-aligned one.
    const QString htmlOne = QStringLiteral("<p align=center>one</p>");
    const QString htmlTwo = QStringLiteral("<p align=center>one</p><p align=left>two</p>");
    const QString htmlThree = QStringLiteral("<p align=right>one</p><p>mid</p><p align=left>two</p>");
    const QString rtfOne = QStringLiteral("{\\rtf1\\ansi\\pard\\qc one}");
    const QString rtfTwo = QStringLiteral("{\\rtf1\\ansi\\pard\\qc one\\par\\pard\\ql two}");
    const QString rtfThree = QStringLiteral("{\\rtf1\\ansi\\pard\\qr one\\par\\pard mid\\par\\pard\\ql two}");
    const QString right = QStringLiteral("右对齐"), centre = QStringLiteral("置中");
    for (const bool toolbar : {false, true}) {
        const char *way = toolbar ? "RTF by the toolbar" : "HTML by ctrl+v";
        const QString one = toolbar ? rtfOne : htmlOne, two = toolbar ? rtfTwo : htmlTwo;
        const QString three = toolbar ? rtfThree : htmlThree;
        QTest::addRow("%s: a paragraph at the end of a line", way) << toolbar << one << "typed" << right << 5
                                                                   << "[right]typedone";
        QTest::addRow("%s: a paragraph in the middle of a line", way) << toolbar << one << "typed" << right << 2
                                                                      << "[right]tyoneped";
        QTest::addRow("%s: a paragraph at the start of a line", way) << toolbar << one << "typed" << right << 0
                                                                     << "[right]onetyped";
        QTest::addRow("%s: a paragraph into an empty line", way) << toolbar << one << "" << right << 0 << "[centre]one";
        QTest::addRow("%s: two paragraphs at the end of a line", way) << toolbar << two << "typed" << right << 5
                                                                      << "[right]typedone\ntwo";
        // The text after the cursor keeps its line's alignment, whatever
        // the paragraph that ends with it had.
        QTest::addRow("%s: two paragraphs in the middle of a line", way) << toolbar << two << "typed" << right << 2
                                                                         << "[right]tyone\n[right]twoped";
        QTest::addRow("%s: two paragraphs at the start of a line", way) << toolbar << two << "typed" << right << 0
                                                                        << "[right]one\n[right]twotyped";
        QTest::addRow("%s: two paragraphs into an empty line", way) << toolbar << two << "" << right << 0
                                                                    << "[centre]one\ntwo";
        QTest::addRow("%s: three paragraphs in the middle of a centred line", way)
            << toolbar << three << "typed" << centre << 3 << "[centre]typone\nmid\n[centre]twoed";
        QTest::addRow("%s: three paragraphs at the end of a centred line", way)
            << toolbar << three << "typed" << centre << 5 << "[centre]typedone\nmid\ntwo";
    }
}

void TstRichText::pasteKeepsTheLineAligned()
{
    // A paste into a line of text does not re-align it: the first pasted
    // paragraph joins the line and takes its alignment, and the text that
    // stood after the cursor keeps it with the last pasted paragraph; into
    // an empty line, or at its end, they keep their own, as every paragraph
    // between them does.
    QFETCH(bool, toolbar);
    QFETCH(QString, pasted);
    QFETCH(QString, line);
    QFETCH(QString, button);
    QFETCH(int, at);
    QFETCH(QString, expected);
    ProgramWithClipboard p;
    QTextEdit *editor = newDocument(p);
    QTest::keyClicks(editor, qPrintable(line));
    p.main->toolbarButton(button)->trigger();
    QTextCursor c = editor->textCursor();
    c.setPosition(at);
    editor->setTextCursor(c);
    if (toolbar)
        offer(pasted, {});
    else
        offer({}, pasted);
    paste(editor, QTest::currentDataTag(), 256 * kMB, std::chrono::seconds(60),
          toolbar ? p.main->toolbarButton(QStringLiteral("粘贴")) : nullptr);
    QCOMPARE(described(*editor->document()), expected);
}

void TstRichText::listItems_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");   // as described()
    QTest::newRow("a numbered list") << "<ol><li>one</li><li>two</li></ol>" << "1. one\n2. two";
    QTest::newRow("a numbered list from 3") << "<ol start=\"3\"><li>three<li>four</ol>" << "3. three\n4. four";
    QTest::newRow("an item with a number of its own") << "<ol><li>one<li value=7>seven<li>eight</ol>"
                                                      << "1. one\n7. seven\n8. eight";
    QTest::newRow("a numbered list from -2, as a browser reads \" -2x\"") << "<ol start=\" -2x\"><li>a<li>b<li>c</ol>"
                                                                     << "-2. a\n-1. b\n0. c";
    QTest::newRow("a start that is no number") << "<ol start=x><li>a<li>b</ol>" << "1. a\n2. b";
    QTest::newRow("a bulleted list has no start") << "<ul start=5><li>a</ul>" << "\u2022 a";
    QTest::newRow("a bulleted list") << "<ul><li>one</li><li>two</li></ul>" << "\u2022 one\n\u2022 two";
    QTest::newRow("bullets in a numbered list") << "<ol><li>one<ul><li>a<li>b</ul><li>two</ol>"
                                                << "1. one\n\u2022 a\n\u2022 b\n2. two";
    QTest::newRow("numbers in a bulleted list") << "<ul><li>x<ol><li>y<li>z</ol><li>w</ul>"
                                                << "\u2022 x\n1. y\n2. z\n\u2022 w";
    QTest::newRow("two lists, each from 1") << "<ol><li>a</ol><p>b</p><ol><li>c</ol>" << "1. a\nb\n1. c";
    QTest::newRow("a bare item") << "<li>x" << "\u2022 x";
    QTest::newRow("white space around an item's text") << "<ol>\n  <li>\n    one\n  </li>\n</ol>" << "1. one";
    QTest::newRow("a centred item") << "<ol><li style=\"text-align:center\">x</ol>" << "[centre]1. x";
    // An item left open ends at the next: what it left open ends with it.
    QTest::newRow("bold left open in an item") << "<ul><li><b>x<li>y</ul>" << "\u2022 [b:x]\n\u2022 y";
    QTest::newRow("italic left open in an item") << "<ol><li><i>x<li>y</ol>z" << "1. [i:x]\n2. y\nz";
    QTest::newRow("underline left open in an item, no list") << "<li><u>x<li>y" << "\u2022 [u:x]\n\u2022 y";
    QTest::newRow("bold left open around a nested list") << "<ul><li><b>x<ul><li>y</ul><li>z</ul>"
                                                         << "\u2022 [b:x]\n[b:\u2022 y]\n\u2022 z";
    // A list that counts down begins at the number of its items shown, or at its start.
    QTest::newRow("a numbered list counting down") << "<ol reversed><li>a<li>b<li>c</ol>" << "3. a\n2. b\n1. c";
    QTest::newRow("counting down from its start") << "<ol reversed start=10><li>a</li><li>b</li></ol>"
                                                  << "10. a\n9. b";
    QTest::newRow("counting down, an item with a number of its own") << "<ol reversed><li>a<li value=7>b<li>c</ol>"
                                                                     << "3. a\n7. b\n6. c";
    QTest::newRow("counting down, in capitals, its items left open") << "<OL REVERSED=\"\"><LI>a<LI>b<LI>c"
                                                                     << "3. a\n2. b\n1. c";
    QTest::newRow("counting down, a list counting down in it, then bullets")
        << "<ol reversed><li>a<ol reversed><li>x<li>y<li>z</ol><li>b<ul><li>u<li>v</ul></ol>"
        << "2. a\n3. x\n2. y\n1. z\n1. b\n\u2022 u\n\u2022 v";
    QTest::newRow("counting down, two lists") << "<ol reversed><li>a<li>b</ol><ol reversed><li>c</ol>"
                                              << "2. a\n1. b\n1. c";
    QTest::newRow("counting down, items not shown not counted")
        << "<ol reversed><li>a<li hidden>h<li style=\"display: none\">i<li>b</ol>" << "2. a\n1. b";
    // An item not shown has no marker and takes no number.
    QTest::newRow("an item not shown") << "<ol><li>a<li hidden>h<li>b</ol>" << "1. a\n2. b";
    QTest::newRow("a list not shown") << "<div style=\"display:none\"><ul><li>x</ul></div>y" << "y";
}

void TstRichText::listItems()
{
    // A list from outside keeps what a reader reads of it: each item a
    // paragraph after its number or its bullet.
    QFETCH(QString, html);
    QFETCH(QString, expected);
    ProgramWithClipboard p;
    const QTextEdit *editor = pastedHtml(p, html);
    QCOMPARE(described(*editor->document()), expected);
    const QString other = otherThanText(editor->document());
    QVERIFY2(other.isEmpty(), qPrintable(other));
}

void TstRichText::preformattedLineBreaks_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    // As programs on Windows put HTML on the clipboard: CR LF at each line's end.
    QTest::newRow("<pre>") << "<pre>a\r\nb\r\n\r\nc</pre>" << "a\nb\n\nc";
    QTest::newRow("<pre>, its first line break") << "<pre>\r\na\r\nb</pre>" << "a\nb";
    QTest::newRow("white-space:pre") << "<div style=\"white-space:pre\">a\r\nb</div>" << "a\nb";
    QTest::newRow("white-space:pre-wrap") << "<div style=\"white-space: pre-wrap\">a\r\n\r\nb</div>" << "a\n\nb";
    QTest::newRow("white-space:pre-line") << "<p style=\"white-space:pre-line\">a  \r\n  b</p>" << "a\nb";
    QTest::newRow("<textarea>") << "<textarea>a\r\nb</textarea>" << "a\nb";
    QTest::newRow("<listing>") << "<listing>\r\na\r\nb</listing>" << "a\nb";
    QTest::newRow("a CR alone") << "<pre>a\rb</pre>" << "a\nb";
    QTest::newRow("a copy from a Windows program")
        << "<html>\r\n<body>\r\n<!--StartFragment--><pre>line 1\r\nline 2\r\n</pre><!--EndFragment-->\r\n</body>\r\n</html>"
        << "line 1\nline 2";
}

void TstRichText::preformattedLineBreaks()
{
    // A CR LF in preformatted text is one line break, as a browser shows it.
    QFETCH(QString, html);
    QFETCH(QString, text);
    ProgramWithClipboard p;
    QTextEdit *editor = newDocument(p);
    offer({}, html);
    paste(editor, QTest::currentDataTag(), 256 * kMB);
    QCOMPARE(rawText(editor), text);
}

void TstRichText::readsNothingItNames_data()
{
    QTest::addColumn<QString>("html");   // IMAGE stands for an image file watched, PIPE for a named pipe
    QTest::addColumn<QString>("text");   // what the document holds after it
    QTest::addColumn<bool>("drop");
    const std::pair<const char *, const char *> rows[] = {
        {"an image naming /dev/zero", "<p>a<img src=\"/dev/zero\">b</p>"},
        {"an image naming a named pipe", "<p>a<img src=\"PIPE\">b</p>"},
        {"an image naming a missing file", "<p>a<img src=\"/nonexistent/none.png\">b</p>"},
        {"an image by a file:// URL", "<p>a<img src=\"file://IMAGE\">b</p>"},
        {"an image by its path", "<p>a<img src=\"IMAGE\">b</p>"},
        {"an image by an http:// URL", "<p>a<img src=\"http://127.0.0.1:9/none.png\">b</p>"},
        {"a style sheet naming a named pipe", "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"PIPE\"></head>"
                                              "<body><p>ab</p></body></html>"},
        {"a background naming a named pipe", "<p style=\"background-image: url(PIPE)\">ab</p>"},
        {"a style importing a named pipe", "<html><head><style>@import url(PIPE);</style></head><body>ab</body></html>"},
    };
    for (const bool drop : {false, true}) {
        for (const auto &[name, html] : rows)
            QTest::addRow("%s, %s", drop ? "dropped" : "pasted", name) << QString::fromLatin1(html) << "ab" << drop;
        // Nesting far past any bound: the time stays in proportion to the
        // length. Each item is a paragraph after its bullet.
        QTest::addRow("%s, 100,000 nested lists", drop ? "dropped" : "pasted")
            << QStringLiteral("<ul><li>").repeated(100000) + QStringLiteral("ab") + QStringLiteral("</li></ul>").repeated(100000)
            << QStringLiteral("\u2022 \n").repeated(99999) + QStringLiteral("\u2022 ab") << drop;
    }
}

void TstRichText::readsNothingItNames()
{
    // Rich text pasted or dropped into the document window reads no file,
    // device, pipe or network resource it names: an image is left out, a
    // style sheet or a background unread, and the program keeps answering.
    // A pipe that nobody writes would hold the program for ever: the watch
    // lets a reader go at once, and records that there was one. A read of
    // /dev/zero would take memory without end: the cap stops it.
    QFETCH(QString, html);
    QFETCH(QString, text);
    QFETCH(bool, drop);
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("red.png"));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(image));
    const WatchedFile watchedImage(image);
    const WatchedPipe pipe(dir.filePath(QStringLiteral("pipe")));
    const QString named =
        QString(html).replace(QStringLiteral("IMAGE"), image).replace(QStringLiteral("PIPE"), dir.filePath("pipe"));

    ProgramWithClipboard p;
    QTextEdit *editor = newDocument(p);
    capped(QTest::currentDataTag(), 512 * kMB, [&] {
        if (drop) {
            QMimeData data;
            data.setHtml(named);
            QVERIFY(dropOn(editor, data) != Qt::IgnoreAction);
        } else {
            offer(QStringLiteral("ab"), named);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        }
        // Laid out and painted, as a user sees it.
        editor->document()->documentLayout()->documentSize();
        editor->viewport()->repaint();
        QCoreApplication::processEvents();
    }, std::chrono::seconds(60));
    QCOMPARE(rawText(editor), text);
    QVERIFY(!pipe.opened());
    QVERIFY(!watchedImage.opened());
    // Still answering: it takes the next key.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, "c");
    QCOMPARE(editor->toPlainText(), text + u'c');
}

// The paragraphs of a document from `from` to `to` as a reader sees them:
// each one's alignment, then each run's bold, italic and underline, its
// family and its size (the document's own where the run names none), and
// its text. Where `fonts` is false every run is described in the
// document's family and size.
QString fontRuns(const QTextDocument &doc, int from, int to, bool fonts = true)
{
    const QString family = doc.defaultFont().family();
    const qreal size = doc.defaultFont().pointSizeF();
    QStringList paragraphs;
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        QString p = a & Qt::AlignHCenter ? "[centre]" : a & Qt::AlignRight ? "[right]" : a & Qt::AlignJustify ? "[justify]" : "";
        QString last;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int start = qMax(from, f.position()), end = qMin(to, f.position() + f.length());
            if (start >= end)
                continue;
            const QTextCharFormat c = f.charFormat();
            const QString runFamily = c.fontFamilies().toStringList().value(0, family);
            const QString key = QStringLiteral("{%1%2%3|%4|%5}")
                                    .arg(c.fontWeight() >= QFont::Bold ? "b" : "", c.fontItalic() ? "i" : "",
                                         c.fontUnderline() ? "u" : "", fonts ? runFamily : family)
                                    .arg(fonts && c.fontPointSize() > 0 ? c.fontPointSize() : size);
            if (key != last)
                p += key;
            last = key;
            p += f.text().mid(start - f.position(), end - start);
        }
        paragraphs << p;
    }
    return paragraphs.join(u'\n');
}

enum class Carried { CopyPaste, Dropped, CutBack, OtherProgram };

void TstRichText::familiesAndSizesComeWhole_data()
{
    QTest::addColumn<QString>("rtf");     // the first window's, by the toolbar's 粘贴
    QTest::addColumn<int>("from");        // the selection carried
    QTest::addColumn<int>("length");      // -1: all, by ctrl+a
    QTest::addColumn<int>("carried");     // Carried
    // As a word processor's RTF of a document names them: a centred heading
    // in one family at 16 pt, body text in another at 10.5 pt with a term in
    // a third at 12, italic code at 9 pt, a right-aligned underlined note at
    // 22 pt in a family whose name holds a ';', a line in one whose name holds
    // every character HTML escapes.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}{\\f1\\fnil\\fcharset134 SimHei;}"
        "{\\f2\\fswiss Arial;}{\\f3\\fmodern Courier New;}{\\f4\\fnil Odd\\'3bName;}{\\f5\\fnil It's \"A&B\" <C>;}}"
        "\\pard\\qc\\f1\\fs32\\b \\'cc\\'e5\\'cd\\'e2\\'d5\\'ef\\'b6\\'cf\\b0\\par"
        "\\pard\\qj\\f0\\fs21 \\'b1\\'be\\'b2\\'fa\\'c6\\'b7 {\\f2\\fs24\\b HBsAg} \\'bc\\'ec\\'b2\\'e2\\'a3\\'ac"
        "{\\f3\\fs18\\i code()} \\'bd\\'e1\\'ca\\'f8\\'a1\\'a3\\par"
        "\\pard\\qr\\f4\\fs44\\ul \\'d7\\'a2\\'ca\\'cd\\ulnone\\par"
        "\\pard\\f5\\fs28 It's \\b A&B\\b0  <C>\\par}");
    const std::pair<const char *, Carried> routes[] = {
        {"ctrl+c, ctrl+v into another window", Carried::CopyPaste},
        {"ctrl+c, dropped into another window", Carried::Dropped},
        {"ctrl+x, ctrl+v back into the same window", Carried::CutBack},
    };
    for (const auto &[route, carried] : routes)
        QTest::addRow("all of it, %s", route) << rtf << 0 << -1 << int(carried);
    // From the start into the note's first character; from inside the
    // centred heading (whose alignment the toolkit's own HTML of such a
    // selection leaves out) on into the body text.
    QTest::addRow("part of it, ctrl+c, ctrl+v into another window") << rtf << 0 << 30 << int(Carried::CopyPaste);
    QTest::addRow("part of it from inside the heading, ctrl+c, ctrl+v into another window")
        << rtf << 2 << 12 << int(Carried::CopyPaste);
    QTest::addRow("part of it from inside the heading, ctrl+c, dropped into another window")
        << rtf << 2 << 12 << int(Carried::Dropped);
    // The same HTML without the toolkit's mark, as another program's: its
    // families and sizes, which a browser writes on every paragraph and
    // span, are not taken; bold, italic, underline and alignment are.
    QTest::addRow("all of it, as another program's HTML") << rtf << 0 << -1 << int(Carried::OtherProgram);
}

void TstRichText::familiesAndSizesComeWhole()
{
    // What one document window shows comes whole into another by ctrl+c
    // and ctrl+v (the toolkit's own HTML beside the text): every run's
    // family and size as well as its bold, italic, underline and alignment.
    QFETCH(QString, rtf);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(int, carried);
    ProgramWithClipboard p;
    QTextEdit *source = pastedRtf(p, rtf, "the RTF");
    QTextDocument *doc = source->document();
    const int to = length < 0 ? doc->characterCount() - 1 : from + length;
    const QString shown = fontRuns(*doc, from, to, Carried(carried) != Carried::OtherProgram);
    // The window shows the six families and their sizes.
    for (const char *family : {"SimSun|10.5", "SimHei|16", "Arial|12", "Courier New|9", "Odd;Name|22", "It's \"A&B\" <C>|14"})
        QVERIFY2(fontRuns(*doc, 0, doc->characterCount() - 1).contains(QString::fromUtf8(family)), family);

    if (length < 0) {
        source->selectAll();
    } else {
        QTextCursor c(doc);
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        source->setTextCursor(c);
    }
    QTest::keyClick(source, Carried(carried) == Carried::CutBack ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
    QTextEdit *into = Carried(carried) == Carried::CutBack ? source : newDocument(p);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied->html().contains(QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />")));
    if (Carried(carried) == Carried::Dropped) {
        QMimeData data;
        data.setText(copied->text());
        data.setHtml(copied->html());
        QVERIFY(dropOn(into, data) != Qt::IgnoreAction);
    } else {
        if (Carried(carried) == Carried::OtherProgram)
            offer(copied->text(), QString(copied->html()).remove(QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />")));
        paste(into, QTest::currentDataTag(), 256 * kMB);
    }
    const QString arrived = fontRuns(*into->document(), 0, into->document()->characterCount() - 1);
    QVERIFY2(arrived == shown, qPrintable(firstDifference(arrived, shown)));
}

QTEST_MAIN(TstRichText)
#include "tst_rich_text.moc"
