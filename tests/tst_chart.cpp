/*
 * Qt Test cases for TChart and its series. Each AddXY must keep a series' points sorted by x, with
 * equal x in insertion order, even after points were already read or drawn. Clear must empty a
 * series, and renderImage must return an image of the requested size with white top corners.
 * SaveToBitmapFile must write a BMP of the chart's size and replace an existing file, and it must
 * throw EFCreateError where the file cannot be created. Each data-driven slot has a _data method
 * that adds named rows, which the test fetches by column name.
 */
#include "platform/Chart.h"
#include "core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>

using Points = QList<QPointF>;

class tst_Chart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addOrder_data();
    void addOrder();
    void readsBetweenAdds_data();
    void readsBetweenAdds();
    void clear();
    void render();
    void saveBitmap();
    void saveReplacesExisting();
    void saveIntoMissingFolderFails();
    void saveOverDirectoryFails();
};

// Each expected list is a stable sort of the added points by x alone. y only tells equal-x points
// apart, so a wrong order within a run shows; for example {2,1},{2,2},{1,3} must become
// {1,3},{2,1},{2,2}.
void tst_Chart::addOrder_data()
{
    QTest::addColumn<Points>("added");
    QTest::addColumn<Points>("expected");

    QTest::newRow("increasing x keeps order")
        << Points{{1, 10}, {2, 20}, {3, 30}} << Points{{1, 10}, {2, 20}, {3, 30}};
    QTest::newRow("equal x keeps insertion order")
        << Points{{1, 10}, {1, 20}, {1, 30}} << Points{{1, 10}, {1, 20}, {1, 30}};
    QTest::newRow("decreasing x sorted")
        << Points{{3, 30}, {2, 20}, {1, 10}} << Points{{1, 10}, {2, 20}, {3, 30}};
    QTest::newRow("smaller x goes before an equal run")
        << Points{{2, 1}, {2, 2}, {1, 3}} << Points{{1, 3}, {2, 1}, {2, 2}};
    QTest::newRow("equal x goes behind its run, before larger x")
        << Points{{1, 1}, {3, 2}, {1, 3}, {2, 4}, {1, 5}}
        << Points{{1, 1}, {1, 3}, {1, 5}, {2, 4}, {3, 2}};
    QTest::newRow("negative and zero x")
        << Points{{0, 1}, {-1, 2}, {0, 3}, {-1, 4}} << Points{{-1, 2}, {-1, 4}, {0, 1}, {0, 3}};
}

void tst_Chart::addOrder()
{
    QFETCH(Points, added);
    QFETCH(Points, expected);

    TChart chart;
    // A line series and a point series go through the same rows via the TChartSeries base, so the
    // ordering must hold for both kinds. The casts give the braced list one element type.
    for (TChartSeries *series : {static_cast<TChartSeries *>(chart.addLineSeries(Qt::red)),
                                 static_cast<TChartSeries *>(chart.addPointSeries(Qt::blue, 3))}) {
        for (const QPointF &p : added)
            series->AddXY(p.x(), p.y());
        // points() is copied into a Points list so QCOMPARE compares like with like, whatever
        // container points() returns.
        QCOMPARE(Points(series->points().begin(), series->points().end()), expected);
    }
}

// Points read (or drawn) part-way keep their order when more come out of order.
void tst_Chart::readsBetweenAdds_data()
{
    QTest::addColumn<Points>("first");
    QTest::addColumn<Points>("then");
    QTest::addColumn<Points>("expected");

    QTest::newRow("later equal x behind the ones read")
        << Points{{2, 1}, {1, 2}, {2, 3}} << Points{{2, 4}, {1, 5}}
        << Points{{1, 2}, {1, 5}, {2, 1}, {2, 3}, {2, 4}};
    QTest::newRow("later points all before the ones read")
        << Points{{5, 1}, {6, 2}} << Points{{4, 3}, {3, 4}, {4, 5}}
        << Points{{3, 4}, {4, 3}, {4, 5}, {5, 1}, {6, 2}};
    QTest::newRow("later points in order after the ones read")
        << Points{{3, 1}, {1, 2}} << Points{{3, 3}, {4, 4}} << Points{{1, 2}, {3, 1}, {3, 3}, {4, 4}};
}

