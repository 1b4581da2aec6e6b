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

    ContentProbe(const QSizeF &page, int resolution)
        : m_width(page.width()), m_height(page.height()), m_current(resolution)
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

// The check code printed after each footer's text: eight capitals and digits.
constexpr int kCodeLength = 8;

// Where the ink of any check code can reach after the footer of a row,
// whatever its characters: each as wide as the widest, and each character's
// ink wherever along them it may stand.
QRectF codeReach(const ContentProbe::Row &footer)
{
    PrintFont &f = *footer.font;
    double widest = 0;
    QRectF ink;   // of any one character, from its pen position at the em box's top
    for (QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        widest = std::max(widest, f.width(QString(c)));
        for (const PrintFont::Ink &g : f.ink(QString(c)))
            ink |= g.box;
    }
    const QPointF start = footer.em.topRight();
    return QRectF(start + QPointF(ink.left(), ink.top()),
                  start + QPointF((kCodeLength - 1) * widest + ink.right(), ink.bottom()));
}

// How far the form's own content reaches on the drawn pages, in layout
// twips: the ink of its texts (each footer's with any check code after it)
// and its lines as wide as drawn, their ends squared off.
QRectF reachOf(const ContentProbe &probe, double lineWidth)
{
    QRectF reach;
    for (const ContentProbe::Page &page : probe.pages) {
        for (const QLineF &l : page.lines)
            reach |= strokeOf(l, lineWidth).bounds;
        for (const ContentProbe::Row &row : page.rows)
            reach |= row.ink;
        if (!page.rows.isEmpty())
            reach |= codeReach(page.rows.last());
    }
    return reach;
}

// Whether content reaching so far stays inside the printable area where the
// placement puts the page.
bool inside(const QRectF &reach, const PagePlacement &placed, const QSizeF &printable)
{
    if (reach.isNull())
        return true;
    const QRectF onPaper(placed.corner + reach.topLeft() / placed.layoutScale, reach.size() / placed.layoutScale);
    return onPaper.left() >= -kEpsilon && onPaper.top() >= -kEpsilon &&
           onPaper.right() <= printable.width() + kEpsilon && onPaper.bottom() <= printable.height() + kEpsilon;
}

} // namespace

PagePlacement ownPage(const Paper &paper) { return {QSizeF(paper.width, paper.height), 1, QPointF()}; }

PagePlacement a4Image(const Paper &paper, double layoutScale)
{
    const QSizeF area = paper.printableArea().size();
    const QSizeF image = kA4Page / layoutScale;
    return {kA4Page, layoutScale,
            QPointF(area.width() - image.width(), area.height() - image.height()) / 2 + kA4PrintCorner / layoutScale};
}

PagePlacement scaledA4(const Paper &paper)
{
    return a4Image(paper, std::max(kA4Page.width() / paper.width, kA4Page.height() / paper.height));
}

PagePlacement a4InPrintable(const Paper &paper)
{
    const QSizeF area = paper.printableArea().size();
    return a4Image(paper, std::max(kA4Page.width() / area.width(), kA4Page.height() / area.height()));
}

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

PagePlacement FitPaper(const Paper &paper, const PageDrawing &ownContent)
{
    const PagePlacement own = ownPage(paper);
    if (!(paper.width > 0) || !(paper.height > 0))
        return own;
    const double lineWidth = paper.lineTwips();
    const auto drawnOn = [&](const QSizeF &page) {
        auto probe = std::make_unique<ContentProbe>(page, paper.resolution);
        ownContent(*probe);
        return probe;
    };
    const auto reachOnA4 = [&] { return reachOf(*drawnOn(kA4Page), lineWidth); };
    PagePlacement chosen;
    QRectF reach;
    if (isA4(paper)) {
        chosen = own;
        reach = reachOf(*drawnOn(own.page), lineWidth);
    } else if (smallerThanA4(paper)) {
        chosen = scaledA4(paper);
        reach = reachOnA4();
    } else if (const auto probe = drawnOn(own.page); !overlaps(*probe, lineWidth)) {
        chosen = own;
        reach = reachOf(*probe, lineWidth);
    } else {
        chosen = scaledA4(paper);
        reach = reachOnA4();
    }
    const QRectF printable = paper.printableArea();
    if (inside(reach, chosen, printable.size()))
        return chosen;
    // Margins from the dialog or the driver would put some of it off the
    // printable area: the A4 print's image as large as that area holds.
    return a4InPrintable(paper);
}

PagePlacement PageDecisions::page(Kind kind, const Paper &paper, const PageDrawing &ownContent)
{
    const QRectF printable = paper.printableArea();
    const Key key{kind,
                  paper.width,
                  paper.height,
                  printable.x(),
                  printable.y(),
                  printable.width(),
                  printable.height(),
                  paper.resolution,
                  paper.lineDots};
    auto it = m_decided.find(key);
    if (it != m_decided.end())
        return it->second;
    if (m_decided.size() >= 256)
        m_decided.clear();   // far more papers than a printer offers
    const PagePlacement decided = FitPaper(paper, [&](PrinterSurface &s) {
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
