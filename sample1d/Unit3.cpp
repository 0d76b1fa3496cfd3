#include "sample1d/Unit3.h"

namespace Dromb9 {

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : NotationForm("Form3", parent)
{
    QWidget *client = this->client();

    // In the designed creation order: a later text lies in front of an earlier one, so the
    // bars and indices lie over the lines they belong to.
    StaticText1 = placeStaticText(client, "StaticText1", 8, 0, 10, 17, QStringLiteral("_"));
    StaticText2 = placeStaticText(client, "StaticText2", 8, 16, 420, 17,
        QStringLiteral("X  -- несмещённая состоятельная оценка математического ожидания величины X"));
    placeOkButton();
    StaticText4 = placeStaticText(client, "StaticText4", 8, 47, 275, 17,
        QStringLiteral("S    -- несмещённая состоятельная оценка дисперсии"));
    StaticText5 = placeStaticText(client, "StaticText5", 8, 79, 263, 17,
        QStringLiteral("S    -- смещённая состоятельная оценка дисперсии"));
    StaticText6 = placeStaticText(client, "StaticText6", 8, 102, 339, 17,
        QStringLiteral("S    -- состоятельная оценка среднеквадратического отклонения"));
    StaticText9 = placeStaticText(client, "StaticText9", 16, 108, 10, 17, QStringLiteral("o"));
    StaticText10 = placeStaticText(client, "StaticText10", 16, 53, 10, 17, QStringLiteral("o"));
    StaticText11 = placeStaticText(client, "StaticText11", 16, 39, 10, 17, QStringLiteral("2"));
    StaticText12 = placeStaticText(client, "StaticText12", 16, 71, 10, 17, QStringLiteral("2"));

    SetClientSize(434, 155);
}

} // namespace Dromb9
