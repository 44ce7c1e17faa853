// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/picturebox.h"

#include "runtime/units.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace rt {

namespace {

QBrush fillBrush(const QColor& colour, FillStyle style)
{
    switch (style) {
    case FillStyle::Solid:
        return QBrush(colour, Qt::SolidPattern);
    case FillStyle::Transparent:
        return Qt::NoBrush;
    case FillStyle::HorizontalLine:
        return QBrush(colour, Qt::HorPattern);
    case FillStyle::VerticalLine:
        return QBrush(colour, Qt::VerPattern);
    case FillStyle::UpwardDiagonal:
        return QBrush(colour, Qt::BDiagPattern);
    case FillStyle::DownwardDiagonal:
        return QBrush(colour, Qt::FDiagPattern);
    case FillStyle::Cross:
        return QBrush(colour, Qt::CrossPattern);
    case FillStyle::DiagonalCross:
        return QBrush(colour, Qt::DiagCrossPattern);
    }
    return Qt::NoBrush;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBackColor(const QColor& colour)
{
    m_backColor = colour;
    update();
}

void PictureBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::setGeometryInTwips(float left, float top, float width, float height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    applyGeometry();
}

void PictureBox::setTop(float top)
{
    m_top = top;
    applyGeometry();
}

void PictureBox::setHeight(float height)
{
    m_height = height;
    applyGeometry();
}

void PictureBox::applyGeometry()
{
    const int x = pixels(m_left);
    const int y = pixels(m_top);
    setGeometry(x, y, pixels(m_left + m_width) - x, pixels(m_top + m_height) - y);
}

QRect PictureBox::insideRect() const
{
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

void PictureBox::setAutoRedraw(bool on)
{
    if (on == m_autoRedraw)
        return;
    m_autoRedraw = on;
    m_kept.clear();
    m_unkept.clear();
    update();
}

namespace {

// What a circle may touch, in logical pixels of the inside: its outline and
// the antialiased fringe around it.
QRectF reachOf(const PictureBox::Circle& circle)
{
    const QPointF centre = pixelsF(circle.x, circle.y);
    const qreal reach = pixelsF(circle.radius) + 1.5;
    return QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
}

} // namespace

void PictureBox::circle(float x, float y, float radius)
{
    const Circle drawn{x, y, radius, m_foreColor, m_fillColor, m_fillStyle};
    if (m_autoRedraw) {
        // A solid circle hides whatever was drawn before at its centre with
        // a radius no larger, outline and all: that need not be kept. So a
        // slot repainted again and again keeps one circle.
        if (drawn.style == FillStyle::Solid)
            std::erase_if(m_kept, [&](const Circle& c) { return c.x == x && c.y == y && c.radius <= radius; });
        m_kept.push_back(drawn);
    } else {
        m_unkept.push_back(drawn);
    }
    update(reachOf(drawn).translated(kBorder, kBorder).toAlignedRect());
}

void PictureBox::paintCircle(QPainter& painter, const Circle& circle) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(circle.outline, 1.0));
    painter.setBrush(fillBrush(circle.fill, circle.style));
    // Hatches line up with the inside's corner, wherever the box is.
    painter.setBrushOrigin(0, 0);
    const qreal r = pixelsF(circle.radius);
    painter.drawEllipse(pixelsF(circle.x, circle.y), r, r);
}

void PictureBox::paintInside(QPainter& painter, const QRect& area, const std::vector<Circle>& circles) const
{
    painter.fillRect(area, m_backColor);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    for (const Circle& c : circles)
        if (reachOf(c).intersects(area))
            paintCircle(painter, c);
}

QImage PictureBox::keptImage() const
{
    if (!m_autoRedraw)
        return QImage();
    const qreal ratio = devicePixelRatioF();
    const QSize size = insideRect().size();
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paintInside(painter, QRect(QPoint(0, 0), size), m_kept);
    return image;
}

QColor PictureBox::keptPixel(double x, double y) const
{
    const qreal ratio = devicePixelRatioF();
    const QPointF at = pixelsF(x, y);
    if (!m_autoRedraw || !QRectF(QPointF(0, 0), insideRect().size()).contains(at))
        return QColor();
    // The one device pixel under the point, painted as the box paints it.
    const QPointF device(std::floor(at.x() * ratio), std::floor(at.y() * ratio));
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.setDevicePixelRatio(ratio);
    QPainter painter(&pixel);
    painter.translate(-device / ratio);
    paintInside(painter, QRectF(device / ratio, QSizeF(1, 1) / ratio).toAlignedRect(), m_kept);
    painter.end();
    return pixel.pixelColor(0, 0);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect outer = rect();
    // The sunken edge: grey and white outside, black and silver inside.
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.setPen(Qt::black);
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(QColor(192, 192, 192));
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());

    const QRect inside = insideRect();
    if (inside.isEmpty())
        return;
    painter.setClipRect(inside.intersected(event->rect()));
    painter.translate(inside.topLeft());
    const QRect exposed = event->rect().translated(-inside.topLeft()).intersected(QRect(QPoint(0, 0), inside.size()));
    if (m_autoRedraw) {
        paintInside(painter, exposed, m_kept);
    } else {
        paintInside(painter, exposed, m_unkept);
        m_unkept.clear();
    }
    // The box takes the focus from Tab or a click, and shows no mark of it:
    // it is drawn as it is, border and drawing.
}

} // namespace rt
