/*
 * Fills the about window with AboutForm's helpers: the description text, then the picture, the
 * signature line and the OK button.
 */
#include "sample1d/Unit4.h"

namespace Dromb9 {

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : AboutForm("Form4", parent)
{
    placeDescription(301, QStringLiteral(
        "Программа для расчёта параметров одномерной выборки в 9-й задаче типового расчёта по "
        "ДРОМБ. Результатысверялись с рассчитаными в Excel 2007. Правильный результат "
        "гарантирован."));
    placePicture();
    placeSignature();
    placeOkButton();
}

} // namespace Dromb9
