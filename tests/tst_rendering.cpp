// How grids, charts and the error box look: each drawn offscreen and checked pixel by pixel.
#include "platform/Application.h"
#include "platform/Chart.h"
#include "platform/Forms.h"
#include "platform/StringGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>

namespace {

// The darkest part of a cell's text against the cell's own background: how many pixel rows
// the glyphs fill, and how much ink they carry (in pixels' worth of full black).
struct Ink {
    // Rows from the first to the last that hold a pixel more than half as dark as the background,
    // both ends counted; 0 when no pixel is that dark.
    int height = 0;
    // For each pixel darker than the background, how much darker it is as a fraction of the
    // background, summed: a full black pixel adds 1.
    double coverage = 0;
};

// The background is read from the inside's top-left pixel, so text must not reach that corner.
// Example: background gray 200 and a pixel of gray 60 give darker 140, adding 0.7 to the coverage.
// Since 140 is over 100, that row counts toward the height.
Ink inkIn(const QImage &image, const QRect &cell)
{
    // The cell's last column and row hold grid lines.
    const QRect inside = cell.adjusted(0, 0, -1, -1);
    const int background = qGray(image.pixel(inside.topLeft()));
    int top = -1, bottom = -1;
    Ink ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Pixels as light as the background or lighter add nothing, so light fringes around
            // glyphs are ignored.
            const int darker = background - qGray(image.pixel(x, y));
            if (darker <= 0)
                continue;
            ink.coverage += double(darker) / background;
            if (darker > background / 2) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
    }
    // With top at row 12 and bottom at row 19, the height is 8.
    ink.height = top < 0 ? 0 : bottom - top + 1;
    return ink;
}

// Where cell (col, row) of a grid with one fixed row and column lies in the grid's picture.
QRect cellRect(const TStringGrid &grid, int col, int row)
{
    // The horizontal header stands for the fixed row and the vertical header for the fixed column.
    // Data column c is header section c - 1, placed by adding the header's own offset to the
    // section's position in the viewport.
    const QHeaderView *top = grid.horizontalHeader();
    const QHeaderView *left = grid.verticalHeader();
    // Example: col 1 gives the top header's x plus the viewport position of section 0; col 0 gives
    // the left header's x.
    const int x = col == 0 ? left->x() : top->x() + top->sectionViewportPosition(col - 1);
    const int width = col == 0 ? left->width() : top->sectionSize(col - 1);
    const int y = row == 0 ? top->y() : left->y() + left->sectionViewportPosition(row - 1);
    const int height = row == 0 ? top->height() : left->sectionSize(row - 1);
    return QRect(x, y, width, height);
}

// A sample grid as the windows lay it out, inside a parent carrying the windows' font.
struct SampleGrid {
    // Parent of the grid, holding the font the grid takes on when it is made.
    QWidget window;
    TStringGrid *grid = nullptr;

    // Builds a grid of two columns of 26 and 64 pixels, rows of 20 pixels each, a light blue fixed
    // colour and no border.
    SampleGrid(int rows, QSize size)
    {
        // The window has its font before its components are made, as a form has.
        window.setFont(designedFont(QStringLiteral("Tahoma"), 11));
        grid = new TStringGrid(&window); // owned by the window
        // The window is 20 pixels larger each way, so the grid is drawn whole inside it.
        window.resize(size + QSize(20, 20));
        grid->setGeometry(QRect(QPoint(0, 0), size));
        grid->SetColCount(2);
        grid->SetRowCount(rows);
        grid->SetColWidths({26, 64});
        grid->SetDefaultRowHeight(20);
        grid->SetFixedColor(QColor(193, 224, 255));
        grid->SetBorderStyle(bsNone);
    }

    // Returns a null image when the window is never exposed, and every caller checks for that.
    // Only the grid is grabbed, so cell rectangles are in the grid's coordinates.
    QImage picture()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return QImage();
        QCoreApplication::processEvents(); // the grid's model sends its changes once per turn
        return grid->grab().toImage();
    }
};

// True when blue is more than 40 above both red and green. The series colour (0, 0, 160) passes;
// grays and black fail.
bool isBluish(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 40 && qBlue(pixel) > qGreen(pixel) + 40;
}

// Near-black pixels, with every channel below 64, count as axis or frame ink.
bool isAxisInk(QRgb pixel)
{
    return qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
}

// A style that gives the standard buttons of dialogs an icon, as some desktop themes do.
class IconButtonsStyle : public QProxyStyle {
public:
    // Wraps Fusion so that only the dialog button icon hint differs from a plain style.
    IconButtonsStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

class tst_Rendering : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fixedCellsUseTheGridFont_data();
    void fixedCellsUseTheGridFont();
    void gridIsWhiteBeyondItsCells_data();
    void gridIsWhiteBeyondItsCells();
    void linesAreOnePixelInTheSeriesColour_data();
    void linesAreOnePixelInTheSeriesColour();
    void dataStaysClearOfTheAxes_data();
    void dataStaysClearOfTheAxes();
    void errorBoxOkHasNoIcon();
};

