/*
 * Turns a module code and an error code into a translated sentence for the operator. GetErrorInfo
 * splits the module code into a main module and a source, picks a lookup method by them, and puts
 * the text it returns after a sentence with the number. The lookup methods search constant tables
 * through Lookup. The same number stands in several tables with different texts, so an error code
 * means nothing without its module code. A code without a row gives an empty text, and the
 * operator then sees the number alone. No state is kept between calls; one text takes the
 * application folder from Zelvio::g_struStrResource.
 */
#include "CErrorInfoMgr.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "PreviewEx/CRecord.h"
#include "Public/StringResource.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// One row of a table. The text is also the key by which its translation is found, so rewording it
// by even one character shows the new English text until the translation files carry it too.
struct Entry {
    // Unsigned, like the codes passed in; a negative code is stored as the uint32_t it converts
    // to, see kLocalStorage.
    uint32_t code;
    // Points to a string literal, which lives as long as the program, so a row owns nothing.
    const char* text;
};

// The source texts, translated when looked up.
const Entry kUi[] = {
    {1, QT_TRANSLATE_NOOP("QObject", "This name already exist.")},
    {2, QT_TRANSLATE_NOOP("QObject", "The space of hard drive is not enough.")},
    {3, QT_TRANSLATE_NOOP("QObject", "Get hard device information failed.")},
    {1001, QT_TRANSLATE_NOOP("QObject", "Can not get enable decode channel!")},
};

// Reached by two routes: source Own with main module 1 (module code 0x00010000), or source
// Database with any main module (0x00020004, for instance).
const Entry kDatabase[] = {
    {0x10001, QT_TRANSLATE_NOOP("QObject", "Database logic exceptions!")},
    {0x10002, QT_TRANSLATE_NOOP("QObject", "Import the databse field!")},
    {0x10003, QT_TRANSLATE_NOOP("QObject", "Compare databses field!")},
    {0x10004, QT_TRANSLATE_NOOP("QObject", "Query the database field!")},
};

