/*
 * Tests the conversions between numbers and text against tables of expected strings and values.
 * Most checks run under both decimal separators: expected texts are written with a comma,
 * setDecimalSeparator sets the separator in force and withSeparator swaps it into the text, and
 * cleanup resets it with a null QChar after each test. Failed parses are caught as EConvertError
 * by conversionError, and the message must match exactly the text floatError or integerError
 * builds. Parsed doubles are compared by bit pattern through bits, so a sign or rounding error
 * cannot hide.
 */
#include "core/Exceptions.h"
#include "core/NumberText.h"

#include <QLocale>
#include <QTest>

#include <cstring>
#include <limits>

namespace {

// Expected texts are written with a comma; every check runs under both separators.
const QChar separators[] = {u',', u'.'};

// The text is taken by value, so replace changes a copy: "12,5000" with a point gives "12.5000".
QString withSeparator(QString text, QChar separator)
{
    return text.replace(u',', separator);
}

// Doubles are compared bit for bit, so -0 differs from 0 and no fuzzy match hides a
// rounding error.
quint64 bits(double value)
{
    quint64 result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

// The message of the EConvertError the call raises, or a null string if it raises none.
template <typename Call>
QString conversionError(Call call)
{
    try {
        call();
    } catch (const EConvertError &error) {
        return error.Message();
    }
    return QString();
}

QString floatError(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

QString integerError(const QString &text)
{
    // The integer message has two apostrophes on each side of the text, the float message one.
    return QStringLiteral("''%1'' is not a valid integer value").arg(text);
}

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

class tst_NumberText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void decimalSeparator();
    void floatToStrFFixed_data();
    void floatToStrFFixed();
    void floatToStrFGeneral_data();
    void floatToStrFGeneral();
    void floatToStr_data();
    void floatToStr();
    void intToStr_data();
    void intToStr();
    void strToFloat_data();
    void strToFloat();
    void strToFloatRejects_data();
    void strToFloatRejects();
    void strToInt_data();
    void strToInt();
    void strToIntRejects_data();
    void strToIntRejects();
};

// A null QChar returns the separator to the system locale's, as decimalSeparator checks, so no
// test inherits the last one set.
void tst_NumberText::cleanup()
{
    setDecimalSeparator(QChar());
}

void tst_NumberText::decimalSeparator()
{
    for (QChar separator : separators) {
        setDecimalSeparator(separator);
        QCOMPARE(DecimalSeparator(), separator);
    }
    setDecimalSeparator(QChar());
    // With no separator set, DecimalSeparator falls back to the first character of the system
    // locale's decimal point.
    QCOMPARE(DecimalSeparator(), QLocale::system().decimalPoint().at(0));
}

// precision is the count of significant digits and digits the count of decimals shown.
void tst_NumberText::floatToStrFFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0 << 8 << 4 << "0,0000";
    // A negative value that prints as all zeros carries no minus sign.
    QTest::newRow("negative zero has no minus") << -0.0 << 8 << 4 << "0,0000";
    QTest::newRow("negative rounding to zero has no minus") << -0.00001 << 8 << 4 << "0,0000";
    QTest::newRow("tiny value") << 1e-300 << 8 << 4 << "0,0000";
    QTest::newRow("padded with zeros") << 12.5 << 8 << 4 << "12,5000";
    QTest::newRow("negative padded with zeros") << -12.5 << 8 << 4 << "-12,5000";
    QTest::newRow("two thirds") << 2.0 / 3 << 8 << 4 << "0,6667";
    QTest::newRow("half of last decimal rounds up") << 0.00005 << 8 << 4 << "0,0001";
    QTest::newRow("negative half of last decimal") << -0.00005 << 8 << 4 << "-0,0001";
    // 1/32 is exactly 0.03125 in binary, a true tie, and it rounds away from zero to 0,0313.
    QTest::newRow("exact half away from zero") << 1.0 / 32 << 8 << 4 << "0,0313";
    QTest::newRow("negative exact half away from zero") << -1.0 / 32 << 8 << 4 << "-0,0313";
    // The nearest double to 0.00015 lies just below it, so it rounds down: rounding works on the
    // binary value, not the decimal literal.
    QTest::newRow("binary value just below half") << 0.00015 << 8 << 4 << "0,0001";
    QTest::newRow("binary value just below half, integer part") << 2.00005 << 8 << 4 << "2,0000";
    QTest::newRow("binary value just above half") << 1.00005 << 8 << 4 << "1,0001";
    QTest::newRow("six integer digits") << 123456.79 << 8 << 4 << "123456,7900";
    // Six integer digits leave two of the eight significant digits for decimals, 123456,79, and
    // the rest are padded with zeros.
    QTest::newRow("eight significant digits cut decimals") << 123456.789 << 8 << 4 << "123456,7900";
    QTest::newRow("eight integer digits") << 12345678.9 << 8 << 4 << "12345679,0000";
    // 9999999.99996 rounds at eight digits to 10000000, which still has eight integer digits, so
    // the fixed format stays.
    QTest::newRow("carry to eight integer digits") << 9999999.99996 << 8 << 4 << "10000000,0000";
    // Nine integer digits exceed precision 8, so the general format with an exponent is used and
    // the mantissa is rounded to eight digits.
    QTest::newRow("nine integer digits go general") << 123456789.0 << 8 << 4 << "1,2345679E8";
    QTest::newRow("negative nine integer digits") << -123456789.0 << 8 << 4 << "-1,2345679E8";
    // The rounding carry makes 100000000, nine digits, and the general format drops trailing zeros
    // to leave 1E8.
    QTest::newRow("carry to nine integer digits") << 99999999.99996 << 8 << 4 << "1E8";
    QTest::newRow("huge value") << 1.5e20 << 8 << 4 << "1,5E20";
    QTest::newRow("nan") << notANumber << 8 << 4 << "NAN";
    QTest::newRow("infinity") << infinity << 8 << 4 << "INF";
    QTest::newRow("negative infinity") << -infinity << 8 << 4 << "-INF";
    // With no decimals the separator is left out and 2.5 rounds away from zero to 3.
    QTest::newRow("no decimals, no separator, half up") << 2.5 << 8 << 0 << "3";
    QTest::newRow("no decimals, negative half") << -2.5 << 8 << 0 << "-3";
    QTest::newRow("no decimals, below half") << 0.4 << 8 << 0 << "0";
    // 1234.5 rounds to four significant digits, 1235, before the two decimals are padded with
    // zeros.
    QTest::newRow("precision limits decimals") << 1234.5 << 4 << 2 << "1235,00";
    // Below 1 the significant digits count from the first non-zero digit.
    QTest::newRow("precision below one counts from first digit")
        << 0.0123456 << 3 << 6 << "0,012300";
}

void tst_NumberText::floatToStrFFixed()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    for (QChar separator : separators) {
        setDecimalSeparator(separator);
        QCOMPARE(FloatToStrF(value, ffFixed, precision, digits),
                 withSeparator(expected, separator));
    }
}

