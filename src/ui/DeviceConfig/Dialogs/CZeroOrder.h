#pragma once

#include "CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <array>

class CComboBox;
class QGridLayout;

namespace Ui {
class DlgZeroOrder;
}

// Which camera the zero channel shows in each of its 32 windows, a page of
// the chosen split (1x1 to 4x4) at a time. Each camera stands in at most
// one window; "X" leaves a window empty. Its opener fills the members and
// the preview copy, calls ShowZeroOrderInfo once and runs it; after an
// accepted run the copy holds the new order.
class CZeroOrder : public CSettingsDialog {
    Q_OBJECT
public:
    static constexpr int kWindows = 32;
    static constexpr uint8_t kNoChannel = 255;

    explicit CZeroOrder(QWidget* parent);
    ~CZeroOrder() override;

    uint8_t m_byAnaChanNum = 0;
    bool m_bIpParamRead = false;
    CORLINK_IPPARACFG_V40 m_struIPParamV40 {};
    CORLINK_PREVIEWCFG_V30 m_struPreview {};

    void ShowZeroOrderInfo();
    // The window selector at a position (1 to 32).
    CComboBox* Selector(int position) const { return m_selectors[size_t(position - 1)]; }
    int CurrentPage() const { return m_iPage; }

public slots:
    void SlotSettings();
    void ClickedBtnDefault();
    void ClickedBtnNext();
    void ClickedBtnPrivious();
    void SetComboBox(int iChannelIndex);

private:
    void InitControls();
    void CreateLayout(int mode);
    void ShowGridLayout(int mode, int page);
    void ShowLayout();
    void SaveLayout(int mode);

    std::unique_ptr<Ui::DlgZeroOrder> m_pUi;
    std::array<CComboBox*, kWindows> m_selectors {};
    QGridLayout* m_pGrid = nullptr;
    int m_iMode = -1;
    int m_iPage = 0;
};
