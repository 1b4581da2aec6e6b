#include "PaperFit.h"

#include "PrintFont.h"
#include "PrintSteps.h"
#include "QPrinterSurface.h"

#include <QLineF>
#include <QList>
#include <QPainterPathStroker>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

using TextKind = PrinterSurface::TextKind;

// Positions computed along different paths (a box's bottom, the next box's
// top) agree to far less than this.
constexpr double kEpsilon = 1e-6;

// Draws the form's own content on the paper's page as the printer would,
// measured with the printer's own fonts, and notes every line and every
// printed text's em box and ink.
class ContentProbe final : public StatefulSurface {
public:
    struct Row {
        std::shared_ptr<PrintFont> font;
        QList<PrintFont::Ink> glyphs;   // the ink of each character
        QRectF ink, em;                 // all of the ink; the em box
        int group;                      // shared by the texts printed at one point
    };
    struct Page {
        QList<QLineF> lines;
        QList<Row> rows;
    };

    explicit ContentProbe(const Paper &paper)
        : m_width(paper.width), m_height(paper.height), m_current(paper.resolution)
    {
    }
    double ScaleWidth() const override { return m_width; }
    double ScaleHeight() const override { return m_height; }
    double TextWidth(const QString &text) override { return font().width(text); }
    double TextHeight(const QString &) override { return m_size * 20; }
    void Line(double x1, double y1, double x2, double y2) override { pages.last().lines.append(QLineF(x1, y1, x2, y2)); }
    void Print(const QString &text) override
    {
        const bool value = m_kind == TextKind::Value;
        m_kind = TextKind::Own;
        if (value)
            return;   // what a box holds never decides the page
        PrintFont &f = font();
        const QString shown = QPrinterSurface::printable(text);
        Page &page = pages.last();
        Row row{m_current.of(m_face, m_size), f.ink(shown), {}, QRectF(m_x, m_y, f.width(shown), m_size * 20),
                int(page.rows.size())};
        for (PrintFont::Ink &glyph : row.glyphs) {
            glyph.box.translate(m_x, m_y);
            glyph.origin += QPointF(m_x, m_y);
            row.ink |= glyph.box;
        }
        // A text printed at a point where a text stands already (the box glyph
        // over a document's tick, a mark in its other state) is one with it.
        for (const Row &earlier : page.rows) {
            if (earlier.em.topLeft() == row.em.topLeft()) {
                row.group = earlier.group;
                break;
            }
        }
        page.rows.append(row);
    }
    void NewPage() override { pages.append(Page{}); }
    void EndDoc() override {}
    void KillDoc() override {}
    void setTextKind(TextKind kind) override { m_kind = kind; }
    bool ownContentOnly() const override { return true; }

    QList<Page> pages{Page{}};

private:
    PrintFont &font() { return *m_current.of(m_face, m_size); }

    double m_width, m_height;
    TextKind m_kind = TextKind::Own;
    PrintFont::Current m_current;
};

// Whether two rectangles share an area (touching is not overlapping).
bool overlap(const QRectF &a, const QRectF &b)
{
    return std::min(a.right(), b.right()) - std::max(a.left(), b.left()) > kEpsilon &&
           std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > kEpsilon;
}

// Whether the ink of a character of one row meets that of a character of
// another: their outlines, where their boxes overlap.
bool inkMeets(const ContentProbe::Row &a, const ContentProbe::Row &b)
{
    for (const PrintFont::Ink &g : a.glyphs) {
        for (const PrintFont::Ink &h : b.glyphs) {
            if (overlap(g.box, h.box) && a.font->outline(g).intersects(b.font->outline(h)))
                return true;
        }
    }
    return false;
}

// The area a line covers as the printer draws it: its width around it, its
// ends squared off by half the width.
struct Stroke {
    QPainterPath area;
    QRectF bounds;
};

Stroke strokeOf(const QLineF &line, double width)
{
    QPainterPath path(line.p1());
    path.lineTo(line.p2());
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    Stroke s{stroker.createStroke(path), {}};
    s.bounds = s.area.boundingRect();
    return s;
}

