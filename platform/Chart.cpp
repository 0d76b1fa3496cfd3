// The chart library's header uses the Qt keywords (signals, foreach) the project turns
// off; it must come before any other Qt header so they are defined for it.
#undef QT_NO_KEYWORDS
#include <qcustomplot.h>

#include "platform/Chart.h"
#include "core/Exceptions.h"
#include "core/FileIO.h"
#include "core/NumberText.h"

#include <QBuffer>
#include <QImageWriter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The plot widget with two hooks: the owner brings the plot data up to date before it is
// drawn on screen, and fits the axis ranges to the pixel size of every layout (screen or
// off-screen rendering), so the margin around the points is the same in pixels everywhere.
class PlotWidget : public QCustomPlot {
public:
    using QCustomPlot::QCustomPlot;

    std::function<void()> beforeDraw;   // sync the data and redraw the buffers if stale
    std::function<void()> beforeResize; // sync the data only: the base class replots
    std::function<bool()> fitRanges;    // true when the ranges changed

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (beforeDraw)
            beforeDraw();
        QCustomPlot::paintEvent(event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        // The base class replots right away; bring the data up to date first.
        if (beforeResize)
            beforeResize();
        QCustomPlot::resizeEvent(event);
    }

    void updateLayout() override
    {
        QCustomPlot::updateLayout();
        // New ranges may change the tick labels and so the margins: lay out once more.
        if (fitRanges && fitRanges())
            QCustomPlot::updateLayout();
    }
};

// Tick steps no finer than a given step: where labels at that step would not fit, the base
// ticker's coarser step is taken.
class MinStepTicker : public QCPAxisTicker {
public:
    explicit MinStepTicker(double minStep) : m_minStep(minStep) {}

protected:
    double getTickStep(const QCPRange &range) override
    {
        return std::max(QCPAxisTicker::getTickStep(range), m_minStep);
    }

private:
    double m_minStep;
};

// A graph drawn over the whole plot area and one pixel around it, still short of the axis
// lines two pixels off. The chart library clips a plottable to its plot area shifted up by
// a pixel, which cuts off the bottom row, where the vertical minimum lies (a fixed range
// draws its lines along the minimum there); the clip given here makes up for that shift.
class PlotGraph : public QCPGraph {
public:
    using QCPGraph::QCPGraph;

protected:
    QRect clipRect() const override { return QCPGraph::clipRect().adjusted(-1, 0, 1, 2); }
};

// The corner where the two axis lines meet: standing off the plot area, they would leave
// a gap there.
class AxisCorner : public QCPLayerable {
public:
    explicit AxisCorner(QCustomPlot *plot) : QCPLayerable(plot, QStringLiteral("axes")) {}

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override
    {
        painter->setAntialiasing(false);
    }

    void draw(QCPPainter *painter) override
    {
        const QCPAxis *bottom = mParentPlot->xAxis;
        const QCPAxis *left = mParentPlot->yAxis;
        const QRect area = mParentPlot->axisRect()->rect();
        const QPoint corner(area.left() - left->offset(), area.bottom() + bottom->offset());
        painter->setPen(bottom->basePen());
        painter->drawLine(QLine(corner, QPoint(area.left(), corner.y())));
        painter->setPen(left->basePen());
        painter->drawLine(QLine(corner, QPoint(corner.x(), area.bottom())));
    }
};

// Widens [lo, hi] so that `pad` pixels stay free at both ends of an axis `length` pixels long.
QCPRange paddedRange(double lo, double hi, int length, int pad)
{
    if (lo == hi) {
        const double delta = lo == 0 ? 1.0 : std::abs(lo) * 0.1;
        return QCPRange(lo - delta, hi + delta);
    }
    if (length <= 2 * pad + 1)
        return QCPRange(lo, hi);
    const double extra = (hi - lo) * pad / (length - 2 * pad);
    return QCPRange(lo - extra, hi + extra);
}

} // namespace

struct TChart::Impl {
    PlotWidget *plot = nullptr;          // child widget, owned by the chart
    QCPTextElement *title = nullptr;     // owned by the plot layout while shown
    QString titleText;
    std::vector<QCPGraph *> graphs;      // one per series, same index; owned by the plot
    bool leftFixed = false;
    double leftMin = 0, leftMax = 1;
    // Bounds of all finite points, taken when the data was last handed to the plot.
    bool hasPoints = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int pad = 3;                         // free pixels around the outermost points
    bool needsReplot = true;             // the on-screen buffers are out of date
};

