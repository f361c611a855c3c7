#include "CAlarmLogUpdateCommentCmd.h"

namespace Zelvio {

CAlarmLogUpdateCommentCmd::CAlarmLogUpdateCommentCmd(const std::string& comment, unsigned int deviceLSH,
                                                     unsigned int channelLSH, unsigned int nvrLSH,
                                                     unsigned int decoderLSH, long happenTime,
                                                     tagALarmLog::LogTypeEnum type, const std::string& details,
                                                     unsigned int userLSH)
    : m_comment(comment),
      m_deviceLSH(deviceLSH),
      m_channelLSH(channelLSH),
      m_nvrLSH(nvrLSH),
      m_decoderLSH(decoderLSH),
      m_happenTime(happenTime),
      m_type(type),
      m_details(details),
      m_userLSH(userLSH)
{
}

void CAlarmLogUpdateCommentCmd::Execute()
{
    CAlarmLogDataProcess::Update(m_comment, m_deviceLSH, m_channelLSH, m_nvrLSH, m_decoderLSH, m_happenTime, m_type,
                                 m_details, m_userLSH);
}

}  // namespace Zelvio
