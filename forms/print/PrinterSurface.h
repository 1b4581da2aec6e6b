#pragma once
// The printer as the printed pages use it: exactly the operations they need.
// Coordinates are twips from the top-left corner of the page the layout is
// drawn on: the printable area's on the paper's own page.

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

namespace qv {

// The design grid the forms' pages are laid out on, in twips: the printed
// pages scale it to the paper.
constexpr double kDesignWidth = 14000, kDesignHeight = 19800;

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

    // Measured in the current font, in twips. The text may stand in another
    // string's characters (the wrap measures each character in place): no
    // surface keeps it beyond the call.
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

    // Whether the next printed text comes from a box's value, for a surface
    // that checks a page's layout; printing ignores it. A text is the form's
    // own (a heading, caption, label, mark, declaration line, document row,
    // the footer) unless the step that prints it says otherwise just before.
    enum class TextKind {
        Own,
        Value,
    };
    virtual void setTextKind(TextKind) {}

    // A surface that checks the form's own layout takes nothing that comes
    // from what the form holds: the steps then print no box's text, the footer
    // without its check code, and each mark in both its states.
    virtual bool ownContentOnly() const { return false; }
};

// The printer's font and print position kept as plain values, for surfaces
// that only read them when they draw.
class StatefulSurface : public PrinterSurface {
public:
    void setFontName(const QString &face) override { m_face = face; }
    QString FontName() const override { return m_face; }
    void setFontSize(double points) override
    {
        if (points > 0)
            m_size = points;
    }
    double FontSize() const override { return m_size; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    double CurrentX() const override { return m_x; }
    double CurrentY() const override { return m_y; }

protected:
    QString m_face = QStringLiteral("宋体");
    double m_size = 10.5;
    double m_x = 0, m_y = 0;
};

// Passes every operation on to another surface that it does not own: a job
// handed out for a surface that outlives it (a recording in tests), or the base
// of a surface that changes or notes some operations.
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
    void setTextKind(TextKind kind) override { m_target.setTextKind(kind); }
    bool ownContentOnly() const override { return m_target.ownContentOnly(); }

private:
    PrinterSurface &m_target;
};

// A print job's paper: its size in whole twips, the printable area the job
// reports (margins from the print dialog or the printer's driver), and how
// the printer draws: its resolution in dots per inch and the width of its
// lines in dots.
struct Paper {
    double width = 0;
    double height = 0;
    // In twips from the sheet's top-left corner; empty: the whole sheet.
    QRectF printable;
    int resolution = 1200;
    double lineDots = 4;
    double lineTwips() const { return lineDots * 1440.0 / resolution; }
    QRectF printableArea() const
    {
        return printable.width() > 0 && printable.height() > 0 ? printable : QRectF(0, 0, width, height);
    }
};

// Where a job's layout stands on its paper: the page it is drawn on, in
// layout twips; the layout twips a paper twip holds; where the page's
// top-left corner stands, in paper twips from the printable area's.
struct PagePlacement {
    QSizeF page;
    double layoutScale = 1;
    QPointF corner;
};

// Where a job's layout stands on its paper, decided for the paper.
using PaperFit = std::function<PagePlacement(const Paper &)>;

// Where a form's print jobs go: the printer the user chose, or a recording in
// tests. A form is handed its source when it is created.
class PrinterSource {
public:
    virtual ~PrinterSource() = default;
    // A new job, its layout drawn where the fit places it on the paper;
    // nothing (an empty pointer) when there is no printer.
    virtual std::unique_ptr<PrinterSurface> open(const PaperFit &fit) = 0;
};

} // namespace qv
