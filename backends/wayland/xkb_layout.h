// The keyboard layout that key codes are read with on Wayland, through xkbcommon: the one
// the XKB_DEFAULT_LAYOUT (and _MODEL, _VARIANT, _OPTIONS) variables name, else xkbcommon's
// default. It follows the keys that go down and up, so that a key's symbol is the one it
// types with the modifiers and group in effect.
#pragma once

#include <memory>
#include <string>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

class XkbLayout {
public:
    // Check Ready(): the layout may be unknown to xkbcommon.
    XkbLayout();
    ~XkbLayout();
    XkbLayout(const XkbLayout&) = delete;
    XkbLayout& operator=(const XkbLayout&) = delete;

    bool Ready() const { return state_ != nullptr; }

    // The symbol the key with the kernel's `inputCode` types now, and its plain one.
    unsigned long Typed(unsigned inputCode) const;
    unsigned long Base(unsigned inputCode) const;
    // The key went down or up.
    void Update(unsigned inputCode, bool down);
    // Whether some key of the layout types `keysym`, at any level.
    bool Types(unsigned long keysym) const;

private:
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
};