namespace {
// X order; a NaN X goes behind every number, so the order stays strict and weak.
bool xBefore(const QPointF &a, const QPointF &b)
{
    return a.x() < b.x() || (std::isnan(b.x()) && !std::isnan(a.x()));
}
} // namespace

void TChartSeries::Clear()
{
    m_points.clear();
    m_ordered = 0;
    m_chart->seriesChanged();
}

void TChartSeries::AddXY(double x, double y)
{
    const bool inOrder = m_ordered == m_points.size();
    m_points.emplace_back(x, y);
    if (inOrder && (m_points.size() == 1 || !xBefore(m_points.back(), m_points[m_points.size() - 2])))
        m_ordered = m_points.size();
    m_chart->seriesChanged();
}

const std::vector<QPointF> &TChartSeries::points() const
{
    if (m_ordered < m_points.size()) {
        // Both sorts keep equal X in the order they came, earlier points first.
        const auto middle = m_points.begin() + std::ptrdiff_t(m_ordered);
        std::stable_sort(middle, m_points.end(), xBefore);
        std::inplace_merge(m_points.begin(), middle, m_points.end(), xBefore);
        m_ordered = m_points.size();
    }
    return m_points;
}

TChart::TChart(QWidget *parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->plot = new PlotWidget(this);
    layout->addWidget(d->plot);

    QCustomPlot *plot = d->plot;
    plot->setInteractions(QCP::Interactions());
    plot->setBackground(Qt::white);
    plot->axisRect()->setBackground(Qt::white);
    plot->axisRect()->setRangeDrag(Qt::Orientations());
    plot->axisRect()->setRangeZoom(Qt::Orientations());
    plot->legend->setVisible(false);
    plot->xAxis->setVisible(true);
    plot->yAxis->setVisible(true);
    plot->xAxis2->setVisible(false);
    plot->yAxis2->setVisible(false);
    plot->xAxis->setRange(0, 1);
    plot->yAxis->setRange(0, 1);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
        // Ticks point outwards and the axis line stands two pixels off the plot area, so
        // neither covers a point or a line at the very edge of a range (a fixed range puts
        // the lines along its minimum exactly there).
        axis->setTickLengthIn(0);
        axis->setTickLengthOut(4);
        axis->setSubTickLengthIn(0);
        axis->setSubTickLengthOut(2);
        axis->setOffset(2);
        // The grid line at 0 is dotted like every other, not a solid line of its own.
        axis->grid()->setZeroLinePen(Qt::NoPen);
    }
    new AxisCorner(plot); // owned by the plot

    d->plot->beforeDraw = [this] { refreshScreen(); };
    d->plot->beforeResize = [this] {
        syncPlot();
        d->needsReplot = false;
    };
    d->plot->fitRanges = [this] { return fitRanges(); };
}

TChart::~TChart() = default;

TLineSeries *TChart::addLineSeries(QColor color)
{
    // The constructor is reachable only from here (friend of the series base).
    auto *series = new TLineSeries(this);
    m_series.emplace_back(series);

    QCPGraph *graph = new PlotGraph(d->plot->xAxis, d->plot->yAxis); // owned by the plot
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setPen(QPen(color, 1));
    // One pixel wide in the series' colour alone, in every direction: no antialiasing.
    graph->setAntialiased(false);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    d->graphs.push_back(graph);
    seriesChanged();
    return series;
}

TPointSeries *TChart::addPointSeries(QColor color, int radius)
{
    auto *series = new TPointSeries(this, radius);
    m_series.emplace_back(series);

    QCPGraph *graph = new PlotGraph(d->plot->xAxis, d->plot->yAxis);
    graph->setLineStyle(QCPGraph::lsNone);
    graph->setPen(QPen(color, 1));
    graph->setAntialiased(false);
    graph->setAntialiasedScatters(false);
    graph->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(color, 1), QBrush(color), 2 * radius + 1));
    d->graphs.push_back(graph);
    seriesChanged();
    return series;
}

void TChart::SetTitle(const QString &title)
{
    QString text = title;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    d->titleText = text;

    QCPLayoutGrid *layout = d->plot->plotLayout();
    if (text.isEmpty()) {
        if (d->title) {
            layout->remove(d->title); // deletes the element
            layout->simplify();       // drops the emptied top row
            d->title = nullptr;
        }
    } else if (d->title) {
        d->title->setText(text);
    } else {
        layout->insertRow(0);
        d->title = new QCPTextElement(d->plot, text, font());
        d->title->setTextColor(Qt::black);
        layout->addElement(0, 0, d->title);
    }
    layoutChanged();
}

