#include "PdfText.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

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

// A PDF file's numbers and names where they stand.
bool isDelimiter(char c) { return QByteArrayView("()<>[]{}/%").contains(c); }

qsizetype skipSpace(const QByteArray &pdf, qsizetype i)
{
    while (i < pdf.size() && isSpace(pdf.at(i)))
        ++i;
    return i;
}

// A whole number at i (after white space), i moved past it; -1 where none stands.
qint64 number(const QByteArray &pdf, qsizetype &i)
{
    i = skipSpace(pdf, i);
    qint64 n = -1;
    while (i < pdf.size() && pdf.at(i) >= '0' && pdf.at(i) <= '9' && n < (qint64(1) << 40))
        n = (n < 0 ? 0 : n * 10) + (pdf.at(i++) - '0');
    return n;
}

bool word(const QByteArray &pdf, qsizetype &i, QByteArrayView w)
{
    i = skipSpace(pdf, i);
    if (!QByteArrayView(pdf).sliced(i).startsWith(w))
        return false;
    i += w.size();
    return true;
}

// Where each object stands, by the file's one cross-reference table (as Qt
// writes it); empty, with the fault, where the file has none such.
QHash<qint64, qsizetype> crossReferences(const QByteArray &pdf, QString &fault)
{
    QHash<qint64, qsizetype> at;
    const qsizetype tail = std::max<qsizetype>(0, pdf.size() - 1024);
    const qsizetype mark = pdf.lastIndexOf("startxref");
    qsizetype i = mark + 9;
    const qint64 table = mark >= tail ? number(pdf, i) : -1;
    i = table;
    if (table < 0 || table >= pdf.size() || !word(pdf, i, "xref")) {
        fault = QStringLiteral("the file: no cross-reference table");
        return {};
    }
    for (;;) {
        qsizetype next = i;
        if (word(pdf, next, "trailer")) {
            i = next;
            break;
        }
        const qint64 first = number(pdf, i), count = number(pdf, i);
        if (first < 0 || count < 0 || count > pdf.size() / 20) {
            fault = QStringLiteral("the file: a cross-reference table not read");
            return {};
        }
        for (qint64 k = 0; k < count; ++k) {
            const qint64 offset = number(pdf, i);
            const qint64 generation = number(pdf, i);
            i = skipSpace(pdf, i);
            if (offset < 0 || generation < 0 || i >= pdf.size() || (pdf.at(i) != 'n' && pdf.at(i) != 'f')) {
                fault = QStringLiteral("the file: a cross-reference table not read");
                return {};
            }
            if (pdf.at(i++) == 'n')
                at.insert(first + k, qsizetype(offset));
        }
    }
    qsizetype trailer = skipSpace(pdf, i);
    const qsizetype trailerEnd = pdf.indexOf("startxref", trailer);
    if (trailerEnd < 0 || QByteArrayView(pdf).sliced(trailer, trailerEnd - trailer).contains("/Prev")) {
        fault = QStringLiteral("the file: updated after it was written");
        return {};
    }
    return at;
}

// The extent of the dictionary that starts at i ("<<"), strings and nested
// dictionaries skipped whole; -1 where it does not close.
qsizetype dictionaryEnd(const QByteArray &pdf, qsizetype i)
{
    int depth = 0;
    while (i + 1 < pdf.size()) {
        const char c = pdf.at(i);
        if (c == '<' && pdf.at(i + 1) == '<') {
            ++depth;
            i += 2;
        } else if (c == '>' && pdf.at(i + 1) == '>') {
            i += 2;
            if (--depth == 0)
                return i;
        } else if (c == '<') {
            i = pdf.indexOf('>', i);
            if (i < 0)
                return -1;
            ++i;
        } else if (c == '(') {
            int nested = 0;
            for (; i < pdf.size(); ++i) {
                if (pdf.at(i) == '\\')
                    ++i;
                else if (pdf.at(i) == '(')
                    ++nested;
                else if (pdf.at(i) == ')' && --nested == 0)
                    break;
            }
            ++i;
        } else {
            ++i;
        }
    }
    return -1;
}

// An object's dictionary, from "<<" to past ">>", by its number; nothing
// where the object is not where the table says or holds no dictionary.
struct Dictionary {
    qsizetype from = -1, to = -1;
    bool found() const { return from >= 0 && to > from; }
};

