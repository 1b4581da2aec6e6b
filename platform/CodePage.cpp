#include "CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QList>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <iconv.h>

namespace qv {
namespace {

// Qt's ICU-backed codecs know "GBK" (Windows code page 936). A Qt built without
// ICU does not; then iconv's CP936 takes over.
QByteArray iconvEncode(const QString &text)
{
    QByteArray out;
    iconv_t cd = iconv_open("CP936", "UTF-32LE");
    if (cd == iconv_t(-1))
        return text.toLatin1();
    for (char32_t c : text.toUcs4()) {
        char in[4] = {char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF), char(c >> 24)};
        char buf[8];
        char *ip = in, *op = buf;
        size_t il = 4, ol = sizeof buf;
        if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1)) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            out += '?';
        } else {
            out.append(buf, int(op - buf));
        }
    }
    iconv_close(cd);
    return out;
}

QString iconvDecode(const QByteArray &bytes, bool *valid)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP936");
    if (cd == iconv_t(-1)) {
        *valid = false;
        return QString::fromLatin1(bytes);
    }
    *valid = true;
    QString out;
    char *ip = const_cast<char *>(bytes.constData());
    size_t il = size_t(bytes.size());
    while (il > 0) {
        char16_t buf[512];
        char *op = reinterpret_cast<char *>(buf);
        size_t ol = sizeof buf;
        const size_t r = iconv(cd, &ip, &il, &op, &ol);
        out.append(reinterpret_cast<const QChar *>(buf), qsizetype((sizeof buf - ol) / 2));
        if (r == size_t(-1) && errno != E2BIG) {
            *valid = false;
            out.append(QChar(0xFFFD));
            ++ip;
            --il;
        }
    }
    iconv_close(cd);
    return out;
}

// Where the first byte from a place on that is not ASCII lies; n if none.
// Thirty-two bytes are looked at a time: files are mostly ASCII, and large ones are read
// whole several times over.
qsizetype skipAscii(const char *data, qsizetype from, qsizetype n)
{
    constexpr quint64 highBits = 0x8080808080808080ULL;
    for (; from + 32 <= n; from += 32) {
        quint64 words[4];
        std::memcpy(words, data + from, 32);
        if ((words[0] | words[1] | words[2] | words[3]) & highBits)
            break;
    }
    while (from < n && quint8(data[from]) < 0x80)
        ++from;
    return from;
}

bool isAscii(const char *data, qsizetype n) { return skipAscii(data, 0, n) == n; }

// One converter each way for the whole program (they are made once: making
// one costs more than converting a line).
QStringEncoder &encoder()
{
    static QStringEncoder e("GBK", QStringConverter::Flag::Stateless);
    return e;
}

QStringDecoder &decoder()
{
    static QStringDecoder d("GBK", QStringConverter::Flag::Stateless);
    return d;
}

// The converter's bytes for a text: what it cannot convert becomes "?" or, for
// the invisible formatting characters, nothing at all.
QByteArray converterEncode(const QString &text)
{
    QStringEncoder &e = encoder();
    if (!e.isValid())
        return iconvEncode(text);
    e.resetState();
    return e.encode(text);
}

// Marks a character of the Basic Multilingual Plane without bytes of its own.
constexpr quint16 kLacking = 0xFFFF;   // never a code: 0xFF is no trail byte

// What each character of the Basic Multilingual Plane is written as: a single
// byte below 0x100, else lead byte * 256 + trail byte; kLacking when the code
// page has no bytes that the reader reads back as that same character. The
// converter alone is not enough: it drops invisible formatting characters
// (U+00AD, U+200B, ...) instead of substituting them, and it gives U+F8F5 the
// byte 0xFF, which is no character of the code page. The table is filled a
// block of 256 characters at a time, when a character of the block is first
// written: a form's texts touch a few dozen blocks, and converting all of them
// at once would cost the first save some milliseconds.
class CodeTable {
public:
    CodeTable() { m_codes.fill(kLacking); }

    quint16 code(char16_t c)
    {
        const int block = c >> 8;
        if (!m_filled[size_t(block)])
            fill(block);
        return m_codes[c];
    }

private:
    void fill(int block)
    {
        m_filled[size_t(block)] = true;
        const char32_t first = char32_t(block) << 8;
        // Each character of the block on a line of its own, through the
        // converter in one go; ASCII stands for itself, surrogates for nothing.
        std::array<char16_t, 512> lines{};
        int count = 0;
        for (char32_t c = first; c < first + 256; ++c) {
            if (c < 0x80) {
                m_codes[c] = quint16(c);
                continue;
            }
            if (QChar::isSurrogate(c))
                continue;
            lines[size_t(2 * count)] = char16_t(c);
            lines[size_t(2 * count + 1)] = u'\n';
            ++count;
        }
        if (count == 0)
            return;
        const QString text = QString::fromUtf16(lines.data(), 2 * count);
        const QByteArray encoded = converterEncode(text);

        // Candidates: bytes that form one character under the byte rule.
        std::array<std::pair<char16_t, quint16>, 256> candidates{};
        int candidateCount = 0;
        QByteArray candidateBytes;
        candidateBytes.reserve(3 * count);
        const char *bytes = encoded.constData();
        qsizetype at = 0;
        for (int k = 0; k < count; ++k) {
            qsizetype end = at;
            while (end < encoded.size() && bytes[end] != '\n')
                ++end;
            if (end >= encoded.size())
                break;
            const qsizetype n = end - at;
            const auto b0 = n > 0 ? quint8(bytes[at]) : 0, b1 = n > 1 ? quint8(bytes[at + 1]) : 0;
            const bool single = n == 1 && b0 == 0x80;
            const bool pair = n == 2 && b0 >= 0x81 && b0 <= 0xFE && b1 >= 0x40 && b1 <= 0xFE && b1 != 0x7F;
            if (single || pair) {
                candidates[size_t(candidateCount++)] = {text[2 * k].unicode(), quint16(single ? b0 : b0 << 8 | b1)};
                candidateBytes.append(bytes + at, n).append('\n');
            }
            at = end + 1;
        }

        // Only what reads back as the same character counts.
        const QString decoded = fromCodePage936(candidateBytes);
        qsizetype from = 0;
        for (int k = 0; k < candidateCount; ++k) {
            const qsizetype end = decoded.indexOf(u'\n', from);
            if (end < 0)
                break;
            if (end == from + 1 && decoded[from] == QChar(candidates[size_t(k)].first))
                m_codes[candidates[size_t(k)].first] = candidates[size_t(k)].second;
            from = end + 1;
        }
    }

