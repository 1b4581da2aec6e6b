#pragma once
// The page a form's layout is drawn on for a paper, decided by the form's own
// content alone, measured with the printer's own fonts.

#include "PrinterSurface.h"

#include <functional>
#include <map>
#include <tuple>

namespace qv {

using PageDrawing = std::function<void(PrinterSurface &)>;

// A4 to the point, as printers name it: the official paper.
bool isA4(const Paper &paper);

// Whether the paper, as it stands, is narrower or shorter than A4, to the
// point as A4 itself is matched: A4 on its side is shorter.
bool smallerThanA4(const Paper &paper);

// The page the layout is drawn on for the paper: on A4 the paper's own, always;
// on a sheet smaller than A4 either way the A4 page, drawn scaled onto the
// paper by the smaller of its two proportions to A4 (the form's own layout
// would give every row less height there while the type keeps its size, so a
// value that fits on A4 could run into its neighbours); on a sheet at least
// A4's size both ways the paper's own where the form's own content overlaps
// nothing there, else the A4 page scaled. Overlapping is a box over another
// box; the footer over a box or its lines; the ink of one of the form's own
// texts over another's ink or across a line (the lines' width counted). The
// drawing is given a surface that takes the form's own content only; a text
// said to be a box's value counts for nothing, and a text printed where
// another stands (the box glyph over a document's tick) is one with it.
QSizeF FitPaper(const Paper &paper, const PageDrawing &ownContent);

// The pages decided for each kind of form and paper, so that a kind's own
// content is drawn once per paper however often and with whatever values its
// forms print. A kind is known by its page procedures.
class PageDecisions {
public:
    using Kind = const void *;
    QSizeF page(Kind kind, const Paper &paper, const PageDrawing &ownContent);
    // How often a kind's own content has been drawn to decide a page.
    int drawings() const { return m_drawings; }
    void forget();
    // The program's decisions, shared by every form.
    static PageDecisions &shared();

private:
    using Key = std::tuple<Kind, double, double, int, double>;
    std::map<Key, QSizeF> m_decided;
    int m_drawings = 0;
};

} // namespace qv
