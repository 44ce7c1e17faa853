#include "runtime/picturebox.h"

#include "runtime/units.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

// The accessible face of a picture box with a description provider.
class DescribedPictureBox : public QAccessibleWidget
{
public:
    explicit DescribedPictureBox(PictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<const PictureBox*>(widget())->describe();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* describedPictureBoxFactory(const QString&, QObject* object)
{
    auto* box = qobject_cast<PictureBox*>(object);
    if (box && box->property("cromivoDescribed").toBool())
        return new DescribedPictureBox(box);
    return nullptr;
}

} // namespace

void PictureBox::setDescriptionProvider(std::function<QString()> provider)
{
    static const bool installed = [] {
        QAccessible::installFactory(describedPictureBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
    m_describe = std::move(provider);
    setProperty("cromivoDescribed", true);
}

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
    if (m_autoRedraw)
        ensureStrips();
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
    m_strips.clear();
    m_unkept.clear();
    if (on) {
        // The kept image is made at the screen's density so pegs stay sharp.
        m_keptRatio = devicePixelRatioF();
        // Strips are whole rows of device pixels, so that at any density
        // they meet without a gap or an overlap.
        m_stripRows = std::max(1, int(std::lround(kStripHeight * m_keptRatio)));
        ensureStrips();
    }
    update();
}

QImage PictureBox::newStrip(int index) const
{
    const int width = std::max(1, insideRect().width());
    QImage strip(int(std::ceil(width * m_keptRatio)), m_stripRows, QImage::Format_RGB32);
    strip.setDevicePixelRatio(m_keptRatio);
    QPainter painter(&strip);
    painter.translate(0, -stripTop(index));
    paintBackground(painter, QRectF(0, stripTop(index), width, stripHeight()).toAlignedRect());
    return strip;
}

void PictureBox::ensureStrips()
{
    // A strip is only a place until something is drawn on it: until then it
    // shows the background, which needs no memory of its own.
    const int needed = int(std::ceil(std::max(0, insideRect().height()) * m_keptRatio / m_stripRows));
    if (static_cast<int>(m_strips.size()) < needed)
        m_strips.resize(static_cast<std::size_t>(needed));
}

qreal PictureBox::stripTop(int index) const { return index * stripHeight(); }

qreal PictureBox::stripHeight() const { return m_stripRows / m_keptRatio; }

int PictureBox::stripAt(qreal y) const { return int(std::floor(y * m_keptRatio / m_stripRows)); }

QImage& PictureBox::stripForDrawing(int index)
{
    QImage& strip = m_strips[static_cast<std::size_t>(index)];
    if (strip.isNull())
        strip = newStrip(index);
    return strip;
}

QImage PictureBox::stripOrBackground(int index) const
{
    const QImage& strip = m_strips[static_cast<std::size_t>(index)];
    return strip.isNull() ? newStrip(index) : strip;
}

void PictureBox::paintBackground(QPainter& painter, const QRect& area) const
{
    painter.fillRect(area, m_backColor);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
}

void PictureBox::paintDisc(QPainter& painter, const Disc& disc) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_foreColor, 1.0));
    painter.setBrush(fillBrush(disc.fill, disc.style));
    painter.setBrushOrigin(0, 0);
    painter.drawEllipse(disc.centre, disc.radius, disc.radius);
}

void PictureBox::circle(float x, float y, float radius)
{
    const Disc disc{pixelsF(x, y), pixelsF(radius), m_fillColor, m_fillStyle};
    // The figure with its outline and antialiasing fringe.
    const qreal reach = disc.radius + 1.5;
    const QRectF bounds(disc.centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    const QRect inside(QPoint(0, 0), insideRect().size());

    if (m_autoRedraw) {
        const int first = std::max(0, stripAt(bounds.top()));
        const int last = std::min(int(m_strips.size()) - 1, stripAt(bounds.bottom()));
        for (int i = first; i <= last; ++i) {
            QPainter painter(&stripForDrawing(i));
            painter.translate(0, -stripTop(i));
            painter.setClipRect(inside);
            paintDisc(painter, disc);
        }
    } else {
        m_unkept.push_back(disc);
    }
    update(bounds.translated(kBorder, kBorder).toAlignedRect());
    Q_EMIT circleDrawn(QPointF(x, y), radius, m_fillColor, m_fillStyle);
}

QColor PictureBox::keptPixel(double x, double y) const
{
    const QPointF at = pixelsF(x, y) * m_keptRatio;
    const int row = int(std::floor(at.y()));
    const int index = row / m_stripRows;
    if (!m_autoRedraw || row < 0 || index >= int(m_strips.size()))
        return QColor();
    return stripOrBackground(index).pixelColor(int(std::floor(at.x())), row - index * m_stripRows);
}

QImage PictureBox::keptImage() const
{
    if (!m_autoRedraw)
        return QImage();
    const QSize size = insideRect().size();
    QImage image(size * m_keptRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(m_keptRatio);
    QPainter painter(&image);
    for (int i = 0; i < int(m_strips.size()); ++i)
        painter.drawImage(QPointF(0, stripTop(i)), stripOrBackground(i));
    return image;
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
    const QRect exposed = event->rect().translated(-inside.topLeft());
    if (m_autoRedraw) {
        const int first = std::max(0, stripAt(exposed.top()));
        const int last = std::min(int(m_strips.size()) - 1, stripAt(QRectF(exposed).bottom()));
        for (int i = first; i <= last; ++i) {
            const QImage& strip = m_strips[static_cast<std::size_t>(i)];
            if (!strip.isNull()) {
                painter.drawImage(QPointF(0, stripTop(i)), strip);
                continue;
            }
            const QRectF area(0, stripTop(i), inside.width(), stripHeight());
            painter.save();
            painter.setClipRect(area, Qt::IntersectClip);
            paintBackground(painter, area.toAlignedRect().intersected(exposed));
            painter.restore();
        }
    } else {
        paintBackground(painter, exposed);
        for (const Disc& disc : m_unkept)
            paintDisc(painter, disc);
        m_unkept.clear();
    }
    if (hasFocus()) {
        // The box takes the focus from Tab or a click, and shows it with a
        // dotted line just inside its border, clear of anything drawn.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.drawRect(QRect(QPoint(0, 0), inside.size()).adjusted(0, 0, -1, -1));
    }
}

} // namespace rt
