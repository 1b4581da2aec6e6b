#pragma once
// Where a form's layout stands on a paper, decided by the form's own content
// alone, measured with the printer's own fonts.

#include "PrinterSurface.h"

#include <functional>
#include <map>
#include <tuple>

namespace qv {

using PageDrawing = std::function<void(PrinterSurface &)>;

// A4, the official paper, in whole twips (210 by 297 millimetres).
inline const QSizeF kA4Page(11906, 16838);

// Where the A4 print's page stands on the A4 sheet: at the corner of the
// printable area that the print dialog gives by default, 10 points each side.
// A scaled page is the image of that print, whatever the job's own margins:
// they decide where the image stands and how large it may be, never what it
// holds.
inline const QPointF kA4PrintCorner(200, 200);

// The paper's own page, from the printable area's corner.
PagePlacement ownPage(const Paper &paper);

// The A4 print's image (the A4 sheet with the page where the A4 print has
// it) at a size, in layout twips per paper twip, centred on the printable
// area, as a viewer fits a page to the sheet.
PagePlacement a4Image(const Paper &paper, double layoutScale);

// The A4 print's image scaled by the smaller of the sheet's proportions to A4.
PagePlacement scaledA4(const Paper &paper);

// The A4 print's image as large as the printable area holds.
PagePlacement a4InPrintable(const Paper &paper);

// A4 to the point, as printers name it: the official paper.
bool isA4(const Paper &paper);

// Whether the paper, as it stands, is narrower or shorter than A4, to the
// point as A4 itself is matched: A4 on its side is shorter.
bool smallerThanA4(const Paper &paper);

// Where the layout stands on the paper. On A4 the paper's own page, always;
// on a sheet smaller than A4 either way the A4 print's image scaled by the
// smaller of the sheet's proportions to A4 (the form's own layout would give
// every row less height there while the type keeps its size, so a value that
// fits on A4 could run into its neighbours); on a sheet at least A4's size
// both ways the paper's own page where the form's own content overlaps
// nothing there, else the A4 print's image scaled. The paper's own page
// stands at the printable area's corner, a scaled image centred on that area.
// Where the page so placed would put any of the form's own content (its
// texts' ink, the footer's with any check code, its lines) off the printable
// area, the A4 print's image as large as that area holds, centred on it.
// Overlapping is a box over another box; the footer over a box or its lines;
// the ink of one of the form's own texts over another's ink or across a line
// (the lines' width counted). The drawing is given a surface that takes the
// form's own content only; a text said to be a box's value counts for
// nothing, and a text printed where another stands (the box glyph over a
// document's tick) is one with it.
PagePlacement FitPaper(const Paper &paper, const PageDrawing &ownContent);

// The placements decided for each kind of form, paper and printable area, so
// that a kind's own content is drawn for them once however often and with
// whatever values its forms print. A kind is known by its page procedures.
class PageDecisions {
public:
    using Kind = const void *;
    PagePlacement page(Kind kind, const Paper &paper, const PageDrawing &ownContent);
    // How often a kind's own content has been drawn to decide a page.
    int drawings() const { return m_drawings; }
    void forget();
    // The program's decisions, shared by every form.
    static PageDecisions &shared();

private:
    using Key = std::tuple<Kind, double, double, double, double, double, double, int, double>;
    std::map<Key, PagePlacement> m_decided;
    int m_drawings = 0;
};

} // namespace qv