Dictionary dictionaryOf(const QByteArray &pdf, const QHash<qint64, qsizetype> &objects, qint64 object)
{
    const auto it = objects.constFind(object);
    if (it == objects.cend() || *it < 0 || *it >= pdf.size())
        return {};
    qsizetype i = *it;
    if (number(pdf, i) != object || number(pdf, i) < 0 || !word(pdf, i, "obj"))
        return {};
    i = skipSpace(pdf, i);
    if (!QByteArrayView(pdf).sliced(i).startsWith("<<"))
        return {};
    return {i, dictionaryEnd(pdf, i)};
}

// Where a key of a dictionary stands, just past its name; -1 where the dictionary lacks it.
qsizetype keyIn(const QByteArray &pdf, const Dictionary &d, QByteArrayView key)
{
    for (qsizetype i = d.from; i < d.to;) {
        const qsizetype at = QByteArrayView(pdf).sliced(i, d.to - i).indexOf(key);
        if (at < 0)
            return -1;
        const qsizetype past = i + at + key.size();
        if (past >= pdf.size() || isSpace(pdf.at(past)) || isDelimiter(pdf.at(past)))
            return past;
        i = past;
    }
    return -1;
}

// A reference "N G R" at i: the object's number, or -1.
qint64 reference(const QByteArray &pdf, qsizetype i)
{
    const qint64 object = number(pdf, i);
    const qint64 generation = number(pdf, i);
    return object >= 0 && generation >= 0 && word(pdf, i, "R") ? object : -1;
}

} // namespace

TextMapRenaming mapSpaceGlyphsToSpace(QByteArray &pdf)
{
    TextMapRenaming result;
    QString fault;
    const QHash<qint64, qsizetype> objects = crossReferences(pdf, fault);
    if (!fault.isEmpty()) {
        result.untouched << fault;
        return result;
    }
    // Every text map a font names, each once, in the order of the objects.
    QList<qint64> numbers = objects.keys();
    std::sort(numbers.begin(), numbers.end());
    QList<qint64> maps;
    for (qint64 object : numbers) {
        const Dictionary d = dictionaryOf(pdf, objects, object);
        const qsizetype key = d.found() ? keyIn(pdf, d, "/ToUnicode") : -1;
        const qint64 map = key >= 0 ? reference(pdf, key) : -1;
        if (map >= 0 && !maps.contains(map))
            maps << map;
    }
    for (qint64 map : maps) {
        ++result.maps;
        auto leave = [&](const char *why) {
            result.untouched << QStringLiteral("text map %1: %2").arg(map).arg(QLatin1String(why));
        };
        const Dictionary d = dictionaryOf(pdf, objects, map);
        if (!d.found()) {
            leave("not where the cross-reference table says");
            continue;
        }
        if (keyIn(pdf, d, "/Filter") >= 0) {
            leave("compressed");
            continue;
        }
        // Its length: a number, or a reference to an object holding one.
        const qsizetype lengthKey = keyIn(pdf, d, "/Length");
        qint64 length = -1;
        if (lengthKey >= 0) {
            qsizetype i = lengthKey;
            if (const qint64 ref = reference(pdf, lengthKey); ref >= 0) {
                i = objects.value(ref, -1);
                if (i >= 0 && number(pdf, i) == ref && number(pdf, i) >= 0 && word(pdf, i, "obj"))
                    length = number(pdf, i);
            } else {
                length = number(pdf, i);
            }
        }
        qsizetype body = d.to;
        if (length < 0 || !word(pdf, body, "stream")) {
            leave("no stream of a known length");
            continue;
        }
        if (body < pdf.size() && pdf.at(body) == '\r')
            ++body;
        if (body < pdf.size() && pdf.at(body) == '\n')
            ++body;
        qsizetype end = body + qsizetype(length);
        if (length > pdf.size() - body || !word(pdf, end, "endstream")) {
            leave("its length does not end at the stream's end");
            continue;
        }
        const qsizetype bodyEnd = body + qsizetype(length);
        const QList<Token> named = destinations(pdf, body, bodyEnd);
        const bool hasSpace = std::any_of(named.begin(), named.end(), [&](const Token &t) { return names(pdf, t, "0020"); });
        if (hasSpace)
            continue;   // the face draws tabs with a glyph of their own
        for (const Token &t : named) {
            if (names(pdf, t, "0009")) {
                pdf.replace(t.at + 1, 4, "0020");
                ++result.renamed;
            }
        }
    }
    return result;
}

} // namespace qv
