#pragma once
// The notation window: what the symbols of the means, the correlation moment and the
// correlation coefficient stand for.
#include "platform/Forms.h"

namespace Dromb10 {

class TForm2 : public TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};

extern TForm2 *Form2;

} // namespace Dromb10