// For module code 0x00020000. The codes run in groups by what they concern, as in 0x101xx for
// devices, 0x301xx for decoders and 0x501xx for NVRs, with gaps: 0x10109, 0x3010a and 0x50108 have
// no row. The last row takes its code from CFileMgr, so it follows a change there. It is also the
// one row with a place marker, which GetInfoMgrErrorInfo fills for that code alone; another row
// with a marker would need the same treatment there.
const Entry kInfoMgr[] = {
    {0x10101, QT_TRANSLATE_NOOP("QObject", "Device not logged in.")},
    {0x10102, QT_TRANSLATE_NOOP("QObject", "DNS of Device failure.")},
    {0x10103, QT_TRANSLATE_NOOP("QObject", "Login the Device failed.")},
    {0x10104, QT_TRANSLATE_NOOP("QObject", "Invalid input parameters of Device.")},
    {0x10105, QT_TRANSLATE_NOOP("QObject", "Device name can not be repeated, or Device address and port number can not be repeated.")},
    {0x10106, QT_TRANSLATE_NOOP("QObject", "Device name can not be repeated, or Device identifier can not be repeated.")},
    {0x10107, QT_TRANSLATE_NOOP("QObject", "Channel index out of range.")},
    {0x10108, QT_TRANSLATE_NOOP("QObject", "Device index out of range.")},
    {0x1010a, QT_TRANSLATE_NOOP("QObject", "The device is not encoding equipment.")},
    {0x1010b, QT_TRANSLATE_NOOP("QObject", "The device already exists.")},
    {0x10201, QT_TRANSLATE_NOOP("QObject", "Invalid input name of Channel.")},
    {0x10202, QT_TRANSLATE_NOOP("QObject", "Invalid PTZ Speed.")},
    {0x10203, QT_TRANSLATE_NOOP("QObject", "Preset index out of range.")},
    {0x10301, QT_TRANSLATE_NOOP("QObject", "Channel is empty.")},
    {0x10302, QT_TRANSLATE_NOOP("QObject", "Snapshot failure.")},
    {0x20101, QT_TRANSLATE_NOOP("QObject", "Channel does not exist.")},
    {0x20102, QT_TRANSLATE_NOOP("QObject", "Camera exist.")},
    {0x20103, QT_TRANSLATE_NOOP("QObject", "Invalid input parameters of Group.")},
    {0x20104, QT_TRANSLATE_NOOP("QObject", "Group index can not same.")},
    {0x20105, QT_TRANSLATE_NOOP("QObject", "Camera index out of range.")},
    {0x20201, QT_TRANSLATE_NOOP("QObject", "Invalid input parameters of camera.")},
    {0x30101, QT_TRANSLATE_NOOP("QObject", "Decoder not logged in.")},
    {0x30102, QT_TRANSLATE_NOOP("QObject", "DNS of Decoder failure.")},
    {0x30103, QT_TRANSLATE_NOOP("QObject", "Login the Decoder failed.")},
    {0x30104, QT_TRANSLATE_NOOP("QObject", "Invalid input parameters of Decoder.")},
    {0x30105, QT_TRANSLATE_NOOP("QObject", "Decoder name can not be repeated, or Decoder address and port number can not be repeated.")},
    {0x30106, QT_TRANSLATE_NOOP("QObject", "Decoder name can not be repeated, or Decoder identifier can not be repeated.")},
    {0x30107, QT_TRANSLATE_NOOP("QObject", "Decoder channel index out of range.")},
    {0x30108, QT_TRANSLATE_NOOP("QObject", "Decoder output index out of range.")},
    {0x30109, QT_TRANSLATE_NOOP("QObject", "Decoder index out of range.")},
    {0x3010b, QT_TRANSLATE_NOOP("QObject", "The device is not decoder.")},
    {0x3010c, QT_TRANSLATE_NOOP("QObject", "The decoder already exists.")},
    {0x30201, QT_TRANSLATE_NOOP("QObject", "Invalid input parameters of decoder output.")},
    {0x30202, QT_TRANSLATE_NOOP("QObject", "Obtain resolution failure.")},
    {0x40101, QT_TRANSLATE_NOOP("QObject", "Invalid input parameters of emap.")},
    {0x40201, QT_TRANSLATE_NOOP("QObject", "Invalid input parameters of hot spot.")},
    {0x50101, QT_TRANSLATE_NOOP("QObject", "NVR not logged in.")},
    {0x50102, QT_TRANSLATE_NOOP("QObject", "DNS of NVR failure.")},
    {0x50103, QT_TRANSLATE_NOOP("QObject", "Login the NVR failed.")},
    {0x50104, QT_TRANSLATE_NOOP("QObject", "Invalid input parameters of NVR.")},
    {0x50105, QT_TRANSLATE_NOOP("QObject", "NVR name can not be repeated, or NVR address and port number can not be repeated.")},
    {0x50106, QT_TRANSLATE_NOOP("QObject", "NVR name can not be repeated, or NVR identifier can not be repeated.")},
    {0x50107, QT_TRANSLATE_NOOP("QObject", "NVR index out of range.")},
    {0x50109, QT_TRANSLATE_NOOP("QObject", "The device is not NVR.")},
    {0x5010a, QT_TRANSLATE_NOOP("QObject", "The NVR already exists.")},
    {0x60101, QT_TRANSLATE_NOOP("QObject", "Invalid input parameters of stream media server.")},
    {0x60102, QT_TRANSLATE_NOOP("QObject", "Stream media server address and port number can not be repeated.")},
    {0x70101, QT_TRANSLATE_NOOP("QObject", "Invalid setting in the SMTP server address.")},
    {0x70102, QT_TRANSLATE_NOOP("QObject", "Invalid SMTP server login user name.")},
    {0x70103, QT_TRANSLATE_NOOP("QObject", "Invalid SMTP server password.")},
    {0x70104, QT_TRANSLATE_NOOP("QObject", "Invalid email to address.")},
    {0x70105, QT_TRANSLATE_NOOP("QObject", "Invalid email from address.")},
    {0x70201, QT_TRANSLATE_NOOP("QObject", "Invalid video file path.")},
    {0x70202, QT_TRANSLATE_NOOP("QObject", "Invalid snapshot file path.")},
    {0x70203, QT_TRANSLATE_NOOP("QObject", "Invalid remote configuration file path.")},
    {0x70204, QT_TRANSLATE_NOOP("QObject", "Invalid motion detection sound file path.")},
    {0x70205, QT_TRANSLATE_NOOP("QObject", "Invalid video abnormal alarm sound file path.")},
    {0x70206, QT_TRANSLATE_NOOP("QObject", "Invalid alarm input alarm sound file path.")},
    {0x70207, QT_TRANSLATE_NOOP("QObject", "Invalid device abnormal alarm sound file path.")},
    {0x80101, QT_TRANSLATE_NOOP("QObject", "Invalid user name.")},
    {0x80102, QT_TRANSLATE_NOOP("QObject", "Invalid password.")},
    {0x80103, QT_TRANSLATE_NOOP("QObject", "Invalid input user permission.")},
    {0x80104, QT_TRANSLATE_NOOP("QObject", "Input user-level error.")},
    {0x80105, QT_TRANSLATE_NOOP("QObject", "Without the permission of the user-level.")},
    {0x80106, QT_TRANSLATE_NOOP("QObject", "The camera does not exist.")},
    {0x80107, QT_TRANSLATE_NOOP("QObject", "The device does not exist.")},
    {0x80108, QT_TRANSLATE_NOOP("QObject", "No privilege.")},
    {0x90101, QT_TRANSLATE_NOOP("QObject", "Delete the snapshot file failed!")},
    {0x90102, QT_TRANSLATE_NOOP("QObject", "Delete the download/clip file failed!")},
    // %1: the application folder, which holds the journal of the client's files.
    {Zelvio::CFileMgr::ERROR_JOURNAL_UNWRITABLE,
     QT_TRANSLATE_NOOP("QObject", "The application folder %1 cannot be written: make room on its disk or make it writable, then try again.")},
};

