#include "corlink/Corlink.h"

#include "SdkState.h"

#include <cstddef>

namespace {

struct ErrorText {
    uint32_t number;
    const char* text;
};

// Sorted by number.
const ErrorText kErrorTexts[] = {
    { 1, "Username and password error. Please check the username or password." },
    { 2,
        "No privilege. The registered user has no permission to perform the current operation of the "
        "device." },
    { 3, "SDK is uninitialized. Please call the CORLINK_Init() interface before calling other interfaces." },
    { 4,
        "Channel number error. The device doesn't have corresponded channel, or this channel has been "
        "disabled." },
    { 5, "The number of clients connected to the device exceeds the maximum." },
    { 6, "Version not match between SDK and device." },
    { 7, "Failed to connect to the device." },
    { 8, "Failed to send data to the device." },
    { 9, "Failed to receive the data from the device." },
    { 10, "Due to a busy device or network, response to the request timeout." },
    { 11,
        "The data transmitted is incorrect. The data send to equipment or received from the device error." },
    { 12, "The called order error." },
    { 13,
        "No privilege. The registered user has no permission to perform the current operation of the "
        "device." },
    { 14, "Device command time out." },
    { 15,
        "Serial port number error. When send data to the serial port, the specified serial port does not "
        "exist." },
    { 16, "Alarm port number error." },
    { 17, "Parameter error." },
    { 18, "Channel is in error status." },
    { 19, "There is no hard disk." },
    { 20, "HDD number error. The HDD number does not exist when format the HDD." },
    { 21, "Device hark disk is full." },
    { 22, "Device HDD error." },
    { 23, "Device doesn't support this function." },
    { 24, "Device is busy. Multi-decoder-dedicated." },
    { 25, "Failed to modify in the device." },
    { 26, "The password inputting format is not correct." },
    { 27, "Hard disk is formatting, operation cannot be done." },
    { 28, "Resources allocation error. Device's memory may be not enough." },
    { 29, "Device operation failed." },
    { 30,
        "The software failed to capture voice or open audio output while doing voice talk or voice "
        "broadcasting." },
    { 31, "Device is doing voice talk  with other client software." },
    { 32, "Time input is not correct." },
    { 33, "There is no appointed file when playback." },
    { 34, "Failed to create a file." },
    { 35, "Failed to open a file." },
    { 36, "The last operation is not finished." },
    { 37, "Failed to get the current play time." },
    { 38, "Failed to play." },
    { 39, "The file input format is not correct." },
    { 40, "The path is error." },
    { 41, "Resources allocation error. PC's memory may be not enough." },
    { 42, "Sound card mode error. The audio play mode in use does not match the one in configuration." },
    { 43, "Buffer is not enough." },
    { 44, "Failed to establish socket." },
    { 45, "Failed to set socket." },
    { 46,
        "The number of registration connections or the number of  preview connections exceeds the maximum "
        "number of SDK supports." },
    { 47, "The user does not exist. Registered User ID has written off or not available." },
    { 48, "Failed to write on the device's flash during upgrade." },
    { 49, "Failed to upgrade device." },
    { 50, "The decode card is initialed." },
    { 52, "The number of login users has reached the maximum number." },
    { 53, "Failed to get the local PC's IP or MAC." },
    { 54, "The channel of the device did not start coding." },
    { 55, "IP address does not match." },
    { 56, "MAC address does not match." },
    { 57, "Language mismatch. Language of the firmware does not match the language of the device." },
    { 58, "The number of play channel has reached the maximum number." },
    { 59, "There is no enough space to backup file." },
    { 60, "There is no backup device." },
    { 61, "The bits of picture does not match." },
    { 62, "The dimension is over 128*256." },
    { 63, "The size of picture is over 100K." },
    { 64, "Failed to load to the current directory Player SDK." },
    { 66, "Failed to load Vomex." },
    { 69, "Sound card is used exclusively by other application." },
    { 70, "Failed to join the multicast group." },
    { 71, "Failed to create log file." },
    { 72, "Failed to bind socket." },
    { 73, "Socket is closed." },
    { 74, "The user ID is operating." },
    { 75, "Failed to listen." },
    { 76, "SDK program exception." },
    { 77, "Write file failed." },
    { 78, "Formating read-only HDD is forbidden." },
    { 79, "There exist a user with the same name as in the remote user configuration structures." },
    { 80, "Device model does not match when importing parameters." },
    { 81, "The language does not match when importing parameters." },
    { 82, "The software version does not match when importing parameter." },
    { 83, "IP channel isn't online when previewing." },
    { 87, "This record file insert the record label to limit." },
    { 200, "Existing name." },
    { 201, "Number of arrays has reached its limit." },
    { 202, "Number of virtual disks has reached its limit." },
    { 203, "Virtual disk slot is full." },
    { 204, "Physical disk for rebuilding array is with error status." },
    { 205, "Physical disk for rebuilding array is specified as spare drive." },
    { 206, "Physical disk for rebuilding array is not idle." },
    { 207, "Unable to migrate from the current array type to the new array type." },
    { 208, "The migration operation has been paused." },
    { 209, "The migration operation has been canceled." },
    { 210, "Operation failed! Please delete the virtual disk existed in the array first." },
    { 211, "Target physical disk is part of the virtual disk and is functional." },
    { 212, "Specified physical disk is assigned to a virtual disk." },
    { 213, "Number of physical disks doesn't fit the specified RAID level." },
    { 214, "Specified virtual disk is functional." },
    { 215, "BGA is running." },
    { 216, "Can not create virtual disk with ATAPI drive." },
    { 217, "Migration is not necessary." },
    { 218, "Physical disks are not of the same type." },
    { 219, "No virtual disk exist on the specified array." },
    { 220, "Disk space is too small to be assigned as spare drive." },
    { 221, "Disk is already assigned as a spare drive for an array." },
    { 222, "Disk is missing from an array." },
    { 401, "Not enough permissions." },
};

}  // namespace

const char* CORLINK_GetErrorMsg(uint32_t errorNumber)
{
    if (errorNumber == 0)
        return "No error.";
    if (const char* own = CorlinkSim::LastErrorText(errorNumber))
        return own;
    size_t low = 0, high = sizeof(kErrorTexts) / sizeof(kErrorTexts[0]);
    while (low < high) {
        size_t middle = (low + high) / 2;
        if (kErrorTexts[middle].number < errorNumber)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < sizeof(kErrorTexts) / sizeof(kErrorTexts[0]) && kErrorTexts[low].number == errorNumber)
        return kErrorTexts[low].text;
    return "Unknown error.";
}
