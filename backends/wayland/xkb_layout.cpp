#include "backends/wayland/xkb_layout.h"

#include <xkbcommon/xkbcommon.h>

namespace {
// XKB numbers the keys as the kernel's codes plus this.
constexpr unsigned XkbOffset = 8;
} // namespace

XkbLayout::XkbLayout() {
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context_)
        return;
    // Null names: the XKB_DEFAULT_* variables, else the library's defaults.
    keymap_ = xkb_keymap_new_from_names(context_, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap_)
        state_ = xkb_state_new(keymap_);
}

XkbLayout::~XkbLayout() {
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

unsigned long XkbLayout::Typed(unsigned inputCode) const {
    return state_ ? xkb_state_key_get_one_sym(state_, inputCode + XkbOffset) : 0;
}

unsigned long XkbLayout::Base(unsigned inputCode) const {
    if (!keymap_)
        return 0;
    const xkb_keysym_t* symbols = nullptr;
    const int count =
        xkb_keymap_key_get_syms_by_level(keymap_, inputCode + XkbOffset, 0, 0, &symbols);
    return count > 0 ? symbols[0] : 0;
}

bool XkbLayout::Types(unsigned long keysym) const {
    if (!keymap_)
        return false;
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap_);
         key <= xkb_keymap_max_keycode(keymap_); ++key)
        for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts_for_key(keymap_, key);
             ++layout)
            for (xkb_level_index_t level = 0;
                 level < xkb_keymap_num_levels_for_key(keymap_, key, layout); ++level) {
                const xkb_keysym_t* symbols = nullptr;
                const int count =
                    xkb_keymap_key_get_syms_by_level(keymap_, key, layout, level, &symbols);
                for (int i = 0; i < count; ++i)
                    if (symbols[i] == keysym)
                        return true;
            }
    return false;
}

void XkbLayout::Update(unsigned inputCode, bool down) {
    if (state_)
        xkb_state_update_key(state_, inputCode + XkbOffset, down ? XKB_KEY_DOWN : XKB_KEY_UP);
}
