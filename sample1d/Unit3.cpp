#include "sample1d/Unit3.h"

namespace Dromb9 {

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Принятые обозначения"));
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetClientSize(434, 155);
}

} // namespace Dromb9
