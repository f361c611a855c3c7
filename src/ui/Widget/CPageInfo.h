#pragma once

#include <QFrame>

class CPushButton;
class QHBoxLayout;
class QSpacerItem;

// A page navigator: up to ten numbered buttons for the group of ten pages that
// holds the current page, and "Previous"/"Next" jumping a whole group. The
// owner sets the page count and shows the page reported.
class CPageInfo : public QFrame {
    Q_OBJECT
public:
    static constexpr int kGroupSize = 10;

    explicit CPageInfo(QWidget* parent = nullptr);

    void SetPageInfo(int pageCount);
    unsigned PageCount() const { return m_uiPageCount; }
    // 0 when shown, -1 when the page does not exist.
    int ShowSelectedPage(unsigned page);
    void HideAllPage();

    unsigned CurrentPage() const { return m_uiCurrentPage; }
    int HighlightedButton() const { return m_iHighlighted; }
    CPushButton* PageButton(int index) const { return m_pageButtons[index]; }
    CPushButton* PriorButton() const { return m_pPriorBtn; }
    CPushButton* NextButton() const { return m_pNextBtn; }

signals:
    void SignalShowPage(uint uiPageNO);

public slots:
    void ClickPage();
    void ClickedPrior();
    void ClickedNext();

private:
    CPushButton* m_pageButtons[kGroupSize];
    CPushButton* m_pPriorBtn;
    CPushButton* m_pNextBtn;
    unsigned m_uiPageCount = 0;
    unsigned m_uiCurrentPage = 0;
    int m_iHighlighted = 0;
    QHBoxLayout* m_pLayout;
    QSpacerItem* m_pSpacer;
};
