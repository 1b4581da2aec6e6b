#pragma once
// The paper a form's pages fit on, found by drawing them.

#include "PrinterSurface.h"

#include <functional>

namespace qv {

// Draws a form's pages twice on a surface that only notes the boxes (the
// vertical lines at the left margin) and the last text of each page (the
// footer), at two page heights. Every position on a page is a linear function
// of its vertical scale, so the two drawings give each box edge and each
// footer as such a function; the range is where every box starts at or below
// the bottom of the box before it and ends at or above the footer.
PaperRange FindPaperRange(const std::function<void(PrinterSurface &)> &drawPages);

} // namespace qv
