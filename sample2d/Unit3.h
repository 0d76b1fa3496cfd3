#pragma once
// The about window: a picture, a short description of the program and a signature line.
#include "platform/InfoForms.h"

namespace Dromb10 {

// Button1, Label1, Image1, Label2 and Button1Click come with AboutForm.
class TForm3 : public AboutForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
};

extern TForm3 *Form3;

} // namespace Dromb10
