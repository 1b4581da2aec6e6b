#include "QPrinterSurface.h"

#include "Errors.h"
#include "FileReplace.h"
#include "PaperFit.h"
#include "PdfText.h"
#include "PrintFont.h"

#include <QFile>
#include <QPainterPath>
#include <QPrintEngine>
#include <QPrinter>

#include <cmath>

namespace qv {
namespace {
constexpr int kPrinterError = 482;
constexpr int kTargetError = 75;   // as a save that may not replace its target

// Twips per unit of a page layout, as Qt counts them.
double twipsPer(QPageLayout::Unit unit)
{
    switch (unit) {
    case QPageLayout::Millimeter:
        return 1440 / 25.4;
    case QPageLayout::Point:
        return 20;
    case QPageLayout::Inch:
        return 1440;
    case QPageLayout::Pica:
        return 240;
    case QPageLayout::Didot:
        return 20 * 1.065826771;
    case QPageLayout::Cicero:
        return 20 * 12.789921252;
    }
    return 20;
}

} // namespace

Paper paperOf(const QPrinter &printer)
{
    // The paper's exact size in twips, then the whole number: A4 (210 by 297
    // millimetres) is 11906 by 16838. (Qt's points are whole: 595 by 842.)
    const QPageLayout layout = printer.pageLayout();
    const QSizeF size = layout.fullRect(QPageLayout::Millimeter).size() * (1440 / 25.4);
    Paper paper;
    paper.width = std::round(size.width());
    paper.height = std::round(size.height());
    // The printable area within the printer's margins, taken in their own
    // unit (Qt rounds margins it converts to another to a hundredth of a
    // millimetre, a tenth of a twip); the whole sheet in full-page mode.
    if (layout.mode() != QPageLayout::FullPageMode) {
        const QMarginsF margins = layout.margins() * twipsPer(layout.units());
        paper.printable = QRectF(margins.left(), margins.top(), paper.width - margins.left() - margins.right(),
                                 paper.height - margins.top() - margins.bottom());
    }
    paper.resolution = printer.resolution();
    paper.lineDots = qMax(1.0, paper.resolution / 300.0);
    return paper;
}

namespace {

// The file a job prints to, when it prints to one: refused before anything
// is drawn (or fitted) when a save would not replace it.
QString pdfTarget(const QPrinter &job)
{
    if (job.outputFormat() != QPrinter::PdfFormat || job.outputFileName().isEmpty())
        return {};
    checkPdfTarget(job.outputFileName());
    return job.outputFileName();
}

} // namespace

QPrinterSurface::QPrinterSurface(std::unique_ptr<QPrinter> job, const PaperFit &fit)
    : QPrinterSurface(*job, fit, pdfTarget(*job))
{
    m_job = std::move(job);
}

QPrinterSurface::QPrinterSurface(QPrinter &printer, const PaperFit &fit, const QString &pdfTarget)
    : QPrinterSurface(printer, fit)
{
    m_pdfTarget = pdfTarget;
    if (!m_pdfTarget.isEmpty()) {
        // The PDF is written beside its target, as the filing file is, and
        // put in place, whole, when the document ends.
        m_pdfAside = std::make_unique<FileAside>(m_pdfTarget);
        if (!m_pdfAside->isValid())
            throw SystemError(kPrinterError, "no room for the PDF file");
        m_printer.setOutputFileName(m_pdfAside->name());
    }
}

QPrinterSurface::QPrinterSurface(QPrinter &printer, const PaperFit &fit)
    : m_printer(printer), m_paper(paperOf(printer)), m_font(m_paper.resolution)
{
    // Where the fit places the layout: the paper's own page from the
    // printable area's corner without one.
    PagePlacement placed = fit ? fit(m_paper) : ownPage(m_paper);
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!(placed.page.width() > 0) || !(placed.page.height() > 0) || !(placed.layoutScale > 0) ||
        !finite(placed.page.width()) || !finite(placed.page.height()) || !finite(placed.layoutScale) ||
        !finite(placed.corner.x()) || !finite(placed.corner.y()))
        placed = ownPage(m_paper);
    m_k = placed.layoutScale;
    m_width = placed.page.width();
    m_height = placed.page.height();
    m_offset = placed.corner;
    m_pixelsPerTwip = m_paper.resolution / 1440.0 / m_k;
}

QPrinterSurface::~QPrinterSurface()
{
    if (m_started && !m_done)
        KillDoc();   // a job is never left open
}

PrintFont &QPrinterSurface::font() const { return *m_font.of(m_face, m_size); }

double QPrinterSurface::TextWidth(const QString &text) { return font().width(text); }

// The forms were laid out for faces whose text is one em high and whose em
// box starts at the print position: every text is measured one em high, and
// placed so that the em box of its face's ideographs (the face's typographic
// ascender above the baseline) begins at the print position, whatever face
// renders it.
double QPrinterSurface::TextHeight(const QString &) { return m_size * 20; }

QPointF QPrinterSurface::baseline() const
{
    // The em in device pixels: the size in points at the device's resolution.
    const double em = m_size / m_k * m_printer.resolution() / 72.0;
    return device(m_x, m_y) + QPointF(0, font().emTop() * em);
}

double QPrinterSurface::drawScale() const { return font().scale() / m_k; }

QFont QPrinterSurface::drawnFont() const { return font().font(); }

QTransform QPrinterSurface::drawnPlacement() const
{
    QTransform placed;
    placed.scale(1 / m_pixelsPerTwip, 1 / m_pixelsPerTwip);
    // From the page's corner, wherever the page stands on the paper.
    const QPointF onPage = baseline() - device(0, 0);
    placed.translate(onPage.x(), onPage.y());
    placed.scale(drawScale(), drawScale());
    return placed;
}