// The three fixed cells tried: a row number in the fixed column, a header in the fixed row, and
// the corner.
void tst_Rendering::fixedCellsUseTheGridFont_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::newRow("row number") << 0 << 3;
    QTest::newRow("header row") << 1 << 0;
    QTest::newRow("corner") << 0 << 0;
}

// An "8" in the fixed cell is compared with an "8" in data cell (1, 3) of the same grid: same
// glyph height and nearly the same ink.
void tst_Rendering::fixedCellsUseTheGridFont()
{
    QFETCH(int, col);
    QFETCH(int, row);
    // Five rows of 20 pixels fit within 120, so every cell read lies on screen.
    SampleGrid sample(5, QSize(109, 120));
    sample.grid->SetCells(col, row, QStringLiteral("8"));
    sample.grid->SetCells(1, 3, QStringLiteral("8"));
    const QImage image = sample.picture();
    QVERIFY(!image.isNull());

    const Ink fixed = inkIn(image, cellRect(*sample.grid, col, row));
    const Ink data = inkIn(image, cellRect(*sample.grid, 1, 3));
    // Without this, two cells both drawn blank would pass with equal heights of 0.
    QVERIFY(data.height > 0);
    QCOMPARE(fixed.height, data.height);
    // The same face on a lighter or darker ground: the same ink, give or take the blending.
    QVERIFY2(std::abs(fixed.coverage - data.coverage) < 0.15 * data.coverage,
             qPrintable(QStringLiteral("fixed %1, data %2").arg(fixed.coverage).arg(data.coverage)));
}

void tst_Rendering::gridIsWhiteBeyondItsCells_data()
{
    QTest::addColumn<QPoint>("place");
    // Two columns of 26 and 64 pixels and three rows of 20 in a grid of 150 x 120.
    QTest::newRow("below the last row, fixed column") << QPoint(10, 100);
    // x = 50 lies in the data column, whose span is 26 to 90; y = 100 lies below the last row,
    // which ends at 60.
    QTest::newRow("below the last row, data column") << QPoint(50, 100);
    // x = 120 lies past both columns, which end at 26 + 64 = 90.
    QTest::newRow("right of the last column, header row") << QPoint(120, 10);
    QTest::newRow("right of the last column, data row") << QPoint(120, 30);
}

void tst_Rendering::gridIsWhiteBeyondItsCells()
{
    QFETCH(QPoint, place);
    SampleGrid sample(3, QSize(150, 120));
    const QImage image = sample.picture();
    QVERIFY(!image.isNull());
    // The colour must be exactly white, so any tint, line or shading beyond the cells fails.
    QCOMPARE(image.pixelColor(place), QColor(Qt::white));
}

void tst_Rendering::linesAreOnePixelInTheSeriesColour_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved bitmap") << true;
    QTest::newRow("on screen") << false;
}

// The chart is checked once as saved to a bitmap file and read back, and once as grabbed on
// screen. Both must give the same crisp one-pixel lines.
void tst_Rendering::linesAreOnePixelInTheSeriesColour()
{
    QFETCH(bool, saved);
    const QColor colour(0, 0, 160);
    QWidget window;
    window.resize(420, 320);
    auto *chart = new TChart(&window); // owned by the window
    chart->setGeometry(0, 0, 400, 300);
    chart->setLeftAxisFixed(0, 1.01);
    TChartSeries *series = chart->addLineSeries(colour);
    // Two horizontal runs joined by a vertical riser, none on a grid line.
    series->AddXY(0, 0.37);
    series->AddXY(2, 0.37);
    series->AddXY(2, 0.83);
    series->AddXY(4, 0.83);

    QImage image;
    if (saved) {
        // The folder and the bitmap are removed at the end of this block, after the image has been
        // loaded from it.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("chart.bmp"));
        chart->SaveToBitmapFile(path);
        image = QImage(path);
    } else {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        image = chart->grab().toImage();
    }
    // Both ways must give the chart's own 400 x 300 pixels, not the window's size.
    QCOMPARE(image.size(), QSize(400, 300));

    // Counts of series pixels in each row and each column; std::map keeps them in ascending order.
    std::map<int, int> perRow, perColumn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (!isBluish(pixel))
                continue;
            // Every bluish pixel must be exactly the series colour, so blended edge pixels fail
            // the test.
            QCOMPARE(QColor(pixel), colour);
            ++perRow[y];
            ++perColumn[x];
        }
    }
    // A row or column with at least 20 series pixels is a run or a riser. The riser adds only
    // about one pixel to each row it crosses, so those rows stay below 20.
    auto longOnes = [](const std::map<int, int> &counts) {
        QList<int> at;
        for (const auto &[place, count] : counts)
            if (count >= 20)
                at.append(place);
        return at;
    };
    const QList<int> runs = longOnes(perRow);
    const QList<int> risers = longOnes(perColumn);
    QCOMPARE(runs.size(), 2);
    // Runs come in ascending row order. Two rows next to each other mean one segment drawn two
    // pixels thick, not two separate runs.
    QVERIFY2(runs[1] - runs[0] > 1, "a run spreads over two pixel rows");
    QCOMPARE(risers.size(), 1);
}

