/*
 * Paints the programs' icon and about picture with QPainter at run time. The icon is laid out on a
 * 16-unit grid scaled to each pixmap size, and the about picture is a fixed 100-pixel drawing of
 * bars under a bell curve.
 */
#include "platform/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace {
QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, size > 16);
    // One unit is a sixteenth of the side: at 32 pixels, bar 2 starts at x 14 and rises 26 pixels,
    // from y 4 down to y 30.
    const qreal unit = size / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 160));
    const qreal heights[] = {5, 9, 13, 7, 3};
    for (int i = 0; i < 5; ++i)
        painter.drawRect(QRectF((1 + 3 * i) * unit, (15 - heights[i]) * unit, 2.5 * unit, heights[i] * unit));
    painter.setBrush(QColor(200, 0, 0));
    // The red axis fills the last row of units, directly below the bars, which all end at 15
    // units.
    painter.drawRect(QRectF(0, 15 * unit, size, unit));
    return pixmap;
}
} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : {48, 32, 16})
        icon.addPixmap(drawIcon(size));
    return icon;
}

QPixmap aboutPicture()
{
    QPixmap pixmap(100, 100);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 160), 1));
    painter.setBrush(QColor(193, 224, 255));
    const int heights[] = {6, 16, 34, 58, 72, 60, 36, 18, 7};
    for (int i = 0; i < 9; ++i)
        painter.drawRect(QRectF(5 + 10 * i, 90 - heights[i], 10, heights[i]));
    QPainterPath curve;
    for (int x = 0; x <= 90; ++x) {
        // A bell centred on x 45 (pixel 50) with spread 16, peaking 74 pixels above the baseline
        // at y 16.
        const double t = (x - 45) / 16.0;
        const QPointF p(5 + x, 90 - 74 * std::exp(-t * t / 2));
        if (x == 0)
            curve.moveTo(p);
        else
            curve.lineTo(p);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(200, 0, 0), 2));
    painter.drawPath(curve);
    painter.setPen(QPen(Qt::black, 1));
    // The half-pixel y centres the one-pixel line on pixel row 90, where the bars end.
    painter.drawLine(QPointF(2, 90.5), QPointF(98, 90.5));
    return pixmap;
}
