#pragma once
// How a handler's error reaches the user. A handler may throw the classes of Exceptions.h;
// every bound handler runs through dispatch(), which catches whatever it throws and shows it
// in the error box, so no exception ever unwinds through Qt code.
#include <QObject>
#include <QString>
#include <functional>

// The sender a handler is given.
using TObject = QObject;

// Where error boxes go: the real modal box by default, a recorder in tests.
using ErrorSink = std::function<void(const QString &caption, const QString &text)>;
void setErrorSink(ErrorSink sink);
// Shows an error box with this caption and text: the sink's, or the real one over the main
// window.
void showErrorBox(const QString &caption, const QString &text);

// Shows the exception in flight (call inside a catch block) in the error box captioned with
// the application's title: an Exception with its text, a failed allocation as "Out of
// memory", any other object with an empty text. Without an application object it shows
// nothing.
void HandleException();

// Runs a handler; what it throws is shown in the error box and the program goes on.
template <class Handler>
void dispatch(Handler &&handler) noexcept
{
    try {
        handler();
    } catch (...) {
        HandleException();
    }
}
