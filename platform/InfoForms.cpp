/*
 * Builds the shared parts of the small info windows. The constructor names, titles and frames the
 * window as a fixed dialog centred over the main window. Helper methods create the OK button, the
 * picture and the texts, and place them on the client area.
 */
#include "platform/InfoForms.h"

#include "platform/ProgramIcon.h"

InfoForm::InfoForm(const char *name, const QString &title, QWidget *parent) : TForm(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
}

void InfoForm::Button1Click(TObject *)
{
    Close();
}

void InfoForm::placeOkButton(int top)
{
    Button1 = new TButton(QStringLiteral("ОК"), client());
    place(Button1, "Button1", 176, top, 75, 25);
    // The button passes itself as the sender, in the form a designed click handler takes.
    Button1->OnClick = [this] { Button1Click(Button1); };
}

NotationForm::NotationForm(const char *name, QWidget *parent)
    : InfoForm(name, QStringLiteral("Принятые обозначения"), parent)
{
}

AboutForm::AboutForm(const char *name, QWidget *parent)
    : InfoForm(name, QStringLiteral("О программе"), parent)
{
    // The size is fixed here, so every about window is laid out on a 428 × 147 client.
    SetClientSize(428, 147);
}

void AboutForm::placePicture()
{
    Image1 = new TImage(client());
    place(Image1, "Image1", 8, 8, 100, 100);
    Image1->setPixmap(aboutPicture());
}

void AboutForm::placeDescription(int width, const QString &text)
{
    Label1 = new TLabel(client());
    place(Label1, "Label1", 119, 8, width, 52);
    Label1->SetWordWrap(true);
    // Wrapping is turned on before the caption is set, so SetCaption keeps the designed width
    // instead of widening the label.
    Label1->SetCaption(text);
}

void AboutForm::placeSignature()
{
    Label2 = new TLabel(client());
    place(Label2, "Label2", 119, 89, 253, 18);
    Label2->setFont(designedFont(QStringLiteral("Verdana"), 15));
    // The designed width stays: this label does not size itself to its text (SetCaption would).
    Label2->setText(QStringLiteral("Varnex programmer"));
}
