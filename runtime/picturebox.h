// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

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
// With AutoRedraw on, the box keeps the list of what was drawn on it, in
// drawing order, and paints what is exposed by drawing that list again over
// its background, at the screen's density. So drawings survive covering,
// moving and growing, a later figure paints over an earlier one, and growing
// the box adds nothing to draw. Without AutoRedraw a drawing lasts until the
// next repaint.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    // A circle as it was drawn: centre and radius in twips, with the colours
    // and the fill style of the moment.
    struct Circle
    {
        float x, y, radius;
        QColor outline;
        QColor fill;
        FillStyle style;
    };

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

    // What the box keeps, in drawing order; empty without AutoRedraw. A
    // circle that a later solid one covers whole is no longer kept.
    const std::vector<Circle>& kept() const { return m_kept; }

    // The inside of the box, where drawing happens, in widget pixels.
    QRect insideRect() const;
    // The kept drawing over the background, as the box paints it: the whole
    // inside at the screen's density, or the colour at a point in twips from
    // the inside's corner. Nothing without AutoRedraw.
    QImage keptImage() const;
    QColor keptPixel(double x, double y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kBorder = 2;

    void applyGeometry();
    // Paints the background and the given circles on a painter whose origin
    // is the inside's corner, as far as area (in logical pixels) reaches.
    void paintInside(QPainter& painter, const QRect& area, const std::vector<Circle>& circles) const;
    void paintCircle(QPainter& painter, const Circle& circle) const;

    QColor m_backColor = QColor(192, 192, 192);
    QColor m_foreColor = Qt::black;
    QColor m_fillColor = Qt::black;
    FillStyle m_fillStyle = FillStyle::Transparent;
    QPixmap m_picture;
    float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_autoRedraw = false;
    std::vector<Circle> m_kept;
    std::vector<Circle> m_unkept;
};

} // namespace rt
