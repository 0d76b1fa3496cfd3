#include "sample1d/Unit4.h"

#include "platform/ProgramIcon.h"

namespace Dromb9 {

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("О программе"));
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    QWidget *client = Client();

    Label1 = new TLabel(client);
    place(Label1, "Label1", 119, 8, 301, 52);
    Label1->SetWordWrap(true);
    Label1->SetCaption(QStringLiteral(
        "Программа для расчёта параметров одномерной выборки в 9-й задаче типового расчёта по "
        "ДРОМБ. Результатысверялись с рассчитаными в Excel 2007. Правильный результат "
        "гарантирован."));

    Image1 = new TImage(client);
    place(Image1, "Image1", 8, 8, 100, 100);
    Image1->setPixmap(aboutPicture());

    Label2 = new TLabel(client);
    place(Label2, "Label2", 119, 89, 253, 18);
    Label2->setFont(designedFont(QStringLiteral("Verdana"), 15));
    Label2->SetCaption(QStringLiteral("Varnex programmer"));

    Button1 = new TButton(QStringLiteral("ОК"), client);
    place(Button1, "Button1", 176, 118, 75, 25);

    SetClientSize(428, 147);

    Button1->OnClick = [this] { Button1Click(Button1); };
}

void TForm4::Button1Click(TObject *)
{
    Close();
}

} // namespace Dromb9
