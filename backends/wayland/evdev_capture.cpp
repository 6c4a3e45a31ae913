#include "backends/wayland/evdev_capture.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <glob.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The pointer starts here and stays within this; where it really is, evdev does not say.
constexpr int ScreenLimit = 32768;

std::vector<std::string> DevicePaths() {
    std::vector<std::string> paths;
    if (const char* listed = std::getenv("BELVO_INPUT_DEVICES"); listed && *listed) {
        std::string rest = listed;
        for (std::size_t colon; (colon = rest.find(':')) != std::string::npos;) {
            paths.push_back(rest.substr(0, colon));
            rest.erase(0, colon + 1);
        }
        paths.push_back(rest);
        return paths;
    }
    glob_t found{};
    if (glob("/dev/input/event*", 0, nullptr, &found) == 0)
        for (std::size_t i = 0; i < found.gl_pathc; ++i)
            paths.emplace_back(found.gl_pathv[i]);
    globfree(&found);
    return paths;
}

bool HasBit(const unsigned long* bits, unsigned bit) {
    constexpr unsigned Width = 8 * sizeof(unsigned long);
    return (bits[bit / Width] >> (bit % Width)) & 1;
}

// A keyboard (it has letter keys) or a pointer (it moves relatively or has a left button).
bool IsKeyboardOrPointer(int fd) {
    unsigned long keys[KEY_MAX / (8 * sizeof(unsigned long)) + 1] = {};
    unsigned long relative[REL_MAX / (8 * sizeof(unsigned long)) + 1] = {};
    ioctl(fd, EVIOCGBIT(EV_KEY, sizeof keys), keys);
    ioctl(fd, EVIOCGBIT(EV_REL, sizeof relative), relative);
    return HasBit(keys, KEY_A) || HasBit(keys, BTN_LEFT) || HasBit(relative, REL_X);
}

// What the kernel says when a device cannot be opened.
std::string OpenFailure(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

} // namespace

std::string EvdevCapture::Unreadable() {
    std::string failure = "no input devices";
    for (const std::string& path : DevicePaths()) {
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            close(fd);
            return {};
        }
        failure = OpenFailure(path);
    }
    return failure;
}

EvdevCapture::EvdevCapture(EventLoop& loop, std::function<void(const CapturedInput&)> deliver,
                           std::function<void()> onLost)
    : loop_(loop), deliver_(std::move(deliver)), onLost_(std::move(onLost)) {}

EvdevCapture::~EvdevCapture() {
    Close();
}

bool EvdevCapture::Open() {
    // Devices unplugged since the last recording are read no more.
    if (std::all_of(sources_.begin(), sources_.end(), [](const auto& s) { return s->ended; }))
        Close();
    if (IsOpen())
        return true;
    problem_.clear();
    std::string failure;
    for (const std::string& path : DevicePaths())
        OpenSource(path, failure);
    if (sources_.empty()) {
        problem_ = "cannot read the input devices" + (failure.empty() ? "" : " (" + failure + ")") +
                   ": recording on Wayland reads them, which needs membership of the input "
                   "group (" +
                   JoinInputGroup + ")";
        return false;
    }
    translator_ = std::make_unique<EvdevTranslator>(0, 0, ScreenLimit, ScreenLimit);
    if (!translator_->LayoutReady()) {
        Close();
        problem_ = "cannot load the keyboard layout (see XKB_DEFAULT_LAYOUT)";
        return false;
    }
    return true;
}

bool EvdevCapture::OpenSource(const std::string& path, std::string& failure) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = OpenFailure(path);
        return false;
    }
    struct stat status {};
    fstat(fd, &status);
    if (S_ISCHR(status.st_mode)) {
        // The journal's tick is the monotonic clock.
        int clock = CLOCK_MONOTONIC;
        if (!IsKeyboardOrPointer(fd) || ioctl(fd, EVIOCSCLOCKID, &clock) != 0) {
            close(fd);
            return false;
        }
    }
    auto source = std::make_unique<Source>();
    source->fd = fd;
    Source* const watched = source.get();
    source->watch = loop_.WatchReadable(fd, [this, watched] { Read(*watched); });
    if (!source->watch) {
        close(fd);
        return false;
    }
    sources_.push_back(std::move(source));
    return true;
}

void EvdevCapture::Close() {
    for (const std::unique_ptr<Source>& source : sources_) {
        source->watch.reset();
        close(source->fd);
    }
    sources_.clear();
    translator_.reset();
}

void EvdevCapture::Drain() {
    for (std::size_t i = 0; i < sources_.size(); ++i)
        Read(*sources_[i]);
}

void EvdevCapture::Read(Source& source) {
    if (source.ended)
        return;
    std::vector<input_event> events;
    char buffer[64 * sizeof(input_event)];
    for (;;) {
        const ssize_t got = read(source.fd, buffer, sizeof buffer);
        if (got <= 0) {
            // A device unplugged, or the writing end of a fed stream closed.
            if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                source.ended = true;
                source.watch.reset();
            }
            break;
        }
        source.partial.insert(source.partial.end(), buffer, buffer + got);
        const std::size_t whole = source.partial.size() / sizeof(input_event);
        for (std::size_t i = 0; i < whole; ++i) {
            input_event event{};
            std::memcpy(&event, source.partial.data() + i * sizeof event, sizeof event);
            events.push_back(event);
        }
        source.partial.erase(source.partial.begin(),
                             source.partial.begin() +
                                 static_cast<long>(whole * sizeof(input_event)));
    }
    // From here on `source` may go: what is delivered may close the capture.
    std::vector<EVENTMSG> records;
    for (const input_event& event : events) {
        if (!translator_)
            return;
        records.clear();
        translator_->Translate(event, records);
        for (const EVENTMSG& record : records) {
            if (!translator_)
                return;
            deliver_(CapturedInput{record, false, translator_->ControlHeld()});
        }
    }
    const bool allEnded = !sources_.empty() && std::all_of(sources_.begin(), sources_.end(),
                                                           [](const auto& s) { return s->ended; });
    if (allEnded && onLost_)
        onLost_();
}
