#include "QPrinterSurface.h"

#include "Errors.h"

#include <QFontMetricsF>
#include <QPrinter>

#include <algorithm>

namespace qv {
namespace {
constexpr double kDesignHeight = 19800;
constexpr int kPrinterError = 482;
} // namespace

QPrinterSurface::QPrinterSurface(QPrinter &printer, PaperRange fits) : m_printer(printer)
{
    const QSizeF paper = printer.pageLayout().fullRectPoints().size();   // points: 20 twips each
    const double width = paper.width() * 20, height = paper.height() * 20;
    const double highest = std::min(fits.highest, kDesignHeight);
    const double wanted = std::clamp(height, std::min(fits.lowest, highest), highest);
    m_k = height > 0 ? wanted / height : 1;
    m_width = width * m_k;
    m_height = height * m_k;
    m_pixelsPerTwip = printer.resolution() / 1440.0 / m_k;
}

QPrinterSurface::~QPrinterSurface()
{
    if (m_started && !m_done)
        KillDoc();   // a job is never left open
}

QFont QPrinterSurface::font() const
{
    QFont f(m_face);
    f.setPointSizeF(m_size / m_k);   // the weight is never set
    f.setHintingPreference(QFont::PreferNoHinting);
    // Unshaped, as the printer draws text: shaping gives digits after letters
    // alternate glyphs that a PDF's text layer cannot map back to characters.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

double QPrinterSurface::TextWidth(const QString &text)
{
    const QFontMetricsF fm(font(), &m_printer);
    return fm.horizontalAdvance(text) * m_k * 1440.0 / m_printer.resolution();
}

double QPrinterSurface::TextHeight(const QString &)
{
    const QFontMetricsF fm(font(), &m_printer);
    return fm.height() * m_k * 1440.0 / m_printer.resolution();
}

QPointF QPrinterSurface::device(double x, double y) const { return {x * m_pixelsPerTwip, y * m_pixelsPerTwip}; }

QPainter &QPrinterSurface::painter()
{
    if (!m_started) {
        m_started = true;
        if (!m_painter.begin(&m_printer))
            throw VbError(kPrinterError, "printer error");
        QPen pen(Qt::black);
        pen.setWidthF(qMax(1.0, m_printer.resolution() / 300.0));
        m_painter.setPen(pen);
    }
    if (!m_painter.isActive())
        throw VbError(kPrinterError, "printer error");
    return m_painter;
}

void QPrinterSurface::Line(double x1, double y1, double x2, double y2)
{
    painter().drawLine(device(x1, y1), device(x2, y2));
}

void QPrinterSurface::Print(const QString &text)
{
    QPainter &p = painter();
    const QFont f = font();
    p.setFont(f);
    const QFontMetricsF fm(f, &m_printer);
    QString shown = text;
    shown.remove(u'\r').remove(u'\n');   // a line break prints as nothing
    p.drawText(device(m_x, m_y) + QPointF(0, fm.ascent()), shown);
}

void QPrinterSurface::NewPage()
{
    painter();
    if (!m_printer.newPage())
        throw VbError(kPrinterError, "printer error");
}

void QPrinterSurface::EndDoc()
{
    painter();
    m_done = true;
    if (!m_painter.end() || m_printer.printerState() == QPrinter::Error)
        throw VbError(kPrinterError, "printer error");
}

void QPrinterSurface::KillDoc()
{
    m_done = true;
    if (m_started) {
        m_printer.abort();
        if (m_painter.isActive())
            m_painter.end();
    }
}

std::unique_ptr<PrinterSurface> QPrinterSource::open(PaperRange fits)
{
    if (!m_printer || !m_printer->isValid())
        return nullptr;   // the system has no printer
    return std::make_unique<QPrinterSurface>(*m_printer, fits);
}

} // namespace qv
