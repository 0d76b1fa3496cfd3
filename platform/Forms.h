#pragma once
// The form base class: a top-level window whose client area (below its menu bar) holds the
// components at their designed places. Forms are created hidden, shown without blocking,
// and hidden again by closing, except the main window, whose closing ends the program.
#include "platform/BorderStyle.h"
#include "platform/Dispatch.h"

#include <QFont>
#include <QMainWindow>
#include <functional>

class QMenuBar;

enum TPosition { poDesigned, poScreenCenter, poMainFormCenter };

// A designed font at the given pixel height (the designs give fonts as negative heights),
// with a stand-in family of similar width where the designed one is not installed.
QFont designedFont(const QString &family, int pixelHeight, bool bold = false);

class TForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);

    // The area the components are placed on, below the menu bar.
    QWidget *client() const { return m_client; }
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);
    // The smallest client size the user can resize the window to.
    void setMinClientSize(int width, int height);
    void SetBorderStyle(TBorderStyle style);
    void SetPosition(TPosition position) { m_position = position; }
    void SetMenu(QMenuBar *menu);

    // Makes the window visible and brings it to the front. The show handler runs (through the
    // dispatch: an error is shown and the window still appears) only when the window goes from
    // hidden to visible; the first show centres the window as its position says.
    void Show();
    // Hides the window; closing the main window ends the program.
    void Close() { close(); }

    // Runs once, when the application has created the window (TApplication::CreateForm).
    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void()> OnResize;

    bool isMainForm() const { return m_isMainForm; }
    void markAsMainForm() { m_isMainForm = true; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeOnFirstShow();

    QWidget *m_client;
    TPosition m_position = poDesigned;
    TBorderStyle m_borderStyle = bsSizeable;
    bool m_shownBefore = false;
    bool m_isMainForm = false;
};