void tst_NumberText::floatToStrFGeneral_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one digit, half up") << 2.5 << 1 << "3";
    QTest::newRow("one digit, negative half") << -2.5 << 1 << "-3";
    QTest::newRow("exact half away from zero") << 0.125 << 2 << "0,13";
    QTest::newRow("negative exact half away from zero") << -0.125 << 2 << "-0,13";
    QTest::newRow("binary value just below half") << 1.45 << 2 << "1,4";
    QTest::newRow("binary value just below half, three digits") << 2.675 << 3 << "2,67";
    QTest::newRow("integer within precision") << 99.0 << 2 << "99";
    // 1234 needs more integer digits than precision 2 allows, so it becomes 1,2E3; 99.5 carries to
    // three digits and becomes 1E2.
    QTest::newRow("integer beyond precision") << 1234.0 << 2 << "1,2E3";
    QTest::newRow("carry beyond precision") << 99.5 << 2 << "1E2";
    QTest::newRow("eight digits fit") << 12345678.0 << 8 << "12345678";
    QTest::newRow("nine digits do not fit") << 123456789.0 << 8 << "1,2345679E8";
    // A small value within the precision stays plain rather than switching to an exponent.
    QTest::newRow("small value") << 0.00012345 << 3 << "0,000123";
}

void tst_NumberText::floatToStrFGeneral()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(QString, expected);
    for (QChar separator : separators) {
        setDecimalSeparator(separator);
        // digits is passed as 4 in every general-format row.
        QCOMPARE(FloatToStrF(value, ffGeneral, precision, 4), withSeparator(expected, separator));
    }
}

