#pragma once

#include "CChartSeries.h"

#include <QBrush>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

// User tags: a grey bar per tag with the tag icon above it. Icons closer than
// 17 pixels to the previous one are left out, so they never overlap.
class CTagSeries : public CChartSeries {
public:
    struct RecordData {
        QPoint startPoint;
        QPoint endPoint;
        QString name;
    };

    explicit CTagSeries(const QPixmap& icon);

    void AddPoint(const QPoint& start, const QPoint& end, const QString& name);
    QString GetTagName(int start) const;
    void DelTag(int start);
    int TagCount() const { return int(m_tags.size()); }
    const QVector<RecordData>& Tags() const { return m_tags; }
    // The start of the tag whose icon holds the point, as last drawn.
    bool IsClickTag(const QPoint& point, int& start) const;
    QMap<int, QRect> IconRects() const { return m_iconRects; }

    void Clear() override;
    void Draw(QPainter* painter) override;

private:
    QVector<RecordData> m_tags;
    QPixmap m_icon;
    QBrush m_barBrush{ QColor(131, 131, 131) };
    QMap<int, QRect> m_iconRects;
};
