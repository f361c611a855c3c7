#pragma once

// Provisional form of the playback file records, enough for the remote
// stream; the full family with its searches replaces it.

#include <cstdint>
#include <string>

namespace Zelvio {

class CPlaybackFile {
public:
    enum Type {
        SimplePlayback = 0,
        DVRContinuous = 1,
        DVREvent = 2,
        DVRLabel = 3,
        NASContinuous = 4,
        NVRContinuous = 5,
        DVRSmart = 6,
    };

    CPlaybackFile(const std::string& name, uint32_t size, long begin, long end)
        : FileName(name), FileSize(size), BegTime(begin), EndTime(end)
    {
    }
    virtual ~CPlaybackFile() = default;

    virtual Type GetFileType() const = 0;
    virtual long GetStreamBegTime() const { return BegTime; }
    virtual long GetStreamEndTime() const { return EndTime; }

    std::string FileName;
    uint32_t FileSize;
    long BegTime;
    long EndTime;
};

class CSimplePlaybackFile : public CPlaybackFile {
public:
    using CPlaybackFile::CPlaybackFile;
    Type GetFileType() const override { return SimplePlayback; }
};

class CDVRContinuousFile : public CPlaybackFile {
public:
    CDVRContinuousFile(const std::string& name, uint32_t size, long begin, long end, int recordType, bool hasCardNo)
        : CPlaybackFile(name, size, begin, end), RecordType(recordType), HasCardNo(hasCardNo)
    {
    }
    Type GetFileType() const override { return DVRContinuous; }
    int RecordType;
    bool HasCardNo;
};

class CNVRContinuousFile : public CPlaybackFile {
public:
    CNVRContinuousFile(const std::string& name, uint32_t size, long begin, long end, int recordType, bool hasCardNo,
                       bool isPCRecorderFile)
        : CPlaybackFile(name, size, begin, end), RecordType(recordType), HasCardNo(hasCardNo),
          IsPCRecorderFile(isPCRecorderFile)
    {
    }
    Type GetFileType() const override { return NVRContinuous; }
    int RecordType;
    bool HasCardNo;
    bool IsPCRecorderFile;
};

class CNASContinuousFile : public CPlaybackFile {
public:
    CNASContinuousFile(const std::string& name, uint32_t size, const std::string& share, long begin, long end,
                       int recordType, bool hasCardNo)
        : CPlaybackFile(name, size, begin, end), ShareAddress(share), RecordType(recordType), HasCardNo(hasCardNo)
    {
        DiskNo = -1;
        if (name.size() > 2) {
            const std::string digits = name.substr(2, 2);
            int value = 0;
            bool number = true;
            for (char c : digits) {
                number = number && c >= '0' && c <= '9';
                value = value * 10 + (c - '0');
            }
            if (number)
                DiskNo = value;
        }
    }
    Type GetFileType() const override { return NASContinuous; }
    std::string ShareAddress;
    int DiskNo;
    int RecordType;
    bool HasCardNo;
};

class CDVRSmartFile : public CPlaybackFile {
public:
    CDVRSmartFile(long begin, long end) : CPlaybackFile("", 0, begin, end) {}
    Type GetFileType() const override { return DVRSmart; }
    long GetStreamEndTime() const override { return EndTime + 1; }
};

}  // namespace Zelvio
