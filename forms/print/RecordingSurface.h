#pragma once
// A printer that records what is drawn, with fixed metrics: a full-width
// character is as wide as the font size (20 twips a point), any other half as
// wide; every text is 1.25 times the font size high.

#include "PrinterSurface.h"

#include <QList>

namespace qv {

class RecordingSurface final : public PrinterSurface {
public:
    struct Text {
        int page;
        double x, y;
        QString face;
        double size;
        QString text;
    };
    struct Stroke {
        int page;
        double x1, y1, x2, y2;
    };

    RecordingSurface(double width, double height) : m_width(width), m_height(height) {}

    double ScaleWidth() const override { return m_width; }
    double ScaleHeight() const override { return m_height; }
    void setFontName(const QString &face) override { m_face = face; }
    QString FontName() const override { return m_face; }
    void setFontSize(double points) override { m_size = points; }
    double FontSize() const override { return m_size; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    double CurrentX() const override { return m_x; }
    double CurrentY() const override { return m_y; }
    double TextWidth(const QString &text) override;
    double TextHeight(const QString &) override { return m_size * 20 * 1.25; }
    void Line(double x1, double y1, double x2, double y2) override { lines.append({m_page, x1, y1, x2, y2}); }
    void Print(const QString &text) override { texts.append({m_page, m_x, m_y, m_face, m_size, text}); }
    void NewPage() override { ++m_page; }
    void EndDoc() override { ended = true; }
    void KillDoc() override { killed = true; }

    static bool isFullWidth(QChar c);

    QList<Text> texts;
    QList<Stroke> lines;
    bool ended = false;
    bool killed = false;
    int pages() const { return m_page; }

private:
    double m_width, m_height;
    QString m_face = QStringLiteral("宋体");
    double m_size = 10.5;
    double m_x = 0, m_y = 0;
    int m_page = 1;
};

} // namespace qv
