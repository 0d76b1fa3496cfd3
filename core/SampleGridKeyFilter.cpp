#include "core/SampleGridKeyFilter.h"

#include "core/NumberText.h"

void StringGrid1KeyPress(QChar &Key)
{
    const char16_t c = Key.unicode();
    if (c == u'\b' || c == u'-' || (c >= u'0' && c <= u'9'))
        return;
    if (c == u',' || c == u'.')
        Key = DecimalSeparator();
    else
        Key = QChar();
}
