#include "Unit2.h"

namespace Dromb9 {

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Дополнительно"));
    SetBorderStyle(bsSizeable);
    SetPosition(poScreenCenter);
    SetClientSize(763, 669);
}

} // namespace Dromb9
