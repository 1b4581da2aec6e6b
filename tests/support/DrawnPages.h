#pragma once
// What a print job drew on the real printer surface, for checking printed
// pages: every text where it stands with the outline of each glyph as Qt
// draws it, every line, and what the drawing steps said each text is.

#include "QPrinterSurface.h"

#include <QGlyphRun>
#include <QHash>
#include <QLineF>
#include <QPainterPath>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace qv::test {

// Each glyph of a text drawn in a font with its origin on the baseline at
// (0, 0), as QPainter lays the text out: its font, its index and its origin,
// in the font's pixels.
template<typename F>
void forEachGlyph(const QFont &font, const QString &text, F &&glyph)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            glyph(raw, glyphs[i], at[i] - QPointF(0, line.ascent()));
    }
}

// The outline of each glyph of a text drawn as above.
inline QList<QPainterPath> glyphOutlines(const QFont &font, const QString &text)
{
    QList<QPainterPath> out;
    forEachGlyph(font, text, [&](const QRawFont &raw, quint32 glyph, QPointF origin) {
        const QPainterPath path = raw.pathForGlyph(glyph);
        if (!path.isEmpty())
            out << path.translated(origin);
    });
    return out;
}

// The glyphs' boxes of a text drawn as above, all together.
inline QRectF glyphBoxes(const QFont &font, const QString &text)
{
    QRectF out;
    forEachGlyph(font, text, [&](const QRawFont &raw, quint32 glyph, QPointF origin) {
        const QRectF box = raw.boundingRect(glyph);
        if (!box.isEmpty())
            out |= box.translated(origin);
    });
    return out;
}

class DrawnPages final : public ForwardingSurface {
public:
    struct Text {
        int page;
        double x, y;
        QString face;
        double size;
        QString text;
        TextKind kind;
        QFont drawnFont;          // as Qt draws it
        QTransform placement;     // from its pixels to twips on the page
        // A rectangle that holds all of its ink, in twips on the page: the
        // glyphs' boxes as the face gives them, no smaller than their outlines.
        QRectF inkBounds() const { return placement.mapRect(glyphBoxes(drawnFont, QPrinterSurface::printable(text))); }
        // The outline of each glyph, in twips on the page, and all of its ink.
        QList<QPainterPath> glyphs() const
        {
            QList<QPainterPath> out;
            for (const QPainterPath &glyph : glyphOutlines(drawnFont, QPrinterSurface::printable(text)))
                out << placement.map(glyph);
            return out;
        }
        bool operator==(const Text &o) const
        {
            return page == o.page && x == o.x && y == o.y && face == o.face && size == o.size && text == o.text;
        }
    };
    struct Stroke {
        int page;
        QLineF line;
        bool operator==(const Stroke &o) const { return page == o.page && line == o.line; }
    };

    // Draws on the target while it lives; what was drawn stays.
    explicit DrawnPages(QPrinterSurface &target)
        : ForwardingSurface(target), m_surface(target), m_k(target.layoutScale()), width(target.ScaleWidth()),
          height(target.ScaleHeight())
    {
    }

    void Print(const QString &text) override
    {
        m_outlined.clear();   // the texts may move as the list grows
        m_reach.clear();
        texts << Text{m_page,    CurrentX(), CurrentY(), FontName(), FontSize(), text, m_kind, m_surface.drawnFont(),
                      m_surface.drawnPlacement()};
        m_kind = TextKind::Own;
        ForwardingSurface::Print(text);
    }
    void Line(double x1, double y1, double x2, double y2) override
    {
        lines << Stroke{m_page, QLineF(x1, y1, x2, y2)};
        ForwardingSurface::Line(x1, y1, x2, y2);
    }
    void NewPage() override
    {
        ++m_page;
        ForwardingSurface::NewPage();
    }
    void setTextKind(TextKind kind) override
    {
        m_kind = kind;
        ForwardingSurface::setTextKind(kind);
    }

    int pages() const { return m_page; }
    double layoutScale() const { return m_k; }

