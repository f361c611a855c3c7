#pragma once

#include <corlink/Corlink.h>

#include <QString>

#include <vector>

class CTableView;
class QAbstractButton;

// The rows of the alarm-output and channel tick lists of the alarm and
// exception pages and dialogs, and the tick lists themselves: each row
// names the flag of the record it ticks.
namespace AlarmRows {

constexpr int kLocalOutputs = 32;
constexpr int kOutputFlags = 96;
constexpr int kChannelFlags = 64;

struct Row {
    QString text;
    int flag;
};

// Local outputs whose record was read ("A->1"...), then the IP outputs that
// name a device: "D1->1" by the IP channel of that device, by the device
// itself on a recorder without channel numbers (locrec), "IP AlarmOut 1"
// when no IP parameters name it. Without ipOutputs no IP row.
std::vector<Row> OutputRows(const CORLINK_ALARMOUTCFG_V30* outputs, const CORLINK_IPALARMOUTCFG* ipOutputs,
                            const CORLINK_IPPARACFG_V40* ipParameters, const CORLINK_IPPARACFG_V31* ipParametersV31,
                            bool locrec);
// The analog channels ("Camera 01"...) and, with IP parameters, their IP
// channels with a device ("IP Camera 01"...) whose channel number, from 0,
// is below 64.
std::vector<Row> ChannelRows(int analogChannels, const CORLINK_IPPARACFG_V40* ipParameters,
                             const CORLINK_IPPARACFG_V31* ipParametersV31);

// The rows into a one-column list without header, ticked by their flags.
void Fill(CTableView* table, const std::vector<Row>& rows, const uint8_t* flags, size_t flagCount);
bool Ticked(const CTableView* table, int row);
// Each row's tick into its flag.
void Store(const CTableView* table, const std::vector<Row>& rows, uint8_t* flags, size_t flagCount);

// A check box of a linkage and the action bit it stands for.
struct ActionBox {
    QAbstractButton* box;
    uint32_t bit;
};
void ShowActions(const std::vector<ActionBox>& boxes, uint32_t actions);
// The whole action word from the boxes: bits no box shows are 0.
uint32_t ActionWord(const std::vector<ActionBox>& boxes);

}  // namespace AlarmRows
