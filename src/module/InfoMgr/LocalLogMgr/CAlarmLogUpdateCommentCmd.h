#pragma once

#include "CLocalLogCmd.h"

#include "InfoMgr/DataProcess/CAlarmLogDataProcess.h"

#include <string>

namespace Zelvio {

// Sets the comment of every alarm-log row equal to the other eight values.
class CAlarmLogUpdateCommentCmd : public CLocalLogCmd {
public:
    CAlarmLogUpdateCommentCmd(const std::string& comment, unsigned int deviceLSH, unsigned int channelLSH,
                              unsigned int nvrLSH, unsigned int decoderLSH, long happenTime,
                              tagALarmLog::LogTypeEnum type, const std::string& details, unsigned int userLSH);
    void Execute() override;

private:
    std::string m_comment;
    unsigned int m_deviceLSH;
    unsigned int m_channelLSH;
    unsigned int m_nvrLSH;
    unsigned int m_decoderLSH;
    long m_happenTime;
    tagALarmLog::LogTypeEnum m_type;
    std::string m_details;
    unsigned int m_userLSH;
};

}  // namespace Zelvio
