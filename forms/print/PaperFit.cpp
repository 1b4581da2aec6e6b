#include "PaperFit.h"

#include "PrintFont.h"
#include "PrintSteps.h"
#include "QPrinterSurface.h"

#include <QHash>
#include <QList>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qv {
namespace {

using TextKind = PrinterSurface::TextKind;

// Positions computed along different paths (a box's bottom, the next box's
// top) agree to far less than this.
constexpr double kEpsilon = 1e-6;

// Draws the pages as the printer would, measured with the printer's own fonts,
// and notes the boxes (by their left edges at the margin) and every printed
// text's em box and ink.
class LayoutProbe final : public StatefulSurface {
public:
    struct Box {
        double top, bottom, right;
    };
    struct Row {
        std::shared_ptr<PrintFont> font;
        QList<PrintFont::Ink> glyphs;   // the ink of each character
        QRectF ink, em;                 // all of the ink; the em box
        int group;                      // shared by the lines of one text, and by texts printed at one point
        TextKind kind;
        QString text;
    };
    struct Page {
        QList<Box> boxes;
        QList<Row> rows;
        QList<std::pair<double, double>> rules;   // lines from the margin across: height, right end
    };

    LayoutProbe(const Paper &paper, const QSizeF &page)
        : m_width(page.width()), m_height(page.height()), m_current(paper.resolution)
    {
    }
    double ScaleWidth() const override { return m_width; }
    double ScaleHeight() const override { return m_height; }
    double TextWidth(const QString &text) override { return font().width(text); }
    double TextHeight(const QString &) override { return m_size * 20; }
    void Line(double x1, double y1, double x2, double y2) override
    {
        Page &page = pages.last();
        if (y1 == y2 && std::min(x1, x2) == kLeftMargin) {
            page.rules.append({y1, std::max(x1, x2)});
        } else if (x1 == kLeftMargin && x2 == kLeftMargin) {
            const double top = std::min(y1, y2);
            double right = kLeftMargin;
            for (const auto &rule : page.rules) {
                if (rule.first == top)
                    right = std::max(right, rule.second);
            }
            page.boxes.append({top, std::max(y1, y2), right});
        }
    }
    void Print(const QString &text) override
    {
        // A box's text counts with its first two lines, the most that the
        // form's fitting prints at its own size about the box; further lines
        // are a text too long for its box, which runs on as it would on any
        // paper and moves nothing.
        if (m_kind == TextKind::Value)
            m_valueLines = 0;
        if (m_kind == TextKind::NextLine && ++m_valueLines >= 2) {
            m_kind = TextKind::Row;
            return;
        }
        PrintFont &f = font();
        const QString shown = QPrinterSurface::printable(text);
        Page &page = pages.last();
        Row row{m_current.of(m_face, m_size), f.ink(shown), {}, QRectF(m_x, m_y, f.width(shown), m_size * 20), int(page.rows.size()),
                m_kind, text};
        for (PrintFont::Ink &glyph : row.glyphs) {
            glyph.box.translate(m_x, m_y);
            glyph.origin += QPointF(m_x, m_y);
            row.ink |= glyph.box;
        }
        if (m_kind == TextKind::NextLine && !page.rows.isEmpty()) {
            row.group = page.rows.last().group;
            row.kind = page.rows.last().kind;
        } else {
            // A mark printed at a point where a text stands already (the box
            // glyph over a document's tick) is part of that text.
            for (const Row &earlier : page.rows) {
                if (earlier.em.topLeft() == row.em.topLeft()) {
                    row.group = earlier.group;
                    break;
                }
            }
        }
        page.rows.append(row);
        m_kind = TextKind::Row;
    }
    void NewPage() override { pages.append(Page{}); }
    void EndDoc() override {}
    void KillDoc() override {}
    void setTextKind(TextKind kind) override { m_kind = kind; }

    QList<Page> pages{Page{}};

private:
    PrintFont &font() { return *m_current.of(m_face, m_size); }

