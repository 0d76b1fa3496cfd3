#pragma once
// Pins the decimal separator for one test and unpins it afterwards; texts written with a
// decimal comma turned into the separator in force. Needs the core only.
#include "core/NumberText.h"

#include <QStringList>

class SeparatorScope {
public:
    explicit SeparatorScope(QChar separator) { setDecimalSeparator(separator); }
    ~SeparatorScope() { setDecimalSeparator(QChar()); }
    SeparatorScope(const SeparatorScope &) = delete;
    SeparatorScope &operator=(const SeparatorScope &) = delete;
};

inline QString withSeparator(QString text)
{
    return text.replace(QLatin1Char(','), DecimalSeparator());
}

inline QStringList withSeparator(QStringList texts)
{
    for (QString &t : texts)
        t = withSeparator(t);
    return texts;
}
