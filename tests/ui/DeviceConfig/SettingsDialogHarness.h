#pragma once

// Driving settings dialogs as a user would, without a modal loop: confirm,
// keys, the refusal tooltip with the control it is shown at, and records
// filled with a pattern to show which bytes a dialog wrote.
#include "UiTestSupport.h"

#include "DeviceConfig/Dialogs/CSettingsDialog.h"
#include "Dialog/CWarningDlg.h"
#include "ToolTip/CToolLabel.h"
#include "ToolTip/CToolTip.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace ZelvioTest {

// The tooltip a dialog refused its input with, and the control it is at;
// empty while no tip is up.
struct SettingsRefusal {
    QString text;
    QWidget* anchor = nullptr;
};

inline SettingsRefusal CurrentSettingsRefusal()
{
    CToolLabel* tip = CToolLabel::Current();
    if (!tip || !tip->isVisible())
        return {};
    return { CToolTip::text(), tip->Owner() };
}

// What one confirm of a shown dialog did: accepted, or the refusal it gave.
struct SettingsOutcome {
    bool accepted = false;
    SettingsRefusal refusal;
};

inline void ShowSettingsDialog(QDialog& dialog)
{
    if (!dialog.isVisible()) {
        dialog.show();
        QApplication::processEvents();
    }
}

// Clicks the confirm button (or, given a key, presses it on the dialog), with
// no tip from an earlier try left up.
inline SettingsOutcome ConfirmSettings(QDialog& dialog, int key = 0)
{
    ShowSettingsDialog(dialog);
    CToolTip::HideTipImmediately();
    dialog.setResult(0);
    if (key)
        QTest::keyClick(&dialog, Qt::Key(key));
    else
        dialog.findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn"))->click();
    return { dialog.result() == QDialog::Accepted && !dialog.isVisible(), CurrentSettingsRefusal() };
}

// Answers every message box that comes up while it lives, with the given
// answers in turn and 1 after them, and keeps each as "title: text".
class WarningAnswers {
public:
    explicit WarningAnswers(std::vector<int> answers = {}) : m_answers(std::move(answers))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<CWarningDlg*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen.push_back(box->GetTitle() + ": " + box->findChild<QLabel*>("m_pInfoLabel")->text());
            if (watch)
                watch();
            int answer = 1;
            if (!m_answers.empty()) {
                answer = m_answers.front();
                m_answers.erase(m_answers.begin());
            }
            box->done(answer);
        });
        m_timer.start();
    }
    // The boxes seen so far, forgotten.
    std::vector<QString> Take() { return std::exchange(seen, {}); }

    std::vector<QString> seen;
    // Run at each box before it is answered, to see the windows behind it.
    std::function<void()> watch;

private:
    std::vector<int> m_answers;
    QTimer m_timer;
};

inline QPushButton* SettingsButton(QDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

template <class Record>
Record PatternedRecord(unsigned char byte = 0xA5)
{
    Record record;
    memset(&record, byte, sizeof(record));
    return record;
}

// The byte ranges [first, last] in which two records differ.
template <class Record>
std::vector<std::pair<size_t, size_t>> ChangedRanges(const Record& before, const Record& after)
{
    const auto* a = reinterpret_cast<const unsigned char*>(&before);
    const auto* b = reinterpret_cast<const unsigned char*>(&after);
    std::vector<std::pair<size_t, size_t>> ranges;
    for (size_t i = 0; i < sizeof(Record); ++i) {
        if (a[i] == b[i])
            continue;
        if (!ranges.empty() && ranges.back().second + 1 == i)
            ranges.back().second = i;
        else
            ranges.emplace_back(i, i);
    }
    return ranges;
}

// True when no byte outside the given ranges differs.
template <class Record>
bool ChangedOnlyWithin(const Record& before, const Record& after, const std::vector<std::pair<size_t, size_t>>& allowed)
{
    for (const auto& range : ChangedRanges(before, after)) {
        for (size_t i = range.first; i <= range.second; ++i) {
            bool inside = false;
            for (const auto& room : allowed)
                inside = inside || (i >= room.first && i <= room.second);
            if (!inside)
                return false;
        }
    }
    return true;
}

}  // namespace ZelvioTest
