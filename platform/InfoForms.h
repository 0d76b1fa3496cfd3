#pragma once
// The small windows a main window shows beside itself: the notation window and the about
// window. Each is a fixed-size dialog centred over the main window at its first show, with
// an "ОК" button (Button1) that hides it. The bases make and place what every such window
// has; a program's form adds its own texts, in its designed creation order, since a later
// component lies in front of an earlier one.
#include "platform/Controls.h"
#include "platform/Forms.h"

class InfoForm : public TForm {
    Q_OBJECT
public:
    TButton *Button1 = nullptr;

    // Hides the window; it keeps its place for the next show.
    void Button1Click(TObject *Sender);

protected:
    InfoForm(const char *name, const QString &title, QWidget *parent);
    // Makes Button1, "ОК" at (176, top), 75 × 25, bound to Button1Click.
    void placeOkButton(int top);
};

// "Принятые обозначения": the program's own static texts around "ОК".
class NotationForm : public InfoForm {
    Q_OBJECT
protected:
    NotationForm(const char *name, QWidget *parent);
    void placeOkButton() { InfoForm::placeOkButton(125); }
};

// "О программе", 428 × 147: the picture, a description beside it and the signature line
// under that. The description is the program's own; the rest is alike in both programs.
class AboutForm : public InfoForm {
    Q_OBJECT
public:
    TImage *Image1 = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;

protected:
    AboutForm(const char *name, QWidget *parent);
    // Image1, the about picture at (8, 8), 100 × 100.
    void placePicture();
    // Label1 at (119, 8), width × 52, the text wrapped within that width.
    void placeDescription(int width, const QString &text);
    // Label2 at (119, 89), 253 × 18: "Varnex programmer" in 15-pixel Verdana.
    void placeSignature();
    void placeOkButton() { InfoForm::placeOkButton(118); }
};
