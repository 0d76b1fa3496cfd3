#pragma once
// Charts with line and point series over the chart library. A series holds its points
// sorted by X, a new point going behind every point with an equal or smaller X, and draws
// them in that order. Saving renders the chart afresh at its current size on white.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class TChart;

class TChartSeries {
public:
    virtual ~TChartSeries() = default;
    void Clear();
    // Adds (x, y) with an empty label in the series' own colour.
    void AddXY(double x, double y);
    int Count() const { return int(m_points.size()); }
    // The points in order, as the chart draws them.
    const std::vector<QPointF> &points() const;
    // For the tests and benchmarks: one point's X and Y.
    double XValue(int index) const { return points()[size_t(index)].x(); }
    double YValue(int index) const { return points()[size_t(index)].y(); }

protected:
    explicit TChartSeries(TChart *chart) : m_chart(chart) {}
    TChart *m_chart;

private:
    // Points are appended as they come and put in order, stably, before they are next read
    // or drawn, so adding n points costs O(n log n) in any order. The first m_ordered points
    // are in order already.
    mutable std::vector<QPointF> m_points;
    mutable size_t m_ordered = 0;
    friend class TChart;
};

// Joined by a line, no markers.
class TLineSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
};

// Circles of the given radius in pixels, no line.
class TPointSeries : public TChartSeries {
public:
    TPointSeries(TChart *chart, int radius) : TChartSeries(chart), m_radius(radius) {}
    int radius() const { return m_radius; }

private:
    int m_radius;
};

class TChart : public QWidget {
    Q_OBJECT
public:
    explicit TChart(QWidget *parent = nullptr);
    ~TChart() override;

    // Series are owned by the chart and addressed by their index in order of creation.
    TLineSeries *addLineSeries(QColor color);
    TPointSeries *addPointSeries(QColor color, int radius);
    TChartSeries *Series(int index) const { return m_series[size_t(index)].get(); }
    // For the tests: how many series the chart has.
    int SeriesCount() const { return int(m_series.size()); }

    // One-line title above the plot; an empty text hides it.
    void SetTitle(const QString &title);
    QString Title() const;
    // Fixes the vertical axis to [min, max]; otherwise both axes follow the points.
    void setLeftAxisFixed(double min, double max);
    // The smallest step between the labels of the vertical axis.
    void setLeftAxisIncrement(double step);

    // Writes the chart drawn at its current size on white as a Windows bitmap. Raises
    // EFCreateError when the file cannot be created and EWriteError when writing fails;
    // an existing file is replaced only once the new one is written whole.
    void SaveToBitmapFile(const QString &fileName);

    // The chart drawn at the given size, as the bitmap would hold it (tests, previews).
    QImage renderImage(int width, int height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TChartSeries;
    void seriesChanged();
    void syncPlot();
    void layoutChanged();  // title or axis setting changed: redraw without new data
    void refreshScreen();  // before the plot paints: sync the data, redraw its buffers
    bool fitRanges();      // axis ranges for the current layout; true when they changed

    struct Impl;
    std::unique_ptr<Impl> d;
    std::vector<std::unique_ptr<TChartSeries>> m_series;
    bool m_dirty = true;
};
