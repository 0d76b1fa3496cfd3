#pragma once
// The histogram window: the empirical distribution chart, the equal-interval and the
// equal-probability histograms as charts and tables, rebuilt from Form1's grids each time
// the window is shown.
#include "Forms.h"

namespace Dromb9 {

class TForm2 : public TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};

extern TForm2 *Form2;

} // namespace Dromb9
