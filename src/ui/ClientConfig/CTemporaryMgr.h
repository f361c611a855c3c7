#pragma once

#include <QString>
#include <QVariant>

// The user names and passwords last used by the device and NVR dialogs during
// this run, in a small per-user settings store ("Temporary"). Passwords are kept
// encrypted; the store is emptied at normal exit. Every call opens a settings
// object of its own, so any thread may call. The one instance is
// Zelvio::CSingleton<CTemporaryMgr>::Instance().
class CTemporaryMgr {
public:
    CTemporaryMgr();
    virtual ~CTemporaryMgr();
    CTemporaryMgr(const CTemporaryMgr&) = delete;
    CTemporaryMgr& operator=(const CTemporaryMgr&) = delete;

    QVariant GetValue(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void SetValue(const QString& key, const QVariant& value);
    void Clear();
    void SetOrganizationAppName(const QString& organization, const QString& application);

    static bool IsPasswordKey(const QString& key);

private:
    QString m_strOrganization;
    QString m_strApplication;
};
