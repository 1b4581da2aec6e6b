#pragma once
// Shapes of HTML that the toolkit's own reader and layout took time for out
// of all proportion to their length, with what a browser shows of each: its
// text, and the same with its formatting (paragraphs one a line, "[centre]"
// before a centred one, "[b:text]" for bold text). The tests paste them and
// the benchmarks time them, each beside its text pasted as plain text.

#include <QFont>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace qv::test {

struct RichShape {
    QString name;
    QString html;
    QString text;    // what the window shows, as plain text
    QString shown;   // the same with its formatting
    QString rtf = {};   // instead of HTML: RTF carried as plain text, for the toolbar's 粘贴
};

inline QList<RichShape> richShapes()
{
    QList<RichShape> shapes;
    // Tables in tables, a number in each cell before the table in it, the
    // innermost bold: each number a paragraph.
    for (const int depth : {30, 200}) {
        QString html, text, shown;
        for (int level = 1; level <= depth; ++level) {
            const QString n = QString::number(level);
            html += QStringLiteral("<table border=1><tr><td>") + (level == depth ? "<b>" + n + "</b>" : n);
            text += n + (level == depth ? "" : "\n");
            shown += level == depth ? "[b:" + n + "]" : n + "\n";
        }
        html += QStringLiteral("</td></tr></table>").repeated(depth);
        shapes.append({QStringLiteral("tables nested %1 deep").arg(depth), html, text, shown});
    }
    // Tags that are none: a '<' before a space, a letter beyond ASCII or an
    // underscore is text; their end tags close nothing or are no tags.
    for (const char *tag : {" div", "é", "_x"}) {
        const QString name = QString::fromUtf8(tag);
        const QString text = (u'<' + name + QStringLiteral(">x")).repeated(16000);
        const QString html = text + (QStringLiteral("</") + name.trimmed() + u'>').repeated(16000);
        shapes.append({u'<' + name + QStringLiteral(">x 16,000 times, then as many end tags"), html, text, text});
    }
    // Elements whose content is text, whatever tags it holds: nesting in it
    // is text.
    const QString divs = QStringLiteral("<div>").repeated(16000), ends = QStringLiteral("</div>").repeated(16000);
    shapes.append({QStringLiteral("16,000 divs nested in <xmp>, in bold"), "<b><xmp>" + divs + u'x' + ends + "</xmp></b>",
                   divs + u'x' + ends, "[b:" + divs + u'x' + ends + u']'});
    shapes.append({QStringLiteral("16,000 divs nested in <textarea>"),
                   "<textarea>" + divs + QStringLiteral("x &amp; y") + ends + "</textarea>",
                   divs + QStringLiteral("x & y") + ends, divs + QStringLiteral("x & y") + ends});
    // Options never closed, each with an italic left open in it: each option
    // a paragraph, the italic reaching to the end.
    shapes.append({QStringLiteral("16,000 unclosed options"),
                   QStringLiteral("<select>") + QStringLiteral("<option><i>x").repeated(16000) + QStringLiteral("</select>"),
                   QStringLiteral("x\n").repeated(15999) + u'x',
                   QStringLiteral("[i:x]\n").repeated(15999) + QStringLiteral("[i:x]")});
    // One flat list: an item a paragraph, after its bullet.
    {
        QString html = QStringLiteral("<ul>\n"), text;
        for (int i = 1; i <= 8000; ++i) {
            html += QStringLiteral("<li>item number %1</li>\n").arg(i);
            text += QStringLiteral("\u2022 item number %1").arg(i) + (i < 8000 ? "\n" : "");
        }
        html += QStringLiteral("</ul>");
        shapes.append({QStringLiteral("a flat list of 8,000 items"), html, text, text});
    }
    // 12 MB of short centred paragraphs, each with a word in bold.
    {
        QString html, text, shown;
        for (int i = 1; html.size() < 12 * 1000 * 1000; ++i) {
            const QString n = QString::number(i);
            if (i > 1) {
                text += u'\n';
                shown += u'\n';
            }
            html += QStringLiteral("<p align=\"center\">Paragraph ") + n + QStringLiteral(", <b>short</b>.</p>\n");
            text += QStringLiteral("Paragraph ") + n + QStringLiteral(", short.");
            shown += QStringLiteral("[centre]Paragraph ") + n + QStringLiteral(", [b:short].");
        }
        shapes.append({QStringLiteral("12 MB of paragraphs"), html, text, shown});
    }
    return shapes;
}

