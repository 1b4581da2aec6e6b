/*
 * Holds one process-wide printer factory that setPrinterFactory replaces and openPrinter calls
 * with the minimum page height.
 */
#include "PrinterSurface.h"

namespace qv {
namespace {
PrinterFactory &factory()
{
    static PrinterFactory f;
    return f;
}
} // namespace

void setPrinterFactory(PrinterFactory f) { factory() = std::move(f); }

std::unique_ptr<PrinterSurface> openPrinter(double minPageHeight)
{
    // Until a factory is set, this returns an empty pointer.
    return factory() ? factory()(minPageHeight) : nullptr;
}

} // namespace qv
