#pragma once

#include <QFrame>
#include <QList>
#include <QMap>

class QGridLayout;
class QToolButton;

// The layout picker of a main view page: one button per play-window layout,
// numbered as the split types 1 to 17. A window of its own under the page's
// opening button; it hides when it loses activation elsewhere.
class CSelectCutNum : public QFrame {
    Q_OBJECT
public:
    static constexpr int kLayoutCount = 17;

    explicit CSelectCutNum(QWidget* parent = nullptr);

    // Offers only the layouts with at most max windows.
    void SetMaxWndNum(int max);
    // The button of a layout number 1 to 17, or null.
    QToolButton* GetButton(int number) const;

signals:
    void SignalClickedBtn(int number);

public slots:
    void ClickedBtn();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QList<QToolButton*> m_buttons;
    QGridLayout* m_pGridLayout = nullptr;
    QMap<QToolButton*, int> m_wndCounts;
};
