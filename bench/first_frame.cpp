#include "first_frame.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace tovalin::bench {
namespace {

class FirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The window's own paint event comes first; its children paint
            // and the backing store is flushed in the same pass, so the
            // frame is complete once control is back in the event loop, and
            // on screen once the window system has caught up with it.
            QTimer::singleShot(0, this, [] {
                QGuiApplication::sync();
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n",
                            static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
                std::fflush(stdout);
                // Start-up ends here. Tearing down is no part of it, and would
                // skew the floor's peak: on the way out Qt's font database
                // starts fontconfig, which the empty window never needed.
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

}  // namespace

void quitAtFirstFrame(QWidget& window) { window.installEventFilter(new FirstPaint(&window)); }

}  // namespace tovalin::bench
