#pragma once
// Windows-1251, the 8-bit code page of the programs' text files. Our own table rather than
// the system converter: that one writes 0x1A for a character the code page lacks, and 0x1A
// ends the data when the file is read back.
#include <QByteArray>
#include <QString>
#include <QStringView>

// The text of `size` bytes of 1251 text. Every byte maps to one character (0x98, unassigned,
// to U+0098), so any bytes decode.
QString fromCp1251(const char *bytes, qsizetype size);

// Appends `text` in 1251; a character the code page lacks becomes "?".
void appendCp1251(QByteArray &out, QStringView text);
