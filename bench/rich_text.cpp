// Rich text from outside: HTML alone on the system clipboard pasted by
// ctrl+v into a document window the toolbar's 新建 opened, beside its text
// alone pasted the same way into another, for each of the shapes the
// toolkit's own reader took far too long for, and for paragraphs whose format
// changes at every character or word (tests/support/RichShapes.h); those as
// RTF carried as plain text go by the toolbar's 粘贴, beside their text by
// the same way.
// A sample counts from the key to the window answering again (the events it
// posted processed, the editor painted); its memory is the peak of the
// process's resident memory above what it held before, the memory freed
// before each sample given back to the system. The two alternate in one loop,
// each in a fresh window from the same settled state.
#include "DocumentWindows.h"
#include "RichShapes.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::median;
using bench::answer;
using bench::memoryKb;
using bench::resetPeakMemory;
using bench::Paints;

void fail(const char *what) { bench::fail("rich_text", what); }

QString rawText(const QTextEdit *editor)
{
    QString t = editor->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    return t;
}

// Puts HTML, or where it is empty text, on the clipboard.
void offer(const QString &text, const QString &html)
{
    auto *data = new QMimeData;
    if (!html.isEmpty())
        data->setHtml(html);
    else
        data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
}

struct Sample {
    double ms;
    double peakMb;
};

// One paste of what `data` offers into a new document window, by ctrl+v or
// by the toolbar's 粘贴; the window closed again once its text is checked.
Sample sample(qv::frmMain *main, const QString &text, const QString &html, const QString &rtf, bool toolbar)
{
    offer(rtf.isEmpty() ? text : rtf, html);
    QTextEdit *editor = bench::newDocument(main, "rich_text");
    ::malloc_trim(0);
    const long before = memoryKb("VmRSS:");
    resetPeakMemory();
    Paints paints(editor->viewport());
    QElapsedTimer t;
    t.start();
    if (toolbar)
        main->toolbarButton(QStringLiteral("粘贴"))->trigger();
    else
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    answer();
    const double ms = t.nsecsElapsed() / 1e6;
    const double peak = (memoryKb("VmHWM:") - before) / 1024.0;
    if (paints.count == 0)
        fail("the editor was not painted within the sample");
    if (rawText(editor) != text)
        fail("the text did not go in whole");
    bench::closeDocument(main);
    return {ms, peak};
}

// `count` pastes by ctrl+v into one line of a new document window, each
// waited for as a user holding ctrl+v down waits, what the clipboard holds
// put there by `offer` before each (given the paste's number); the line
// then shows `text`.
Sample intoOneLine(qv::frmMain *main, int count, const std::function<void(int)> &offer, const QString &text)
{
    QTextEdit *editor = bench::newDocument(main, "rich_text");
    ::malloc_trim(0);
    const long before = memoryKb("VmRSS:");
    resetPeakMemory();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i) {
        offer(i);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        answer();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    const double peak = (memoryKb("VmHWM:") - before) / 1024.0;
    if (rawText(editor) != text)
        fail("the pastes did not go in whole");
    bench::closeDocument(main);
    return {ms, peak};
}

