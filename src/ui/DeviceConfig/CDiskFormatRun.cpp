#include "CDiskFormatRun.h"

#include "DeviceSdkError.h"

#include <corlink/Corlink.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

enum FormatState {
    kFormatting = 0,
    kFormatDone = 1,
    kFormatAbnormal = 2,
};

}  // namespace

CDiskFormatRun::CDiskFormatRun(int32_t userId, QObject* parent) : QObject(parent), m_userId(userId) {}

CDiskFormatRun::~CDiskFormatRun()
{
    if (m_handle >= 0)
        CORLINK_CloseFormatHandle(m_handle);
}

void CDiskFormatRun::Show(QWidget* window, QAbstractButton* button, QLabel* label, QProgressBar* bar)
{
    const auto lock = [window, button](bool locked) {
        window->setEnabled(!locked);
        button->setEnabled(!locked);
    };
    connect(this, &CDiskFormatRun::DiskStarted, window, [lock, bar] {
        bar->setValue(0);
        lock(true);
    });
    connect(this, &CDiskFormatRun::Progress, label, [label, bar](int number, int percent) {
        label->setText(tr("Formatting HDD ") + QString::number(number + 1));
        if (percent >= 0)
            bar->setValue(percent);
    });
    // Before the page's own slots, which may ask questions over the window.
    connect(this, &CDiskFormatRun::Refused, window, [lock] { lock(false); });
    connect(this, &CDiskFormatRun::Finished, window, [lock] { lock(false); });
}

std::vector<int> CDiskFormatRun::Numbers() const
{
    std::vector<int> numbers;
    for (const Disk& disk : m_disks)
        numbers.push_back(disk.number);
    return numbers;
}

QString CDiskFormatRun::FailureReport(const std::vector<int>& failed)
{
    QString report;
    for (int shown : failed)
        report += tr("Hard disk ") + QString::number(shown) + QLatin1Char(' ');
    return report + tr(" HDD formatting failed!");
}

void CDiskFormatRun::Start(std::vector<Disk> disks)
{
    m_disks = std::move(disks);
    m_position = 0;
    m_failed.clear();
    FormatSignalHDD();
}

void CDiskFormatRun::FormatSignalHDD()
{
    if (m_position >= m_disks.size()) {
        emit Finished(m_failed);
        return;
    }
    const Disk& disk = m_disks[m_position];
    m_handle = CORLINK_FormatDisk(m_userId, disk.number);
    if (m_handle < 0) {
        m_handle = -1;
        if (DeviceSdkError::IsRightRefused(CORLINK_GetLastError())) {
            m_disks.clear();
            m_position = 0;
            emit Refused();
            return;
        }
        m_failed.push_back(disk.shown);
        ++m_position;
        FormatSignalHDD();
        return;
    }
    m_silentPolls = 0;
    emit DiskStarted(disk.number);
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CDiskFormatRun::FormatOnTimer);
    m_pTimer->start(kPollMs);
}

void CDiskFormatRun::FormatOnTimer()
{
    if (!IsRunning() || m_handle < 0)
        return;
    const int number = m_disks[m_position].number;
    int32_t current = 0, progress = 0, state = 0;
    if (!CORLINK_GetFormatProgress(m_handle, &current, &progress, &state)) {
        if (++m_silentPolls >= m_silentLimit)
            EndDisk(true);
        return;
    }
    m_silentPolls = 0;
    switch (state) {
    case kFormatting:
        emit Progress(number, progress);
        return;
    case kFormatDone:
        emit Progress(number, 100);
        EndDisk(false);
        return;
    case kFormatAbnormal:
        emit Progress(number, progress);
        EndDisk(true);
        return;
    default:
        emit Progress(number, -1);
        EndDisk(true);
        return;
    }
}

void CDiskFormatRun::EndDisk(bool failed)
{
    CORLINK_CloseFormatHandle(m_handle);
    m_handle = -1;
    if (m_pTimer) {
        m_pTimer->stop();
        m_pTimer->deleteLater();
        m_pTimer = nullptr;
    }
    if (failed)
        m_failed.push_back(m_disks[m_position].shown);
    ++m_position;
    FormatSignalHDD();
}
