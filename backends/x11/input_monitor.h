// Watches the keyboard and mouse input of the whole display through the RECORD extension,
// on two connections of its own: the data connection that RECORD streams the input on, and
// a control connection that creates, stops and frees the recording context. The data
// connection is read from the event loop, so input is handed on in the loop's thread,
// outside of any Xlib call.
#pragma once

#include "backends/x11/raw_input.h"
#include "backends/x11/x_connection.h"
#include "base/event_loop.h"

#include <X11/extensions/record.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class InputMonitor {
public:
    // `onInput` runs in the event loop whenever input has arrived or the connection broke.
    // `loop` must outlive the monitor.
    InputMonitor(EventLoop& loop, std::function<void()> onInput);
    ~InputMonitor();
    InputMonitor(const InputMonitor&) = delete;
    InputMonitor& operator=(const InputMonitor&) = delete;

    // Starts watching, if it does not watch already; returns once the server streams. False
    // when the display does not answer, has no RECORD extension, or the loop cannot watch.
    bool Start(const std::string& displayName);
    // Stops watching and drops the input not taken yet. The context is freed once the
    // server has delivered all it had under way.
    void Stop();
    // Stops and closes the connections, which may be dead.
    void Close();

    // Puts a mark into the input stream; it arrives after all input made before it. Time
    // stamps cannot say that, as events made in the same millisecond share one.
    std::optional<InputMark> PutMark();

    // Reads what has arrived, without waiting, as the event loop would on its next turn; for
    // a program that will not return to its loop.
    void ReadArrived();

    bool Running() const { return context_ != 0; }
    bool Lost() const;

    // The input that has arrived, oldest first; the caller takes it from the front.
    std::deque<RawInput>& Input() { return input_; }

private:
    bool Open(const std::string& displayName);
    // Reads what the data connection has, without waiting; false once it is lost.
    bool ReadReplies();
    // Reads until `done` holds, for at most a few seconds.
    template <typename Done> bool ReadUntil(Done&& done);
    void OnReadable();
    bool Watch();

    static void OnRecorded(XPointer self, XRecordInterceptData* data);
    void Take(const XRecordInterceptData* data);

    EventLoop& loop_;
    std::function<void()> onInput_;
    std::unique_ptr<XConnection> control_;
    std::unique_ptr<XConnection> data_;
    XRecordContext context_ = 0;
    bool streaming_ = false;
    bool ended_ = false;
    // Marks are the keyboard queries of the control connection; they arrive in order.
    XID markerClient_ = 0;
    std::uint32_t marksPut_ = 0;
    std::uint32_t marksArrived_ = 0;
    std::deque<RawInput> input_;
    std::unique_ptr<EventLoop::Watch> watch_;
};
