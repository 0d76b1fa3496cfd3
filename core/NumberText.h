#pragma once
// Number texts as the programs show and read them: the decimal separator of the user's
// locale, the fixed format (precision 8, four decimals), the general format
// (15 significant digits) and the text-to-number conversions with their error texts.
#include <QChar>
#include <QString>
#include <QStringView>

// The decimal separator in force: the pinned one if set, else the user's locale's
// (LC_ALL, LC_NUMERIC, LANG, as Qt's system locale reads them), read again after every
// locale change the program is told of.
QChar DecimalSeparator();
// The system told of a locale change: the separator is read anew at its next use.
void localeChanged();
// Pins the separator (tests, or a locale change the program is told of); QChar() unpins it.
void setDecimalSeparator(QChar separator);

enum TFloatFormat { ffGeneral, ffFixed };

// ffFixed: rounded to at most `precision` significant digits and at most `digits` decimals
// (halves away from zero), written with exactly `digits` decimals and no minus on a rounded
// zero; a value needing more than `precision` integer digits falls back to ffGeneral.
// ffGeneral: rounded to `precision` significant digits, trailing zeros dropped, plain
// notation for 0.0001 <= |v| < 10^precision, else d[,ddd]E[-]x.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
// The general format with 15 significant digits.
QString FloatToStr(double value);
QString IntToStr(int value);

// IntToStr's text held in place, without a heap block: for writing row numbers by the
// million. Converts to a view that lives as long as the object.
class IntText {
public:
    explicit IntText(int value);
    operator QStringView() const { return QStringView(m_chars, m_length); }

private:
    char16_t m_chars[12];
    qsizetype m_length = 0;
};

// Throws EConvertError "'%s' is not a valid floating point value" for anything but
// [blanks][+|-]digits/separator[E[+|-]digits][blanks], and for values beyond a double.
double StrToFloat(const QString &text);
double StrToFloat(QStringView text);
// Throws EConvertError "''%s'' is not a valid integer value" outside [blanks][+|-]digits
// in the 32-bit range.
int StrToInt(const QString &text);
