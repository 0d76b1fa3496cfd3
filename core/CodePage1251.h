#pragma once
// Windows-1251, the 8-bit code page of the programs' text files. Our own table rather than
// the system converter: that one writes 0x1A for a character the code page lacks, and 0x1A
// ends the data when the file is read back.
#include <QByteArray>
#include <QString>
#include <QStringView>

// The characters of the bytes 0x80 to 0xFF.
extern const char16_t cp1251UpperHalf[128];

// The character of a byte of 1251 text. Every byte maps to one character (0x98, unassigned,
// to U+0098), so any bytes decode.
inline char16_t cp1251Character(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return b < 0x80 ? char16_t(b) : cp1251UpperHalf[b - 0x80];
}

// Appends `text` in 1251; a character the code page lacks becomes "?".
void appendCp1251(QByteArray &out, QStringView text);
