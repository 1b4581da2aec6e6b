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

// Passes every operation on to another surface that it does not own: a job
// handed out for a surface that outlives it (a recording in tests), or the base
// of a surface that changes one operation.
class ForwardingSurface : public PrinterSurface {
public:
    explicit ForwardingSurface(PrinterSurface &target) : m_target(target) {}
    double ScaleWidth() const override { return m_target.ScaleWidth(); }
    double ScaleHeight() const override { return m_target.ScaleHeight(); }
    void setFontName(const QString &face) override { m_target.setFontName(face); }
    QString FontName() const override { return m_target.FontName(); }
    void setFontSize(double points) override { m_target.setFontSize(points); }
    double FontSize() const override { return m_target.FontSize(); }
    void setCurrentX(double x) override { m_target.setCurrentX(x); }
    void setCurrentY(double y) override { m_target.setCurrentY(y); }
    double CurrentX() const override { return m_target.CurrentX(); }
    double CurrentY() const override { return m_target.CurrentY(); }
    double TextWidth(const QString &text) override { return m_target.TextWidth(text); }
    double TextHeight(const QString &text) override { return m_target.TextHeight(text); }
    void Line(double x1, double y1, double x2, double y2) override { m_target.Line(x1, y1, x2, y2); }
    void Print(const QString &text) override { m_target.Print(text); }
    void NewPage() override { m_target.NewPage(); }
    void EndDoc() override { m_target.EndDoc(); }
    void KillDoc() override { m_target.KillDoc(); }

private:
    PrinterSurface &m_target;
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
