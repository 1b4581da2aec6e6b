#include "PaperFit.h"

#include "PrintSteps.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {
namespace {

// Notes the boxes' vertical extents and each page's last text; measures every
// text as nothing, so that no text is wrapped and the drawing costs little
// whatever the form holds.
class LayoutProbe final : public StatefulSurface {
public:
    struct Page {
        QList<std::pair<double, double>> boxes;   // top and bottom, in drawing order
        double footer = 0;
    };

    explicit LayoutProbe(double height) : m_height(height) {}
    double ScaleWidth() const override { return kDesignWidth; }
    double ScaleHeight() const override { return m_height; }
    double TextWidth(const QString &) override { return 0; }
    double TextHeight(const QString &) override { return m_size * 20; }
    void Line(double x1, double y1, double x2, double y2) override
    {
        if (x1 == kLeftMargin && x2 == kLeftMargin)
            pages.last().boxes.append(std::pair(std::min(y1, y2), std::max(y1, y2)));
    }
    void Print(const QString &) override { pages.last().footer = m_y; }
    void NewPage() override { pages.append(Page{}); }
    void EndDoc() override {}
    void KillDoc() override {}

    QList<Page> pages{Page{}};

private:
    double m_height;
};

struct Bounds {
    double low = 0;
    double high = std::numeric_limits<double>::infinity();
    // value(s) = a + b s must not be negative; a and b from the values at s = 1 and s = 1/2.
    void require(double atOne, double atHalf)
    {
        const double b = (atOne - atHalf) * 2, a = atOne - b;
        const double eps = 1e-6;
        if (std::abs(b) < eps) {
            if (a < -eps)
                high = -1;   // never fits
            return;
        }
        const double s = -a / b;
        if (b > 0)
            low = std::max(low, s);
        else
            high = std::min(high, s);
    }
};

} // namespace

PaperRange FindPaperRange(const std::function<void(PrinterSurface &)> &drawPages)
{
    LayoutProbe full(kDesignHeight), half(kDesignHeight / 2);
    drawPages(full);
    drawPages(half);
    Bounds bounds;
    const bool sameLayout = full.pages.size() == half.pages.size();
    for (qsizetype p = 0; sameLayout && p < full.pages.size(); ++p) {
        const auto &one = full.pages[p], &halfPage = half.pages[p];
        if (one.boxes.size() != halfPage.boxes.size())
            return {kDesignHeight, kDesignHeight};
        for (qsizetype i = 0; i < one.boxes.size(); ++i) {
            if (i > 0) {
                bounds.require(one.boxes[i].first - one.boxes[i - 1].second,
                               halfPage.boxes[i].first - halfPage.boxes[i - 1].second);
            }
            bounds.require(one.footer - one.boxes[i].second, halfPage.footer - halfPage.boxes[i].second);
        }
    }
    if (!sameLayout || bounds.low > bounds.high)
        return {kDesignHeight, kDesignHeight};   // no range: the design grid itself
    return {bounds.low * kDesignHeight, std::min(bounds.high * kDesignHeight, kDesignHeight)};
}

} // namespace qv
