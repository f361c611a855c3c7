#include "CPlainPage.h"

CPlainPage::CPlainPage(FrameType type, const QString& className, QWidget* parent)
    : CBaseFrame(parent), m_type(type)
{
    setObjectName(className);
}
