// "Вычислить параметы": variation series, the four estimates and the distribution function
// table, under a decimal comma and a decimal point, with what a failing step leaves behind.
#include "D9Fixture.h"

using namespace Dromb9;

// Every test fills StringGrid1 through the fixture, clicks Button1 and reads the results from the
// labels, StringGrid2 (variation series) and StringGrid3 (distribution table).
class tst_D9Compute : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A fresh fixture per test function, so no result of an earlier computation remains.
    void init() { fx = std::make_unique<D9Fixture>(); }
    void cleanup() { fx.reset(); }

    void compute_data();
    void compute();
    void emptyStartGridChangesNothing();
    void failureKeepsEarlierSteps_data();
    void failureKeepsEarlierSteps();
    void shorterTableAfterLonger();
    void moreThanHundredRows();

private:
    std::unique_ptr<D9Fixture> fx;
};

static QStringList labels()
{
    // Label4 comes before Label3, which puts the labels in the estimates column's order. Label4
    // holds the standard deviation and Label3 the biased variance.
    return {Form1->Label1->Caption(), Form1->Label2->Caption(), Form1->Label4->Caption(),
            Form1->Label3->Caption()};
}

// Column 1 of data rows 1 to n of the variation series grid. Row 0 is the header.
static QStringList series(int n)
{
    QStringList texts;
    for (int r = 1; r <= n; ++r)
        texts << Form1->StringGrid2->Cells(1, r);
    return texts;
}

// Each data row of the table as "bound|value", for example "<2|0,2500".
static QStringList table()
{
    QStringList rows;
    for (int r = 1; r < Form1->StringGrid3->RowCount(); ++r)
        rows << Form1->StringGrid3->Cells(0, r) + QLatin1Char('|') + Form1->StringGrid3->Cells(1, r);
    return rows;
}

void tst_D9Compute::compute_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QStringList>("sample");
    // Mean, unbiased variance, standard deviation, biased variance; texts with a comma.
    QTest::addColumn<QStringList>("estimates");
    QTest::addColumn<QStringList>("variationSeries");
    QTest::addColumn<QStringList>("distribution");

    // Each case runs under both separators. Expected texts are written with a comma and converted
    // by withSeparator when compared.
    for (QChar sep : {QChar(','), QChar('.')}) {
        const QByteArray s = sep == QChar(',') ? "comma: " : "point: ";
        // Sample 3, 1, 2, 2 has mean 2 and squared deviations 1, 1, 0, 0, summing to 2. Unbiased
        // variance is 2/3 = 0,6667, its root is 0,8165, and biased variance is 2/4 = 0,5. F is 1/4
        // below 2 and 3/4 below 3.
        QTest::newRow(s + "worked example")
            << sep << QStringList{"3", "1", "2", "2"}
            << QStringList{"2,0000", "0,6667", "0,8165", "0,5000"} << QStringList{"1", "2", "2", "3"}
            << QStringList{"<1|0,0000", "<2|0,2500", "<3|0,7500", ">3|1,0000"};
        // A single distinct value gives only two table rows: "<5" with 0 and ">5" with 1.
        QTest::newRow(s + "all equal")
            << sep << QStringList{"5", "5", "5"} << QStringList{"5,0000", "0,0000", "0,0000", "0,0000"}
            << QStringList{"5", "5", "5"} << QStringList{"<5|0,0000", ">5|1,0000"};
        // Mean 2,5 and squared deviations 0,25, 2,25, 0,25, 0,25, summing to 3: 3/3 = 1 unbiased
        // and 3/4 = 0,75 biased. Repeats of the maximum add no row before ">3".
        QTest::newRow(s + "repeated maximum")
            << sep << QStringList{"3", "1", "3", "3"} << QStringList{"2,5000", "1,0000", "1,0000", "0,7500"}
            << QStringList{"1", "3", "3", "3"} << QStringList{"<1|0,0000", "<3|0,2500", ">3|1,0000"};
        QTest::newRow(s + "negatives")
            << sep << QStringList{"3", "-1,5", "-2"} << QStringList{"-0,1667", "7,5833", "2,7538", "5,0556"}
            << QStringList{"-2", "-1,5", "3"}
            << QStringList{"<-2|0,0000", "<-1,5|0,3333", "<3|0,6667", ">3|1,0000"};
        // "-0" is displayed as "0" in the series and shares the "<0" row with 0, so F(<1) counts
        // both: 2/3.
        QTest::newRow(s + "minus zero and zero are one value")
            << sep << QStringList{"-0", "1", "0"} << QStringList{"0,3333", "0,3333", "0,5774", "0,2222"}
            << QStringList{"0", "0", "1"} << QStringList{"<0|0,0000", "<1|0,6667", ">1|1,0000"};
        // The series shows the converted numbers, not the typed texts, so "2,50" appears as "2,5".
        QTest::newRow(s + "trailing zeros dropped")
            << sep << QStringList{"2,50", "1"} << QStringList{"1,7500", "1,1250", "1,0607", "0,5625"}
            << QStringList{"1", "2,5"} << QStringList{"<1|0,0000", "<2,5|0,5000", ">2,5|1,0000"};
        // Both values display as "1", yet the table has two rows, so the table separates values by
        // number, not by their display text.
        QTest::newRow(s + "distinct beyond 15 digits")
            << sep << QStringList{"1,000000000000002", "1,000000000000001"}
            << QStringList{"1,0000", "0,0000", "0,0000", "0,0000"} << QStringList{"1", "1"}
            << QStringList{"<1|0,0000", "<1|0,5000", ">1|1,0000"};
        // Surrounding blanks, an exponent and a plus sign are accepted: the values read as 1000
        // and 0,25, giving a mean of 500,125.
        QTest::newRow(s + "exponent and blanks read")
            << sep << QStringList{" 1e3 ", "+2,5E-1"} << QStringList{"500,1250", "499750,0300", "706,9300", "249875,0200"}
            << QStringList{"0,25", "1000"} << QStringList{"<0,25|0,0000", "<1000|0,5000", ">1000|1,0000"};
    }
}

