#pragma once
// Shared by the window tests: an application object whose error boxes are recorded instead
// of shown, typing helpers that send each character as a real key event, and a grid's texts.
#include "platform/Application.h"
#include "platform/StringGrid.h"
#include "SeparatorScope.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>

struct ErrorBox {
    QString caption;
    QString text;
};

// Installs an application object titled `title`; error boxes go to `boxes`.
class TestApplication {
public:
    explicit TestApplication(const QString &title)
    {
        m_app.Title = title;
        m_previous = ::Application;
        ::Application = &m_app;
        setErrorSink([this](const QString &caption, const QString &text) {
            boxes.push_back({caption, text});
        });
    }
    ~TestApplication()
    {
        // A later one may have taken over already (a failed init() skips cleanup()).
        if (::Application != &m_app)
            return;
        setErrorSink(nullptr);
        ::Application = m_previous;
    }
    TestApplication(const TestApplication &) = delete;
    TestApplication &operator=(const TestApplication &) = delete;

    TApplication &app() { return m_app; }
    std::vector<ErrorBox> boxes;

private:
    TApplication m_app;
    TApplication *m_previous = nullptr;
};

// Types each character of `text` into `widget` as a key press, as a keyboard would
// (Qt::Key_unknown with the character as its text; backspace and Enter with their keys).
// With no widget each character goes to the widget that has the focus at that moment (a
// grid's cell editor once typing has opened it); the window must then be active.
inline void typeText(QWidget *target, const QString &text)
{
    for (QChar c : text) {
        QWidget *widget = target ? target : QApplication::focusWidget();
        Qt::Key key = Qt::Key_unknown;
        if (c == QLatin1Char('\r'))
            key = Qt::Key_Return;
        else if (c == QLatin1Char('\b'))
            key = Qt::Key_Backspace;
        else if (c == QLatin1Char('\t'))
            key = Qt::Key_Tab;
        else if (c == QChar(0x1b))
            key = Qt::Key_Escape;
        else if (c.unicode() < 0x80 && c.isLetterOrNumber())
            key = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

inline void pressEnter(QWidget *widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
}

// Every cell text of the grid's rows, one line "name[col,row]=text" a cell, and its row count.
inline QStringList gridState(const TStringGrid *grid)
{
    QStringList lines{QStringLiteral("%1.RowCount=%2").arg(grid->objectName()).arg(grid->RowCount())};
    for (int r = 0; r < grid->RowCount(); ++r)
        for (int c = 0; c < grid->ColCount(); ++c)
            lines << QStringLiteral("%1[%2,%3]=%4").arg(grid->objectName()).arg(c).arg(r).arg(grid->Cells(c, r));
    return lines;
}