// `n` samples of a formatted paste beside its plain twin (after one that
// warms up, where `warmUp`), the two alternating: their medians, and the
// spread of the samples' ratios in time.
void report(const QString &name, int n, const std::function<std::pair<Sample, Sample>(int)> &pair, bool warmUp = true)
{
    std::vector<double> htmlMs, htmlMb, textMs, textMb, ratios;
    for (int i = warmUp ? -1 : 0; i < n; ++i) {
        const auto [h, p] = pair(i);
        if (i < 0)
            continue;
        htmlMs.push_back(h.ms);
        htmlMb.push_back(h.peakMb);
        textMs.push_back(p.ms);
        textMb.push_back(p.peakMb);
        ratios.push_back(h.ms / p.ms);
    }
    std::printf("%-50s %7.2f ms %6.1f MB %7.2f ms %6.1f MB %7.2f %7.2f   (median of %d; time %.2f-%.2f)\n",
                qPrintable(name), median(htmlMs), median(htmlMb), median(textMs), median(textMb),
                median(htmlMs) / median(textMs), median(htmlMb) / std::max(0.1, median(textMb)), n,
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qv::frmMain *main = bench::maximizedMain(app, "rich_text");
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    // Only the shapes whose names hold this, where it is given.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    std::printf("%-50s %10s %9s %10s %9s %7s %7s\n", "", "rich", "peak", "text", "peak", "time", "memory");
    using qv::test::RichShape;
    // What a person formats, kept.
    QList<RichShape> kept;
    const std::pair<const char *, qv::test::Pieces> formatted[] = {
        {"300 characters, 35 bold terms", qv::test::termsParagraph(300, 35)},
        {"252 characters, 34 bold terms", qv::test::termsParagraph(252, 34)},
        {"500 characters, 34 bold terms", qv::test::termsParagraph(500, 34)},
        {"1,000 characters, 40 bold terms", qv::test::termsParagraph(1000, 40)},
        {"5,000 characters, every tenth word bold", qv::test::everyNthWord(5000, 10)},
        {"100,000 characters, a bold or italic term every fourth word",
         qv::test::everyNthWord(100000, 4, {QStringLiteral("b"), QStringLiteral("i")})},
        {"1,000 paragraphs of 1,000 characters, the same",
         qv::test::paragraphs(qv::test::everyNthWord(1000, 4, {QStringLiteral("b"), QStringLiteral("i")}), 1000)},
    };
    for (const auto &[name, pieces] : formatted)
        kept.append({QString::fromUtf8(name), qv::test::htmlOf(pieces), qv::test::textOf(pieces),
                     qv::test::describedOf(pieces)});
    // What a person formats, 100 pages, as other programs write it.
    for (const qv::test::PersonShape &shape : qv::test::personShapes(100)) {
        kept.append({shape.name + QStringLiteral(", 100 pages"), qv::test::htmlOf(shape.pieces),
                     qv::test::textOf(shape.pieces), {}});
        kept.append({shape.name + QStringLiteral(", 100 pages, a browser's copy"),
                      qv::test::htmlOf(shape.pieces, qv::test::Writer::Browser), qv::test::textOf(shape.pieces), {}});
        if (shape.name.contains(u"every eighth"))
            kept.append({shape.name + QStringLiteral(", 100 pages, a word processor's span per word"),
                          qv::test::htmlOf(shape.pieces, qv::test::Writer::WordProcessor),
                          qv::test::textOf(shape.pieces), {}});
        if (shape.name.contains(u"600"))
            kept.append({shape.name + QStringLiteral(", 100 pages, a web editor's spans"),
                          qv::test::htmlOf(shape.pieces, qv::test::Writer::WebEditor), qv::test::textOf(shape.pieces),
                          {}});
    }
    const QList<RichShape> shapes = qv::test::richShapes() + qv::test::formatChangeShapes(50000) + kept +
                                    qv::test::paragraphShapes(10000) +
                                    QList<RichShape>{qv::test::manyFontsShape(8000, 80),
                                                     qv::test::manyFontsShape(32000, 40)} +
                                    qv::test::sizeShapes();
    for (const RichShape &shape : shapes) {
        if (!shape.name.contains(only))
            continue;
        // Fewer samples of the largest: each takes seconds.
        const int n = shape.html.size() > 1000 * 1000 ? std::max(3, runs / 4) : runs;
        const bool toolbar = !shape.rtf.isEmpty();
        report(QStringLiteral("%1 (%2 B)").arg(shape.name).arg((toolbar ? shape.rtf : shape.html).toUtf8().size()), n,
               [&](int) {
                   return std::pair{sample(main, shape.text, shape.html, shape.rtf, toolbar),
                                    sample(main, shape.text, {}, {}, toolbar)};
               });
    }
    // Ten words, each at a size new to the program (a face opened for each
    // the first time), RTF by the toolbar's 粘贴 beside the same words
    // pasted plainly: what a paste that opens ten sizes costs, once.
    if (QStringLiteral("10 words, each at a size new to the program").contains(only)) {
        const QString text = qv::test::noticeWordCount(10);
        const QStringList words = text.split(u' ');
        // Each sample at sizes no sample opened before: none warms up.
        report(QStringLiteral("10 words, each at a size new to the program"), runs, [&](int i) {
            QString rtf = QStringLiteral("{\\rtf1\\ansi ");
            for (int k = 0; k < 10; ++k)
                rtf += QStringLiteral("\\fs%1 %2").arg(2 * (11 + k + 10 * i)).arg(k < 9 ? words[k] + u' ' : words[k]);
            return std::pair{sample(main, text, {}, rtf + u'}', true), sample(main, text, {}, {}, true)};
        }, false);
    }
    // Pastes into one line, each sample of them beside its plain twin.
    const auto pastesIntoOneLine = [&](const QString &name, const std::function<Sample(bool)> &pastes) {
        if (name.contains(only))
            report(name, std::max(3, runs / 4), [&](int) { return std::pair{pastes(true), pastes(false)}; });
    };
    // A bold word and a plain word pasted in turn, 2,000 pastes, beside the
    // same words so pasted as plain text.
    const QString words = QStringLiteral("粗体，普通，").repeated(1000);
    pastesIntoOneLine(QStringLiteral("2,000 pastes of a bold word and a plain word in turn into one line"),
                      [&](bool formatted) {
                          return intoOneLine(
                              main, 2000,
                              [formatted](int i) {
                                  const QString word = i % 2 ? QStringLiteral("普通，") : QStringLiteral("粗体，");
                                  offer(word, !formatted ? QString() : i % 2 ? word : "<b>" + word + "</b>");
                              },
                              words);
                      });
    // A snippet of 64 changes of format pasted 400 times, beside its text so pasted.
    const QString snippet = QStringLiteral("<b>a</b>b").repeated(32), text = QStringLiteral("ab").repeated(32);
    pastesIntoOneLine(QStringLiteral("400 pastes of <b>a</b>b 32 times into one line"), [&](bool formatted) {
        offer(text, formatted ? snippet : QString());
        return intoOneLine(main, 400, [](int) {}, text.repeated(400));
    });
    return 0;
}
