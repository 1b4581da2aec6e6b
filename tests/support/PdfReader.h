/*
 * Parses a PDF by pattern matching rather than as a full parser. The constructor records where
 * each "N 0 obj" body starts, finds the catalog and its page tree, and takes that tree's /Kids as
 * the pages. Each query re-reads one page. read() builds the page's font text maps, inflates the
 * content stream that /Contents refers to, and walks its operators while tracking the
 * transformation matrix, the text matrices and the current path. It fills whichever of the two
 * output lists it is given. Places reach device pixels through the inverse of the first cm
 * operator, and reach the sheet through a flip about the media box.
 */
#pragma once
// Reads the PDF files Qt writes as a viewer reads their text and lines: the
// pages in order, each page's content, and for every text-showing operator the
// characters its glyphs stand for by its font's own text map (ToUnicode), where
// its first glyph stands and at what size; for every stroked straight line its
// ends and width. Places are given in the printer's pixels from the corner Qt
// draws from (the printable area's) and in points from the sheet's top-left
// corner. Nothing is normalized: a glyph the map names U+0009 reads as a tab.

#include <QByteArray>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTransform>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace qv::test {

class PdfReader {
public:
    // One Tj or TJ operator, placed at the text matrix's origin when it runs; the matrix is not
    // advanced by the glyphs, so later glyphs get no place of their own.
    struct Shown {
        QString text;
        QPointF device;   // the first glyph's origin in the printer's pixels
        double size;      // the font's em in the printer's pixels
        QPointF sheet;    // the first glyph's origin in points from the sheet's corner
        double sheetSize; // the font's em in points
    };

    // One segment drawn by an l operator in a path that S ends.
    struct Stroke {
        QLineF device;    // in the printer's pixels
        double width;     // in the printer's pixels
        QLineF sheet;     // in points from the sheet's corner
        double sheetWidth;
    };

    explicit PdfReader(const QByteArray &pdf) : m_pdf(pdf)
    {
        // The pattern only matches at a line start, and the first body found for a number is the
        // one kept; a later object with the same number is not recorded.
        static const QRegularExpression object(QStringLiteral("(?:^|\\n)(\\d+) 0 obj\\b"));
        auto it = object.globalMatch(QString::fromLatin1(pdf));
        while (it.hasNext()) {
            const auto m = it.next();
            if (!m_objects.contains(m.captured(1).toInt()))
                m_objects.insert(m.captured(1).toInt(), m.capturedEnd());
        }
        // The catalog's /Pages must be an indirect reference. Its /Kids are read directly as the
        // pages, in order, without descending into nested page-tree nodes. No catalog gives no
        // pages.
        const QByteArray catalog = objectText(refAfter(trailerOrCatalog(), "/Pages"));
        for (int kid : refsIn(listAfter(catalog, "/Kids")))
            m_pages << kid;
    }

    int pageCount() const { return int(m_pages.size()); }

    // Every text-showing operator of a page (1 for the first), in order.
    QList<Shown> shown(int page) const
    {
        QList<Shown> out;
        read(page, &out, nullptr);
        return out;
    }

    // Every stroked straight line of a page, in order.
    QList<Stroke> strokes(int page) const
    {
        QList<Stroke> out;
        read(page, nullptr, &out);
        return out;
    }

    // The sheet's size in points, as the page's media box gives it.
    QSizeF sheetSize(int page) const { return mediaBox(page).size(); }

