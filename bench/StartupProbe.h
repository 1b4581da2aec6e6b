#pragma once
// Ends the program once its main window has been shown and painted, and
// prints the monotonic clock (in nanoseconds) of that moment for the timer.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

class StartupProbe final : public QObject {
public:
    explicit StartupProbe(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && event->type() == QEvent::Paint) {
            auto *w = qobject_cast<QWidget *>(watched);
            if (w && w->window() == m_window) {
                m_done = true;
                // Quit after the paint that is under way has reached the screen.
                QTimer::singleShot(0, qApp, [] {
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                    std::fflush(stdout);
                    QApplication::quit();
                });
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_done = false;
};