// For module code 0x00030000, where code 16 gives "Cannot find the file at this time." Codes 10
// and 27 to 47 have no row and show as a number. "Snapshot failure." also stands in kInfoMgr; as
// both use the context "QObject", the two rows share one translation.
const Entry kPlayback[] = {
    {1, QT_TRANSLATE_NOOP("QObject", "Need to stop playing.")},
    {2, QT_TRANSLATE_NOOP("QObject", "Camera not available.")},
    {3, QT_TRANSLATE_NOOP("QObject", "DVR files lookup failure.")},
    {4, QT_TRANSLATE_NOOP("QObject", "NVR files lookup failure.")},
    {5, QT_TRANSLATE_NOOP("QObject", "NAS files lookup failure.")},
    {6, QT_TRANSLATE_NOOP("QObject", "No play files.")},
    {7, QT_TRANSLATE_NOOP("QObject", "The player is not initialized.")},
    {8, QT_TRANSLATE_NOOP("QObject", "Invalid input parameters of play.")},
    {9, QT_TRANSLATE_NOOP("QObject", "The player is not enabled.")},
    {11, QT_TRANSLATE_NOOP("QObject", "Did not start playing.")},
    {12, QT_TRANSLATE_NOOP("QObject", "Snapshot failure.")},
    {13, QT_TRANSLATE_NOOP("QObject", "Clip failure.")},
    {14, QT_TRANSLATE_NOOP("QObject", "Get stream failure.")},
    {15, QT_TRANSLATE_NOOP("QObject", "Download failure.")},
    {16, QT_TRANSLATE_NOOP("QObject", "Cannot find the file at this time.")},
    {17, QT_TRANSLATE_NOOP("QObject", "Open file failed.")},
    {18, QT_TRANSLATE_NOOP("QObject", "Init player failure.")},
    {19, QT_TRANSLATE_NOOP("QObject", "Camera disable or not exists.")},
    {20, QT_TRANSLATE_NOOP("QObject", "Analyze data no resource.")},
    {21, QT_TRANSLATE_NOOP("QObject", "Alarm Input dose not existed.")},
    {22, QT_TRANSLATE_NOOP("QObject", "The user to cancel the operation.")},
    {23, QT_TRANSLATE_NOOP("QObject", "Do not find the record label.")},
    {24, QT_TRANSLATE_NOOP("QObject", "Insert the record label failed.")},
    {25, QT_TRANSLATE_NOOP("QObject", "Get play ctrl resource failed.")},
    {26, QT_TRANSLATE_NOOP("QObject", "Smart files lookup failed.")},
    {48, QT_TRANSLATE_NOOP("QObject", "DVR device is offline.")},
    {49, QT_TRANSLATE_NOOP("QObject", "NVR device is offline.")},
};

// For module code 0x00040000. Codes 15, 26 to 32 and 35 to 49 have no row. The numbers overlap
// those of kPlayback with other meanings: 6 is a missing channel or device here and "No play
// files." there, so a row must not be moved between the tables.
const Entry kPreview[] = {
    {1, QT_TRANSLATE_NOOP("QObject", "Unknown error.")},
    {2, QT_TRANSLATE_NOOP("QObject", "Preview module is not inited.")},
    {3, QT_TRANSLATE_NOOP("QObject", "Stream has not been setted to preview module.")},
    {4, QT_TRANSLATE_NOOP("QObject", "The handle of the window is null.")},
    {5, QT_TRANSLATE_NOOP("QObject", "This window has been previewing.")},
    {6, QT_TRANSLATE_NOOP("QObject", "Channel or device is not exist.")},
    {7, QT_TRANSLATE_NOOP("QObject", "Device is not login or the logining operation is failed.")},
    {8, QT_TRANSLATE_NOOP("QObject", "The address of device is error.")},
    {9, QT_TRANSLATE_NOOP("QObject", "The head of stream data is error.")},
    {10, QT_TRANSLATE_NOOP("QObject", "Finding the parameterof stream media is failed.")},
    {11, QT_TRANSLATE_NOOP("QObject", "Preview is started by channel mode.")},
    {12, QT_TRANSLATE_NOOP("QObject", "Preview is started by stream mode.")},
    {13, QT_TRANSLATE_NOOP("QObject", "Getting data from media device is failed.")},
    {14, QT_TRANSLATE_NOOP("QObject", "The preview has not been started.")},
    {16, QT_TRANSLATE_NOOP("QObject", "The handle is error.")},
    {17, QT_TRANSLATE_NOOP("QObject", "The sound is playing.")},
    {18, QT_TRANSLATE_NOOP("QObject", "Starting play sound is failed.")},
    {19, QT_TRANSLATE_NOOP("QObject", "This stream has not been playing sound.")},
    {20, QT_TRANSLATE_NOOP("QObject", "Stopping playing sound failed.")},
    {21, QT_TRANSLATE_NOOP("QObject", "Record has been started.")},
    {22, QT_TRANSLATE_NOOP("QObject", "Record has not been started.")},
    {23, QT_TRANSLATE_NOOP("QObject", "This operation is not supported by stream media.")},
    {24, QT_TRANSLATE_NOOP("QObject", "The channel is unavailable.")},
    {25, QT_TRANSLATE_NOOP("QObject", "Do not get to the stream.")},
    {33, QT_TRANSLATE_NOOP("QObject", "Device does not have picture capability set.")},
    {34, QT_TRANSLATE_NOOP("QObject", "The user name or password of device can not contain \":\", \"/\" or \"@\".")},
    {50, QT_TRANSLATE_NOOP("QObject", "Connect the Media failed.")},
};

