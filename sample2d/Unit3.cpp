#include "sample2d/Unit3.h"

#include "platform/ProgramIcon.h"

namespace Dromb10 {

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("О программе"));
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    QWidget *client = Client();

    Image1 = new TImage(client);
    place(Image1, "Image1", 8, 8, 100, 100);
    Image1->setPixmap(aboutPicture());

    // The text wraps within the label's width and keeps its designed size.
    Label1 = new TLabel(client);
    place(Label1, "Label1", 119, 8, 291, 52);
    Label1->SetWordWrap(true);
    Label1->SetCaption(QStringLiteral(
        "Программа для расчёта параметров двумерной выборки в 10-й задаче типового расчёта по "
        "ДРОМБ. Результатысверялись с рассчитаными в Excel 2007. Правильный результат "
        "гарантирован."));

    // The signature line, as on the main window's panel, in the larger Verdana.
    Label2 = new TLabel(client);
    place(Label2, "Label2", 119, 89, 253, 18);
    Label2->setFont(designedFont(QStringLiteral("Verdana"), 15));
    Label2->setText(QStringLiteral("Varnex programmer"));

    Button1 = new TButton(QStringLiteral("ОК"), client);
    place(Button1, "Button1", 176, 118, 75, 25);

    SetClientSize(428, 147);
    Button1->OnClick = [this] { Button1Click(Button1); };
}

// Closing hides the window; it keeps its place for the next show.
void TForm3::Button1Click(TObject *)
{
    Close();
}

} // namespace Dromb10
