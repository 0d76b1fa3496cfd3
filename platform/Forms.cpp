/*
 * Implements the form base: a main window whose central widget is the client area where the
 * components sit. Client size, border style and position decide how the window is framed and where
 * it first appears. Show runs OnShow, ties secondary windows to the main one and places the window
 * once before showing it. Client resizes reach OnResize through an event filter, and closing the
 * main form quits the application.
 */
#include "platform/Forms.h"

#include "core/NumberText.h"
#include "platform/Application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

QFont designedFont(const QString &family, int pixelHeight, bool bold)
{
    // Where the designed family is missing, the nearest in width that Debian ships with
    // Cyrillic: Tahoma and MS Sans Serif are narrow (Liberation Sans), Verdana is wide
    // (DejaVu Sans, drawn after the same model).
    QFont font(family);
    if (family == QLatin1String("Verdana"))
        font.setFamilies({family, QStringLiteral("DejaVu Sans")});
    else
        font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

TForm::TForm(QWidget *parent)
    : QMainWindow(parent), m_client(new QWidget(this))
{
    setCentralWidget(m_client);
    m_client->installEventFilter(this);
    setFont(designedFont(QStringLiteral("Tahoma"), 11));
}

int TForm::ClientWidth() const
{
    return m_client->width();
}

int TForm::ClientHeight() const
{
    return m_client->height();
}

void TForm::SetClientSize(int width, int height)
{
    // For a sizeable window, the client's size is set as a temporary minimum so the layout yields
    // a window size hint that fits it. The minimum is then lifted so the user can shrink the
    // window again. SetClientSize(400, 300) gives a window that holds a 400 × 300 client below the
    // menu bar.
    if (m_borderStyle == bsSizeable) {
        m_client->setMinimumSize(0, 0);
        m_client->resize(width, height);
        m_client->setMinimumSize(width, height);
        layout()->activate();
        m_client->setMinimumSize(0, 0);
        resize(sizeHint());
    } else {
        // Other styles fix the client's size and let the layout fix the window to it, so the user
        // cannot resize it.
        m_client->setFixedSize(width, height);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
}

void TForm::setMinClientSize(int width, int height)
{
    m_client->setMinimumSize(width, height);
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    // Base flags shared by the framed styles; bsNone and bsDialog replace them outright.
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint;
    switch (style) {
    case bsNone:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    case bsSizeable:
        flags |= Qt::WindowMinMaxButtonsHint;
        break;
    case bsSingle:
        flags |= Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case bsDialog:
        flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
        break;
    }
    // Qt hides a visible widget when its flags change, so a style set after Show leaves the window
    // hidden until it is shown again.
    setWindowFlags(flags);
}

void TForm::SetMenu(QMenuBar *menu)
{
    setMenuBar(menu);
}

void TForm::Show()
{
    if (!isVisible()) {
        if (OnShow)
            dispatch(OnShow);
        // winId() creates the native window, so windowHandle() exists for the transient parent
        // link.
        if (!m_isMainForm && Application && Application->MainForm()) {
            // Secondary windows belong to the main window: no task bar entry of their own.
            winId();
            if (QWindow *own = windowHandle())
                own->setTransientParent(Application->MainForm()->windowHandle());
        }
        placeOnFirstShow();
        show();
    } else {
        // Brought to the front, and back from the task bar if it was minimised.
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
    }
    // Runs on both paths, so a repeated Show also gives the window focus.
    activateWindow();
}

void TForm::placeOnFirstShow()
{
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    // Polish and layout are settled before the size is read, and the native window is created so
    // its frame margins are known. The centred rectangle is the window's size grown by those
    // margins.
    ensurePolished();
    if (layout())
        layout()->activate();
    winId();
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    QRect frame(QPoint(0, 0), size().grownBy(margins));
    QRect area;
    if (m_position == poScreenCenter) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    } else if (m_position == poMainFormCenter && Application && Application->MainForm()) {
        area = Application->MainForm()->frameGeometry();
    }
    // poDesigned, or a missing screen or main form, leaves the area invalid and the window where
    // it was placed.
    if (area.isValid()) {
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
}

void TForm::closeEvent(QCloseEvent *event)
{
    // A close is always accepted, which hides a secondary form; only the main form also ends the
    // event loop.
    event->accept();
    if (m_isMainForm)
        QCoreApplication::quit();
}

void TForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        localeChanged();
    QMainWindow::changeEvent(event);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    // The filter watches the client rather than the window, so OnResize fires when the client area
    // changes size.
    if (watched == m_client && event->type() == QEvent::Resize && OnResize)
        dispatch(OnResize);
    return QMainWindow::eventFilter(watched, event);
}
