#pragma once

#include <QFrame>

#include <memory>

namespace Ui {
class CyclePreviewCtrl;
}

// The cycle settings pop-up of a main view page: the kind of cycle (over
// several windows or in one) and the dwell time. The choice lives in the
// form's controls. A window of its own under the page's opening button; it
// hides when it loses activation elsewhere.
class CCyclePreviewParams : public QFrame {
    Q_OBJECT
public:
    explicit CCyclePreviewParams(QWidget* parent = nullptr);
    ~CCyclePreviewParams() override;

    // Seconds: 20, 40, 60, 180 or 300.
    unsigned int GetCycleTime() const;
    // Rounds down to the nearest dwell time, at least 20 s.
    void SetCycleTime(unsigned int seconds);
    bool IsMultiWindowCycle() const;
    void SetCycleType(bool multiWindow);
    // The controls only; what they show stays.
    void SetEnableConfig(bool enable);

protected:
    bool event(QEvent* event) override;

private:
    std::unique_ptr<Ui::CyclePreviewCtrl> m_ui;
};
