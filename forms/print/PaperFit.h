#pragma once
// The page a form's layout is drawn on for a paper, found by drawing the
// pages with the printer's own measures.

#include "PrinterSurface.h"

#include <QStringList>

#include <functional>

namespace qv {

using PageDrawing = std::function<void(PrinterSurface &)>;

// What overlaps when the pages are drawn on a page (in twips) for the paper,
// each thing named: a box over another box; the footer over a box or its lines
// (their width counted); the ink of a printed row (a heading, caption, label,
// mark, a box's fitted text, the footer) over another row's ink. The lines of
// one text and a mark printed under its box glyph are one row; a box's text
// printed as it stands, free to run past its box, counts for nothing.
QStringList PageOverlaps(const Paper &paper, const QSizeF &page, const PageDrawing &draw);

// The page the layout is drawn on for the paper: the paper's own where nothing
// overlaps there; otherwise the page of the paper's shape at the height
// nearest the paper's (the smallest change of scale, up or down, among
// heights a hundredth apart, then found to the twip) at which nothing does,
// drawn scaled to the paper. A box's text counts with its first two lines,
// and may move the page no more than a tenth beyond what the boxes, the
// footer and the form's own texts need; where clearing it would take more,
// it stays where the form puts it. Where no page of the paper's shape clears
// the rest, the page as wide as the paper and lower by as little as clears
// it, drawn at its size on the paper's upper part; else the nearest page of
// the paper's shape whose boxes and footer are clear; else the paper's own.
QSizeF FitPaper(const Paper &paper, const PageDrawing &draw);

} // namespace qv
