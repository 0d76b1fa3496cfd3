// The histogram window: its tables and charts rebuilt from the main window's grids at each
// show, the failures that stop it half-way, and saving its charts as bitmaps.
#include "D9Fixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace Dromb9;

using Points = QList<QPointF>;
Q_DECLARE_METATYPE(Points)

class tst_D9Histograms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { fx = std::make_unique<D9Fixture>(); }
    // Clears the file-dialog answerer before the fixture goes. The answerers set in the save tests
    // capture locals of those tests, so leaving one in place would let a later dialog call reach
    // destroyed objects.
    void cleanup()
    {
        setFileDialogAnswerer(nullptr);
        fx.reset();
    }

    void createdTables();
    void workedExample_data();
    void workedExample();
    void failuresLeaveWhatWasDrawn_data();
    void failuresLeaveWhatWasDrawn();
    void reshowRebuildsOnlyWhenHidden();
    void longTablesAreNumbered();
    void staleSeriesCountsEveryValue();
    void emptySeriesDrawsNothing();
    void saveChartBitmap();
    void savedChartHasOnScreenSize();
    void saveErrors();

private:
    // Button1 computes from the sample and Button2 shows the histogram window. Button2 starts
    // disabled, so tests that skip Button1 enable it by hand before clicking.
    void computeAndShow(const QStringList &sample)
    {
        fx->setSample(sample);
        Form1->Button1->click();
        Form1->Button2->click();
    }
    std::unique_ptr<D9Fixture> fx;
};

// Copies the series' points into a list so comparePoints and QCOMPARE can work on them by value.
static Points points(TChartSeries *series)
{
    return Points(series->points().begin(), series->points().end());
}

// Sizes must match exactly. Each coordinate may differ by under 1e-12, so computed values such as
// 1.0 / 3 still compare equal, and a failure names the first point that is off.
static void comparePoints(const Points &actual, const Points &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        QVERIFY2(qAbs(actual[i].x() - expected[i].x()) < 1e-12 && qAbs(actual[i].y() - expected[i].y()) < 1e-12,
                 qPrintable(QStringLiteral("point %1: (%2, %3) instead of (%4, %5)")
                                .arg(i).arg(actual[i].x()).arg(actual[i].y()).arg(expected[i].x()).arg(expected[i].y())));
    }
}

// Reads columns 1 to 5 of one table row; column 0 holds the row number and is left out.
static QStringList row(TStringGrid *grid, int r)
{
    QStringList cells;
    for (int c = 1; c <= 5; ++c)
        cells << grid->Cells(c, r);
    return cells;
}

void tst_D9Histograms::createdTables()
{
    // Before the window is first shown, each table has the header plus ten numbered rows with
    // blank cells, and the numbers are padded with two leading blanks.
    for (TStringGrid *grid : {Form2->StringGrid1, Form2->StringGrid2}) {
        QCOMPARE(grid->RowCount(), 11);
        QCOMPARE(grid->Cells(0, 0), QStringLiteral("   i"));
        QCOMPARE(grid->Cells(1, 0), QStringLiteral("      Ai"));
        QCOMPARE(grid->Cells(5, 0), QStringLiteral("      f*i"));
        QCOMPARE(grid->Cells(0, 1), QStringLiteral("  1"));
        QCOMPARE(grid->Cells(0, 10), QStringLiteral("  10"));
        QCOMPARE(grid->Cells(1, 1), QString());
    }
    QCOMPARE(Form2->windowTitle(), QStringLiteral("Дополнительно"));
    QCOMPARE(Form2->PageControl1->count(), 4);
    QCOMPARE(Form2->PageControl1->tabText(3), QStringLiteral("Таблицы"));
    QCOMPARE(Form2->Chart1->Title(), QStringLiteral("Эмпирическая функция распределения"));
    QCOMPARE(Form2->Chart2->Title(), QStringLiteral("Равноинтервальная гистограмма"));
    QCOMPARE(Form2->Chart3->Title(), QStringLiteral("Равновероятностная гистограмма"));
    QVERIFY(!Form2->isVisible());
    // Button2 is enabled by hand because no computation has run. Showing with no data still opens
    // the window at its client size and on the first tab.
    Form1->Button2->SetEnabled(true);
    Form1->Button2->click();
    QCOMPARE(Form2->ClientWidth(), 763);
    QCOMPARE(Form2->ClientHeight(), 669);
    QCOMPARE(Form2->PageControl1->currentIndex(), 0);
}

