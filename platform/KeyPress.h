#pragma once
// Key-press handlers see every character a key event types and may change it or swallow it
// (set it to the null character), as the designed key events do. Keys that type no
// character, and Tab and Escape, which act as commands, are not shown to the handler.
#include <QChar>
#include <QKeyEvent>
#include <functional>
#include <memory>

using KeyPressHandler = std::function<void(QChar &key)>;

struct FilteredKey {
    bool swallowed = false;
    // The event to deliver in place of the original when the handler changed the character.
    std::unique_ptr<QKeyEvent> replacement;
};

// Runs `handler` (through the dispatch) on each character that `event` types.
FilteredKey filterKeyPress(QKeyEvent *event, const KeyPressHandler &handler);

// For editors whose Ctrl+letter characters go to a key-press handler: a line edit claims
// some Ctrl keys for its own editing (Ctrl+E, end of line, on X11), so that a menu shortcut
// would never fire while it has the focus. True when `event` is such a claim, now declined.
bool leaveShortcutToMenu(QEvent *event);
