#pragma once
// The about window.
#include "platform/Forms.h"

namespace Dromb9 {

class TForm4 : public TForm {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
};

extern TForm4 *Form4;

} // namespace Dromb9
