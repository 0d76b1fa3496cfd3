#pragma once
#include <QChar>

// The count fields' key filter: digits and backspace pass, every other character but Enter
// is swallowed (set to the null character). True for Enter, which also passes on and on
// which the field's count is to be applied.
bool countFieldKeyFilter(QChar &key);
