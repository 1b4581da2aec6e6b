#pragma once
// The printer surface over Qt's printer: text placed by its top-left corner,
// positions relative to the printable area, the paper's size as the page size.

#include "PrinterSurface.h"

#include <QFont>
#include <QPainter>

class QPrinter;

namespace qv {

class QPrinterSurface final : public PrinterSurface {
public:
    // The page is drawn at scale 1 when the paper's height lies between
    // minPageHeight and the design grid's 19800 twips; otherwise at the scale
    // that brings it into that range.
    QPrinterSurface(QPrinter &printer, double minPageHeight);
    ~QPrinterSurface() override;

    double ScaleWidth() const override { return m_width; }
    double ScaleHeight() const override { return m_height; }
    void setFontName(const QString &face) override;
    QString FontName() const override { return m_face; }
    void setFontSize(double points) override;
    double FontSize() const override { return m_size; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    double CurrentX() const override { return m_x; }
    double CurrentY() const override { return m_y; }
    double TextWidth(const QString &text) override;
    double TextHeight(const QString &text) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Print(const QString &text) override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;

    double layoutScale() const { return m_k; }

private:
    QFont font() const;
    QPainter &painter();   // begins the job at the first drawing
    QPointF device(double x, double y) const;

    QPrinter &m_printer;
    QPainter m_painter;
    double m_width = 0, m_height = 0;   // in layout twips
    double m_k = 1;                     // layout twips per paper twip
    double m_pixelsPerTwip = 1;
    QString m_face = QStringLiteral("宋体");
    double m_size = 10.5;
    double m_x = 0, m_y = 0;
    bool m_started = false;
    bool m_done = false;
};

} // namespace qv
