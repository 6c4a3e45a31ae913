/*
 * Clears the editor, builds the whole list, then hands it over in one call.
 */
#include "window_logic/number_list_fill.h"

#include "window_logic/busy_after.h"
#include "window_logic/number_list.h"

#include <string>

void FillNumberList(NumberListEditor& editor, std::string_view pattern, std::int32_t start,
                    std::int32_t step, std::int32_t stop, std::chrono::milliseconds busyAfter) {
    // Cleared first, so step 0 or a thrown build leaves the editor empty.
    editor.SetListText({});
    if (step == 0)
        return;
    // Polling from the build's progress callback lets the cursor appear mid-fill.
    BusyAfter busy(busyAfter, [&editor](bool shown) { editor.SetBusy(shown); });
    {
        const std::string text =
            BuildNumberList(pattern, start, step, stop, [&busy] { busy.Poll(); });
        busy.Poll();
        editor.SetListText(text);
    }
    editor.FocusList();
}
