#pragma once
// The about window.
#include "platform/Forms.h"

namespace Dromb10 {

class TForm3 : public TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
};

extern TForm3 *Form3;

} // namespace Dromb10
