#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

namespace rt {

// Fill styles of the drawing operations: 0 solid, 1 transparent, 2..7 hatches.
enum class FillStyle {
    Solid = 0,
    Transparent = 1,
    HorizontalLine = 2,
    VerticalLine = 3,
    UpwardDiagonal = 4,
    DownwardDiagonal = 5,
    Cross = 6,
    DiagonalCross = 7,
};

// A picture box: a windowed control with a sunken border, a back colour, a
// picture at its top-left corner and drawing in twips from the top-left of
// its inside.
//
// With AutoRedraw on, drawings go into a kept image that the box repaints
// from, so they survive covering, moving and growing. The kept image is a
// column of fixed-height strips: growing the box adds strips and drawing
// touches only the strips under the figure, so neither costs more as the
// box gets taller. A strip takes memory only once something is drawn on it:
// it is made then from the background of the moment, and until then the
// background shows there. Without AutoRedraw a drawing lasts until the next
// repaint.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);

    void setBackColor(const QColor& colour);
    QColor backColor() const { return m_backColor; }
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

    // Left, Top, Width, Height in twips; Top and Height may change later.
    void setGeometryInTwips(float left, float top, float width, float height);
    float top() const { return m_top; }
    void setTop(float top);
    float height() const { return m_height; }
    void setHeight(float height);

    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on);

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& colour) { m_fillColor = colour; }
    FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(FillStyle style) { m_fillStyle = style; }

    // A whole, round circle centred at (x, y) with the given radius, all in
    // twips: outlined in the fore colour, filled in the fill colour and style.
    void circle(float x, float y, float radius);

    // The inside of the box, where drawing happens, in widget pixels.
    QRect insideRect() const;
    // The kept image's colour at a point in twips from the inside's corner.
    QColor keptPixel(double x, double y) const;
    // The whole kept image, at its device pixel ratio.
    QImage keptImage() const;

    // Supplies the box's accessible description when an assistive tool asks
    // for it, so that nothing is composed while nobody listens.
    void setDescriptionProvider(std::function<QString()> provider);
    QString describe() const { return m_describe ? m_describe() : QString(); }

Q_SIGNALS:
    // Every circle drawn, in twips, with the fill it was drawn with.
    void circleDrawn(QPointF centre, float radius, const QColor& fill, rt::FillStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Disc
    {
        QPointF centre;
        qreal radius;
        QColor fill;
        FillStyle style;
    };

    static constexpr int kBorder = 2;
    // Logical rows of a strip, a multiple of the 8-pixel hatch; a strip holds
    // this many rows at the kept image's density, rounded to whole pixels.
    static constexpr int kStripHeight = 64;

    void applyGeometry();
    void ensureStrips();
    void paintBackground(QPainter& painter, const QRect& area) const;
    void paintDisc(QPainter& painter, const Disc& disc) const;
    QImage newStrip(int index) const;
    // Where strip n starts and how tall a strip is, in logical pixels of the
    // inside, and the strip a logical row falls in.
    qreal stripTop(int index) const;
    qreal stripHeight() const;
    int stripAt(qreal y) const;
    // The strip to draw on, made when first drawn on.
    QImage& stripForDrawing(int index);
    // The strip as shown: drawn on, or the background alone.
    QImage stripOrBackground(int index) const;

    QColor m_backColor = QColor(192, 192, 192);
    QColor m_foreColor = Qt::black;
    QColor m_fillColor = Qt::black;
    FillStyle m_fillStyle = FillStyle::Transparent;
    QPixmap m_picture;
    float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_autoRedraw = false;
    qreal m_keptRatio = 1.0;
    int m_stripRows = kStripHeight; // device rows of a strip
    std::vector<QImage> m_strips;
    std::vector<Disc> m_unkept;
    std::function<QString()> m_describe;
};

} // namespace rt
