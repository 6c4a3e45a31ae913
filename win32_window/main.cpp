// Belvo on Windows, the window program: one loop for the window's messages and the journal's
// timers and input, the recorder existing before the window and outliving it. The window is
// detached from the recorder, and the recorder stopped, while the loop and the desktop still
// exist.
#include "backends/desktop.h"
#include "engine/recorder.h"
#include "journal/journal_emulation.h"
#include "system/program_event_loop.h"
#include "win32_window/belvo_window.h"
#include "win32_window/logic_actions.h"
#include "window_logic/command.h"
#include "window_logic/error_text.h"
#include "window_logic/kept_recording.h"
#include "window_logic/main_window_logic.h"

#include <memory>
#include <optional>
#include <string>

int main() {
    const std::unique_ptr<Desktop> desktop = Desktop::Connect();
    ProgramEventLoop loop;
    JournalEmulation journal(loop, desktop->MakeInputDevice(loop));
    JournalBackend* const previousBackend = SetJournalBackend(&journal);

    BelvoWindow window;
    MainWindowLogic logic(window);
    // The window behind the box shows what the failure left; what the desktop said of a
    // refused hook is what the user can act on.
    auto showError = [&window, &journal](const std::string& message) {
        RunFailureRefresh();
        std::string text = message;
        if (const std::string refusal = journal.TakeHookRefusal(); !refusal.empty())
            text += ": " + refusal;
        window.ShowError(ErrorMessageText(std::move(text)));
    };
    // At the session's end the recording under way is kept for the next start, and nothing
    // the playback holds stays down.
    LogicActions actions(
        logic, showError, [&loop] { loop.Quit(0); },
        [&journal] {
            journal.TakeArrivedInput();
            KeepRecordingUnderWay(false);
            journal.ReleaseHeld();
        });
    // Reported from inside a journal callback: shown once the callback is done.
    SetRecorderErrorReport([&loop, showError](const std::string& message) {
        loop.Post([showError, message] { showError(message); });
    });
    // The system's cancel reaches the window as a message posted to the program.
    SetAppMessageSink([&loop, &logic, &actions](UINT message) {
        loop.Post([&logic, &actions, message] {
            RunCommand([&logic, message] { logic.AppMessage(message); });
            actions.ShowKeptFailure();
        });
    });
    loop.SetMessageFilter([&window, &journal](tagMSG& message) {
        // The hooks saw the input that came before this message: it reaches the recording
        // first, also when the loop would have delivered it only after the message (a quick
        // click on the stop button would otherwise lose the keys typed just before it).
        journal.TakeArrivedInput();
        return window.FilterMessage(message);
    });

    window.Create(actions);
    RunCommand([&logic] { logic.Start(); });
    window.Show();
    // What the last session cut short, loaded as Yükle would; the notice once the loop runs.
    RunCommand([&logic, &loop, &window] {
        const std::optional<std::string> recovered =
            LoadKeptRecording([&logic](const std::string& kept) { logic.LoadRecording(kept); });
        if (recovered)
            loop.Post(
                [&window, text = KeptRecordingNotice + *recovered] { window.ShowNotice(text); });
    });
    actions.ShowKeptFailure();
    const int result = loop.Run();

    loop.SetMessageFilter(nullptr);
    TheRecorder->OnChange = nullptr;
    TheRecorder->Stop();
    SetAppMessageSink(nullptr);
    SetRecorderErrorReport(nullptr);
    SetJournalBackend(previousBackend);
    return result;
}
