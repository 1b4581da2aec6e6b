// What the toolkit pays for formatted text in a document window (新建), as
// the calibration of the formatted writer's budget (platform/FormattedInsert.h):
// text put in by a cursor in one edit, then the whole document laid out and
// the editor painted, beside the same text put in plainly the same way into
// another window. Each shape gives its cost per unit (a character, a
// paragraph, a run, a run for each line of a paragraph scanned whole, a
// distinct format, a distinct font family): the difference of the two, over
// the units it holds. Time is the process's processor time; heap blocks and
// bytes are counted by a malloc of the benchmark's own, in front of the C
// library's.
#include "DocumentWindows.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QtTest/QTest>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

// ---------------------------------------------------------------- the heap counted

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);
}

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_blocks{0}, g_taken{0}, g_live{0}, g_peak{0};

void *counted(void *p)
{
    if (p && g_counting.load(std::memory_order_relaxed)) {
        const auto size = static_cast<long long>(malloc_usable_size(p));
        ++g_blocks;
        g_taken += size;
        const long long now = g_live += size;
        if (now > g_peak)
            g_peak = now;
    }
    return p;
}

void uncounted(void *p)
{
    if (p && g_counting.load(std::memory_order_relaxed))
        g_live -= static_cast<long long>(malloc_usable_size(p));
}
} // namespace

extern "C" {
void *malloc(size_t n) { return counted(__libc_malloc(n)); }
void *calloc(size_t n, size_t m) { return counted(__libc_calloc(n, m)); }
void free(void *p)
{
    uncounted(p);
    __libc_free(p);
}
void *realloc(void *p, size_t n)
{
    uncounted(p);
    return counted(__libc_realloc(p, n));
}
void *memalign(size_t a, size_t n) { return counted(__libc_memalign(a, n)); }
void *aligned_alloc(size_t a, size_t n) { return counted(__libc_memalign(a, n)); }
int posix_memalign(void **p, size_t a, size_t n)
{
    *p = counted(__libc_memalign(a, n));
    return *p ? 0 : 12;
}
}

// ---------------------------------------------------------------- samples

namespace {

using bench::answer;
using bench::median;

double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Cost {
    double ms = 0, blocks = 0, kb = 0, peak = 0, taken = 0;   // processor time, heap blocks, kB kept, kB at the peak, kB taken
    int lines = 0;                       // of the document laid out
};

using Fill = std::function<void(QTextCursor &)>;

// One fill of a fresh document window, laid out whole and painted.
Cost sample(qv::frmMain *main, const Fill &fill)
{
    QTextEdit *editor = bench::newDocument(main, "rich_cost");
    ::malloc_trim(0);
    g_blocks = g_taken = g_live = g_peak = 0;
    g_counting = true;
    const double start = cpuMs();
    QTextCursor c = editor->textCursor();
    c.beginEditBlock();
    fill(c);
    c.endEditBlock();
    editor->setTextCursor(c);
    editor->document()->documentLayout()->documentSize();
    editor->viewport()->repaint();
    answer();
    const double ms = cpuMs() - start;
    g_counting = false;
    Cost cost{ms, double(g_blocks), g_live / 1024.0, g_peak / 1024.0, g_taken / 1024.0, 0};
    for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next())
        cost.lines += b.layout()->lineCount();
    bench::closeDocument(main);
    return cost;
}

int g_runs = 5;

// The medians of `g_runs` samples of each fill, the two alternating.
std::pair<Cost, Cost> measure(qv::frmMain *main, const Fill &rich, const Fill &plain)
{
    std::vector<double> rm, rb, rk, rp, rt, pm, pb, pk, pp, pt;
    Cost r, p;
    for (int i = 0; i < g_runs + 1; ++i) {
        r = sample(main, rich);
        p = sample(main, plain);
        if (i == 0)
            continue;
        rm.push_back(r.ms), rb.push_back(r.blocks), rk.push_back(r.kb), rp.push_back(r.peak), rt.push_back(r.taken);
        pm.push_back(p.ms), pb.push_back(p.blocks), pk.push_back(p.kb), pp.push_back(p.peak), pt.push_back(p.taken);
    }
    return {{median(rm), median(rb), median(rk), median(rp), median(rt), r.lines},
            {median(pm), median(pb), median(pk), median(pp), median(pt), p.lines}};
}