// For module code 0x00060000. The main module is 6, not 5; 5 has no case in GetErrorInfo and shows
// the number alone.
const Entry kEmail[] = {
    {1, QT_TRANSLATE_NOOP("QObject", "Construct mail failed.")},
    {2, QT_TRANSLATE_NOOP("QObject", "Add accessories failed.")},
    {3, QT_TRANSLATE_NOOP("QObject", "Send email failed.")},
};

// For source DeviceSdk, whatever the main module: 0x00020001 and 0x00040001 both end here. The
// texts are shown in parentheses by GetCorlinkErrorInfo, so they are written without them. Codes 2
// and 13 share one text on purpose of the lookup by code: each needs its own row to be found.
// Codes 51, 65, 67, 68 and 84 to 86 have no row; after 87 the numbers go on at 200.
const Entry kCorlink[] = {
    {1, QT_TRANSLATE_NOOP("QObject", "Username and password error. Please check the username or password.")},
    {2, QT_TRANSLATE_NOOP("QObject", "No privilege. The registered user has no permission to perform the current operation of the device.")},
    {3, QT_TRANSLATE_NOOP("QObject", "SDK is uninitialized. Please call the CORLINK_Init() interface before calling other interfaces.")},
    {4, QT_TRANSLATE_NOOP("QObject", "Channel number error. The device doesn't have corresponded channel, or this channel has been disabled.")},
    {5, QT_TRANSLATE_NOOP("QObject", "The number of clients connected to the device exceeds the maximum.")},
    {6, QT_TRANSLATE_NOOP("QObject", "Version not match between SDK and device.")},
    {7, QT_TRANSLATE_NOOP("QObject", "Failed to connect to the device.")},
    {8, QT_TRANSLATE_NOOP("QObject", "Failed to send data to the device.")},
    {9, QT_TRANSLATE_NOOP("QObject", "Failed to receive the data from the device.")},
    {10, QT_TRANSLATE_NOOP("QObject", "Due to a busy device or network, response to the request timeout.")},
    {11, QT_TRANSLATE_NOOP("QObject", "The data transmitted is incorrect. The data send to equipment or received from the device error.")},
    {12, QT_TRANSLATE_NOOP("QObject", "The called order error.")},
    {13, QT_TRANSLATE_NOOP("QObject", "No privilege. The registered user has no permission to perform the current operation of the device.")},
    {14, QT_TRANSLATE_NOOP("QObject", "Device command time out.")},
    {15, QT_TRANSLATE_NOOP("QObject", "Serial port number error. When send data to the serial port, the specified serial port does not exist.")},
    {16, QT_TRANSLATE_NOOP("QObject", "Alarm port number error.")},
    {17, QT_TRANSLATE_NOOP("QObject", "Parameter error.")},
    {18, QT_TRANSLATE_NOOP("QObject", "Channel is in error status.")},
    {19, QT_TRANSLATE_NOOP("QObject", "There is no hard disk.")},
    {20, QT_TRANSLATE_NOOP("QObject", "HDD number error. The HDD number does not exist when format the HDD.")},
    {21, QT_TRANSLATE_NOOP("QObject", "Device hark disk is full.")},
    {22, QT_TRANSLATE_NOOP("QObject", "Device HDD error.")},
    {23, QT_TRANSLATE_NOOP("QObject", "Device doesn't support this function.")},
    {24, QT_TRANSLATE_NOOP("QObject", "Device is busy. Multi-decoder-dedicated.")},
    {25, QT_TRANSLATE_NOOP("QObject", "Failed to modify in the device.")},
    {26, QT_TRANSLATE_NOOP("QObject", "The password inputting format is not correct.")},
    {27, QT_TRANSLATE_NOOP("QObject", "Hard disk is formatting, operation cannot be done.")},
    {28, QT_TRANSLATE_NOOP("QObject", "Resources allocation error. Device's memory may be not enough.")},
    {29, QT_TRANSLATE_NOOP("QObject", "Device operation failed.")},
    {30, QT_TRANSLATE_NOOP("QObject", "The software failed to capture voice or open audio output while doing voice talk or voice broadcasting.")},
    {31, QT_TRANSLATE_NOOP("QObject", "Device is doing voice talk  with other client software.")},
    {32, QT_TRANSLATE_NOOP("QObject", "Time input is not correct.")},
    {33, QT_TRANSLATE_NOOP("QObject", "There is no appointed file when playback.")},
    {34, QT_TRANSLATE_NOOP("QObject", "Failed to create a file.")},
    {35, QT_TRANSLATE_NOOP("QObject", "Failed to open a file.")},
    {36, QT_TRANSLATE_NOOP("QObject", "The last operation is not finished.")},
    {37, QT_TRANSLATE_NOOP("QObject", "Failed to get the current play time.")},
    {38, QT_TRANSLATE_NOOP("QObject", "Failed to play.")},
    {39, QT_TRANSLATE_NOOP("QObject", "The file input format is not correct.")},
    {40, QT_TRANSLATE_NOOP("QObject", "The path is error.")},
    {41, QT_TRANSLATE_NOOP("QObject", "Resources allocation error. PC's memory may be not enough.")},
    {42, QT_TRANSLATE_NOOP("QObject", "Sound card mode error. The audio play mode in use does not match the one in configuration.")},
    {43, QT_TRANSLATE_NOOP("QObject", "Buffer is not enough.")},
    {44, QT_TRANSLATE_NOOP("QObject", "Failed to establish socket.")},
    {45, QT_TRANSLATE_NOOP("QObject", "Failed to set socket.")},
    {46, QT_TRANSLATE_NOOP("QObject", "The number of registration connections or the number of  preview connections exceeds the maximum number of SDK supports.")},
    {47, QT_TRANSLATE_NOOP("QObject", "The user does not exist. Registered User ID has written off or not available.")},
    {48, QT_TRANSLATE_NOOP("QObject", "Failed to write on the device's flash during upgrade.")},
    {49, QT_TRANSLATE_NOOP("QObject", "Failed to upgrade device.")},
    {50, QT_TRANSLATE_NOOP("QObject", "The decode card is initialed.")},
    {52, QT_TRANSLATE_NOOP("QObject", "The number of login users has reached the maximum number.")},
    {53, QT_TRANSLATE_NOOP("QObject", "Failed to get the local PC's IP or MAC.")},
    {54, QT_TRANSLATE_NOOP("QObject", "The channel of the device did not start coding.")},
    {55, QT_TRANSLATE_NOOP("QObject", "IP address does not match.")},
    {56, QT_TRANSLATE_NOOP("QObject", "MAC address does not match.")},
    {57, QT_TRANSLATE_NOOP("QObject", "Language mismatch. Language of the firmware does not match the language of the device.")},
    {58, QT_TRANSLATE_NOOP("QObject", "The number of play channel has reached the maximum number.")},
    {59, QT_TRANSLATE_NOOP("QObject", "There is no enough space to backup file.")},
    {60, QT_TRANSLATE_NOOP("QObject", "There is no backup device.")},
    {61, QT_TRANSLATE_NOOP("QObject", "The bits of picture does not match.")},
    {62, QT_TRANSLATE_NOOP("QObject", "The dimension is over 128*256.")},
    {63, QT_TRANSLATE_NOOP("QObject", "The size of picture is over 100K.")},
    {64, QT_TRANSLATE_NOOP("QObject", "Failed to load to the current directory Player SDK.")},
    {66, QT_TRANSLATE_NOOP("QObject", "Failed to load Vomex.")},
    {69, QT_TRANSLATE_NOOP("QObject", "Sound card is used exclusively by other application.")},
    {70, QT_TRANSLATE_NOOP("QObject", "Failed to join the multicast group.")},
    {71, QT_TRANSLATE_NOOP("QObject", "Failed to create log file.")},
    {72, QT_TRANSLATE_NOOP("QObject", "Failed to bind socket.")},
    {73, QT_TRANSLATE_NOOP("QObject", "Socket is closed.")},
    {74, QT_TRANSLATE_NOOP("QObject", "The user ID is operating.")},
    {75, QT_TRANSLATE_NOOP("QObject", "Failed to listen.")},
    {76, QT_TRANSLATE_NOOP("QObject", "SDK program exception.")},
    {77, QT_TRANSLATE_NOOP("QObject", "Write file failed.")},
    {78, QT_TRANSLATE_NOOP("QObject", "Formating read-only HDD is forbidden.")},
    {79, QT_TRANSLATE_NOOP("QObject", "There exist a user with the same name as in the remote user configuration structures.")},
    {80, QT_TRANSLATE_NOOP("QObject", "Device model does not match when importing parameters.")},
    {81, QT_TRANSLATE_NOOP("QObject", "The language does not match when importing parameters.")},
    {82, QT_TRANSLATE_NOOP("QObject", "The software version does not match when importing parameter.")},
    {83, QT_TRANSLATE_NOOP("QObject", "IP channel isn't online when previewing.")},
    {87, QT_TRANSLATE_NOOP("QObject", "This record file insert the record label to limit.")},
    {200, QT_TRANSLATE_NOOP("QObject", "Existing name.")},
    {201, QT_TRANSLATE_NOOP("QObject", "Number of arrays has reached its limit.")},
    {202, QT_TRANSLATE_NOOP("QObject", "Number of virtual disks has reached its limit.")},
    {203, QT_TRANSLATE_NOOP("QObject", "Virtual disk slot is full.")},
    {204, QT_TRANSLATE_NOOP("QObject", "Physical disk for rebuilding array is with error status.")},
    {205, QT_TRANSLATE_NOOP("QObject", "Physical disk for rebuilding array is specified as spare drive.")},
    {206, QT_TRANSLATE_NOOP("QObject", "Physical disk for rebuilding array is not idle.")},
    {207, QT_TRANSLATE_NOOP("QObject", "Unable to migrate from the current array type to the new array type.")},
    {208, QT_TRANSLATE_NOOP("QObject", "The migration operation has been paused.")},
    {209, QT_TRANSLATE_NOOP("QObject", "The migration operation has been canceled.")},
    {210, QT_TRANSLATE_NOOP("QObject", "Operation failed! Please delete the virtual disk existed in the array first.")},
    {211, QT_TRANSLATE_NOOP("QObject", "Target physical disk is part of the virtual disk and is functional.")},
    {212, QT_TRANSLATE_NOOP("QObject", "Specified physical disk is assigned to a virtual disk.")},
    {213, QT_TRANSLATE_NOOP("QObject", "Number of physical disks doesn't fit the specified RAID level.")},
    {214, QT_TRANSLATE_NOOP("QObject", "Specified virtual disk is functional.")},
    {215, QT_TRANSLATE_NOOP("QObject", "BGA is running.")},
    {216, QT_TRANSLATE_NOOP("QObject", "Can not create virtual disk with ATAPI drive.")},
    {217, QT_TRANSLATE_NOOP("QObject", "Migration is not necessary.")},
    {218, QT_TRANSLATE_NOOP("QObject", "Physical disks are not of the same type.")},
    {219, QT_TRANSLATE_NOOP("QObject", "No virtual disk exist on the specified array.")},
    {220, QT_TRANSLATE_NOOP("QObject", "Disk space is too small to be assigned as spare drive.")},
    {221, QT_TRANSLATE_NOOP("QObject", "Disk is already assigned as a spare drive for an array.")},
    {222, QT_TRANSLATE_NOOP("QObject", "Disk is missing from an array.")},
    {401, QT_TRANSLATE_NOOP("QObject", "Not enough permissions.")},
};