QString TChart::Title() const
{
    return d->titleText;
}

void TChart::setLeftAxisFixed(double min, double max)
{
    d->leftFixed = true;
    d->leftMin = min;
    d->leftMax = max;
    layoutChanged();
}

void TChart::setLeftAxisIncrement(double step)
{
    d->plot->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new MinStepTicker(step)));
    layoutChanged();
}

void TChart::SaveToBitmapFile(const QString &fileName)
{
    const QImage image = renderImage(std::max(1, width()), std::max(1, height()));
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !QImageWriter(&buffer, "BMP").write(image))
        throw EOutOfMemory();
    replaceFile(fileName, bitmap);
}

QImage TChart::renderImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    syncPlot();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QCPPainter painter(&image);
    d->plot->toPainter(&painter, width, height);
    painter.end();
    // The drawing left the layout and ranges fitted to this size; the screen needs its own.
    d->needsReplot = true;
    return image;
}

void TChart::paintEvent(QPaintEvent *event)
{
    // The plot child covers the chart and paints itself; its data must be current first.
    refreshScreen();
    QWidget::paintEvent(event);
}

void TChart::seriesChanged()
{
    // Only the first change after a sync schedules a repaint; series may get millions of points.
    if (!m_dirty) {
        m_dirty = true;
        update();
        d->plot->update();
    }
}

void TChart::layoutChanged()
{
    d->needsReplot = true;
    update();
    d->plot->update();
}

void TChart::refreshScreen()
{
    syncPlot();
    if (d->needsReplot) {
        d->needsReplot = false;
        d->plot->replot(QCustomPlot::rpQueuedRefresh);
    }
}

void TChart::syncPlot()
{
    // Axis labels are written with the decimal separator in force, without digit grouping.
    const QString separator(DecimalSeparator());
    if (d->plot->locale().decimalPoint() != separator) {
        QLocale locale = separator == QLatin1String(",") ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        d->plot->setLocale(locale);
        d->needsReplot = true;
    }
    if (!m_dirty)
        return;
    m_dirty = false;
    d->needsReplot = true;

    bool any = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int maxRadius = 0;
    for (size_t i = 0; i < m_series.size(); ++i) {
        const std::vector<QPointF> &points = m_series[i]->points();
        QVector<QCPGraphData> data;
        data.reserve(qsizetype(points.size()));
        bool seriesAny = false;
        for (const QPointF &p : points) {
            data.append(QCPGraphData(p.x(), p.y()));
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                continue;
            if (!any) {
                xMin = xMax = p.x();
                yMin = yMax = p.y();
                any = true;
            } else {
                xMin = std::min(xMin, p.x());
                xMax = std::max(xMax, p.x());
                yMin = std::min(yMin, p.y());
                yMax = std::max(yMax, p.y());
            }
            seriesAny = true;
        }
        // Already in drawing order: equal X keep the order they were added in.
        d->graphs[i]->data()->set(data, true);
        if (seriesAny)
            if (auto *pointSeries = dynamic_cast<const TPointSeries *>(m_series[i].get()))
                maxRadius = std::max(maxRadius, pointSeries->radius());
    }
    d->hasPoints = any;
    d->xMin = xMin;
    d->xMax = xMax;
    d->yMin = yMin;
    d->yMax = yMax;
    // Circles on the edge drawn whole, with a pixel to spare; lines keep a thin gap.
    d->pad = std::max(3, maxRadius + 2);
}

bool TChart::fitRanges()
{
    QCPAxisRect *rect = d->plot->axisRect();
    QCPRange x = d->plot->xAxis->range();
    QCPRange y = d->plot->yAxis->range();
    if (d->hasPoints) {
        x = paddedRange(d->xMin, d->xMax, rect->width(), d->pad);
        y = paddedRange(d->yMin, d->yMax, rect->height(), d->pad);
    }
    if (d->leftFixed) {
        y = QCPRange(d->leftMin, d->leftMax);
        y.normalize();
    }

    const bool changed = x != d->plot->xAxis->range() || y != d->plot->yAxis->range();
    d->plot->xAxis->setRange(x);
    d->plot->yAxis->setRange(y);
    return changed;
}
