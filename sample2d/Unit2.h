#pragma once
// The notation window: what the symbols of the means, the correlation moment and the
// correlation coefficient stand for. A bar or a subscript is a small text of its own, placed
// over or beside its letter.
#include "platform/InfoForms.h"

namespace Dromb10 {

// Button1 ("ОК") and its handler Button1Click come with NotationForm.
class TForm2 : public NotationForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    TStaticText *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5,
        *StaticText6, *StaticText7, *StaticText8;
};

extern TForm2 *Form2;

} // namespace Dromb10
