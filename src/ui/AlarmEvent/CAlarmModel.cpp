#include "CAlarmModel.h"

#include "CAlarmInfoEvent.h"
#include "CAlarmSoundPlayer.h"
#include "Public/GuiHelper.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/CClock.h"
#include "Public/CSingleton.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QIcon>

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

}  // namespace

CAlarmModel::CAlarmModel(QObject* parent) : QStandardItemModel(parent), Zelvio::CAlarmListener(s_uNPOS, s_uNPOS)
{
    const QStringList headers = {tr("ID"),          tr("Alarm Time"), tr("Alarm Source"), tr("Alarm Detail"),
                                 tr("Alarm Content"), tr("Preview"),   tr("Send Email"),   tr("Alarm Notation")};
    setColumnCount(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column) {
        setHeaderData(column, Qt::Horizontal, headers.at(column), Qt::DisplayRole);
        setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }
    // The centre replays the active alarms at once; they arrive as events.
    Zelvio::CAlarmMgr::Instance()->RegisterListener(this);
}

CAlarmModel::~CAlarmModel()
{
    // Once this returns no listener call runs on the model; events still
    // queued go with the object and release their copies.
    Zelvio::CAlarmMgr::Instance()->UnregisterListener(this);
}

void CAlarmModel::Receive(const Zelvio::CAlarmInfo* info)
{
    if (info)
        QCoreApplication::postEvent(this, new CAlarmInfoEvent(CAlarmInfoEvent::kRaised, info->Duplicate()));
}

void CAlarmModel::ReceiveFinishAlarm(const Zelvio::CAlarmInfo* info)
{
    if (info)
        QCoreApplication::postEvent(this, new CAlarmInfoEvent(CAlarmInfoEvent::kFinished, info->Duplicate()));
}

void CAlarmModel::customEvent(QEvent* event)
{
    const int type = int(event->type());
    if (type != CAlarmInfoEvent::kRaised && type != CAlarmInfoEvent::kFinished) {
        QStandardItemModel::customEvent(event);
        return;
    }
    const Zelvio::CAlarmInfo* info = static_cast<CAlarmInfoEvent*>(event)->GetAlarmInfo();
    if (info)
        AddRow(*info, type == CAlarmInfoEvent::kRaised);
}

QString CAlarmModel::TimeText(time_t time)
{
    return QDateTime::fromSecsSinceEpoch(qint64(time)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

int CAlarmModel::FindTwin(const Zelvio::CAlarmInfo& info, const QString& timeText, const QString& detail) const
{
    if (rowCount() == 0)
        return -1;
    const QModelIndexList hits = match(index(0, ColTime), Qt::DisplayRole, timeText, -1, Qt::MatchExactly);
    for (const QModelIndex& hit : hits) {
        const QModelIndex keys = index(hit.row(), ColPreview);
        if (keys.data(SourceRole).toInt() == int(info.GetSource())
            && keys.data(OwnerRole).toUInt() == info.GetDeviceLSH()
            && keys.data(ChannelRole).toUInt() == info.GetChannelLSH()
            && keys.data(TimeRole).toLongLong() == qint64(info.GetAlarmTime())
            && keys.data(TypeRole).toInt() == int(info.GetAlarmType())
            && index(hit.row(), ColDetail).data().toString() == detail)
            return hit.row();
    }
    return -1;
}

void CAlarmModel::AddRow(const Zelvio::CAlarmInfo& info, bool raised)
{
    const int type = int(info.GetAlarmType());
    const int source = int(info.GetSource());
    const QString detail = qZelvio::ConvertToUnicode(info.GetDetail().c_str());
    const QString content = qZelvio::ConvertToUnicode(info.GetContent());
    const unsigned int owner = info.GetDeviceLSH();
    const unsigned int channel = info.GetChannelLSH();
    const time_t alarmTime = info.GetAlarmTime();
    QString sourceText;
    if (source == Zelvio::CAlarmInfo::SOURCE_DEVICE)
        sourceText = tr("DVR");
    else if (source == Zelvio::CAlarmInfo::SOURCE_NVR)
        sourceText = tr("NVR");

    if (rowCount() == kMaxRows)
        removeRow(kMaxRows - 1);
    const bool previewless = !raised || channel == s_uNPOS;

    // Number: a new one, or the raised twin's for a finished alarm.
    ++m_iRowCount;
    int number = m_iRowCount;
    QString comment;
    if (!raised) {
        const int twin = FindTwin(info, TimeText(alarmTime), detail);
        if (twin >= 0) {
            comment = index(twin, ColNotation).data().toString();
            --m_iRowCount;
            number = index(twin, ColPreview).data(NumberRole).toInt();
        }
    }
    QList<QStandardItem*> row;
    QStandardItem* id = NewItem(QString::number(number));
    id->setData(number + 1000, SortKeyRole);
    row << id;
    row << NewItem(TimeText(raised ? alarmTime : Zelvio::CClock::Now()));
    row << NewItem(sourceText);
    row << NewItem(detail);
    QStandardItem* contentItem = NewItem(content + ' ' + (raised ? tr("Start") : tr("Stop")));
    contentItem->setData(QStringLiteral("Filter%1").arg(type, 3, 10, QLatin1Char('0')), FilterKeyRole);
    row << contentItem;
    QStandardItem* preview = NewItem();
    preview->setData(m_iRowCount, NumberRole);
    preview->setData(qint64(alarmTime), TimeRole);
    preview->setData(source, SourceRole);
    preview->setData(detail, DetailRole);
    preview->setData(content, ContentRole);
    preview->setData(type, TypeRole);
    preview->setData(owner, OwnerRole);
    preview->setData(channel, ChannelRole);
    preview->setData(raised, RaisedRole);
    if (!previewless) {
        preview->setData(true, ButtonRole);
        preview->setData(QIcon(QString::fromLatin1(kPreviewIcon)), Qt::DecorationRole);
    }
    row << preview;
    QStandardItem* email = NewItem();
    if (raised) {
        email->setData(true, ButtonRole);
        email->setData(QIcon(QString::fromLatin1(kEmailIcon)), Qt::DecorationRole);
    }
    row << email;
    QStandardItem* notation = NewItem(comment);
    notation->setEditable(true);
    notation->setData(64, MaxLengthRole);
    row << notation;
    insertRow(0, row);

    if (!previewless) {
        emit SignalUpdateAlarm();
        if (m_bAutoPreview)
            emit SignalOutoPreview();
    }
    if (m_bVoice)
        PlaySound(type);
}

void CAlarmModel::PlaySound(int type) const
{
    const Zelvio::CSystemCfg* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
    if (!settings)
        return;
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
        return;
    }
    const QString path = qZelvio::ConvertToUnicode(file);
    // An empty setting would name the application folder itself.
    if (path.isEmpty())
        return;
    if (CAlarmSoundPlayer* player = CAlarmSoundPlayer::Current())
        player->Play(qZelvio::GetTargetPathFile(path));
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
