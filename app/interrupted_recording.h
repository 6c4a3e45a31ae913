// A recording under way when the program ends by a fault is kept in a recovery file rather
// than lost, for the next start to load. The faults: a termination signal, which ends the
// event loop; and the display going away, which ends the program from inside the loop, as
// Qt's X11 platform calls exit() when its connection breaks, so the recording is kept at
// exit too. The journal may notice the loss before Qt does and cancel the recording: the
// recorder is then idle, but still holds it.
#pragma once

#include <functional>

class InterruptedRecording {
public:
    // `takeLastInput` hands the input that reached the journal, but not yet the recorder, to
    // the recorder, and tells whether the journal lost the display under a recording. While
    // this object lives, an exit() keeps the recording; only one may live at a time.
    explicit InterruptedRecording(std::function<bool()> takeLastInput);
    ~InterruptedRecording();
    InterruptedRecording(const InterruptedRecording&) = delete;
    InterruptedRecording& operator=(const InterruptedRecording&) = delete;

    // Detaches the recorder from the window; then, if a recording is under way or was cut
    // short by the display, writes it to a recovery file and says where on the standard
    // error; then stops the recorder. Once only.
    void Keep();

private:
    std::function<bool()> takeLastInput_;
    bool kept_ = false;
};