void tst_NumberText::floatToStr_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("one decimal") << 2.5 << "2,5";
    QTest::newRow("integer") << 3.0 << "3";
    QTest::newRow("trailing zeros of integer kept") << 100.0 << "100";
    QTest::newRow("negative below one") << -0.5 << "-0,5";
    QTest::newRow("decimal double 0.1") << 0.1 << "0,1";
    QTest::newRow("decimals") << 123.456 << "123,456";
    // Fifteen significant digits are kept: one third shows fifteen threes, two thirds rounds its
    // last digit up.
    QTest::newRow("one third") << 1.0 / 3 << "0,333333333333333";
    QTest::newRow("two thirds round up") << 2.0 / 3 << "0,666666666666667";
    QTest::newRow("negative two thirds") << -2.0 / 3 << "-0,666666666666667";
    QTest::newRow("smallest plain") << 0.0001 << "0,0001";
    // This literal rounds to 0.0001 at fifteen digits and so stays plain, while 0.00001 switches
    // to an exponent.
    QTest::newRow("rounds up to smallest plain") << 0.00009999999999999999 << "0,0001";
    QTest::newRow("below smallest plain") << 0.00001 << "1E-5";
    QTest::newRow("small with decimals") << 1.5e-7 << "1,5E-7";
    QTest::newRow("negative small") << -1.5e-7 << "-1,5E-7";
    QTest::newRow("tiny") << 1e-300 << "1E-300";
    QTest::newRow("smallest denormal") << std::numeric_limits<double>::denorm_min()
                                       << "4,94065645841247E-324";
    QTest::newRow("largest plain") << 999999999999999.0 << "999999999999999";
    // Fifteen integer digits stay plain; rounding up to 1e15 gives sixteen and the exponent form.
    QTest::newRow("rounds up out of plain") << 999999999999999.9 << "1E15";
    QTest::newRow("power of ten out of plain") << 1e15 << "1E15";
    // 100000000000000.5 is exact in binary, so it is a true tie and rounds away from zero.
    QTest::newRow("exact half away from zero") << 100000000000000.5 << "100000000000001";
    QTest::newRow("negative exact half away from zero")
        << -100000000000000.5 << "-100000000000001";
    QTest::newRow("large with decimals") << 1.5e20 << "1,5E20";
    QTest::newRow("large rounded to fifteen digits")
        << 123456789012345678.0 << "1,23456789012346E17";
    QTest::newRow("largest double") << std::numeric_limits<double>::max()
                                    << "1,79769313486232E308";
    QTest::newRow("nan") << notANumber << "NAN";
    QTest::newRow("negative infinity") << -infinity << "-INF";
}

void tst_NumberText::floatToStr()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    for (QChar separator : separators) {
        setDecimalSeparator(separator);
        QCOMPARE(FloatToStr(value), withSeparator(expected, separator));
        // FloatToStr must give the same text as FloatToStrF in general format with precision 15
        // and no digits, for every row.
        QCOMPARE(FloatToStrF(value, ffGeneral, 15, 0), withSeparator(expected, separator));
    }
}

void tst_NumberText::intToStr_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("positive") << 42 << "42";
    QTest::newRow("negative") << -42 << "-42";
    // Both ends of the int range must print exactly.
    QTest::newRow("largest") << std::numeric_limits<int>::max() << "2147483647";
    QTest::newRow("smallest") << std::numeric_limits<int>::min() << "-2147483648";
}

