#include "CAlarmModel.h"

#include "CAlarmInfoEvent.h"
#include "CAlarmSoundPlayer.h"
#include "Public/GuiHelper.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/CClock.h"
#include "Public/CSingleton.h"

#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const QColor kNewRowColour(255, 0, 0);
const char* const kPreviewIcon = ":/images/MainView/ButtonIcon/StartViewing.png";
const char* const kEmailIcon = ":/images/AlarmEvent/Email.png";

bool SortIndexByRole(const QModelIndex& first, const QModelIndex& second)
{
    return first.data(CAlarmModel::NumberRole).toInt() < second.data(CAlarmModel::NumberRole).toInt();
}

QStandardItem* NewItem(const QString& text = QString())
{
    auto* item = new QStandardItem(text);
    item->setData(kNewRowColour, Qt::ForegroundRole);
    item->setEditable(false);
    return item;
}

// What pairs a finished alarm with its raised row: the time column's text
// and the row's keys, as the list shows them.
struct TwinKey {
    QString timeText;
    int source;
    unsigned int owner;
    unsigned int channel;
    qint64 time;
    int type;
    QString detail;

    bool operator==(const TwinKey& other) const
    {
        return timeText == other.timeText && source == other.source && owner == other.owner
            && channel == other.channel && time == other.time && type == other.type && detail == other.detail;
    }
};

size_t qHash(const TwinKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.timeText, key.source, key.owner, key.channel, key.time, key.type, key.detail);
}

TwinKey HeldKey(const QStandardItemModel* model, int row)
{
    const QModelIndex keys = model->index(row, CAlarmModel::ColPreview);
    return TwinKey {model->index(row, CAlarmModel::ColTime).data().toString(),
                    keys.data(CAlarmModel::SourceRole).toInt(),
                    keys.data(CAlarmModel::OwnerRole).toUInt(),
                    keys.data(CAlarmModel::ChannelRole).toUInt(),
                    keys.data(CAlarmModel::TimeRole).toLongLong(),
                    keys.data(CAlarmModel::TypeRole).toInt(),
                    model->index(row, CAlarmModel::ColDetail).data().toString()};
}

}  // namespace

// What a row shows, made before it is inserted.
struct CAlarmModel::Row {
    bool raised = true;
    int type = 0;
    int source = 0;
    QString detail;
    QString content;
    unsigned int owner = 0;
    unsigned int channel = 0;
    time_t alarmTime = 0;
    QString timeText;  // column 1
    int number = 0;    // column 0
    int counter = 0;   // column 5, NumberRole
    QString comment;
};

CAlarmModel::CAlarmModel(QObject* parent)
    : QStandardItemModel(parent), Zelvio::CAlarmListener(s_uNPOS, s_uNPOS),
      m_previewIcon(QString::fromLatin1(kPreviewIcon)), m_emailIcon(QString::fromLatin1(kEmailIcon))
{
    const QStringList headers = {tr("ID"),          tr("Alarm Time"), tr("Alarm Source"), tr("Alarm Detail"),
                                 tr("Alarm Content"), tr("Preview"),   tr("Send Email"),   tr("Alarm Notation")};
    setColumnCount(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column) {
        setHeaderData(column, Qt::Horizontal, headers.at(column), Qt::DisplayRole);
        setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }
    // Connected before anyone else can be, so it is the first receiver.
    connect(this, &QAbstractItemModel::rowsInserted, this, &CAlarmModel::FillInsertedRows);
    // The centre replays the active alarms at once; they arrive as a batch.
    Zelvio::CAlarmMgr::Instance()->RegisterListener(this);
}

CAlarmModel::~CAlarmModel()
{
    // Once this returns no listener call runs on the model; a batch still
    // waiting goes with the object and releases its copies.
    Zelvio::CAlarmMgr::Instance()->UnregisterListener(this);
}

void CAlarmModel::Receive(const Zelvio::CAlarmInfo* info)
{
    if (info)
        Post(std::make_unique<CAlarmInfoEvent>(CAlarmInfoEvent::kRaised, info->Duplicate()));
}

void CAlarmModel::ReceiveFinishAlarm(const Zelvio::CAlarmInfo* info)
{
    if (info)
        Post(std::make_unique<CAlarmInfoEvent>(CAlarmInfoEvent::kFinished, info->Duplicate()));
}

void CAlarmModel::Post(std::unique_ptr<CAlarmInfoEvent> event)
{
    if (m_batch.Add(std::move(event)))
        QMetaObject::invokeMethod(this, [this] { TakeBatch(); }, Qt::QueuedConnection);
}

void CAlarmModel::TakeBatch()
{
    AddRows(m_batch.Take());
}

