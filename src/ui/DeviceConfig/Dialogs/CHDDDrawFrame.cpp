#include "CHDDDrawFrame.h"

#include "ui_CHDDDrawFrame.h"

namespace {

constexpr int kWhole = 100;

}  // namespace

CHDDDrawFrame::CHDDDrawFrame(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 384, 265);
    TakeOverConfirm(&CHDDDrawFrame::OnSlotSettings);
    const struct {
        CSlider* slider;
        CIntSpinBox* box;
        int minimum, maximum;
    } shares[] = { { m_pUi->m_pOrdinarySlider, m_pUi->m_pOrdinaryspinBox, 20, 40 },
                   { m_pUi->m_pDrawFrameSlider, m_pUi->m_pDrawFramespinBox, 30, 80 },
                   { m_pUi->m_pPictureSlider, m_pUi->m_pPicturespinBox, 0, 30 } };
    for (const auto& share : shares) {
        share.slider->setRange(share.minimum, share.maximum);
        share.box->setRange(share.minimum, share.maximum);
        share.slider->SetShowToolTip(true);
        share.box->SetInputReadOnly(true);
    }
    // After the ranges, so that setting them runs no rule.
    connect(m_pUi->m_pOrdinarySlider, &QAbstractSlider::valueChanged, this, &CHDDDrawFrame::OnShowOrdinarySlider);
    connect(m_pUi->m_pOrdinaryspinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &CHDDDrawFrame::OnShowOrdinarySlider);
    connect(m_pUi->m_pDrawFrameSlider, &QAbstractSlider::valueChanged, this, &CHDDDrawFrame::OnShowDrawFrameSlider);
    connect(m_pUi->m_pDrawFramespinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &CHDDDrawFrame::OnShowDrawFrameSlider);
    connect(m_pUi->m_pPictureSlider, &QAbstractSlider::valueChanged, this, &CHDDDrawFrame::OnShowPictureSlider);
    connect(m_pUi->m_pPicturespinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &CHDDDrawFrame::OnShowPictureSlider);
}

CHDDDrawFrame::~CHDDDrawFrame() = default;

void CHDDDrawFrame::SetShare(QSlider* slider, QSpinBox* box, int value)
{
    slider->setValue(value);
    box->setValue(value);
}

void CHDDDrawFrame::ShowDrawFrameInfo()
{
    // Each value that changes a control runs its rule.
    const tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG& cfg = m_DrawFrameQuotaCfg;
    m_pUi->m_pOrdinarySlider->setValue(cfg.recordQuota);
    m_pUi->m_pDrawFrameSlider->setValue(cfg.drawFrameQuota);
    m_pUi->m_pPictureSlider->setValue(cfg.pictureQuota);
    m_pUi->m_pOrdinaryspinBox->setValue(cfg.recordQuota);
    m_pUi->m_pDrawFramespinBox->setValue(cfg.drawFrameQuota);
    m_pUi->m_pPicturespinBox->setValue(cfg.pictureQuota);
}

void CHDDDrawFrame::OnShowOrdinarySlider(int value)
{
    const int picture = m_pUi->m_pPictureSlider->value();
    SetShare(m_pUi->m_pOrdinarySlider, m_pUi->m_pOrdinaryspinBox, value);
    SetShare(m_pUi->m_pDrawFrameSlider, m_pUi->m_pDrawFramespinBox, kWhole - picture - value);
}

void CHDDDrawFrame::OnShowPictureSlider(int value)
{
    const int ordinary = m_pUi->m_pOrdinarySlider->value();
    SetShare(m_pUi->m_pPictureSlider, m_pUi->m_pPicturespinBox, value);
    SetShare(m_pUi->m_pDrawFrameSlider, m_pUi->m_pDrawFramespinBox, kWhole - value - ordinary);
}

void CHDDDrawFrame::OnShowDrawFrameSlider(int value)
{
    const int ordinary = m_pUi->m_pOrdinarySlider->value();
    if (value + ordinary + m_pUi->m_pPictureSlider->value() == kWhole)
        return;
    // From the pictures first; once they are at an end, from ordinary
    // recording (each bounded by its controls).
    SetShare(m_pUi->m_pPictureSlider, m_pUi->m_pPicturespinBox, kWhole - value - ordinary);
    const int picture = m_pUi->m_pPictureSlider->value();
    if (value + ordinary + picture == kWhole)
        return;
    SetShare(m_pUi->m_pOrdinarySlider, m_pUi->m_pOrdinaryspinBox, kWhole - value - picture);
}

void CHDDDrawFrame::OnSlotSettings()
{
    m_DrawFrameQuotaCfg.drawFrameQuota = uint8_t(m_pUi->m_pDrawFrameSlider->value());
    m_DrawFrameQuotaCfg.pictureQuota = uint8_t(m_pUi->m_pPictureSlider->value());
    m_DrawFrameQuotaCfg.recordQuota = uint8_t(m_pUi->m_pOrdinarySlider->value());
    accept();
}