    // All that a page shows, in order.
    QString text(int page) const
    {
        QString all;
        for (const Shown &s : shown(page))
            all += s.text;
        return all;
    }

private:
    void read(int page, QList<Shown> *shownOut, QList<Stroke> *strokesOut) const
    {
        // page counts from 1; m_pages.value gives 0 for a page out of range.
        const QByteArray pageObject = objectText(m_pages.value(page - 1));
        // /Resources is followed only as an indirect reference; inline resources give an empty
        // text and so no fonts.
        const QByteArray resources = objectText(refAfter(pageObject, "/Resources"));
        QHash<QByteArray, QHash<uint, QString>> maps;   // by font resource name
        const QByteArray fonts = dictAfter(resources, "/Font");
        // Each font entry must read "/Name N 0 R". Its ToUnicode stream becomes that name's map,
        // which Tf looks up by its operand without the slash.
        static const QRegularExpression fontRef(QStringLiteral("/(\\S+?)\\s+(\\d+) 0 R"));
        auto fit = fontRef.globalMatch(QString::fromLatin1(fonts));
        while (fit.hasNext()) {
            const auto m = fit.next();
            const QByteArray font = objectText(m.captured(2).toInt());
            maps.insert(m.captured(1).toLatin1(), toUnicode(stream(refAfter(font, "/ToUnicode"))));
        }
        const QByteArray content = stream(refAfter(pageObject, "/Contents"));
        // PDF space, its origin at the sheet's bottom-left corner, to points
        // down from the top-left corner.
        const QRectF media = mediaBox(page);
        // With a media box of 0 0 595 842, the point (100, 800) maps to (100, 42): x less the left
        // edge, y measured down from the top.
        const QTransform toSheet(1, 0, 0, -1, -media.left(), media.bottom());

        QList<QTransform> saved;
        // ctm is the only state that q and Q save and restore; the map, font size and line width
        // carry across Q.
        QTransform ctm, base, tm, lineMatrix;
        bool haveBase = false;
        QHash<uint, QString> map;
        double fontSize = 0;
        double lineWidth = 1;
        QPointF point;
        QList<QLineF> segments;
        QList<QByteArray> operands;
        // Hex strings, literal strings and brackets become operands whole. Other words are
        // operands when they look like names or numbers. Each operator uses what has gathered
        // since the previous operator and then clears it.
        qsizetype i = 0;
        while (i < content.size()) {
            const char c = content.at(i);
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                ++i;
            } else if (c == '<') {
                // The hex string runs to the next '>' and keeps its angle brackets, which mapped()
                // strips.
                const qsizetype end = content.indexOf('>', i);
                operands << content.mid(i, end + 1 - i);
                i = end + 1;
            } else if (c == '[' || c == ']') {
                operands << QByteArray(1, c);
                ++i;
            } else if (c == '(') {
                // A backslash skips the character after it, so \) does not end the string; literal
                // strings become operands but are never mapped into text.
                qsizetype end = i + 1;
                while (end < content.size() && content.at(end) != ')')
                    end += content.at(end) == '\\' ? 2 : 1;
                operands << content.mid(i, end + 1 - i);
                i = end + 1;
            } else {
                qsizetype end = i;
                while (end < content.size() && !QByteArrayView(" \n\r\t<[]()").contains(content.at(end)))
                    ++end;
                // A delimiter that starts no token of its own, such as a stray ')', is taken as a
                // one-character word so the scan always advances.
                if (end == i)
                    end = i + 1;
                const QByteArray word = content.mid(i, end - i);
                i = end;
                const bool isOperand = word.startsWith('/') || (word.at(0) >= '0' && word.at(0) <= '9') ||
                                       word.at(0) == '-' || word.at(0) == '.';
                if (isOperand) {
                    operands << word;
                    continue;
                }
                // num(k) reads the k-th of the last six operands, as cm and Tm take six.
                auto num = [&](qsizetype k) { return operands.value(operands.size() - 6 + k).toDouble(); };
                if (word == "q") {
                    saved << ctm;
                } else if (word == "Q") {
                    if (!saved.isEmpty())
                        ctm = saved.takeLast();
                } else if (word == "cm" && operands.size() >= 6) {
                    const QTransform m(num(0), num(1), num(2), num(3), num(4), num(5));
                    if (!haveBase) {
                        base = m;   // Qt's first: the printer's pixels to the page's points
                        haveBase = true;
                    }
                    // QTransform multiplies row vectors, so m * ctm applies m first, as PDF's cm
                    // premultiplies the current matrix.
                    ctm = m * ctm;
                } else if (word == "BT") {
                    tm = lineMatrix = QTransform();
                } else if (word == "Tf" && operands.size() >= 2) {
                    // An unknown font name gives an empty map, so its glyphs read as U+FFFD.
                    map = maps.value(operands[operands.size() - 2].mid(1));
                    fontSize = operands.last().toDouble();
                } else if (word == "Tm" && operands.size() >= 6) {
                    tm = lineMatrix = QTransform(num(0), num(1), num(2), num(3), num(4), num(5));
                } else if (word == "Td" && operands.size() >= 2) {
                    const double tx = operands[operands.size() - 2].toDouble(), ty = operands.last().toDouble();
                    // Td moves from the start of the current line, not from tm: with the line at
                    // (72, 700), 0 -14 Td puts both at (72, 686).
                    tm = lineMatrix = QTransform::fromTranslate(tx, ty) * lineMatrix;
                } else if (word == "w" && !operands.isEmpty()) {
                    lineWidth = operands.last().toDouble();
                } else if ((word == "m" || word == "l") && operands.size() >= 2) {
                    // Only m and l build paths, so curves and rectangles add no segments.
                    const QPointF at(operands[operands.size() - 2].toDouble(), operands.last().toDouble());
                    if (word == "l")
                        segments << QLineF(point, at);
                    point = at;
                } else if (word == "S" || word == "n" || word == "f" || word == "B") {
                    // base maps the printer's pixels to points, so its inverse takes user space
                    // back to pixels. With only Qt's cm in force, ctm equals base and toDevice is
                    // the identity.
                    const QTransform toDevice = ctm * base.inverted();
                    if (word == "S" && strokesOut) {
                        // The square root of the determinant's size is the linear scale. toSheet
                        // has determinant -1, so under a ctm of 0.75 times the identity a line of
                        // width 1 is 0.75 points wide on the sheet.
                        const double scale = std::sqrt(std::abs(toDevice.determinant()));
                        const QTransform onSheet = ctm * toSheet;
                        const double sheetScale = std::sqrt(std::abs(onSheet.determinant()));
                        for (const QLineF &segment : segments)
                            *strokesOut << Stroke{toDevice.map(segment), lineWidth * scale, onSheet.map(segment),
                                                  lineWidth * sheetScale};
                    }
                    // Every painting operator ends the path, so segments of filled or discarded
                    // paths are dropped and only S reports its segments.
                    segments.clear();
                } else if ((word == "Tj" || word == "TJ") && shownOut) {
                    Shown s;
                    // All hex strings among the operands are joined, so a TJ array yields its
                    // pieces in order and its kerning numbers are ignored.
                    for (const QByteArray &o : operands) {
                        if (o.startsWith('<'))
                            s.text += mapped(o, map);
                    }
                    const QTransform toDevice = tm * ctm * base.inverted();
                    s.device = toDevice.map(QPointF(0, 0));
                    // Size is fontSize times the length of text space's unit y vector: fontSize 9
                    // under a text matrix that doubles y, with base cancelled, gives 18 pixels.
                    s.size = fontSize * std::hypot(toDevice.m21(), toDevice.m22());
                    const QTransform onSheet = tm * ctm * toSheet;
                    s.sheet = onSheet.map(QPointF(0, 0));
                    s.sheetSize = fontSize * std::hypot(onSheet.m21(), onSheet.m22());
                    *shownOut << s;
                }
                operands.clear();
            }
        }
    }

    // The page's media box, its own or that of the page tree above it.
    QRectF mediaBox(int page) const
    {
        static const QRegularExpression box(
            QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
        QByteArray object = objectText(m_pages.value(page - 1));
        // At most 32 /Parent steps are taken, so a cycle cannot loop for ever; no box anywhere
        // gives an empty rectangle and so an empty sheet size.
        for (int up = 0; up < 32 && !object.isEmpty(); ++up) {
            const auto m = box.match(QString::fromLatin1(object));
            if (m.hasMatch())
                return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                              QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            object = objectText(refAfter(object, "/Parent"));
        }
        return {};
    }

    QByteArray objectText(int number) const
    {
        const qsizetype at = m_objects.value(number, -1);
        if (at < 0)
            return {};
        const qsizetype end = m_pdf.indexOf("endobj", at);
        return m_pdf.mid(at, end - at);
    }

    QByteArray trailerOrCatalog() const
    {
        static const QRegularExpression catalog(QStringLiteral("/Type\\s*/Catalog"));
        // Objects are scanned in the hash's unspecified order; the first whose text has /Type
        // /Catalog is returned, and none gives an empty text.
        for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
            const QByteArray o = objectText(it.key());
            if (catalog.match(QString::fromLatin1(o)).hasMatch())
                return o;
        }
        return {};
    }

    static int refAfter(const QByteArray &text, const char *key)
    {
        // Only the key's first occurrence is tried, and the reference must follow it after white
        // space alone, with generation 0; anything else gives -1.
        static const QRegularExpression ref(QStringLiteral("^\\s*(\\d+) 0 R"));
        const qsizetype at = text.indexOf(key);
        if (at < 0)
            return -1;
        const auto m = ref.match(QString::fromLatin1(text.mid(at + qsizetype(std::strlen(key)))));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    static QByteArray listAfter(const QByteArray &text, const char *key)
    {
        const qsizetype at = text.indexOf(key);
        // The list ends at the first ']' after its '['; a missing key or bracket gives an empty
        // list.
        const qsizetype open = text.indexOf('[', at), close = text.indexOf(']', open);
        return at < 0 || open < 0 || close < 0 ? QByteArray() : text.mid(open + 1, close - open - 1);
    }

    QByteArray dictAfter(const QByteArray &text, const char *key) const
    {
        const qsizetype at = text.indexOf(key);
        if (at < 0)
            return {};
        const int ref = refAfter(text, key);
        if (ref >= 0)
            return objectText(ref);
        // An inline dictionary runs from the first << after the key to the next >>.
        const qsizetype open = text.indexOf("<<", at), close = text.indexOf(">>", open);
        return text.mid(open + 2, close - open - 2);
    }

    static QList<int> refsIn(const QByteArray &list)
    {
        QList<int> out;
        static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
        auto it = ref.globalMatch(QString::fromLatin1(list));
        while (it.hasNext())
            out << it.next().captured(1).toInt();
        return out;
    }

    // A stream's bytes, inflated where they are deflated.
    QByteArray stream(int number) const
    {
        const QByteArray head = objectText(number);
        const qsizetype start = head.indexOf("stream");
        if (start < 0)
            return {};
        // The line end after the keyword, \r\n, \n or \r, is not data.
        qsizetype body = start + 6;
        if (head.at(body) == '\r')
            ++body;
        if (head.at(body) == '\n')
            ++body;
        // Data ends before the last endstream, less the one line feed before that keyword.
        qsizetype end = head.lastIndexOf("endstream");
        QByteArray bytes = head.mid(body, end - body);
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (!head.left(start).contains("/FlateDecode"))
            return bytes;
        QByteArray sized(4, '\0');
        // qUncompress reads zlib data behind a four-byte big-endian expected size. The hint is 64
        // times the compressed size, at most 64 MiB: 1,000 compressed bytes give 64,000.
        qToBigEndian<quint32>(quint32(qMin<qsizetype>(bytes.size() * 64, 64 << 20)), sized.data());
        return qUncompress(sized + bytes);
    }

    // A text map: glyph code to the characters it stands for.
    static QHash<uint, QString> toUnicode(const QByteArray &cmap)
    {
        QHash<uint, QString> map;
        // Only hex strings, brackets and the bfchar and bfrange markers are kept. Hex strings
        // outside those sections, such as a codespace range, are skipped because section is empty
        // there.
        static const QRegularExpression token(QStringLiteral("<([0-9A-Fa-f]*)>|\\[|\\]|(begin|end)bf(char|range)"));
        QList<QString> tokens;
        auto it = token.globalMatch(QString::fromLatin1(cmap));
        while (it.hasNext())
            tokens << it.next().captured(0);
        auto hex = [](const QString &t) { return t.mid(1, t.size() - 2); };
        // The hex is read four digits per UTF-16 unit, so <00410042> is "AB" and a surrogate pair
        // passes through as two units.
        auto chars = [&](const QString &t) {
            const QString h = hex(t);
            QString s;
            for (qsizetype k = 0; k + 4 <= h.size(); k += 4)
                s += QChar(char16_t(h.mid(k, 4).toUInt(nullptr, 16)));
            return s;
        };
        QString section;
        for (qsizetype k = 0; k < tokens.size(); ++k) {
            const QString &t = tokens[k];
            if (t.startsWith(QLatin1String("begin")) || t.startsWith(QLatin1String("end"))) {
                section = t.startsWith(QLatin1String("begin")) ? t : QString();
            } else if (section == u"beginbfchar" && k + 1 < tokens.size()) {
                map.insert(hex(t).toUInt(nullptr, 16), chars(tokens[k + 1]));
                ++k;
            } else if (section == u"beginbfrange" && k + 2 < tokens.size()) {
                const uint first = hex(t).toUInt(nullptr, 16), last = hex(tokens[k + 1]).toUInt(nullptr, 16);
                if (tokens[k + 2] == u"[") {
                    qsizetype j = k + 3;
                    for (uint code = first; j < tokens.size() && tokens[j] != u"]"; ++j, ++code)
                        map.insert(code, chars(tokens[j]));
                    // k lands on the ']' and the loop's ++k steps past it.
                    k = j;
                } else {
                    // A range with one destination increments that destination's last unit: <0003>
                    // <0005> <0041> maps 3, 4 and 5 to A, B and C.
                    const QString start = chars(tokens[k + 2]);
                    for (uint code = first; code <= last; ++code) {
                        QString s = start;
                        s[s.size() - 1] = QChar(char16_t(s.back().unicode() + (code - first)));
                        map.insert(code, s);
                    }
                    k += 2;
                }
            }
        }
        return map;
    }

    // The characters a hex string of two-byte glyph codes stands for.
    static QString mapped(const QByteArray &hexString, const QHash<uint, QString> &map)
    {
        const QByteArray h = hexString.mid(1, hexString.size() - 2);
        QString s;
        // Codes are read four hex digits at a time and a trailing partial group is dropped:
        // <00030004> with the map above reads "AB", and an unmapped code reads U+FFFD.
        for (qsizetype k = 0; k + 4 <= h.size(); k += 4)
            s += map.value(h.mid(k, 4).toUInt(nullptr, 16), QStringLiteral("\uFFFD"));
        return s;
    }

    QByteArray m_pdf;
    // Offsets just past each "N 0 obj", from which objectText reads up to endobj.
    QHash<int, qsizetype> m_objects;   // where each object's body starts
    // Page object numbers in the order of the root /Kids; page n is at index n - 1.
    QList<int> m_pages;
};

} // namespace qv::test
