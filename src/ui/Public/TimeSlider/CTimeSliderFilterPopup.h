#pragma once

#include <QFrame>
#include <QList>
#include <QMap>

class QCheckBox;
class QFormLayout;
class QIcon;

// The pop-up of one row of the multi-camera bar in which the user chooses
// the time levels the row shows: "All", one check box per level, OK and
// Cancel. OK reports the checked levels; Cancel or a click outside closes it
// and checks the confirmed levels again.
class CTimeSliderFilterPopup : public QFrame {
    Q_OBJECT
public:
    explicit CTimeSliderFilterPopup(QWidget* parent = nullptr);
    ~CTimeSliderFilterPopup() override;

    void AddFilter(const QIcon& icon, const QString& text, int level);
    void ClearFilter();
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
    QList<int> m_confirmed;
};