// Paragraphs whose format changes at every character or word, `repeats`
// times over, as HTML (pasted by ctrl+v) and as RTF carried as plain text (by
// the toolbar's 粘贴): the toolkit lays such a paragraph out in time that
// grows with its format changes times its length. They come in with every
// character and without their formatting; a paragraph whose format changes
// seldom keeps it.
inline QList<RichShape> formatChangeShapes(int repeats)
{
    const QString n = QLocale(QLocale::English).toString(repeats);
    const auto times = [repeats](const QString &s) { return s.repeated(repeats); };
    // Words between spaces: a browser shows no space after the last.
    const auto spaced = [repeats](const QString &word) {
        return (word + u' ').repeated(repeats - 1) + word;
    };
    QList<RichShape> shapes;
    for (const char *tag : {"b", "i", "u"}) {
        const QString t = QString::fromLatin1(tag);
        const QString html = "<p>" + times("<" + t + ">a</" + t + ">b");
        shapes.append({QStringLiteral("<%1>a</%1>b %2 times, no break").arg(t, n), html, times("ab"), times("ab")});
    }
    // Given up, a paragraph comes in the format most of its characters have
    // (of formats with as many, the one with fewest marks): bold in these two.
    shapes.append({QStringLiteral("<b>a</b> %1 times, a break after each").arg(n), "<p>" + times("<b>a</b> "),
                   spaced("a"), "[b:" + spaced("a") + u']'});
    shapes.append({QStringLiteral("<b>word</b> %1 times: bold words between spaces").arg(n),
                   "<p>" + times("<b>word</b> "), spaced("word"), "[b:" + spaced("word") + u']'});
    shapes.append({QStringLiteral("<b>字</b>文 %1 times: Chinese, every other character bold").arg(n),
                   "<p>" + times("<b>字</b>文"), times("字文"), times("字文")});
    // One bold word in every 1,000 characters keeps its bold.
    const QString plain = QStringLiteral(" and then the plain words of a long sentence that goes on")
                              .repeated(18)
                              .left(996);
    const int sparse = repeats / 500;
    const QString sparseName = QLocale(QLocale::English).toString(sparse);
    shapes.append({QStringLiteral("a bold word in every 1,000 characters, %1 times").arg(sparseName),
                   "<p>" + QString("<b>bold</b>" + plain).repeated(sparse), QString("bold" + plain).repeated(sparse),
                   QString("[b:bold]" + plain).repeated(sparse)});

    const QString rtfStart = QStringLiteral("{\\rtf1\\ansi ");
    struct RtfRun {
        const char *name, *rtf, *text;
    };
    const RtfRun rtfRuns[] = {
        {"\\b a\\b0 b", "\\b a\\b0 b", "ab"},
        {"\\i a\\i0 b", "\\i a\\i0 b", "ab"},
        {"\\ul a\\ulnone b", "\\ul a\\ulnone b", "ab"},
        {"\\b word\\b0 and a space", "\\b word\\b0  ", "word "},
        {"\\b 字\\b0 文 in code page 936", "\\b \\'d7\\'d6\\b0 \\'ce\\'c4", "字文"},
    };
    for (const RtfRun &run : rtfRuns) {
        const QString t = QString::fromUtf8(run.text);
        const QString shown = t == u"word " ? "[b:" + times(t) + u']' : times(t);
        shapes.append({QStringLiteral("RTF %1, %2 times").arg(QString::fromUtf8(run.name), n), {}, times(t), shown,
                       rtfStart + times(QString::fromUtf8(run.rtf)) + u'}'});
    }
    shapes.append({QStringLiteral("RTF, a bold word in every 1,000 characters, %1 times").arg(sparseName), {},
                   QString("bold" + plain).repeated(sparse), QString("[b:bold]" + plain).repeated(sparse),
                   rtfStart + QString("\\b bold\\b0 " + plain).repeated(sparse) + u'}'});
    return shapes;
}

