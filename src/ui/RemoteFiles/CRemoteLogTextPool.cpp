#include "CRemoteLogTextPool.h"

#include "Public/GuiHelper.h"

#include <QCoreApplication>

#include <cstring>
#include <string>

namespace {

constexpr int kTypeWithoutDescription = 2301;

// The text at the start of a field, up to its first NUL and never past it.
template <size_t N> QByteArray FieldBytes(const char (&field)[N])
{
    return QByteArray(field, qsizetype(strnlen(field, N)));
}

}  // namespace

CRemoteLogTextPool::CRemoteLogTextPool(int deviceType) : m_bDescriptions(deviceType != kTypeWithoutDescription) { }

std::shared_ptr<const CRemoteLogItem::Texts> CRemoteLogTextPool::TextsOf(const CORLINK_LOG_V30& record)
{
    // Every field a text is made of; a NUL ends each text, which holds none.
    QByteArray key;
    const QByteArray description = m_bDescriptions ? FieldBytes(record.description) : QByteArray();
    key.reserve(12 + 3 * 17 + description.size());
    const uint32_t codes[] = { record.majorType, record.minorType, record.channel };
    key.append(reinterpret_cast<const char*>(codes), sizeof codes);
    for (const QByteArray& text : { FieldBytes(record.remoteOperator), FieldBytes(record.localOperator),
                                    FieldBytes(record.remoteHost), description })
        key.append(text).append('\0');
    auto known = m_known.constFind(key);
    if (known != m_known.constEnd())
        return known.value();
    if (m_known.size() >= kRemembered)
        m_known.clear();
    std::shared_ptr<const CRemoteLogItem::Texts> texts = Make(record);
    m_known.insert(key, texts);
    return texts;
}

std::shared_ptr<const CRemoteLogItem::Texts> CRemoteLogTextPool::Make(const CORLINK_LOG_V30& record) const
{
    auto texts = std::make_shared<CRemoteLogItem::Texts>();
    const int major = int(record.majorType);
    texts->majorType = m_words.GetLogMajorType(major);
    texts->minorType = m_words.GetLogMinorType(major, int(record.minorType));
    texts->remoteOperator = qZelvio::ConvertToUnicode(FieldBytes(record.remoteOperator).constData(), true);
    texts->localOperator = qZelvio::ConvertToUnicode(FieldBytes(record.localOperator).constData(), true);
    texts->remoteHost = QString::fromUtf8(FieldBytes(record.remoteHost));
    const int channel = int(record.channel);
    if (channel != 0)
        texts->channel = QCoreApplication::translate("RemoteLogSearchThread", "Camera ")
            + QString::asprintf("%02d", channel);
    if (m_bDescriptions) {
        texts->description = qZelvio::ConvertToUnicode(FieldBytes(record.description).constData(), true);
        texts->description.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return texts;
}
