// Dromb_10's "Вычислить параметры": the six estimates, the regression line and the pairs on
// the chart, and where each error stops the computation.
#include "D10Fixture.h"

#include <QPointF>
#include <memory>

using namespace Dromb10;

using Points = std::vector<QPointF>;
// Registers the point vector with Qt's meta-type system, which QTest::addColumn and QFETCH need
// for the "line" and "pairs" columns.
Q_DECLARE_METATYPE(Points)

namespace {
// Collects the captions of Label1 to Label6 in that order, so that a whole row of expected texts
// can be compared in one QCOMPARE.
QStringList labelTexts()
{
    QStringList texts;
    for (TLabel *label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4,
                          Form1->Label5, Form1->Label6})
        texts << label->Caption();
    return texts;
}

// Compares two point lists element by element with a relative tolerance. Computed values such as
// 2.2 + 0.6 then match the literal 2.8 in the table. Lists of different sizes do not match.
bool samePoints(const Points &actual, const Points &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (size_t i = 0; i < actual.size(); ++i) {
        // qFuzzyCompare cannot compare with 0; shift both sides away from it.
        if (!qFuzzyCompare(actual[i].x() + 1, expected[i].x() + 1)
            || !qFuzzyCompare(actual[i].y() + 1, expected[i].y() + 1))
            return false;
    }
    return true;
}

// Builds the failure text for samePoints. Each coordinate is printed with 17 significant digits,
// which is enough to show any difference between two doubles that qFuzzyCompare rejected.
QByteArray describe(const Points &points)
{
    QByteArray text;
    for (const QPointF &p : points)
        text += "(" + QByteArray::number(p.x(), 'g', 17) + "; " + QByteArray::number(p.y(), 'g', 17) + ") ";
    return text;
}
} // namespace

class tst_D10Compute : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test function gets a new fixture, and cleanup destroys the old one. Grid, labels and
    // chart therefore start from their start-up state every time.
    void init() { fx = std::make_unique<D10Fixture>(); }
    void cleanup() { fx.reset(); }

    void results_data();
    void results();
    void secondPressReplacesPoints();
    void errors_data();
    void errors();

private:
    // Sets the grid to the given pairs (the row count first) and presses the button.
    void compute(const QStringList &x, const QStringList &y);
    std::unique_ptr<D10Fixture> fx;
};

// Row 0 of the grid is the header, so n pairs need n + 1 rows and pair i goes into row i + 1.
// Column 1 holds X and column 2 holds Y.
void tst_D10Compute::compute(const QStringList &x, const QStringList &y)
{
    Form1->StringGrid1->SetRowCount(x.size() + 1);
    for (int i = 0; i < x.size(); ++i) {
        Form1->StringGrid1->SetCells(1, i + 1, x[i]);
        Form1->StringGrid1->SetCells(2, i + 1, y[i]);
    }
    Form1->Button1->click();
}

void tst_D10Compute::results_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QStringList>("labels"); // Label1 to Label6, written with a comma
    QTest::addColumn<Points>("line");
    QTest::addColumn<Points>("pairs");

    const QStringList x{"1", "2,0", "3", "4", "5"};
    const QStringList y{"2", "4", "5,0", "4", "5"};
    // Worked numbers for x 1..5 and y 2,4,5,4,5. The means are 3 and 4. The deviation products
    // 4,0,0,0,2 sum to 6, and 6 / (n − 1 = 4) gives the moment 1.5. The variances are 2.5 and 1.5,
    // so r = 1.5 / √3.75 ≈ 0.7746. The slope is 1.5 / 2.5 = 0.6 and the intercept is 4 − 0.6·3 =
    // 2.2.
    const QStringList labels{"3,0000", "4,0000", "1,5000", "0,7746", "2,2000", "0,6000"};
    // The line runs from the smallest to the largest X: 2.2 + 0.6·1 = 2.8 and 2.2 + 0.6·5 = 5.2.
    const Points line{{1, 2.8}, {5, 5.2}};
    const Points pairs{{1, 2}, {2, 4}, {3, 5}, {4, 4}, {5, 5}};
    QTest::newRow("worked example, comma") << QChar(',') << x << y << labels << line << pairs;
    QTest::newRow("worked example, point") << QChar('.') << x << y << labels << line << pairs;
    // The mean of three 0,1 comes out just above 0,1, so no deviation is exactly 0.
    QTest::newRow("equal X not exactly at their mean")
        << QChar(',') << QStringList{"0,1", "0,1", "0,1"} << QStringList{"1", "2", "3"}
        << QStringList{"0,1000", "2,0000", "0,0000", "0,0000", "2,0000", "0,0000"}
        << Points{{0.1, 2}, {0.1, 2}} << Points{{0.1, 1}, {0.1, 2}, {0.1, 3}};
    // Here the means are 1 and 2. The deviation products −3, −3 and 0 give a moment of −6 / 2 =
    // −3. Variances of 9 and 1 give r = −1. The slope is −3 / 9 and the intercept is 2 + 1/3, so
    // at X = −2 and X = 4 the line reaches 3 and 1.
    QTest::newRow("pairs out of X order sorted, line over the range of X")
        << QChar(',') << QStringList{"4", "-2", "1"} << QStringList{"1", "3", "2"}
        << QStringList{"1,0000", "2,0000", "-3,0000", "-1,0000", "2,3333", "-0,3333"}
        << Points{{-2, 3}, {4, 1}} << Points{{-2, 3}, {1, 2}, {4, 1}};
}

