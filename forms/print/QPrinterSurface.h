#pragma once
// The printer surface over Qt's printer: text placed by its top-left corner,
// positions relative to the printable area, the paper's size as the page size.

#include "PrinterSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <functional>
#include <optional>
#include <QPainter>

class QPrinter;

namespace qv {

class QPrinterSurface final : public StatefulSurface {
public:
    // The page is drawn at scale 1 when the paper's height lies within the
    // range; otherwise at the scale that brings it into the range.
    QPrinterSurface(QPrinter &printer, PaperRange fits);
    // The same on a printer of the job's own, which the surface keeps.
    QPrinterSurface(std::unique_ptr<QPrinter> job, PaperRange fits);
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

    double layoutScale() const { return m_k; }
    // Where the ink of a text printed now would stand, in twips.
    QRectF inkRect(const QString &text) const;

private:
    struct Measure {
        QString face;
        double size;
        QFont font;
        QFontMetricsF metrics;
        QHash<char32_t, double> widths;   // in twips
    };
    Measure &measure() const;
    QFont font() const;
    QPointF baseline() const;
    static QString printable(const QString &text);
    QPainter &painter();   // begins the job at the first drawing
    QPointF device(double x, double y) const;

    std::unique_ptr<QPrinter> m_job;   // the printer, when the surface keeps it
    QPrinter &m_printer;
    QPainter m_painter;
    mutable std::optional<Measure> m_measure;
    double m_width = 0, m_height = 0;   // in layout twips
    double m_k = 1;                     // layout twips per paper twip
    double m_pixelsPerTwip = 1;
    bool m_started = false;
    bool m_done = false;
};

// Whether a PDF file ends as a complete PDF does (its end-of-file mark).
bool isCompletePdf(const QString &path);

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
    std::unique_ptr<PrinterSurface> open(PaperRange fits) override;

private:
    std::function<std::shared_ptr<QPrinter>()> m_printer;
};

} // namespace qv
