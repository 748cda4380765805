#include "platform/cd/cd_platform_device.h"

namespace {

// First version: no CD facility yet, every command is refused.
class NoCdDevice : public CdDevice {
 public:
  bool Open(unsigned*) override { return false; }
  bool SetTmsfTimeFormat(unsigned) override { return false; }
  bool Close(unsigned) override { return false; }
  bool QueryMediaPresent(unsigned, bool*) override { return false; }
  bool QueryTrackCount(unsigned, int*) override { return false; }
  bool QueryTrackIsAudio(unsigned, int, bool*) override { return false; }
  bool QueryTrackLength(unsigned, int, uint32_t*) override { return false; }
  bool Play(unsigned, const CdPlayRange&, bool) override { return false; }
  bool Pause(unsigned) override { return false; }
  bool Stop(unsigned) override { return false; }
  bool OpenDoor(unsigned) override { return false; }
  bool CloseDoor(unsigned) override { return false; }
  bool IsCdRomDrive(const char*) override { return false; }
  bool TakeNotification(CdNotification*) override { return false; }
  bool TakeMediaChange(CdMediaChange*) override { return false; }
};

}  // namespace

std::unique_ptr<CdDevice> CreatePlatformCdDevice() { return std::make_unique<NoCdDevice>(); }
