#pragma once
// The about window: a picture, a short description of the program and a signature line.
#include "platform/Controls.h"
#include "platform/Forms.h"

namespace Dromb10 {

class TForm3 : public TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    TButton *Button1;
    TLabel *Label1;
    TImage *Image1;
    TLabel *Label2;

    void Button1Click(TObject *Sender);
};

extern TForm3 *Form3;

} // namespace Dromb10