// Text in pieces, each bold, italic or underlined ("b", "i", "u", "bi"...)
// or not, as a person formats it; neighbours differ.
struct Piece {
    QString text;
    QString marks;
    bool operator==(const Piece &) const = default;
};
using Pieces = QList<Piece>;

inline void add(Pieces &pieces, const QString &text, const QString &marks)
{
    if (!pieces.isEmpty() && pieces.back().marks == marks)
        pieces.back().text += text;
    else
        pieces.append({text, marks});
}

inline QString textOf(const Pieces &pieces)
{
    QString t;
    for (const Piece &p : pieces)
        t += p.text;
    return t;
}

// As described() shows it.
inline QString describedOf(const Pieces &pieces)
{
    QString d;
    for (const Piece &p : pieces)
        d += p.marks.isEmpty() ? p.text : u'[' + p.marks + u':' + p.text + u']';
    return d;
}

// Paragraphs, parted by line breaks in plain pieces.
inline QString htmlOf(const Pieces &pieces)
{
    QString h = QStringLiteral("<p>");
    for (const Piece &p : pieces) {
        QString open, close;
        for (const QChar m : p.marks) {
            open += u'<' + QString(m) + u'>';
            close.prepend(QStringLiteral("</") + m + u'>');
        }
        h += open + p.text.toHtmlEscaped().replace(u'\n', QStringLiteral("</p><p>")) + close;
    }
    return h + QStringLiteral("</p>");
}

inline const QString &notice()
{
    static const QString n = QStringLiteral(
        "the reagent kit is kept at two to eight degrees and each lot is tested against the national reference "
        "serum before it is released for sale to hospitals and clinical laboratories ");
    return n;
}

// Words of a notice about a reagent, round and round, `length` characters in all.
inline QString noticeWords(qsizetype length)
{
    QString t = notice().repeated(length / notice().size() + 1).left(length);
    if (t.endsWith(u' '))
        t.back() = u'.';
    return t;
}

// The first `count` words of the notice, round and round.
inline QString noticeWordCount(int count)
{
    const QStringList words = notice().split(u' ', Qt::SkipEmptyParts);
    QStringList t;
    for (int i = 0; i < count; ++i)
        t << words[i % words.size()];
    return t.join(u' ');
}

// The words of `text`, word i formatted with marks(i) (none: plain); the
// spaces between them plain.
template <class Marks>
Pieces formattedWords(const QString &text, Marks marks)
{
    Pieces pieces;
    int word = 0;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = text.indexOf(u' ', i);
        if (end < 0)
            end = text.size();
        add(pieces, text.mid(i, end - i), marks(word++));
        if (end < text.size())
            add(pieces, QStringLiteral(" "), QString());
        i = end + 1;
    }
    return pieces;
}

// A paragraph of `length` characters with `terms` of its words, spread evenly, formatted.
inline Pieces termsParagraph(qsizetype length, int terms, const QString &marks = QStringLiteral("b"))
{
    const QString text = noticeWords(length);
    const int words = int(text.count(u' ')) + 1;
    QList<bool> term(words, false);
    for (int k = 0; k < terms; ++k)
        term[int((k + 0.5) * words / terms)] = true;
    return formattedWords(text, [&](int w) { return term[w] ? marks : QString(); });
}

// A paragraph of `length` characters with every `n`th word formatted, the
// marks going round those given.
inline Pieces everyNthWord(qsizetype length, int n, const QStringList &marks = {QStringLiteral("b")})
{
    return formattedWords(noticeWords(length), [&](int w) {
        return w % n == n - 1 ? marks[(w / n) % marks.size()] : QString();
    });
}

// Chinese text of `length` characters with a bold term of two characters
// every `every` characters, as a notice in Chinese marks its key words.
inline Pieces chineseTerms(qsizetype length, int every)
{
    const QString words = QStringLiteral("申请人应当按照本表的要求填写产品的名称规格和预期用途并提交相应资料");
    Pieces pieces;
    for (qsizetype i = 0; i < length; ++i)
        add(pieces, QString(words[i % words.size()]), i % every >= every - 2 ? QStringLiteral("b") : QString());
    return pieces;
}

