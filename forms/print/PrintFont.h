#pragma once
// A face at a size as the printer draws and measures it. Qt draws a font only
// at a whole number of device pixels (21.75 pt at 1200 dpi, 362.5 pixels,
// would come out at 363), so the face is drawn at the nearest whole pixel size
// and scaled to the exact one. The printer surface and the layout check both
// measure through this, so that what the check sees is what is printed.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <memory>

namespace qv {

class PrintFont {
public:
    // The face at the size in points, on a device of the resolution in dots
    // per inch; shared by every surface that uses it.
    static std::shared_ptr<PrintFont> of(const QString &face, double points, int resolution);

    // The font to draw with, at a whole pixel size.
    const QFont &font() const { return m_font; }
    // The exact em in device pixels ÷ the font's pixel size: the scale to draw the font at.
    double scale() const { return m_scale; }
    // Where the em box's top stands above the baseline, as a fraction of the em.
    double emTop() const { return m_emTop; }

    // Unshaped, as the printer draws text: the sum of the characters' advances,
    // in twips, each character measured once.
    double width(const QString &text);
    // The ink of each character of a text printed at (0, 0), in twips: the
    // text's em box starts at (0, 0). Characters that show nothing (spaces)
    // have none.
    struct Ink {
        QRectF box;        // holds all of the character's ink
        QPointF origin;    // the character's origin on the baseline
        char32_t c;
    };
    QList<Ink> ink(const QString &text);
    // The outline of a character's ink where it stands; made once per character.
    QPainterPath outline(const Ink &ink);

    PrintFont(const QString &face, double points, int resolution);

    // The font of a surface whose face and size change as its steps set them:
    // looked up again only when they have changed.
    class Current {
    public:
        explicit Current(int resolution) : m_resolution(resolution) {}
        const std::shared_ptr<PrintFont> &of(const QString &face, double points)
        {
            if (!m_font || m_face != face || m_points != points) {
                m_font = PrintFont::of(face, points, m_resolution);
                m_face = face;
                m_points = points;
            }
            return m_font;
        }

    private:
        int m_resolution;
        std::shared_ptr<PrintFont> m_font;
        QString m_face;
        double m_points = 0;
    };

private:
    struct Glyph {
        double advance;   // in twips
        QRectF box;       // in twips, from the origin on the baseline
    };
    const Glyph &glyph(char32_t c, QStringView text);

    QFont m_font;
    QFontMetricsF m_metrics;
    double m_scale = 1;
    double m_twipsPerPixel = 1;   // twips per font pixel
    double m_emTop = 0.88;
    double m_em = 0;              // in twips
    QHash<char32_t, double> m_advances;
    QHash<char32_t, Glyph> m_glyphs;
    QHash<char32_t, QPainterPath> m_outlines;
};

} // namespace qv
