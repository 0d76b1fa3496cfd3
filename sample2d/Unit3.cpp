/*
 * Builds the about window from AboutForm's pieces, placing the picture, the description, the
 * signature and the OK button in that order.
 */
#include "sample2d/Unit3.h"

namespace Dromb10 {

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : AboutForm("Form3", parent)
{
    placePicture();
    placeDescription(291, QStringLiteral(
        "Программа для расчёта параметров двумерной выборки в 10-й задаче типового расчёта по "
        "ДРОМБ. Результатысверялись с рассчитаными в Excel 2007. Правильный результат "
        "гарантирован."));
    placeSignature();
    placeOkButton();
}

} // namespace Dromb10
