#pragma once

#include "CStreamConfigPage.h"

#include "DeviceConfig/ConfigRecord.h"

#include <corlink/Corlink.h>

#include <memory>

class CComboBox;
class CRankButton;

// The Quality page: resolution and quality rank of the camera's three
// streams, the size one day of each stream takes, its audio encoding and
// audio input, and the information of the camera attached to the channel.
class CStreamQualityPage : public CStreamConfigPage {
    Q_OBJECT
public:
    explicit CStreamQualityPage(const Context& context);
    ~CStreamQualityPage() override;

    void Clear() override;
    void Read(const StreamConfigTarget& current) override;
    void Show() override;
    void Capture() override;
    bool Differs() const override;
    void Restore() override;
    void Save() override;
    SaveRules Rules() const override;
    bool WriteCurrent(const StreamConfigTarget& current) override;
    bool CopyTo(const StreamConfigTarget& chosen) override;

    // The quality code written for a rank (1 Low, 2 Middle, 3 High).
    static int GetSDKQualityValueFromUiRank(int rank);
    // The rank shown for a quality code.
    static int RankOfQuality(int code);
    // The as-read code while it lies within one of the rank's code.
    static int GetQualityParam(int asRead, int rankCode);
    // One day of recording at a bit rate, in GB.
    static float GetRecordSizePerDay(int kbps);
    static QString RecordSizeText(int kbps);

    const CORLINK_COMPRESSIONCFG_V30& EditedCompression() const { return m_compression.Edited(); }

public slots:
    // The three streams' "Advanced" buttons.
    void OnBtnAdvVideoCfgClick();

private:
    void ShowAudioRows();
    void ShowResolutionLists();
    void FillFixedLists();
    void SetEventQualityVisiable(bool visible);
    void ShowEventCheckBox();
    void ShowRecordSizePerDay();
    bool HasVoiceTalkType() const;
    bool HasAudioInType() const;
    bool HasAudioInput() const;
    bool SaveCompressionParam(const StreamConfigTarget& target);
    void SaveCompression(const StreamConfigTarget& current);
    void SaveAccessCameraInfo(const StreamConfigTarget& current);
    void CloseAccessCameraWrite();
    void OnSetAccessCameraInfo(long status);
    static void SetAccessCameraInfoCallback(int32_t type, uint32_t status, void* user);

    ConfigRecord<CORLINK_COMPRESSIONCFG_V30> m_compression;
    ConfigRecord<tagCORLINK_COMPRESSION_AUDIO> m_audio;
    ConfigRecord<tagCORLINK_AUDIO_INPUT_PARAM> m_audioInput;
    ConfigRecord<tagCORLINK_ACCESS_CAMERA_INFO> m_accessCamera;
    std::unique_ptr<tagCORLINK_COMPRESSIONCFG_ABILITY> m_ability;
    bool m_bNeedReboot = false;
    int32_t m_accessCameraHandle = -1;
};