void tst_D9Histograms::workedExample_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::newRow("comma") << QChar(',');
    QTest::newRow("point") << QChar('.');
}

void tst_D9Histograms::workedExample()
{
    QFETCH(QChar, separator);
    SeparatorScope scope(separator);
    // Sorted, the sample is 1 1 2 3, so n = 4 with three distinct values.
    computeAndShow({"1", "3", "2", "1"});
    QVERIFY(fx->boxes().empty());
    QVERIFY(Form2->isVisible());

    // The distribution function steps at each distinct value: from 0 to 0.5 at 1 (two ties), to
    // 0.75 at 2 and to 1 at 3, with ends 0.05 outside the range. That is two points per distinct
    // value plus two, eight here.
    comparePoints(points(Form2->Series1),
                  {{0.95, 0}, {1, 0}, {1, 0.5}, {2, 0.5}, {2, 0.75}, {3, 0.75}, {3, 1}, {3.05, 1}});
    // Four values give two intervals of width h = 1 from 1 to 3. f*i is the count over n·h, so 2 /
    // 4 = 0.5 and 1.5 / 4 = 0.375. Expected cells are written with commas, and withSeparator turns
    // them into the separator of the run.
    QCOMPARE(Form2->StringGrid1->RowCount(), 3);
    QCOMPARE(row(Form2->StringGrid1, 1), withSeparator({"1,0000", "2,0000", "1,0000", "2", "0,5000"}));
    QCOMPARE(row(Form2->StringGrid1, 2), withSeparator({"2,0000", "3,0000", "1,0000", "1,5", "0,3750"}));
    // The first three points draw a vertical stroke 0.01 left of the minimum, up to the largest
    // density plus 0.01 (0.51) and back. Each bar then adds its top corners and returns to 0, and
    // a last point sits 0.01 past the maximum: 3 + 4 + 3 + 1 = 11 points for two bars.
    comparePoints(points(Form2->Series2), {{0.99, 0}, {0.99, 0.51}, {0.99, 0}, {1, 0}, {1, 0.5}, {2, 0.5}, {2, 0},
                                           {2, 0.375}, {3, 0.375}, {3, 0}, {3.01, 0}});
    QCOMPARE(Form2->StringGrid2->RowCount(), 3);
    // Equal-probability intervals hold n / m = 2 values each. The inner bound 1.5 lies between the
    // second and third sorted values, 1 and 2, so the widths are 0.5 and 1.5 and the densities are
    // 2 / (4 · 0.5) = 1 and 2 / (4 · 1.5) = 0.3333.
    QCOMPARE(row(Form2->StringGrid2, 1), withSeparator({"1,0000", "1,5000", "0,5000", "2", "1,0000"}));
    QCOMPARE(row(Form2->StringGrid2, 2), withSeparator({"1,5000", "3,0000", "1,5000", "2", "0,3333"}));
    // Here the stroke reaches 1.01 because the largest density is 1.
    comparePoints(points(Form2->Series3), {{0.99, 0}, {0.99, 1.01}, {0.99, 0}, {1, 0}, {1, 1}, {1.5, 1}, {1.5, 0},
                                           {1.5, 1.0 / 3}, {3, 1.0 / 3}, {3, 0}, {3.01, 0}});
}

