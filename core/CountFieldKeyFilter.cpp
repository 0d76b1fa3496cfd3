#include "core/CountFieldKeyFilter.h"

bool CountFieldKeyPress(QChar &Key)
{
    const char16_t c = Key.unicode();
    if (c == u'\r')
        return true;
    if (c != u'\b' && !(c >= u'0' && c <= u'9'))
        Key = QChar();
    return false;
}
