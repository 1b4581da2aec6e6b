#include "CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QList>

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

bool isAscii(const char *data, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (quint8(data[i]) >= 0x80)
            return false;
    }
    return true;
}

// The byte rule of code page 936: single bytes up to 0x80; a lead byte
// 0x81-0xFE takes a trail byte 0x40-0xFE other than 0x7F; 0xFF is never valid.
bool followsByteRule(const QByteArray &bytes)
{
    const auto n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = quint8(bytes[i]);
        if (b <= 0x80)
            continue;
        if (b == 0xFF || i + 1 >= n)
            return false;
        const auto t = quint8(bytes[++i]);
        if (t < 0x40 || t == 0x7F || t == 0xFF)
            return false;
    }
    return true;
}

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
    qsizetype ascii = 0;
    while (ascii < n && text[ascii].unicode() < 0x80)
        ++ascii;
    if (ascii == n) {
        const qsizetype at = out.size();
        out.resize(at + n);
        char *to = out.data() + at;
        for (qsizetype i = 0; i < n; ++i)
            to[i] = char(text[i].unicode());
        return;
    }
    // The converter keeps a first half of a surrogate pair at the end for a
    // second half that never comes: it stands for a character the code page
    // lacks.
    const bool cutPair = text.back().isHighSurrogate();
    if (cutPair)
        text.chop(1);
    QStringEncoder &e = encoder();
    if (!e.isValid()) {
        out += iconvEncode(text.toString());
    } else {
        e.resetState();
        out += e.encode(text);   // ICU substitutes "?" for what GBK lacks
    }
    if (cutPair)
        out += '?';
}

std::optional<QString> decodeCodePage936(const QByteArray &bytes)
{
    if (isAscii(bytes.constData(), bytes.size()))
        return QString::fromLatin1(bytes);
    if (!followsByteRule(bytes))
        return std::nullopt;
    QStringDecoder &d = decoder();
    if (!d.isValid()) {
        bool valid;
        QString text = iconvDecode(bytes, &valid);
        return valid ? std::optional<QString>(text) : std::nullopt;
    }
    d.resetState();
    QString text = d.decode(bytes);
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
    d.resetState();
    return d.decode(bytes);
}

bool isValidCodePage936(const QByteArray &bytes) { return decodeCodePage936(bytes).has_value(); }

} // namespace qv
