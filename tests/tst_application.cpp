// The error box (caption and full-stop rule), the event dispatch and the form show rules.
#include "platform/Forms.h"
#include "TestSupport.h"

#include <QScreen>
#include <new>

// A window whose create event reports what it found in its global instance, then fails.
class CreatedForm : public TForm {
public:
    // Static so that the create event, a lambda that captures nothing, can reach them; both keep
    // their values across tests, as nothing resets them.
    static CreatedForm *instance;
    static CreatedForm *seenByCreateEvent;
    CreatedForm()
    {
        // Records the global pointer first and only then throws, so the test can check both that
        // CreateForm had set the pointer before the event ran and that the throw became an error
        // box.
        OnCreate = [] {
            seenByCreateEvent = instance;
            throw EConvertError(QStringLiteral("create failed"));
        };
    }
};
CreatedForm *CreatedForm::instance = nullptr;
CreatedForm *CreatedForm::seenByCreateEvent = nullptr;

class tst_Application : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test with a _data partner runs once per row that partner adds, with QFETCH reading that
    // row's columns.
    void errorBoxText_data();
    void errorBoxText();
    void dispatchShowsWhatIsThrown_data();
    void dispatchShowsWhatIsThrown();
    void guardedEntry_data();
    void guardedEntry();
    void showRunsOnShowOnlyWhenHidden();
    void errorInShowStillShowsWindow();
    void closeHidesSecondaryWindow();
    void createEventFindsItsWindow();
    void centredOnFirstShowOnly();
    void centredOverMainWindow();
    void fixedClientSize();
};

void tst_Application::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    // The stop follows a letter (Cyrillic too), a digit or a slash, but not a stop, an apostrophe
    // or a comma, and an empty message gets none: "code 5" becomes "code 5.", while "a," stays as
    // it is.
    QTest::newRow("letter gets a stop") << "Floating point overflow" << "Floating point overflow.";
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("stop is not doubled") << "Done." << "Done.";
    QTest::newRow("apostrophe comes before the stop") << "'x'" << "'x'";
    QTest::newRow("digit comes after the stop") << "code 5" << "code 5.";
    QTest::newRow("slash comes after the stop") << "a/" << "a/.";
    QTest::newRow("comma comes before the stop") << "a," << "a,";
    QTest::newRow("Cyrillic letter") << "ошибка" << "ошибка.";
}

void tst_Application::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(::errorBoxText(message), text);
}

void tst_Application::dispatchShowsWhatIsThrown_data()
{
    // `kind` picks what the step throws: 0 a conversion error, 1 a math error, 2 a plain int, any
    // other value std::bad_alloc.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("conversion error") << 0 << "'x' is not a valid floating point value.";
    QTest::newRow("math error") << 1 << "Invalid floating point operation.";
    QTest::newRow("foreign object shows an empty text") << 2 << "";
    QTest::newRow("failed allocation") << 3 << "Out of memory.";
}

void tst_Application::dispatchShowsWhatIsThrown()
{
    QFETCH(int, kind);
    // The title given here is the caption every recorded box must carry.
    TestApplication app(QStringLiteral("ДРОМБ 9"));
    bool after = false;
    // The step throws in every row; dispatch must turn that into exactly one box and not let it
    // escape the test.
    dispatch([&] {
        switch (kind) {
        case 0:
            throw EConvertError(QStringLiteral("'x' is not a valid floating point value"));
        case 1:
            throw EInvalidOp();
        case 2:
            throw 42;
        default:
            throw std::bad_alloc();
        }
        // Reached only if no throw happened; the check below proves the step stopped at its throw.
        after = true;
    });
    QVERIFY(!after);
    QCOMPARE(app.boxes.size(), size_t(1));
    QCOMPARE(app.boxes[0].caption, QStringLiteral("ДРОМБ 9"));
    QFETCH(QString, text);
    QCOMPARE(app.boxes[0].text, text);
}

void tst_Application::guardedEntry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("steps that finish show nothing") << 0 << QStringList{};
    QTest::newRow("an error shows its text") << 1 << QStringList{"Resource TFORM1 not found."};
    QTest::newRow("anything else shows an empty text") << 2 << QStringList{""};
}

void tst_Application::guardedEntry()
{
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    TestApplication app(QStringLiteral("ДРОМБ 10"));
    // In all three rows the guarded entry returns 0, whether the step finishes, throws an
    // Exception or throws a foreign object; only the boxes differ.
    const int result = runGuarded([kind] {
        if (kind == 1)
            throw Exception(QStringLiteral("Resource TFORM1 not found"));
        if (kind == 2)
            throw std::string("not an error class");
    });
    QCOMPARE(result, 0);
    QStringList shown;
    for (const ErrorBox &box : app.boxes) {
        QCOMPARE(box.caption, QStringLiteral("ДРОМБ 10"));
        shown << box.text;
    }
    QCOMPARE(shown, texts);
}

