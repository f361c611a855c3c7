#pragma once

#include "CBaseFrame.h"

#include <QString>

// The page of a type whose own class comes with its subsystem: an empty
// page that knows its type and carries the class's name, so the registry,
// the tabs and the layout file work for every type.
class CPlainPage : public CBaseFrame {
    Q_OBJECT
public:
    CPlainPage(FrameType type, const QString& className, QWidget* parent = nullptr);

    FrameType GetType() override { return m_type; }

private:
    FrameType m_type;
};
