#include "CProgress.h"

#include "ui_CProgress.h"

#include "Public/GuiHelper.h"

#include <QTimer>

CProgress::CProgress(QWidget* parent)
    : CBaseDialog(parent, true, true, true, false, true), m_pUi(std::make_unique<Ui::ProgressUi>())
{
    m_pUi->setupUi(GetSetUpUiWidget());
    SetTitle(tr("Progress"));
    SetShowOKBtn(false);
    setFixedSize(374, 184);
    qRegisterMetaType<ProgressInfo>("ProgressInfo");
    connect(this, &QDialog::rejected, this, &CProgress::SignalCancel);
    m_pRefreshTimer = new QTimer(this);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &CProgress::OnUpdateBar);
    m_pRefreshTimer->start(kRefreshMs);
}

CProgress::~CProgress()
{
    m_pRefreshTimer->stop();
}

void CProgress::SetProgressText(const QString& text)
{
    m_pUi->pProgressLabel->setText(text);
}

int CProgress::BarValue() const
{
    return m_pUi->pProgressBar->value();
}

void CProgress::OnProgressChanged(int iCurrent, int iTotal)
{
    if (iTotal == 0)
        return;
    const double percent = double(iCurrent) / double(iTotal) * 100.0;
    // Clamped in floating point, so a huge or negative ratio cannot overflow.
    m_iPercentage = int(qBound(0.0, percent, 100.0));
    ShowPercentage();
}

void CProgress::OnProgressChanged(ProgressInfo struInfo)
{
    OnProgressChanged(struInfo.iCurrent, struInfo.iTotal);
}

void CProgress::OnUpdateBar()
{
    if (m_iPercentage > 99)
        m_iPercentage = 100;
    ShowPercentage();
}

void CProgress::ShowPercentage()
{
    m_pUi->pProgressBar->setValue(m_iPercentage);
    if (m_iPercentage == m_pUi->pProgressBar->maximum() && isVisible())
        accept();
}

void CProgress::resizeEvent(QResizeEvent* event)
{
    setMask(qZelvio::RoundedRect(QRect(0, 0, width(), height()), 2));
    CBaseDialog::resizeEvent(event);
}
