#pragma once
// The notation window: what the symbols of the means, the correlation moment and the
// correlation coefficient stand for. A bar or a subscript is a small text of its own, placed
// over or beside its letter.
#include "platform/Controls.h"
#include "platform/Forms.h"

namespace Dromb10 {

class TForm2 : public TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    TStaticText *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5,
        *StaticText6, *StaticText7;
    TButton *Button1;
    TStaticText *StaticText8;

    void Button1Click(TObject *Sender);
};

extern TForm2 *Form2;

} // namespace Dromb10