    // Everything of the form's own content that overlaps on the drawn pages,
    // its lines being as wide as given (in the layout's twips, ends squared
    // off): a box (its left edge at the margin) over another; the footer (each
    // page's last text: its em box and ink) over a box or its lines; a glyph of
    // one text over a glyph of another, texts printed at one point counting as
    // one; a glyph across a line. A box's value counts for nothing.
    QStringList overlaps(double lineWidth) const
    {
        QStringList found;
        const double halfLine = lineWidth / 2;
        for (int page = 1; page <= m_page; ++page) {
            QList<QRectF> boxes;
            for (const auto &l : lines) {
                if (l.page != page)
                    continue;
                if (l.line.x1() != l.line.x2() && l.line.y1() != l.line.y2())
                    found << QStringLiteral("page %1: a slanting line").arg(page);
                if (l.line.x1() == 1000 && l.line.x2() == 1000) {
                    double right = 1000;
                    for (const auto &top : lines) {
                        if (top.page == page && top.line.y1() == top.line.y2() &&
                            top.line.y1() == std::min(l.line.y1(), l.line.y2()) && std::min(top.line.x1(), top.line.x2()) == 1000)
                            right = std::max({right, top.line.x1(), top.line.x2()});
                    }
                    boxes << QRectF(QPointF(1000, std::min(l.line.y1(), l.line.y2())),
                                    QPointF(right, std::max(l.line.y1(), l.line.y2())));
                }
            }
            const QList<QRectF> strokes = strokesOn(page, lineWidth);
            for (qsizetype i = 0; i < boxes.size(); ++i) {
                for (qsizetype j = i + 1; j < boxes.size(); ++j) {
                    if (meets(boxes[i], boxes[j]))
                        found << QStringLiteral("page %1: box %2 over box %3").arg(page).arg(i + 1).arg(j + 1);
                }
            }
            const QList<Inked> own = inked(page, TextKind::Own);
            if (own.isEmpty())
                continue;
            const Inked &footer = own.last();
            const QRectF footerArea =
                footer.ink | QRectF(footer.text->x, footer.text->y, footer.ink.right() - footer.text->x, footer.text->size * 20);
            for (qsizetype i = 0; i < boxes.size(); ++i) {
                if (meets(footerArea, boxes[i].adjusted(-halfLine, -halfLine, halfLine, halfLine)))
                    found << QStringLiteral("page %1: the footer over box %2").arg(page).arg(i + 1);
            }
            for (const Inked &t : own) {
                for (const QRectF &stroke : strokes) {
                    if (t.across(stroke))
                        found << QStringLiteral("page %1: \"%2\" across the line at %3, %4")
                                     .arg(page)
                                     .arg(t.text->text.left(16))
                                     .arg(stroke.center().x())
                                     .arg(stroke.center().y());
                }
            }
            for (qsizetype i = 0; i < own.size(); ++i) {
                for (qsizetype j = i + 1; j < own.size(); ++j) {
                    if (own[i].group != own[j].group && own[i].meets(own[j]))
                        found << QStringLiteral("page %1: \"%2\" over \"%3\"")
                                     .arg(page)
                                     .arg(own[i].text->text.left(16), own[j].text->text.left(16));
                }
            }
        }
        return found;
    }

    // Where what the boxes hold runs into the form's own content on the drawn
    // pages: a glyph of a box's value over a glyph of one of the form's own
    // texts, or across a line as wide as given (in the layout's twips).
    QStringList valuesOverOwnContent(double lineWidth) const
    {
        QStringList found;
        for (int page = 1; page <= m_page; ++page) {
            const QList<QRectF> strokes = strokesOn(page, lineWidth);
            const QList<Inked> own = inked(page, TextKind::Own);
            for (const Inked &value : inked(page, TextKind::Value)) {
                for (const Inked &t : own) {
                    if (value.meets(t))
                        found << QStringLiteral("page %1: \"%2\" over \"%3\"")
                                     .arg(page)
                                     .arg(value.text->text.left(16), t.text->text.left(16));
                }
                int across = 0;
                for (const QRectF &stroke : strokes)
                    across += value.across(stroke);
                if (across > 0)
                    found << QStringLiteral("page %1: \"%2\" across %3 lines").arg(page).arg(value.text->text.left(16)).arg(across);
            }
        }
        return found;
    }

    // Whatever the ink of some texts of one page (the lines of one value)
    // meets there: the ink of any other text, or a line as wide as given (in
    // the layout's twips, ends squared off).
    QStringList whatMeets(const QList<const Text *> &these, double lineWidth) const
    {
        QStringList found;
        if (these.isEmpty())
            return found;
        const int page = these.first()->page;
        QList<const Text *> mine;
        for (const Text *t : these) {
            if (!t->text.isEmpty())
                mine << t;
        }
        for (const Text &t : texts) {
            if (t.page != page || these.contains(&t) || t.text.isEmpty())
                continue;
            for (const Text *m : mine) {
                // The outlines of texts far apart are never made.
                if (meets(reach(*m), reach(t)) && outlined(*m).meets(outlined(t))) {
                    found << QStringLiteral("\"%1\" (%2 pt) over %3 \"%4\"")
                                 .arg(m->text.left(12))
                                 .arg(m->size)
                                 .arg(t.kind == TextKind::Value ? QStringLiteral("the value") : QStringLiteral("the form's"))
                                 .arg(t.text.left(12));
                    break;
                }
            }
        }
        for (const QRectF &stroke : strokesOn(page, lineWidth)) {
            for (const Text *m : mine) {
                if (meets(reach(*m), stroke) && outlined(*m).across(stroke)) {
                    found << QStringLiteral("\"%1\" across the line at %2, %3")
                                 .arg(m->text.left(12))
                                 .arg(stroke.center().x())
                                 .arg(stroke.center().y());
                    break;
                }
            }
        }
        return found;
    }

private:
    static bool meets(const QRectF &a, const QRectF &b)
    {
        const QRectF common = a & b;
        return common.width() > 1e-6 && common.height() > 1e-6;
    }