void tst_Rendering::dataStaysClearOfTheAxes_data()
{
    QTest::addColumn<bool>("points");
    QTest::addColumn<bool>("fixedRange");
    QTest::addColumn<QList<QPointF>>("data");
    QTest::newRow("point at the lower-left corner")
        << true << false << QList<QPointF>{{1, 2}, {2, 4}, {3, 5}, {4, 4}, {5, 5}};
    QTest::newRow("run along the fixed minimum")
        << false << true << QList<QPointF>{{0, 0}, {1, 0}, {1, 0.5}, {2, 0.5}, {2, 1}, {3, 1}};
    QTest::newRow("run along the automatic minimum")
        << false << false << QList<QPointF>{{0, 0}, {1, 0}, {1, 0.4}, {2, 0.4}, {2, 0}, {3, 0}};
}

// Every pixel of the series colour, away from the image border, must have no near-black pixel
// among its eight neighbours. This holds whether the data lies at the axis minimum or at the
// lower-left corner.
void tst_Rendering::dataStaysClearOfTheAxes()
{
    QFETCH(bool, points);
    QFETCH(bool, fixedRange);
    QFETCH(QList<QPointF>, data);
    // Points are red and lines blue, so isAxisInk never mistakes the data itself for axis ink.
    const QColor colour = points ? QColor(Qt::red) : QColor(0, 0, 160);
    TChart chart;
    if (fixedRange)
        chart.setLeftAxisFixed(0, 1.01);
    TChartSeries *series = points ? static_cast<TChartSeries *>(chart.addPointSeries(colour, 2))
                                  : chart.addLineSeries(colour);
    for (const QPointF &p : data)
        series->AddXY(p.x(), p.y());
    // Drawn straight to an image, with no window shown.
    const QImage image = chart.renderImage(400, 300);

    int lowest = -1, drawn = 0;
    std::map<int, int> perRow;
    // The one-pixel border is skipped so that every 3 x 3 neighbourhood stays inside the image.
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            if (QColor(image.pixel(x, y)) != colour)
                continue;
            ++drawn;
            ++perRow[y];
            lowest = std::max(lowest, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    QVERIFY2(!isAxisInk(image.pixel(x + dx, y + dy)),
                             qPrintable(QStringLiteral("axis ink next to data at %1, %2").arg(x).arg(y)));
        }
    }
    // Screen y grows downward, so lowest holds the bottom-most data row; -1 means nothing was
    // drawn.
    QVERIFY(lowest >= 0);
    if (points)
        QVERIFY2(drawn >= 5 * 13, "every circle drawn whole"); // five circles of 5 pixels across
    else
        QVERIFY2(perRow[lowest] >= 20, "the run along the minimum is drawn");
}

void tst_Rendering::errorBoxOkHasNoIcon()
{
    // The style is restored by name through the scope guard, even when a check below fails and
    // returns early.
    const QString previousStyle = QApplication::style()->name();
    QApplication::setStyle(new IconButtonsStyle); // owned by the application
    auto restore = qScopeGuard([&] { QApplication::setStyle(previousStyle); });
    {
        // A plain box must show an icon on OK under this style. That proves a missing icon later
        // comes from createErrorBox, not from the style.
        QMessageBox plain(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok);
        QVERIFY2(!plain.button(QMessageBox::Ok)->icon().isNull(), "the style gives no icons");
    }

    const std::unique_ptr<QMessageBox> box =
        createErrorBox(QStringLiteral("ДРОМБ 9"), QStringLiteral("Stream write error."));
    QCOMPARE(box->windowTitle(), QStringLiteral("ДРОМБ 9"));
    QCOMPARE(box->text(), QStringLiteral("Stream write error."));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    // The box shows OK only.
    QCOMPARE(box->buttons().size(), 1);
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    QVERIFY(ok);
    QVERIFY(ok->icon().isNull());

    // Drawn, the button holds its caption and nothing beside it.
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // Only the button is grabbed, in its own coordinates.
    const QImage image = ok->grab().toImage();
    // The leftmost and rightmost columns holding dark pixels, searched 4 pixels in from each edge
    // to leave out the button frame.
    int left = image.width(), right = -1;
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Fails when nothing dark is found, meaning no caption was drawn.
    QVERIFY(right >= left);
    // The caption's own width, with 2 pixels of slack allowed for glyph overhang. An icon beside
    // the text would make the ink wider than this.
    const int textWidth = ok->fontMetrics().horizontalAdvance(ok->text());
    QVERIFY2(right - left + 1 <= textWidth + 2,
             qPrintable(QStringLiteral("ink %1 px wide, text %2").arg(right - left + 1).arg(textWidth)));
}

// Creates the QApplication that widgets, styles and grabbing need, then runs each slot in turn.
QTEST_MAIN(tst_Rendering)
#include "tst_rendering.moc"
