#include "cli/exact_player.h"

#include "base/exception.h"

#include <cstring>

namespace {

ExactPlayer* Playing = nullptr;

} // namespace

LRESULT ExactPlaybackProc(int code, WPARAM wParam, LPARAM lParam) {
    ExactPlayer* const player = Playing;
    if (!player || code < 0)
        return CallNextHookEx(player ? player->hook_ : nullptr, code, wParam, lParam);
    switch (code) {
    case HC_GETNEXT: {
        const auto delay = static_cast<std::int32_t>(player->event_.time - GetTickCount());
        std::memcpy(reinterpret_cast<void*>(lParam), &player->event_, sizeof(EVENTMSG));
        return delay > 0 ? delay : 0;
    }
    case HC_SKIP:
        if (!player->ReadNext())
            player->End();
        return 0;
    default:
        return CallNextHookEx(player->hook_, code, wParam, lParam);
    }
}

ExactPlayer::~ExactPlayer() {
    ended_ = nullptr;
    Stop();
}

DWORD ExactPlayer::DueOffset(DWORD recordedOffset, int speed) {
    if (static_cast<std::int32_t>(recordedOffset) < 0)
        return 0;
    return static_cast<DWORD>(std::uint64_t{recordedOffset} * static_cast<std::uint64_t>(speed) /
                              100);
}

void ExactPlayer::Play() {
    if (hook_)
        throw Exception("Recorder: Not ready to play.");
    if (stream_.Size() < RecordingStream::RecordSize)
        throw Exception("Recorder: Nothing to play");
    start_ = GetTickCount();
    stream_.Rewind();
    ReadNext();
    Playing = this;
    hook_ = SetWindowsHookExA(WH_JOURNALPLAYBACK, ExactPlaybackProc, HInstance(), 0);
    if (!hook_) {
        Playing = nullptr;
        throw Exception("Playback hook cannot be created");
    }
}

bool ExactPlayer::ReadNext() {
    // A trailing partial record is never played.
    if (stream_.Size() - stream_.Position() < RecordingStream::RecordSize)
        return false;
    EventRecord record{};
    stream_.ReadRecord(record);
    event_ = EventOf(record);
    event_.time = start_ + DueOffset(record.time, speed_);
    return true;
}

void ExactPlayer::Stop() {
    if (hook_)
        End();
}

void ExactPlayer::End() {
    UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
    if (Playing == this)
        Playing = nullptr;
    if (ended_)
        ended_();
}
