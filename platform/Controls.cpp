/*
 * Builds the program's components on Qt widgets. Each one wraps a Qt control, gets its designed
 * name and place through place(), and routes user actions to an optional handler field. Button and
 * menu clicks run OnClick through dispatch(), so a throwing handler is shown to the user instead
 * of unwinding into Qt. Edits pass each key press through filterKeyPress before the line edit sees
 * it. The page control gives unseen pages the size of the visible one after every resize and show.
 */
#include "platform/Controls.h"

#include "platform/Dispatch.h"

#include <QLayout>

void place(QWidget *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    // Only static texts grow past the designed width, to the width of their text, and they keep
    // the designed height. A 50-pixel text whose hint is 58 ends up 58 wide. Other widgets keep
    // exactly the given geometry.
    if (qobject_cast<TStaticText *>(widget) && widget->sizeHint().width() > width)
        widget->resize(widget->sizeHint().width(), height);
}

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    // Typing must arrive as key events, which the key-press handler sees; an input method
    // would commit text past it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool TEdit::event(QEvent *event)
{
    // With a key-press handler bound, a Ctrl shortcut override without Alt is ignored, so the
    // menu's shortcut fires instead of the edit taking the key. Without a handler, the line edit
    // treats shortcuts as usual.
    if (OnKeyPress && leaveShortcutToMenu(event))
        return true;
    return QLineEdit::event(event);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    // The handler sees each typed character. If it blanked them all, the key is swallowed. If it
    // changed any, the line edit gets a substitute event with the new text. Otherwise the original
    // event passes through.
    FilteredKey filtered = filterKeyPress(event, OnKeyPress);
    if (filtered.swallowed) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(filtered.replacement ? filtered.replacement.get() : event);
}

TButton::TButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // OnClick is read at click time, so it may be set or replaced after construction.
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            dispatch(OnClick);
    });
}

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const QString &value)
{
    setText(value);
    // The resize comes after setText, so sizeHint reflects the new caption; only the width
    // changes.
    if (!wordWrap())
        resize(sizeHint().width(), height());
}

void TLabel::SetWordWrap(bool value)
{
    setWordWrap(value);
    // The lines start at the label's top, however many the text takes.
    if (value)
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

TStaticText::TStaticText(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

TStaticText *placeStaticText(QWidget *parent, const char *name, int left, int top, int width,
                             int height, const QString &caption)
{
    auto *text = new TStaticText(caption, parent);
    place(text, name, left, top, width, height);
    return text;
}

TLabel *placeLabel(QWidget *parent, const char *name, int left, int top)
{
    // A label's designed size before it sizes itself to its caption.
    auto *label = new TLabel(parent);
    place(label, name, left, top, 31, 13);
    return label;
}

TPanel::TPanel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

TMenuItem::TMenuItem(const QString &caption, const QKeySequence &shortcut, QObject *parent)
    : QAction(caption, parent)
{
    setShortcut(shortcut);
    connect(this, &QAction::triggered, this, [this] {
        if (OnClick)
            dispatch(OnClick);
    });
}

TMainMenu::TMainMenu(QWidget *parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MainMenu1"));
}

QMenu *TMainMenu::addNamedMenu(const char *name, const QString &caption)
{
    QMenu *menu = addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    // The title action that the bar shows gets the same name as the menu.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

TMenuItem *TMainMenu::addCommand(QMenu *menu, const char *name, const QString &caption,
                              const QKeySequence &shortcut)
{
    // The menu becomes the item's parent, so Qt destroys the item with the menu.
    auto *item = new TMenuItem(caption, shortcut, menu);
    item->setObjectName(QString::fromLatin1(name));
    menu->addAction(item);
    return item;
}

TPageControl::TPageControl(QWidget *parent) : QTabWidget(parent) {}

void TPageControl::resizeEvent(QResizeEvent *event)
{
    QTabWidget::resizeEvent(event);
    // Runs after the base handler has laid out the current page at its new size.
    sizeHiddenPages();
}

void TPageControl::showEvent(QShowEvent *event)
{
    QTabWidget::showEvent(event);
    sizeHiddenPages();
}

void TPageControl::sizeHiddenPages()
{
    QWidget *current = currentWidget();
    if (!current)
        return;
    // The layout holding the current page is activated first, so the geometry copied below is up
    // to date rather than stale.
    if (current->parentWidget() && current->parentWidget()->layout())
        current->parentWidget()->layout()->activate();
    for (int i = 0; i < count(); ++i) {
        QWidget *page = widget(i);
        if (page == current)
            continue;
        // Each hidden page takes the visible page's rectangle. Its own layout is then invalidated
        // and rerun, so its children are laid out at that size while still hidden.
        page->setGeometry(current->geometry());
        if (QLayout *layout = page->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
}

QWidget *TPageControl::addSheet(const char *name, const QString &caption)
{
    // Has no parent until addTab reparents it into the tab widget.
    auto *sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    addTab(sheet, caption);
    return sheet;
}

TImage::TImage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
