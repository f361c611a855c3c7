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
// and checks the confirmed levels again.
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

    QCheckBox* AllBox() const { return m_pAllBox; }
    QFormLayout* FormLayout() const { return m_pFormLayout; }
    QCheckBox* BoxOf(int level) const;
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

private:
    void CheckConfirmed();

    QFormLayout* m_pFormLayout = nullptr;
    QCheckBox* m_pAllBox = nullptr;
    QMap<QCheckBox*, int> m_boxes;
    QList<Filter> m_filters;
    QList<int> m_confirmed;
};
