#include "CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QList>

#include <algorithm>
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
// byte 0xFF, which is no character of the code page.
std::unique_ptr<quint16[]> buildCodeTable()
{
    auto table = std::make_unique<quint16[]>(0x10000);
    std::fill_n(table.get(), 0x10000, kLacking);
    for (char16_t c = 0; c < 0x80; ++c)
        table[c] = c;

    // Every other character once, each on a line of its own, through the
    // converter in one go.
    std::vector<char16_t> chars;
    chars.reserve(0x10000);
    QString all;
    all.reserve(2 * 0x10000);
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        chars.push_back(char16_t(c));
        all += QChar(char16_t(c));
        all += u'\n';
    }
    const QByteArray encoded = converterEncode(all);

    // Candidates: bytes that form one character under the byte rule.
    std::vector<std::pair<char16_t, quint16>> candidates;
    QByteArray candidateBytes;
    qsizetype at = 0;
    for (const char16_t c : chars) {
        const qsizetype end = encoded.indexOf('\n', at);
        if (end < 0)
            break;
        const auto b0 = quint8(at < end ? encoded[at] : 0), b1 = quint8(at + 1 < end ? encoded[at + 1] : 0);
        const qsizetype n = end - at;
        const bool single = n == 1 && b0 == 0x80;
        const bool pair = n == 2 && b0 >= 0x81 && b0 <= 0xFE && b1 >= 0x40 && b1 <= 0xFE && b1 != 0x7F;
        if (single || pair) {
            candidates.push_back({c, quint16(single ? b0 : b0 << 8 | b1)});
            candidateBytes.append(encoded.constData() + at, n);
            candidateBytes += '\n';
        }
        at = end + 1;
    }

    // Only what reads back as the same character counts.
    const QString decoded = fromCodePage936(candidateBytes);
    qsizetype from = 0;
    for (const auto &[c, code] : candidates) {
        const qsizetype end = decoded.indexOf(u'\n', from);
        if (end < 0)
            break;
        if (end == from + 1 && decoded[from] == QChar(c))
            table[c] = code;
        from = end + 1;
    }
    return table;
}

const quint16 *codeTable()
{
    static const std::unique_ptr<quint16[]> table = buildCodeTable();
    return table.get();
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
QString decodeInPlace(QStringDecoder &d, const QByteArray &bytes)
{
    d.resetState();
    QString text(bytes.size(), Qt::Uninitialized);
    const QChar *end = d.appendToBuffer(text.data(), bytes);
    text.truncate(end - text.constData());
    return text;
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
        const quint16 *table = codeTable();
        for (qsizetype i = ascii; i < n; ++i) {
            const char16_t c = text[i].unicode();
            // The code page has nothing beyond the Basic Multilingual Plane: a
            // surrogate pair is one "?", and so is half a pair.
            if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
                ++i;
            const quint16 code = QChar::isSurrogate(c) ? kLacking : table[c];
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
    const quint16 *table = codeTable();
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isSurrogate(c) || table[c] == kLacking)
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
    QString text = decodeInPlace(d, bytes);
    if (d.hasError())
        return std::nullopt;
    return text;
}

QString fromCodePage936(const QByteArray &bytes)
{
    if (isAscii(bytes.constData(), bytes.size()))
        return QString::fromLatin1(bytes);
    QStringDecoder &d = decoder();
    if (!d.isValid()) {
        bool valid;
        return iconvDecode(bytes, &valid);
    }
    return decodeInPlace(d, bytes);
}

qsizetype codePage936FaultAt(const QByteArray &bytes)
{
    // Single bytes up to 0x80; a lead byte 0x81-0xFE takes a trail byte
    // 0x40-0xFE other than 0x7F; 0xFF is never valid.
    const char *data = bytes.constData();
    const qsizetype n = bytes.size();
    for (qsizetype i = skipAscii(data, 0, n); i < n; i = skipAscii(data, i, n)) {
        const auto b = quint8(data[i]);
        if (b == 0x80) {
            ++i;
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