void tst_D9Histograms::failuresLeaveWhatWasDrawn_data()
{
    QTest::addColumn<QStringList>("sample");
    QTest::addColumn<int>("distributionPoints");
    QTest::addColumn<QList<QStringList>>("equalInterval");
    QTest::addColumn<int>("equalIntervalPoints");
    QTest::addColumn<QList<QStringList>>("equalProbability");

    // Sorted, 1 1 1 1 2 gives three intervals of width 1/3 and densities 2.5 / (5 · 1/3) = 1.5 and
    // 1 / (5/3) = 0.6; the equal-interval chart has 3 + 4 + 3 + 3 + 1 = 14 points. The first
    // equal-probability interval runs from 1 to 1 with width zero, so its density cell stays blank
    // and nothing more of that table or chart is written.
    QTest::newRow("tied values stop the equal-probability table")
        << QStringList{"1", "1", "2", "1", "1"} << 6
        << QList<QStringList>{{"1,0000", "1,3333", "0,3333", "2,5", "1,5000"},
                              {"1,3333", "1,6667", "0,3333", "0", "0,0000"},
                              {"1,6667", "2,0000", "0,3333", "1", "0,6000"}}
        << 14
        << QList<QStringList>{{"1,0000", "1,0000", "0,0000", "1", ""}, {"", "", "", "1", ""}, {"", "", "", "1", ""}};
    // Three equal values give two intervals of width zero. Both rows get their bounds and the
    // first row its count before the density fails. The equal-probability table is resized to two
    // rows but left blank.
    QTest::newRow("equal values stop the equal-interval table")
        << QStringList{"5", "5", "5"} << 4
        << QList<QStringList>{{"5,0000", "5,0000", "0,0000", "2", ""}, {"5,0000", "5,0000", "0,0000", "", ""}}
        << 0 << QList<QStringList>{{"", "", "", "", ""}, {"", "", "", "", ""}};
    // A single value has one interval and one distinct value, so the distribution still gets its
    // four points.
    QTest::newRow("one value stops the equal-interval table")
        << QStringList{"4"} << 4 << QList<QStringList>{{"4,0000", "4,0000", "0,0000", "1", ""}} << 0
        << QList<QStringList>{{"", "", "", "", ""}};
}

void tst_D9Histograms::failuresLeaveWhatWasDrawn()
{
    QFETCH(QStringList, sample);
    QFETCH(int, distributionPoints);
    QFETCH(QList<QStringList>, equalInterval);
    QFETCH(int, equalIntervalPoints);
    QFETCH(QList<QStringList>, equalProbability);
    SeparatorScope scope(',');
    // A single value fails the estimates; its variation series and table are written by hand.
    if (sample.size() == 1) {
        fx->setSample(sample);
        // Column 1 of StringGrid2 and StringGrid3 is filled by hand so the window has data to
        // read. Button2 is enabled because Button1 was not clicked.
        Form1->StringGrid2->SetCells(1, 1, sample[0]);
        Form1->StringGrid3->SetCells(1, 1, QStringLiteral("0,0000"));
        Form1->StringGrid3->SetCells(1, 2, QStringLiteral("1,0000"));
        Form1->Button2->SetEnabled(true);
        Form1->Button2->click();
    } else {
        computeAndShow(sample);
    }

    QVERIFY(Form2->isVisible());
    // Each failure reports one box and stops. The window is still shown, the parts drawn before
    // the failure are kept, and the equal-probability chart is never drawn.
    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].caption, QStringLiteral("ДРОМБ 9"));
    QCOMPARE(fx->boxes()[0].text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(Form2->Series1->Count(), distributionPoints);
    // Each table has one header row plus one row per interval, even where the cells stay blank.
    QCOMPARE(Form2->StringGrid1->RowCount(), int(equalInterval.size()) + 1);
    QCOMPARE(Form2->StringGrid2->RowCount(), int(equalProbability.size()) + 1);
    for (int r = 0; r < equalInterval.size(); ++r)
        QCOMPARE(row(Form2->StringGrid1, r + 1), equalInterval[r]);
    QCOMPARE(Form2->Series2->Count(), equalIntervalPoints);
    for (int r = 0; r < equalProbability.size(); ++r)
        QCOMPARE(row(Form2->StringGrid2, r + 1), equalProbability[r]);
    QCOMPARE(Form2->Series3->Count(), 0);
}

void tst_D9Histograms::reshowRebuildsOnlyWhenHidden()
{
    SeparatorScope scope(',');
    // Sixteen values give four intervals, so the table has five rows; the window stays open after
    // this.
    QStringList sixteen;
    for (int i = 1; i <= 16; ++i)
        sixteen << QString::number(i);
    computeAndShow(sixteen);
    QCOMPARE(Form2->StringGrid1->RowCount(), 5);

    // A new computation does not reach the open window; pressing the button only raises it.
    fx->setSample({"1", "2"});
    Form1->Button1->click();
    Form1->Button2->click();
    // Both the table and the distribution's 2 · 16 + 2 = 34 points still come from the
    // sixteen-value sample.
    QCOMPARE(Form2->StringGrid1->RowCount(), 5);
    QCOMPARE(Form2->Series1->Count(), 2 * 16 + 2);

    QStringList hundred;
    for (int i = 1; i <= 100; ++i)
        hundred << QString::number(i);
    // Closing hides the window, so the next show rebuilds it.
    Form2->Close();
    computeAndShow(hundred);
    QCOMPARE(Form2->StringGrid1->RowCount(), 11);
    // Rows 5 to 10 were cut off by the four-interval table. When the table grows back, they are
    // numbered again with the two-blank padding.
    for (int r = 5; r <= 10; ++r) {
        QCOMPARE(Form2->StringGrid1->Cells(0, r), QStringLiteral("  ") + QString::number(r));
        QCOMPARE(Form2->StringGrid2->Cells(0, r), QStringLiteral("  ") + QString::number(r));
    }
    QVERIFY(fx->boxes().empty());
}

