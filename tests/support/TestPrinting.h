#pragma once
// A printer for tests: every job goes into one recording, and a job can be made
// to fail when it starts a given page.

#include "Errors.h"
#include "FilingForm.h"
#include "RecordingSurface.h"

#include <QSizeF>

#include <memory>

namespace qv::test {

// Paper sizes in twips: the design grid, and A4 (210 × 297 mm) as the printer
// surface takes it, in whole twips.
inline const QSizeF kDesignGrid(14000, 19800);
inline const QSizeF kA4Paper(11906, 16838);

class RecordingPrinter final : public PrinterSource {
public:
    explicit RecordingPrinter(QSizeF paper = kA4Paper)
        : surface(std::make_unique<RecordingSurface>(paper.width(), paper.height()))
    {
    }

    std::unique_ptr<PrinterSurface> open(const PaperFit &) override
    {
        ++jobs;
        if (absent)
            return nullptr;
        struct Job final : ForwardingSurface {
            RecordingPrinter &p;
            explicit Job(RecordingPrinter &p) : ForwardingSurface(*p.surface), p(p) {}
            void NewPage() override
            {
                if (p.failAtPage && p.surface->pages() + 1 == p.failAtPage)
                    throw SystemError(482, "printer error");
                ForwardingSurface::NewPage();
            }
        };
        return std::make_unique<Job>(*this);
    }

    const RecordingSurface::Text *find(int page, const QString &text) const
    {
        for (const auto &t : surface->texts) {
            if (t.page == page && t.text == text)
                return &t;
        }
        return nullptr;
    }

    bool hasLine(int page, double x1, double y1, double x2, double y2) const
    {
        for (const auto &l : surface->lines) {
            if (l.page == page && qAbs(l.x1 - x1) < 1e-6 && qAbs(l.y1 - y1) < 1e-6 && qAbs(l.x2 - x2) < 1e-6 &&
                qAbs(l.y2 - y2) < 1e-6)
                return true;
        }
        return false;
    }

    std::unique_ptr<RecordingSurface> surface;
    int jobs = 0;
    int failAtPage = 0;   // starting this page raises a printer error; 0: never
    bool absent = false;  // the system has no printer
};

} // namespace qv::test
