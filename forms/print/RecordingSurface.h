#pragma once
// A printer that records what is drawn, with fixed metrics: a full-width
// character is as wide as the font size (20 twips a point), any other half as
// wide; every text is 1.25 times the font size high.

#include "PrinterSurface.h"

#include <QList>

namespace qv {

class RecordingSurface final : public StatefulSurface {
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
    int m_page = 1;
};

} // namespace qv
