#pragma once

#include "Dialog/CBaseDialog.h"

#include <QMap>
#include <QStringList>

class CTableView;
class DeviceBroadCastModel;

// The modeless "Broadcast" window: the devices with a check box each, and a
// header box that adds or takes out all of them on a worker behind a wait
// dialog. Every window shows the one registered model; a window serves the
// header actions when it made the model or no other window serves them.
class CBroadCastWidget : public CBaseDialog {
    Q_OBJECT
public:
    explicit CBroadCastWidget(QWidget* parent = nullptr);
    ~CBroadCastWidget() override;

    DeviceBroadCastModel* Model() const { return m_pModel; }
    CTableView* View() const { return m_pView; }
    // The summary of the last header action.
    QString LastSummary() const { return m_strLastSummary; }

public slots:
    void OnBeginBroadCastThread();
    void OnBroadcastEnd(const QMap<unsigned int, int>& mapHDevicelHandle, const QStringList& strlistFailedInfo,
                        bool bStartBroadCast);
    void OnRowDone(unsigned int deviceId, bool checked, int memberHandle, const QString& failure);

private:
    DeviceBroadCastModel* m_pModel = nullptr;
    CTableView* m_pView = nullptr;
    QString m_strLastSummary;
};
