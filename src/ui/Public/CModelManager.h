#pragma once

#include "Public/CSingleton.h"

#include <QMap>

class QAbstractItemModel;

// The item models several pages show at once, by number. Created on the GUI
// thread once the business modules run; it owns every model it holds and is
// emptied by the application at shut-down.
class CModelManager : public Zelvio::CSingleton<CModelManager> {
public:
    enum ModelNumber {
        Device = 0,
        Group = 1,
        MainviewGroup = 2,
        Emap = 3,
        User = 5,
        DeviceBroadCast = 6,
        NVR = 7,
        SMS = 8,
        Event = 9,
        PlaybackGroup = 11,
    };

    CModelManager();
    ~CModelManager();
    CModelManager(const CModelManager&) = delete;
    CModelManager& operator=(const CModelManager&) = delete;

    // Null when nothing is registered under the number. The trees no page
    // shown at start needs (maps, playback) are made at their first request.
    QAbstractItemModel* GetModel(int number) const;
    // The same without making one: null also while not asked for yet.
    QAbstractItemModel* FindModel(int number) const { return m_models.value(number, nullptr); }
    // The first model registered under a number stays; a refused one
    // remains the caller's.
    void AddModel(int number, QAbstractItemModel* model);
    void Clear();
    // Makes the models again after Clear, for a later client run in the
    // same process; a filled registry stays as it is.
    void Refill();
    // Whether the registry was ever created, so that shut-down does not
    // create it only to empty it.
    static bool Exists();

private:
    void Init();
    // The model of a number made on demand; null for the others.
    QAbstractItemModel* MakeOnDemand(int number) const;

    // Filled on the GUI thread only; the on-demand models join it there.
    mutable QMap<int, QAbstractItemModel*> m_models;
    bool m_bFilled = false;
};
