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

} // namespace

QByteArray toCodePage936(const QString &text)
{
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        return iconvEncode(text);
    return encoder.encode(text);   // ICU substitutes "?" for what GBK lacks
}

QString fromCodePage936(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK");
    if (!decoder.isValid()) {
        bool valid;
        return iconvDecode(bytes, &valid);
    }
    return decoder.decode(bytes);
}

bool isValidCodePage936(const QByteArray &bytes)
{
    // Single bytes up to 0x80; a lead byte 0x81-0xFE takes a trail byte
    // 0x40-0xFE other than 0x7F; 0xFF is never valid.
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
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return true;
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}
} // namespace qv
