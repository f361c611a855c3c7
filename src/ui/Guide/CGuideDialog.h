#pragma once

#include "Dialog/CBaseDialog.h"

#include <memory>

class QPushButton;
class QStackedWidget;

// The first-run guide: a welcome page, then the device management page, the
// group editor and the camera-import page embedded as they are, and a last
// page. It does no work of its own; Next waits on the shared device and
// group models until the step is done. Nothing of it is stored.
class CGuideDialog : public CBaseDialog {
    Q_OBJECT
public:
    enum Page { Welcome = 0, AddDevice, AddGroup, Import, Finished };

    explicit CGuideDialog(QWidget* parent = nullptr);
    ~CGuideDialog() override;

    int CurrentPage() const;
    QStackedWidget* Pages() const;

public slots:
    void OnNextGuide();
    void OnPreGuide();
    void OnUpdateSate();

private:
    QPushButton* Button(const char* name) const;

    struct Form;
    std::unique_ptr<Form> m_ui;
};