// `count` paragraphs of the same pieces.
inline Pieces paragraphs(const Pieces &paragraph, int count)
{
    Pieces all;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            add(all, QStringLiteral("\n"), QString());
        for (const Piece &p : paragraph)
            add(all, p.text, p.marks);
    }
    return all;
}

// Glossary entries of 28 characters: a bold term, an italic word and an
// underlined one; entry `first` and on.
inline Pieces glossary(int entries, int first = 0)
{
    Pieces pieces;
    for (int e = first; e < first + entries; ++e) {
        if (e > first)
            add(pieces, QStringLiteral("\n"), QString());
        add(pieces, QStringLiteral("Lot %1").arg(e % 10000, 4, 10, QLatin1Char('0')), QStringLiteral("b"));
        add(pieces, QStringLiteral(": kept "), QString());
        add(pieces, QStringLiteral("cold"), QStringLiteral("i"));
        add(pieces, QStringLiteral(" and "), QString());
        add(pieces, QStringLiteral("dry"), QStringLiteral("u"));
        add(pieces, QStringLiteral("."), QString());
    }
    return pieces;
}

// Lines of a form as a person fills it, five characters each: a field's
// name, then its value in bold.
inline Pieces fieldList(int fields)
{
    const char16_t *names[] = {u"姓名：", u"性别：", u"民族：", u"籍贯：", u"职务："};
    const char16_t *values[] = {u"张三", u"男性", u"汉族", u"北京", u"主任"};
    Pieces pieces;
    for (int f = 0; f < fields; ++f) {
        if (f > 0)
            add(pieces, QStringLiteral("\n"), QString());
        add(pieces, QString::fromUtf16(names[f % 5]), QString());
        add(pieces, QString::fromUtf16(values[f % 5]), QStringLiteral("b"));
    }
    return pieces;
}

// What a person formats, `pages` pages of it (a page: 1,500 Chinese
// characters in five paragraphs, 60 glossary entries, 200 fields, 3,000
// English letters), each kept whole at any length.
struct PersonShape {
    QString name;
    Pieces pieces;
};

inline QStringList personShapeNames()
{
    return {
        QString::fromUtf8("Chinese, a bold term of two every 10 characters"),
        QString::fromUtf8("Chinese, a bold term of two every 12 characters"),
        QString::fromUtf8("glossary entries, a bold term, an italic and an underlined word in 28 characters"),
        QString::fromUtf8("fields, their values bold"),
        QString::fromUtf8("English paragraphs of 600 characters, a bold or italic term every fourth word"),
        QString::fromUtf8("English in one paragraph, a bold term every third word"),
        QString::fromUtf8("English paragraphs of 1,000 characters, a bold word every eighth"),
    };
}
// The shape of that index in personShapeNames(), `pages` pages of it.
inline Pieces personShape(int shape, int pages)
{
    switch (shape) {
    case 0:
        return paragraphs(chineseTerms(300, 10), 5 * pages);
    case 1:
        return paragraphs(chineseTerms(300, 12), 5 * pages);
    case 2:
        return glossary(60 * pages);
    case 3:
        return fieldList(200 * pages);
    case 4:
        return paragraphs(everyNthWord(600, 4, {QStringLiteral("b"), QStringLiteral("i")}), 5 * pages);
    case 5:
        return everyNthWord(3000 * pages, 3);
    default:
        return paragraphs(everyNthWord(1000, 8), 3 * pages);
    }
}
inline QList<PersonShape> personShapes(int pages)
{
    QList<PersonShape> shapes;
    const QStringList names = personShapeNames();
    for (int i = 0; i < names.size(); ++i)
        shapes.append({names[i], personShape(i, pages)});
    return shapes;
}
// How other programs write formatted text as HTML.
enum class Writer {
    Tags,            // <b>, <i>, <u>
    Browser,         // a paragraph's computed style inline (some 580 characters), a term's too
    WordProcessor,   // every word in a span of its own with some 190 bytes of style
    WebEditor,       // every run in a span with some 230 bytes of style
};

inline QString cssOf(const QString &marks)
{
    return QStringLiteral("font-weight: %1; font-style: %2; text-decoration: %3;")
        .arg(marks.contains(u'b') ? "700" : "400", marks.contains(u'i') ? "italic" : "normal",
             marks.contains(u'u') ? "underline" : "none");
}