    std::array<quint16, 0x10000> m_codes;
    std::bitset<256> m_filled;
};

// The one table of the program. Like the converters, it is used from the
// user-interface thread only.
CodeTable &codeTable()
{
    static CodeTable table;
    return table;
}

// Where the text has its first character that is not ASCII.
qsizetype asciiPrefix(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].unicode() < 0x80)
        ++i;
    return i;
}

// Decodes into a text made once at its largest size (a character for each
// byte) and cut to what it holds: a large file's text is never copied.
// The decoder's text for the bytes, after what `out` holds: no byte gives
// more than one UTF-16 unit.
void decodeOnto(QStringDecoder &d, QString &out, QByteArrayView bytes)
{
    d.resetState();
    const qsizetype at = out.size();
    // A whole text is given as much as its bytes ask, and no more (a growing
    // text grows as texts do).
    if (at == 0 && out.capacity() < bytes.size())
        out.reserve(bytes.size());
    out.resize(at + bytes.size());
    const QChar *end = d.appendToBuffer(out.data() + at, bytes);
    out.truncate(end - out.constData());
}

} // namespace

QByteArray toCodePage936(const QString &text)
{
    QByteArray out;
    appendCodePage936(out, text);
    return out;
}

void appendCodePage936(QByteArray &out, QStringView text)
{
    const qsizetype n = text.size();
    const qsizetype ascii = asciiPrefix(text);
    const qsizetype at = out.size();
    out.resize(at + (ascii == n ? n : ascii + 2 * (n - ascii)));
    char *to = out.data() + at;
    for (qsizetype i = 0; i < ascii; ++i)
        *to++ = char(text[i].unicode());
    if (ascii < n) {
        CodeTable &table = codeTable();
        for (qsizetype i = ascii; i < n; ++i) {
            const char16_t c = text[i].unicode();
            // The code page has nothing beyond the Basic Multilingual Plane: a
            // surrogate pair is one "?", and so is half a pair.
            if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
                ++i;
            const quint16 code = QChar::isSurrogate(c) ? kLacking : table.code(c);
            if (code == kLacking) {
                *to++ = '?';
            } else if (code < 0x100) {
                *to++ = char(code);
            } else {
                *to++ = char(code >> 8);
                *to++ = char(code & 0xFF);
            }
        }
    }
    out.truncate(to - out.constData());
}

bool hasCharacterOutsideCodePage936(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = asciiPrefix(text);
    if (i == n)
        return false;
    CodeTable &table = codeTable();
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isSurrogate(c) || table.code(c) == kLacking)
            return true;
    }
    return false;
}

std::optional<QString> decodeCodePage936(const QByteArray &bytes)
{
    if (isAscii(bytes.constData(), bytes.size()))
        return QString::fromLatin1(bytes);
    if (codePage936FaultAt(bytes) >= 0)
        return std::nullopt;
    QStringDecoder &d = decoder();
    if (!d.isValid()) {
        bool valid;
        QString text = iconvDecode(bytes, &valid);
        return valid ? std::optional<QString>(text) : std::nullopt;
    }
    QString text;
    decodeOnto(d, text, bytes);
    if (d.hasError())
        return std::nullopt;
    return text;
}

QString fromCodePage936(const QByteArray &bytes)
{
    QString text;
    appendFromCodePage936(text, bytes);
    return text;
}

void appendFromCodePage936(QString &out, QByteArrayView bytes)
{
    if (isAscii(bytes.data(), bytes.size())) {
        out.append(QLatin1StringView(bytes.data(), bytes.size()));
        return;
    }
    QStringDecoder &d = decoder();
    if (!d.isValid()) {
        bool valid;
        out.append(iconvDecode(bytes.toByteArray(), &valid));
        return;
    }
    decodeOnto(d, out, bytes);
}

qsizetype codePage936FaultAt(const QByteArray &bytes)
{
    // Single bytes up to 0x80; a lead byte 0x81-0xFE takes a trail byte
    // 0x40-0xFE other than 0x7F; 0xFF is never valid.
    const char *data = bytes.constData();
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto b = quint8(data[i]);
        if (b <= 0x80) {
            i = b < 0x80 ? skipAscii(data, i, n) : i + 1;
            continue;
        }
        const auto t = i + 1 < n ? quint8(data[i + 1]) : 0;
        if (b == 0xFF || t < 0x40 || t == 0x7F || t == 0xFF)
            return i;
        i += 2;
    }
    return -1;
}

qsizetype nextNonAscii(const QByteArray &bytes, qsizetype from)
{
    return skipAscii(bytes.constData(), from, bytes.size());
}

bool isValidCodePage936(const QByteArray &bytes) { return decodeCodePage936(bytes).has_value(); }

} // namespace qv
