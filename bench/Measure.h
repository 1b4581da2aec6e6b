#pragma once
// What the benchmarks measure with: the median of samples, the process's
// memory, and the window answering again after an event (the events it
// posted processed) with the paints that came of it counted.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A field of the process's status in kB: its resident memory ("VmRSS:") or
// the peak of it since the last reset ("VmHWM:").
inline long memoryKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    }
    return -1;
}

inline void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// What the window does on its own after an event: the events posted to it
// processed, the windows deleted later deleted.
inline void answer()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Counts the paints of a widget: a sample must include one.
class Paints final : public QObject {
public:
    explicit Paints(QWidget *w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace bench
