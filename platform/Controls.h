#pragma once
// The simple components: edit, button, label, static text, panel, menu, page control, image.
// Each keeps its designed name as objectName; handlers bound to them run through dispatch().
#include "platform/KeyPress.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

using ClickHandler = std::function<void()>;

// Sets a component's designed name, place and size within its parent.
void place(QWidget *widget, const char *name, int left, int top, int width, int height);

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString &value) { setText(value); }
    KeyPressHandler OnKeyPress;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

class TButton : public QPushButton {
    Q_OBJECT
public:
    TButton(const QString &caption, QWidget *parent = nullptr);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value) { setEnabled(value); }
    ClickHandler OnClick;
};

// A caption that sizes itself to its text and grows to the right; a word-wrapped one keeps
// its width and wraps its text at it.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString &value);
    void SetWordWrap(bool value);
};

// A fixed caption at a designed place; it takes no focus and is never clipped to less than
// its text, since the stand-in fonts can be wider than the designed ones.
class TStaticText : public QLabel {
    Q_OBJECT
public:
    TStaticText(const QString &caption, QWidget *parent = nullptr);
};

// A static text and a label made, named and placed in one step.
TStaticText *placeStaticText(QWidget *parent, const char *name, int left, int top, int width,
                             int height, const QString &caption);
TLabel *placeLabel(QWidget *parent, const char *name, int left, int top);

// A framed panel (single border).
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);
};

// A menu command with its shortcut.
class TMenuItem : public QAction {
    Q_OBJECT
public:
    TMenuItem(const QString &caption, const QKeySequence &shortcut, QObject *parent);
    ClickHandler OnClick;
};

class TMainMenu : public QMenuBar {
    Q_OBJECT
public:
    explicit TMainMenu(QWidget *parent = nullptr);
    // A top-level menu of the bar.
    QMenu *addNamedMenu(const char *name, const QString &caption);
    // A command in a menu, named and bound.
    TMenuItem *addCommand(QMenu *menu, const char *name, const QString &caption,
                       const QKeySequence &shortcut = QKeySequence());
};

// Pages that are not on view keep the size of the page on view, as tab sheets do, so what
// they hold (a chart saved as a bitmap, say) has its on-screen size whichever tab is chosen.
class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget *parent = nullptr);
    QWidget *addSheet(const char *name, const QString &caption);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void sizeHiddenPages();
};

// A still picture shown at its own size.
class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);
};
