#pragma once

namespace qZelvio {

// The page type: the one identifier by which pages are opened, found, stored
// in the window layout file and restored.
struct struFrameTypeData {
    enum FrameType : int {
        NoneFrame = -1,
        ControlPanel = 1,
        MainView = 2,
        EmapView = 3,
        EventSearch = 4,
        Playback = 5,
        CameraImport = 6,
        LocalLogSearch = 7,
        UserManagement = 8,
        DeviceManagement = 9,
        NVRManagement = 10,
        SMSManagement = 11,
        // 12 is not used.
        CameraConfiguration = 13,
        SystemOption = 14,  // no page: the system options dialog
        AlarmEvent = 15,
        MainView2 = 16,
        MainView3 = 17,
        MainView4 = 18,
    };
};

}  // namespace qZelvio