// For source RecordingFile, with any main module. Code 4 shows why the source matters: module code
// 0x00030002 gives "Open the file failed." from this table, while 0x00030000 gives "NVR files
// lookup failure." from kPlayback. Code 2 has no row.
const Entry kHDFile[] = {
    {1, QT_TRANSLATE_NOOP("QObject", "Input parameter is invalid.")},
    {3, QT_TRANSLATE_NOOP("QObject", "Allocate memory failed.")},
    {4, QT_TRANSLATE_NOOP("QObject", "Open the file failed.")},
    {5, QT_TRANSLATE_NOOP("QObject", "Create thread or event failed.")},
    {6, QT_TRANSLATE_NOOP("QObject", "The file data is unknown.")},
    {7, QT_TRANSLATE_NOOP("QObject", "The number of registration connections or the number of  preview connections exceeds the maximum number of SDK supports.")},
    {8, QT_TRANSLATE_NOOP("QObject", "Read file failed.")},
    {9, QT_TRANSLATE_NOOP("QObject", "Get file information failed.")},
    {10, QT_TRANSLATE_NOOP("QObject", "No matching file found.")},
    {11, QT_TRANSLATE_NOOP("QObject", "Can't move to the specified position.")},
    {12, QT_TRANSLATE_NOOP("QObject", "Get stream size failed.")},
    {13, QT_TRANSLATE_NOOP("QObject", "Get stream header failed.")},
    {14, QT_TRANSLATE_NOOP("QObject", "File dir error.")},
    {15, QT_TRANSLATE_NOOP("QObject", "No support version.")},
};

