#include "CZeroOrder.h"

#include "InfoMgr/CapabilitySet/IPParametersRecord.h"
#include "Public/CComboBox.h"
#include "ui_CZeroOrder.h"

#include <QGridLayout>

#include <limits>

namespace {

constexpr int kModes = 4;
constexpr int kIpChannels = 64;

// Columns of a split and its windows on one page.
int Columns(int mode)
{
    return mode + 1;
}
int WindowsPerPage(int mode)
{
    return Columns(mode) * Columns(mode);
}
int LastPage(int mode)
{
    return (CZeroOrder::kWindows + WindowsPerPage(mode) - 1) / WindowsPerPage(mode) - 1;
}
bool IsMode(int mode)
{
    return mode >= 0 && mode < kModes;
}

}  // namespace

CZeroOrder::CZeroOrder(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 340, 360);
    TakeOverConfirm(&CZeroOrder::SlotSettings);
    for (int position = 1; position <= kWindows; ++position) {
        CComboBox* selector = m_pUi->m_pWindowArea->findChild<CComboBox*>(QStringLiteral("m_comboBox_%1").arg(position));
        m_selectors[size_t(position - 1)] = selector;
        connect(selector, qOverload<int>(&QComboBox::currentIndexChanged), this, &CZeroOrder::SetComboBox);
    }
    connect(m_pUi->m_pDefaultBtn, &QPushButton::clicked, this, &CZeroOrder::ClickedBtnDefault);
    connect(m_pUi->m_pNextBtn, &QPushButton::clicked, this, &CZeroOrder::ClickedBtnNext);
    connect(m_pUi->m_pPreviousBtn, &QPushButton::clicked, this, &CZeroOrder::ClickedBtnPrivious);
}

CZeroOrder::~CZeroOrder() = default;

void CZeroOrder::InitControls()
{
    // Counts the device reports are kept to what the tables hold.
    const int analog = std::min<int>(m_byAnaChanNum, int(sizeof m_struIPParamV40.analogEnable));
    for (CComboBox* selector : m_selectors) {
        selector->addItem(QStringLiteral("X"), 0);
        for (int channel = 1; channel <= analog; ++channel) {
            if (!m_bIpParamRead || m_struIPParamV40.analogEnable[channel - 1])
                selector->addItem(tr("Camera ") + QString::asprintf("%02d", channel), channel);
        }
        if (!m_bIpParamRead)
            continue;
        for (int channel = 1; channel <= kIpChannels; ++channel) {
            const auto* direct =
                reinterpret_cast<const CORLINK_STREAM_MODE_DIRECT*>(m_struIPParamV40.streamMode[channel - 1].data);
            // The item holds the channel number, first digital channel + slot.
            const int64_t number = Zelvio::DigitalChannelIndex(m_struIPParamV40, channel);
            if (direct->ipDeviceId != 0 && number <= std::numeric_limits<int>::max())
                selector->addItem(tr("IP Camera ") + QString::asprintf("%02d", channel), int(number));
        }
    }
}

void CZeroOrder::ShowZeroOrderInfo()
{
    InitControls();
    for (CComboBox* selector : m_selectors)
        selector->hide();
    m_pGrid = new QGridLayout(m_pUi->m_pWindowArea);
    m_iMode = m_struPreview.previewMode;
    CreateLayout(m_iMode);
    ShowLayout();
}

void CZeroOrder::CreateLayout(int mode)
{
    if (!IsMode(mode))
        return;
    m_iPage = 0;
    ShowGridLayout(mode, 0);
    m_pUi->m_pPreviousBtn->setEnabled(false);
    m_pUi->m_pNextBtn->setEnabled(true);
}

void CZeroOrder::ShowGridLayout(int mode, int page)
{
    if (!IsMode(mode))
        return;
    for (CComboBox* selector : m_selectors) {
        selector->hide();
        m_pGrid->removeWidget(selector);
    }
    const int perPage = WindowsPerPage(mode);
    for (int i = 0; i < perPage && page * perPage + i < kWindows; ++i) {
        CComboBox* selector = m_selectors[size_t(page * perPage + i)];
        m_pGrid->addWidget(selector, i / Columns(mode), i % Columns(mode));
        selector->show();
    }
}

void CZeroOrder::ShowLayout()
{
    for (int position = 1; position <= kWindows; ++position) {
        CComboBox* selector = Selector(position);
        const int found = selector->findData(int(m_struPreview.previewOrder[position - 1]));
        // 0 is "X"'s own data: an entry of 0 shows "X" as well.
        selector->setCurrentIndex(found < 0 ? 0 : found);
    }
}

void CZeroOrder::ClickedBtnNext()
{
    if (!IsMode(m_iMode) || m_iPage >= LastPage(m_iMode))
        return;
    ++m_iPage;
    m_pUi->m_pPreviousBtn->setEnabled(true);
    m_pUi->m_pNextBtn->setEnabled(m_iPage < LastPage(m_iMode));
    ShowGridLayout(m_iMode, m_iPage);
}

void CZeroOrder::ClickedBtnPrivious()
{
    if (!IsMode(m_iMode) || m_iPage <= 0)
        return;
    --m_iPage;
    m_pUi->m_pNextBtn->setEnabled(true);
    m_pUi->m_pPreviousBtn->setEnabled(m_iPage > 0);
    ShowGridLayout(m_iMode, m_iPage);
}

void CZeroOrder::SetComboBox(int iChannelIndex)
{
    auto* sender = qobject_cast<CComboBox*>(QObject::sender());
    if (!sender || std::find(m_selectors.begin(), m_selectors.end(), sender) == m_selectors.end())
        return;
    if (iChannelIndex > 0) {
        for (CComboBox* other : m_selectors) {
            if (other != sender && other->currentIndex() == iChannelIndex)
                other->setCurrentIndex(0);
        }
    }
    for (CComboBox* selector : m_selectors)
        selector->setToolTip(selector->currentText());
}

void CZeroOrder::ClickedBtnDefault()
{
    const int offered = m_selectors[0]->count() - 1;
    for (int position = 1; position <= std::min(kWindows, offered); ++position)
        Selector(position)->setCurrentIndex(position);
}

void CZeroOrder::SaveLayout(int mode)
{
    if (mode < 0)
        return;
    for (int position = 1; position <= kWindows; ++position) {
        const uint32_t channel = Selector(position)->currentData().toUInt();
        m_struPreview.previewOrder[position - 1] = channel == 0 ? kNoChannel : uint8_t(channel & 0xFF);
    }
}

void CZeroOrder::SlotSettings()
{
    SaveLayout(m_iMode);
    accept();
}
