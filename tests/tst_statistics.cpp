// The statistics helpers of both programs, without any window: the histogram window's
// interval arithmetic, the estimates' sums, and the pair sums.
#include "core/Exceptions.h"
#include "core/Histograms.h"
#include "core/PairSums.h"
#include "core/SampleMath.h"

#include <QTest>

#include <limits>
#include <vector>

using Values = std::vector<double>;
// Registers the vector type with Qt's meta-type system so that QTest data columns can carry whole
// series of doubles.
Q_DECLARE_METATYPE(Values)

class tst_Statistics : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void intervalCounts_data();
    void intervalCounts();
    void boundIndexes_data();
    void boundIndexes();
    void boundedCounts_data();
    void boundedCounts();
    void distinct_data();
    void distinct();
    void sampleSums();
    void sampleSumErrors();
    void pairSums();
};

// The rows cover exact squares and the value just past them; each expected m is the smallest whole
// number whose square reaches n, e.g. 10 gives 4 because 3·3 = 9 falls short, and 10,000,000 gives
// 3163.
void tst_Statistics::intervalCounts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("m");
    for (auto [n, m] : {std::pair{1, 1}, {2, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {16, 4}, {100, 10},
                        {101, 11}, {1000000, 1000}, {1000001, 1001}, {10000000, 3163}})
        QTest::addRow("%d values", n) << n << m;
}

void tst_Statistics::intervalCounts()
{
    QFETCH(int, n);
    QFETCH(int, m);
    QCOMPARE(intervalCount(n), m);
}

// Each expected q equals floor((r - 1)·n / m), with m taken from intervalCount(n). For example, r
// = 2 and n = 5 give m = 3 and 1·5/3 → 1. For 3,000,000 values, m is 1733, and 1732·3,000,000/1733
// → 2,998,268.
void tst_Statistics::boundIndexes_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("q");
    QTest::newRow("second of two intervals of 4 values") << 2 << 4 << 2;
    QTest::newRow("second of three intervals of 5 values") << 2 << 5 << 1;
    QTest::newRow("third of three intervals of 5 values") << 3 << 5 << 3;
    // (r - 1) * n is beyond 32 bits in both.
    QTest::newRow("last interval of 3,000,000 values") << 1733 << 3000000 << 2998268;
    QTest::newRow("last interval of 10,000,000 values") << 3163 << 10000000 << 9996838;
}

void tst_Statistics::boundIndexes()
{
    QFETCH(int, r);
    QFETCH(int, n);
    QFETCH(int, q);
    QCOMPARE(equalProbabilityBoundIndex(r, n, intervalCount(n)), q);
}

// Values strictly between a and b count one each, and values equal to a bound count one half. For
// example, with {1, 2, 2, 3, 5} on [2, 3], the two 2s give 0.5 + 0.5 and the 3 gives 0.5, for 1.5.
void tst_Statistics::boundedCounts_data()
{
    QTest::addColumn<Values>("sorted");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("count");
    const Values ties{1, 2, 2, 3, 5};
    QTest::newRow("whole range: bounds count half") << ties << 1.0 << 5.0 << 4.0;
    QTest::newRow("tied lower bound counts half each") << ties << 2.0 << 3.0 << 1.5;
    QTest::newRow("a == b counts its ties once, half each") << ties << 2.0 << 2.0 << 1.0;
    QTest::newRow("bounds between values") << ties << 1.5 << 4.0 << 3.0;
    QTest::newRow("nothing inside") << ties << 3.5 << 4.5 << 0.0;
    QTest::newRow("beyond every value") << ties << 6.0 << 7.0 << 0.0;
    QTest::newRow("empty series") << Values{} << 0.0 << 1.0 << 0.0;
    QTest::newRow("-0 and 0 are one value") << Values{-0.0, 0.0, 1.0} << 0.0 << 1.0 << 1.5;
}

void tst_Statistics::boundedCounts()
{
    QFETCH(Values, sorted);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, count);
    QCOMPARE(boundedCount(sorted, a, b), count);
}

// Adjacent equal values collapse to the first of their run, and equality is exact rather than
// tolerant, so doubles one step apart stay as two entries.
void tst_Statistics::distinct_data()
{
    QTest::addColumn<Values>("series");
    QTest::addColumn<Values>("expected");
    QTest::newRow("empty") << Values{} << Values{};
    QTest::newRow("one value") << Values{7} << Values{7};
    QTest::newRow("all equal") << Values{2, 2, 2} << Values{2};
    QTest::newRow("ties inside") << Values{1, 2, 2, 3, 3, 3, 4} << Values{1, 2, 3, 4};
    QTest::newRow("-0 equals 0") << Values{-0.0, 0.0} << Values{-0.0};
    QTest::newRow("nearest doubles stay apart") << Values{1.0, std::nextafter(1.0, 2.0)}
                                                << Values{1.0, std::nextafter(1.0, 2.0)};
}

void tst_Statistics::distinct()
{
    QFETCH(Values, series);
    QFETCH(Values, expected);
    QCOMPARE(distinctValues(series), expected);
}

// The mean is 16/5 = 3.2, and the squared deviations 4.84 + 1.44 + 0.04 + 0.64 + 7.84 sum to 14.8;
// QCOMPARE on doubles tolerates the rounding in these decimals.
void tst_Statistics::sampleSums()
{
    const Values x{1, 2, 3, 4, 6};
    QCOMPARE(mean(x), 3.2);
    QCOMPARE(squaredDeviationSum(x, 3.2), 14.8);
    QCOMPARE(squaredDeviationSum(Values{5}, 5.0), 0.0);
}

// An empty series has no mean and raises EInvalidOp. Summing two maximal doubles, or squaring
// 1e200 to 1e400, overflows and raises EOverflow instead of yielding infinity.
void tst_Statistics::sampleSumErrors()
{
    const double big = std::numeric_limits<double>::max();
    QVERIFY_THROWS_EXCEPTION(EInvalidOp, mean(Values{}));
    QVERIFY_THROWS_EXCEPTION(EOverflow, mean(Values{big, big}));
    QVERIFY_THROWS_EXCEPTION(EOverflow, squaredDeviationSum(Values{1e200, -1e200}, 0.0));
}

// With means 3 and 4, the deviations are x: -2,-1,0,1,2 and y: -2,0,1,0,1. Their products sum to 4
// + 2 = 6, and the squares sum to 10 for x and 6 for y.
void tst_Statistics::pairSums()
{
    const Values x{1, 2, 3, 4, 5}, y{2, 4, 5, 4, 5};
    QCOMPARE(deviationProductSum(x, 3, y, 4), 6.0);
    const SquaredDeviationSums s = squaredDeviationSums(x, 3, y, 4);
    QCOMPARE(s.xx, 10.0);
    QCOMPARE(s.yy, 6.0);
    QCOMPARE(smallest(Values{3, -1, 2}), -1.0);
    QCOMPARE(largest(Values{3, -1, 2}), 3.0);
    QVERIFY_THROWS_EXCEPTION(EOverflow, deviationProductSum(Values{1e200, -1e200}, 0, Values{1e200, 1e200}, 0));
}

// No application object is created, so these checks run without any widget support.
QTEST_APPLESS_MAIN(tst_Statistics)
#include "tst_statistics.moc"
