// A native Wayland client for end-to-end tests: a full-screen window that logs, one line
// each and in the order received, what the compositor delivers to it. Its surface covers the
// whole (single) output from 0,0, so a logged position is the screen position.
//   key press|release <evdev code> <text, as hex bytes or ->
//   motion <x> <y>
//   button press|release <1 left, 2 right, 3 middle> <x> <y>
//   wheel <horizontal> <vertical>   (in eighths of a degree, as Qt gives them: a wheel
//                                    notch is 120, up and left are positive)
// Prints "ready" on standard output once its window is shown and has the keyboard focus.
// Usage: wayland_input_logger LOG_FILE
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The text as hex bytes: readable in the log whatever it holds, and free of spaces.
std::string HexText(const QString& text) {
    if (text.isEmpty())
        return "-";
    return text.toUtf8().toHex().toStdString();
}

int ButtonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 3;
    default:
        return 0;
    }
}

class LoggingWindow : public QWidget {
public:
    explicit LoggingWindow(const char* logPath) : log_(logPath) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

    bool Good() const { return log_.good(); }

protected:
    void keyPressEvent(QKeyEvent* event) override { LogKey("press", event); }
    void keyReleaseEvent(QKeyEvent* event) override { LogKey("release", event); }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        Log("motion " + std::to_string(p.x()) + " " + std::to_string(p.y()));
    }
    void mousePressEvent(QMouseEvent* event) override { LogButton("press", event); }
    void mouseReleaseEvent(QMouseEvent* event) override { LogButton("release", event); }

    void wheelEvent(QWheelEvent* event) override {
        const QPoint eighths = event->angleDelta();
        Log("wheel " + std::to_string(eighths.x()) + " " + std::to_string(eighths.y()));
    }

private:
    void LogKey(const char* what, QKeyEvent* event) {
        if (event->isAutoRepeat())
            return;
        // On Wayland the native scan code is the XKB key code: the evdev code plus 8.
        const int evdev = static_cast<int>(event->nativeScanCode()) - 8;
        Log(std::string("key ") + what + " " + std::to_string(evdev) + " " +
            HexText(event->text()));
    }

    void LogButton(const char* what, QMouseEvent* event) {
        const QPoint p = event->position().toPoint();
        Log(std::string("button ") + what + " " + std::to_string(ButtonNumber(event->button())) +
            " " + std::to_string(p.x()) + " " + std::to_string(p.y()));
    }

    void Log(const std::string& line) { log_ << line << std::endl; }

    std::ofstream log_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: wayland_input_logger LOG_FILE\n");
        return 2;
    }
    LoggingWindow window(argv[1]);
    if (!window.Good()) {
        std::perror(argv[1]);
        return 1;
    }
    window.showFullScreen();
    // The compositor gives the focus when it maps the window; ready only after that.
    QTimer readiness;
    QObject::connect(&readiness, &QTimer::timeout, [&] {
        if (!window.isActiveWindow())
            return;
        readiness.stop();
        std::printf("ready\n");
        std::fflush(stdout);
    });
    readiness.start(50);
    return app.exec();
}
