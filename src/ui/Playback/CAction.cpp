#include "CAction.h"

CAction::CAction(QObject* parent) : QAction(parent)
{
    InitAction();
}

CAction::CAction(const QString& text, QObject* parent) : QAction(text, parent)
{
    InitAction();
}

CAction::CAction(const QIcon& icon, const QString& text, QObject* parent) : QAction(icon, text, parent)
{
    InitAction();
}

void CAction::InitAction()
{
    connect(this, &QAction::changed, this, &CAction::OnChanged, Qt::UniqueConnection);
}

void CAction::OnChanged()
{
    emit SignalEnabled(isEnabled());
}
