/*
 * Filters one typed character in place, asking DecimalSeparator() only when a comma or a point is
 * typed.
 */
#include "core/SampleGridKeyFilter.h"

#include "core/NumberText.h"

void sampleGridKeyFilter(QChar &key)
{
    const char16_t c = key.unicode();
    if (c == u'\b' || c == u'-' || (c >= u'0' && c <= u'9'))
        return;
    if (c == u',' || c == u'.')
        key = DecimalSeparator();
    else
        key = QChar();
}
