#include "CCyclePreviewParams.h"

#include "PagePopup.h"

#include "ui_CCyclePreviewParams.h"

namespace {

// Slider position → dwell time in seconds.
const unsigned int kDwellTimes[] = {20, 40, 60, 180, 300};

}  // namespace

// A window from the start: made one after its form is built, it would
// resolve and polish the whole form again.
CCyclePreviewParams::CCyclePreviewParams(QWidget* parent)
    : QFrame(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_ui(std::make_unique<Ui::CyclePreviewCtrl>())
{
    m_ui->setupUi(this);
    m_ui->m_pRadioMore->setChecked(true);
    m_ui->m_pSliderTime->setValue(0);
}

CCyclePreviewParams::~CCyclePreviewParams() = default;

unsigned int CCyclePreviewParams::GetCycleTime() const
{
    const int position = m_ui->m_pSliderTime->value();
    return position >= 0 && position < 4 ? kDwellTimes[position] : 300;
}

void CCyclePreviewParams::SetCycleTime(unsigned int seconds)
{
    int position = 0;
    for (int i = 4; i > 0; --i) {
        if (seconds >= kDwellTimes[i]) {
            position = i;
            break;
        }
    }
    m_ui->m_pSliderTime->setValue(position);
}

bool CCyclePreviewParams::IsMultiWindowCycle() const
{
    return m_ui->m_pRadioMore->isChecked();
}

void CCyclePreviewParams::SetCycleType(bool multiWindow)
{
    if (multiWindow)
        m_ui->m_pRadioMore->setChecked(true);
    else
        m_ui->m_pRadioSingle->setChecked(true);
}

void CCyclePreviewParams::SetEnableConfig(bool enable)
{
    m_ui->m_pRadioSingle->setEnabled(enable);
    m_ui->m_pRadioMore->setEnabled(enable);
    m_ui->m_pSliderTime->setEnabled(enable);
}

bool CCyclePreviewParams::event(QEvent* event)
{
    if (qZelvio::HandlePagePopupEvent(this, event))
        return true;
    return QFrame::event(event);
}