void tst_D9Compute::compute()
{
    QFETCH(QChar, separator);
    QFETCH(QStringList, sample);
    QFETCH(QStringList, estimates);
    QFETCH(QStringList, variationSeries);
    QFETCH(QStringList, distribution);
    // The scope sets the decimal separator for this test only.
    SeparatorScope scope(separator);
    fx->setSample(withSeparator(sample));
    Form1->Button1->click();

    // On failure, the first box's text is printed as the test's message.
    QVERIFY2(fx->boxes().empty(), qPrintable(fx->boxes().empty() ? QString() : fx->boxes()[0].text));
    QCOMPARE(labels(), withSeparator(estimates));
    QCOMPARE(series(int(sample.size())), withSeparator(variationSeries));
    QCOMPARE(table(), withSeparator(distribution));
    // Button2 is enabled only after a computation has succeeded; it is disabled at the start.
    QVERIFY(Form1->Button2->Enabled());
}

void tst_D9Compute::emptyStartGridChangesNothing()
{
    // The start grid's empty cells fail conversion, so nothing is computed.
    Form1->Button1->click();
    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].caption, QStringLiteral("ДРОМБ 9"));
    QCOMPARE(fx->boxes()[0].text, QStringLiteral("'' is not a valid floating point value."));
    QCOMPARE(labels(), QStringList({"", "", "", ""}));
    // The table keeps its start shape: a header and one empty row.
    QCOMPARE(Form1->StringGrid3->RowCount(), 2);
    QVERIFY(!Form1->Button2->Enabled());
}