// For source StreamMedia, with any main module. Code 202 is a bad query here but the limit of
// virtual disks in kCorlink. Code 50 has the same text as in kPreview and so the same translation,
// but it appears in parentheses when it comes from this table.
const Entry kSMS[] = {
    {50, QT_TRANSLATE_NOOP("QObject", "Connect the Media failed.")},
    {60, QT_TRANSLATE_NOOP("QObject", "Stream media server init loading error.")},
    {80, QT_TRANSLATE_NOOP("QObject", "Stream media server error.")},
    {91, QT_TRANSLATE_NOOP("QObject", "Input parameter is invalid.")},
    {100, QT_TRANSLATE_NOOP("QObject", "The session is ended.")},
    {202, QT_TRANSLATE_NOOP("QObject", "The query sql is error.")},
    {203, QT_TRANSLATE_NOOP("QObject", "The database is locked.")},
    {204, QT_TRANSLATE_NOOP("QObject", "Database error.")},
    {205, QT_TRANSLATE_NOOP("QObject", "Reboot stream media server failed.")},
    {206, QT_TRANSLATE_NOOP("QObject", "Get steam media server status failed.")},
    {210, QT_TRANSLATE_NOOP("QObject", "Network error.")},
};

// For source LocalStorage. Negative codes are written with a cast because the lookup compares
// uint32_t values: -10 becomes 4294967286, and an int of -10 passed as uint32_t arrives as that
// same number. Without the cast the braces would not compile, as they allow no narrowing of a
// negative constant. The positive codes 9 and 5 are rows of their own, not the counterparts of -9
// and -5. These texts have no place markers and serve when no detail is given, or when the code
// has no row in kLocalStorageNamed.
const Entry kLocalStorage[] = {
    {uint32_t(-20), QT_TRANSLATE_NOOP("QObject", "Parameters are incorrect.")},
    {uint32_t(-14), QT_TRANSLATE_NOOP("QObject", "Video file operation error.")},
    {uint32_t(-13), QT_TRANSLATE_NOOP("QObject", "Video channel in the video.")},
    {uint32_t(-12), QT_TRANSLATE_NOOP("QObject", "Frame analysis library error.")},
    {uint32_t(-11), QT_TRANSLATE_NOOP("QObject", "Not initialized.")},
    {uint32_t(-10), QT_TRANSLATE_NOOP("QObject", "The disk is full.")},
    {uint32_t(-4), QT_TRANSLATE_NOOP("QObject", "Disk detection of thread creation error.")},
    {uint32_t(-3), QT_TRANSLATE_NOOP("QObject", "Need to repair the index.")},
    {uint32_t(-2), QT_TRANSLATE_NOOP("QObject", "The index management object initialization error.")},
    {uint32_t(-1), QT_TRANSLATE_NOOP("QObject", "Create an index management object error.")},
    {9, QT_TRANSLATE_NOOP("QObject", "Something in the record folder is in the way of the recordings' own index (.storix/index): move or rename it, then start recording again.")},
    {5, QT_TRANSLATE_NOOP("QObject", "As many recordings run as the client can write at once: stop one, then start recording again.")},
};

