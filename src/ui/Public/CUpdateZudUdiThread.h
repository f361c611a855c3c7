#pragma once

#include "CBaseProcessThread.h"

// Upgrades ZorIvo.db to the template's version at start-up.
class CUpdateZudUdiThread : public CBaseProcessThread {
    Q_OBJECT

public:
    CUpdateZudUdiThread() = default;
    // Waits here too: Process() must not outlive this part of the object.
    ~CUpdateZudUdiThread() override;

protected:
    bool Process() override;
};