// Show on a minimized but visible window restores it without running OnShow again (count stays 1);
// after Close hides it, the next Show counts again, giving 2.
void tst_Application::showRunsOnShowOnlyWhenHidden()
{
    TestApplication app(QStringLiteral("T"));
    TForm form;
    int shows = 0;
    form.OnShow = [&] { ++shows; };
    form.Show();
    form.showMinimized();
    form.Show();
    QCOMPARE(shows, 1);
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    form.Close();
    QVERIFY(!form.isVisible());
    form.Show();
    QCOMPARE(shows, 2);
}

// An exception from OnShow is shown as a box, yet the window still ends up visible.
void tst_Application::errorInShowStillShowsWindow()
{
    TestApplication app(QStringLiteral("ДРОМБ 9"));
    TForm form;
    form.OnShow = [] { throw EZeroDivide(); };
    form.Show();
    QVERIFY(form.isVisible());
    QCOMPARE(app.boxes.size(), size_t(1));
    QCOMPARE(app.boxes[0].text, QStringLiteral("Floating point division by zero."));
}

// The first form created becomes the main form; Close on any later one only hides it, so it can be
// shown again.
void tst_Application::closeHidesSecondaryWindow()
{
    TestApplication app(QStringLiteral("T"));
    TForm *main = nullptr;
    TForm *other = nullptr;
    app.app().CreateForm(main);
    app.app().CreateForm(other);
    QVERIFY(main->isMainForm());
    QVERIFY(!other->isMainForm());
    other->Show();
    other->Close();
    QVERIFY(!other->isVisible());
    other->Show();
    QVERIFY(other->isVisible());
}

// The failing create event yields one box with a stop appended, and creation of the next form
// still goes on.
void tst_Application::createEventFindsItsWindow()
{
    TestApplication app(QStringLiteral("T"));
    TForm *other = nullptr;
    app.app().CreateForm(CreatedForm::instance);
    app.app().CreateForm(other);
    QCOMPARE(CreatedForm::seenByCreateEvent, CreatedForm::instance);
    QCOMPARE(app.boxes.size(), size_t(1));
    QCOMPARE(app.boxes[0].text, QStringLiteral("create failed."));
    QVERIFY(other);
}

// The first Show centres the frame on the primary screen's available area, allowing 3 pixels;
// after a move, Close and Show, the moved position stays.
void tst_Application::centredOnFirstShowOnly()
{
    TestApplication app(QStringLiteral("T"));
    TForm form;
    form.SetBorderStyle(bsSingle);
    form.SetPosition(poScreenCenter);
    form.SetClientSize(300, 200);
    form.Show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(form.frameGeometry().center().x() - area.center().x()) <= 3);
    form.move(10, 20);
    form.Close();
    form.Show();
    QCOMPARE(form.pos(), QPoint(10, 20));
}

// The dialog's frame centre must lie within 4 pixels (|dx| + |dy|) of the main window's, with the
// offset printed when it does not.
void tst_Application::centredOverMainWindow()
{
    TestApplication app(QStringLiteral("T"));
    TForm *main = nullptr;
    TForm *dialog = nullptr;
    app.app().CreateForm(main);
    app.app().CreateForm(dialog);
    main->SetBorderStyle(bsSingle);
    main->SetClientSize(500, 400);
    main->Show();
    main->move(40, 60);
    dialog->SetBorderStyle(bsDialog);
    dialog->SetPosition(poMainFormCenter);
    dialog->SetClientSize(200, 100);
    dialog->Show();
    const QPoint offset = dialog->frameGeometry().center() - main->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
}

// With bsSingle the client size set before showing holds: a resize to 900 by 900 leaves it at 562
// by 483.
void tst_Application::fixedClientSize()
{
    TestApplication app(QStringLiteral("T"));
    TForm form;
    form.SetBorderStyle(bsSingle);
    form.SetClientSize(562, 483);
    form.Show();
    QCOMPARE(form.ClientWidth(), 562);
    QCOMPARE(form.ClientHeight(), 483);
    form.resize(900, 900);
    QCOMPARE(form.ClientWidth(), 562);
    QCOMPARE(form.ClientHeight(), 483);
}

// A full QApplication main, as these tests create widgets and read the primary screen.
QTEST_MAIN(tst_Application)
#include "tst_application.moc"
