#pragma once

#include "InfoMgr/EmapMgr/CHotSpot.h"
#include "InfoMgr/EmapMgr/CHotZone.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

// What the e-map page is handed of a map, its hot spots and its regions.

struct tagEmapInfo {
    char Name[65] = {0};
    char FilePath[257] = {0};
    int ViewXPos = 0;
    int ViewYPos = 0;
    bool IsLockScale = false;
    double Scale = 1.0;
};

struct tagHotSpotInfo {
    char Name[65] = {0};
    int XPos = 0;
    int YPos = 0;
    // The camera's child row under its group.
    int Row = -1;
    int Color = -1;
    int PicIndex = 0;
    Zelvio::CHandle<Zelvio::CStream> hStream;
    Zelvio::CHandle<Zelvio::CHotSpot> hHotSpot;
};

struct tagHotRegionInfo {
    char Name[65] = {0};
    int XPos = 0;
    int YPos = 0;
    int Color = -1;
    int PicIndex = 0;
    Zelvio::CHandle<Zelvio::CHotZone> hHotZone;
};
