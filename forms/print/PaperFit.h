#pragma once
// The page a form's layout is drawn on for a paper, decided by the form's own
// content alone, measured with the printer's own fonts.

#include "PrinterSurface.h"

#include <QStringList>

#include <functional>

namespace qv {

using PageDrawing = std::function<void(PrinterSurface &)>;

// A4 to the point, as printers name it: the official paper.
bool isA4(const Paper &paper);

// What of the form's own content overlaps when its pages are drawn on the
// paper's own page, each thing named: a box over another box; the footer over
// a box or its lines; the ink of one of the form's own texts over another's
// ink or across a line (their width counted). The drawing is given a surface
// that takes the form's own content only; a text said to be a box's value
// counts for nothing. The lines of a mark printed where another text stands
// (the box glyph over a document's tick) are one text with it.
QStringList PageOverlaps(const Paper &paper, const PageDrawing &ownContent);

// The page the layout is drawn on for the paper: on A4 the paper's own, always;
// on another paper the paper's own where the form's own content overlaps
// nothing there, else the A4 page, drawn scaled onto the paper by the smaller
// of its two proportions to A4.
QSizeF FitPaper(const Paper &paper, const PageDrawing &ownContent);

} // namespace qv
