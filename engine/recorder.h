// The recorder: records the desktop's input into its stream through a journal record hook,
// plays the stream back through a journal playback hook, and tells one listener whenever
// its state changes. It knows nothing of windows or files.
#pragma once

#include "engine/recording_stream.h"
#include "journal/journal.h"

#include <cstdint>
#include <functional>
#include <string>

enum TRecorderState : std::uint8_t { rsIdle = 0, rsRecording = 1, rsPlaying = 2 };

using RecorderChangeEvent = std::function<void(TRecorderState)>;

class TRecorder {
public:
    // The only way to make a recorder: yields null while TheRecorder is already set, and
    // leaves that one untouched.
    static TRecorder* Create();
    ~TRecorder();
    TRecorder(const TRecorder&) = delete;
    TRecorder& operator=(const TRecorder&) = delete;

    void Record(bool Append);
    void Play();
    void Stop() { SetState(rsIdle); }
    void SetSpeed(int Value);
    void SetState(TRecorderState NewState);

    EVENTMSG Event{};
    TRecorderState State = rsIdle;
    RecordingStream Stream;
    HHOOK Hook = nullptr;
    DWORD StartTime = 0;
    std::int32_t Speed = 100;
    RecorderChangeEvent OnChange;

private:
    TRecorder() = default;
    friend LRESULT JournalPlaybackProc(int Code, WPARAM wParam, LPARAM lParam);

    // The event in Event is the first of a playback: it is handed out at once.
    bool FirstEventPending = false;
};

// The one recorder. It exists before the main window is created and outlives it.
extern TRecorder* TheRecorder;

LRESULT JournalRecordProc(int Code, WPARAM wParam, LPARAM lParam);
LRESULT JournalPlaybackProc(int Code, WPARAM wParam, LPARAM lParam);

// Failures raised by the listener while it runs inside a journal callback cannot leave the
// callback; they are handed here instead (the program shows them once the callback has
// returned). Without a handler they go to the standard error stream.
using RecorderErrorReport = std::function<void(const std::string& message)>;
void SetRecorderErrorReport(RecorderErrorReport report);
