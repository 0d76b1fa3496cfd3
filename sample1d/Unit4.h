#pragma once
// The about window: a picture, a few words on the program and a signature line.
#include "platform/Controls.h"
#include "platform/Forms.h"

namespace Dromb9 {

class TForm4 : public TForm {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    TLabel *Label1;
    TImage *Image1;
    TLabel *Label2;
    TButton *Button1;

    void Button1Click(TObject *Sender);
};

extern TForm4 *Form4;

} // namespace Dromb9
