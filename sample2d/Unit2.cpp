#include "sample2d/Unit2.h"

namespace Dromb10 {

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : NotationForm("Form2", parent)
{
    QWidget *client = this->client();

    // Each bar is a low line one text line above the letter that begins the line below it.
    StaticText1 = placeStaticText(client, "StaticText1", 8, 0, 10, 17, QStringLiteral("_"));
    StaticText2 = placeStaticText(client, "StaticText2", 8, 16, 420, 17,
        QStringLiteral("X  -- несмещённая состоятельная оценка математического ожидания величины X"));
    StaticText3 = placeStaticText(client, "StaticText3", 8, 32, 10, 17, QStringLiteral("_"));
    StaticText4 = placeStaticText(client, "StaticText4", 8, 48, 420, 17,
        QStringLiteral("Y  -- несмещённая состоятельная оценка математического ожидания величины Y"));
    StaticText5 = placeStaticText(client, "StaticText5", 8, 72, 369, 17,
        QStringLiteral("Kx,y   -- несмещённая состоятельная оценка корреляционного момента"));
    // The r in a larger font, its subscript lower and to the right of it.
    StaticText6 = placeStaticText(client, "StaticText6", 8, 96, 9, 24, QStringLiteral("r"));
    StaticText6->setFont(designedFont(QStringLiteral("MS Sans Serif"), 16));
    place(StaticText6, "StaticText6", 8, 96, 9, 24);
    StaticText7 = placeStaticText(client, "StaticText7", 16, 104, 20, 17, QStringLiteral("x,y"));
    placeOkButton();
    StaticText8 = placeStaticText(client, "StaticText8", 36, 102, 271, 17,
        QStringLiteral("-- состоятельная оценка коэффициента корреляции"));

    SetClientSize(434, 161);
}

} // namespace Dromb10
