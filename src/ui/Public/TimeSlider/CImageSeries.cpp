#include "CImageSeries.h"

#include <QPainter>

void CImageSeries::AddPixmap(int x, int y, const QPixmap& pixmap)
{
    m_images.append(CImageData{ x, y, pixmap });
}

QRect CImageSeries::ImageRect(const CImageData& image) const
{
    return QRect(QPoint(image.x, CalcYPosValue(image.y)), image.pixmap.size());
}

bool CImageSeries::IsPointAt(const QPoint& point, int& index) const
{
    for (int i = 0; i < ImageCount(); ++i) {
        if (ImageRect(m_images.at(i)).contains(point)) {
            index = i;
            return true;
        }
    }
    return false;
}

void CImageSeries::Draw(QPainter* painter)
{
    for (const CImageData& image : m_images) {
        const int py = CalcYPosValue(image.y);
        if (py > 27)
            painter->drawPixmap(image.x, py, image.pixmap);
    }
}
