/*
 * Checks the fp arithmetic functions against a table where each row gives an operation, its
 * operands, and either the exact result or the exception it must raise. apply maps the Op tag to
 * its fp function; operations catches EInvalidOp, EZeroDivide or EOverflow and turns it into an
 * Outcome to compare with the row. Results are compared by their 64-bit pattern through bits, so 0
 * and -0 differ. Every underflow row here expects a plain value, zero, negative zero or a
 * denormal, rather than an exception.
 */
#include "core/Exceptions.h"
#include "core/FloatMath.h"

#include <QTest>

#include <cstring>
#include <limits>

namespace {

// Sqrt and Sqr read only a; their rows pass 0 for b.
enum class Op { Add, Sub, Mul, Div, Sqrt, Sqr };
enum class Outcome { Value, InvalidOp, ZeroDivide, Overflow };

constexpr double maxDouble = std::numeric_limits<double>::max();
// The smallest positive normal double, 2^-1022; denormMin, 2^-1074, is the smallest positive value
// of all.
constexpr double minNormal = std::numeric_limits<double>::min();
constexpr double denormMin = std::numeric_limits<double>::denorm_min();

double apply(Op op, double a, double b)
{
    switch (op) {
    case Op::Add: return fp::add(a, b);
    case Op::Sub: return fp::sub(a, b);
    case Op::Mul: return fp::mul(a, b);
    case Op::Div: return fp::div(a, b);
    case Op::Sqrt: return fp::sqrt(a);
    case Op::Sqr: return fp::sqr(a);
    }
    // Reached only for a value outside the enumerators; it keeps the function from ending without
    // a return.
    return 0;
}

quint64 bits(double value)
{
    quint64 result;
    // memcpy copies the object representation, so the sign bit of -0.0 and the exact mantissa are
    // both compared.
    std::memcpy(&result, &value, sizeof result);
    return result;
}

} // namespace

// Lets addColumn and QFETCH keep these enums in a QVariant.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(Outcome)

class tst_FloatMath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void operations_data();
    void operations();
};

