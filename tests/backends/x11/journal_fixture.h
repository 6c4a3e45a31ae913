// A fresh TheRecorder on the X11 backend for every test, on the display the test run
// started, with the recorder's state changes and the app messages collected. The app-message
// sink stops the recorder on WM_CANCELJOURNAL, as the programs do, after noting whether the
// backend had already removed the recorder's hook, as the system does when it cancels.
#pragma once

// Before Xlib's headers, whose macros (None, Bool, Status) would break them.
#include <gtest/gtest.h>

#include "key_steps.h"
#include "wait_until.h"

#include "test_display.h"

#include "engine/recorder.h"
#include "journal/event_vocabulary.h"
#include "test_recorder.h"
#include "x11_test_journal.h"

#include <memory>
#include <vector>

// Keycodes of Xvfb's default keyboard (US layout, evdev key numbers).
enum Keycode : unsigned {
    KcEscape = 9,
    Kc1 = 10,
    KcTab = 23,
    KcReturn = 36,
    KcControlL = 37,
    KcA = 38,
    KcShiftL = 50,
    KcShiftR = 62,
    KcAltL = 64,
    KcSpace = 65,
    KcF1 = 67,
    KcF4 = 70,
    KcF10 = 76,
    KcKeypad7 = 79,
    KcLevel3Shift = 92, // AltGr
    KcF12 = 96,
    KcKeypadEnter = 104,
    KcControlR = 105,
    KcKeypadDivide = 106,
    KcAltR = 108,
    KcHome = 110,
    KcUp = 111,
    KcPageUp = 112,
    KcLeft = 113,
    KcDelete = 119,
    KcPause = 127,
};

// A key record as the backend makes it.
inline EventRecord KeyRecord(UINT message, UINT virtualKey, UINT scanCode, bool extended = false,
                             DWORD time = 0) {
    return EventRecord{message, (scanCode << 8) | virtualKey,
                       scanCode | (extended ? ExtendedKeyFlag : 0), time, 0};
}

inline EventRecord MouseRecord(UINT message, int x, int y, DWORD time = 0, DWORD hwnd = 0) {
    return EventRecord{message, static_cast<UINT>(x), static_cast<UINT>(y), time, hwnd};
}

class X11JournalTest : public ::testing::Test {
public:
    void SetUp() override {
        RenewRecorder();
        journal = std::make_unique<X11TestJournal>();
        SetJournalBackend(&journal->emulation);
        TheRecorder->OnChange = [this](TRecorderState state) { changes.push_back(state); };
        SetAppMessageSink([this](UINT message) {
            messages.push_back(message);
            if (message == WM_CANCELJOURNAL) {
                hookGoneOnCancel.push_back(UnhookWindowsHookEx(TheRecorder->Hook) == FALSE);
                TheRecorder->Stop();
            }
        });
    }

    void TearDown() override {
        QuietRecorder();
        SetAppMessageSink(nullptr);
        journal.reset();
    }

    TRecorder& recorder() { return *TheRecorder; }

    std::vector<EventRecord> Records() { return RecorderRecords(); }

    bool WaitForRecords(std::size_t count) {
        return WaitUntil([&] { return recorder().Stream.Size() >= count * sizeof(EventRecord); });
    }

    // Records `steps` typed on the display, until `count` records have come.
    std::vector<KeyFields> RecordKeys(const Steps& steps, std::size_t count) {
        recorder().Record(false);
        for (const auto& [keycode, down] : steps)
            input.Key(keycode, down);
        input.Sync();
        EXPECT_TRUE(WaitForRecords(count));
        recorder().Stop();
        std::vector<KeyFields> keys;
        for (const EventRecord& record : Records())
            keys.emplace_back(record.message, record.paramL, record.paramH);
        return keys;
    }

    void Load(const std::vector<EventRecord>& records) {
        recorder().Stream.Clear();
        for (const EventRecord& record : records)
            recorder().Stream.AppendRecord(record);
    }

    TestDisplay input;
    std::unique_ptr<X11TestJournal> journal;
    std::vector<TRecorderState> changes;
    std::vector<UINT> messages;
    std::vector<bool> hookGoneOnCancel;
};
