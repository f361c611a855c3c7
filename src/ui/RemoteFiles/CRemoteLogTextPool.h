#pragma once

#include "CRemoteLogItem.h"
#include "CRemoteLogTrans.h"

#include <corlink/Corlink.h>

#include <QByteArray>
#include <QHash>

#include <memory>

// The texts of a log search's rows, made once for the entries alike: those
// of one type, channel, names, host and description share one Texts. It
// remembers a bounded number of distinct ones, so that a log whose every
// entry differs costs no more than its rows. One search thread at a time.
class CRemoteLogTextPool {
public:
    // Device type 2301 shows no descriptions.
    explicit CRemoteLogTextPool(int deviceType);

    // Each field read within its span of the record.
    std::shared_ptr<const CRemoteLogItem::Texts> TextsOf(const CORLINK_LOG_V30& record);

    static constexpr int kRemembered = 1024;

private:
    std::shared_ptr<const CRemoteLogItem::Texts> Make(const CORLINK_LOG_V30& record) const;

    const bool m_bDescriptions;
    const Zelvio::CRemoteLogTrans m_words;
    QHash<QByteArray, std::shared_ptr<const CRemoteLogItem::Texts>> m_known;
};