void tst_FloatMath::operations_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<double>("expected"); // compared bit for bit when outcome is Value

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("add") << Op::Add << 1.5 << 2.25 << Outcome::Value << 3.75;
    QTest::newRow("add overflow") << Op::Add << maxDouble << maxDouble << Outcome::Overflow << 0.0;
    // 1.0 is far below half an ulp of maxDouble, so the sum rounds back to maxDouble and no
    // Overflow is expected.
    QTest::newRow("add rounding stays finite") << Op::Add << maxDouble << 1.0 << Outcome::Value
                                               << maxDouble;
    QTest::newRow("add nan operand") << Op::Add << nan << 1.0 << Outcome::InvalidOp << 0.0;
    QTest::newRow("sub") << Op::Sub << 1.0 << 3.0 << Outcome::Value << -2.0;
    QTest::newRow("sub overflow") << Op::Sub << -maxDouble << maxDouble << Outcome::Overflow
                                  << 0.0;
    // minNormal*(1-2^-52) is 2^-1022-2^-1074, the largest denormal, so the difference is exactly
    // 2^-1074, denormMin.
    QTest::newRow("sub to denormal") << Op::Sub << minNormal << minNormal * (1 - 0x1p-52)
                                     << Outcome::Value << denormMin;
    QTest::newRow("mul") << Op::Mul << -1.5 << 4.0 << Outcome::Value << -6.0;
    QTest::newRow("mul overflow") << Op::Mul << 1e200 << -1e200 << Outcome::Overflow << 0.0;
    // The true product 1e-400 lies below denormMin and rounds to zero, which is expected as a
    // value, not an exception.
    QTest::newRow("mul underflow to zero") << Op::Mul << 1e-200 << 1e-200 << Outcome::Value
                                           << 0.0;
    QTest::newRow("mul underflow to negative zero") << Op::Mul << -1e-200 << 1e-200
                                                    << Outcome::Value << -0.0;
    QTest::newRow("mul underflow to denormal") << Op::Mul << minNormal << 0.5 << Outcome::Value
                                               << minNormal / 2;
    QTest::newRow("div") << Op::Div << 1.0 << 4.0 << Outcome::Value << 0.25;
    // 0/0 is InvalidOp rather than ZeroDivide, with either sign of zero as divisor and also for a
    // NaN dividend.
    QTest::newRow("div zero by zero") << Op::Div << 0.0 << 0.0 << Outcome::InvalidOp << 0.0;
    QTest::newRow("div zero by negative zero") << Op::Div << 0.0 << -0.0 << Outcome::InvalidOp
                                               << 0.0;
    QTest::newRow("div nan by zero") << Op::Div << nan << 0.0 << Outcome::InvalidOp << 0.0;
    QTest::newRow("div positive by zero") << Op::Div << 1.0 << 0.0 << Outcome::ZeroDivide << 0.0;
    QTest::newRow("div negative by zero") << Op::Div << -1.0 << 0.0 << Outcome::ZeroDivide
                                          << 0.0;
    QTest::newRow("div denormal by zero") << Op::Div << denormMin << 0.0 << Outcome::ZeroDivide
                                          << 0.0;
    QTest::newRow("div overflow") << Op::Div << maxDouble << 0.5 << Outcome::Overflow << 0.0;
    // 1/2^-1074 is 2^1074, beyond maxDouble, so dividing by a denormal overflows.
    QTest::newRow("div by denormal overflows") << Op::Div << 1.0 << denormMin
                                               << Outcome::Overflow << 0.0;
    QTest::newRow("div underflow to zero") << Op::Div << 1e-300 << 1e300 << Outcome::Value
                                           << 0.0;
    QTest::newRow("sqrt") << Op::Sqrt << 2.25 << 0.0 << Outcome::Value << 1.5;
    QTest::newRow("sqrt of zero") << Op::Sqrt << 0.0 << 0.0 << Outcome::Value << 0.0;
    // The square root of -0 is -0, which only the bitwise comparison tells apart from 0.
    QTest::newRow("sqrt of negative zero") << Op::Sqrt << -0.0 << 0.0 << Outcome::Value << -0.0;
    QTest::newRow("sqrt of negative") << Op::Sqrt << -1.0 << 0.0 << Outcome::InvalidOp << 0.0;
    QTest::newRow("sqrt of tiny negative") << Op::Sqrt << -denormMin << 0.0
                                           << Outcome::InvalidOp << 0.0;
    QTest::newRow("sqrt of nan") << Op::Sqrt << nan << 0.0 << Outcome::InvalidOp << 0.0;
    QTest::newRow("sqr") << Op::Sqr << -3.0 << 0.0 << Outcome::Value << 9.0;
    // 1e155 squared is 1e310, above maxDouble of about 1.8e308; 1e-170 squared, 1e-340, is below
    // denormMin and becomes 0.
    QTest::newRow("sqr overflow") << Op::Sqr << 1e155 << 0.0 << Outcome::Overflow << 0.0;
    QTest::newRow("sqr underflow to zero") << Op::Sqr << 1e-170 << 0.0 << Outcome::Value << 0.0;
}

void tst_FloatMath::operations()
{
    QFETCH(Op, op);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(Outcome, outcome);
    QFETCH(double, expected);

    // actual stays Value unless one of the three catches runs.
    Outcome actual = Outcome::Value;
    double value = 0;
    try {
        value = apply(op, a, b);
    } catch (const EInvalidOp &) {
        actual = Outcome::InvalidOp;
    } catch (const EZeroDivide &) {
        actual = Outcome::ZeroDivide;
    } catch (const EOverflow &) {
        actual = Outcome::Overflow;
    }
    QCOMPARE(actual, outcome);
    // The expected column is read only for Value rows; other rows check just the exception.
    if (outcome == Outcome::Value)
        QVERIFY2(bits(value) == bits(expected),
                 qPrintable(QStringLiteral("got %1").arg(value, 0, 'g', 17)));
}

// No QApplication is made, since these tests use no widgets or events.
QTEST_APPLESS_MAIN(tst_FloatMath)
#include "tst_floatmath.moc"
