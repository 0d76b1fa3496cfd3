#include "sample1d/Unit4.h"

namespace Dromb9 {

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("О программе"));
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetClientSize(428, 147);
}

} // namespace Dromb9
