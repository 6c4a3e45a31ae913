// What a desktop backend provides so that the journal emulation can run on it: capture of
// the desktop's input in the journal's vocabulary, injection of played events, and release
// of what a playback holds. A device knows nothing of hooks; the emulation
// (journal_emulation.h) decides who gets which input and when the hooks go.
#pragma once

#include "journal/journal.h"

#include <cstdint>
#include <optional>
#include <string>

// One input event of the desktop as a journal record, its time on the tick clock.
struct CapturedInput {
    EVENTMSG record;
    // Made by this device's own playback: its echo is never the user's cancel.
    bool injected = false;
    // A Ctrl key was down when the event happened.
    bool controlHeld = false;
};

class InputDeviceListener {
public:
    // A mark put into the input stream came through it: the input before it is done.
    virtual void OnMark(std::uint32_t mark) = 0;
    virtual void OnInput(const CapturedInput& input) = 0;
    // The desktop went away, or its input can no longer be captured or injected.
    virtual void OnLost() = 0;

protected:
    ~InputDeviceListener() = default;
};

class InputDevice {
public:
    virtual ~InputDevice() = default;

    // Where captured input goes; set once, before Open().
    virtual void SetListener(InputDeviceListener* listener) = 0;

    enum class Use { Recording, Playback };
    // Connects to the desktop for this use unless connected so; false when the desktop
    // cannot be reached, or its input cannot be captured for a recording or played into for
    // a playback. A device found lost here reports OnLost() first, then connects anew.
    virtual bool Open(Use use) = 0;
    // Disconnects; captured input not delivered yet is dropped.
    virtual void Close() = 0;

    // Captures input (unless it does already) and puts a mark into the stream, which comes
    // through after all input made before. Nothing when capture cannot start. A device that
    // cannot capture still hands out marks, for the playback hook.
    virtual std::optional<std::uint32_t> StartCapture() = 0;
    virtual void StopCapture() = 0;
    // Delivers what has arrived, without waiting; for a program that will not return to
    // its loop.
    virtual void DeliverArrived() = 0;

    // A playback starts.
    virtual void BeginPlayback() = 0;
    virtual void Inject(const EVENTMSG& event) = 0;
    // Waits until the desktop has taken what was injected; false when it refused some of it.
    virtual bool Flush() = 0;
    // Lets go of every key and button the playback holds.
    virtual void ReleaseHeld() = 0;

    virtual DWORD TickCount() = 0;
    // Whether the user's own keys reach the device while it is open, so that the journal
    // sees Ctrl+Esc and Ctrl+Break wherever the user presses them.
    virtual bool ReadsUserKeys() const = 0;
    // Why the desktop's own record of what this device injects cannot be captured (its echo,
    // marked `injected`), so that nothing here can tell what a playback really delivered;
    // empty where it can.
    virtual std::string OwnInputUnseen() const = 0;
    // Why the user's input cannot be captured while a playback runs; empty where it can.
    virtual std::string UserInputUnseen() const = 0;

    // Why the last Open() failed, in words that tell the user what to do; empty where the
    // hook's own failure says enough.
    virtual std::string Problem() const = 0;
    // What the user should know about a playback that no error says (where the desktop drops
    // its input without one: a window it cannot reach, keys its layout cannot type), once;
    // empty afterwards. Most desktops have nothing to say.
    virtual std::string TakeNotice() { return {}; }
};
