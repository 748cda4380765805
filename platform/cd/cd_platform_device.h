#pragma once
// The CD device this platform plays from: a drive or a cue/bin disc image,
// read with libcdio and played through SDL's audio output.

#include <memory>

#include "platform/cd/cd_device.h"

// Never null; the device touches no hardware until it is opened.
std::unique_ptr<CdDevice> CreatePlatformCdDevice();
