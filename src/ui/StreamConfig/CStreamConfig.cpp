#include "CStreamConfig.h"

#include "Public/GuiHelper.h"

#include "Public/CHandleException.h"

#include <QLabel>
#include <QVBoxLayout>

CStreamConfig::CStreamConfig(QWidget* parent) : CBaseFrame(parent)
{
    setObjectName(QStringLiteral("CStreamConfig"));
    auto* layout = new QVBoxLayout(this);
    m_pNameLabel = new QLabel(this);
    m_pNameLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_pNameLabel);
    layout->addStretch();
}

CBaseFrame::FrameType CStreamConfig::GetType()
{
    return CBaseFrame::FrameType(qZelvio::struFrameTypeData::CameraConfiguration);
}

void CStreamConfig::ChangeToStream(const Zelvio::CHandle<Zelvio::CStream>& camera)
{
    m_hStream = camera;
    QString name;
    try {
        if (!camera.Empty())
            name = qZelvio::ConvertToUnicode(camera->GetStreamData().Name, false);
    } catch (const Zelvio::CHandleException&) {
    }
    m_pNameLabel->setText(name);
}

QString CStreamConfig::GetStreamName() const
{
    return m_pNameLabel->text();
}