void CAlarmModel::customEvent(QEvent* event)
{
    const int type = int(event->type());
    if (type != CAlarmInfoEvent::kRaised && type != CAlarmInfoEvent::kFinished) {
        QStandardItemModel::customEvent(event);
        return;
    }
    // Handled in place; the event stays Qt's to delete.
    const Zelvio::CAlarmInfo* info = static_cast<CAlarmInfoEvent*>(event)->GetAlarmInfo();
    if (!info)
        return;
    CAlarmBatch::Events one;
    one.push_back(std::make_unique<CAlarmInfoEvent>(type, info->Duplicate()));
    AddRows(one);
}

QString CAlarmModel::TimeText(time_t time)
{
    return QDateTime::fromSecsSinceEpoch(qint64(time)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

CAlarmModel::Row CAlarmModel::Plan(const Zelvio::CAlarmInfo& info, bool raised)
{
    Row row;
    row.raised = raised;
    row.type = int(info.GetAlarmType());
    row.source = int(info.GetSource());
    row.detail = qZelvio::ConvertToUnicode(info.GetDetail().c_str());
    row.content = qZelvio::ConvertToUnicode(info.GetContent());
    row.owner = info.GetDeviceLSH();
    row.channel = info.GetChannelLSH();
    row.alarmTime = info.GetAlarmTime();
    row.timeText = TimeText(raised ? row.alarmTime : Zelvio::CClock::Now());
    return row;
}

void CAlarmModel::AddRows(const CAlarmBatch::Events& events)
{
    // Each alarm is numbered and paired as if it came alone: the list it
    // would meet is the batch's newer rows over the rows held, at most
    // kMaxRows, the bottom one gone first when full; the twin is the topmost
    // row of that list with the same key.
    const int held = rowCount();
    const bool finishes = std::any_of(events.begin(), events.end(), [](const auto& event) {
        return event->type() == QEvent::Type(CAlarmInfoEvent::kFinished);
    });
    QHash<TwinKey, int> heldTwins;
    if (finishes) {
        for (int row = std::min(held, kMaxRows) - 1; row >= 0; --row)
            heldTwins.insert(HeldKey(this, row), row);
    }
    QHash<TwinKey, int> newTwins;
    std::vector<Row> rows;
    rows.reserve(events.size());
    for (const auto& event : events) {
        const Zelvio::CAlarmInfo* info = event->GetAlarmInfo();
        if (!info)
            continue;
        const bool raised = event->type() == QEvent::Type(CAlarmInfoEvent::kRaised);
        Row row = Plan(*info, raised);
        const int made = int(rows.size());
        int shownNew = std::min(made, kMaxRows);
        int shownHeld = std::min(held, kMaxRows - shownNew);
        if (shownNew + shownHeld == kMaxRows) {
            if (shownHeld > 0)
                --shownHeld;
            else
                --shownNew;
        }
        ++m_iRowCount;
        row.number = m_iRowCount;
        if (!raised) {
            const TwinKey key {TimeText(row.alarmTime), row.source, row.owner, row.channel,
                               qint64(row.alarmTime), row.type, row.detail};
            bool found = false;
            if (auto twin = newTwins.constFind(key); twin != newTwins.constEnd() && *twin >= made - shownNew) {
                row.comment = rows[size_t(*twin)].comment;
                row.number = rows[size_t(*twin)].counter;
                found = true;
            } else if (auto twin = heldTwins.constFind(key); twin != heldTwins.constEnd() && *twin < shownHeld) {
                row.comment = index(*twin, ColNotation).data().toString();
                row.number = index(*twin, ColPreview).data(NumberRole).toInt();
                found = true;
            }
            if (found)
                --m_iRowCount;
        }
        row.counter = m_iRowCount;
        newTwins.insert(TwinKey {row.timeText, row.source, row.owner, row.channel, qint64(row.alarmTime), row.type,
                                 row.detail},
                        made);
        rows.push_back(std::move(row));
    }
    const int fresh = std::min(int(rows.size()), kMaxRows);
    if (fresh == 0)
        return;
    const int keep = std::min(held, kMaxRows - fresh);
    if (keep < held)
        removeRows(keep, held - keep);

    // Newest on top; the first column goes in with one insertion, the others
    // follow in FillInsertedRows before any other receiver hears of it.
    QList<QStandardItem*> firsts;
    m_filling.clear();
    bool previewable = false;
    // Each kind's tone once, newest first: a burst of one kind sounds once,
    // and no kind that started or finished goes unheard.
    QStringList tones;
    for (int i = int(rows.size()) - 1; i >= int(rows.size()) - fresh; --i) {
        const Row& row = rows[size_t(i)];
        QList<QStandardItem*> items = Items(row);
        firsts << items.takeFirst();
        m_filling.push_back(items);
        previewable = previewable || (row.raised && row.channel != s_uNPOS);
        if (m_bVoice) {
            const QString tone = ToneFile(row.type);
            if (!tone.isEmpty() && !tones.contains(tone))
                tones << tone;
        }
    }
    invisibleRootItem()->insertRows(0, firsts);
    m_filling.clear();

    if (previewable) {
        emit SignalUpdateAlarm();
        if (m_bAutoPreview)
            emit SignalOutoPreview();
    }
    if (CAlarmSoundPlayer* player = tones.isEmpty() ? nullptr : CAlarmSoundPlayer::Current()) {
        for (const QString& tone : tones)
            player->Play(tone);
    }
}

void CAlarmModel::FillInsertedRows(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid() || m_filling.size() != size_t(last - first + 1))
        return;
    // The cells are new: nobody is told of them apart from the insertion.
    const QSignalBlocker quiet(this);
    QStandardItem* root = invisibleRootItem();
    for (int row = first; row <= last; ++row) {
        const QList<QStandardItem*>& items = m_filling[size_t(row - first)];
        for (int column = 1; column <= items.size(); ++column)
            root->setChild(row, column, items.at(column - 1));
    }
    m_filling.clear();
}

QList<QStandardItem*> CAlarmModel::Items(const Row& row) const
{
    QString sourceText;
    if (row.source == Zelvio::CAlarmInfo::SOURCE_DEVICE)
        sourceText = tr("DVR");
    else if (row.source == Zelvio::CAlarmInfo::SOURCE_NVR)
        sourceText = tr("NVR");
    const bool previewless = !row.raised || row.channel == s_uNPOS;

    QList<QStandardItem*> items;
    QStandardItem* id = NewItem(QString::number(row.number));
    id->setData(row.number + 1000, SortKeyRole);
    items << id;
    items << NewItem(row.timeText);
    items << NewItem(sourceText);
    items << NewItem(row.detail);
    QStandardItem* contentItem = NewItem(row.content + ' ' + (row.raised ? tr("Start") : tr("Stop")));
    contentItem->setData(QStringLiteral("Filter%1").arg(row.type, 3, 10, QLatin1Char('0')), FilterKeyRole);
    items << contentItem;
    QStandardItem* preview = NewItem();
    preview->setData(row.counter, NumberRole);
    preview->setData(qint64(row.alarmTime), TimeRole);
    preview->setData(row.source, SourceRole);
    preview->setData(row.detail, DetailRole);
    preview->setData(row.content, ContentRole);
    preview->setData(row.type, TypeRole);
    preview->setData(row.owner, OwnerRole);
    preview->setData(row.channel, ChannelRole);
    preview->setData(row.raised, RaisedRole);
    if (!previewless) {
        preview->setData(true, ButtonRole);
        preview->setData(m_previewIcon, Qt::DecorationRole);
    }
    items << preview;
    QStandardItem* email = NewItem();
    if (row.raised) {
        email->setData(true, ButtonRole);
        email->setData(m_emailIcon, Qt::DecorationRole);
    }
    items << email;
    QStandardItem* notation = NewItem(row.comment);
    notation->setEditable(true);
    notation->setData(64, MaxLengthRole);
    items << notation;
    return items;
}

QString CAlarmModel::ToneFile(int type) const
{
    const Zelvio::CSystemCfg* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
    if (!settings)
        return QString();
    const Zelvio::tagSystemParamData& data = settings->GetSystemParamData();
    const char* file = nullptr;
    switch (type) {
    case Zelvio::AlarmType::Semaphore:
        file = data.AlarmInputSoundFile;
        break;
    case Zelvio::AlarmType::SignalLoss:
    case Zelvio::AlarmType::MaskAlarm:
    case Zelvio::AlarmType::VidoSignalExcepted:
        file = data.VideoAbnormalSoundFile;
        break;
    case Zelvio::AlarmType::MotionDetection:
        file = data.MotionSoundFile;
        break;
    case Zelvio::AlarmType::HDDFull:
    case Zelvio::AlarmType::HDDNotFormatted:
    case Zelvio::AlarmType::HDDReadAndWriteFailed:
    case Zelvio::AlarmType::VideoStandardNotMatch:
    case Zelvio::AlarmType::IllegalAccess:
    case Zelvio::AlarmType::RecordExcepted:
    case Zelvio::AlarmType::RaidExcepted:
        file = data.DeviceAbnormalSoundFile;
        break;
    default:
        return QString();
    }
    const QString path = qZelvio::ConvertToUnicode(file);
    // An empty setting would name the application folder itself.
    if (path.isEmpty())
        return QString();
    return qZelvio::GetTargetPathFile(path);
}

bool CAlarmModel::ClearAlarm()
{
    const bool removed = removeRows(0, rowCount());
    m_iRowCount = 0;
    return removed;
}

QModelIndexList CAlarmModel::GetValidPreviewIndexs() const
{
    if (rowCount() == 0)
        return QModelIndexList();
    QModelIndexList hits = match(index(0, ColPreview), ButtonRole, true, -1, Qt::MatchExactly);
    std::sort(hits.begin(), hits.end(), SortIndexByRole);
    return hits;
}