    double m_width, m_height;
    TextKind m_kind = TextKind::Row;
    int m_valueLines = 0;   // the lines of the last box's text after its first
    PrintFont::Current m_current;
};

// Whether two rectangles share an area (touching is not overlapping).
bool overlap(const QRectF &a, const QRectF &b)
{
    return std::min(a.right(), b.right()) - std::max(a.left(), b.left()) > kEpsilon &&
           std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > kEpsilon;
}

// Where the ink of one character of a row meets that of a character of
// another (their outlines, where their boxes overlap): the boxes' common
// part, or nothing.
QRectF inkMeets(const LayoutProbe::Row &a, const LayoutProbe::Row &b)
{
    for (const PrintFont::Ink &g : a.glyphs) {
        for (const PrintFont::Ink &h : b.glyphs) {
            if (overlap(g.box, h.box) && a.font->outline(g).intersects(b.font->outline(h)))
                return g.box & h.box;
        }
    }
    return {};
}

QString quoted(const QString &text) { return u'"' + text.left(16) + u'"'; }

// The kinds of overlap: boxes whose lines cross, the footer over a box, a
// box's text over another text, the form's own texts over each other.
enum Overlap : unsigned {
    BoxOverBox = 1,
    ValueInk = 2,
    FormInk = 4,
    FooterOverBox = 8,
    Everything = 15,
};

// The kinds of overlap on the drawn pages, each noted where notes are wanted;
// without notes the search for one kind ends at its first instance.
unsigned overlapsOf(const LayoutProbe &probe, double halfLine, QStringList *notes)
{
    unsigned found = 0;
    auto note = [&](Overlap kind, int page, const QString &what) {
        found |= kind;
        if (notes)
            *notes << QStringLiteral("page %1: %2").arg(page).arg(what);
    };
    auto wanted = [&](unsigned kinds) { return notes || (found & kinds) != kinds; };
    for (qsizetype n = 0; n < probe.pages.size() && wanted(Everything); ++n) {
        const LayoutProbe::Page &page = probe.pages[n];
        const int number = int(n) + 1;
        const auto &boxes = page.boxes;
        for (qsizetype i = 0; i < boxes.size() && wanted(BoxOverBox); ++i) {
            for (qsizetype j = i + 1; j < boxes.size() && wanted(BoxOverBox); ++j) {
                const QRectF a(QPointF(kLeftMargin, boxes[i].top), QPointF(boxes[i].right, boxes[i].bottom));
                const QRectF b(QPointF(kLeftMargin, boxes[j].top), QPointF(boxes[j].right, boxes[j].bottom));
                if (overlap(a, b))
                    note(BoxOverBox, number, QStringLiteral("box %1 over box %2").arg(i + 1).arg(j + 1));
            }
        }
        if (page.rows.isEmpty())
            continue;
        // Every page ends with its footer.
        const LayoutProbe::Row &footer = page.rows.last();
        const QRectF footerArea = footer.em | footer.ink;
        for (qsizetype i = 0; i < boxes.size() && wanted(FooterOverBox); ++i) {
            const QRectF lined(QPointF(kLeftMargin - halfLine, boxes[i].top - halfLine),
                               QPointF(boxes[i].right + halfLine, boxes[i].bottom + halfLine));
            if (overlap(footerArea, lined))
                note(FooterOverBox, number, QStringLiteral("the footer over box %1").arg(i + 1));
        }
        QList<const LayoutProbe::Row *> rows;
        for (const LayoutProbe::Row &row : page.rows) {
            if (!row.ink.isEmpty() && row.kind != TextKind::Unfitted)
                rows << &row;
        }
        std::sort(rows.begin(), rows.end(), [](auto *a, auto *b) { return a->ink.top() < b->ink.top(); });
        for (qsizetype i = 0; i < rows.size() && wanted(FormInk | ValueInk); ++i) {
            for (qsizetype j = i + 1; j < rows.size() && rows[j]->ink.top() < rows[i]->ink.bottom(); ++j) {
                const Overlap kind =
                    rows[i]->kind == TextKind::Row && rows[j]->kind == TextKind::Row ? FormInk : ValueInk;
                if (!wanted(kind) || rows[i]->group == rows[j]->group || !overlap(rows[i]->ink, rows[j]->ink))
                    continue;
                const QRectF met = inkMeets(*rows[i], *rows[j]);
                if (!met.isEmpty())
                    note(kind, number, QStringLiteral("%1 over %2 (%3 by %4 twips at %5, %6)")
                                           .arg(quoted(rows[i]->text), quoted(rows[j]->text))
                                           .arg(met.width(), 0, 'f', 2)
                                           .arg(met.height(), 0, 'f', 2)
                                           .arg(met.x(), 0, 'f', 1)
                                           .arg(met.y(), 0, 'f', 1));
            }
        }
    }
    return found;
}

unsigned overlapsAt(const Paper &paper, const QSizeF &page, const PageDrawing &draw, QStringList *notes)
{
    LayoutProbe probe(paper, page);
    draw(probe);
    // The printer's lines are as wide in dots at any scale: on a page drawn
    // scaled to the paper they are wider in the page's twips.
    const double halfLine = paper.lineTwips() * layoutScale(paper, page) / 2;
    return overlapsOf(probe, halfLine, notes);
}

} // namespace

QStringList PageOverlaps(const Paper &paper, const QSizeF &page, const PageDrawing &draw)
{
    QStringList notes;
    overlapsAt(paper, page, draw, &notes);
    return notes;
}

namespace {

// How far a box's text may move the page beyond what the form's own texts,
// its footer and its boxes need: a tenth. A text that would need more stays
// where the form puts it, as it does on any paper, rather than shrinking
// the whole form for its sake.
const double kValueLeeway = std::log(1.1);

// The heights tried, nearest the paper's first: the paper's own, then up and
// down by steps of a hundredth up to half as much again, of two hundredths
// beyond, as far as sixteen times or a sixteenth.
QList<double> heightsOutwards(double H)
{
    QList<double> out{H};
    double ratio = 1;
    while (ratio < 16) {
        ratio *= ratio < 1.5 ? 1.01 : 1.02;
        out << std::ceil(H * ratio) << std::floor(H / ratio);
    }
    return out;
}

} // namespace