inline QString htmlOf(const Pieces &pieces, Writer writer)
{
    if (writer == Writer::Tags)
        return htmlOf(pieces);
    // A browser's computed style of a paragraph, 580 characters.
    static const QString paragraphStyle = [] {
        QString style = QStringLiteral(
            "color: rgb(32, 33, 36); font-family: &quot;Noto Sans SC&quot;, &quot;Microsoft YaHei&quot;, Arial, sans-serif; "
            "font-size: 16px; font-style: normal; font-variant-ligatures: normal; font-variant-caps: normal; "
            "font-weight: 400; letter-spacing: normal; orphans: 2; text-align: start; text-indent: 0px; "
            "text-transform: none; widows: 2; word-spacing: 0px; -webkit-text-stroke-width: 0px; "
            "white-space: normal; background-color: rgb(255, 255, 255); text-decoration-thickness: initial; "
            "text-decoration-style: initial; text-decoration-color: initial; margin: 0px 0px 12px; "
            "padding: 0px; line-height: 1.6; box-sizing: border-box; ");
        while (style.size() < 580)
            style += QStringLiteral("border: 0px none; ");
        return style.left(580);
    }();
    static const QString wordStyle = QStringLiteral(
        "font-size:12.0pt;line-height:115%;font-family:\"Times New Roman\",serif;mso-fareast-font-family:SimSun;"
        "mso-bidi-font-family:\"Times New Roman\";mso-ansi-language:EN-US;mso-fareast-language:ZH-CN;"
        "mso-bidi-language:AR-SA;");
    static const QString editorStyle = QStringLiteral(
        "color: rgb(51, 51, 51); font-family: -apple-system, BlinkMacSystemFont, &quot;PingFang SC&quot;, &quot;Helvetica Neue&quot;, "
        "Arial; font-size: 15px; letter-spacing: 0.5px; line-height: 1.75; background-color: transparent; "
        "vertical-align: baseline; white-space: pre-wrap; ");
    const QString open = writer == Writer::Browser
                             ? QStringLiteral("<p style=\"%1\">").arg(paragraphStyle)
                             : QStringLiteral("<p class=MsoNormal style=\"margin:0cm\">");
    QString h = open;
    const auto span = [&](const QString &text, const QString &marks) {
        const QString escaped = text.toHtmlEscaped();
        switch (writer) {
        case Writer::Browser:
            return marks.isEmpty() ? escaped
                                   : QStringLiteral("<span style=\"color: rgb(32, 33, 36); font-family: &quot;Noto Sans "
                                                    "SC&quot;, Arial, sans-serif; font-size: 16px; %1\">%2</span>")
                                         .arg(cssOf(marks), escaped);
        case Writer::WordProcessor:
            return QStringLiteral("<span lang=EN-US style='%1%2'>%3</span>").arg(wordStyle, cssOf(marks), escaped);
        default:
            return QStringLiteral("<span style=\"%1%2\">%3</span>").arg(editorStyle, cssOf(marks), escaped);
        }
    };
    for (const Piece &p : pieces) {
        const QStringList lines = p.text.split(u'\n');
        for (qsizetype l = 0; l < lines.size(); ++l) {
            if (l > 0)
                h += QStringLiteral("</p>") + open;
            if (writer != Writer::WordProcessor) {
                if (!lines[l].isEmpty())
                    h += span(lines[l], p.marks);
                continue;
            }
            // A span for each word and the space after it.
            qsizetype i = 0;
            while (i < lines[l].size()) {
                qsizetype end = lines[l].indexOf(u' ', i);
                end = end < 0 ? lines[l].size() : end + 1;
                h += span(lines[l].mid(i, end - i), p.marks);
                i = end;
            }
        }
    }
    return h + QStringLiteral("</p>");
}

