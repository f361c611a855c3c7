#pragma once

#include "CTimeSlider.h"

#include <QPoint>
#include <QString>

class CTagSeries;
class QAction;

// The one-camera bar with a row of user tags over the periods. A click on a
// tag's icon seeks to the tag; the right button on it offers renaming it in
// "Edit Tag" or deleting it after a question. Changes are only reported: the
// host stores them and reloads the tags.
class CTagTimeSlider : public CTimeSlider {
    Q_OBJECT
public:
    explicit CTagTimeSlider(QWidget* parent = nullptr);
    ~CTagTimeSlider() override;

    void AddTagTime(QList<CDateTimePair>& tags);
    void Reset() override;

    CTagSeries* TagSeries() const { return m_pTagSeries; }
    bool IsMenuOpen() const { return m_bMenuOpen; }

public slots:
    void RightMouseResponse(QPoint ptMouse);
    void OnSlotEdit();
    void OnSlotDel();
    void OnSlotSaveTag(QString strTagText);

signals:
    void SignalDelTag(time_t start);
    void SignalSetTagLable(QString text, time_t start);
    void SignalBeginEditTag();
    void SignalEndEditTag();

protected:
    void LoadTagSeries() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CTagSeries* m_pTagSeries = nullptr;
    QAction* m_pEditAction = nullptr;
    QAction* m_pDelAction = nullptr;
    int m_nSelectedTag = -1;
};