// The boxes of a page: each starts with a line down the left margin, and is
// as wide as the longest line across from the margin at its top.
QList<QRectF> boxesOf(const ContentProbe::Page &page)
{
    QList<QRectF> boxes;
    for (const QLineF &l : page.lines) {
        if (l.x1() != kLeftMargin || l.x2() != kLeftMargin)
            continue;
        const double top = std::min(l.y1(), l.y2());
        double right = kLeftMargin;
        for (const QLineF &across : page.lines) {
            if (across.y1() == top && across.y2() == top && std::min(across.x1(), across.x2()) == kLeftMargin)
                right = std::max(right, std::max(across.x1(), across.x2()));
        }
        boxes.append(QRectF(QPointF(kLeftMargin, top), QPointF(right, std::max(l.y1(), l.y2()))));
    }
    return boxes;
}

// Whether anything overlaps on the drawn pages.
bool overlaps(const ContentProbe &probe, double lineWidth)
{
    const double halfLine = lineWidth / 2;
    for (const ContentProbe::Page &page : probe.pages) {
        const QList<QRectF> boxes = boxesOf(page);
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            for (qsizetype j = i + 1; j < boxes.size(); ++j) {
                if (overlap(boxes[i], boxes[j]))
                    return true;
            }
        }
        if (page.rows.isEmpty())
            continue;
        // Every page ends with its footer.
        const ContentProbe::Row &footer = page.rows.last();
        const QRectF footerArea = footer.em | footer.ink;
        for (const QRectF &box : boxes) {
            if (overlap(footerArea, box.adjusted(-halfLine, -halfLine, halfLine, halfLine)))
                return true;
        }
        for (const QLineF &l : page.lines) {
            const Stroke stroke = strokeOf(l, lineWidth);
            for (const ContentProbe::Row &row : page.rows) {
                if (!overlap(row.ink, stroke.bounds))
                    continue;
                for (const PrintFont::Ink &g : row.glyphs) {
                    if (overlap(g.box, stroke.bounds) && row.font->outline(g).intersects(stroke.area))
                        return true;
                }
            }
        }
        QList<const ContentProbe::Row *> rows;
        for (const ContentProbe::Row &row : page.rows) {
            if (!row.ink.isEmpty())
                rows << &row;
        }
        std::sort(rows.begin(), rows.end(), [](auto *a, auto *b) { return a->ink.top() < b->ink.top(); });
        for (qsizetype i = 0; i < rows.size(); ++i) {
            for (qsizetype j = i + 1; j < rows.size() && rows[j]->ink.top() < rows[i]->ink.bottom(); ++j) {
                if (rows[i]->group != rows[j]->group && overlap(rows[i]->ink, rows[j]->ink) && inkMeets(*rows[i], *rows[j]))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

bool isA4(const Paper &paper)
{
    return std::lround(paper.width / 20) == std::lround(kA4Page.width() / 20) &&
           std::lround(paper.height / 20) == std::lround(kA4Page.height() / 20);
}

bool smallerThanA4(const Paper &paper)
{
    return std::lround(paper.width / 20) < std::lround(kA4Page.width() / 20) ||
           std::lround(paper.height / 20) < std::lround(kA4Page.height() / 20);
}

QSizeF FitPaper(const Paper &paper, const PageDrawing &ownContent)
{
    const QSizeF own(paper.width, paper.height);
    if (!(paper.width > 0) || !(paper.height > 0) || isA4(paper))
        return own;
    if (smallerThanA4(paper))
        return kA4Page;
    ContentProbe probe(paper);
    ownContent(probe);
    if (!overlaps(probe, paper.lineTwips()))
        return own;
    // The A4 page, exactly as it prints on A4.
    return kA4Page;
}

QSizeF PageDecisions::page(Kind kind, const Paper &paper, const PageDrawing &ownContent)
{
    const Key key{kind, paper.width, paper.height, paper.resolution, paper.lineDots};
    auto it = m_decided.find(key);
    if (it != m_decided.end())
        return it->second;
    if (m_decided.size() >= 256)
        m_decided.clear();   // far more papers than a printer offers
    const QSizeF decided = FitPaper(paper, [&](PrinterSurface &s) {
        ++m_drawings;
        ownContent(s);
    });
    return m_decided.emplace(key, decided).first->second;
}

void PageDecisions::forget()
{
    m_decided.clear();
    m_drawings = 0;
}

PageDecisions &PageDecisions::shared()
{
    static PageDecisions decisions;
    return decisions;
}

} // namespace qv