QRectF QPrinterSurface::inkRect(const QString &text) const
{
    QPainterPath path;
    path.addText(QPointF(), drawnFont(), printable(text));
    return drawnPlacement().map(path).boundingRect();
}

QPointF QPrinterSurface::device(double x, double y) const
{
    return m_offset * (m_paper.resolution / 1440.0) + QPointF(x, y) * m_pixelsPerTwip;
}

QPainter &QPrinterSurface::painter()
{
    if (!m_started) {
        m_started = true;
        if (!m_painter.begin(&m_printer))
            throw SystemError(kPrinterError, "printer error");
        // The printer's own line width on the paper's own page; on a page drawn
        // scaled onto the paper the lines are scaled with everything else.
        QPen pen(Qt::black);
        pen.setWidthF(m_paper.lineDots / m_k);
        m_painter.setPen(pen);
    }
    if (!m_painter.isActive())
        throw SystemError(kPrinterError, "printer error");
    return m_painter;
}

void QPrinterSurface::Line(double x1, double y1, double x2, double y2)
{
    painter().drawLine(device(x1, y1), device(x2, y2));
}

QString QPrinterSurface::printable(const QString &text)
{
    // Every box's value breaks its lines itself; a break left in any other
    // text shows as a gap.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String(" "));
    shown.replace(u'\r', u' ').replace(u'\n', u' ');
    return shown;
}

void QPrinterSurface::Print(const QString &text)
{
    QPainter &p = painter();
    p.setFont(font().font());
    const double scale = drawScale();
    if (scale == 1) {
        p.drawText(baseline(), printable(text));
        return;
    }
    // The font's whole pixel size scaled to the exact size.
    p.save();
    p.translate(baseline());
    p.scale(scale, scale);
    p.drawText(QPointF(), printable(text));
    p.restore();
}

void QPrinterSurface::NewPage()
{
    painter();
    if (!m_printer.newPage())
        throw SystemError(kPrinterError, "printer error");
}

void QPrinterSurface::EndDoc()
{
    painter();
    m_done = true;
    if (!m_painter.end() || m_printer.printerState() == QPrinter::Error)
        throw SystemError(kPrinterError, "printer error");
    // A PDF file counts as printed only when all of it is on the disk: the PDF
    // writer does not report a write that failed (a full disk).
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !m_printer.outputFileName().isEmpty() &&
        !isCompletePdf(m_printer.outputFileName()))
        throw SystemError(kPrinterError, "the PDF file was not completely written");
    if (!m_pdfTarget.isEmpty())
        putPdfInPlace();
}

void checkPdfTarget(const QString &path)
{
    // As a save does: a named pipe or a device would never be a PDF, and
    // opening one could wait for ever. Only names are looked at here.
    if (!MayReplaceFile(path))
        throw SystemError(kTargetError, "the PDF file cannot be replaced");
}

void QPrinterSurface::putPdfInPlace()
{
    std::optional<QByteArray> pdf = m_pdfAside->contents();
    if (pdf)
        mapSpaceGlyphsToSpace(*pdf);
    // Renamed into place only when whole, as the filing file is: a full disk
    // never damages a PDF that was there.
    const bool placed = pdf && m_pdfAside->write(*pdf) && m_pdfAside->putInPlace();
    m_pdfAside.reset();
    if (!placed)
        throw SystemError(kPrinterError, "the PDF file could not be put in place");
}

bool isCompletePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64)
        return false;
    file.seek(qMax<qint64>(0, file.size() - 1024));
    return file.read(1024).contains("%%EOF");
}

void QPrinterSurface::KillDoc()
{
    m_done = true;
    // Only a job still running is abandoned: one that has ended (a PDF found
    // incomplete afterwards) is over, and the printer stays fit for the next.
    if (m_started && m_painter.isActive()) {
        m_printer.abort();
        m_painter.end();
    }
}

std::unique_ptr<QPrinter> copyOfPrinter(const QPrinter &settings)
{
    auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (settings.outputFormat() == QPrinter::NativeFormat) {
        job->setPrinterName(settings.printerName());
    } else {
        job->setOutputFormat(settings.outputFormat());
    }
    job->setOutputFileName(settings.outputFileName());
    job->setPageLayout(settings.pageLayout());
    job->setFullPage(settings.fullPage());
    job->setCopyCount(settings.copyCount());
    job->setCollateCopies(settings.collateCopies());
    job->setPageOrder(settings.pageOrder());
    job->setDuplex(settings.duplex());
    job->setColorMode(settings.colorMode());
    job->setPaperSource(settings.paperSource());
    job->setDocName(settings.docName());
    job->setCreator(settings.creator());
    // The options the print dialog's printer properties set for the print
    // system, kept by the print engine under this key.
    const auto cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    if (QPrintEngine *from = settings.printEngine(); from && job->printEngine()) {
        const QVariant options = from->property(cupsOptions);
        if (options.isValid())
            job->printEngine()->setProperty(cupsOptions, options);
    }
    return job;
}

std::unique_ptr<PrinterSurface> QPrinterSource::open(const PaperFit &fit)
{
    const std::shared_ptr<QPrinter> printer = m_printer ? m_printer() : nullptr;
    if (!printer || !printer->isValid())
        return nullptr;   // the system has no printer
    return std::make_unique<QPrinterSurface>(copyOfPrinter(*printer), fit);
}

} // namespace qv
