#include "platform/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {
QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, size > 16);
    const qreal unit = size / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 160));
    const qreal heights[] = {5, 9, 13, 7, 3};
    for (int i = 0; i < 5; ++i)
        painter.drawRect(QRectF((1 + 3 * i) * unit, (15 - heights[i]) * unit, 2.5 * unit, heights[i] * unit));
    painter.setBrush(QColor(200, 0, 0));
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