void tst_D9Compute::failureKeepsEarlierSteps_data()
{
    QTest::addColumn<QStringList>("sample");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("estimates");
    QTest::addColumn<QStringList>("variationSeries");

    // No rows means the mean divides 0 by 0.
    QTest::newRow("no rows fails at the mean") << QStringList{} << "Invalid floating point operation."
                                               << QStringList{"", "", "", ""} << QStringList{};
    // With one value the mean 7,5 is shown, then the variance divides a zero sum by n - 1 = 0.
    QTest::newRow("one value fails at the variance")
        << QStringList{"7,5"} << "Invalid floating point operation." << QStringList{"7,5000", "", "", ""}
        << QStringList{"7,5"};
    // 1E308 + 1E308 overflows in the mean's sum. The filled series shows that the series is
    // written before the mean.
    QTest::newRow("sum beyond a double fails at the mean")
        << QStringList{"1E308", "1E308"} << "Floating point overflow." << QStringList{"", "", "", ""}
        << QStringList{"1E308", "1E308"};
    // The mean is 0, and squaring a deviation of 1,7E308 overflows in the variance.
    QTest::newRow("deviation beyond a double fails at the variance")
        << QStringList{"1,7E308", "-1,7E308"} << "Floating point overflow."
        << QStringList{"0,0000", "", "", ""} << QStringList{"-1,7E308", "1,7E308"};
    // 1E309 fails conversion, and the series stays empty, so every cell converts before any step
    // writes output.
    QTest::newRow("value beyond a double is no number")
        << QStringList{"1", "1E309"} << "'1E309' is not a valid floating point value."
        << QStringList{"", "", "", ""} << QStringList{"", ""};
    // Cells are checked in row order, so "--2" is named and "x" is not.
    QTest::newRow("first bad cell in row order is reported")
        << QStringList{"1", "--2", "x"} << "'--2' is not a valid floating point value."
        << QStringList{"", "", "", ""} << QStringList{"", "", ""};
}

void tst_D9Compute::failureKeepsEarlierSteps()
{
    QFETCH(QStringList, sample);
    QFETCH(QString, error);
    QFETCH(QStringList, estimates);
    QFETCH(QStringList, variationSeries);
    SeparatorScope scope(',');
    fx->setSample(sample);
    Form1->Button1->click();

    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].caption, QStringLiteral("ДРОМБ 9"));
    QCOMPARE(fx->boxes()[0].text, error);
    QCOMPARE(labels(), estimates);
    QCOMPARE(series(int(sample.size())), variationSeries);
    // A failed computation leaves the table at its start shape.
    QCOMPARE(Form1->StringGrid3->RowCount(), 2);
    QCOMPARE(Form1->StringGrid3->Cells(0, 1), QString());
    QVERIFY(!Form1->Button2->Enabled());
}

void tst_D9Compute::shorterTableAfterLonger()
{
    SeparatorScope scope(',');
    fx->setSample({"1", "2", "3", "4"});
    Form1->Button1->click();
    // Four distinct values give 6 rows: the header, four "<" rows and the ">4" row.
    QCOMPARE(Form1->StringGrid3->RowCount(), 6);
    fx->setSample({"5", "5"});
    Form1->Button1->click();
    // The second computation cuts the table back to two data rows, leaving no stale rows from the
    // longer one.
    QCOMPARE(table(), QStringList({"<5|0,0000", ">5|1,0000"}));
    // A failed computation afterwards keeps the button enabled and the table as it was.
    fx->setSample({"5"});
    Form1->Button1->click();
    // A failure does not disable Button2 once a computation has succeeded.
    QVERIFY(Form1->Button2->Enabled());
    QCOMPARE(table(), QStringList({"<5|0,0000", ">5|1,0000"}));
    // The single value fails at the variance, so Label2 keeps the 0,0000 of the "5, 5" run.
    QCOMPARE(Form1->Label2->Caption(), QStringLiteral("0,0000"));
}

void tst_D9Compute::moreThanHundredRows()
{
    SeparatorScope scope(',');
    QStringList sample;
    for (int i = 150; i >= 1; --i)
        sample << QString::number(i % 120);
    fx->setSample(sample);
    Form1->Button1->click();
    QVERIFY(fx->boxes().empty());
    QCOMPARE(Form1->StringGrid2->RowCount(), 151);
    QCOMPARE(Form1->StringGrid2->Cells(1, 150), QStringLiteral("119"));
    // 120 distinct values plus the header and the ">119" row give 122 rows.
    QCOMPARE(Form1->StringGrid3->RowCount(), 122);
    QCOMPARE(Form1->StringGrid3->Cells(0, 121), QStringLiteral(">119"));
    // Row 2 is "<1", and only the single 0 lies below it: 1/150 = 0,0067.
    QCOMPARE(Form1->StringGrid3->Cells(1, 2), QStringLiteral("0,0067"));
}

QTEST_MAIN(tst_D9Compute)
#include "tst_d9_compute.moc"
