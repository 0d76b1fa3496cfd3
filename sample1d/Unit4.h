#pragma once
// The about window: a picture, a few words on the program and a signature line.
#include "platform/InfoForms.h"

namespace Dromb9 {

// Label1, Image1, Label2, Button1 and Button1Click come with AboutForm.
class TForm4 : public AboutForm {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
};

extern TForm4 *Form4;

} // namespace Dromb9
