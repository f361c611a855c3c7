#pragma once

#include "Dialog/CBaseDialog.h"

#include "Public/CHandle.h"

#include <memory>

class CAlarmModel;
namespace Ui {
class CAlarmPreviewClass;
}
namespace Zelvio {
class CPreviewStream;
class CStream;
}  // namespace Zelvio

// Live video of the camera of one alarm of the alarm list, with its detail
// and content, stepping to the previous or next previewable alarm. A
// frameless tool window over the alarm panel, deleted when closed.
class CAlarmPreview : public CBaseDialog {
    Q_OBJECT
public:
    CAlarmPreview(unsigned int alarm, CAlarmModel* model, QWidget* parent = nullptr);
    ~CAlarmPreview() override;

    void SetAlarmId(unsigned int alarm);
    void SetStream(const Zelvio::CHandle<Zelvio::CStream>& stream);

    unsigned int GetAlarmId() const { return m_uCurrentAlarm; }
    Zelvio::CPreviewStream* GetPreview() const { return m_pPreview.get(); }
    // A picture of the preview has arrived.
    bool HasPicture() const;

public slots:
    void OnUpdateState();
    void OnPreBtnClicked();
    void OnNextBtnClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowWithoutCamera(const QString& detail, const QString& content);

    std::unique_ptr<Ui::CAlarmPreviewClass> m_pUi;
    std::unique_ptr<Zelvio::CPreviewStream> m_pPreview;
    unsigned int m_uCurrentAlarm = 0;
    CAlarmModel* m_pAlarmModel = nullptr;
    // The preview frame's window id, which the player draws into.
    void* m_hWnd = nullptr;
};
