#include "PrintFont.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>
#include <QtEndian>

#include <cmath>
#include <map>
#include <tuple>

namespace qv {
namespace {

// The forms were laid out for faces whose em box starts at the print
// position: the em box of a face's ideographs begins its typographic ascender
// above the baseline.
double emBoxTop(const QFont &font)
{
    static QHash<QString, double> known;
    const QString key = font.family();
    const auto it = known.constFind(key);
    if (it != known.cend())
        return *it;
    double top = 0.88;   // the common value of the CJK faces
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    const QByteArray os2 = raw.fontTable("OS/2"), head = raw.fontTable("head");
    if (os2.size() >= 70 && head.size() >= 20) {
        const auto ascender = qFromBigEndian<qint16>(os2.constData() + 68);
        const auto unitsPerEm = qFromBigEndian<quint16>(head.constData() + 18);
        if (unitsPerEm > 0 && ascender > 0)
            top = double(ascender) / unitsPerEm;
    }
    known.insert(key, top);
    return top;
}

// One character of a text: a surrogate pair stays whole.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype &length)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    length = 1;
    return c.unicode();
}

} // namespace

PrintFont::PrintFont(const QString &face, double points, int resolution)
    : m_font(face), m_metrics(m_font), m_em(points * 20)
{
    const double em = points * resolution / 72.0;   // in device pixels
    const int pixels = qMax(1, int(std::lround(em)));
    m_scale = em / pixels;
    m_font.setPixelSize(pixels);   // the weight is never set
    m_font.setHintingPreference(QFont::PreferNoHinting);
    // Unshaped, as the printer draws text: shaping gives digits after letters
    // alternate glyphs that a PDF's text layer cannot map back to characters,
    // and unshaped widths add up, character by character.
    m_font.setStyleStrategy(QFont::PreferNoShaping);
    m_metrics = QFontMetricsF(m_font);
    m_twipsPerPixel = m_scale * 1440.0 / resolution;
    m_emTop = emBoxTop(m_font);
}

std::shared_ptr<PrintFont> PrintFont::of(const QString &face, double points, int resolution)
{
    // A job uses a handful of faces and sizes; a shrunk text adds one size. The
    // cache starts afresh when it has grown past what jobs reuse.
    using Key = std::tuple<QString, double, int>;
    static std::map<Key, std::shared_ptr<PrintFont>> known;
    const Key key{face, points, resolution};
    const auto it = known.find(key);
    if (it != known.end())
        return it->second;
    if (known.size() >= 64)
        known.clear();
    auto made = std::make_shared<PrintFont>(face, points, resolution);
    known.emplace(key, made);
    return made;
}

double PrintFont::width(const QString &text)
{
    double width = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        qsizetype length = 1;
        const char32_t c = codePointAt(text, i, length);
        auto it = m_advances.constFind(c);
        if (it == m_advances.cend())
            it = m_advances.insert(c, m_metrics.horizontalAdvance(text.mid(i, length)) * m_twipsPerPixel);
        width += *it;
        i += length - 1;
    }
    return width;
}

const PrintFont::Glyph &PrintFont::glyph(char32_t c, QStringView text)
{
    auto it = m_glyphs.constFind(c);
    if (it == m_glyphs.cend()) {
        // The glyph's box from its metrics: whole pixels around the outline
        // and its curves' control points, so never smaller than the ink.
        const QString s = text.toString();
        const QRectF r = s.size() == 1 ? m_metrics.boundingRect(s.at(0)) : m_metrics.tightBoundingRect(s);
        const double t = m_twipsPerPixel;
        it = m_glyphs.insert(c, Glyph{width(s), QRectF(r.x() * t, r.y() * t, r.width() * t, r.height() * t)});
    }
    return *it;
}

QList<PrintFont::Ink> PrintFont::ink(const QString &text)
{
    QList<Ink> ink;
    double x = 0;
    const double baseline = m_emTop * m_em;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        qsizetype length = 1;
        const char32_t c = codePointAt(text, i, length);
        const Glyph &g = glyph(c, QStringView(text).mid(i, length));
        if (!g.box.isEmpty())
            ink.append({g.box.translated(x, baseline), QPointF(x, baseline), c});
        x += g.advance;
        i += length - 1;
    }
    return ink;
}

QPainterPath PrintFont::outline(const Ink &ink)
{
    auto it = m_outlines.constFind(ink.c);
    if (it == m_outlines.cend()) {
        QPainterPath path;
        path.addText(QPointF(), m_font, QString::fromUcs4(&ink.c, 1));
        it = m_outlines.insert(ink.c, QTransform::fromScale(m_twipsPerPixel, m_twipsPerPixel).map(path));
    }
    return it->translated(ink.origin);
}

} // namespace qv
