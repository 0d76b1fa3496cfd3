#include "platform/Dispatch.h"

#include "core/Exceptions.h"
#include "platform/Application.h"
#include "platform/Forms.h"

#include <QMessageBox>
#include <new>

namespace {
ErrorSink &errorSink()
{
    static ErrorSink sink;
    return sink;
}
} // namespace

void setErrorSink(ErrorSink sink)
{
    errorSink() = std::move(sink);
}

void showErrorBox(const QString &caption, const QString &text)
{
    if (errorSink()) {
        errorSink()(caption, text);
        return;
    }
    QWidget *parent = Application ? Application->MainForm() : nullptr;
    createErrorBox(caption, text, parent && parent->isVisible() ? parent : nullptr)->exec();
}

void HandleException()
{
    if (!Application)
        return;
    try {
        throw;
    } catch (const Exception &error) {
        Application->ShowException(error);
    } catch (const std::bad_alloc &) {
        Application->ShowException(EOutOfMemory());
    } catch (...) {
        Application->ShowException(Exception());
    }
}
