#pragma once
// The printer as the printed pages use it: exactly the operations they need.
// Coordinates are twips from the top-left corner of the printable area.

#include <QString>

#include <functional>
#include <memory>

namespace qv {

class PrinterSurface {
public:
    virtual ~PrinterSurface() = default;

    // The page's width and height in twips.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    virtual void setFontName(const QString &face) = 0;
    virtual QString FontName() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual double FontSize() const = 0;

    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;

    // Measured in the current font, in twips.
    virtual double TextWidth(const QString &text) = 0;
    virtual double TextHeight(const QString &text) = 0;

    // A straight line in the default width and colour.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // Prints the text with its top-left corner at the print position.
    virtual void Print(const QString &text) = 0;

    virtual void NewPage() = 0;
    // Hands the finished job to the printer.
    virtual void EndDoc() = 0;
    // Abandons the job: nothing of it is printed.
    virtual void KillDoc() = 0;
};

// Where print jobs go: the printer the user chose, or a recording in tests.
// Nothing (an empty pointer) when the program has no printer. A form asks for
// the shortest page its layout fits on without boxes running into each other
// or into the footer; a printer whose paper is shorter, or taller than the
// 19800-twip design grid, draws the page at a fitting scale instead.
using PrinterFactory = std::function<std::unique_ptr<PrinterSurface>(double minPageHeight)>;
void setPrinterFactory(PrinterFactory factory);
std::unique_ptr<PrinterSurface> openPrinter(double minPageHeight);

} // namespace qv