void report(const char *name, const std::pair<Cost, Cost> &c, double units, const char *unit)
{
    const auto &[r, p] = c;
    std::printf("%-52s %8.2f ms %8.0f bl %7.0f kB %7.0f pk %7.0f tk | plain %8.2f ms %8.0f bl %7.0f kB %7.0f pk %7.0f tk"
                " | lines %5d %5d | per %s: %7.3f us %6.2f bl %6.1f B %6.1f pk %6.1f tk\n",
                name, r.ms, r.blocks, r.kb, r.peak, r.taken, p.ms, p.blocks, p.kb, p.peak, p.taken, r.lines, p.lines, unit,
                (r.ms - p.ms) * 1e3 / units, (r.blocks - p.blocks) / units, (r.kb - p.kb) * 1024 / units,
                (r.peak - p.peak) * 1024 / units, (r.taken - p.taken) * 1024 / units);
    std::fflush(stdout);
}

// The eight formats the HTML reader gives: bold, italic, underline.
QTextCharFormat styled(int f)
{
    QTextCharFormat format;
    format.setFontWeight(f & 1 ? QFont::Bold : QFont::Normal);
    format.setFontItalic(f & 2);
    format.setFontUnderline(f & 4);
    return format;
}

// Pieces put in one after another, each in its format; a piece "\n" is a paragraph break.
struct Piece {
    QString text;
    QTextCharFormat format;
};

Fill pieces(const std::vector<Piece> &list)
{
    return [list](QTextCursor &c) {
        for (const Piece &p : list) {
            if (p.text == u"\n")
                c.insertBlock();
            else
                c.insertText(p.text, p.format);
        }
    };
}

Fill plainText(const QString &text)
{
    return [text](QTextCursor &c) { c.insertText(text); };
}

QString textOf(const std::vector<Piece> &list)
{
    QString t;
    for (const Piece &p : list)
        t += p.text;
    return t;
}

