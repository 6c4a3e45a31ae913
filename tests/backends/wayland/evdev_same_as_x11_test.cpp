// One key press, one record, whichever desktop saw it: the same keys typed on a real X
// server (the test run's own Xvfb, recorded by the X11 backend) and fed to the Wayland
// backend as the kernel's input events make the same records. Both read the keys with a
// US layout, Xvfb's default and xkbcommon's.
#include "journal_fixture.h"
#include "key_steps.h"

#include "backends/wayland/evdev_translator.h"
#include "keys/key_map.h"

#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

std::vector<KeyFields> FedToWayland(const Steps& steps) {
    setenv("XKB_DEFAULT_LAYOUT", "us", 1);
    EvdevTranslator translator(0, 0, 1280, 1024);
    unsetenv("XKB_DEFAULT_LAYOUT");
    std::vector<EVENTMSG> records;
    for (const auto& [keycode, down] : steps) {
        input_event event{};
        event.type = EV_KEY;
        event.code = static_cast<unsigned short>(keycode - XKeycodeOffset);
        event.value = down ? 1 : 0;
        translator.Translate(event, records);
    }
    std::vector<KeyFields> keys;
    for (const EVENTMSG& record : records)
        keys.emplace_back(record.message, record.paramL, record.paramH);
    return keys;
}

} // namespace

TEST_F(X11JournalTest, KeysFedToWaylandMakeTheRecordsTheyMakeOnX11) {
    struct Case {
        const char* name;
        Steps steps;
    };
    const Case cases[] = {
        {"letters and digits", Taps({KcA, Kc1})},
        {"shifted letter", Chord({KcShiftL}, KcA)},
        {"right shift", Taps({KcShiftR})},
        {"Alt makes system keys", Chord({KcAltL}, KcF4)},
        {"Ctrl with Alt does not", Chord({KcControlL, KcAltL}, KcA)},
        {"F10", Taps({KcF10})},
        {"right Ctrl and Alt", Taps({KcControlR, KcAltR})},
        {"AltGr", Chord({KcLevel3Shift}, KcA)},
        {"editing keys", Taps({KcLeft, KcUp, KcDelete, KcHome, KcPageUp})},
        {"keypad", Taps({KcKeypad7, KcKeypadEnter, KcKeypadDivide})},
        {"function keys", Taps({KcF1, KcF12})},
        {"Escape, Return, space, Tab, Pause", Taps({KcEscape, KcReturn, KcSpace, KcTab, KcPause})},
        // The recording's own end: what follows is not recorded.
        {"Ctrl+Break", {{KcControlL, true}, {KcPause, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<KeyFields> wayland = FedToWayland(c.steps);
        EXPECT_EQ(RecordKeys(c.steps, wayland.size()), wayland);
        for (const auto& [keycode, down] : c.steps)
            input.Key(keycode, false);
    }
}
