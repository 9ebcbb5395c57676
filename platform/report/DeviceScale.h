#pragma once

#include <QPaintDevice>
#include <QRectF>

namespace korva::report {

// Millimetres to the pixels of one paint device, the left margin included.
struct DeviceScale
{
    QPaintDevice *device = nullptr;
    qreal pixelsPerMmX = 1;
    qreal pixelsPerMmY = 1;
    qreal leftMargin = 0;

    static DeviceScale of(QPaintDevice *device, double leftMarginMm)
    {
        DeviceScale scale;
        scale.device = device;
        scale.pixelsPerMmX = device->logicalDpiX() / 25.4;
        scale.pixelsPerMmY = device->logicalDpiY() / 25.4;
        scale.leftMargin = leftMarginMm * scale.pixelsPerMmX;
        return scale;
    }
    qreal x(double mm) const { return leftMargin + mm * pixelsPerMmX; }
    qreal width(double mm) const { return mm * pixelsPerMmX; }
    qreal height(double mm) const { return mm * pixelsPerMmY; }
    qreal points(double pt) const { return pt / 72.0 * device->logicalDpiY(); }
    // An element's box on the page for a band whose top is at bandTop pixels.
    QRectF box(const QRectF &mm, qreal bandTop) const
    {
        return QRectF(x(mm.left()), bandTop + height(mm.top()), width(mm.width()),
                      height(mm.height()));
    }
};

} // namespace korva::report
