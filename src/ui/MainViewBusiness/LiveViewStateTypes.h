#pragma once

#include "PreviewEx/CObservablePreview.h"
#include "PreviewEx/CObservableStreamVoiceIntercom.h"

#include <QMetaType>

// The engine's state codes as they travel in the live view's queued signals.
Q_DECLARE_METATYPE(Zelvio::CObservablePreview::StateType)
Q_DECLARE_METATYPE(Zelvio::CObservableStreamVoiceIntercom::StateType)
