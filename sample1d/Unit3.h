#pragma once
// The notation window: what the symbols of the four estimates stand for. Each symbol is built
// as the main window builds its own: the line's base letter, with the bar, superscript and
// subscript as small texts of their own laid over it.
#include "platform/InfoForms.h"

namespace Dromb9 {

// Button1 ("ОК") and its handler Button1Click come with NotationForm.
class TForm3 : public NotationForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    TStaticText *StaticText1, *StaticText2, *StaticText4, *StaticText5, *StaticText6,
        *StaticText9, *StaticText10, *StaticText11, *StaticText12;
};

extern TForm3 *Form3;

} // namespace Dromb9
