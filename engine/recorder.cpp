#include "engine/recorder.h"

#include "base/exception.h"
#include "journal/event_vocabulary.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

TRecorder* TheRecorder = nullptr;

namespace {

RecorderErrorReport errorReport;

void ReportError(const std::string& message) {
    if (errorReport)
        errorReport(message);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

// Runs a step that may call the listener from inside a journal callback; nothing it
// throws may cross the callback.
template <typename Step> void Guarded(Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        ReportError(e.what());
    } catch (...) {
        ReportError("Unknown error in the recorder");
    }
}

// The unit's lifetime: the recorder exists before main() and is destroyed after it.
struct RecorderUnit {
    RecorderUnit() {
        TheRecorder = nullptr;
        TheRecorder = TRecorder::Create();
    }
    ~RecorderUnit() {
        delete TheRecorder;
        TheRecorder = nullptr;
    }
} recorderUnit;

// Reads the record at the stream's position into the hook's event; bytes that are not
// there (a partial record) leave the event's bytes as they were.
void ReadEvent(RecordingStream& stream, EVENTMSG& event) {
    EventRecord record = RecordOf(event);
    stream.ReadRecord(record);
    event = EventOf(record);
}

} // namespace

void SetRecorderErrorReport(RecorderErrorReport report) {
    errorReport = std::move(report);
}

TRecorder* TRecorder::Create() {
    return TheRecorder ? nullptr : new TRecorder();
}

TRecorder::~TRecorder() {
    Stop();
}

void TRecorder::SetSpeed(int Value) {
    if (Value > 0)
        Speed = Value;
}

void TRecorder::SetState(TRecorderState NewState) {
    if (NewState == rsIdle && Hook) {
        UnhookWindowsHookEx(Hook);
        Hook = nullptr;
    }
    if (NewState != State) {
        State = NewState;
        if (OnChange)
            OnChange(NewState);
    }
}

void TRecorder::Record(bool Append) {
    if (State != rsIdle)
        throw Exception("Recorder: NotReady to record.");
    if (!Append) {
        StartTime = GetTickCount();
    } else {
        Event.time = 0;
        if (Stream.Size() > 0) {
            const std::size_t position = Stream.Position();
            Stream.StepBack();
            ReadEvent(Stream, Event);
            Stream.SetPosition(position);
        }
        StartTime = GetTickCount() - Event.time;
    }
    Hook = SetWindowsHookExA(WH_JOURNALRECORD, JournalRecordProc, HInstance(), 0);
    if (!Hook)
        throw Exception("JournalHook cannot be created");
    // Only now: a recording that cannot start leaves the one there was.
    if (!Append)
        Stream.Clear();
    SetState(rsRecording);
}

void TRecorder::Play() {
    if (State != rsIdle)
        throw Exception("Recorder: Not ready to play.");
    // A trailing partial record is never played, so a stream holding nothing else has
    // nothing to play either.
    if (Stream.Size() < RecordingStream::RecordSize)
        throw Exception("Recorder: Nothing to play");
    Stream.Rewind();
    ReadEvent(Stream, Event);
    FirstEventPending = true;
    Hook = SetWindowsHookExA(WH_JOURNALPLAYBACK, JournalPlaybackProc, HInstance(), 0);
    if (!Hook)
        throw Exception("Playback hook cannot be created");
    StartTime = GetTickCount();
    SetState(rsPlaying);
}

LRESULT JournalRecordProc(int Code, WPARAM wParam, LPARAM lParam) {
    TRecorder* const r = TheRecorder;
    if (!r)
        return 0;
    if (Code < 0)
        return CallNextHookEx(r->Hook, Code, wParam, lParam);
    if (Code > 0)
        return 0;
    std::memcpy(&r->Event, reinterpret_cast<const void*>(lParam), sizeof(EVENTMSG));
    r->Event.time -= r->StartTime;
    try {
        r->Stream.AppendRecord(RecordOf(r->Event));
    } catch (const std::exception& e) {
        // The recording cannot grow: end it and keep what it holds.
        Guarded([r] { r->SetState(rsIdle); });
        ReportError(e.what());
        return 0;
    }
    if (r->Event.message >= WM_KEYFIRST && r->Event.message <= WM_KEYLAST &&
        VirtualKeyOf(r->Event) == VK_CANCEL)
        Guarded([r] { r->SetState(rsIdle); });
    return 0;
}

LRESULT JournalPlaybackProc(int Code, WPARAM wParam, LPARAM lParam) {
    TRecorder* const r = TheRecorder;
    if (!r)
        return 0;
    if (Code < 0)
        return CallNextHookEx(r->Hook, Code, wParam, lParam);
    switch (Code) {
    case HC_GETNEXT: {
        std::int32_t delay = 0;
        if (!r->FirstEventPending)
            delay = static_cast<std::int32_t>(r->Event.time - GetTickCount());
        std::memcpy(reinterpret_cast<void*>(lParam), &r->Event, sizeof(EVENTMSG));
        return delay > 0 ? delay : 0;
    }
    case HC_SKIP:
        r->FirstEventPending = false;
        // A trailing partial record counts as the end.
        if (r->Stream.Position() < r->Stream.Size() &&
            r->Stream.Size() - r->Stream.Position() >= RecordingStream::RecordSize) {
            ReadEvent(r->Stream, r->Event);
            // An offset stamped before the start wrapped round to a huge value: due at once.
            if (static_cast<std::int32_t>(r->Event.time) < 0)
                r->Event.time = r->StartTime;
            else
                r->Event.time = (r->Event.time / 100) * static_cast<DWORD>(r->Speed) + r->StartTime;
        } else {
            Guarded([r] { r->SetState(rsIdle); });
        }
        return 0;
    default:
        if (lParam)
            std::memcpy(reinterpret_cast<void*>(lParam), &r->Event, sizeof(EVENTMSG));
        return CallNextHookEx(r->Hook, Code, wParam, lParam);
    }
}
