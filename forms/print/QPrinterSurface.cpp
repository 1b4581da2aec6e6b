#include "QPrinterSurface.h"

#include "Errors.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainterPath>
#include <QPrintEngine>
#include <QPrinter>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {
constexpr int kPrinterError = 482;
} // namespace

QPrinterSurface::QPrinterSurface(std::unique_ptr<QPrinter> job, PaperRange fits)
    : QPrinterSurface(*job, fits)
{
    m_job = std::move(job);
}

QPrinterSurface::QPrinterSurface(QPrinter &printer, PaperRange fits) : m_printer(printer)
{
    // The paper's exact size in twips, then the whole number: A4 (210 by 297
    // millimetres) is 11906 by 16838. (Qt's points are whole: 595 by 842.)
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size() * (1440 / 25.4);
    const double width = std::round(paper.width()), height = std::round(paper.height());
    // The page the layout is drawn on, in whole twips too, within the range
    // (whose top is never above the design grid's height).
    const double highest = std::floor(fits.highest);
    const double wanted = std::clamp(height, std::min(std::ceil(fits.lowest), highest), highest);
    m_k = height > 0 ? wanted / height : 1;
    m_width = std::floor(width * m_k);
    m_height = wanted;
    m_pixelsPerTwip = printer.resolution() / 1440.0 / m_k;
}

QPrinterSurface::~QPrinterSurface()
{
    if (m_started && !m_done)
        KillDoc();   // a job is never left open
}

QFont QPrinterSurface::font() const { return measure().font; }

QPrinterSurface::Measure &QPrinterSurface::measure() const
{
    // One font and one metrics object for each face and size in turn, and each
    // character measured once in them.
    if (!m_measure || m_measure->face != m_face || m_measure->size != m_size) {
        QFont f(m_face);
        f.setPointSizeF(m_size / m_k);   // the weight is never set
        f.setHintingPreference(QFont::PreferNoHinting);
        // Unshaped, as the printer draws text: shaping gives digits after letters
        // alternate glyphs that a PDF's text layer cannot map back to characters,
        // and unshaped widths add up, character by character.
        f.setStyleStrategy(QFont::PreferNoShaping);
        m_measure.emplace(Measure{m_face, m_size, f, QFontMetricsF(f, &m_printer), {}});
    }
    return *m_measure;
}

double QPrinterSurface::TextWidth(const QString &text)
{
    Measure &m = measure();
    const double twipsPerPixel = m_k * 1440.0 / m_printer.resolution();
    double width = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text.at(i).unicode();
        qsizetype length = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            length = 2;
        }
        auto it = m.widths.constFind(c);
        if (it == m.widths.cend())
            it = m.widths.insert(c, m.metrics.horizontalAdvance(text.mid(i, length)) * twipsPerPixel);
        width += *it;
        i += length - 1;
    }
    return width;
}

// The forms were laid out for faces whose text is one em high and whose em
// box starts at the print position: every text is measured one em high, and
// placed so that the em box of its face's ideographs (the face's typographic
// ascender above the baseline) begins at the print position, whatever face
// renders it.
double QPrinterSurface::TextHeight(const QString &) { return m_size * 20; }

static double emBoxTop(const QFont &font)
{
    static QHash<QString, double> known;
    const QString key = font.family();
    const auto it = known.constFind(key);
    if (it != known.cend())
        return *it;
    double top = 0.88;   // the common value of the CJK faces
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    const QByteArray os2 = raw.fontTable("OS/2"), head = raw.fontTable("head");
    if (os2.size() >= 70 && head.size() >= 20) {
        const auto ascender = qFromBigEndian<qint16>(os2.constData() + 68);
        const auto unitsPerEm = qFromBigEndian<quint16>(head.constData() + 18);
        if (unitsPerEm > 0 && ascender > 0)
            top = double(ascender) / unitsPerEm;
    }
    known.insert(key, top);
    return top;
}

QPointF QPrinterSurface::baseline() const
{
    // The em in device pixels: the size in points at the device's resolution.
    const double em = m_size / m_k * m_printer.resolution() / 72.0;
    return device(m_x, m_y) + QPointF(0, emBoxTop(font()) * em);
}

QRectF QPrinterSurface::inkRect(const QString &text) const
{
    QPainterPath path;
    path.addText(baseline(), font(), printable(text));
    const QRectF r = path.boundingRect();
    return {r.x() / m_pixelsPerTwip, r.y() / m_pixelsPerTwip, r.width() / m_pixelsPerTwip,
            r.height() / m_pixelsPerTwip};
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

QString QPrinterSurface::printable(const QString &text)
{
    // The fitted texts break their lines themselves; a break left in a text
    // printed as it stands (the other-documents box) shows as a gap.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String(" "));
    shown.replace(u'\r', u' ').replace(u'\n', u' ');
    return shown;
}

void QPrinterSurface::Print(const QString &text)
{
    QPainter &p = painter();
    p.setFont(font());
    p.drawText(baseline(), printable(text));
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
    // A PDF file counts as printed only when all of it is on the disk: the PDF
    // writer does not report a write that failed (a full disk).
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !m_printer.outputFileName().isEmpty() &&
        !isCompletePdf(m_printer.outputFileName()))
        throw VbError(kPrinterError, "the PDF file was not completely written");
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

std::unique_ptr<PrinterSurface> QPrinterSource::open(PaperRange fits)
{
    const std::shared_ptr<QPrinter> printer = m_printer ? m_printer() : nullptr;
    if (!printer || !printer->isValid())
        return nullptr;   // the system has no printer
    return std::make_unique<QPrinterSurface>(copyOfPrinter(*printer), fits);
}

} // namespace qv
