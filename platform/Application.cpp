#include "platform/Application.h"

#include "platform/Forms.h"
#include "platform/Translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

TApplication *Application = nullptr;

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

std::unique_ptr<QMessageBox> createErrorBox(const QString &caption, const QString &text, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    // Some desktop themes give standard buttons an icon; the designed box has a plain OK.
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        ok->setIcon(QIcon());
    return box;
}

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

TApplication::TApplication()
{
    // What dispatch() catches goes to the program's application object, the one ::Application
    // points to at that moment (tests put their own in its place); with none, nothing shows.
    setExceptionHandler([](const Exception &error) {
        if (::Application)
            ::Application->ShowException(error);
    });
}

TApplication::~TApplication()
{
    // Windows go in the reverse order of their creation, the main window last.
    while (!m_forms.empty()) {
        delete m_forms.back();
        m_forms.pop_back();
    }
}

void TApplication::Initialize()
{
    m_translators = installRussianTranslations();
}

void TApplication::adopt(TForm *form)
{
    m_forms.push_back(form);
    if (!m_mainForm) {
        m_mainForm = form;
        m_mainForm->markAsMainForm();
    }
}

void TApplication::runCreateEvent(TForm *form)
{
    if (form->OnCreate)
        dispatch(form->OnCreate);
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    QApplication::setQuitOnLastWindowClosed(false);
    m_mainForm->Show();
    QApplication::exec();
}

void TApplication::ShowException(const Exception &error) const
{
    showErrorBox(Title, errorBoxText(error.Message()));
}

int runGuarded(const std::function<void()> &steps) noexcept
{
    try {
        try {
            steps();
        } catch (const Exception &error) {
            Application->ShowException(error);
        } catch (...) {
            Application->ShowException(Exception());
        }
    } catch (...) {
        // The error box itself failed; the program still ends normally.
    }
    return 0;
}