void tst_NumberText::intToStr()
{
    QFETCH(int, value);
    QFETCH(QString, expected);
    QCOMPARE(IntToStr(value), expected);
}

void tst_NumberText::strToFloat_data()
{
    QTest::addColumn<QString>("text"); // a comma stands for the separator in force
    QTest::addColumn<double>("expected");

    QTest::newRow("integer") << "42" << 42.0;
    QTest::newRow("plus sign") << "+42" << 42.0;
    QTest::newRow("minus sign") << "-42" << -42.0;
    // A minus before zero gives -0.0, which the bitwise check tells apart from 0.
    QTest::newRow("minus zero") << "-0" << -0.0;
    QTest::newRow("leading zeros") << "000123" << 123.0;
    QTest::newRow("decimals") << "3,25" << 3.25;
    QTest::newRow("blanks around") << "  -1,5  " << -1.5;
    QTest::newRow("leading separator") << ",5" << 0.5;
    QTest::newRow("trailing separator") << "5," << 5.0;
    // A lone separator reads as 0, and with a leading minus as -0.
    QTest::newRow("lone separator") << "," << 0.0;
    QTest::newRow("minus and lone separator") << "-," << -0.0;
    QTest::newRow("lone separator with exponent") << ",e5" << 0.0;
    QTest::newRow("exponent upper case") << "1E5" << 1e5;
    QTest::newRow("exponent lower case") << "1e5" << 1e5;
    QTest::newRow("exponent plus") << "1e+5" << 1e5;
    QTest::newRow("exponent minus") << "2,5e-3" << 0.0025;
    QTest::newRow("exponent leading zeros") << "1e0005" << 1e5;
    // An exponent mark with no digits after it, with or without a sign, leaves the mantissa as it
    // is.
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("exponent sign without digits") << "1e+" << 1.0;
    QTest::newRow("separator before exponent") << "5,e2" << 500.0;
    // The exponent 310 alone is out of range, but with the small mantissa the value 1e304 is not,
    // so it must be accepted.
    QTest::newRow("small mantissa, large exponent") << "0,000001e310" << 1e304;
    // A zero mantissa gives 0 however large the exponent.
    QTest::newRow("zero with huge exponent") << "0e99999" << 0.0;
    QTest::newRow("long mantissa") << "0,1000000000000000055511151231257827" << 0.1;
    // 9007199254740993 is 2^53+1, halfway between the doubles 2^53 and 2^53+2; the tie goes to the
    // even one, 2^53.
    QTest::newRow("correctly rounded") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("largest double") << "1,7976931348623157e308"
                                    << std::numeric_limits<double>::max();
    QTest::newRow("denormal") << "4,9e-324" << std::numeric_limits<double>::denorm_min();
    // Underflow gives a zero of the right sign, not an error, even for an exponent too long for
    // any integer type; overflow is rejected instead.
    QTest::newRow("underflow to zero") << "1e-400" << 0.0;
    QTest::newRow("negative underflow to zero") << "-1e-400" << -0.0;
    QTest::newRow("exponent beyond any range") << "1e-99999999999999999999" << 0.0;
}

void tst_NumberText::strToFloat()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    for (QChar separator : separators) {
        setDecimalSeparator(separator);
        const QString input = withSeparator(text, separator);
        double value = 0;
        // conversionError returns a null string only when nothing was thrown, so this requires a
        // clean parse.
        QCOMPARE(conversionError([&] { value = StrToFloat(input); }), QString());
        QVERIFY2(bits(value) == bits(expected),
                 qPrintable(QStringLiteral("%1 read as %2, expected %3")
                                .arg(input)
                                .arg(value, 0, 'g', 17)
                                .arg(expected, 0, 'g', 17)));
        // The other separator is no separator at all.
        const QChar other = separator == u',' ? u'.' : u',';
        // Only texts that contain the separator get the cross check: under a point separator,
        // "3,25" must be rejected with itself quoted.
        if (text.contains(u',')) {
            const QString foreign = withSeparator(text, other);
            QCOMPARE(conversionError([&] { StrToFloat(foreign); }), floatError(foreign));
        }
    }
}

