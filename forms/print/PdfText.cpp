#include "PdfText.h"

#include <QByteArrayView>
#include <QList>

#include <algorithm>
#include <cstring>

namespace qv {
namespace {

// A token of a text map: a hex string "<...>", "[" or "]", or a word.
struct Token {
    qsizetype at;       // where it starts in the file
    qsizetype length;
    bool hex() const { return length >= 2; }
};

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

QList<Token> tokens(const QByteArray &pdf, qsizetype from, qsizetype to, QList<QByteArray> &words)
{
    QList<Token> out;
    qsizetype i = from;
    while (i < to) {
        const char c = pdf.at(i);
        if (isSpace(c)) {
            ++i;
        } else if (c == '<') {
            const qsizetype end = pdf.indexOf('>', i);
            if (end < 0 || end >= to)
                break;
            out.append({i, end + 1 - i});
            words.append(QByteArray());
            i = end + 1;
        } else if (c == '[' || c == ']') {
            out.append({i, 1});
            words.append(QByteArray(1, c));
            ++i;
        } else {
            qsizetype end = i;
            while (end < to && !isSpace(pdf.at(end)) && pdf.at(end) != '<' && pdf.at(end) != '[' && pdf.at(end) != ']')
                ++end;
            out.append({i, end - i});
            words.append(pdf.mid(i, end - i));
            i = end;
        }
    }
    return out;
}

// The value of a hex string token, or -1.
long hexValue(const QByteArray &pdf, const Token &t)
{
    bool ok = false;
    const long v = pdf.mid(t.at + 1, t.length - 2).toLong(&ok, 16);
    return ok ? v : -1;
}

// The places of the destinations of a text map that name one glyph each.
QList<Token> destinations(const QByteArray &pdf, qsizetype from, qsizetype to)
{
    QList<QByteArray> words;
    const QList<Token> t = tokens(pdf, from, to, words);
    QList<Token> out;
    enum { None, Chars, Ranges } section = None;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QByteArray &w = words[i];
        if (w == "beginbfchar") {
            section = Chars;
        } else if (w == "beginbfrange") {
            section = Ranges;
        } else if (w == "endbfchar" || w == "endbfrange") {
            section = None;
        } else if (section == Chars && t[i].hex() && i + 1 < t.size() && t[i + 1].hex()) {
            out.append(t[i + 1]);   // <glyph> <characters>
            ++i;
        } else if (section == Ranges && t[i].hex() && i + 2 < t.size() && t[i + 1].hex()) {
            // <first> <last> [<characters> ...], or <first> <last> <characters>
            // counting up from the first glyph: one glyph only when first is last.
            if (words[i + 2] == "[") {
                qsizetype j = i + 3;
                for (; j < t.size() && words[j] != "]"; ++j) {
                    if (t[j].hex())
                        out.append(t[j]);
                }
                i = j;
            } else {
                if (t[i + 2].hex() && hexValue(pdf, t[i]) == hexValue(pdf, t[i + 1]))
                    out.append(t[i + 2]);
                i += 2;
            }
        }
    }
    return out;
}

bool names(const QByteArray &pdf, const Token &t, const char *hex)
{
    const qsizetype n = qsizetype(std::strlen(hex));
    return t.length == n + 2 && pdf.mid(t.at + 1, n).toUpper() == hex;
}

} // namespace

int mapSpaceGlyphsToSpace(QByteArray &pdf)
{
    int renamed = 0;
    qsizetype from = 0;
    // Every text map a font refers to; Qt writes each as a plain stream.
    for (;;) {
        const qsizetype ref = pdf.indexOf("/ToUnicode ", from);
        if (ref < 0)
            break;
        from = ref + 11;
        qsizetype end = from;
        while (end < pdf.size() && pdf.at(end) >= '0' && pdf.at(end) <= '9')
            ++end;
        const QByteArray number = pdf.mid(from, end - from);
        if (number.isEmpty() || !QByteArrayView(pdf).sliced(end).startsWith(" 0 R"))
            continue;
        const qsizetype object = pdf.indexOf("\n" + number + " 0 obj");
        if (object < 0)
            continue;
        const qsizetype stream = pdf.indexOf("stream", object);
        const qsizetype dictionaryEnd = pdf.indexOf(">>", object);
        if (stream < 0 || dictionaryEnd < 0 || dictionaryEnd > stream ||
            pdf.mid(object, stream - object).contains("/Filter"))
            continue;   // not a plain stream: left as it is
        qsizetype body = stream + 6;
        if (body < pdf.size() && pdf.at(body) == '\r')
            ++body;
        if (body < pdf.size() && pdf.at(body) == '\n')
            ++body;
        const qsizetype bodyEnd = pdf.indexOf("endstream", body);
        if (bodyEnd < 0)
            continue;
        const QList<Token> named = destinations(pdf, body, bodyEnd);
        const bool hasSpace = std::any_of(named.begin(), named.end(), [&](const Token &t) { return names(pdf, t, "0020"); });
        if (hasSpace)
            continue;   // the face draws tabs with a glyph of their own
        for (const Token &t : named) {
            if (names(pdf, t, "0009")) {
                pdf.replace(t.at + 1, 4, "0020");
                ++renamed;
            }
        }
    }
    return renamed;
}

} // namespace qv
