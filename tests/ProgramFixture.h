#pragma once
// A fresh program for each test: its windows created in the order its entry routine creates
// them (the main window first), error boxes recorded, the main window shown and active. When
// the fixture goes, the windows go with it and the program's global window pointers are
// cleared, so no test can reach a window of the test before.
#include "TestSupport.h"

#include <functional>
#include <memory>
#include <vector>

template <class MainForm, class... OtherForms>
class ProgramFixture {
public:
    ProgramFixture(const QString &title, MainForm *&mainForm, OtherForms *&...otherForms)
        : m_app(std::make_unique<TestApplication>(title)), m_main(mainForm)
    {
        create(mainForm);
        (create(otherForms), ...);
        mainForm->Show();
        QApplication::setActiveWindow(mainForm);
    }
    ~ProgramFixture()
    {
        m_app.reset();
        for (const auto &forget : m_forget)
            forget();
    }
    ProgramFixture(const ProgramFixture &) = delete;
    ProgramFixture &operator=(const ProgramFixture &) = delete;

    bool active() const { return QTest::qWaitForWindowActive(m_main); }
    std::vector<ErrorBox> &boxes() { return m_app->boxes; }

    // Types a count into the count field and presses Enter.
    void enterCount(const QString &count)
    {
        m_main->Edit1->clear();
        typeText(m_main->Edit1, count + QLatin1Char('\r'));
    }

private:
    // Creates a window into its global pointer, and clears that pointer again when the
    // fixture goes unless a later fixture has set it since (a failed init() skips cleanup(),
    // so an old fixture can outlive the start of the next).
    template <class Form>
    void create(Form *&reference)
    {
        m_app->app().CreateForm(reference);
        Form *created = reference;
        m_forget.push_back([&reference, created] {
            if (reference == created)
                reference = nullptr;
        });
    }

    std::unique_ptr<TestApplication> m_app;
    MainForm *&m_main;
    std::vector<std::function<void()>> m_forget;
};
