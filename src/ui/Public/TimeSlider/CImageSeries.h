#pragma once

#include "CChartSeries.h"

#include <QPixmap>
#include <QPoint>
#include <QVector>

// Small pictures at a pixel column and a Y-axis value (the row menu icons);
// those scrolled under the 28-pixel header band are not drawn.
class CImageSeries : public CChartSeries {
public:
    struct CImageData {
        int x = 0;
        int y = 0;
        QPixmap pixmap;
    };

    void AddPixmap(int x, int y, const QPixmap& pixmap);
    int ImageCount() const { return int(m_images.size()); }
    // The first image whose rectangle holds the point, hidden ones included.
    bool IsPointAt(const QPoint& point, int& index) const;

    void Draw(QPainter* painter) override;
    SeriesType GetSeries() const override { return Image; }

private:
    QRect ImageRect(const CImageData& image) const;

    QVector<CImageData> m_images;
};