// The same where the error names what it concerns (%1).
const Entry kLocalStorageNamed[] = {
    {9, QT_TRANSLATE_NOOP("QObject", "%1 is in the way of the recordings' own index: move or rename it, then start recording again.")},
    // %2: the free space the client keeps on the record folder's disk.
    {uint32_t(-10), QT_TRANSLATE_NOOP("QObject", "The disk is full. Recording keeps %2 MB free on the disk of the record folder %1.")},
};
// Searches a table from its first row to its last. The size N comes from the array type, so a
// table can grow without a count to keep in step. Rows need no order, but if a code stood twice
// the later row would never be found. The result is the bare translated text: place markers are
// still in it, and filling them is left to the caller.
template <size_t N>
QString Lookup(const Entry (&table)[N], uint32_t code)
{
    for (const Entry& entry : table) {
        // The context must be the one named in QT_TRANSLATE_NOOP in the tables; with another one
        // the translation is not found and the source text comes back. As the translation is made
        // on each call, the text follows the translators installed at that moment.
        if (entry.code == code)
            return QCoreApplication::translate("QObject", entry.text);
    }
    // An empty text is the sign for "no row". InParentheses, GetLocalStorage and GetErrorInfo
    // build on it, so a placeholder text here would show up in all their results.
    return QString();
}

// Sets the texts of the device, recording file and stream media tables off from the sentence with
// the number.
QString InParentheses(const QString& text)
{
    // An empty text stays empty; otherwise a code without a row would end in a bare "()".
    return text.isEmpty() ? text : QLatin1Char('(') + text + QLatin1Char(')');
}

// The low 16 bits of a module code: whose error numbers the code belongs to. Own means the numbers
// of the main module itself, so only then does the main module choose the table. The values arrive
// inside module codes and must match what the callers put there.
enum Source { Own = 0, DeviceSdk = 1, RecordingFile = 2, StreamMedia = 3, Database = 4, LocalStorage = 8 };
// The high 16 bits of a module code. Database exists in both enums with different values:
// DatabaseModule is 1 here, while the source Database is 4.
enum MainModule { DatabaseModule = 1, InfoMgrModule = 2, PlaybackModule = 3, PreviewModule = 4, EmailModule = 6 };

}  // namespace

