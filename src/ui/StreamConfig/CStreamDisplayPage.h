#pragma once

#include "CStreamConfigPage.h"

#include "DeviceConfig/ConfigRecord.h"
#include "DeviceConfig/Dialogs/AsReadFields.h"

#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"

#include <corlink/Corlink.h>

// The Display page: what the camera burns into its video. The camera name
// and the date line with their positions and look, eight text lines and
// four privacy zones, placed with the mouse over the preview. Only the
// on-screen display (without the name) is copied to chosen cameras.
class CStreamDisplayPage : public CStreamConfigPage {
    Q_OBJECT
public:
    explicit CStreamDisplayPage(const Context& context);
    ~CStreamDisplayPage() override;

    void Clear() override;
    void Read(const StreamConfigTarget& current) override;
    void Show() override;
    void Capture() override;
    bool Differs() const override;
    void Restore() override;
    void Save() override;
    void ToPreview() override;
    SaveRules Rules() const override;
    bool CopyTo(const StreamConfigTarget& chosen) override;

    // The text-row part of the change test: a hidden row's position is not
    // a change.
    bool CheckIsShowStringInfoChange() const;

    const Zelvio::_tagOSDParameters& EditedOSD() const { return m_osd.Edited(); }
    const CORLINK_SHOWSTRING_V30& EditedTexts() const { return m_texts.Edited(); }
    const Zelvio::_tagPrivacyParameters& EditedPrivacy() const { return m_privacy.Edited(); }

private:
    void SetDateState();
    void ShowDateFormats();
    // The OSD boxes to the preview.
    void DrawAreaOSD();
    // The OSD record as the device receives it: the name cut to 32 bytes
    // on a character boundary.
    Zelvio::_tagOSDParameters Sent() const;

    ConfigRecord<Zelvio::_tagOSDParameters> m_osd;
    ConfigRecord<CORLINK_SHOWSTRING_V30> m_texts;
    ConfigRecord<Zelvio::_tagPrivacyParameters> m_privacy;
    bool m_textsReadable = false;
    AsReadFields m_asRead;
};
