#pragma once

#include <QString>

#include <cstdint>

// Turns a business object's last error (module code in the high half, error
// code in the low half) into the sentence the operator reads. Stateless, any
// thread; texts are translated in the context "QObject". The one instance is
// Zelvio::CSingleton<CErrorInfoMgr>::Instance().
class CErrorInfoMgr {
public:
    CErrorInfoMgr() = default;
    virtual ~CErrorInfoMgr() = default;

    // "Error code is N." followed at once by the source's own text, if any;
    // detail, what the error concerns (a path), goes into the texts that
    // name it.
    QString GetErrorInfo(uint32_t moduleCode, uint32_t errorCode, const QString& detail = QString()) const;

    QString GetUiErrorInfo(uint32_t code) const;
    QString GetDatabaseErrorInfo(uint32_t code) const;
    QString GetInfoMgrErrorInfo(uint32_t code) const;
    QString GetPlaybackErrorInfo(uint32_t code) const;
    QString GetPreviewErrorInfo(uint32_t code) const;
    QString GetEmailErrorInfo(uint32_t code) const;
    // The texts of the closed libraries; the three below come in parentheses.
    QString GetCorlinkErrorInfo(uint32_t code) const;
    QString GetHDFileErrorInfo(uint32_t code) const;
    QString GetSMSErrorInfo(uint32_t code) const;
    // Negative codes, seen here as their unsigned 32-bit value.
    QString GetLocalStorage(uint32_t code, const QString& detail = QString()) const;
};
