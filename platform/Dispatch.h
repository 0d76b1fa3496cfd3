#pragma once
// How a handler's error reaches the user. A handler may throw the classes of Exceptions.h;
// every bound handler runs through dispatch(), which catches whatever it throws and hands it
// to the exception handler that the application object installs when it is made (the error
// box, TApplication::ShowException), so no exception ever unwinds through Qt code.
#include <QObject>
#include <functional>

class Exception;

// The sender a handler is given.
using TObject = QObject;

// Shows a caught error to the user.
using ExceptionHandler = std::function<void(const Exception &error)>;
void setExceptionHandler(ExceptionHandler handler);

// Shows the exception in flight (call inside a catch block) through the installed handler:
// an Exception as it is, a failed allocation as EOutOfMemory, any other object as an
// Exception with an empty text. With no handler installed it shows nothing.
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