// Many paragraphs, each under any bound a paragraph alone might have, as
// HTML and as RTF: the toolkit pays for each format change it lays out, so
// they cost what all their changes cost together.
inline QList<RichShape> paragraphShapes(int paragraphs)
{
    const QString n = QLocale(QLocale::English).toString(paragraphs);
    QList<RichShape> shapes;
    // One paragraph's text, its description and its markup, `paragraphs` times.
    const auto many = [&](const QString &name, const QString &html, const QString &text, const QString &shown,
                          const QString &rtf = {}) {
        RichShape shape{name, {}, {}, {}, {}};
        for (int i = 0; i < paragraphs; ++i) {
            if (i > 0) {
                shape.text += u'\n';
                shape.shown += u'\n';
            }
            shape.text += text;
            shape.shown += shown;
            if (rtf.isEmpty())
                shape.html += html;
            else
                shape.rtf += (i > 0 ? QStringLiteral("\\par ") : QString()) + rtf;
        }
        if (!rtf.isEmpty())
            shape.rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Serif A;}{\\f1 Sans B;}}"
                                       "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}") +
                        shape.rtf + u'}';
        return shape;
    };
    const QString ab = QStringLiteral("ab").repeated(32), abBold = QStringLiteral("[b:a]b").repeated(32);
    shapes.append(many(QStringLiteral("<b>a</b>b 32 times in each of %1 paragraphs").arg(n),
                       "<p>" + QStringLiteral("<b>a</b>b").repeated(32) + "</p>", ab, abBold));
    shapes.append(many(QStringLiteral("RTF \\b a\\b0 b 32 times in each of %1 paragraphs").arg(n), {}, ab, abBold,
                       QStringLiteral("\\b a\\b0 b").repeated(32)));
    shapes.append(many(QStringLiteral("<b>字</b>文 32 times in each of %1 paragraphs").arg(n),
                       "<p>" + QStringLiteral("<b>字</b>文").repeated(32) + "</p>", QStringLiteral("字文").repeated(32),
                       QStringLiteral("[b:字]文").repeated(32)));
    {
        RichShape list = many(QStringLiteral("%1 list items of <b>a</b>b 31 times").arg(n),
                              "<li>" + QStringLiteral("<b>a</b>b").repeated(31),
                              QStringLiteral("\u2022 ") + QStringLiteral("ab").repeated(31),
                              QStringLiteral("\u2022 ") + QStringLiteral("[b:a]b").repeated(31));
        list.html = "<ul>" + list.html + "</ul>";
        shapes.append(list);
    }
    shapes.append(many(QStringLiteral("<b>a<i>b<u>c</u></i></b>d 16 times in each of %1 paragraphs").arg(n),
                       "<p>" + QStringLiteral("<b>a<i>b<u>c</u></i></b>d").repeated(16) + "</p>",
                       QStringLiteral("abcd").repeated(16), QStringLiteral("[b:a][bi:b][biu:c]d").repeated(16)));
    shapes.append(many(QStringLiteral("RTF changing font, size and colour at every character in %1 paragraphs").arg(n),
                       {}, ab, ab, QStringLiteral("\\f0\\fs20\\cf1 a\\f1\\fs24\\cf2 b").repeated(32)));
    {
        const QString cells = QStringLiteral("<td><b>a</b></td><td>b</td>").repeated(32);
        const QString row = QStringLiteral("a\tb\t").repeated(32).chopped(1);
        const QString shown = QStringLiteral("[b:a]\tb\t").repeated(32).chopped(1);
        RichShape table = many(QStringLiteral("a table of %1 rows, every other cell bold").arg(n),
                               "<tr>" + cells + "</tr>", row, shown);
        table.html = "<table>" + table.html + "</table>";
        shapes.append(table);
    }
    for (const int words : {10, 64}) {
        const QString text = noticeWordCount(words);
        const Pieces p = formattedWords(text, [](int w) { return w % 2 ? QString() : QStringLiteral("b"); });
        shapes.append(many(QStringLiteral("every other word bold, %1 paragraphs of %2 words").arg(n).arg(text.count(u' ') + 1),
                           htmlOf(p), text, describedOf(p)));
    }
    return shapes;
}

