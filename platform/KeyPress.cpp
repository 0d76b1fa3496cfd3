#include "platform/KeyPress.h"

#include "platform/Dispatch.h"

namespace {
// Keys that act rather than type, although X11 gives some of them a character (Delete
// comes with U+007F).
bool isCommandKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape
           || key == Qt::Key_Delete;
}
} // namespace

FilteredKey filterKeyPress(QKeyEvent *event, const KeyPressHandler &handler)
{
    FilteredKey result;
    const QString typed = event->text();
    if (!handler || typed.isEmpty() || isCommandKey(event->key()))
        return result;

    QString passed;
    for (QChar key : typed) {
        dispatch([&] { handler(key); });
        if (!key.isNull())
            passed += key;
    }
    if (passed.isEmpty()) {
        result.swallowed = true;
    } else if (passed != typed) {
        // A changed character is delivered as a plain typed character, so no shortcut of the
        // original key applies to it.
        result.replacement = std::make_unique<QKeyEvent>(
            event->type(), passed.size() == 1 && passed[0] == QLatin1Char('\b') ? Qt::Key_Backspace
            : passed.size() == 1 && passed[0] == QLatin1Char('\r')               ? Qt::Key_Return
                                                                                 : Qt::Key_unknown,
            event->modifiers() & ~Qt::ControlModifier, passed, event->isAutoRepeat(), event->count());
    }
    return result;
}

bool leaveShortcutToMenu(QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!(key->modifiers() & Qt::ControlModifier) || (key->modifiers() & Qt::AltModifier))
        return false;
    event->ignore();
    return true;
}
