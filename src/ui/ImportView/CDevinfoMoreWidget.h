#pragma once

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CHandle.h"

#include <corlink/Corlink.h>

#include <QFrame>
#include <QString>

class QFormLayout;
class QLabel;

// What the status button of a device's title bar tells: the device's disk
// totals, read once, and the rates of its network interfaces, measured by
// the device's flow tests until any mouse-leave or window (de)activation in
// the application. The texts go out as the title bar's tooltip; the frame
// itself stays hidden. The flow tests' callbacks run on the SDK's threads
// and only post events; an event of a test that has stopped changes nothing.
class CDevinfoMoreWidget : public QFrame {
    Q_OBJECT
public:
    static constexpr int kFirstRatesEvent = 1100;
    static constexpr int kSecondRatesEvent = 1101;

    explicit CDevinfoMoreWidget(QWidget* parent = nullptr);
    ~CDevinfoMoreWidget() override;

    // Reads the disks, names the interfaces and starts the flow tests that do
    // not run; false when the device is not logged in.
    bool UpdateDevInfo(unsigned groupNumber, Zelvio::CHandle<Zelvio::CDevice> device);
    // Returns when no flow-test callback can run any more.
    void StopUpdate();
    // The disk part of the tooltip.
    QString GetTipText() const { return m_strTipText; }

    int FirstFlowTest() const { return m_nFirstFlowTest; }
    int SecondFlowTest() const { return m_nSecondFlowTest; }
    QLabel* Label(int row) const { return m_labels[row]; }

    static void FlowTestCallback(int32_t flowHandle, CORLINK_DEVICE_FLOW_RECORD* record, void* user);
    static void FlowTestCallback2(int32_t flowHandle, CORLINK_DEVICE_FLOW_RECORD* record, void* user);

signals:
    void SignalUpdateExinfoBtnTips(unsigned groupNumber, const QString& text);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void ReadDisks(int32_t userId);
    static int StartFlowTest(int32_t userId, int32_t interfaceIndex, CORLINK_FLOWTEST_CALLBACK callback, void* user);

    QFormLayout* m_pLayout;
    QLabel* m_labels[4];
    int m_nFirstFlowTest = -1;
    int m_nSecondFlowTest = -1;
    QString m_strTipText;
    QString m_strFirstName;
    QString m_strSecondName;
    unsigned m_uGroupNumber = unsigned(-1);
};