void tst_D10Compute::results()
{
    QFETCH(QChar, separator);
    // The scope sets the decimal separator for this row. Inputs and expected labels pass through
    // the same withSeparator, so one table of comma texts serves both worked-example rows.
    SeparatorScope scope(separator);
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    QFETCH(QStringList, labels);
    QFETCH(Points, line);
    QFETCH(Points, pairs);

    compute(withSeparator(x), withSeparator(y));

    QVERIFY(fx->boxes().empty());
    QCOMPARE(labelTexts(), withSeparator(labels));
    QVERIFY2(samePoints(Form1->Chart1->Series(0)->points(), line),
             describe(Form1->Chart1->Series(0)->points()));
    QVERIFY2(samePoints(Form1->Chart1->Series(1)->points(), pairs),
             describe(Form1->Chart1->Series(1)->points()));
}

// A second press with the same grid must give the same window state. Five pairs in series 1 show
// that the earlier points were replaced; appending them would leave 10.
void tst_D10Compute::secondPressReplacesPoints()
{
    SeparatorScope scope(QLatin1Char(','));
    compute({"1", "2", "3", "4", "5"}, {"2", "4", "5", "4", "5"});
    const WindowState first = WindowState::take();
    Form1->Button1->click();
    QVERIFY(fx->boxes().empty());
    const WindowState second = WindowState::take();
    QCOMPARE(second.grid, first.grid);
    QCOMPARE(second.labels, first.labels);
    QCOMPARE(second.chart, first.chart);
    QCOMPARE(second.count, first.count);
    QCOMPARE(Form1->Chart1->Series(1)->points().size(), 5);
}

void tst_D10Compute::errors_data()
{
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("labels"); // "old" where the computation did not get to

    // The errors test plants "old" captions and the points (7,7) and (8,8) before the press. Each
    // row can then tell which labels were written before the computation stopped.
    const QStringList untouched{"old", "old", "old", "old", "old", "old"};
    const QString invalid = QStringLiteral("Invalid floating point operation.");
    // The second row shows the order of reading: the bad X in row 3 is reported ahead of the bad Y
    // in row 1.
    QTest::newRow("text in Y reported after the whole X column")
        << QStringList{"1", "2", "3"} << QStringList{"1", "y2", "3"}
        << "'y2' is not a valid floating point value." << untouched;
    QTest::newRow("bad X in a later row wins over bad Y in row 1")
        << QStringList{"1", "2", "3-"} << QStringList{"--", "2", "3"}
        << "'3-' is not a valid floating point value." << untouched;
    QTest::newRow("empty cell") << QStringList{"1", "2", ""} << QStringList{"1", "2", "3"}
                                << "'' is not a valid floating point value." << untouched;
    // With no rows, the mean divides a sum of zero by a count of zero.
    QTest::newRow("no rows stop at the mean") << QStringList{} << QStringList{} << invalid
                                              << untouched;
    // With one row both means are shown, and then the moment divides by n − 1 = 0.
    QTest::newRow("one row stops at the correlation moment")
        << QStringList{"2,5"} << QStringList{"-4"} << invalid
        << QStringList{"2,5000", "-4,0000", "old", "old", "old", "old"};
    // Equal X give a moment of 0 and a zero spread of X, so the coefficient divides zero by zero.
    // Both means and the moment are already written by then.
    QTest::newRow("X without spread stops at the correlation coefficient")
        << QStringList{"2", "2", "2"} << QStringList{"1", "2", "3"} << invalid
        << QStringList{"2,0000", "2,0000", "0,0000", "old", "old", "old"};
    QTest::newRow("Y without spread stops at the correlation coefficient")
        << QStringList{"1", "2", "3"} << QStringList{"5", "5", "5"} << invalid
        << QStringList{"2,0000", "5,0000", "0,0000", "old", "old", "old"};
    // 1e308 + 1e308 exceeds the largest double while the sum for the mean of X is being formed,
    // before any label is written.
    QTest::newRow("overflowing sum of X") << QStringList{"1e308", "1e308"} << QStringList{"1", "2"}
                                          << "Floating point overflow." << untouched;
    // Both means are 0, so the deviations are ±1e200 and each product is 1e400. That overflows
    // while the moment is summed, after both means are shown.
    QTest::newRow("overflowing product of deviations")
        << QStringList{"1e200", "-1e200"} << QStringList{"1e200", "-1e200"}
        << "Floating point overflow."
        << QStringList{"0,0000", "0,0000", "old", "old", "old", "old"};
}

void tst_D10Compute::errors()
{
    SeparatorScope scope(QLatin1Char(','));
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    QFETCH(QString, error);
    QFETCH(QStringList, labels);
    for (TLabel *label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4,
                          Form1->Label5, Form1->Label6})
        label->SetCaption(QStringLiteral("old"));
    Form1->Chart1->Series(0)->AddXY(7, 7);
    Form1->Chart1->Series(1)->AddXY(8, 8);

    compute(x, y);

    // Each row gives exactly one box, with the program's caption and the error text. In each row
    // the series keep their planted single points, so the failed computation did not reach the
    // chart.
    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].caption, QStringLiteral("ДРОМБ 10"));
    QCOMPARE(fx->boxes()[0].text, error);
    QCOMPARE(labelTexts(), labels);
    QCOMPARE(Form1->Chart1->Series(0)->points(), Points{QPointF(7, 7)});
    QCOMPARE(Form1->Chart1->Series(1)->points(), Points{QPointF(8, 8)});
}

QTEST_MAIN(tst_D10Compute)
#include "tst_d10_compute.moc"
