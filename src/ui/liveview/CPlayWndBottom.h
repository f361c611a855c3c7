#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

#include <array>
#include <memory>

class QAbstractButton;
class QBoxLayout;
class CVideoSlider;
namespace Ui {
class CUiPlayerWndBottom;
}

// The tool strip of a play window: a leading group of widgets from the left
// edge and a trailing group after a stretching spacer, in one row. What does
// not fit moves into a frameless pop-up that the narrow button at the end of
// the row opens: leading widgets into its bottom row, trailing ones into its
// top row. Only one registered strip is visible at a time.
class CPlayWndBottom : public QFrame {
    Q_OBJECT
public:
    static constexpr int kGroupSize = 11;
    // What the row keeps free for the extension button and the margins.
    static constexpr int kReservedWidth = 18;

    explicit CPlayWndBottom(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CPlayWndBottom() override;

    // Replace both groups; widgets past the eleventh of a group are ignored.
    void AddButtons(QList<QAbstractButton*>& leading, QList<QAbstractButton*>& trailing);
    void AddButtons(QList<QAbstractButton*>& leading, QList<QWidget*>& trailing);
    void LayoutAll();
    // A widget of a slot that its owner hides for now (a pause button while
    // nothing plays): laying the rows out shows the others, not this one,
    // until the owner lets it go again.
    void KeepHidden(QWidget* widget, bool hidden);
    // Fills the row; -1 when everything fits, the first leading widget of the
    // pop-up, or 100 plus the first trailing widget of the pop-up.
    int GetTurningIndex(int leadingCount, int trailingCount);
    // The cursor is over the pop-up and the pop-up is the active window.
    bool IsMouseEnterExtend() const;

    CVideoSlider* GetSliderPlay() const;
    QFrame* GetExtendWnd() const { return m_pExtendWnd; }
    // Where the row's widgets live: a button made here is not moved between
    // parents when the row takes it, which would polish it anew.
    QWidget* ButtonParent() const;

signals:
    // Nothing emits it yet; the live window listens.
    void SignalWndClicked();

public slots:
    void ShowExtendWnd();

protected:
    // A derived strip's style sheet, set before any child exists: a sheet set
    // later polishes every child again.
    CPlayWndBottom(QWidget* parent, Qt::WindowFlags flags, const QString& styleSheet);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    std::unique_ptr<Ui::CUiPlayerWndBottom> m_ui;

private:
    void ClearSlots();
    void PlaceLeading(const QList<QAbstractButton*>& leading);
    void PlaceTrailing(const QList<QWidget*>& trailing);
    // 1 + the last occupied slot of the group starting at first, 0 when none.
    int GroupCount(int first) const;
    // Shows a widget put in a slot or row when it is hidden, unless its
    // owner keeps it hidden.
    void ShowInSlot(QWidget* widget) const;
    // Appends a widget to a row (moving it out of any other) and keeps it shown.
    void AppendTo(QBoxLayout* row, QWidget* widget) const;
    QWidget* Leading(int index) const { return m_slots[kGroupSize + index]; }
    QWidget* Trailing(int index) const { return m_slots[index]; }

    QFrame* m_pExtendWnd = nullptr;
    int m_iExtendWidth = 0;
    bool m_bMouseInExtend = false;
    // 0 to 10 the trailing group, 11 to 21 the leading group; a widget its
    // owner deletes leaves its slot empty.
    std::array<QPointer<QWidget>, 2 * kGroupSize> m_slots;
    QList<QPointer<QWidget>> m_keptHidden;
};
