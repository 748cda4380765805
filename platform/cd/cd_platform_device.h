#pragma once
// The CD device this platform plays from: a drive or a cue/bin disc image,
// read with libcdio and played through SDL's audio output.

#include <memory>
#include <string>

#include "platform/cd/cd_device.h"

// Opens whatever CdConfiguredSource names at each open. Never null; the
// device touches no hardware until it is opened.
std::unique_ptr<CdDevice> CreatePlatformCdDevice();
// Always opens the given source (see CdDisc::Open for its forms).
std::unique_ptr<CdDevice> CreatePlatformCdDevice(const std::string& source);
