#include "CNVRChannelInfoWidget.h"

#include <QLabel>
#include <QVBoxLayout>

CNVRChannelInfoWidget::CNVRChannelInfoWidget(QWidget* parent) : CSettingsDialog(parent)
{
    SetTitle(tr("Channel Information"));
    auto* layout = new QVBoxLayout(GetSetUpUiWidget());
    layout->setContentsMargins(20, 20, 0, 0);
    m_label = new QLabel(GetSetUpUiWidget());
    m_label->setMinimumWidth(40);
    layout->addWidget(m_label);
}
