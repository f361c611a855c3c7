/*
 * Opens the volume pop-up on a press, places it and passes values between it and the button's
 * owner. The pop-up is a child made in the constructor, so the other methods use it without a null
 * test. One volume reader is shared by all buttons.
 */
#include "CVolumeButton.h"

#include "CVolumeWidget.h"
#include "Public/GuiHelper.h"

#include <QScreen>

namespace {

CVolumeButton::VolumeReader& Reader()
{
    static CVolumeButton::VolumeReader reader;
    return reader;
}

}  // namespace

void CVolumeButton::SetVolumeReader(VolumeReader reader)
{
    Reader() = std::move(reader);
}

CVolumeButton::CVolumeButton(QWidget* parent) : QToolButton(parent)
{
    m_pVolumeWidget = new CVolumeWidget(this);
}

void CVolumeButton::SetVoiceOpened(bool opened)
{
    m_bVoiceOpened = opened;
    m_pVolumeWidget->SetVolumeSliderEnable(opened);
}

int CVolumeButton::GetVolumeValue() const
{
    return m_pVolumeWidget->GetVolumeValue();
}

void CVolumeButton::SetVolumeValue(int value)
{
    // The slider's valueChanged is forwarded as this button's signal; blocking the button lets the
    // slider move without telling the owner of a change it made itself.
    const QSignalBlocker blocker(this);
    m_pVolumeWidget->SetVolumeValue(value);
}

void CVolumeButton::setIcon(const QIcon& icon)
{
    QToolButton::setIcon(icon);
    m_pVolumeWidget->SetIcon(icon);
}

void CVolumeButton::SetPopupIcon(const QIcon& icon)
{
    m_pVolumeWidget->SetIcon(icon);
}

void CVolumeButton::OnVolumnBtnClicked()
{
    emit SignalVoiceOpened(!m_bVoiceOpened);
}

void CVolumeButton::ShowVolumeWidget()
{
    if (Reader())
        SetVolumeValue(Reader()());
    const QSize size = m_pVolumeWidget->size();
    // Centred, with its bottom at the button's top: a button 31 wide and a pop-up 27 by 128 give
    // the offset (2, -128).
    QPoint topLeft = mapToGlobal(QPoint((width() - size.width()) / 2, -size.height()));
    topLeft = qZelvio::GetAvailablePoint(topLeft);
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (topLeft.x() + size.width() - 1 >= area.right())
            topLeft.setX(area.right() - size.width());
        if (topLeft.y() + size.height() - 1 >= area.bottom())
            topLeft.setY(area.bottom() - size.height());
    }
    m_pVolumeWidget->move(topLeft);
    m_pVolumeWidget->show();
}

void CVolumeButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    ShowVolumeWidget();
}

void CVolumeButton::hideEvent(QHideEvent* event)
{
    m_pVolumeWidget->hide();
    QToolButton::hideEvent(event);
}
