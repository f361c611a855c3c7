#pragma once

#include "CBaseDialog.h"
#include "ProgressInfo.h"

#include <memory>

class QTimer;
namespace Ui {
class ProgressUi;
}

// The modal "Progress" dialog: a worker reports progress by a queued signal,
// the dialog accepts itself at 100 %; Cancel rejects it and emits SignalCancel.
class CProgress : public CBaseDialog {
    Q_OBJECT
public:
    explicit CProgress(QWidget* parent = nullptr);
    ~CProgress() override;

    void SetProgressText(const QString& text);
    int Percentage() const { return m_iPercentage; }
    int BarValue() const;

    static constexpr int kRefreshMs = 100;

signals:
    void SignalCancel();

public slots:
    void OnProgressChanged(int iCurrent, int iTotal);
    void OnProgressChanged(ProgressInfo struInfo);
    void OnUpdateBar();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPercentage();

    std::unique_ptr<Ui::ProgressUi> m_pUi;
    QTimer* m_pRefreshTimer = nullptr;
    int m_iPercentage = 0;
};