void tst_Chart::readsBetweenAdds()
{
    QFETCH(Points, first);
    QFETCH(Points, then);
    QFETCH(Points, expected);

    TChart chart;
    chart.resize(200, 100);
    TChartSeries *series = chart.addPointSeries(Qt::blue, 2);
    for (const QPointF &p : first)
        series->AddXY(p.x(), p.y());
    const auto xOrder = [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); };
    // The check runs before any drawing, so sorting must already happen at AddXY time.
    QVERIFY(std::is_sorted(series->points().begin(), series->points().end(), xOrder));
    // Drawing between the two batches must not freeze or disturb the order of points already
    // placed.
    chart.renderImage(200, 100);
    for (const QPointF &p : then)
        series->AddXY(p.x(), p.y());
    // Count, points() and XValue/YValue by index must all agree with the same expected order.
    QCOMPARE(series->Count(), int(expected.size()));
    QCOMPARE(Points(series->points().begin(), series->points().end()), expected);
    for (int i = 0; i < series->Count(); ++i)
        QCOMPARE(QPointF(series->XValue(i), series->YValue(i)), expected[i]);
}

void tst_Chart::clear()
{
    TChart chart;
    TChartSeries *series = chart.addLineSeries(Qt::red);
    series->AddXY(1, 2);
    series->AddXY(3, 4);
    series->Clear();
    QCOMPARE(series->Count(), 0);
    // A point added after Clear must land at index 0, with no leftover from the cleared points.
    series->AddXY(5, 6);
    QCOMPARE(series->Count(), 1);
    QCOMPARE(series->XValue(0), 5.0);
    QCOMPARE(series->YValue(0), 6.0);
}

void tst_Chart::render()
{
    TChart chart;
    chart.SetTitle(QStringLiteral("Title"));
    TChartSeries *line = chart.addLineSeries(Qt::red);
    TChartSeries *points = chart.addPointSeries(Qt::blue, 3);
    // The two series reach different y maxima, 9801 and 9900, on one chart.
    for (int i = 0; i < 100; ++i) {
        line->AddXY(i, i * i);
        points->AddXY(i, 100 * i);
    }
    const QImage image = chart.renderImage(320, 200);
    QCOMPARE(image.size(), QSize(320, 200));
    // Only the size and the two top-row corners are checked, and both corners must be white.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(319, 0), QColor(Qt::white));
}

void tst_Chart::saveBitmap()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TChart chart;
    // The saved bitmap must take this resize size, 755 by 641, and not the size passed to any
    // other call.
    chart.resize(755, 641);
    TChartSeries *series = chart.addPointSeries(Qt::blue, 2);
    series->AddXY(0, 0);
    series->AddXY(1, 1);
    const QString path = dir.filePath(QStringLiteral("chart.bmp"));

    chart.SaveToBitmapFile(path);

    QVERIFY(QFileInfo::exists(path));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(755, 641));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
}

void tst_Chart::saveReplacesExisting()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chart.bmp"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old file is 1,000,000 bytes. A 200 by 100 bitmap is smaller than that, so the size
        // check below shows the old tail was cut off and not left behind a new head.
        old.write(QByteArray(1000000, 'x'));
    }
    TChart chart;
    chart.resize(200, 100);
    chart.addLineSeries(Qt::red)->AddXY(1, 1);

    chart.SaveToBitmapFile(path);

    const QImage image(path, "BMP");
    QCOMPARE(image.size(), QSize(200, 100));
    QVERIFY(QFileInfo(path).size() < 1000000);
}

void tst_Chart::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The subfolder "missing" does not exist. The absolute path is what the error message must
    // quote before the ENOENT text.
    const QString path = QFileInfo(dir.filePath(QStringLiteral("missing/chart.bmp"))).absoluteFilePath();
    TChart chart;
    chart.resize(100, 100);

    try {
        chart.SaveToBitmapFile(path);
        QFAIL("no exception");
    } catch (const EFCreateError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Cannot create file \"%1\". %2").arg(path, qt_error_string(ENOENT)));
    }
    // A failed save must leave no file behind.
    QVERIFY(!QFileInfo::exists(path));
}

void tst_Chart::saveOverDirectoryFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TChart chart;
    chart.resize(100, 100);
    // Saving onto an existing directory's path must throw, and the directory must still be a
    // directory afterwards.
    QVERIFY_THROWS_EXCEPTION(EFCreateError, chart.SaveToBitmapFile(dir.path()));
    QVERIFY(QFileInfo(dir.path()).isDir());
}

QTEST_MAIN(tst_Chart)
#include "tst_chart.moc"