QSizeF FitPaper(const Paper &paper, const PageDrawing &draw)
{
    const double W = paper.width, H = paper.height;
    if (!(H > 0) || !(W > 0))
        return {W, H};
    const QSizeF own = pageOfHeight(paper, H);
    // The overlaps on each page drawn: of the paper's shape, or as wide as the paper.
    QHash<double, unsigned> shaped, asWide;
    auto overlapsOn = [&](bool wide, double h) {
        QHash<double, unsigned> &known = wide ? asWide : shaped;
        auto it = known.constFind(h);
        if (it == known.cend())
            it = known.insert(h, overlapsAt(paper, wide ? QSizeF(W, h) : pageOfHeight(paper, h), draw, nullptr));
        return *it;
    };
    const unsigned formsOwn = Everything & ~unsigned(ValueInk);   // the boxes, the footer, the form's own texts
    const unsigned boxes = BoxOverBox | FooterOverBox;
    auto distance = [H](double h) { return std::abs(std::log(h / H)); };
    const QList<double> heights = heightsOutwards(H);

    // The nearest height among those tried at which nothing of a kind
    // overlaps: the heights are looked at five steps at a time, and where one
    // of them clears, each step up to it; the height is then found to the
    // twip between it and the one tried before it on its side of the paper's.
    // heights[2p - 1] and heights[2p] lie p steps above and below the paper's.
    const qsizetype steps = (heights.size() - 1) / 2;
    constexpr qsizetype kStride = 5;
    auto nearest = [&](bool wide, unsigned kinds, qsizetype upTo) -> std::optional<double> {
        auto clear = [&](double h) { return h >= 1 && (overlapsOn(wide, h) & kinds) == 0; };
        if (clear(H))
            return H;
        // The nearer of the two heights of a step that clears, if either does.
        auto clearAt = [&](qsizetype step) -> std::optional<qsizetype> {
            const qsizetype up = 2 * step - 1, down = 2 * step;
            const bool upClear = !wide && clear(heights[up]), downClear = clear(heights[down]);
            if (upClear && downClear)
                return distance(heights[up]) <= distance(heights[down]) ? up : down;
            if (upClear || downClear)
                return upClear ? up : down;
            return std::nullopt;
        };
        const qsizetype last = std::min(upTo, steps);
        for (qsizetype coarse = std::min(kStride, last); coarse >= 1; coarse = coarse == last ? 0 : std::min(coarse + kStride, last)) {
            if (!clearAt(coarse))
                continue;
            for (qsizetype step = std::max<qsizetype>(1, coarse - kStride + 1); step <= coarse; ++step) {
                const auto at = clearAt(step);
                if (!at)
                    continue;
                double overlapping = step > 1 ? heights[*at - 2] : H, fitting = heights[*at];
                while (std::abs(fitting - overlapping) > 1) {
                    const double middle = std::floor((overlapping + fitting) / 2);
                    (clear(middle) ? fitting : overlapping) = middle;
                }
                return fitting;
            }
        }
        return std::nullopt;
    };
    // On pages of the paper's shape, or as wide as the paper: the nearest page
    // whose boxes, footer and form's own texts are clear, or the one beyond it
    // that clears the boxes' texts too where that lies within their leeway.
    struct Choice {
        QSizeF page;
        bool clearsEverything;
    };
    auto choose = [&](bool wide) -> std::optional<Choice> {
        const auto form = nearest(wide, formsOwn, steps);
        if (!form)
            return std::nullopt;
        qsizetype within = 0;   // the steps that lie within the leeway
        while (within < steps && distance(heights[2 * within + 2]) <= distance(*form) + kValueLeeway + 1e-9)
            ++within;
        const auto all = nearest(wide, Everything, within);
        const bool takeAll = all && std::abs(std::log(*all / *form)) <= kValueLeeway + 1e-9;
        const double h = takeAll ? *all : *form;
        return Choice{wide ? QSizeF(W, h) : pageOfHeight(paper, h), takeAll};
    };
    // The smallest change of scale that clears everything. Where none does (a
    // paper of another shape than the form's, on which the unscaled advances
    // make boxes cross on every page wide enough for the texts beside each
    // other to clear), the page as wide as the paper and as little lower as
    // clears everything. Then the same that leave only the boxes' texts
    // overlapping; last the nearest page whose boxes and footer are clear,
    // else the paper's own.
    const auto scaled = choose(false);
    if (scaled && scaled->clearsEverything)
        return scaled->page;
    const auto wide = choose(true);
    if (wide && wide->clearsEverything)
        return wide->page;
    if (scaled)
        return scaled->page;
    if (wide)
        return wide->page;
    if (const auto h = nearest(false, boxes, steps))
        return pageOfHeight(paper, *h);
    return own;
}

} // namespace qv
