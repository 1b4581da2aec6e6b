#pragma once
// The printer surface over Qt's printer: text placed by its top-left corner,
// positions relative to the printable area's corner (or to the corner of a
// page the fit places elsewhere on the paper), the paper's size as the page
// size unless the fit gives another.

#include "PrintFont.h"
#include "PrinterSurface.h"

#include <QFont>
#include <QPainter>
#include <QTransform>

#include <functional>
#include <memory>

class QPrinter;

namespace qv {

class FileAside;

// The paper of a printer: its exact size in twips, then the whole number, its
// printable area, and its resolution and line width.
Paper paperOf(const QPrinter &printer);

class QPrinterSurface final : public StatefulSurface {
public:
    // The layout is drawn where the fit places it on the paper (on the
    // paper's own page without a fit).
    explicit QPrinterSurface(QPrinter &printer, const PaperFit &fit = {});
    // The same on a printer of the job's own, which the surface keeps. A job
    // that prints to a PDF file writes it aside and puts it in place, whole,
    // when the document ends; the target is checked before anything is drawn.
    QPrinterSurface(std::unique_ptr<QPrinter> job, const PaperFit &fit);
    ~QPrinterSurface() override;

    double ScaleWidth() const override { return m_width; }
    double ScaleHeight() const override { return m_height; }
    double TextWidth(const QString &text) override;
    double TextHeight(const QString &text) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Print(const QString &text) override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;

    // Layout twips per paper twip: 1 where the layout is drawn on the paper's own page.
    double layoutScale() const { return m_k; }
    // Where the page's top-left corner stands, in paper twips from the
    // printable area's, as the fit placed it.
    QPointF pageOffset() const { return m_offset; }
    const Paper &paper() const { return m_paper; }
    // How a text printed now is drawn, for checking what is printed: the font
    // (at a whole pixel size), and the map from its pixels (the origin on the
    // baseline) to twips on the page.
    QFont drawnFont() const;
    QTransform drawnPlacement() const;
    // Where the ink of a text printed now would stand, in twips, from the
    // glyphs' outlines as they are drawn.
    QRectF inkRect(const QString &text) const;
    // What a printed text shows: a line break left in a text printed as it
    // stands shows as a gap.
    static QString printable(const QString &text);

private:
    QPrinterSurface(QPrinter &printer, const PaperFit &fit, const QString &pdfTarget);
    PrintFont &font() const;
    QPointF baseline() const;
    double drawScale() const;   // of the font's whole pixel size to the drawn size
    QPainter &painter();   // begins the job at the first drawing
    QPointF device(double x, double y) const;
    void putPdfInPlace();

    std::unique_ptr<QPrinter> m_job;   // the printer, when the surface keeps it
    QPrinter &m_printer;
    QPainter m_painter;
    Paper m_paper;
    mutable PrintFont::Current m_font;
    double m_width = 0, m_height = 0;   // in layout twips
    double m_k = 1;                     // layout twips per paper twip
    QPointF m_offset;                   // of the page, in paper twips
    double m_pixelsPerTwip = 1;
    QString m_pdfTarget;                // the PDF file the job puts in place when it ends
    std::unique_ptr<FileAside> m_pdfAside;   // what the job writes, while it runs
    bool m_started = false;
    bool m_done = false;
};

// Whether a PDF file ends as a complete PDF does (its end-of-file mark).
bool isCompletePdf(const QString &path);

// Refuses (error 75) a PDF target that a save would not replace: a file that
// is not a regular file, nor a link to one, or that may not be written.
void checkPdfTarget(const QString &path);

// A new printer with the settings of another: the printer, the output file,
// the paper and its layout, copies, sides, colour and the print system's
// options.
std::unique_ptr<QPrinter> copyOfPrinter(const QPrinter &settings);

// Print jobs on the printer the print dialog chose. The source shares the
// printer with the dialog, so a form can print as long as it lives. Each job
// runs on a copy of it: a job that failed (Qt's printer then writes empty
// files without a word) never spoils the next one.
class QPrinterSource final : public PrinterSource {
public:
    explicit QPrinterSource(std::shared_ptr<QPrinter> printer)
        : m_printer([printer = std::move(printer)] { return printer; })
    {
    }
    // A printer made when the first job opens.
    explicit QPrinterSource(std::function<std::shared_ptr<QPrinter>()> printer) : m_printer(std::move(printer)) {}
    std::unique_ptr<PrinterSurface> open(const PaperFit &fit) override;

private:
    std::function<std::shared_ptr<QPrinter>()> m_printer;
};

} // namespace qv
