#pragma once

#include <QLineEdit>
#include <QPixmap>

class CFancyLineEditPrivate;
class QMenu;

// A line edit with an optional picture button inside each end. A button can
// open a menu (also when reached by Tab) and fade out while the field is empty.
class CFancyLineEdit : public QLineEdit {
    Q_OBJECT
public:
    enum Side { Left = 0, Right = 1 };
    Q_ENUM(Side)

    explicit CFancyLineEdit(QWidget* parent = nullptr);
    ~CFancyLineEdit() override;

    void SetButtonPixmap(Side side, const QPixmap& pixmap);
    QPixmap ButtonPixmap(Side side) const;
    void SetButtonVisible(Side side, bool visible);
    bool IsButtonVisible(Side side) const;
    void SetButtonMenu(Side side, QMenu* menu);
    QMenu* ButtonMenu(Side side) const;
    void SetMenuTabFocusTrigger(Side side, bool on);
    bool HasMenuTabFocusTrigger(Side side) const;
    void SetAutoHideButton(Side side, bool on);
    bool HasAutoHideButton(Side side) const;
    // One tooltip for the buttons of both sides, shown while there is text.
    void SetButtonToolTip(Side side, const QString& text);
    void SetButtonFocusPolicy(Side side, Qt::FocusPolicy policy);

signals:
    void SignalButtonClicked(CFancyLineEdit::Side side);
    void SignalLeftButtonClicked();
    void SignalRightButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnCheckButtons(const QString& text);
    void OnIconClicked();

private:
    void UpdateMargins();
    void UpdateButtonPositions();

    CFancyLineEditPrivate* m_pPrivate;
    QString m_strLastText;
    QString m_strButtonToolTip;
};