// RTF whose runs each name another entry of a font table of `fonts`, a
// paragraph of ten runs after another; its text runs `length` characters a run.
inline RichShape manyFontsShape(int fonts, int length)
{
    QString table = QStringLiteral("{\\rtf1\\ansi{\\fonttbl"), body, text;
    const QString words = noticeWords(length);
    for (int f = 0; f < fonts; ++f) {
        table += QStringLiteral("{\\f%1\\fnil Font %2;}").arg(f).arg(f, 5, 10, QLatin1Char('0'));
        if (f > 0 && f % 10 == 0) {
            body += QStringLiteral("\\par ");
            text += u'\n';
        }
        const QString run = f % 10 == 9 || f + 1 == fonts ? words : words + u' ';
        body += QStringLiteral("\\f%1 ").arg(f) + run;
        text += run;
    }
    const QString rtf = table + u'}' + body + u'}';
    return {QStringLiteral("RTF of %1 runs each in a font of its own").arg(QLocale(QLocale::English).toString(fonts)),
            {}, text, text, rtf};
}

// RTF by the toolbar's 粘贴 whose text is laid out at large sizes: letters
// with no place to break at 72, 36 and 500 pt, the same bold by turns, and
// short paragraphs whose runs go round sizes from 9 to 72 pt.
inline QList<RichShape> sizeShapes()
{
    QList<RichShape> shapes;
    const auto letters = [](int count) { return QStringLiteral("abcdefghij").repeated(count / 10); };
    for (const auto &[count, size] : {std::pair{80000, 72}, std::pair{160000, 36}, std::pair{20000, 500},
                                      std::pair{40000, 500}}) {
        const QString text = letters(count);
        shapes.append({QStringLiteral("%1 letters at %2 pt, no break").arg(QLocale(QLocale::English).toString(count)).arg(size),
                       {}, text, text, QStringLiteral("{\\rtf1\\ansi\\fs%1 ").arg(2 * size) + text + u'}'});
    }
    for (const auto &[runs, size] : {std::pair{200, 72}, std::pair{400, 12}}) {
        QString rtf = QStringLiteral("{\\rtf1\\ansi\\fs%1 ").arg(2 * size), text;
        for (int i = 0; i < runs; ++i) {
            rtf += (i % 2 ? QStringLiteral("\\b0 ") : QStringLiteral("\\b ")) + letters(100);
            text += letters(100);
        }
        shapes.append({QStringLiteral("%1 letters at %2 pt, bold by turns every 100, no break")
                           .arg(QLocale(QLocale::English).toString(100 * runs))
                           .arg(size),
                       {}, text, text, rtf + u'}'});
    }
    {
        const int sizes[] = {9, 12, 18, 24, 36, 48, 60, 72};
        QString rtf = QStringLiteral("{\\rtf1\\ansi "), text;
        for (int p = 0; p < 2000; ++p) {
            if (p > 0) {
                rtf += QStringLiteral("\\par ");
                text += u'\n';
            }
            for (int r = 0; r < 8; ++r) {
                const QString word = r < 7 ? QStringLiteral("reagent ") : QStringLiteral("reagent");
                rtf += QStringLiteral("\\fs%1 ").arg(2 * sizes[(p + r) % 8]) + word;
                text += word;
            }
        }
        shapes.append({QStringLiteral("2,000 paragraphs of 8 words, their sizes going round 9 to 72 pt"), {}, text, text,
                       rtf + u'}'});
    }
    return shapes;
}

// A document as a reader sees it: its paragraphs one a line, each with its
// alignment where it is not left ("[centre]", "[right]", "[justify]"), its
// line breaks as '|', and each run of bold, italic or underlined text as
// "[biu:text]".
inline QString described(const QTextDocument &doc)
{
    QStringList paragraphs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString p;
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignJustify)
            p += QStringLiteral("[justify]");
        else if (a & Qt::AlignHCenter)
            p += QStringLiteral("[centre]");
        else if (a & Qt::AlignRight)
            p += QStringLiteral("[right]");
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString marks;
            if (f.fontWeight() >= QFont::Bold)
                marks += u'b';
            if (f.fontItalic())
                marks += u'i';
            if (f.fontUnderline())
                marks += u'u';
            const QString text = it.fragment().text().replace(QChar::LineSeparator, u'|');
            p += marks.isEmpty() ? text : u'[' + marks + u':' + text + u']';
        }
        paragraphs << p;
    }
    return paragraphs.join(u'\n');
}

} // namespace qv::test
