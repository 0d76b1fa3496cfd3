#include "platform/Dispatch.h"

#include "core/Exceptions.h"

#include <new>

namespace {
ExceptionHandler &exceptionHandler()
{
    static ExceptionHandler handler;
    return handler;
}
} // namespace

void setExceptionHandler(ExceptionHandler handler)
{
    exceptionHandler() = std::move(handler);
}

void HandleException()
{
    // A copy, so that a handler installed while an error box is open cannot pull this one
    // from under its own call.
    const ExceptionHandler show = exceptionHandler();
    if (!show)
        return;
    try {
        throw;
    } catch (const Exception &error) {
        show(error);
    } catch (const std::bad_alloc &) {
        show(EOutOfMemory());
    } catch (...) {
        show(Exception());
    }
}