void tst_D9Histograms::longTablesAreNumbered()
{
    SeparatorScope scope('.');
    QStringList sample;
    for (int i = 1; i <= 101; ++i)
        sample << QString::number(i);
    // 101 values give eleven intervals, one more than the created table's ten rows, so row 11 is
    // added and numbered. Its upper bound is the maximum, 101, and the last equal-probability
    // interval shows a count of 9.
    computeAndShow(sample);
    QCOMPARE(Form2->StringGrid1->RowCount(), 12);
    QCOMPARE(Form2->StringGrid1->Cells(0, 11), QStringLiteral("  11"));
    QCOMPARE(Form2->StringGrid2->Cells(0, 11), QStringLiteral("  11"));
    QCOMPARE(Form2->StringGrid2->Cells(4, 11), QStringLiteral("9"));
    QCOMPARE(Form2->StringGrid1->Cells(2, 11), QStringLiteral("101.0000"));
}

// After the count field has changed the grids, the series read back can be out of order;
// every value still counts by the bounds of its interval.
void tst_D9Histograms::staleSeriesCountsEveryValue()
{
    SeparatorScope scope(',');
    // The first click writes nine values into the grids and the second overwrites only the first
    // four rows. Setting the count to 9 then makes the window read nine rows, the last five left
    // from the first sample.
    fx->setSample({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    Form1->Button1->click();
    fx->setSample({"100", "101", "102", "103"});
    Form1->Button1->click();
    fx->enterCount(QStringLiteral("9"));
    Form1->Button2->click();
    // Series 100 101 102 103 5 6 7 8 9: m = 3, h = -91 / 3, bounds 100, 69.67, 39.33, 9.
    QCOMPARE(Form2->StringGrid1->Cells(1, 1), QStringLiteral("100,0000"));
    QCOMPARE(Form2->StringGrid1->Cells(4, 1), QStringLiteral("1"));
    QCOMPARE(Form2->StringGrid1->Cells(4, 3), QStringLiteral("1"));
}

void tst_D9Histograms::emptySeriesDrawsNothing()
{
    SeparatorScope scope(',');
    computeAndShow({"1", "2", "3"});
    // Closing lets the next show rebuild, and a count of 0 leaves the main grids with no data
    // rows.
    Form2->Close();
    fx->enterCount(QStringLiteral("0"));
    Form1->Button2->click();
    QVERIFY(Form2->isVisible());
    QVERIFY(fx->boxes().empty());
    // With no values, nothing is drawn and no box appears. The tables return to their created
    // state of ten blank, numbered rows.
    QCOMPARE(Form2->Series1->Count(), 0);
    QCOMPARE(Form2->Series2->Count(), 0);
    QCOMPARE(Form2->Series3->Count(), 0);
    QCOMPARE(Form2->StringGrid1->RowCount(), 11);
    QCOMPARE(row(Form2->StringGrid1, 1), QStringList({"", "", "", "", ""}));
    QCOMPARE(Form2->StringGrid1->Cells(0, 1), QStringLiteral("  1"));
}

void tst_D9Histograms::saveChartBitmap()
{
    SeparatorScope scope(',');
    computeAndShow({"1", "3", "2", "1"});
    QTemporaryDir dir;
    QList<FileDialogRequest> requests;
    // The answer has no extension, yet the file is found as chart.bmp, so the dialog's default
    // extension is added to it.
    setFileDialogAnswerer([&](const FileDialogRequest &request) -> std::optional<QString> {
        requests << request;
        return dir.filePath(QStringLiteral("chart"));
    });
    Form2->N3->trigger();
    // Saving twice to the same name overwrites the file without a box.
    Form2->N3->trigger();
    QCOMPARE(requests.size(), 2);
    for (const FileDialogRequest &request : requests) {
        QVERIFY(request.save);
        QCOMPARE(request.title, QStringLiteral("Сохранение равноинтервальной гистограммы"));
        QCOMPARE(request.fileName, QStringLiteral("Равноинтервальная гистограмма"));
        QCOMPARE(request.filter, QStringLiteral("Windows Bitmap (*.bmp)|*.bmp"));
        QCOMPARE(request.defaultExt, QStringLiteral("bmp"));
    }
    QVERIFY(fx->boxes().empty());
    QImage image(dir.filePath(QStringLiteral("chart.bmp")), "BMP");
    QVERIFY(!image.isNull());
    // The bitmap has the chart's widget size, and its top-left pixel is white.
    QCOMPARE(image.size(), Form2->Chart2->size());
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));

    requests.clear();
    // N2 saves the distribution function and N4 the equal-probability histogram, each with its own
    // title and proposed name.
    Form2->N2->trigger();
    Form2->N4->trigger();
    QCOMPARE(requests[0].title, QStringLiteral("Сохранение функции распределения"));
    QCOMPARE(requests[0].fileName, QStringLiteral("Функция распределения"));
    QCOMPARE(requests[1].title, QStringLiteral("Сохранение равновероятностной гистограммы"));
    QCOMPARE(requests[1].fileName, QStringLiteral("Равновероятностная гистограмма"));
}

