// The input of a Wayland desktop as the kernel reports it: every keyboard and pointer among
// /dev/input/event* (or the devices that BELVO_INPUT_DEVICES lists, separated by ':'), read
// in the event loop and turned into journal records. Reading them needs membership of the
// `input` group. Input that the desktop portal plays never passes through these devices.
#pragma once

#include "backends/wayland/evdev_translator.h"
#include "base/event_loop.h"
#include "journal/input_device.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// How a user gets to read the input devices.
inline const std::string JoinInputGroup = "sudo adduser $USER input, then log in again";

class EvdevCapture {
public:
    // `deliver` gets each record, in the loop; `onLost` runs when every device went away.
    EvdevCapture(EventLoop& loop, std::function<void(const CapturedInput&)> deliver,
                 std::function<void()> onLost);
    ~EvdevCapture();
    EvdevCapture(const EvdevCapture&) = delete;
    EvdevCapture& operator=(const EvdevCapture&) = delete;

    // Why no input device can be read here, or nothing when one can.
    static std::string Unreadable();

    // Opens the devices unless open; false, with Problem() saying why and what to do, when
    // none can be read.
    bool Open();
    bool IsOpen() const { return !sources_.empty(); }
    const std::string& Problem() const { return problem_; }
    void Close();
    // Reads and delivers what the devices hold, without waiting.
    void Drain();

private:
    struct Source {
        int fd;
        std::unique_ptr<EventLoop::Watch> watch;
        // The start of an event that arrived in part.
        std::vector<char> partial;
        bool ended = false;
    };

    bool OpenSource(const std::string& path, std::string& failure);
    void Read(Source& source);

    EventLoop& loop_;
    std::function<void(const CapturedInput&)> deliver_;
    std::function<void()> onLost_;
    std::unique_ptr<EvdevTranslator> translator_;
    std::vector<std::unique_ptr<Source>> sources_;
    std::string problem_;
};