// Builds the full sentence for the operator. With module code 0x00020001 and error code 7, the
// main module is 2 and the source 1, so the device table is asked and the English result is "Error
// code is 7.(Failed to connect to the device.)". The main module 2 plays no part in that. The
// detail is passed on for source LocalStorage and ignored for the others.
QString CErrorInfoMgr::GetErrorInfo(uint32_t moduleCode, uint32_t errorCode, const QString& detail) const
{
    // For 0x00030008 this gives 3, and the mask below gives 8: local storage, reached from the
    // playback module.
    const uint32_t mainModule = moduleCode >> 16;
    const uint32_t source = moduleCode & 0xFFFF;
    // Stays empty for an unknown source, an unknown main module or a code without a row. None of
    // these is treated as a failure; the sentence with the number is returned all the same.
    QString sourceText;
    switch (source) {
    // The one source for which the main module matters, hence the inner switch.
    case Own:
        switch (mainModule) {
        case DatabaseModule: sourceText = GetDatabaseErrorInfo(errorCode); break;
        case InfoMgrModule: sourceText = GetInfoMgrErrorInfo(errorCode); break;
        case PlaybackModule: sourceText = GetPlaybackErrorInfo(errorCode); break;
        case PreviewModule: sourceText = GetPreviewErrorInfo(errorCode); break;
        case EmailModule: sourceText = GetEmailErrorInfo(errorCode); break;
        // A main module without a table of its own, such as 5, adds no text.
        default: break;
        }
        // Ends the case of the outer switch; the breaks above leave only the inner one, and
        // without this line the code would run on into DeviceSdk and overwrite the text.
        break;
    case DeviceSdk: sourceText = GetCorlinkErrorInfo(errorCode); break;
    case RecordingFile: sourceText = GetHDFileErrorInfo(errorCode); break;
    case StreamMedia: sourceText = GetSMSErrorInfo(errorCode); break;
    // The same table as for DatabaseModule above, so a database error reads the same whether the
    // database module or another one reports it.
    case Database: sourceText = GetDatabaseErrorInfo(errorCode); break;
    // The only lookup that takes the detail, because only its errors can name a folder or file
    // here.
    case LocalStorage: sourceText = GetLocalStorage(errorCode, detail); break;
    default: break;
    }
    // The number is filled in before the source text is added. In the other order, a "%1" inside a
    // path in that text could be taken for a place marker. The number is printed in decimal, so
    // 0x10101 from kInfoMgr reads 65793.
    return QCoreApplication::translate("QObject", "Error code is %1.").arg(QString::number(errorCode)) + sourceText;
}

// Not reached through GetErrorInfo, which has no case for this table; a caller that has a code of
// kUi must ask here directly, and gets the text without the sentence with the number.
QString CErrorInfoMgr::GetUiErrorInfo(uint32_t code) const { return Lookup(kUi, code); }
// Serves both the database module and the source Database.
QString CErrorInfoMgr::GetDatabaseErrorInfo(uint32_t code) const { return Lookup(kDatabase, code); }
// Looks the code up and, for the one text that names the application folder, puts the folder in.
QString CErrorInfoMgr::GetInfoMgrErrorInfo(uint32_t code) const
{
    const QString text = Lookup(kInfoMgr, code);
    // The other texts have no place marker, and QString::arg() on a text without one prints a
    // warning at run time, so they are returned as they are.
    if (code != Zelvio::CFileMgr::ERROR_JOURNAL_UNWRITABLE)
        return text;
    // The folder is read at the time of the call. CDataBaseLoader::LoadDataBase sets it with a
    // trailing '/', so the text shows it with its separator at the end; toNativeSeparators turns
    // the slashes into backslashes on Windows.
    return text.arg(QDir::toNativeSeparators(QString::fromStdString(Zelvio::g_struStrResource.strAppDir)));
}
// The text goes out without parentheses, as for the other main modules; those are kept for the
// device, recording file and stream media sources.
QString CErrorInfoMgr::GetPlaybackErrorInfo(uint32_t code) const { return Lookup(kPlayback, code); }
QString CErrorInfoMgr::GetPreviewErrorInfo(uint32_t code) const { return Lookup(kPreview, code); }
QString CErrorInfoMgr::GetEmailErrorInfo(uint32_t code) const { return Lookup(kEmail, code); }
// Code 7 gives "(Failed to connect to the device.)", while a code without a row, such as 51, gives
// an empty text and no parentheses.
QString CErrorInfoMgr::GetCorlinkErrorInfo(uint32_t code) const { return InParentheses(Lookup(kCorlink, code)); }
QString CErrorInfoMgr::GetHDFileErrorInfo(uint32_t code) const { return InParentheses(Lookup(kHDFile, code)); }
QString CErrorInfoMgr::GetSMSErrorInfo(uint32_t code) const { return InParentheses(Lookup(kSMS, code)); }
// Prefers the text that names the folder or file, and falls back to the plain one. With a detail,
// code 9 gives the text that begins with that path; without one, it gives the text that speaks of
// "something in the record folder". Code 5 has no named row, so its detail is dropped and the
// plain text is returned.
QString CErrorInfoMgr::GetLocalStorage(uint32_t code, const QString& detail) const
{
    // Without a detail the named table is not even searched, since its texts would be left with a
    // gap where %1 stands.
    const QString named = detail.isEmpty() ? QString() : Lookup(kLocalStorageNamed, code);
    // Covers both cases at once: no detail was given, or the code has no named row. A code that is
    // in neither table comes back empty from the second lookup.
    if (named.isEmpty())
        return Lookup(kLocalStorage, code);
    // In one pass: a folder whose name holds a place marker stays whole.
    return named.contains(QLatin1String("%2"))
        ? named.arg(detail, QString::number(Zelvio::CRecord::kReserveMegabytes))
        : named.arg(detail);
}
