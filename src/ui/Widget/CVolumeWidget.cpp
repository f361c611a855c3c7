/*
 * Builds the pop-up from its form and wires the form's slider and button to the owning
 * CVolumeButton, which passes their signals on.
 */
#include "CVolumeWidget.h"

#include "CVolumeButton.h"

#include "ui_CVolumeWidgetUi.h"

#include <QMouseEvent>

CVolumeWidget::CVolumeWidget(QWidget* parent)
    : QFrame(parent, Qt::Popup), m_ui(std::make_unique<Ui::CVolumeWidgetUi>())
{
    m_ui->setupUi(this);
    setFixedSize(27, 128);
    // A pop-up is a window and would not inherit its parent's font and palette without this.
    setAttribute(Qt::WA_WindowPropagation);
    // With any other parent the pop-up still works, but nothing is forwarded.
    if (auto* button = qobject_cast<CVolumeButton*>(parent)) {
        connect(m_ui->m_pVolumeSlider, &QSlider::valueChanged, button, &CVolumeButton::SignalVolumeValueChanged);
        connect(m_ui->m_pVolumnBtn, &QToolButton::clicked, button, &CVolumeButton::OnVolumnBtnClicked);
    }
}

// Defined here because the unique_ptr needs the complete form class to delete it.
CVolumeWidget::~CVolumeWidget() = default;

int CVolumeWidget::GetVolumeValue() const
{
    return m_ui->m_pVolumeSlider->value();
}

void CVolumeWidget::SetVolumeValue(int value)
{
    m_ui->m_pVolumeSlider->setValue(value);
}

void CVolumeWidget::SetVolumeSliderEnable(bool enable)
{
    m_ui->m_pVolumeSlider->setEnabled(enable);
}

void CVolumeWidget::SetIcon(const QIcon& icon)
{
    m_ui->m_pVolumnBtn->setIcon(icon);
}

QSlider* CVolumeWidget::VolumeSlider() const
{
    return m_ui->m_pVolumeSlider;
}

QToolButton* CVolumeWidget::VolumeButton() const
{
    return m_ui->m_pVolumnBtn;
}

void CVolumeWidget::mousePressEvent(QMouseEvent* event)
{
    if (auto* button = qobject_cast<CVolumeButton*>(parentWidget())) {
        // Compared in global coordinates, since an open pop-up also receives presses outside its
        // own area.
        const QRect buttonArea(button->mapToGlobal(QPoint(0, 0)), button->size());
        // The click that closes the pop-up must not reach the button again
        // and open it once more.
        if (buttonArea.contains(event->globalPosition().toPoint()))
            setAttribute(Qt::WA_NoMouseReplay);
    }
    QFrame::mousePressEvent(event);
}

void CVolumeWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
}