    // A text of a page with the outline of each of its glyphs, texts printed
    // at one point sharing a group.
    struct Inked {
        const Text *text;
        int group;
        QList<QPainterPath> glyphs;
        QRectF ink;
        bool meets(const Inked &o) const
        {
            if (!DrawnPages::meets(ink, o.ink))
                return false;
            for (const QPainterPath &g : glyphs) {
                for (const QPainterPath &h : o.glyphs) {
                    if (DrawnPages::meets(g.boundingRect(), h.boundingRect()) && g.intersects(h))
                        return true;
                }
            }
            return false;
        }
        bool across(const QRectF &stroke) const
        {
            QPainterPath area;
            area.addRect(stroke);
            for (const QPainterPath &g : glyphs) {
                if (DrawnPages::meets(g.boundingRect(), stroke) && g.intersects(area))
                    return true;
            }
            return false;
        }
    };

    QList<Inked> inked(int page, TextKind kind) const
    {
        QList<Inked> out;
        for (const Text &t : texts) {
            if (t.page != page || t.kind != kind)
                continue;
            int group = int(out.size());
            for (const Inked &earlier : out) {
                if (earlier.text->x == t.x && earlier.text->y == t.y)
                    group = earlier.group;
            }
            out << inkedOf(t, group);
        }
        return out;
    }

    static Inked inkedOf(const Text &t, int group)
    {
        Inked i{&t, group, t.glyphs(), {}};
        for (const QPainterPath &glyph : i.glyphs)
            i.ink |= glyph.boundingRect();
        return i;
    }

    // Where a text's ink can be, found once; its outlines are made only where
    // that meets something.
    QRectF reach(const Text &t) const
    {
        auto it = m_reach.find(&t);
        if (it == m_reach.end())
            it = m_reach.insert(&t, t.inkBounds());
        return *it;
    }

    // A text's outlines, made once however many values are checked against it.
    const Inked &outlined(const Text &t) const
    {
        auto it = m_outlined.find(&t);
        if (it == m_outlined.end())
            it = m_outlined.insert(&t, inkedOf(t, 0));
        return *it;
    }

    // The area each line of a page covers, its ends squared off.
    QList<QRectF> strokesOn(int page, double lineWidth) const
    {
        const double halfLine = lineWidth / 2;
        QList<QRectF> out;
        for (const auto &l : lines) {
            if (l.page == page)
                out << QRectF(l.line.p1(), l.line.p2()).normalized().adjusted(-halfLine, -halfLine, halfLine, halfLine);
        }
        return out;
    }

    QPrinterSurface &m_surface;
    double m_k;
    mutable QHash<const Text *, Inked> m_outlined;
    mutable QHash<const Text *, QRectF> m_reach;

public:
    double width, height;   // the page the layout is drawn on
    QList<Text> texts;
    QList<Stroke> lines;

private:
    int m_page = 1;
    TextKind m_kind = TextKind::Own;
};

// Print jobs through the real printer surface on a printer, every drawing of
// the last job noted.
class ProbingSource final : public PrinterSource {
public:
    explicit ProbingSource(std::shared_ptr<QPrinter> printer) : m_real(std::move(printer)) {}
    std::unique_ptr<PrinterSurface> open(const PaperFit &fit) override
    {
        std::unique_ptr<PrinterSurface> real = m_real.open(fit);
        drawn.emplace(static_cast<QPrinterSurface &>(*real));
        struct Job final : ForwardingSurface {
            std::unique_ptr<PrinterSurface> real;
            Job(std::unique_ptr<PrinterSurface> r, PrinterSurface &probe) : ForwardingSurface(probe), real(std::move(r))
            {
            }
        };
        return std::make_unique<Job>(std::move(real), static_cast<PrinterSurface &>(*drawn));
    }
    std::optional<DrawnPages> drawn;

private:
    QPrinterSource m_real;
};

} // namespace qv::test
