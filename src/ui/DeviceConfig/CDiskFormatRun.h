#pragma once

#include <QObject>

#include <cstdint>
#include <vector>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QTimer;

// Formats a device's disks one after another. Each disk is a format job the
// device runs in the background; a timer polls it once a second until it
// ends, and the next disk starts. The run only reports: the page that owns
// it locks its window, shows the progress and tells the outcome. A device
// that stops answering fails the disk after a number of silent polls; every
// handle is closed, on every end and when the run goes. Show ties it to a
// page's widgets: the window and its button locked while a disk is
// formatted, the label naming the disk, the bar its progress.
class CDiskFormatRun : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 1000;
    static constexpr int kDefaultSilentLimit = 30;

    struct Disk {
        int32_t number;  // handed to the device
        int shown;  // as the disk table numbers it
    };

    CDiskFormatRun(int32_t userId, QObject* parent);
    ~CDiskFormatRun() override;

    void SetSilentLimit(int polls) { m_silentLimit = polls; }
    void Show(QWidget* window, QAbstractButton* button, QLabel* label, QProgressBar* bar);
    // Starts the first disk; an empty list ends the run at once.
    void Start(std::vector<Disk> disks);
    bool IsRunning() const { return m_position < m_disks.size(); }
    const std::vector<Disk>& Disks() const { return m_disks; }
    // The device's numbers of the run's disks, for the re-read after it.
    std::vector<int> Numbers() const;
    int32_t Handle() const { return m_handle; }
    QTimer* Timer() const { return m_pTimer; }

    // One poll of the disk being formatted, as the timer runs it.
    void FormatOnTimer();

    // The end-of-run report of the failed disks, by their table numbers.
    static QString FailureReport(const std::vector<int>& failed);

signals:
    // A disk's job started: the window is to be locked.
    void DiskStarted(int number);
    // The device answered a poll of the disk: the progress bar's value, -1
    // when the bar keeps its own.
    void Progress(int number, int percent);
    // The device refused a start for want of rights: the run is over and
    // nothing more is formatted.
    void Refused();
    // Every disk was tried; the table numbers of those that failed.
    void Finished(const std::vector<int>& failed);

private:
    // Starts the disk at the position, or ends the run past the last one.
    void FormatSignalHDD();
    // The disk at the position is over: its handle closed, its timer gone.
    void EndDisk(bool failed);

    const int32_t m_userId;
    std::vector<Disk> m_disks;
    size_t m_position = 0;
    std::vector<int> m_failed;
    int32_t m_handle = -1;
    QTimer* m_pTimer = nullptr;
    int m_silentPolls = 0;
    int m_silentLimit = kDefaultSilentLimit;
};
