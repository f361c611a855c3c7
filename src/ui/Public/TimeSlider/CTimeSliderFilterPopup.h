#pragma once

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QMap>

class QCheckBox;
class QFormLayout;

// The pop-up of one row of the multi-camera bar in which the user chooses
// the time levels the row shows: "All", one check box per level, OK and
// Cancel. OK reports the checked levels; Cancel or a click outside closes it
// and checks the confirmed levels again. Until the pop-up is first opened or
// its boxes asked for, SetFilters only keeps the levels: a search sets every
// row's levels, and the user opens one row's pop-up, if any.
class CTimeSliderFilterPopup : public QFrame {
    Q_OBJECT
public:
    // One level's box as it is offered.
    struct Filter {
        QIcon icon;
        QString text;
        int level = 0;
        bool operator==(const Filter& other) const
        {
            return level == other.level && text == other.text && icon.cacheKey() == other.icon.cacheKey();
        }
    };

    explicit CTimeSliderFilterPopup(QWidget* parent = nullptr);
    ~CTimeSliderFilterPopup() override;

    void AddFilter(const QIcon& icon, const QString& text, int level);
    void ClearFilter();
    // As ClearFilter and AddFilter of each, but the boxes of the same levels
    // stay and are only checked again: a search sets every row's levels, and
    // new boxes each cost a style sheet's polish.
    void SetFilters(const QList<Filter>& filters);
    bool IsEmpty() const;
    // Shown below the anchor, or above it at the screen's bottom.
    void Open(const QRect& anchor);

    QCheckBox* AllBox();
    QFormLayout* FormLayout();
    QCheckBox* BoxOf(int level);
    QList<int> ConfirmedLevels() const { return m_confirmed; }

public slots:
    void OnClickOkBtn();
    void OnClickCancelBtn();
    void OnStateChanged(int state);
    void OnFilterStateChanged();

signals:
    void SignalFilter(const QList<int>& levels);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CheckConfirmed();
    // The boxes of the levels offered, when they are not made yet.
    void MakeBoxes();
    void AddBox(const QIcon& icon, const QString& text, int level);

    QFormLayout* m_pFormLayout = nullptr;
    QCheckBox* m_pAllBox = nullptr;
    QMap<QCheckBox*, int> m_boxes;
    QList<Filter> m_filters;
    QList<int> m_confirmed;
    // The levels offered have no boxes yet.
    bool m_bBoxesDue = false;
    // Boxes have been needed once: levels set from then on get theirs at once.
    bool m_bBoxesAskedFor = false;
};
