#pragma once

#include <QFrame>
#include <QMap>

#include <array>

class QGridLayout;
class QToolButton;

// A frameless panel of six pictures from which a hotspot or hot-region
// dialog picks its item's picture. It hides itself once another window
// takes the activation while the cursor is away from the dialog, telling
// the dialog first.
class CEMapIcon : public QFrame {
    Q_OBJECT
public:
    static constexpr int kButtons = 6;

    explicit CEMapIcon(QWidget* parent);

    // True: the camera pictures; false: the map pictures.
    void SetBtnStyle(bool camera);
    // Hides the buttons registered above n; none are registered.
    void SetMaxWndNum(int n);
    QToolButton* Button(int index) const { return m_buttons[size_t(index)]; }
    // The picture of button index in a style, ":/images/eMap/..." .
    static QString PicturePath(int index, bool camera);

signals:
    void SignalClickedBtn(int iSplitType);
    void SignalHide();

public slots:
    void ClickedBtn();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void LayoutBtn();

    std::array<QToolButton*, kButtons> m_buttons{};
    QGridLayout* m_pLayout = nullptr;
    QMap<QToolButton*, int> m_mapBtnNumber;
};