// `paragraphs` paragraphs each of `words` pieces of `word`, the formats
// alternating bold and not at each piece where `alternate`.
std::vector<Piece> paragraphsOf(int paragraphs, int words, const QString &word, bool alternate)
{
    std::vector<Piece> list;
    for (int p = 0; p < paragraphs; ++p) {
        if (p > 0)
            list.push_back({QStringLiteral("\n"), {}});
        for (int w = 0; w < words; ++w)
            list.push_back({word, styled(alternate ? w % 2 : 0)});
    }
    return list;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qv::frmMain *main = bench::maximizedMain(app, "rich_cost");
    g_runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const auto wanted = [&only](const char *name) { return only.isEmpty() || QString::fromUtf8(name).contains(only); };

    // A plain character and a paragraph: 128,000 characters in paragraphs of 64 and of 512.
    if (wanted("plain")) {
        const QString words = QStringLiteral("abc ").repeated(16);
        for (const int length : {64, 512, 4096}) {
            const int count = 128000 / length;
            QString text = (QStringLiteral("abc ").repeated(length / 4 - 1) + QStringLiteral("abc\n")).repeated(count);
            text.chop(1);
            const auto none = [](QTextCursor &) {};
            char name[80];
            std::snprintf(name, sizeof name, "plain: %d paragraphs of %d", count, length);
            const auto c = measure(main, plainText(text), none);
            report(name, c, text.size(), "char");
        }
    }
    // A run where words break lines: 2,000 paragraphs of 64 characters,
    // each word ("abc ") alternately bold; the same with "ab" pieces.
    if (wanted("runs")) {
        for (const auto &[word, words] : {std::pair{QStringLiteral("abc "), 16}, std::pair{QStringLiteral("abcdefg "), 8},
                                          std::pair{QStringLiteral("ab "), 21}, std::pair{QStringLiteral("a"), 64},
                                          std::pair{QStringLiteral("字"), 32}, std::pair{QStringLiteral("字文"), 32}}) {
            const auto rich = paragraphsOf(2000, words, word, true);
            const auto c = measure(main, pieces(rich), plainText(textOf(rich)));
            char name[80];
            std::snprintf(name, sizeof name, "runs: 2,000 paragraphs of %d x '%s'", words, qPrintable(word));
            report(name, c, 2000.0 * (words - 1), "run");
        }
        // Table rows: cells parted by tabs, every other one bold.
        {
            std::vector<Piece> rich;
            for (int p = 0; p < 2000; ++p) {
                if (p > 0)
                    rich.push_back({QStringLiteral("\n"), {}});
                for (int c = 0; c < 32; ++c) {
                    rich.push_back({QStringLiteral("a"), styled(1)});
                    rich.push_back({c < 31 ? QStringLiteral("\tb\t") : QStringLiteral("\tb"), styled(0)});
                }
            }
            report("runs: 2,000 table rows of 64 cells, every other bold", measure(main, pieces(rich), plainText(textOf(rich))),
                   2000.0 * 63, "run");
        }
        // Paragraphs of several lines.
        for (const int words : {64, 256}) {
            const auto rich = paragraphsOf(8000 / words * 16, words, QStringLiteral("reagent "), true);
            char name[80];
            std::snprintf(name, sizeof name, "runs: %d paragraphs of %d x 'reagent '", 8000 / words * 16, words);
            report(name, measure(main, pieces(rich), plainText(textOf(rich))), 8000.0 * 16 - 8000 / words * 16, "run");
        }
        // The same runs in one paragraph.
        const auto rich = paragraphsOf(1, 32000, QStringLiteral("abc "), true);
        report("runs: one paragraph of 32,000 x 'abc '", measure(main, pieces(rich), plainText(textOf(rich))), 32000,
               "run");
    }
    // A run for each line of a paragraph with no break opportunity: the
    // layout scans from each line's start to the paragraph's end.
    if (wanted("nobreak")) {
        for (const int n : {1000, 2000, 4000, 8000, 16000}) {
            const auto rich = paragraphsOf(1, n, QStringLiteral("a"), true);
            const auto c = measure(main, pieces(rich), plainText(textOf(rich)));
            char name[80];
            std::snprintf(name, sizeof name, "nobreak: one paragraph of %d runs of 'a'", n);
            report(name, c, n, "run");
            std::printf("%58s per run and line: %7.4f us %7.3f bl\n", "", (c.first.ms - c.second.ms) * 1e3 / n / c.first.lines,
                        (c.first.blocks - c.second.blocks) / n / c.first.lines);
        }
        // Words of m characters with no break in them, a run at every character, 16,000 characters.
        for (const int m : {50, 100, 200, 400, 800}) {
            std::vector<Piece> rich;
            for (int i = 0; i < 16000; ++i)
                rich.push_back({(i + 1) % m == 0 ? QStringLiteral(" ") : QStringLiteral("a"), styled(i % 2)});
            const auto c = measure(main, pieces(rich), plainText(textOf(rich)));
            char name[80];
            std::snprintf(name, sizeof name, "nobreak: words of %d, a run at each character", m);
            report(name, c, 16000, "run");
        }
    }
    // A change of format in the text a person formats, priced against the
    // same text's own characters: Chinese paragraphs of 300 with a bold term
    // of two every ten; English words, a bold or italic term every fourth, in
    // paragraphs of 1,000 and in one of 100,000; glossary entries of 29.
    if (wanted("person")) {
        const QString zh = QStringLiteral("申请人应当按照本表的要求填写产品的名称规格和预期用途并提交相应资料");
        const QString en = QStringLiteral("the reagent kit is kept at two to eight degrees and each lot is tested "
                                          "against the national reference serum before it is released for sale ");
        const auto chinese = [&](int paragraphs, int length, int every) {
            std::vector<Piece> list;
            for (int p = 0; p < paragraphs; ++p) {
                if (p > 0)
                    list.push_back({QStringLiteral("\n"), {}});
                for (int i = 0; i < length; i += every) {
                    const QString part = zh.repeated(2).mid((p * 7 + i) % zh.size(), every);
                    list.push_back({part.left(every - 2), styled(0)});
                    list.push_back({part.right(2), styled(1)});
                }
            }
            return list;
        };
        const auto english = [&](int paragraphs, int length) {
            std::vector<Piece> list;
            const QStringList words = en.split(u' ', Qt::SkipEmptyParts);
            int w = 0;
            for (int p = 0; p < paragraphs; ++p) {
                if (p > 0)
                    list.push_back({QStringLiteral("\n"), {}});
                int at = 0;
                QString plain;
                while (at < length) {
                    const QString word = words[w % words.size()];
                    if (w % 4 == 3) {
                        list.push_back({plain, styled(0)});
                        list.push_back({word, styled(w / 4 % 2 ? 2 : 1)});
                        plain = QStringLiteral(" ");
                    } else {
                        plain += word + u' ';
                    }
                    at += int(word.size()) + 1;
                    ++w;
                }
                list.push_back({plain.trimmed().isEmpty() ? QStringLiteral(".") : plain.trimmed(), styled(0)});
            }
            return list;
        };
        const auto glossary = [&](int entries) {
            std::vector<Piece> list;
            for (int e = 0; e < entries; ++e) {
                if (e > 0)
                    list.push_back({QStringLiteral("\n"), {}});
                list.push_back({QStringLiteral("term%1").arg(e % 1000, 3, 10, QLatin1Char('0')), styled(1)});
                list.push_back({QStringLiteral(": the "), styled(0)});
                list.push_back({QStringLiteral("word"), styled(2)});
                list.push_back({QStringLiteral(" and the "), styled(0)});
                list.push_back({QStringLiteral("other"), styled(4)});
                list.push_back({QStringLiteral("."), styled(0)});
            }
            return list;
        };
        const auto changes = [](const std::vector<Piece> &list) {
            double n = 0;
            for (size_t i = 1; i < list.size(); ++i)
                n += list[i].text != u"\n" && list[i - 1].text != u"\n";
            return n;
        };
        const std::pair<const char *, std::vector<Piece>> shapes[] = {
            {"person: Chinese, 200 paragraphs of 300, bold 2 in 10", chinese(200, 300, 10)},
            {"person: Chinese, 200 paragraphs of 300, bold 2 in 12", chinese(200, 300, 12)},
            {"person: Chinese, one paragraph of 60,000, bold 2 in 10", chinese(1, 60000, 10)},
            {"person: English, 60 paragraphs of 1,000, every 4th word", english(60, 1000)},
            {"person: English, one paragraph of 60,000, every 4th word", english(1, 60000)},
            {"person: glossary, 2,000 entries of 29", glossary(2000)},
        };
        for (const auto &[name, rich] : shapes) {
            const QString text = textOf(rich);
            const auto c = measure(main, pieces(rich), plainText(text));
            report(name, c, changes(rich), "change");
            std::printf("%58s plain per character %7.4f us; a change in characters of it %6.2f\n", "",
                        c.second.ms * 1e3 / text.size(),
                        (c.first.ms - c.second.ms) / changes(rich) / (c.second.ms / text.size()));
        }
    }
    // Lines: the same words at larger sizes, one run a paragraph, beside them
    // at the window's size; the cost of each line laid out beyond the plain's.
    if (wanted("sizes")) {
        const QString words = QStringLiteral("the reagent kit is kept at two to eight degrees ").repeated(20);
        for (const double size : {18.0, 36.0, 72.0}) {
            std::vector<Piece> rich, plain;
            QTextCharFormat f;
            f.setFontPointSize(size);
            for (int p = 0; p < 100; ++p) {
                if (p > 0) {
                    rich.push_back({QStringLiteral("\n"), {}});
                    plain.push_back({QStringLiteral("\n"), {}});
                }
                rich.push_back({words, f});
                plain.push_back({words, {}});
            }
            const auto c = measure(main, pieces(rich), pieces(plain));
            char name[80];
            std::snprintf(name, sizeof name, "sizes: 100 paragraphs of 980 in words at %.0f pt", size);
            report(name, c, c.first.lines - c.second.lines, "line");
        }
    }
    // A stretch with no break opportunity, one run: each line laid out to
    // the stretch's end, at the window's size and at larger ones.
    if (wanted("stretch")) {
        for (const auto &[letters, size] : {std::pair{10000, 0.0}, std::pair{20000, 0.0}, std::pair{40000, 0.0},
                                            std::pair{80000, 0.0}, std::pair{10000, 36.0}, std::pair{20000, 36.0},
                                            std::pair{10000, 72.0}, std::pair{20000, 72.0}, std::pair{5000, 500.0}}) {
            QTextCharFormat f;
            if (size > 0)
                f.setFontPointSize(size);
            const QString text = QStringLiteral("abcdefghij").repeated(letters / 10);
            const std::vector<Piece> rich{{text, f}};
            const auto none = [](QTextCursor &) {};
            const auto c = measure(main, pieces(rich), none);
            char name[80];
            std::snprintf(name, sizeof name, "stretch: %d letters at %.0f pt", letters, size);
            const double scanned = double(c.first.lines) * letters / 2;
            report(name, c, scanned, "line-char");
        }
    }
    // A distinct size and a distinct family: 8,000 runs of two characters,
    // their formats going round `n` sizes or families, beside the same runs
    // going round two. Each sample names families no sample named before,
    // as a paste does that brings them.
    if (wanted("fonts")) {
        static int salt = 0;
        const int saved = g_runs;
        g_runs = 1;
        const auto round = [](int n, bool sizes, bool keyed) -> Fill {
            return [n, sizes, keyed](QTextCursor &c) {
                ++salt;
                for (int i = 0; i < 8000; ++i) {
                    QTextCharFormat f = styled(i % 2);
                    if (sizes) {
                        f.setFontPointSize(8 + (i % n) * 0.5 + salt * 0.001);
                    } else {
                        const QString family = QStringLiteral("Family %1 %2").arg(salt).arg(i % n);
                        f.setFontFamilies({family});
                        if (keyed)
                            f.setProperty(QTextFormat::UserProperty + 1, family);
                    }
                    c.insertText(QStringLiteral("ab"), f);
                }
            };
        };
        for (const int n : {16, 64}) {
            char name[80];
            std::snprintf(name, sizeof name, "fonts: 8,000 runs going round %d sizes", n);
            report(name, measure(main, round(n, true, false), round(2, true, false)), n - 2, "size");
        }
        for (const bool keyed : {true, false}) {
            for (const int n : {64, 512, 2048, 8000}) {
                char name[80];
                std::snprintf(name, sizeof name, "fonts: 8,000 runs going round %d families%s", n, keyed ? ", keyed" : "");
                report(name, measure(main, round(n, false, keyed), round(2, false, keyed)), n - 2, "family");
            }
        }
        // Families installed here.
        const QStringList installed{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                                    QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Nimbus Roman"),
                                    QStringLiteral("Nimbus Sans"), QStringLiteral("Nimbus Mono PS"),
                                    QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans CJK SC"),
                                    QStringLiteral("Noto Serif CJK SC"), QStringLiteral("C059")};
        std::vector<Piece> rich, same;
        for (int i = 0; i < 8000; ++i) {
            QTextCharFormat f = styled(i % 2);
            f.setFontFamilies({installed[i % installed.size()]});
            rich.push_back({QStringLiteral("ab"), f});
            QTextCharFormat g = styled(i % 2);
            g.setFontFamilies({installed[i % 2]});
            same.push_back({QStringLiteral("ab"), g});
        }
        report("fonts: 8,000 runs going round 10 installed families", measure(main, pieces(rich), pieces(same)), 8,
               "family");
        g_runs = saved;
    }
    return 0;
}