// Every chart is saved at the size the charts have in the window, whichever tab is on view.
void tst_D9Histograms::savedChartHasOnScreenSize()
{
    SeparatorScope scope(',');
    computeAndShow({"1", "3", "2", "1"});
    QTemporaryDir dir;
    int saved = 0;
    // Each answer names a new file numbered by saved. savedSize triggers a command and reads the
    // file that answer just named.
    setFileDialogAnswerer([&](const FileDialogRequest &) -> std::optional<QString> {
        return dir.filePath(QStringLiteral("chart%1.bmp").arg(++saved));
    });
    const auto savedSize = [&](QAction *command) {
        command->trigger();
        return QImage(dir.filePath(QStringLiteral("chart%1.bmp").arg(saved)), "BMP").size();
    };
    const QSize onView = Form2->Chart1->size();
    QVERIFY(onView.width() > 300 && onView.height() > 300);
    // Chart1 is on the tab in view. N3 and N4 save charts from hidden tabs at that same size.
    QCOMPARE(savedSize(Form2->N3), onView);
    QCOMPARE(savedSize(Form2->N4), onView);

    // Switching to the third tab and growing the window by 120 by 80 grows the chart by exactly
    // that much. N2 then saves Chart1, now on a hidden tab, at the larger size too.
    Form2->PageControl1->setCurrentIndex(2);
    Form2->resize(Form2->width() + 120, Form2->height() + 80);
    const QSize larger = Form2->Chart3->size();
    QCOMPARE(larger, onView + QSize(120, 80));
    QCOMPARE(savedSize(Form2->N2), larger);
    QCOMPARE(savedSize(Form2->N3), larger);
    QVERIFY(fx->boxes().empty());
}

void tst_D9Histograms::saveErrors()
{
    // No computation or show comes first; the save is tried all the same.
    QTemporaryDir dir;
    // The folder does not exist, so creating the file fails and one box gives the path in its
    // message.
    const QString missing = dir.filePath(QStringLiteral("no such folder/chart.bmp"));
    setFileDialogAnswerer([&](const FileDialogRequest &) -> std::optional<QString> { return missing; });
    Form2->N2->trigger();
    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].caption, QStringLiteral("ДРОМБ 9"));
    QCOMPARE(fx->boxes()[0].text,
             QStringLiteral("Cannot create file \"%1\". No such file or directory.").arg(missing));

    // A cancelled dialog saves nothing and shows no box: the box count stays at one and the
    // temporary folder stays empty.
    setFileDialogAnswerer([](const FileDialogRequest &) -> std::optional<QString> { return std::nullopt; });
    Form2->N2->trigger();
    QCOMPARE(fx->boxes().size(), size_t(1));
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_MAIN(tst_D9Histograms)
#include "tst_d9_histograms.moc"
