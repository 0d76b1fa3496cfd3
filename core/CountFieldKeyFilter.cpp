/*
 * Passes digits and backspace, nulls every other key, and returns true only for Enter, which it
 * leaves unchanged.
 */
#include "core/CountFieldKeyFilter.h"

bool countFieldKeyFilter(QChar &key)
{
    const char16_t c = key.unicode();
    if (c == u'\r')
        return true;
    if (c != u'\b' && !(c >= u'0' && c <= u'9'))
        key = QChar();
    return false;
}
