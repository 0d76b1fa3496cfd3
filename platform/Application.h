#pragma once
// The layer over Qt that both programs' windows stand on. Its classes and operations carry
// the designed names (TApplication, TForm, TStringGrid, RowCount, Cells, ...) so the windows'
// handlers read as designed; inside the layer Qt style holds (types UpperCamel, functions
// lowerCamel, members m_).
//
// Errors: a handler may throw the classes of Exceptions.h; dispatch() catches them (Dispatch.h)
// and the application object, which installs itself there when it is made, shows them in
// the error box.
#include "core/Exceptions.h"
#include "platform/Dispatch.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMessageBox;
class QWidget;
class QTranslator;
class TForm;

// Where error boxes go: the real modal box by default, a recorder in tests.
using ErrorSink = std::function<void(const QString &caption, const QString &text)>;
void setErrorSink(ErrorSink sink);
// Shows an error box with this caption and text: the sink's, or the real one over the main
// window.
void showErrorBox(const QString &caption, const QString &text);

// The error box that the real sink shows modally: the caption, the text, the error icon and
// one OK button without an icon of its own. Tests look at it without running it.
std::unique_ptr<QMessageBox> createErrorBox(const QString &caption, const QString &text,
                                            QWidget *parent = nullptr);

// The error box's text for a message: a full stop is added when the message is not empty
// and its last character comes after "." in character code order.
QString errorBoxText(const QString &message);

class TApplication {
public:
    TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;
    ~TApplication();

    // QApplication is set up before the entry routine runs; this makes the program speak
    // Russian whatever the machine's locale: Qt's own dialogs and buttons, the file dialogs'
    // columns (Translations.h).
    void Initialize();
    // Kept so the entry routine reads as designed; nothing reads it. The main window is
    // always the one window the desktop lists, the others its transients (TForm::Show).
    bool MainFormOnTaskBar = true;
    // The caption of every error box.
    QString Title;

    // Creates a window owned by the application, hidden, and stores it in `reference`; then
    // runs its create event, so the event already finds the window there. An error in the
    // event is shown and start-up goes on. The first window created becomes the main window.
    template <class Form>
    void CreateForm(Form *&reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        adopt(form.release());
        runCreateEvent(reference);
    }

    // Shows the main window and runs the event loop until it is closed.
    void Run();
    TForm *MainForm() const { return m_mainForm; }

    // Shows an error in the error box captioned with Title.
    void ShowException(const Exception &error) const;

private:
    void adopt(TForm *form); // takes ownership
    static void runCreateEvent(TForm *form);
    std::vector<TForm *> m_forms; // owned; deleted in reverse order of creation
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    TForm *m_mainForm = nullptr;
};

// The program's application object; WinMain sets it. Tests may set their own.
extern TApplication *Application;

// The entry routine's guarded block around its steps (set up, create the windows, run the
// event loop): an Exception escaping them is shown in the error box with its text, any other
// thrown object with an empty text. Returns 0 in every case.
int runGuarded(const std::function<void()> &steps) noexcept;