void tst_NumberText::strToFloatRejects_data()
{
    QTest::addColumn<QString>("text"); // a comma stands for the separator in force

    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("plus only") << "+";
    QTest::newRow("minus only") << "-";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("two minus signs") << "--1";
    QTest::newRow("nan") << "nan";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("exponent without mantissa") << "E5";
    // Blanks are allowed around a number but not inside it, so a blank as a thousands mark is
    // rejected.
    QTest::newRow("group separator blank") << "1 000";
    QTest::newRow("two separators") << "1,,5";
    QTest::newRow("trailing second separator") << "1,5,";
    QTest::newRow("separator in exponent") << "1e5,5";
    QTest::newRow("two exponents") << "1e1e1";
    QTest::newRow("two exponent signs") << "1e+-5";
    QTest::newRow("blank before exponent") << "1 e5";
    QTest::newRow("blank inside exponent") << "1e 5";
    QTest::newRow("trailing letter") << "1e5x";
    QTest::newRow("hexadecimal") << "0x10";
    // A tab is not treated as a blank on either side.
    QTest::newRow("tab before") << "\t1";
    QTest::newRow("tab after") << "1\t";
    QTest::newRow("no-break space before") << QStringLiteral("\u00a01");
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0661");
    QTest::newRow("fullwidth digit") << QStringLiteral("\uff11");
    QTest::newRow("unicode minus sign") << QStringLiteral("\u22121");
    // Overflow is rejected with the same message as any bad text; the last row is 1 followed by
    // 400 zeros, 1e400.
    QTest::newRow("overflow") << "1e309";
    QTest::newRow("negative overflow") << "-2e308";
    QTest::newRow("overflow by digits") << QStringLiteral("1%1").arg(QString(400, u'0'));
}

void tst_NumberText::strToFloatRejects()
{
    QFETCH(QString, text);
    for (QChar separator : separators) {
        setDecimalSeparator(separator);
        const QString input = withSeparator(text, separator);
        QCOMPARE(conversionError([&] { StrToFloat(input); }), floatError(input));
    }
}

void tst_NumberText::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("positive") << "100" << 100;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("many leading zeros") << "000000000000000000042" << 42;
    // A leading blank is accepted, but the rejects table turns down a trailing one.
    QTest::newRow("leading blank") << " 5" << 5;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("minus sign") << "-5" << -5;
    QTest::newRow("blanks and minus") << "   -5" << -5;
    // Minus zero gives plain 0, since an int has no negative zero.
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("largest") << "2147483647" << std::numeric_limits<int>::max();
    QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min();
}

void tst_NumberText::strToInt()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    int value = 0;
    QCOMPARE(conversionError([&] { value = StrToInt(text); }), QString());
    QCOMPARE(value, expected);
}

void tst_NumberText::strToIntRejects_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("trailing blank") << "5 ";
    QTest::newRow("plus only") << "+";
    QTest::newRow("minus only") << "-";
    QTest::newRow("two signs") << "+-1";
    // Text one past either end of the int range is rejected, as is text far beyond it.
    QTest::newRow("one past largest") << "2147483648";
    QTest::newRow("one past smallest") << "-2147483649";
    QTest::newRow("far beyond range") << "99999999999999999999";
    QTest::newRow("trailing letter") << "12a";
    // Both separators are rejected, since an integer has no decimals.
    QTest::newRow("comma decimals") << "1,5";
    QTest::newRow("point decimals") << "1.5";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("tab before") << "\t5";
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0661");
    QTest::newRow("fullwidth digit") << QStringLiteral("\uff15");
    QTest::newRow("unicode minus sign") << QStringLiteral("\u22125");
}

void tst_NumberText::strToIntRejects()
{
    QFETCH(QString, text);
    // The message must quote the exact input text.
    QCOMPARE(conversionError([&] { StrToInt(text); }), integerError(text));
}

// No QApplication is made, since these tests use no widgets or events.
QTEST_APPLESS_MAIN(tst_NumberText)
#include "tst_numbertext.moc"
