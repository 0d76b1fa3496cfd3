#pragma once
// The notation window: what the symbols of the four estimates stand for.
#include "platform/Forms.h"

namespace Dromb9 {

class TForm3 : public TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
};

extern TForm3 *Form3;

} // namespace Dromb9
